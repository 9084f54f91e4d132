object PanelsForm: TGalleryForm
  Left = 8
  Top = 176
  Caption = 'Panels'
  ClientWidth = 240
  ClientHeight = 148
  Color = clBtnFace
  object TopPanel: TPanel
    Left = 8
    Top = 8
    Width = 224
    Height = 60
    BevelInner = bvLowered
    BevelOuter = bvRaised
    BevelWidth = 1
    BorderWidth = 2
    Caption = 'Raised and lowered'
    object NameLabel: TLabel
      Left = 8
      Top = 6
      Width = 60
      Height = 13
      Caption = 'A label'
    end
  end
  object BottomPanel: TPanel
    Left = 8
    Top = 76
    Width = 224
    Height = 64
    BevelOuter = bvLowered
    Caption = ''
    object InnerPanel: TPanel
      Left = 12
      Top = 12
      Width = 200
      Height = 40
      BevelOuter = bvRaised
      Caption = 'Centred caption'
    end
  end
end
