object GridForm: TGalleryForm
  Left = 800
  Top = 8
  Caption = 'Customers'
  ClientWidth = 384
  ClientHeight = 240
  Color = clBtnFace
  object CustomerTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'CUSTOMER.DB'
    Active = True
  end
  object CustomerSource: TwwDataSource
    DataSet = CustomerTable
  end
  object CustomerGrid: TwwDBGrid
    Left = 0
    Top = 0
    Width = 384
    Height = 240
    Align = alClient
    DataSource = CustomerSource
    PopupMenu = GridMenu
    TabOrder = 0
  end
  object GridMenu: TPopupMenu
    object FirstItem: TMenuItem
      Caption = 'First customer'
      OnClick = FirstItemClick
    end
    object LastItem: TMenuItem
      Caption = 'Last customer'
      OnClick = LastItemClick
    end
  end
end
