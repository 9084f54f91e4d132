// Dialogs: the font and colour dialogs, real modal windows of the class library, and the
// message dialog.
//
//   MessageDlg     a message with the caption and icon of its kind (error, warning,
//                  information, confirmation) and a row of buttons, in the system's modal box
//                  through Application->MessageBox; returns the mr... of the button chosen
//   TCommonDialog  Ctl3D, HelpContext and Execute
//   TFontDialog    chooses face, style, size and colour of Font; MinFontSize and MaxFontSize
//                  bound the sizes offered when MaxFontSize is above 0
//   TColorDialog   chooses Color from a grid of basic colours and the custom colours; unless
//                  Options holds cdPreventFullOpen, a mixer of red, green and blue defines
//                  custom colours (open at once with cdFullOpen)
//
// Execute builds the dialog window (class names below, so that scripts and tests can find it),
// runs it modally over the other top-level windows, and returns true for OK (a click on OK,
// Enter) and false for Cancel (a click on Cancel, Escape, closing the window). Tab walks the
// lists and buttons; the lists and colour grids take the arrows and clicks. Only OK writes
// the result back; of a font only what the user changed is written.
#pragma once
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <memory>

// The class names of the dialog windows and of their parts.
inline constexpr const char* kFontDialogClass = "TFontDialogForm";
inline constexpr const char* kColorDialogClass = "TColorDialogForm";
inline constexpr const char* kDialogButtonClass = "TDialogButton";
inline constexpr const char* kDialogListClass = "TDialogList";
inline constexpr const char* kColorGridClass = "TColorGrid";

class TCommonDialog : public TComponent {
    PLX_CLASS(TCommonDialog, TComponent)
    explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value) { FCtl3D = Value; }
    Longint HelpContext() const { return FHelpContext; }
    void SetHelpContext(Longint Value) { FHelpContext = Value; }
    virtual bool Execute() = 0;

  private:
    bool FCtl3D = false;
    Longint FHelpContext = 0;
};

// ---- TFontDialog ------------------------------------------------------------------------------

enum TFontDialogOption {
    fdAnsiOnly,
    fdTrueTypeOnly,
    fdEffects,
    fdFixedPitchOnly,
    fdForceFontExist,
    fdNoFaceSel,
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,
    fdNoStyleSel,
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,
    fdScalableOnly
};
using TFontDialogOptions = Set<TFontDialogOption>;

class TFontDialog : public TCommonDialog {
    PLX_CLASS(TFontDialog, TCommonDialog)
    explicit TFontDialog(TComponent* AOwner);
    ~TFontDialog() override;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    Integer MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(Integer Value) { FMinFontSize = Value; }
    Integer MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(Integer Value) { FMaxFontSize = Value; }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions Value) { FOptions = Value; }
    bool Execute() override;

  private:
    std::unique_ptr<TFont> FFont;
    Integer FMinFontSize = 0;
    Integer FMaxFontSize = 0;
    TFontDialogOptions FOptions = {fdEffects};
};

// ---- TColorDialog -----------------------------------------------------------------------------

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp };
using TColorDialogOptions = Set<TColorDialogOption>;

class TColorDialog : public TCommonDialog {
    PLX_CLASS(TColorDialog, TCommonDialog)
    explicit TColorDialog(TComponent* AOwner);
    ~TColorDialog() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // "ColorA=RRGGBB" up to "ColorP=RRGGBB" (hexadecimal); missing entries are white.
    TStrings* CustomColors() const;
    void SetCustomColors(TStrings* Value);
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions Value) { FOptions = Value; }
    bool Execute() override;

  private:
    TColor FColor = clBlack;
    std::unique_ptr<TStringList> FCustomColors;
    TColorDialogOptions FOptions;
};

// ---- MessageDlg -------------------------------------------------------------------------------

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbHelp, mbAbort, mbRetry, mbIgnore, mbAll };
using TMsgDlgButtons = Set<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Shows Msg with the caption of DlgType ("Warning", "Error", "Information", "Confirm"; the
// application's title for mtCustom) and returns mrOk, mrCancel, mrYes... for the button that
// closed the box (Enter: the first button, Escape: Cancel when there is one). The buttons must
// form one of the box's rows: OK; OK, Cancel; Yes, No; Yes, No, Cancel; Abort, Retry, Ignore;
// Retry, Cancel. mbHelp is accepted and shows nothing, as the platform has no help viewer;
// another set raises EInvalidOperation. HelpCtx is the help topic the box stands for, kept
// in LastMessageDlgHelpContext() for a help handler.
TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        Longint HelpCtx);
Longint LastMessageDlgHelpContext();

// Unit start-up: registers the dialog classes (after ControlsInitialization).
void DialogsInitialization();
