object PlxForm: TGalleryForm
  Left = 800
  Top = 290
  Caption = 'Customer cards'
  ClientWidth = 383
  ClientHeight = 210
  Color = clBtnFace
  object CardTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'CUSTOMER.DB'
    Active = True
  end
  object CardSource: TwwDataSource
    DataSet = CardTable
  end
  object CardGrid: TkvDBPLX
    Left = 8
    Top = 8
    Width = 368
    Height = 202
    BackgroundColor = $00C0FFFF
    DataSource = CardSource
    RecordPanel = CardPanel
    TabOrder = 0
  end
  object CardPanel: TPanel
    Left = 9
    Top = 9
    Width = 348
    Height = 48
    BevelOuter = bvLowered
    object CompanyLabel: TLabel
      Left = 8
      Top = 4
      Width = 64
      Height = 16
      Caption = 'Company'
    end
    object CityLabel: TLabel
      Left = 184
      Top = 4
      Width = 64
      Height = 16
      Caption = 'City'
    end
    object CityBevel: TBevel
      Left = 178
      Top = 2
      Width = 78
      Height = 44
      Shape = bsFrame
    end
    object CompanyEdit: TDBEdit
      Left = 8
      Top = 22
      Width = 162
      Height = 20
      DataSource = CardSource
      DataField = 'Company'
      AutoSize = False
    end
    object CityEdit: TDBEdit
      Left = 184
      Top = 22
      Width = 64
      Height = 20
      DataSource = CardSource
      DataField = 'City'
      AutoSize = False
    end
    object NumberBox: TGroupBox
      Left = 262
      Top = 2
      Width = 78
      Height = 42
      Caption = 'Cust #'
      object NumberText: TDBText
        Left = 6
        Top = 20
        Width = 66
        Height = 16
        Alignment = taCenter
        DataSource = CardSource
        DataField = 'CustNo'
      end
    end
  end
end
