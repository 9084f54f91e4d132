object PacksForm: TGalleryForm
  Left = 1836
  Top = 8
  Caption = 'Pack controls'
  ClientWidth = 516
  ClientHeight = 150
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  object OrdersTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'ORDERS.DB'
    Active = True
  end
  object OrdersSource: TwwDataSource
    DataSet = OrdersTable
  end
  object CustomerTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'CUSTOMER.DB'
    IndexFieldNames = 'CustNo'
    Active = True
  end
  object EmployeeTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'EMPLOYEE.DB'
    Active = True
  end
  object EmployeeSource: TwwDataSource
    DataSet = EmployeeTable
  end
  object EntryController: TOvcController
  end
  object GridPackBox: TGroupBox
    Left = 8
    Top = 8
    Width = 161
    Height = 134
    Caption = 'Grid Pack'
    TabOrder = 0
    object CustomerLookup: TwwDBLookupCombo
      Left = 8
      Top = 32
      Width = 145
      Height = 25
      Selected.Strings = (
        'Company'#9'30'#9'Company')
      DataSource = OrdersSource
      DataField = 'CustNo'
      LookupTable = CustomerTable
      LookupField = 'CustNo'
      TabOrder = 0
    end
    object ShipViaCombo: TwwDBComboBox
      Left = 8
      Top = 80
      Width = 145
      Height = 25
      DataSource = OrdersSource
      DataField = 'ShipVIA'
      Items.Strings = (
        'DHL'
        'Emery'
        'FedEx'
        'UPS'
        'US Mail')
      TabOrder = 1
    end
  end
  object EntryPackBox: TGroupBox
    Left = 176
    Top = 8
    Width = 161
    Height = 134
    Caption = 'Entry Fields'
    TabOrder = 1
    object ShipViaField: TOvcDbSimpleField
      Left = 8
      Top = 27
      Width = 129
      Height = 21
      Controller = EntryController
      DataSource = OrdersSource
      DataField = 'ShipVIA'
      MaxLength = 7
      TabOrder = 0
    end
    object PaymentField: TOvcDbPictureField
      Left = 8
      Top = 65
      Width = 129
      Height = 21
      Controller = EntryController
      DataSource = OrdersSource
      DataField = 'PaymentMethod'
      PictureMask = '!!!!!!!!!!'
      TabOrder = 1
    end
    object AmountField: TOvcDbNumericField
      Left = 8
      Top = 102
      Width = 129
      Height = 21
      Controller = EntryController
      DataSource = OrdersSource
      DataField = 'AmountPaid'
      PictureMask = '$###,###.##'
      TabOrder = 2
    end
  end
  object ComboPackBox: TGroupBox
    Left = 344
    Top = 8
    Width = 161
    Height = 134
    Caption = 'Combos && Lists'
    TabOrder = 2
    object EmployeeLookup: TDBLookupComboPlus
      Left = 8
      Top = 32
      Width = 145
      Height = 25
      DataSource = OrdersSource
      DataField = 'EmpNo'
      LookupSource = EmployeeSource
      LookupDisplay = 'LastName'
      LookupField = 'EmpNo'
      LookupIndex = 'byName'
      Style = csIncSearch
      TabOrder = 0
    end
    object ShipViaPlus: TDBComboBoxPlus
      Left = 8
      Top = 80
      Width = 145
      Height = 25
      DataSource = OrdersSource
      DataField = 'ShipVIA'
      TabOrder = 1
    end
  end
end
