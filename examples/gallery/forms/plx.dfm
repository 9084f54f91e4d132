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
    object NamePanel: TPanel
      Left = 8
      Top = 8
      Width = 162
      Height = 32
      Caption = 'Company'
    end
    object PlacePanel: TPanel
      Left = 178
      Top = 8
      Width = 162
      Height = 32
      Caption = 'City'
    end
  end
end
