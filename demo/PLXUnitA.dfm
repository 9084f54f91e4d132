object Form1: TForm1
  Left = 219
  Top = 218
  Width = 623
  Height = 462
  Caption = 'Demonstration of TkvDBPLX'
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  KeyPreview = True
  OnKeyDown = FormKeyDown
  PixelsPerInch = 96
  Position = poScreenCenter
  TextHeight = 16
  OnCreate = FormCreate
  object TabSet1: TTabSet
    Left = 0
    Top = 410
    Width = 615
    Height = 25
    Align = alBottom
    Font.Color = clBlue
    Font.Height = -16
    Font.Name = 'Arial'
    Font.Style = [fsBold]
    Tabs.Strings = (
        'Introduction'
        'Main Demo'
        'Lookups, CheckBoxes, ...'
        'BLOB Demo'
        '3d Party')
    TabIndex = 0
    TabStop = False
    OnChange = TabSet1Change
  end
  object Notebook1: TNotebook
    Left = 0
    Top = 0
    Width = 615
    Height = 410
    Align = alClient
    TabOrder = 1
    OnPageChanged = Notebook1PageChanged
    object TPage
      Left = 0
      Top = 0
      Caption = 'Introduction'
      object IntroKVPanel: TPanel
        Left = 16
        Top = 300
        Width = 585
        Height = 81
        BevelInner = bvRaised
        BevelOuter = bvLowered
        TabOrder = 0
        object IntroKVLabel1: TLabel
          Left = 16
          Top = 10
          Caption = 'TkvDBPLX 2.0, a multi-record data grid'
        end
        object IntroKVLabel2: TLabel
          Left = 16
          Top = 30
          Caption = 'Each record shown as a panel of controls'
        end
        object IntroKVLabel3: TLabel
          Left = 16
          Top = 50
          Caption = 'For the 16-bit platform''s database programs'
        end
      end
      object IntroMemo: TMemo
        Left = 16
        Top = 80
        Width = 585
        Height = 201
        Color = clBtnFace
        Font.Color = clBlack
        Font.Height = -13
        Font.Name = 'System'
        Font.Style = [fsBold]
        Lines.Strings = (
            'Ordinary data grids show each record on one line, so a table with many'
            'fields cannot be seen whole without scrolling sideways.'
            ''
            'TkvDBPLX lets each record take several lines and hold any data-aware'
            'control, with its own fonts and colours, custom titles and a look of'
            'its own for the current record.'
            ''
            'To use it, put a table, a data source and a TkvDBPLX on a form, then a'
            'panel of data-aware controls, and assign the panel to RecordPanel: the'
            'panel''s contents are stacked vertically, one above the other.'
            ''
            'Features:'
            '  1. A panel of data-aware controls for every record.'
            '  2. All of the platform''s field data-aware controls.'
            '  3. Both releases of the development environment.'
            '  4. User-defined titles through a title panel.'
            '  5. Event hooks for drawing the controls and the background.'
            '  6. The controls of the grid pack.'
            '  7. The controls of the entry-field pack.'
            '  8. The controls of the combo pack.'
            '  9. Automatic height and width.'
            ' 10. Fields from several data sources in one record.'
            ''
            'Open the tabs below to see it at work: the main demonstration, lookups'
            'and check boxes, pictures and memos, and the other packs'' controls.'
            ''
            'Choose a tab to begin.')
        ReadOnly = True
        ScrollBars = ssVertical
        TabOrder = 1
      end
      object IntroPanel: TPanel
        Left = 16
        Top = 8
        Width = 585
        Height = 65
        BevelInner = bvRaised
        BevelOuter = bvLowered
        Caption = 'TkvDBPLX 2.0'
        Font.Color = clBlue
        Font.Height = -24
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 2
      end
      object InfoCheckBox: TCheckBox
        Left = 488
        Top = 385
        Width = 115
        Height = 17
        Caption = 'Show info dialogs'
        Checked = True
        TabOrder = 3
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = []
      end
    end
    object TPage
      Left = 0
      Top = 0
      Caption = 'Main Demo'
      object MainPLX: TkvDBPLX
        Left = 8
        Top = 8
        Width = 411
        Height = 374
        Cursor = crArrow
        Hint = 'These are the nonselected records'
        Selected.Strings = (
            'Company'#9'54'#9'Company')
        Color = clBtnFace
        FixedCols = 0
        ShowHorzScrollBar = True
        DataSource = CustomerDataSource
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Courier New'
        Font.Style = []
        Options = [dgEditing, dgIndicator, dgRowLines, dgConfirmDelete, dgCancelOnExit]
        ShowHint = True
        TabOrder = 0
        TitleAlignment = taLeftJustify
        TitleFont.Color = clWindowText
        TitleFont.Height = -13
        TitleFont.Name = 'System'
        TitleFont.Style = []
        TitleLines = 1
        TitleColor = clBtnFace
        IndicatorColor = icBlack
        RecordPanel = MainRecordPanel
        TitlePanel = MainTitlePanel
        UseColor = False
        UseFont = True
        Flags = [plxAutoCursor, plxMouseClick, plxBtnWidth]
      end
      object MainKVPanel: TPanel
        Left = 432
        Top = 300
        Width = 161
        Height = 81
        BevelInner = bvRaised
        BevelOuter = bvLowered
        TabOrder = 1
        object MainKVLabel1: TLabel
          Left = 12
          Top = 10
          Caption = 'TkvDBPLX 2.0'
        end
        object MainKVLabel2: TLabel
          Left = 12
          Top = 30
          Caption = 'Each record shown'
        end
        object MainKVLabel3: TLabel
          Left = 12
          Top = 50
          Caption = 'as a live panel'
        end
      end
      object MainOptionsGroupBox: TGroupBox
        Left = 432
        Top = 34
        Width = 161
        Height = 260
        Caption = 'Options'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 2
        Color = clBtnFace
        ShowHint = True
        object BorderStyleCheckBox: TCheckBox
          Left = 16
          Top = 16
          Width = 97
          Height = 18
          Caption = 'bsSingle'
          Checked = True
          TabOrder = 0
          Hint = 'Toggles BorderStyle'
          OnClick = BorderStyleCheckBoxClick
        end
        object IndicatorCheckBox: TCheckBox
          Left = 16
          Top = 38
          Width = 97
          Height = 18
          Caption = 'dgIndicator'
          Checked = True
          TabOrder = 1
          Hint = 'Toggles dgIndicator'
          OnClick = IndicatorCheckBoClick
        end
        object RowLinesCheckBox: TCheckBox
          Left = 16
          Top = 60
          Width = 97
          Height = 18
          Caption = 'dgRowLines'
          Checked = True
          TabOrder = 2
          Hint = 'Toggles dgRowLines'
          OnClick = RowLinesCheckBoxClick
        end
        object TitlesCheckBox: TCheckBox
          Left = 16
          Top = 82
          Width = 97
          Height = 18
          Caption = 'dgTitles'
          TabOrder = 3
          Hint = 'Toggles dgTitles'
          OnClick = TitlesCheckBoxClick
        end
        object AutoHeightCheckBox: TCheckBox
          Left = 16
          Top = 104
          Width = 97
          Height = 18
          Caption = 'AutoHeight'
          Checked = True
          TabOrder = 4
          Hint = 'Forces ClientHeight to be multiple of RecordPanel.Height'
          OnClick = AutoHeightCheckBoxClick
        end
        object AutoWidthCheckBox: TCheckBox
          Left = 16
          Top = 126
          Width = 97
          Height = 18
          Caption = 'AutoWidth'
          Checked = True
          TabOrder = 5
          Hint = 'Eliminates white space along left edge'
          OnClick = AutoWidthCheckBoxClick
        end
        object PLXColorCheckBox: TCheckBox
          Left = 16
          Top = 148
          Width = 97
          Height = 18
          Caption = 'PLX Color'
          TabOrder = 6
          Hint = 'Exposes white space (if any) and changes field color (if UseColor)'
          OnClick = PLXColorCheckBoxClick
        end
        object OnDrawBackgroundCheckBox: TCheckBox
          Left = 16
          Top = 170
          Width = 137
          Height = 18
          Caption = 'OnDrawBackground'
          TabOrder = 7
          Hint = 'Uses OnDrawBackground event'
          OnClick = OnDrawBackgroundCheckBoxClick
        end
        object TabCheckBox: TCheckBox
          Left = 16
          Top = 192
          Width = 113
          Height = 18
          Caption = 'Tab to Next/Prior'
          TabOrder = 8
          Hint = 'Tab from last field in current record to first field in next record, & visa versa'
        end
        object UseColorCheckBox: TCheckBox
          Left = 16
          Top = 214
          Width = 97
          Height = 18
          Caption = 'UseColor'
          TabOrder = 9
          Hint = 'Controls field color of nonselected records'
          OnClick = UseColorCheckBoxClick
        end
        object UseFontCheckBox: TCheckBox
          Left = 16
          Top = 236
          Width = 97
          Height = 18
          Caption = 'UseFont'
          Checked = True
          TabOrder = 10
          Hint = 'Controls the font used in fields in the nonselected records'
          OnClick = UseFontCheckBoxClick
        end
      end
      object MainDBNavigator: TDBNavigator
        Left = 432
        Top = 8
        Width = 172
        Height = 18
        DataSource = CustomerDataSource
        VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel]
        ShowHint = True
        TabOrder = 3
        TabStop = False
      end
      object MainRecordPanel: TPanel
        Left = 20
        Top = 9
        Width = 382
        Height = 92
        BevelInner = bvLowered
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = []
        Hint = 'This is the selected record, it is defined in the RecordPanel property'
        ShowHint = True
        TabOrder = 4
        OnClick = MainRecordPanelClick
        object MainRecordBevel: TBevel
          Left = 272
          Top = 46
          Width = 89
          Height = 38
          Shape = bsFrame
        end
        object MainRecordLabel: TLabel
          Left = 286
          Top = 49
          Width = 59
          Height = 14
          Caption = 'Tax Rate'
          Alignment = taCenter
          AutoSize = False
        end
        object DBEdit1: TDBEdit
          Left = 8
          Top = 3
          Width = 123
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 30
          DataField = 'Company'
          DataSource = CustomerDataSource
          TabOrder = 0
          OnExit = DBEdit1Exit
        end
        object DBEdit2: TDBEdit
          Left = 8
          Top = 20
          Width = 123
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 30
          DataField = 'Addr1'
          DataSource = CustomerDataSource
          TabOrder = 1
        end
        object DBEdit3: TDBEdit
          Left = 8
          Top = 37
          Width = 123
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 30
          DataField = 'Addr2'
          DataSource = CustomerDataSource
          TabOrder = 2
        end
        object DBEdit8: TDBEdit
          Left = 135
          Top = 3
          Width = 123
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 15
          DataField = 'Phone'
          DataSource = CustomerDataSource
          TabOrder = 7
        end
        object DBEdit9: TDBEdit
          Left = 135
          Top = 20
          Width = 123
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 15
          DataField = 'FAX'
          DataSource = CustomerDataSource
          TabOrder = 8
        end
        object DBEdit10: TDBEdit
          Left = 135
          Top = 37
          Width = 123
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 20
          DataField = 'Contact'
          DataSource = CustomerDataSource
          TabOrder = 9
        end
        object DBEdit4: TDBEdit
          Left = 8
          Top = 54
          Width = 123
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 15
          DataField = 'City'
          DataSource = CustomerDataSource
          TabOrder = 3
        end
        object DBEdit11: TDBEdit
          Left = 295
          Top = 65
          Width = 41
          Height = 14
          BorderStyle = bsNone
          MaxLength = 0
          DataField = 'TaxRate'
          DataSource = CustomerDataSource
          TabOrder = 10
          OnExit = DBEdit11Exit
        end
        object DBEdit5: TDBEdit
          Left = 8
          Top = 71
          Width = 61
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 20
          DataField = 'State'
          DataSource = CustomerDataSource
          TabOrder = 4
        end
        object DBEdit6: TDBEdit
          Left = 71
          Top = 71
          Width = 60
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 20
          DataField = 'Country'
          DataSource = CustomerDataSource
          TabOrder = 5
        end
        object MainRecordGroupBox: TGroupBox
          Left = 272
          Top = 4
          Width = 89
          Height = 39
          Caption = 'Customer #'
          TabOrder = 11
          object DBText1: TDBText
            Left = 26
            Top = 19
            Width = 42
            Height = 14
            Alignment = taCenter
            DataField = 'CustNo'
            DataSource = CustomerDataSource
          end
        end
        object DBEdit7: TDBEdit
          Left = 135
          Top = 71
          Width = 60
          Height = 16
          AutoSize = False
          BorderStyle = bsNone
          MaxLength = 10
          DataField = 'Zip'
          DataSource = CustomerDataSource
          TabOrder = 6
        end
      end
      object MainTitlePanel: TPanel
        Left = 12
        Top = 33
        Width = 382
        Height = 92
        BevelInner = bvLowered
        Font.Color = clYellow
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = []
        Hint = 'Custom titles are displayed via the TitlePanel property'
        ShowHint = True
        TabOrder = 5
        Visible = False
        object TitleLabel1: TLabel
          Left = 8
          Top = 6
          Width = 123
          Height = 14
          Caption = 'Customer Name'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel2: TLabel
          Left = 8
          Top = 22
          Width = 123
          Height = 14
          Caption = 'Address 1'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel3: TLabel
          Left = 8
          Top = 38
          Width = 123
          Height = 14
          Caption = 'Address 2'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel4: TLabel
          Left = 8
          Top = 54
          Width = 123
          Height = 14
          Caption = 'City'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel5: TLabel
          Left = 70
          Top = 70
          Width = 61
          Height = 14
          Caption = 'Country'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel6: TLabel
          Left = 8
          Top = 70
          Width = 61
          Height = 14
          Caption = 'State'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel7: TLabel
          Left = 134
          Top = 6
          Width = 123
          Height = 14
          Caption = 'Phone'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel8: TLabel
          Left = 134
          Top = 22
          Width = 123
          Height = 14
          Caption = 'Fax'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel9: TLabel
          Left = 134
          Top = 38
          Width = 123
          Height = 14
          Caption = 'Contact'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel10: TLabel
          Left = 134
          Top = 70
          Width = 61
          Height = 14
          Caption = 'Zip'
          Alignment = taCenter
          AutoSize = False
          Color = clWhite
          Font.Color = clNavy
          Font.Height = -11
          Font.Name = 'Arial'
          Font.Style = [fsItalic]
        end
        object TitleLabel11: TLabel
          Left = 269
          Top = 25
          Width = 97
          Height = 37
          Caption = 'Titles!'
          AutoSize = False
          Font.Color = clMaroon
          Font.Height = -32
          Font.Name = 'Arial'
          Font.Style = [fsBold]
        end
      end
    end
    object TPage
      Left = 0
      Top = 0
      Caption = 'Box Demo'
      object BoxPLX: TkvDBPLX
        Left = 10
        Top = 8
        Width = 449
        Height = 304
        Selected.Strings = (
            'OrderNo'#9'66'#9'OrderNo')
        Color = clBtnFace
        FixedCols = 0
        ShowHorzScrollBar = True
        DataSource = OrdersDataSource
        Options = [dgEditing, dgIndicator, dgConfirmDelete, dgCancelOnExit]
        TabOrder = 0
        TitleAlignment = taLeftJustify
        TitleFont.Color = clWindowText
        TitleFont.Height = -13
        TitleFont.Name = 'System'
        TitleFont.Style = []
        TitleLines = 1
        TitleColor = clBtnFace
        IndicatorColor = icBlack
        RecordPanel = BoxRecordPanel
        UseColor = False
        UseFont = False
        Flags = [plxAutoCursor, plxMouseClick, plxBtnWidth]
      end
      object xdAllGroupBox: TGroupBox
        Left = 464
        Top = 8
        Width = 137
        Height = 81
        Caption = 'All Controls'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 1
        object xdCtl3dCheckBox: TCheckBox
          Left = 16
          Top = 14
          Width = 97
          Height = 17
          Caption = 'Ctl3D'
          Checked = True
          TabOrder = 0
          OnClick = xdCtl3dCheckBoxClick
        end
        object xdEnabledCheckBox: TCheckBox
          Left = 16
          Top = 30
          Width = 97
          Height = 17
          Caption = 'Enabled'
          Checked = True
          TabOrder = 1
          OnClick = xdEnabledCheckBoxClick
        end
        object xdColorBtn: TButton
          Left = 16
          Top = 51
          Width = 52
          Height = 24
          Caption = 'Color'
          TabOrder = 2
          OnClick = xdColorBtnClick
        end
        object xdFontBtn: TButton
          Left = 75
          Top = 51
          Width = 48
          Height = 24
          Caption = 'Font'
          TabOrder = 3
          OnClick = xdFontBtnClick
        end
      end
      object xdPanelGroupBox: TGroupBox
        Left = 464
        Top = 96
        Width = 137
        Height = 201
        Caption = 'TPanel'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 2
        object xdPanelComboBox: TComboBox
          Left = 8
          Top = 18
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'bsNone'
              'bsSingle')
          Text = 'bsSingle'
          TabOrder = 0
          OnChange = xdPanelComboBoxChange
        end
        object TLabel
          Left = 8
          Top = 41
          Caption = 'BevelInner'
        end
        object xdBevelInnerComboBox: TComboBox
          Left = 8
          Top = 56
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'bvNone'
              'bvLowered'
              'bvRaised')
          Text = 'bvNone'
          TabOrder = 1
          OnChange = xdBevelInnerComboBoxChange
        end
        object TLabel
          Left = 8
          Top = 81
          Caption = 'BevelOuter'
        end
        object xdBevelOuterComboBox: TComboBox
          Left = 8
          Top = 98
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'bvNone'
              'bvLowered'
              'bvRaised')
          Text = 'bvRaised'
          TabOrder = 2
          OnChange = xdBevelOuterComboBoxChange
        end
        object TLabel
          Left = 8
          Top = 121
          Caption = 'BevelWidth'
        end
        object xdPanelScrollBar1: TScrollBar
          Left = 8
          Top = 138
          Width = 121
          Height = 14
          Max = 5
          Position = 1
          TabOrder = 3
          OnChange = xdPanelScrollBar1Change
        end
        object TLabel
          Left = 8
          Top = 157
          Caption = 'BorderWidth'
        end
        object xdPanelScrollBar2: TScrollBar
          Left = 8
          Top = 174
          Width = 121
          Height = 14
          Max = 5
          Position = 0
          TabOrder = 4
          OnChange = xdPanelScrollBar2Change
        end
      end
      object xdEditGroupBox: TGroupBox
        Left = 74
        Top = 328
        Width = 137
        Height = 57
        Caption = 'TDBEdit/TDBListBox'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 3
        object TLabel
          Left = 8
          Top = 11
          Caption = 'TDBLookupList'
        end
        object xdEditBorderStyleComboBox: TComboBox
          Left = 8
          Top = 28
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'bsNone'
              'bsSingle')
          Text = 'bsSingle'
          TabOrder = 0
          OnChange = xdEditBorderStyleComboBoxChange
        end
      end
      object xdCheckBoxGroupBox: TGroupBox
        Left = 258
        Top = 328
        Width = 137
        Height = 57
        Caption = 'TDBEdit/TDBCheckBox'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 4
        object xdCheckBoxJustifyComboBox1: TComboBox
          Left = 8
          Top = 28
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'taLeftJustify'
              'taRightJustify')
          Text = 'taRightJustify'
          TabOrder = 0
          OnChange = xdCheckBoxJustifyComboBox1Change
        end
      end
      object xdLabelGroupBox: TGroupBox
        Left = 464
        Top = 304
        Width = 137
        Height = 81
        Caption = 'TLabel'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 5
        object xdLabelAccelCharCheckBox2: TCheckBox
          Left = 8
          Top = 14
          Width = 113
          Height = 17
          Caption = 'ShowAccelChar'
          Checked = True
          TabOrder = 0
          OnClick = xdLabelAccelCharCheckBox2Click
        end
        object xdLabelTransparentCheckBox: TCheckBox
          Left = 8
          Top = 31
          Width = 97
          Height = 17
          Caption = 'Transparent'
          Checked = True
          TabOrder = 1
          OnClick = xdLabelTransparentCheckBoxClick
        end
        object xdLabelJustifyComboBox: TComboBox
          Left = 8
          Top = 51
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'taLeftJustify'
              'taRightJustify'
              'taCenter')
          Text = 'taLeftJustify'
          TabOrder = 2
          OnChange = xdLabelJustifyComboBoxChange
        end
      end
      object BoxRecordPanel: TPanel
        Left = 22
        Top = 9
        Width = 420
        Height = 151
        BevelInner = bvRaised
        BorderStyle = bsSingle
        Font.Color = clBlack
        Font.Height = -12
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        ShowHint = True
        TabOrder = 6
        OnClick = BoxRecordPanelClick
        object OrderNoLabel: TLabel
          Left = 8
          Top = 24
          Width = 54
          Height = 17
          Caption = '&Order No'
          AutoSize = False
          Color = clAqua
          FocusControl = OrderNoDBEdit
          Transparent = True
        end
        object CompanyLabel: TLabel
          Left = 8
          Top = 56
          Width = 54
          Height = 15
          Caption = '&Company'
          AutoSize = False
          Color = clFuchsia
          FocusControl = DBLookupCombo1
          Transparent = True
        end
        object TermsLabel: TLabel
          Left = 8
          Top = 88
          Width = 54
          Height = 15
          Caption = '&Terms'
          AutoSize = False
          Color = clYellow
          FocusControl = DBComboBox1
          Transparent = True
        end
        object PaymentLabel: TLabel
          Left = 272
          Top = 8
          Width = 55
          Height = 15
          Caption = '&Payment'
          AutoSize = False
          Color = clLime
          FocusControl = DBListBox1
          Transparent = True
        end
        object EmployeeLabel: TLabel
          Left = 179
          Top = 8
          Width = 86
          Height = 15
          Caption = '&Employee'
          AutoSize = False
          Color = clWhite
          Transparent = True
        end
        object OrderNoDBEdit: TDBEdit
          Left = 64
          Top = 16
          Width = 65
          Height = 23
          Hint = 'TDBEdit'
          MaxLength = 0
          DataField = 'OrderNo'
          DataSource = OrdersDataSource
          TabOrder = 0
        end
        object DBListBox1: TDBListBox
          Left = 272
          Top = 32
          Width = 49
          Height = 104
          Hint = 'TDBListBox'
          ItemHeight = 15
          Items.Strings = (
              'AmEx'
              'Check'
              'COD'
              'Credit'
              'MC'
              'Visa')
          DataField = 'PaymentMethod'
          DataSource = OrdersDataSource
          TabOrder = 5
        end
        object DBRadioGroup1: TDBRadioGroup
          Left = 328
          Top = 8
          Width = 73
          Height = 128
          Caption = '&Ship Via'
          Hint = 'TDBRadioGroup'
          Items.Strings = (
              'DHL'
              'Emery'
              'FedEx'
              'UPS'
              'US Mail')
          DataField = 'ShipVIA'
          DataSource = OrdersDataSource
          TabOrder = 6
        end
        object DBLookupCombo1: TDBLookupCombo
          Left = 64
          Top = 48
          Width = 105
          Height = 25
          Hint = 'TDBLookupCombo'
          LookupSource = CustomerDataSource
          LookupDisplay = 'Company'
          LookupField = 'CustNo'
          DataField = 'CustNo'
          DataSource = OrdersDataSource
          TabOrder = 1
        end
        object DBComboBox1: TDBComboBox
          Left = 64
          Top = 80
          Width = 81
          Height = 23
          Hint = 'TDBComboBox'
          ItemHeight = 15
          Items.Strings = (
              'FOB'
              'Net 30')
          DataField = 'Terms'
          DataSource = OrdersDataSource
          TabOrder = 2
        end
        object DBCheckBox1: TDBCheckBox
          Left = 8
          Top = 112
          Width = 153
          Height = 17
          Caption = 'Ship to Tomas Brunwald'
          Hint = 'TDBCheckBox'
          ValueChecked = 'Tomas Brunwald'
          ValueUnchecked = 'False'
          DataField = 'ShipToContact'
          DataSource = OrdersDataSource
          TabOrder = 3
        end
        object DBLookupList1: TDBLookupList
          Left = 179
          Top = 32
          Width = 86
          Height = 104
          Hint = 'TDBLookupList'
          LookupSource = EmployeeDataSource
          LookupDisplay = 'LastName'
          LookupField = 'EmpNo'
          DataField = 'EmpNo'
          DataSource = OrdersDataSource
          TabOrder = 4
        end
      end
    end
    object TPage
      Left = 0
      Top = 0
      Caption = 'Blob Demo'
      object BlobPLX: TkvDBPLX
        Left = 18
        Top = 16
        Width = 409
        Height = 374
        Selected.Strings = (
            'Common_Name'#9'47'#9'Common_Name')
        Color = clBtnFace
        FixedCols = 0
        ShowHorzScrollBar = True
        DataSource = BioLifeDataSource
        Options = [dgEditing, dgIndicator, dgRowLines, dgConfirmDelete, dgCancelOnExit]
        TabOrder = 0
        TitleAlignment = taLeftJustify
        TitleFont.Color = clWindowText
        TitleFont.Height = -13
        TitleFont.Name = 'System'
        TitleFont.Style = []
        TitleLines = 1
        TitleColor = clBtnFace
        IndicatorColor = icBlack
        RecordPanel = BlobRecordPanel
        UseColor = False
        UseFont = False
        Flags = [plxAutoCursor, plxMouseClick, plxBtnWidth]
      end
      object bdAllGroupBox: TGroupBox
        Left = 440
        Top = 16
        Width = 145
        Height = 85
        Caption = 'All Controls'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 1
        object bdCtl3DCheckBox: TCheckBox
          Left = 16
          Top = 14
          Width = 97
          Height = 14
          Caption = 'Ctl3D'
          Checked = True
          TabOrder = 0
          OnClick = bdCtl3DCheckBoxClick
        end
        object bdBorderStyleComboBox: TComboBox
          Left = 16
          Top = 30
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'bsNone'
              'bsSingle')
          Text = 'bsSingle'
          TabOrder = 1
          OnChange = bdBorderStyleComboBoxChange
        end
        object bdColorBtn: TButton
          Left = 16
          Top = 55
          Width = 56
          Height = 24
          Caption = 'Color'
          TabOrder = 2
          OnClick = bdColorBtnClick
        end
        object bdFontBtn: TButton
          Left = 80
          Top = 55
          Width = 56
          Height = 24
          Caption = 'Font'
          TabOrder = 3
          OnClick = bdFontBtnClick
        end
      end
      object bdEditGroupBox: TGroupBox
        Left = 440
        Top = 104
        Width = 145
        Height = 49
        Caption = 'TDBEdit/TDBText'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 2
        object bdEditAlignComboBox: TComboBox
          Left = 16
          Top = 19
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'taLeftJustify'
              'taRightJustify'
              'taCenter')
          Text = 'taLeftJustify'
          TabOrder = 0
          OnChange = bdEditAlignComboBoxChange
        end
      end
      object bdMemoGroupBox: TGroupBox
        Left = 440
        Top = 208
        Width = 145
        Height = 113
        Caption = 'TDBMemo'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 3
        object bdMemoAutoDisplayCheckBox: TCheckBox
          Left = 16
          Top = 14
          Width = 97
          Height = 14
          Caption = 'AutoDisplay'
          Checked = True
          TabOrder = 0
          OnClick = bdMemoAutoDisplayCheckBoxClick
        end
        object bdMemoWordWrapCheckBox: TCheckBox
          Left = 16
          Top = 30
          Width = 97
          Height = 14
          Caption = 'WordWrap'
          Checked = True
          TabOrder = 3
          OnClick = bdMemoWordWrapCheckBoxClick
        end
        object bdMemoScrollBarComboBox: TComboBox
          Left = 16
          Top = 52
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'ssNone'
              'ssHorizontal'
              'ssVertical'
              'ssBoth')
          Text = 'ssNone'
          TabOrder = 1
          OnChange = bdMemoScrollBarComboBoxChange
        end
        object bdMemoAlignComboBox: TComboBox
          Left = 16
          Top = 80
          Width = 121
          Color = clBtnFace
          ItemHeight = 14
          Items.Strings = (
              'taLeftJustify'
              'taRightJustify'
              'taCenter')
          Text = 'taLeftJustify'
          TabOrder = 2
          OnChange = bdMemoAlignComboBoxChange
        end
      end
      object bdImageGroupBox: TGroupBox
        Left = 440
        Top = 328
        Width = 145
        Height = 57
        Caption = 'TDBImage'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 4
        object bdImageAutoDisplayCheckBox: TCheckBox
          Left = 16
          Top = 17
          Width = 97
          Height = 14
          Caption = 'AutoDisplay'
          Checked = True
          TabOrder = 0
          OnClick = bdImageAutoDisplayCheckBoxClick
        end
        object bdImageStretchCheckBox: TCheckBox
          Left = 16
          Top = 35
          Width = 97
          Height = 14
          Caption = 'Stretch'
          Checked = True
          TabOrder = 1
          OnClick = bdImageStretchCheckBoxClick
        end
      end
      object bdTextGroupBox: TGroupBox
        Left = 440
        Top = 160
        Width = 145
        Height = 41
        Caption = 'TDBText'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Arial'
        Font.Style = [fsBold]
        TabOrder = 5
        object bdTextTransparentCheckBox: TCheckBox
          Left = 16
          Top = 19
          Width = 97
          Height = 14
          Caption = 'Transparent'
          Checked = True
          TabOrder = 0
          OnClick = bdTextTransparentCheckBoxClick
        end
      end
      object BlobRecordPanel: TPanel
        Left = 30
        Top = 17
        Width = 380
        Height = 185
        ShowHint = True
        TabOrder = 6
        OnClick = BlobRecordPanelClick
        object CommonNameDBText: TDBText
          Left = 192
          Top = 8
          Width = 105
          Height = 33
          Color = clAqua
          Hint = 'TDBText'
          Transparent = True
          DataField = 'Common_Name'
          DataSource = BioLifeDataSource
        end
        object DBImage1: TDBImage
          Left = 191
          Top = 40
          Width = 169
          Height = 137
          Hint = 'TDBImage'
          Stretch = True
          DataField = 'Graphic'
          DataSource = BioLifeDataSource
          TabOrder = 2
        end
        object DBMemo1: TDBMemo
          Left = 11
          Top = 40
          Width = 169
          Height = 137
          Hint = 'TDBMemo'
          DataField = 'Notes'
          DataSource = BioLifeDataSource
          TabOrder = 1
        end
        object SpeciesDBEdit: TDBEdit
          Left = 11
          Top = 8
          Width = 169
          Height = 24
          Hint = 'TDBEdit'
          MaxLength = 40
          DataField = 'Species Name'
          DataSource = BioLifeDataSource
          TabOrder = 0
        end
      end
    end
    object TPage
      Left = 0
      Top = 0
      Caption = '3d Party'
      object ThirdPLX: TkvDBPLX
        Left = 8
        Top = 16
        Width = 561
        Height = 292
        Cursor = crArrow
        Selected.Strings = (
            'OrderNo'#9'66'#9'OrderNo')
        Color = clBtnFace
        FixedCols = 0
        ShowHorzScrollBar = True
        DataSource = OrdersDataSource
        Options = [dgEditing, dgIndicator, dgConfirmDelete, dgCancelOnExit]
        TabOrder = 0
        TitleAlignment = taLeftJustify
        TitleFont.Color = clWindowText
        TitleFont.Height = -13
        TitleFont.Name = 'System'
        TitleFont.Style = []
        TitleLines = 1
        TitleColor = clBtnFace
        IndicatorColor = icBlack
        RecordPanel = ThirdPanel
        UseColor = False
        UseFont = False
        Flags = [plxAutoCursor, plxMouseClick]
      end
      object tpAllControlsGroupBox: TGroupBox
        Left = 8
        Top = 336
        Width = 361
        Height = 49
        Caption = 'All Controls'
        TabOrder = 1
        object tpCtl3DCheckBox: TCheckBox
          OnClick = tpCtl3DCheckBoxClick
          Left = 9
          Top = 21
          Width = 51
          Height = 17
          Caption = 'Ctl3D'
          Checked = True
          TabOrder = 0
        end
        object tpEnabledCheckBox: TCheckBox
          OnClick = tpEnabledCheckBoxClick
          Left = 66
          Top = 21
          Width = 65
          Height = 17
          Caption = 'Enabled'
          Checked = True
          TabOrder = 1
        end
        object tpBorderStyleComboBox: TComboBox
          OnChange = tpBorderStyleComboBoxChange
          Left = 139
          Top = 19
          Width = 86
          Items.Strings = (
              'bsNone'
              'bsSingle')
          Text = 'bsSingle'
          TabOrder = 2
        end
        object tpColorBtn: TButton
          OnClick = tpColorBtnClick
          Left = 235
          Top = 17
          Width = 56
          Height = 24
          Caption = 'Color'
          TabOrder = 3
        end
        object tpFontBtn: TButton
          OnClick = tpFontBtnClick
          Left = 300
          Top = 17
          Width = 56
          Height = 24
          Caption = 'Font'
          TabOrder = 4
        end
      end
      object ThirdPanel: TPanel
        Left = 20
        Top = 17
        Width = 532
        Height = 145
        ShowHint = True
        TabOrder = 2
        object GridPackGroupBox: TGroupBox
          Left = 8
          Top = 8
          Width = 161
          Height = 129
          Caption = 'Grid Pack'
          TabOrder = 0
          object TLabel
            Left = 8
            Top = 16
            Caption = 'TwwDBLookupCombo'
            Font.Color = clBlack
            Font.Height = -11
            Font.Name = 'Arial'
            Font.Style = []
          end
          object TLabel
            Left = 8
            Top = 64
            Caption = 'TwwDBComboBox'
            Font.Color = clBlack
            Font.Height = -11
            Font.Name = 'Arial'
            Font.Style = []
          end
        end
        object EntryPackGroupBox: TGroupBox
          Left = 176
          Top = 8
          Width = 161
          Height = 129
          Caption = 'Entry Fields'
          TabOrder = 1
          object TLabel
            Left = 8
            Top = 13
            Caption = 'OvcDBSimpleField'
            Font.Color = clBlack
            Font.Height = -11
            Font.Name = 'Arial'
            Font.Style = []
          end
          object TLabel
            Left = 8
            Top = 49
            Caption = 'OvcDBPictureField'
            Font.Color = clBlack
            Font.Height = -11
            Font.Name = 'Arial'
            Font.Style = []
          end
          object TLabel
            Left = 8
            Top = 87
            Caption = 'OvcDBNumericField'
            Font.Color = clBlack
            Font.Height = -11
            Font.Name = 'Arial'
            Font.Style = []
          end
        end
        object ComboPackGroupBox: TGroupBox
          Left = 344
          Top = 8
          Width = 161
          Height = 129
          Caption = 'Combos && Lists'
          TabOrder = 2
          object TLabel
            Left = 8
            Top = 16
            Caption = 'TDBLookupComboPlus'
            Font.Color = clBlack
            Font.Height = -11
            Font.Name = 'Arial'
            Font.Style = []
          end
          object TLabel
            Left = 8
            Top = 64
            Caption = 'TDBComboBoxPlus'
            Font.Color = clBlack
            Font.Height = -11
            Font.Name = 'Arial'
            Font.Style = []
          end
        end
      end
      object tpCombosGroupBox: TGroupBox
        Left = 384
        Top = 336
        Width = 169
        Height = 49
        Caption = 'Grid Pack/Combos && Lists'
        TabOrder = 3
        object tpHideButtonCheckBox: TCheckBox
          OnClick = tpHideButtonCheckBoxClick
          Left = 8
          Top = 21
          Width = 153
          Height = 17
          Caption = 'Hide Drop Down Buttons'
          TabOrder = 0
        end
      end
    end
  end
  object FontDialog1: TFontDialog
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'System'
    Font.Style = []
    MinFontSize = 0
    MaxFontSize = 0
  end
  object ColorDialog1: TColorDialog
    Ctl3D = True
  end
  object CustomerTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'CUSTOMER.DB'
    IndexFieldNames = 'CustNo'
    SyncSQLByRange = True
    NarrowSearch = False
    Active = True
    object CustomerTableCompany: TStringField
      DisplayWidth = 54
      FieldName = 'Company'
      Size = 30
    end
    object CustomerTableCustNo: TFloatField
      DisplayWidth = 53
      FieldName = 'CustNo'
      Visible = False
    end
    object CustomerTableAddr1: TStringField
      FieldName = 'Addr1'
      Visible = False
      Size = 30
    end
    object CustomerTableAddr2: TStringField
      FieldName = 'Addr2'
      Visible = False
      Size = 30
    end
    object CustomerTableCity: TStringField
      FieldName = 'City'
      Visible = False
      Size = 15
    end
    object CustomerTableState: TStringField
      FieldName = 'State'
      Visible = False
      Size = 20
    end
    object CustomerTableZip: TStringField
      FieldName = 'Zip'
      Visible = False
      Size = 10
    end
    object CustomerTableCountry: TStringField
      FieldName = 'Country'
      Visible = False
      Size = 20
    end
    object CustomerTablePhone: TStringField
      FieldName = 'Phone'
      Visible = False
      Size = 15
    end
    object CustomerTableFAX: TStringField
      FieldName = 'FAX'
      Visible = False
      Size = 15
    end
    object CustomerTableTaxRate: TFloatField
      FieldName = 'TaxRate'
      Visible = False
    end
    object CustomerTableContact: TStringField
      FieldName = 'Contact'
      Visible = False
      Size = 20
    end
    object CustomerTableLastInvoiceDate: TDateTimeField
      FieldName = 'LastInvoiceDate'
      Visible = False
    end
  end
  object CustomerDataSource: TwwDataSource
    DataSet = CustomerTable
  end
  object OrdersTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'ORDERS.DB'
    SyncSQLByRange = True
    NarrowSearch = False
    Active = True
    object OrdersTableOrderNo: TFloatField
      DisplayWidth = 66
      FieldName = 'OrderNo'
    end
    object OrdersTableCustNo: TFloatField
      FieldName = 'CustNo'
      Required = True
      Visible = False
    end
    object OrdersTableSaleDate: TDateTimeField
      FieldName = 'SaleDate'
      Visible = False
    end
    object OrdersTableShipDate: TDateTimeField
      FieldName = 'ShipDate'
      Visible = False
    end
    object OrdersTableEmpNo: TIntegerField
      FieldName = 'EmpNo'
      Required = True
      Visible = False
    end
    object OrdersTableShipVIA: TStringField
      FieldName = 'ShipVIA'
      Visible = False
      Size = 7
    end
    object OrdersTableTerms: TStringField
      FieldName = 'Terms'
      Visible = False
      Size = 6
    end
    object OrdersTablePaymentMethod: TStringField
      FieldName = 'PaymentMethod'
      Visible = False
      Size = 7
    end
    object OrdersTableShipToContact: TStringField
      FieldName = 'ShipToContact'
      Visible = False
      Size = 20
    end
    object OrdersTableAmountPaid: TCurrencyField
      FieldName = 'AmountPaid'
      Visible = False
    end
  end
  object OrdersDataSource: TwwDataSource
    DataSet = OrdersTable
  end
  object EmployeeTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'EMPLOYEE.DB'
    SyncSQLByRange = True
    NarrowSearch = False
    Active = True
    object EmployeeTableEmpNo: TIntegerField
      FieldName = 'EmpNo'
    end
    object EmployeeTableLastName: TStringField
      FieldName = 'LastName'
      Size = 20
    end
  end
  object EmployeeDataSource: TwwDataSource
    DataSet = EmployeeTable
  end
  object BioLifeTable: TwwTable
    DatabaseName = 'DBDEMOS'
    TableName = 'BIOLIFE.DB'
    ReadOnly = True
    AfterInsert = BioLifeTableAfterInsert
    BeforePost = BioLifeTableBeforePost
    SyncSQLByRange = True
    NarrowSearch = False
    Active = True
    object BioLifeTableCommon_Name: TStringField
      DisplayWidth = 47
      FieldName = 'Common_Name'
      Size = 30
    end
    object BioLifeTableSpeciesName: TStringField
      FieldName = 'Species Name'
      Visible = False
      Size = 40
    end
    object BioLifeTableNotes: TMemoField
      DisplayLabel = 'Notes Display Label'
      FieldName = 'Notes'
      Visible = False
      Size = 50
    end
    object BioLifeTableGraphic: TGraphicField
      FieldName = 'Graphic'
      Visible = False
    end
  end
  object BioLifeDataSource: TwwDataSource
    DataSet = BioLifeTable
  end
end
