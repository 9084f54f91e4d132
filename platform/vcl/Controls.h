// Controls: the control classes of the class library over the window system.
//
//   TControl        bounds, alignment, visibility, enabled state, colour, 3-D look, caption,
//                   cursor, hint, parent; the mouse and key steps and their events; Perform
//   TGraphicControl a control without a window, painted on its parent's window
//   TWinControl     a control with a window made on demand; its children, tab order, focus
//                   through the parent form, and the window procedure that turns window
//                   messages into the handlers below and component messages (CM_...) that are
//                   passed on to the children
//   TCustomControl  a windowed control that paints itself in Paint
//
// Invariants: a windowed control's window exists only while the control has a parent with a
// window (or is a top-level control, a form); FindControl maps each such window back to its
// control and nothing else. Controls(i) lists the non-windowed children first, then the
// windowed ones, each group in insertion order. Every message handler runs inside the control's
// window procedure, which hands an escaping exception to the application object.
// Costs: FindControl is a hash lookup; a message reaches a graphic child after a walk over its
// parent's non-windowed children.
#pragma once
#include "platform/rtl/Types.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/user/User.h"

#include <memory>
#include <vector>

// The DrawText flags of a text's TAlignment (left DT_LEFT, right DT_RIGHT, centre DT_CENTER),
// which every control, caption and record image places its text by.
inline constexpr win::UINT AlignmentTextFlags[3] = {win::DT_LEFT, win::DT_RIGHT, win::DT_CENTER};

using TCursor = Integer;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSize = -5;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;

// Name <-> cursor, case-insensitive ("crArrow"); false for a name or cursor without an entry.
bool IdentToCursor(const String& Ident, TCursor& Cursor);
bool CursorToIdent(TCursor Cursor, String& Ident);

// Dialog codes a window answers to WM_GETDLGCODE (the window system has no dialog manager of
// its own; the forms of the class library use them for Tab and the arrows).
namespace win {
enum : LRESULT {
    DLGC_WANTARROWS = 0x0001,
    DLGC_WANTTAB = 0x0002,
    DLGC_WANTALLKEYS = 0x0004,
    DLGC_WANTMESSAGE = 0x0004,
    DLGC_HASSETSEL = 0x0008,
    DLGC_DEFPUSHBUTTON = 0x0010,
    DLGC_UNDEFPUSHBUTTON = 0x0020,
    DLGC_RADIOBUTTON = 0x0040,
    DLGC_WANTCHARS = 0x0080,
    DLGC_STATIC = 0x0100,
    DLGC_BUTTON = 0x2000,
};
} // namespace win

// ---- Component messages -----------------------------------------------------------------------
inline constexpr win::UINT CM_BASE = 0x0F00;
enum : win::UINT {
    CM_ACTIVATE = CM_BASE + 0,
    CM_DEACTIVATE = CM_BASE + 1,
    CM_GOTFOCUS = CM_BASE + 2,
    CM_LOSTFOCUS = CM_BASE + 3,
    CM_CANCELMODE = CM_BASE + 4,
    CM_DIALOGKEY = CM_BASE + 5,
    CM_DIALOGCHAR = CM_BASE + 6,
    CM_FOCUSCHANGED = CM_BASE + 7,
    CM_PARENTFONTCHANGED = CM_BASE + 8,
    CM_PARENTCOLORCHANGED = CM_BASE + 9,
    CM_HITTEST = CM_BASE + 10,
    CM_VISIBLECHANGED = CM_BASE + 11,
    CM_ENABLEDCHANGED = CM_BASE + 12,
    CM_COLORCHANGED = CM_BASE + 13,
    CM_FONTCHANGED = CM_BASE + 14,
    CM_CURSORCHANGED = CM_BASE + 15,
    CM_CTL3DCHANGED = CM_BASE + 16,
    CM_PARENTCTL3DCHANGED = CM_BASE + 17,
    CM_TEXTCHANGED = CM_BASE + 18,
    CM_MOUSEENTER = CM_BASE + 19,
    CM_MOUSELEAVE = CM_BASE + 20,
    CM_SHOWINGCHANGED = CM_BASE + 25,
    CM_ENTER = CM_BASE + 26,
    CM_EXIT = CM_BASE + 27,
    CM_SHOWHINTCHANGED = CM_BASE + 34,
    CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
    CM_SYSCOLORCHANGE = CM_BASE + 36,
    CM_WININICHANGE = CM_BASE + 37,
    CM_TABSTOPCHANGED = CM_BASE + 40,
};

