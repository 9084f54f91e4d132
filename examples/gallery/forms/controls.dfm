object ControlsForm: TGalleryForm
  Left = 268
  Top = 8
  Caption = 'Standard controls'
  ClientWidth = 516
  ClientHeight = 316
  Color = clBtnFace
  object Book: TNotebook
    Left = 0
    Top = 0
    Width = 516
    Height = 291
    Align = alClient
    PageIndex = 0
    object TPage
      Caption = 'Edits'
      object TitlePanel: TPanel
        Left = 8
        Top = 8
        Width = 500
        Height = 30
        BevelInner = bvLowered
        Caption = 'One of every standard control'
      end
      object NameLabel: TLabel
        Left = 8
        Top = 50
        Width = 40
        Height = 13
        Caption = '&Name:'
        FocusControl = NameEdit
      end
      object NameEdit: TEdit
        Left = 60
        Top = 46
        Width = 150
        Height = 22
        TabOrder = 0
        Text = 'Edit me'
      end
      object NotesMemo: TMemo
        Left = 8
        Top = 76
        Width = 202
        Height = 90
        ScrollBars = ssVertical
        TabOrder = 1
        Lines.Strings = (
          'A memo with'
          'several lines'
          'of text to scroll'
          'through with the'
          'keys and the'
          'scroll bar.'
          'The last line.')
      end
      object ColourCombo: TComboBox
        Left = 8
        Top = 176
        Width = 202
        Height = 22
        Style = csDropDownList
        TabOrder = 2
        Items.Strings = (
          'Red'
          'Green'
          'Blue'
          'Yellow')
      end
      object SizeCombo: TComboBox
        Left = 8
        Top = 206
        Width = 202
        Height = 22
        TabOrder = 3
        Text = 'Medium'
        Items.Strings = (
          'Small'
          'Medium'
          'Large')
      end
      object FruitList: TListBox
        Left = 222
        Top = 46
        Width = 130
        Height = 120
        TabOrder = 4
        Items.Strings = (
          'Apple'
          'Banana'
          'Cherry'
          'Date'
          'Elderberry'
          'Fig'
          'Grape'
          'Kiwi'
          'Lemon'
          'Mango')
      end
      object Slider: TScrollBar
        Left = 222
        Top = 176
        Width = 130
        Height = 16
        Kind = sbHorizontal
        Max = 100
        Position = 30
        SmallChange = 1
        LargeChange = 10
        TabOrder = 5
      end
      object Line: TBevel
        Left = 222
        Top = 206
        Width = 130
        Height = 2
        Shape = bsTopLine
      end
      object OptionsBox: TGroupBox
        Left = 364
        Top = 46
        Width = 144
        Height = 120
        Caption = 'Options'
        TabOrder = 6
        object BoldCheck: TCheckBox
          Left = 10
          Top = 20
          Width = 120
          Height = 17
          Caption = 'Bold'
          Checked = True
          TabOrder = 0
        end
        object GrayCheck: TCheckBox
          Left = 10
          Top = 40
          Width = 120
          Height = 17
          Caption = 'Maybe'
          AllowGrayed = True
          TabOrder = 1
        end
        object SmallRadio: TRadioButton
          Left = 10
          Top = 64
          Width = 120
          Height = 17
          Caption = 'Small'
          Checked = True
          TabOrder = 2
        end
        object LargeRadio: TRadioButton
          Left = 10
          Top = 84
          Width = 120
          Height = 17
          Caption = 'Large'
          TabOrder = 3
        end
      end
      object OkButton: TButton
        Left = 364
        Top = 176
        Width = 68
        Height = 25
        Caption = 'OK'
        Default = True
        TabOrder = 7
        OnClick = OkButtonClick
      end
      object CancelButton: TButton
        Left = 440
        Top = 176
        Width = 68
        Height = 25
        Caption = 'Cancel'
        Cancel = True
        TabOrder = 8
        OnClick = CancelButtonClick
      end
      object ClickLabel: TLabel
        Left = 364
        Top = 210
        Width = 144
        Height = 13
        AutoSize = False
        Caption = 'Press a button'
      end
    end
    object TPage
      Caption = 'Frames'
      object BoxBevel: TBevel
        Left = 8
        Top = 8
        Width = 160
        Height = 80
        Shape = bsBox
      end
      object FrameBevel: TBevel
        Left = 180
        Top = 8
        Width = 160
        Height = 80
        Shape = bsFrame
        Style = bsRaised
      end
      object PageLabel: TLabel
        Left = 8
        Top = 100
        Width = 300
        Height = 13
        Caption = 'The second page of the notebook.'
      end
    end
  end
  object Tabs: TTabSet
    Left = 0
    Top = 291
    Width = 516
    Height = 25
    Align = alBottom
    Tabs.Strings = (
      'Edits'
      'Frames')
    TabIndex = 0
    OnChange = TabsChange
  end
end
