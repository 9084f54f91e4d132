// StdCtrls: the standard controls of the class library.
//
//   index       TCustomLabel / TLabel      text on the parent, accelerator to FocusControl
//               TCustomEdit / TEdit        one-line editor: caret, selection, clipboard
//               TButton                    push button: pressed look, default and cancel
//               TCheckBox, TRadioButton    glyphs from the system check-box bitmap
//               TGroupBox                  frame broken by the caption, holds children
//               TListBox                   rows, highlight, the window system's vertical bar
//               TComboBox                  edit part or fixed text, a button, a drop-down list
//               TMemo                      lines, multi-line editing, the window system's bars
//               TScrollBar                 a scroll bar control (Min, Max, Position)
//
// Every control paints itself by the rules the grid's record images follow for the same
// control (frames, text margins, glyph cells, caption offsets, the scroll-bar imitation), in
// the look in force (NewLookActive), so a control looks the same live and painted. The
// three-dimensional frame of an edit-like control lies one pixel outside the control, on its
// parent, as the images draw it; the control draws it onto the parent after it paints.
// Text values keep at most 255 characters (Lines of a memo excepted). The clipboard of edits
// is the program's own (a text kept by this unit).
#pragma once
#include "platform/vcl/Classes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <array>
#include <memory>
#include <vector>

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TScrollBarKind { sbHorizontal, sbVertical };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using TLeftRight = TAlignment; // taLeftJustify or taRightJustify

// The program's clipboard text for cut, copy and paste in edits.
String ClipboardText();
void SetClipboardText(const String& Text);

// The inner text margin of a font: the smaller of the system font's and the font's tmHeight,
// divided by 4 (a font of height 13 beside the system font of 16 gives 3).
int ComputeTextMargin(TFont* Font);

// The single border on the outermost pixels of R for bsSingle, and with Ctl3D the sunken
// one-pixel frame just outside R (clBtnShadow top and left, clBtnHighlight bottom and right).
void DrawEditFrame(TCanvas* Canvas, TBorderStyle BorderStyle, bool Ctl3D, const TRect& R);
// The rectangle a single border is drawn on by a control without WS_BORDER: its client area,
// with the sides next to a shown scroll bar pushed one pixel out on the old look, where the
// bar's own black outline is the border on that side (as the pictures of lists and memos draw
// it).
TRect FrameBesideBars(win::HWND h, TRect client);

// The sizes a scroll-bar picture is drawn with: the width of a vertical bar and the height of
// its arrows, the width of a horizontal arrow and the height of its bar, and the look's inset
// (0 on the old look, 1 on the new).
struct TScrollBarMetrics {
    int CXV = 0, CYV = 0, CXH = 0, CYH = 0, Inset = 0;
};
// The system's scroll-bar metrics and the inset of the look in force.
TScrollBarMetrics SystemScrollBarMetrics();
// Whether a new-look track is dithered in the system colours in force: the scroll-bar colour
// equals the window colour or the button face.
bool ScrollTrackDithered();
// The 8 x 8 pattern of a dithered track: clScrollBar where x + y is even, else clBtnHighlight
// when the button face equals the scroll-bar colour, else clBtnFace.
std::unique_ptr<TBitmap> CreateTrackPattern();

// The scroll-bar picture: bars inside R against its right (vertical) and bottom (horizontal)
// edges. A position from 0.0 to 1.0 places the thumb; a negative one means no thumb (and
// inactive arrows on the new look); VPage is the visible share for the vertical thumb on the
// new look. The canvas brush is left as the last step set it (never on a pattern).
// This form reads the system metrics and makes its own track pattern for the call.
void DrawScrollBars(TCanvas* Canvas, const TRect& R, TScrollStyle ScrollBars, double HPosition,
                    double VPosition, double VPage);
// This form takes the metrics and the dither decision from its caller, and the track pattern
// from TrackPattern, made by CreateTrackPattern when it is nil and a dithered new-look track is
// drawn; the caller owns it.
void DrawScrollBars(TCanvas* Canvas, const TRect& R, TScrollStyle ScrollBars, double HPosition,
                    double VPosition, double VPage, const TScrollBarMetrics& Metrics,
                    bool DitherTrack, TBitmap*& TrackPattern);

