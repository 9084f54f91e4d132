// Forms: the application object, the screen and the forms.
//
//   TForm        a top-level windowed control: caption, position, key preview, the active
//                control and its writer, Tab order, modal showing, closing
//   TScreen      the active form and control, the cursor handles, the screen size
//   TApplication the message loop with its hook (OnMessage), the main form, the exception box
//                and message boxes (the system's modal box, centred on the screen)
//
// Focus through the form: the ActiveControl writer stores the new control, moves the window
// focus (the old control's OnExit runs then, with ActiveControl already naming the new one) and
// then calls ActiveControlChanged, only when it stored a different control. A focus change that
// does not come through the writer (a click into a control) updates ActiveControl and runs
// OnExit/OnEnter without the notification. When the window focus falls back to the form from
// one of its children (a focused control was hidden), the exits run and ActiveControl stays.
//
// OnDestroy runs from DoDestroy, before a form is freed by the application or by a close with
// caFree; a form deleted by other code should call DoDestroy first.
#pragma once
#include "platform/vcl/Controls.h"

#include <map>

inline constexpr const char* kHintWindowClass = "THintWindow";

// ---- Enumerations and events ------------------------------------------------------------------
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = win::IDOK;
inline constexpr TModalResult mrCancel = win::IDCANCEL;
inline constexpr TModalResult mrAbort = win::IDABORT;
inline constexpr TModalResult mrRetry = win::IDRETRY;
inline constexpr TModalResult mrIgnore = win::IDIGNORE;
inline constexpr TModalResult mrYes = win::IDYES;
inline constexpr TModalResult mrNo = win::IDNO;

using TCloseEvent = Event<TObject*, TCloseAction&>;
using TMessageEvent = Event<win::MSG&, bool&>;
using TExceptionEvent = Event<TObject*, const Exception&>;

// A component message that frees a form once the messages in hand are done.
inline constexpr win::UINT CM_RELEASE = CM_BASE + 33;

// ---- TForm ------------------------------------------------------------------------------------