// A message as the handlers see it.
struct TMessage {
    win::UINT Msg = 0;
    win::WPARAM WParam = 0;
    win::LPARAM LParam = 0;
    win::LRESULT Result = 0;
};

// ---- Enumerations and events ------------------------------------------------------------------
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The border of panels, edits, list boxes and grids: none or a one-pixel frame.
enum TBorderStyle { bsNone, bsSingle };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem>;

enum TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
};
using TControlStyle = Set<TControlStyleItem>;
enum TControlStateItem {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating
};
using TControlState = Set<TControlStateItem>;

using TMouseEvent = Event<TObject*, TMouseButton, TShiftState, Integer, Integer>;
using TMouseMoveEvent = Event<TObject*, TShiftState, Integer, Integer>;
using TKeyEvent = Event<TObject*, Word&, TShiftState>;
using TKeyPressEvent = Event<TObject*, char&>;

// The shift state of the keys as of the last message: Shift, Ctrl and Alt only.
TShiftState KeyboardShiftState();
// A key handler that used up a key (cleared by a key preview, a dialog key, or an OnKeyDown)
// notes it, so that the message loop does not translate it into a character.
void NoteKeyConsumed();
bool TakeKeyConsumed();

class TWinControl;
class TPopupMenu;

// Text measures of a font on a screen DC, which it holds from construction to destruction.
class TFontMeasure {
  public:
    explicit TFontMeasure(TFont* Font);
    ~TFontMeasure();
    TFontMeasure(const TFontMeasure&) = delete;
    TFontMeasure& operator=(const TFontMeasure&) = delete;
    // The width of S (0 for an empty text) and the font's tmHeight.
    int Width(const String& S) const;
    int Height() const;

  private:
    win::HDC FDC;
    win::HGDIOBJ FOld;
};

// Whether the new look is in force (Windows 3.95 and later); set by ControlsInitialization.
extern bool NewLookActive;
// The program's module instance; the control classes register their windows under it.
extern win::HINSTANCE HInstance;

// Unit start-up: reads the version into NewLookActive and registers the control classes with
// the class registry. Safe to call more than once.
void ControlsInitialization();

// ---- TControl ---------------------------------------------------------------------------------