// Embossed pictures of disabled things: every black pixel of Source in clBtnShadow with a
// white edge below and right of it, on Source's canvas brush colour (the caller owns the
// result); the disabled picture of a button glyph; a caption drawn embossed into R, its text
// from (R.Left, R.Top + 1).
std::unique_ptr<TBitmap> CreateEmbossedBitmap(TBitmap* Source);
std::unique_ptr<TBitmap> CreateDisabledGlyph(TBitmap* Glyph);
void DrawDisabledText(TCanvas* Canvas, const TRect& R, const String& S);

// The drop-down button of combo-like controls, laid against the right edge of R (its rightmost
// column is R.Right, one outside R) and ButtonWidth wide. Old look: a black border one row
// beyond R above and below, a raised face, with DoubleShadow a second shadow line. New look: an
// outline in the canvas's brush colour as the caller left it (Bordered: one pixel, else two
// reaching one further right and down), a frame light at the top for a StandardCombo, a raised
// face. The OBM_COMBO arrow is centred on the face: in clBtnText for a StandardCombo, else
// clBlack; disabled it is grey (standard combo, old look) or embossed. The canvas keeps pen
// width 1 in clBtnShadow, the brush clBtnFace (clGrayText after the grey arrow) and the font
// colour of the arrow.
void DrawComboButton(TCanvas* Canvas, const TRect& R, int ButtonWidth, bool DoubleShadow,
                     bool StandardCombo, bool Enabled, bool Bordered);

// ---- TLabel -----------------------------------------------------------------------------------

class TCustomLabel : public TGraphicControl {
    PLX_CLASS(TCustomLabel, TGraphicControl)
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

  protected:
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    virtual void PaintLabel(TCanvas* Canvas);
    void AdjustBounds();

  private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    bool FWordWrap = false;
};

