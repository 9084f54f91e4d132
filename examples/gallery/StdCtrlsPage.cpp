// The standard controls' page: a form read from a text form holding one of each standard
// control, shown on the screen surface in each look and copied onto the sheet.
#include "examples/gallery/Pages.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"

namespace gallery {
namespace {

using namespace win;

// Same size as the form's Width and Height in kForm, so that the form exactly fills the screen
// surface that is copied.
constexpr int kSceneWidth = 380, kSceneHeight = 270;

// DrawStdCtrlsPage looks up NameEdit by its name, so a rename here must be made there too. In the
// group's caption "&&" stands for one plain ampersand.
const char* const kForm = R"(object StdForm: TForm
  Left = 0
  Top = 0
  Width = 380
  Height = 270
  Caption = 'Standard controls'
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object NameLabel: TLabel
    Left = 8
    Top = 10
    Caption = '&Name:'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 60
    Top = 6
    Width = 120
    Height = 21
    Text = 'Edit text'
  end
  object Password: TEdit
    Left = 60
    Top = 34
    Width = 120
    Height = 21
    Text = 'secret'
    PasswordChar = '*'
  end
  object Ok: TButton
    Left = 196
    Top = 6
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
  end
  object Cancel: TButton
    Left = 280
    Top = 6
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
  end
  object Check: TCheckBox
    Left = 196
    Top = 38
    Width = 80
    Height = 17
    Caption = 'Checked'
    Checked = True
  end
  object Grey: TCheckBox
    Left = 280
    Top = 38
    Width = 80
    Height = 17
    Caption = 'Grey'
    AllowGrayed = True
    State = cbGrayed
  end
  object Group: TGroupBox
    Left = 8
    Top = 64
    Width = 172
    Height = 60
    Caption = 'Combos && Lists'
    object First: TRadioButton
      Left = 8
      Top = 16
      Width = 150
      Height = 17
      Caption = 'First'
      Checked = True
    end
    object Second: TRadioButton
      Left = 8
      Top = 36
      Width = 150
      Height = 17
      Caption = 'Second'
    end
  end
  object List: TListBox
    Left = 196
    Top = 64
    Width = 160
    Height = 60
    Items.Strings = (
      'Apple'
      'Banana'
      'Cherry'
      'Date'
      'Elderberry')
    ItemIndex = 1
  end
  object Combo: TComboBox
    Left = 8
    Top = 134
    Width = 172
    Height = 24
    Items.Strings = (
      'DHL'
      'UPS')
    ItemIndex = 0
  end
  object Fixed: TComboBox
    Left = 196
    Top = 134
    Width = 160
    Height = 24
    Style = csDropDownList
    Items.Strings = (
      'Fixed list')
    ItemIndex = 0
  end
  object Memo: TMemo
    Left = 8
    Top = 168
    Width = 172
    Height = 64
    Lines.Strings = (
      'A memo with'
      'several lines'
      'and a vertical'
      'scroll bar.'
      'Fifth line')
    ScrollBars = ssVertical
  end
  object Bar: TScrollBar
    Left = 196
    Top = 168
    Width = 160
    Height = 17
    Max = 10
    Position = 3
  end
end
)";

} // namespace

// Each look gets a fresh window system, screen and form, because the controls are drawn by live
// windows on the screen surface. The caller's version and screen are saved first and put back at
// the end.
void DrawStdCtrlsPage(const Sheet& sheet, int top) {
    struct Look {
        WinVersion version;
        const char* label;
    } looks[] = {{WinVersion::V3_10, "old look (3.10)"}, {WinVersion::V3_95, "new look (3.95)"}};
    const WinVersion saved = Settings().version;
    // A copy by value: the loop resizes the screen surface and draws over it.
    gdi::Surface savedScreen = gdi::Screen();
    int x = 8;
    for (const Look& look : looks) {
        // The version is set before the windows and the form are made, so that they are built
        // under the look being shown.
        SetWindowsVersion(look.version);
        user::ResetWindowSystem();
        gdi::SetScreenSize(kSceneWidth, kSceneHeight);
        FormsInitialization();
        StdCtrlsInitialization();
        // Application is the owner, so the page has no delete of its own for the form.
        auto* form = new TForm(Application);
        TReader::ReadRootComponent(form, kForm, "StdForm.dfm");
        form->Show();
        // Focus can go only to a control that is showing, so this follows Show.
        As<TWinControl>(form->FindComponent("NameEdit"))->SetFocus();
        // Painting is done by queued messages; without running them the copy below would be taken
        // before the controls are drawn.
        user::PumpUntilIdle();
        HDC screen = GetDC(0);
        BitBlt(sheet.Dc(), x, top, kSceneWidth, kSceneHeight, screen, 0, 0, SRCCOPY);
        ReleaseDC(0, screen);
        sheet.Label(x, top + kSceneHeight + 4, look.label);
        // The scenes start at x = 8 and x = 404, so the second one ends at 784.
        x += kSceneWidth + 16;
        // Closes the pass opened by FormsInitialization, before the next pass resets the window
        // system.
        FormsFinalization();
    }
    // The last look's windows go before the saved surface returns, so none of them is left on the
    // caller's screen.
    user::ResetWindowSystem();
    gdi::Screen() = std::move(savedScreen);
    SetWindowsVersion(saved);
}

} // namespace gallery
