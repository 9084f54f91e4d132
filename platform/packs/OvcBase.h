// OvcBase: the entry-field pack's base classes.
//
//   TOvcController       a component without a window holding what the fields share: the
//                        insert/overwrite mode and what a refused entry does (OnError, else a
//                        beep)
//   TOvcCaret            the shape of a caret (csBar a line, csBlock a block one character wide)
//   TOvcColors           a pair of back and text colours (error, highlight)
//   TOvcBase             a custom control with a Controller (dropped when the controller goes)
//   TOvcBaseEntryField   a one-line entry field bound to a field: it draws itself by the rules
//                        of its record image (DrawEntryField's frame, margins and text place),
//                        edits the text with caret, selection and overwrite mode, asks its
//                        class whether a character is taken (the picture masks) and writes the
//                        value back on exit or before the dataset posts or moves
//   OvcTextMargin        the pack's text margin of a font, measured at every call
//
// The fields here are all data-aware, so the field binding lives in the base; the three field
// classes (OvcDbFields) publish it.
#pragma once
#include "platform/db/DB.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// The pack's text margin of Font: 1 on the new look, otherwise ComputeTextMargin (the smaller
// of the system font's and Font's tmHeight, divided by 4). Never cached.
int OvcTextMargin(TFont* Font);

// The places of an entry field's text inside R, the rule both the live field and its record
// image follow: the left margin (2, 3 with bsSingle) and the top (R.Top + the pack's margin, + 1
// with bsSingle).
int EntryFieldLeftMargin(TBorderStyle BorderStyle);
int EntryFieldTextTop(TBorderStyle BorderStyle, TFont* Font, const TRect& R);
// X of a text W pixels wide drawn inside R by Alignment: left R.Left + M, right R.Right - W - M,
// centre R.Left + (R.Right - R.Left - W) / 2 truncated toward zero.
int EntryFieldTextX(TAlignment Alignment, TBorderStyle BorderStyle, const TRect& R, int W);
// What an entry field draws after DrawEditFrame: on the old look with bsSingle a second dark
// ring (clWindowFrame) one pixel inside R; nothing otherwise.
void DrawEntryFieldRing(TCanvas* Canvas, TBorderStyle BorderStyle, const TRect& R);
// S without its trailing blanks (character 32 only).
String TrimTrailingBlanks(const String& S);

enum TOvcCaretShape { csBar, csBlock };

class TOvcCaret : public TPersistent {
    PLX_CLASS(TOvcCaret, TPersistent)
    TOvcCaretShape Shape() const { return FShape; }
    void SetShape(TOvcCaretShape Value);
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChange;

  private:
    TOvcCaretShape FShape = csBar;
};

class TOvcColors : public TPersistent {
    PLX_CLASS(TOvcColors, TPersistent)
    TOvcColors(TColor Back, TColor Text) : FBackColor(Back), FTextColor(Text) {}
    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChange;

  private:
    TColor FBackColor;
    TColor FTextColor;
};

// Sender is the field, the text says what was refused.
using TOvcErrorEvent = Event<TObject*, const String&>;

class TOvcController : public TComponent {
    PLX_CLASS(TOvcController, TComponent)
    explicit TOvcController(TComponent* AOwner) : TComponent(AOwner) {}
    // Insert (true) or overwrite: shared by every field of the controller; Insert toggles it.
    bool InsertMode() const { return FInsertMode; }
    void SetInsertMode(bool Value) { FInsertMode = Value; }
    // What a refused entry does: OnError when assigned, else a beep.
    void DoOnError(TObject* Sender, const String& Message);
    TOvcErrorEvent OnError;

  private:
    bool FInsertMode = true;
};

class TOvcBase : public TCustomControl {
    PLX_CLASS(TOvcBase, TCustomControl)
    explicit TOvcBase(TComponent* AOwner) : TCustomControl(AOwner) {}
    ~TOvcBase() override;
    TOvcController* Controller() const { return FController; }
    void SetController(TOvcController* Value);

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    TOvcController* FController = nullptr;
};

