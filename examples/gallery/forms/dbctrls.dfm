object DBCtrlsForm: TGalleryForm
  Left = 1200
  Top = 8
  Caption = 'Data-aware controls'
  ClientWidth = 620
  ClientHeight = 414
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Arial'
  Font.Style = []
  object OrdersTable: TTable
    DatabaseName = 'DBDEMOS'
    TableName = 'ORDERS.DB'
    Active = True
  end
  object OrdersSource: TDataSource
    DataSet = OrdersTable
  end
  object CustomerTable: TTable
    DatabaseName = 'DBDEMOS'
    TableName = 'CUSTOMER.DB'
    IndexFieldNames = 'CustNo'
    Active = True
  end
  object CustomerSource: TDataSource
    DataSet = CustomerTable
  end
  object EmployeeTable: TTable
    DatabaseName = 'DBDEMOS'
    TableName = 'EMPLOYEE.DB'
    Active = True
  end
  object EmployeeSource: TDataSource
    DataSet = EmployeeTable
  end
  object BioLifeTable: TTable
    DatabaseName = 'DBDEMOS'
    TableName = 'BIOLIFE.DB'
    ReadOnly = True
    Active = True
  end
  object BioLifeSource: TDataSource
    DataSet = BioLifeTable
  end
  object OrdersBox: TGroupBox
    Left = 8
    Top = 8
    Width = 400
    Height = 232
    Caption = 'Orders'
    TabOrder = 0
    object OrderNoLabel: TLabel
      Left = 8
      Top = 56
      Width = 64
      Height = 16
      Caption = '&Order No'
      FocusControl = OrderNoEdit
    end
    object PaidLabel: TLabel
      Left = 168
      Top = 56
      Width = 40
      Height = 16
      Caption = 'Paid'
    end
    object AmountText: TDBText
      Left = 208
      Top = 56
      Width = 76
      Height = 16
      Alignment = taRightJustify
      DataSource = OrdersSource
      DataField = 'AmountPaid'
    end
    object TermsLabel: TLabel
      Left = 8
      Top = 86
      Width = 64
      Height = 16
      Caption = '&Terms'
      FocusControl = TermsCombo
    end
    object CustomerLabel: TLabel
      Left = 8
      Top = 146
      Width = 64
      Height = 16
      Caption = '&Customer'
      FocusControl = CustomerLookup
    end
    object OrdersNavigator: TDBNavigator
      Left = 8
      Top = 20
      Width = 280
      Height = 25
      DataSource = OrdersSource
      TabOrder = 0
    end
    object OrderNoEdit: TDBEdit
      Left = 80
      Top = 52
      Width = 80
      Height = 24
      DataSource = OrdersSource
      DataField = 'OrderNo'
      TabOrder = 1
    end
    object TermsCombo: TDBComboBox
      Left = 80
      Top = 82
      Width = 96
      Height = 24
      DataSource = OrdersSource
      DataField = 'Terms'
      Items.Strings = (
        'FOB'
        'Net 30')
      TabOrder = 2
    end
    object ContactCheck: TDBCheckBox
      Left = 8
      Top = 116
      Width = 184
      Height = 17
      Caption = 'Ship to Tomas Brunwald'
      DataSource = OrdersSource
      DataField = 'ShipToContact'
      ValueChecked = 'Tomas Brunwald'
      ValueUnchecked = 'False'
      TabOrder = 3
    end
    object PaymentList: TDBListBox
      Left = 200
      Top = 82
      Width = 84
      Height = 104
      DataSource = OrdersSource
      DataField = 'PaymentMethod'
      Items.Strings = (
        'AmEx'
        'Check'
        'COD'
        'Credit'
        'MC'
        'Visa')
      TabOrder = 4
    end
    object ShipViaGroup: TDBRadioGroup
      Left = 292
      Top = 16
      Width = 100
      Height = 136
      Caption = '&Ship Via'
      DataSource = OrdersSource
      DataField = 'ShipVIA'
      Items.Strings = (
        'DHL'
        'Emery'
        'FedEx'
        'UPS'
        'US Mail')
      TabOrder = 5
    end
    object CustomerLookup: TDBLookupCombo
      Left = 88
      Top = 142
      Width = 104
      Height = 24
      DataSource = OrdersSource
      DataField = 'CustNo'
      LookupSource = CustomerSource
      LookupDisplay = 'Company'
      LookupField = 'CustNo'
      TabOrder = 6
    end
    object EmployeeLookup: TDBLookupList
      Left = 8
      Top = 172
      Width = 184
      Height = 52
      DataSource = OrdersSource
      DataField = 'EmpNo'
      LookupSource = EmployeeSource
      LookupDisplay = 'LastName;FirstName'
      LookupField = 'EmpNo'
      TabOrder = 7
    end
  end
  object CustomerBox: TGroupBox
    Left = 416
    Top = 8
    Width = 196
    Height = 108
    Caption = 'Customers'
    TabOrder = 1
    object CustomerNavigator: TDBNavigator
      Left = 8
      Top = 20
      Width = 120
      Height = 22
      DataSource = CustomerSource
      VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast]
      TabOrder = 0
    end
    object CompanyEdit: TDBEdit
      Left = 8
      Top = 48
      Width = 180
      Height = 24
      DataSource = CustomerSource
      DataField = 'Company'
      TabOrder = 1
    end
    object CityEdit: TDBEdit
      Left = 8
      Top = 76
      Width = 120
      Height = 24
      DataSource = CustomerSource
      DataField = 'City'
      TabOrder = 2
    end
  end
  object EmployeeBox: TGroupBox
    Left = 416
    Top = 124
    Width = 196
    Height = 116
    Caption = 'Employees'
    TabOrder = 2
    object LastNameText: TDBText
      Left = 8
      Top = 52
      Width = 180
      Height = 16
      DataSource = EmployeeSource
      DataField = 'LastName'
    end
    object EmployeeNavigator: TDBNavigator
      Left = 8
      Top = 20
      Width = 120
      Height = 22
      DataSource = EmployeeSource
      VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast]
      TabOrder = 0
    end
    object FirstNameEdit: TDBEdit
      Left = 8
      Top = 76
      Width = 120
      Height = 24
      DataSource = EmployeeSource
      DataField = 'FirstName'
      TabOrder = 1
    end
  end
  object FishBox: TGroupBox
    Left = 8
    Top = 248
    Width = 604
    Height = 158
    Caption = 'Fish (read-only)'
    TabOrder = 3
    object FishNavigator: TDBNavigator
      Left = 480
      Top = 20
      Width = 116
      Height = 22
      DataSource = BioLifeSource
      VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast]
      TabOrder = 3
    end
    object CommonNameEdit: TDBEdit
      Left = 8
      Top = 20
      Width = 300
      Height = 24
      DataSource = BioLifeSource
      DataField = 'Common_Name'
      TabOrder = 0
    end
    object NotesMemo: TDBMemo
      Left = 8
      Top = 52
      Width = 300
      Height = 98
      DataSource = BioLifeSource
      DataField = 'Notes'
      ScrollBars = ssVertical
      TabOrder = 1
    end
    object FishImage: TDBImage
      Left = 320
      Top = 20
      Width = 150
      Height = 130
      DataSource = BioLifeSource
      DataField = 'Graphic'
      Stretch = True
      TabOrder = 2
    end
  end
end