class TForm : public TWinControl {
    PLX_CLASS(TForm, TWinControl)
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    // Gives Control the focus (through the ActiveControl writer).
    void FocusControl(TWinControl* Control) { SetActiveControl(Control); }
    // Called when Control got the window focus; updates ActiveControl without notification and
    // runs the exits and enters. False when a handler moved the focus elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* Control);
    // The window focus fell back to Container (or the form) from a child of it that was hidden
    // or disabled: the exits up to Container run, ActiveControl and the screen's active control
    // stay as they are.
    void FocusFellBack(TWinControl* Container) { moveFocusedControl(Container); }
    // Control is going away (Removing) or can no longer hold the focus.
    void DefocusControl(TWinControl* Control, bool Removing);
    // Moves to the next (or previous) windowed control in Tab order, wrapping.
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop) const;

    void Show();
    void Hide() { SetVisible(false); }
    TModalResult ShowModal();
    void Close();
    void Release();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Modal() const { return FModal; }
    bool CanFocus() const override;
    win::RECT ClientRect() const override;

    // OnCreate, once the form is made (and read); exceptions go to the application's box.
    void DoCreate();
    // OnDestroy, once.
    void DoDestroy();

    // The key preview steps, called for keys aimed at the form's controls.
    void PreviewKeyDown(Word& Key, TShiftState Shift) { KeyDown(Key, Shift); }
    void PreviewKeyUp(Word& Key, TShiftState Shift) { KeyUp(Key, Shift); }
    void PreviewKeyPress(char& Key) { KeyPress(Key); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;

  protected:
    // Called at the end of the ActiveControl writer when it stored a different control.
    virtual void ActiveControlChanged() {}
    void CreateParams(TCreateParams& Params) override;
    void Dispatch(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WMSetFocus(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    virtual void CMDialogKey(TMessage& Message);
    virtual void WMClose(TMessage& Message);
    virtual void WMActivate(TMessage& Message);

  private:
    bool moveFocusedControl(TWinControl* Control);
    bool windowShowing() const;

    TPosition FPosition = poDesigned;
    bool FKeyPreview = false;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    int FFocusCount = 0;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FDestroyed = false;
};

// The form a control stands on: its topmost parent when that is a form, else nil.
TForm* GetParentForm(const TControl* Control);

// ---- TScreen ----------------------------------------------------------------------------------

class TScreen : public TComponent {
    PLX_CLASS(TScreen, TComponent)
    explicit TScreen(TComponent* AOwner) : TComponent(AOwner) {}

    TWinControl* ActiveControl() const { return FActiveControl; }
    TForm* ActiveForm() const { return FActiveForm; }
    // The cursor handle of an index: crDefault the arrow, crNone to crSQLWait the system's,
    // positive indexes what the program put there (the arrow when nothing).
    win::HCURSOR Cursors(int Index) const;
    void SetCursors(int Index, win::HCURSOR Handle);
    // A cursor for the whole screen (crDefault: each control's own).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    int Width() const;
    int Height() const;
    int FormCount() const { return int(FForms.size()); }
    TForm* Forms(int Index) const;

  private:
    friend class TForm;
    friend class TWinControl;
    TWinControl* FActiveControl = nullptr;
    TForm* FActiveForm = nullptr;
    TCursor FCursor = crDefault;
    std::map<int, win::HCURSOR> FCursors;
    std::vector<TForm*> FForms;
};

// ---- TApplication -----------------------------------------------------------------------------

class TApplication : public TComponent {
    PLX_CLASS(TApplication, TComponent)
    explicit TApplication(TComponent* AOwner) : TComponent(AOwner) {}
    ~TApplication() override;

    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }
    TForm* MainForm() const { return FMainForm; }
    bool Terminated() const { return FTerminated; }

    // Makes a form owned by the application; the first one becomes the main form.
    template <typename T> void CreateForm(T*& Reference) {
        T* form = new T(this);
        Reference = form;
        if (!FMainForm) FMainForm = form;
        form->DoCreate();
    }
    // Shows the main form and processes messages until the application terminates.
    void Run();
    // Handles the messages waiting, then returns.
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();
    void Terminate();

    // Shows the exception in hand in a box with the title (nothing for EAbort), or passes it
    // to OnException. Call from inside a catch block.
    void HandleException(TObject* Sender);
    void ShowException(const Exception& E);
    // The system's modal box with text, caption and the buttons of Flags (MB_...), owned by
    // the active window; returns the ID of the button that closed it.
    int MessageBox(const String& Text, const String& Caption, win::UINT Flags = win::MB_OK);
    // The box call itself (win::MessageBox); a test may wrap it to see what is shown.
    using TMessageBoxProc = int (*)(win::HWND, const char*, const char*, win::UINT);
    static inline TMessageBoxProc MessageBoxProc = win::MessageBox;

    // Hints: a window with a control's Hint after the mouse rests over it for HintPause ms,
    // while the control's ShowHint is set; it goes when the mouse leaves or a button or key
    // is pressed.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    int HintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    void CancelHint();
    // The hint window (of class kHintWindowClass) while one is shown, else 0.
    win::HWND HintWindow() const;

    // Called for every message the loop retrieves, before it is dispatched.
    TMessageEvent OnMessage;
    TExceptionEvent OnException;

  private:
    friend class TForm;
    friend win::LRESULT HintWindowProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
    bool processMessage(win::MSG& Msg);
    void hintMessage(const win::MSG& Msg);
    void activateHint();

    bool FShowHint = true;
    int FHintPause = 800;
    TColor FHintColor = 0x80FFFF;
    win::HWND FHintWindow = 0;
    TControl* FHintControl = nullptr; // compared only, never followed: it may be gone
    bool FHintShown = false;

    String FTitle;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FHandlingException = false;
};

extern TApplication* Application;
extern TScreen* Screen;

// Unit start-up: makes Application and Screen (after ControlsInitialization) and registers the
// form class. FormsFinalization frees them and every form.
void FormsInitialization();
void FormsFinalization();