class TControl : public TComponent {
    PLX_CLASS(TControl, TComponent)
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    void SetParentComponent(TComponent* Value) override;
    TComponent* GetParentComponent() const override;

    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void SetLeft(Integer v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(Integer v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(Integer v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(Integer v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    win::RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    // The client area in the control's own coordinates.
    virtual win::RECT ClientRect() const { return {0, 0, FWidth, FHeight}; }
    Integer ClientWidth() const { return Integer(ClientRect().right); }
    Integer ClientHeight() const { return Integer(ClientRect().bottom); }
    void SetClientWidth(Integer v);
    void SetClientHeight(Integer v);
    // The screen position of the client area's origin.
    virtual win::POINT ClientOrigin() const;
    win::POINT ClientToScreen(win::POINT p) const;
    win::POINT ScreenToClient(win::POINT p) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    virtual bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    // The control's own font; a change of it clears ParentFont and sends CM_FONTCHANGED.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value);
    String Caption() const { return GetText(); }
    void SetCaption(const String& Value) { SetText(Value); }
    String Text() const { return GetText(); }
    void SetText(const String& Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    // The menu that opens when the right button goes up over the control; cleared when the
    // menu goes (a free notification).
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }

    // Visible, and every parent up to the top visible too.
    bool Showing() const;
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void BringToFront();
    void SendToBack();

    // Sends a message straight to the control's WndProc and returns its result.
    win::LRESULT Perform(win::UINT Msg, win::WPARAM WParam = 0, win::LPARAM LParam = 0);
    // The entry of every message: mouse preprocessing, then Dispatch.
    virtual void WndProc(TMessage& Message);
    // Calls the handler of the message, or DefaultHandler.
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

  protected:
    virtual String GetText() const { return FText; }
    virtual void SetTextBuf(const String& Value);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    // The parent arranges the aligned children again.
    void RequestAlign();
    void SetMouseCapture(bool Value);
    bool MouseCapture() const;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Message handlers, called by Dispatch.
    virtual void WMMouse(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentCtl3DChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMCtl3DChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMCursorChanged(TMessage& Message);
    virtual void CMSysColorChange(TMessage& Message) { Message.Result = 0; }
    virtual void CMWinIniChange(TMessage& Message) { Message.Result = 0; }

    TWinControl* FParent = nullptr;
    Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    bool FParentFont = true;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
    String FText;
    String FHint;
    TCursor FCursor = crDefault;
    std::unique_ptr<TFont> FFont;
    TPopupMenu* FPopupMenu = nullptr;
    TControlStyle FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;

  private:
    friend class TWinControl;
    // A mouse message in client coordinates of this control.
    void handleMouse(TMessage& Message);
    void fontChanged(TObject*);
    bool FCopyingFont = false;
};

// A canvas that draws on a control: during painting on the paint DC, otherwise on a DC of the
// control's window (its parent's, moved and clipped, for a control without a window) that is
// given back once the message in hand is done (FreeDeviceContexts).
class TControlCanvas : public TCanvas {
    PLX_CLASS(TControlCanvas, TCanvas)
    explicit TControlCanvas(TControl* AControl) : FControl(AControl) {}
    ~TControlCanvas() override;
    // Gives back a DC the canvas took for itself.
    void FreeHandle();

  protected:
    void CreateHandle() override;

  private:
    TControl* FControl;
    win::HWND FWindow = 0;
    win::HDC FOwnDC = 0;
};
// Gives back the DCs that control canvases took outside painting.
void FreeDeviceContexts();

// ---- TGraphicControl --------------------------------------------------------------------------

class TGraphicControl : public TControl {
    PLX_CLASS(TGraphicControl, TControl)
    explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

    TCanvas* Canvas() const { return FCanvas.get(); }

  protected:
    // Draws the control on Canvas: while painting, the parent's paint DC with the origin at
    // the control's corner and the clip to its bounds.
    virtual void Paint() {}
    void Dispatch(TMessage& Message) override;

  private:
    std::unique_ptr<TControlCanvas> FCanvas = std::make_unique<TControlCanvas>(this);
};

// ---- TWinControl ------------------------------------------------------------------------------

// What CreateParams fills in before the window is made.
struct TCreateParams {
    String Caption;
    win::DWORD Style = 0;
    win::DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    win::HWND WndParent = 0;
    win::WNDCLASS WindowClass;
    String WinClassName;
    // The procedure that gets what the class library's handlers leave (DefWindowProc unless
    // the control subclasses another window class).
    win::WNDPROC DefWndProc = nullptr;
};

class TWinControl : public TControl {
    PLX_CLASS(TWinControl, TControl)
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The window, made on first use (raises EInvalidOperation for a control without a parent
    // window that is not a top-level control).
    win::HWND Handle();
    bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded() { Handle(); }
    // Destroys the window and makes it again with the current properties (if it existed).
    void RecreateWnd();

    int ControlCount() const { return int(FControls.size() + FWinControls.size()); }
    // Non-windowed children first, then windowed ones; EListError out of range.
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* Control) const;
    // The visible enabled non-windowed child at a client point, last on top; nil for none.
    TControl* ControlAtPos(win::POINT Pos, bool AllowDisabled = false) const;
    // Sends a message to every child.
    void Broadcast(TMessage& Message);
    void NotifyControls(win::UINT Msg);

    Integer TabOrder() const;
    void SetTabOrder(Integer Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // Windowed children in tab order, depth-first (the children of each after it).
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The windowed children in tab order (this level only).
    const std::vector<TWinControl*>& TabList() const { return FTabList; }

    // Visible and enabled up the parent chain, and in a form.
    virtual bool CanFocus() const;
    bool Focused() const;
    // Gives the control the focus through its parent form's ActiveControl.
    virtual void SetFocus();
    void ScrollBy(Integer DeltaX, Integer DeltaY);

    win::RECT ClientRect() const override;
    win::POINT ClientOrigin() const override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // Arranges the aligned children inside the client area.
    virtual void AlignControls(TControl* AControl, win::RECT& Rect);
    void Realign();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // Frames that windowed children draw around themselves on this window (the sunken edge of
    // edit-like controls), from the child First on (all for nil), in child order, so that where
    // two frames overlap the later child's shows: painted after everything else of this
    // window, so that repainting the parent alone keeps them, and by a child that repaints
    // itself alone, so that it does not cover the frames of the children after it.
    void PaintChildFrames(win::HDC DC, TWinControl* First = nullptr);

  protected:
    String GetText() const override;
    void SetTextBuf(const String& Value) override;
    // A frame this control draws outside itself, on its parent (parent client coordinates).
    virtual bool HasOutsideFrame() const { return false; }
    virtual void PaintOutsideFrame(win::HDC ParentDC) {}
    // Invalidates the control's rectangle grown by one pixel on its parent, where its Ctl3D
    // ring stands, so a ring that comes or goes is repainted there.
    void InvalidateRingOnParent();
    virtual void CreateParams(TCreateParams& Params);
    // Builds the control's window class on a registered one (system classes under instance 0
    // first): its style, cursor and background, with that class's procedure under ours.
    // Raises EInvalidOperation when no such class exists.
    void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
    virtual void CreateWnd();
    virtual void CreateHandle();
    virtual void DestroyWnd();
    void DestroyHandle();
    // Paints the window's own contents into DC (the paint handler's device context).
    virtual void PaintWindow(win::HDC DC);
    void PaintControls(win::HDC DC, TControl* First);
    void PaintHandler(TMessage& Message);
    // True when a WM_SETFOCUS whose old focus was Old is the window system's fall-back from a
    // child of this window that was hidden or disabled.
    bool FocusFellBackFrom(win::HWND Old) const;
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    void Loaded() override;

    virtual void WMPaint(TMessage& Message);
    virtual void WMEraseBkgnd(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void WMSetCursor(TMessage& Message);
    virtual void WMSize(TMessage& Message);
    virtual void WMMove(TMessage& Message);
    virtual void WMNCDestroy(TMessage& Message);
    virtual void WMParentNotify(TMessage& Message) { DefaultHandler(Message); }
    virtual void WMGetDlgCode(TMessage& Message) { DefaultHandler(Message); }
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMParentCtl3DChanged(TMessage& Message) override;
    void CMCtl3DChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMCursorChanged(TMessage& Message) override;
    void CMShowHintChanged(TMessage& Message);
    void CMSysColorChange(TMessage& Message) override;
    void CMWinIniChange(TMessage& Message) override;
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);

    win::HWND FHandle = 0;
    // The window procedure under the class library's (DefWindowProc for our own classes).
    win::WNDPROC FDefWndProc = nullptr;
    bool FTabStop = false;
    Integer FTabOrder = -1; // the stored tab order until the control has a parent

  private:
    friend class TControl;
    friend win::LRESULT ControlWindowProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
    void updateShowing();
    void createChildHandles();
    void updateTabOrder(int Value);
    bool keyPreviewed(Word& Key, TShiftState Shift);

    std::vector<TControl*> FControls;       // non-windowed children
    std::vector<TWinControl*> FWinControls; // windowed children
    std::vector<TWinControl*> FTabList;
    bool FAligning = false;
};

// The window procedure of every control class.
win::LRESULT ControlWindowProc(win::HWND Window, win::UINT Msg, win::WPARAM WParam,
                               win::LPARAM LParam);

// ---- TCustomControl ---------------------------------------------------------------------------

class TCustomControl : public TWinControl {
    PLX_CLASS(TCustomControl, TWinControl)
    explicit TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

    TCanvas* Canvas() const { return FCanvas.get(); }

  protected:
    // Draws the control on Canvas: while painting, the paint DC clipped to the update region.
    virtual void Paint() {}
    void PaintWindow(win::HDC DC) override;
    void WMPaint(TMessage& Message) override;

  private:
    std::unique_ptr<TControlCanvas> FCanvas = std::make_unique<TControlCanvas>(this);
};

// The control that owns a window; nil for 0 and for windows of no control.
TWinControl* FindControl(win::HWND Handle);
// Offers Alt and Key to the visible controls under Root, depth-first, as CM_DIALOGCHAR (a
// label's FocusControl, a button's caption); true when one took it.
bool DialogChar(TWinControl* Root, char Key);
// The control under the mouse capture (windowed or not), nil when none has it.
TControl* GetCaptureControl();