class TOvcBaseEntryField : public TOvcBase, public TFieldBinding {
    PLX_CLASS(TOvcBaseEntryField, TOvcBase)
    explicit TOvcBaseEntryField(TComponent* AOwner);
    ~TOvcBaseEntryField() override;

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Characters the entry takes (0: as many as a counted string holds).
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value);
    // The caret of overwrite mode.
    TOvcCaret* CaretOvr() const { return FCaretOvr.get(); }
    // Colours of a field in error and of selected text.
    TOvcColors* ErrorColors() const { return FErrorColors.get(); }
    TOvcColors* HighlightColors() const { return FHighlightColors.get(); }
    bool PasswordMode() const { return FPasswordMode; }
    void SetPasswordMode(bool Value);
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    // The type the entry is converted to when it is written.
    TFieldType FieldType() const { return FFieldType; }
    void SetFieldType(TFieldType Value) { FFieldType = Value; }

    // The text in the field (the editing text while focused, else what is shown).
    const String& EditText() const { return FEdit.Text; }
    Integer SelStart() const { return Integer(FEdit.SelStart()); }
    Integer SelLength() const { return Integer(FEdit.SelLength()); }
    void SetSelection(int Start, int Length);
    void SelectAll() { SetSelection(0, int(FEdit.Text.size())); }
    // Whether the entry was refused (the field is painted in ErrorColors).
    bool InError() const { return FInError; }
    // Insert or overwrite, the controller's when there is one.
    bool InsertMode() const;
    // The first pixel of the text, in client coordinates.
    TPoint TextOrigin();
    // The width of the caret in use (0 while the field has none).
    int CaretWidth() const { return FCaretWidth; }

  protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    bool HasOutsideFrame() const override { return FCtl3D; }
    void PaintOutsideFrame(win::HDC ParentDC) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void DblClick() override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMExit(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;

    // ---- what a field class decides
    // The text shown and edited for the field's value: focused the editing text, else the
    // display text.
    virtual String TextOf(TField* Field, bool Editing);
    // Whether C (after any change the class makes to it, upper-casing say) is taken at Pos of
    // Text; false refuses it.
    virtual bool AcceptChar(const String& Text, int Pos, char& C);
    // Writes Text into Field, converted to FieldType; raises a clear error for a value the
    // conversion or the field refuses.
    virtual void WriteValue(TField* Field, const String& Text);
    // The alignment of the live text (the field's own while unfocused).
    virtual TAlignment LiveAlignment();

    // ---- the shared steps
    // Shows the field's value again unless a change is pending (after a mask change, say).
    void ShowValue();
    // Refused: ErrorColors and the controller's error step.
    void Refuse(const String& Message);
    TFont* LiveFont() const;
    String ShownText() const;
    TRect TextRect() const;
    int CharAt(int X);
    void MoveCaret(int Pos, bool Extend);
    void UpdateCaret();
    void MakeCaret();
    // Replaces the selection by S, each character through AcceptChar and the length limit; the
    // first character refused ends it and is refused (Refuse). True when anything changed.
    bool Insert(const String& S);
    void DeleteSelection();
    void Changed();

    TEditState FEdit;
    TBorderStyle FBorderStyle = bsSingle;
    Integer FMaxLength = 0;
    std::unique_ptr<TOvcCaret> FCaretOvr;
    std::unique_ptr<TOvcColors> FErrorColors;
    std::unique_ptr<TOvcColors> FHighlightColors;
    bool FPasswordMode = false;
    char FPasswordChar = '*';
    TFieldType FFieldType = ftString;
    bool FInError = false;
    bool FFocused = false;
    bool FCaretMade = false;
    int FCaretWidth = 0;
    bool FOwnInsertMode = true; // without a controller
    TEditState FLeftState; // the text, caret and selection as the focus left

  private:
    void DataChange(TObject*);
    void EditingChange(TObject*);
    void UpdateData(TObject*);
    void ColorsChanged(TObject*);
    bool CanEdit();
};

// Registers the base classes and their published properties (once).
void InitOvcBase();