class TLabel : public TCustomLabel {
    PLX_CLASS(TLabel, TCustomLabel)
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// ---- The painted windowed controls' base -------------------------------------------------------

// A windowed standard control: paints on a canvas of its paint DC, takes the focus when it is
// clicked, and passes Alt+letter to the form's accelerators.
class TStdControl : public TCustomControl {
    PLX_CLASS(TStdControl, TCustomControl)
    explicit TStdControl(TComponent* AOwner);
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  protected:
    void PaintWindow(win::HDC DC) override;
    virtual void PaintTo(TCanvas* Canvas) = 0;
    // The parts drawn on the parent around the control (the sunken frame); none by default.
    virtual void PaintOutside(TCanvas*) {}
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMEraseBkgnd(TMessage& Message) override;
    // Draws PaintOutside on a DC of the parent window.
    void PaintParentFrame();
    // The outside frame's extent (1 for a control with the sunken frame, else 0).
    virtual int OutsideExtent() const { return 0; }
    bool HasOutsideFrame() const override { return OutsideExtent() > 0; }
    void PaintOutsideFrame(win::HDC ParentDC) override;
    TFont* ControlFont() const;
};

// ---- TEdit ------------------------------------------------------------------------------------

// The editing state shared by edits and the edit part of combo boxes.
struct TEditState {
    String Text;
    int Caret = 0;   // insertion point, 0..Text.size()
    int Anchor = 0;  // the other end of the selection
    int ScrollX = 0; // pixels scrolled off on the left
    int SelStart() const { return Caret < Anchor ? Caret : Anchor; }
    int SelLength() const { return Caret < Anchor ? Anchor - Caret : Caret - Anchor; }
};

class TCustomEdit : public TStdControl {
    PLX_CLASS(TCustomEdit, TStdControl)
    explicit TCustomEdit(TComponent* AOwner);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value) { FMaxLength = Value < 0 ? Integer(0) : Value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    Integer SelStart() const { return Integer(FEdit.SelStart()); }
    void SetSelStart(Integer Value);
    Integer SelLength() const { return Integer(FEdit.SelLength()); }
    void SetSelLength(Integer Value);
    String SelText() const;
    void SetSelText(const String& Value);
    void SelectAll();
    void ClearSelection() { SetSelText(""); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // The first pixel of the text in client coordinates, and the area the text fills.
    virtual TPoint TextOrigin();
    virtual TRect EditRect();

    TNotifyEvent OnChange;

  protected:
    String GetText() const override { return FEdit.Text; }
    void SetTextBuf(const String& Value) override;
    void CreateParams(TCreateParams& Params) override;
    void PaintTo(TCanvas* Canvas) override;
    // Fills EditRect with the colour and draws the text and the selection.
    void PaintText(TCanvas* Canvas);
    void PaintOutside(TCanvas* Canvas) override;
    int OutsideExtent() const override { return FCtl3D ? 1 : 0; }
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void DblClick() override;
    // Whether the text can be edited (a drop-down list cannot).
    virtual bool Editable() const { return !FReadOnly; }
    // Whether a caret and selection are shown.
    virtual bool ShowsCaret() const { return true; }
    // The window that shows the text and the caret: the control's own, or a child of it.
    virtual win::HWND TextWindow() const { return FHandle; }
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    void Loaded() override;
    virtual void Change();
    void AdjustHeight();
    // Replaces the selection by S (MaxLength and CharCase applied) and reports the change.
    void ReplaceSelection(const String& S);
    void MoveCaret(int Pos, bool Extend);
    void UpdateCaret();
    int CharAt(int X);
    String DisplayText() const;

    TEditState FEdit;
    TBorderStyle FBorderStyle = bsSingle;
    char FPasswordChar = 0;
    Integer FMaxLength = 0;
    TEditCharCase FCharCase = ecNormal;
    bool FReadOnly = false;
    bool FAutoSize = true;
    bool FAutoSelect = true;
    bool FModified = false;
    bool FCaretMade = false;
};

class TEdit : public TCustomEdit {
    PLX_CLASS(TEdit, TCustomEdit)
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// ---- TButton ----------------------------------------------------------------------------------

class TButton : public TStdControl {
    PLX_CLASS(TButton, TStdControl)
    explicit TButton(TComponent* AOwner);

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Pressed() const { return FPressed; }
    void Click() override;

  protected:
    void PaintTo(TCanvas* Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void SetPressed(bool Value);

  private:
    bool FDefault = false;
    bool FCancel = false;
    bool FPressed = false;
    bool FSpaceDown = false;
    TModalResult FModalResult = 0;
};

// ---- TCheckBox, TRadioButton --------------------------------------------------------------------

// The look of a check box or radio button: 0 flat (old look), 1 three-dimensional (old look
// with Ctl3D), 2 the new look (whatever Ctl3D says).
int CheckLook(bool Ctl3D);

// The top-left corners of the 13 x 13 glyph cells in the glyph bitmap: a check box's by
// [look][state: unchecked, checked, grey][enabled], a radio button's by [look][checked][enabled].
extern const TPoint CheckGlyphOrigins[3][3][2];
extern const TPoint RadioGlyphOrigins[3][2][2];
// Caption offsets from the left and top of the control's rectangle: a check box's X by
// [look][Alignment: taLeftJustify 0, taRightJustify 1], the others by [look].
extern const int CheckTextOffsetX[3][2];
extern const int CheckTextOffsetY[3];
extern const int RadioTextOffsetX[3];
extern const int RadioTextOffsetY[3];
// A check box's caption X: CheckTextOffsetX, but 18 (right of the box) on look 1 whenever the
// system is not Windows NT.
int CheckCaptionOffsetX(int Look, TLeftRight Alignment);

// Writes NewColor (a system colour resolved to its RGB now) into Target wherever Source holds
// OldColor (read as RGB); nothing when the two are equal.
void ReplaceBitmapColor(TBitmap* Source, TBitmap* Target, TColor OldColor, TColor NewColor);
// Bitmap := the bitmap resource with its design colours (255,255,0), (0,255,0), (0,0,0) and
// (192,192,192) replaced by clWindow, clWindowFrame, clWindowText and clBtnFace, each matched
// against an untouched second copy; nil when the resource does not load. The caller owns it.
void LoadCheckBitmap(std::unique_ptr<TBitmap>& Bitmap, win::HINSTANCE Instance, Word ResourceID);

// The two halves of a check box's or radio button's picture, which the live controls and the
// grid's record images both paint with. The canvas holds the control's font and a brush of
// its colour. The caption S in C: on the new look a disabled control's embossed text (C filled
// with the brush first; a radio button's two pixels lower), otherwise one line centred
// vertically, in clGrayText when disabled (clBtnShadow when that equals the brush colour).
void PaintCheckCaption(TCanvas* Canvas, const TRect& C, const String& S, bool Enabled, bool Radio);
// The 13 x 13 glyph Cell of Glyphs (left out when Glyphs is nil or empty) at X, centred
// vertically in R; a radio button on the new look gets OBM_BTNCORNERS over it in Color. The
// copy mode is SRCCOPY afterwards.
void PaintCheckGlyph(TCanvas* Canvas, const TRect& R, int X, TBitmap* Glyphs, TPoint Cell,
                     bool Radio, TColor Color);

class TButtonControl : public TStdControl {
    PLX_CLASS(TButtonControl, TStdControl)
    explicit TButtonControl(TComponent* AOwner);

  protected:
    void WMGetDlgCode(TMessage& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    // Caption at (DX, DY), glyph cell P at glyph X; focus rectangle around the caption.
    void PaintGlyphControl(TCanvas* Canvas, int DX, int DY, int GlyphX, TPoint Cell, bool Radio);
    // The glyph bitmap for this control's Ctl3D, recoloured for the colours in force. It is
    // loaded once and kept from paint to paint while the look, ctl3dv2.dll and the system
    // colours it is drawn in stay those it was loaded for (GlyphScheme); a colour change or a
    // change of look loads it again at the next paint.
    TBitmap* Glyphs();
    bool FSpaceDown = false;

  private:
    std::unique_ptr<TBitmap> FGlyphs;
    std::array<win::DWORD, 9> FGlyphScheme{};
};

class TCheckBox : public TButtonControl {
    PLX_CLASS(TCheckBox, TButtonControl)
    explicit TCheckBox(TComponent* AOwner);

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    // Unchecked -> checked -> grayed (when allowed) -> unchecked, then OnClick.
    void Toggle();

  protected:
    void Click() override;
    // The second press of a double click is a click too: the box toggles at each.
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void PaintTo(TCanvas* Canvas) override;

  private:
    TLeftRight FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
};

class TRadioButton : public TButtonControl {
    PLX_CLASS(TRadioButton, TButtonControl)
    explicit TRadioButton(TComponent* AOwner);

    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    bool Checked() const { return FChecked; }
    // Checking a radio button unchecks the radio buttons beside it (same parent).
    void SetChecked(bool Value);

  protected:
    void Click() override;
    void PaintTo(TCanvas* Canvas) override;

  private:
    TLeftRight FAlignment = taRightJustify;
    bool FChecked = false;
};

// ---- TGroupBox ----------------------------------------------------------------------------------

// The group-box picture, which the live group box and the grid's record image both paint with:
// R filled in Color; the frame from half the text height H of "0" in Font down (F.Top = R.Top +
// H div 2 - 1): with Ctl3D a clBtnShadow frame with a clBtnHighlight one a pixel right of and
// below it, else a clWindowFrame frame; then, unless Caption is empty, its first 255 characters
// with DT_SINGLELINE in the box (R.Left + 8, R.Top, R.Left + 8 + its width, R.Top + H) on Color,
// hiding the frame behind the text. The canvas keeps Font and the brush of the last step.
void PaintGroupBoxImage(TCanvas* Canvas, const TRect& R, const String& Caption, bool Ctl3D,
                        TColor Color, TFont* Font);

class TGroupBox : public TStdControl {
    PLX_CLASS(TGroupBox, TStdControl)
    explicit TGroupBox(TComponent* AOwner);

  protected:
    void PaintTo(TCanvas* Canvas) override;
};

// ---- Scrolling helpers
// ---------------------------------------------------------------------------

// A scroll bar's range and where the mouse hit it.
struct TScrollModel {
    int Min = 0, Max = 100, Pos = 0;
    double Fraction() const { return Max > Min ? double(Pos - Min) / double(Max - Min) : -1.0; }
};

// Sets a window's bar (SB_VERT, SB_HORZ) to the range 0..max and the position; a maximum of
// 0 hides the bar unless keep.
void SetBar(win::HWND h, int bar, int max, int pos, bool keep);
// The new position a WM_VSCROLL or WM_HSCROLL code asks for, from the current one, a line and a
// page, within 0..max.
int ScrollTarget(win::WPARAM code, int thumb, int pos, int line, int page, int max);

// ---- TListBox -----------------------------------------------------------------------------------

class TCustomListBox : public TStdControl {
    PLX_CLASS(TCustomListBox, TStdControl)
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value);
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    Integer ItemHeight() const;
    void SetItemHeight(Integer Value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    Integer TopIndex() const { return FTopIndex; }
    void SetTopIndex(Integer Value);
    // Whole rows that fit.
    int VisibleRows();
    bool ScrollBarShown();
    // The item at a client point, -1 for none.
    int ItemAtPos(TPoint P);
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

    TNotifyEvent OnChange; // ItemIndex changed by the user

  protected:
    void PaintTo(TCanvas* Canvas) override;
    void PaintOutside(TCanvas* Canvas) override;
    int OutsideExtent() const override { return FCtl3D ? 1 : 0; }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void itemsChanged(TObject*);
    // Selects I (clamped), scrolls it into view, and calls OnChange when the user did it.
    void SelectItem(int I, bool ByUser);
    void MakeVisible(int I);
    TRect InnerRect() const;
    // Whole rows in the client area (at least 1).
    int PageRows() const;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WMSize(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    // The window system's vertical bar: shown with a range while the items do not fit.
    void UpdateScrollBar();

    std::unique_ptr<TStringList> FItems;
    Integer FItemIndex = -1;
    Integer FItemHeight = 0; // 0: the font's text height
    Integer FTopIndex = 0;
    bool FIntegralHeight = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FUpdatingBar = false;
};

class TListBox : public TCustomListBox {
    PLX_CLASS(TListBox, TCustomListBox)
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

// ---- TComboBox ----------------------------------------------------------------------------------

class TComboListWindow;

// A drop-down combo box (csDropDown, csSimple) shows its text in a child window of the
// system's "Edit" class that no control owns; the combo box keeps the focus and the editing
// state, and that child's messages come to it (mouse points moved into its client area,
// painting through PaintText). A drop-down list is one window.
class TCustomComboBox : public TCustomEdit {
    PLX_CLASS(TCustomComboBox, TCustomEdit)
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value);
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    Integer ItemHeight() const;
    void SetItemHeight(Integer Value) { FItemHeight = Value; }
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer Value) { FDropDownCount = Value; }
    bool DroppedDown() const { return FList != nullptr; }
    void SetDroppedDown(bool Value);
    // The drop-down list window while it is open (nil otherwise).
    TComboListWindow* ListWindow() const { return FList; }
    // The child window of the system's edit class that shows the text (0 for a drop-down
    // list and without a window).
    win::HWND EditHandle() const { return FEditHandle; }
    void Invalidate() override;

    TNotifyEvent OnDropDown;

  protected:
    friend class TComboListWindow;
    TPoint TextOrigin() override;
    TRect EditRect() override { return TextRect(); }
    bool Editable() const override { return FStyle != csDropDownList && !FReadOnly; }
    bool ShowsCaret() const override { return FStyle != csDropDownList; }
    win::HWND TextWindow() const override { return FEditHandle ? FEditHandle : FHandle; }
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WMSize(TMessage& Message) override;
    void PaintTo(TCanvas* Canvas) override;
    void PaintOutside(TCanvas* Canvas) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void Change() override;
    void Dispatch(TMessage& Message) override;
    // The list chose item I (or -1 to close unchanged).
    void CloseUp(int Choice);
    void ChooseItem(int I);
    TRect ButtonRect() const;
    TRect TextRect() const;

  private:
    std::unique_ptr<TStringList> FItems;
    TComboBoxStyle FStyle = csDropDown;
    Integer FItemIndex = -1;
    Integer FItemHeight = 0;
    Integer FDropDownCount = 8;
    TComboListWindow* FList = nullptr;
    bool FSettingItem = false;
    win::HWND FEditHandle = 0;
    win::WNDPROC FEditDefProc = nullptr;
    void DestroyEditWindow();
    void PlaceEditWindow();
    // The edit child's window procedure.
    static win::LRESULT EditWndProc(win::HWND h, win::UINT Msg, win::WPARAM WParam,
                                    win::LPARAM LParam);
};

class TComboBox : public TCustomComboBox {
    PLX_CLASS(TComboBox, TCustomComboBox)
    explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// The drop-down list of a combo box: a pop-up window with the mouse captured; a click on an
// item chooses it, a click outside closes the list.
class TComboListWindow : public TCustomListBox {
    PLX_CLASS(TComboListWindow, TCustomListBox)
    TComboListWindow(TCustomComboBox* Combo);

  protected:
    void CreateParams(TCreateParams& Params) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void PaintOutside(TCanvas*) override {}
    int OutsideExtent() const override { return 0; }

  private:
    TCustomComboBox* FCombo;
};

// ---- TMemo --------------------------------------------------------------------------------------

class TCustomMemo : public TStdControl {
    PLX_CLASS(TCustomMemo, TStdControl)
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value) { FMaxLength = Value; }

    // The caret as line and column.
    int CaretLine() const { return FLine; }
    int CaretCol() const { return FCol; }
    void SetCaret(int Line, int Col);
    // The first row shown (rows are lines, or parts of them when the memo wraps).
    int TopLine() const { return FTopLine; }
    int VisibleLines();
    // The selection runs from the anchor to the caret; the text joins lines with CR LF.
    String SelText() const;
    void SelectAll();
    void ReplaceSelection(const String& S);

    TNotifyEvent OnChange;

  protected:
    String GetText() const override;
    void SetTextBuf(const String& Value) override;
    void CreateParams(TCreateParams& Params) override;
    void PaintTo(TCanvas* Canvas) override;
    void PaintOutside(TCanvas* Canvas) override;
    int OutsideExtent() const override { return FCtl3D ? 1 : 0; }
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void linesChanged(TObject*);
    String Joined() const;
    int OffsetOf(int Line, int Col) const;
    void PosOf(int Offset, int& Line, int& Col) const;
    // A row on screen: part of a line (all of it unless the memo wraps).
    struct TRow {
        int line, start, len;
    };
    std::vector<TRow> Rows();
    bool Wraps() const;
    int Margin();
    int CaretRow(const std::vector<TRow>& Rows) const;
    int CaretX(const TRow& Row);
    int ColAtX(const TRow& Row, int X);
    void MoveRows(int Delta);
    TRect TextArea();
    int LineHeight();
    void Scrolled();
    void UpdateCaret();
    void Changed();
    void CreateWnd() override;
    void WMSize(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    // The window system's bars that ScrollBars asks for, shown always, with a range only while
    // the text does not fit.
    void UpdateScrollBars();
    // Pixels the widest line reaches beyond the text area (0 when every line fits).
    int MaxLeftCol();

  private:
    std::unique_ptr<TStringList> FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    TAlignment FAlignment = taLeftJustify;
    bool FReadOnly = false;
    TBorderStyle FBorderStyle = bsSingle;
    Integer FMaxLength = 0;
    int FLine = 0, FCol = 0;
    int FAnchorLine = 0, FAnchorCol = 0;
    int FTopLine = 0, FLeftCol = 0;
    bool FCaretMade = false;
    bool FEditing = false;
    bool FUpdatingBars = false;
};

class TMemo : public TCustomMemo {
    PLX_CLASS(TMemo, TCustomMemo)
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

// ---- TScrollBar ---------------------------------------------------------------------------------

class TScrollBar : public TStdControl {
    PLX_CLASS(TScrollBar, TStdControl)
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    Integer Min() const { return FMin; }
    void SetMin(Integer Value) { SetParams(FPosition, Value, FMax); }
    Integer Max() const { return FMax; }
    void SetMax(Integer Value) { SetParams(FPosition, FMin, Value); }
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value) { SetParams(Value, FMin, FMax); }
    Integer SmallChange() const { return FSmallChange; }
    void SetSmallChange(Integer Value) { FSmallChange = Value; }
    Integer LargeChange() const { return FLargeChange; }
    void SetLargeChange(Integer Value) { FLargeChange = Value; }
    // Raises EInvalidOperation when Min > Max; the position is clamped into the range.
    void SetParams(Integer APosition, Integer AMin, Integer AMax);

    TNotifyEvent OnChange;

  protected:
    void PaintTo(TCanvas* Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void MoveBy(int Delta);

  private:
    TScrollBarKind FKind = sbHorizontal;
    Integer FMin = 0, FMax = 100, FPosition = 0;
    Integer FSmallChange = 1, FLargeChange = 1;
    bool FThumbDrag = false;
};

// Unit start-up: registers the controls with the class registry. Safe to call more than once.
void StdCtrlsInitialization();
