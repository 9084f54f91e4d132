// Controls: the control classes, their window procedure and the cursor names.
#include "platform/vcl/Controls.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

using namespace win;

bool NewLookActive = false;
HINSTANCE HInstance = 0x0400;

namespace {

// Indexed by minus the cursor value: crDefault 0 down to crSQLWait -17.
const char* const kCursorNames[] = {
    "crDefault",  "crNone",   "crArrow",    "crCross",  "crIBeam",     "crSize",
    "crSizeNESW", "crSizeNS", "crSizeNWSE", "crSizeWE", "crUpArrow",   "crHourGlass",
    "crDrag",     "crNoDrop", "crHSplit",   "crVSplit", "crMultiDrag", "crSQLWait",
};
// Counted from the table, so IdentToCursor and CursorToIdent keep their range when a name is added
// at the end. A name put in the middle would shift the values of those after it.
constexpr int kCursorCount = sizeof kCursorNames / sizeof kCursorNames[0];

// Window -> control, for every window a control made (entered at WM_NCCREATE, dropped at
// WM_NCDESTROY or when the control goes).
std::unordered_map<HWND, TWinControl*>& WindowMap() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

// The control that asked for the mouse, which may be a graphic child without a window. The system
// knows only the window, so this tells who inside it gets the messages. Read it through
// GetCaptureControl, which drops a stale value.
TControl* gCaptureControl = nullptr;
bool gKeyConsumed = false;

bool IsMouseMessage(UINT m) {
    return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}
bool IsComponentMessage(UINT m) {
    return m >= CM_BASE && m < CM_BASE + 0x100;
}

// Mouse messages carry Shift and Ctrl in their WPARAM but have no bit for Alt, so Alt comes from
// the key state, which is negative while the key is down.
TShiftState KeysToShiftState(WPARAM keys) {
    TShiftState s;
    if (keys & MK_SHIFT) s += ssShift;
    if (keys & MK_CONTROL) s += ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s += ssAlt;
    return s;
}

// Right and bottom are outside, as in the system's rectangles: with left 10 and right 20, x = 19
// is in and x = 20 is not. Two controls side by side thus do not both claim a point.
bool PtIn(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The window a control draws and receives the mouse in: its own, or its parent's.
HWND WindowOf(const TControl* c) {
    if (auto* w = dynamic_cast<const TWinControl*>(c))
        return w->HandleAllocated() ? const_cast<TWinControl*>(w)->Handle() : 0;
    return c->Parent() && c->Parent()->HandleAllocated() ? c->Parent()->Handle() : 0;
}

} // namespace

// The position in the table gives the value with its sign turned: "crHourGlass" is entry 11 and
// yields -11. Cursor is left untouched when no name matches.
bool IdentToCursor(const String& Ident, TCursor& Cursor) {
    for (int i = 0; i < kCursorCount; ++i)
        if (CompareText(Ident, kCursorNames[i]) == 0) return Cursor = TCursor(-i), true;
    return false;
}

bool CursorToIdent(TCursor Cursor, String& Ident) {
    if (Cursor > 0 || -Cursor >= kCursorCount) return false;
    Ident = kCursorNames[-Cursor];
    return true;
}

TShiftState KeyboardShiftState() {
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s += ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s += ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s += ssAlt;
    return s;
}

void NoteKeyConsumed() {
    gKeyConsumed = true;
}
// Reading lowers the flag, so one consumed key is reported once and does not mark the next key
// too.
bool TakeKeyConsumed() {
    bool k = gKeyConsumed;
    gKeyConsumed = false;
    return k;
}

TWinControl* FindControl(HWND Handle) {
    if (!Handle) return nullptr;
    auto it = WindowMap().find(Handle);
    return it == WindowMap().end() ? nullptr : it->second;
}

TControl* GetCaptureControl() {
    if (!gCaptureControl) return nullptr;
    HWND cap = GetCapture();
    // Another window may have taken the capture, or the control's own window may have gone.
    // Forgetting the control here keeps later mouse messages from being sent to it.
    if (!cap || WindowOf(gCaptureControl) != cap) {
        gCaptureControl = nullptr;
        return nullptr;
    }
    return gCaptureControl;
}

// The window classes set up by CreateParams and CreateSubClass point here, and the map leads from
// the window to its control. The control is entered at WM_NCCREATE, from the pointer that
// CreateWnd passed as creation parameter; messages that come earlier go to DefWindowProc. From
// here a message travels through WndProc and Dispatch to a handler, or to DefaultHandler when no
// case takes it.
LRESULT ControlWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWinControl* c = FindControl(Window);
    if (!c && Msg == WM_NCCREATE && LParam) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(LParam);
        c = static_cast<TWinControl*>(cs->lpCreateParams);
        if (c) {
            WindowMap()[Window] = c;
            // Set before CreateWindowEx returns, since handlers that run during the creation
            // already use FHandle.
            c->FHandle = Window;
        }
    }
    if (!c) return DefWindowProc(Window, Msg, WParam, LParam);
    TMessage m{Msg, WParam, LParam, 0};
    // An exception must not travel through the system code that called this procedure, so it is
    // reported here and the message returns the result it has so far.
    try {
        c->WndProc(m);
    } catch (...) {
        if (Application)
            Application->HandleException(c);
        else
            std::fprintf(stderr, "unhandled exception in a window procedure\n");
    }
    return m.Result;
}

// ---- TControl ---------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    // Changes made directly to the font object arrive at fontChanged through this event, and so
    // does the Assign in CMParentFontChanged.
    FFont->OnChange = TNotifyEvent(this, &TControl::fontChanged);
}

void TControl::fontChanged(TObject*) {
    // A change by the program makes the font the control's own. While CMParentFontChanged copies
    // the parent's font, the link to the parent has to stay.
    if (!FCopyingFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

TControl::~TControl() {
    if (gCaptureControl == this) {
        gCaptureControl = nullptr;
        // The derived parts are gone by now, so WindowOf looks at the parent's window, which is
        // where a graphic control receives the mouse. The first test on GetCapture keeps two
        // zeros, no capture and no window, from counting as a match.
        if (GetCapture() && GetCapture() == WindowOf(this)) ReleaseCapture();
    }
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (auto* self = dynamic_cast<TWinControl*>(this); self && AParent) {
        // Walking up from the new parent finds a loop before it is made: if A holds B, A cannot go
        // into B. With such a loop the walks up the parents would never end.
        for (TWinControl* p = AParent; p; p = p->Parent())
            if (p == self) throw EInvalidOperation("A control cannot have itself as its parent");
    }
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* Value) {
    if (!Value) {
        SetParent(nullptr);
        return;
    }
    if (auto* w = dynamic_cast<TWinControl*>(Value)) SetParent(w);
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // The old place on the parent is erased too: what the control covered there (an opaque
    // control paints only its new place) must come back.
    if (FParent && FParent->HandleAllocated()) {
        RECT old = BoundsRect();
        InvalidateRect(FParent->Handle(), &old, TRUE);
    }
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
    RequestAlign();
}

namespace {
// A top-level control knows its frame only from its window.
void FrameNeeded(TControl* c) {
    // Creating the window lets GetClientRect measure the real frame. A control with a parent is
    // left alone and uses what its ClientRect gives at the moment.
    if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->Parent()) w->HandleNeeded();
}
} // namespace

void TControl::SetClientWidth(Integer v) {
    FrameNeeded(this);
    // The frame is the outer width less the client width and is added to the wish: outer 200,
    // client 192 and v = 300 give an outer width of 308.
    SetWidth(Integer(v + (Width() - ClientWidth())));
}
void TControl::SetClientHeight(Integer v) {
    FrameNeeded(this);
    SetHeight(Integer(v + (Height() - ClientHeight())));
}

POINT TControl::ClientOrigin() const {
    if (!FParent) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    POINT p = FParent->ClientOrigin();
    return {p.x + FLeft, p.y + FTop};
}

POINT TControl::ClientToScreen(POINT p) const {
    POINT o = ClientOrigin();
    return {p.x + o.x, p.y + o.y};
}

POINT TControl::ScreenToClient(POINT p) const {
    POINT o = ClientOrigin();
    return {p.x - o.x, p.y - o.y};
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    if (FParent) FParent->Realign(); // also when it leaves its edge: the others close up
}

// Only aligned controls take part in the parent's alignment, so a control of alNone that moves
// or changes size leaves the others as they are (and costs no pass over its siblings).
void TControl::RequestAlign() {
    if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    if (!Value) Invalidate();
    FVisible = Value;
    // Sent after the field is set, because the handlers read FVisible: in TWinControl,
    // updateShowing shows or hides the window by it.
    Perform(CM_VISIBLECHANGED, Value);
    RequestAlign();
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    // A colour set by the program cuts the link to the parent. CMParentColorChanged comes through
    // here too and sets the flag again afterwards.
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    // While a form is being read the parent's values may not be final, so the message is left to
    // Loaded. With the flag turned off CMParentColorChanged does nothing, and the control keeps
    // the colour it has.
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCtl3D(bool Value) {
    if (Value == FCtl3D) return;
    FCtl3D = Value;
    FParentCtl3D = false;
    Perform(CM_CTL3DCHANGED);
}

void TControl::SetParentCtl3D(bool Value) {
    if (Value == FParentCtl3D) return;
    FParentCtl3D = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCTL3DCHANGED);
}

void TControl::SetText(const String& Value) {
    // Cut to 255 characters first, so that the comparison and the stored text use the same form. A
    // longer text whose first 255 characters equal the present text changes nothing.
    String v = ShortString(Value);
    if (v == GetText()) return;
    SetTextBuf(v);
    Perform(CM_TEXTCHANGED);
}

void TControl::SetTextBuf(const String& Value) {
    FText = Value;
}

void TControl::SetCursor(TCursor Value) {
    if (Value == FCursor) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
    if (Value == FShowHint) return;
    FShowHint = Value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
    if (Value == FParentShowHint) return;
    FParentShowHint = Value;
    if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED);
}

// Each control up to the top must be visible, and the topmost must have a window that the system
// shows. A graphic control without a parent therefore gives false.
bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible()) return false;
        if (!c->Parent())
            return dynamic_cast<const TWinControl*>(c) &&
                   static_cast<const TWinControl*>(c)->HandleAllocated() &&
                   IsWindowVisible(
                       const_cast<TWinControl*>(static_cast<const TWinControl*>(c))->Handle());
    }
    return false;
}

void TControl::Invalidate() {
    if (!FParent || !FParent->HandleAllocated()) return;
    RECT r = BoundsRect();
    InvalidateRect(FParent->Handle(), &r, !FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    if (!FParent || !FParent->HandleAllocated()) return;
    Invalidate();
    FParent->Update();
}

namespace {
// Moves c to the end (top) or the front (bottom) of its group among the parent's children.
template <typename T> void Reorder(std::vector<T*>& list, T* c, bool top) {
    // The last entry of a list is its top: graphic controls are painted from the front of the list
    // to the end, and ControlAtPos searches them from the end.
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) return;
    list.erase(it);
    if (top)
        list.push_back(c);
    else
        list.insert(list.begin(), c);
}
} // namespace

void TControl::BringToFront() {
    if (!FParent) return;
    if (auto* w = dynamic_cast<TWinControl*>(this)) {
        // Windowed and graphic children are kept in separate lists, so each moves only among its
        // own kind. The list changes even without a window, and CreateHandle later takes the order
        // from it.
        Reorder(FParent->FWinControls, w, true);
        if (w->FHandle)
            SetWindowPos(w->FHandle, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    Reorder(FParent->FControls, static_cast<TControl*>(this), true);
    Invalidate();
}

void TControl::SendToBack() {
    if (!FParent) return;
    if (auto* w = dynamic_cast<TWinControl*>(this)) {
        Reorder(FParent->FWinControls, w, false);
        if (w->FHandle)
            SetWindowPos(w->FHandle, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    Reorder(FParent->FControls, static_cast<TControl*>(this), false);
    Invalidate();
}

// Calls WndProc directly, without the system or its queue, so it also works for controls that have
// no window. The handlers have run when it returns.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage m{Msg, WParam, LParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) {
    Dispatch(Message);
}

// Each message goes to one handler, and what is not listed goes to DefaultHandler. TGraphicControl
// and TWinControl take their own messages first and pass the rest up to here.
void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        WMMouse(Message);
        break;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        break;
    case CM_PARENTCOLORCHANGED:
        CMParentColorChanged(Message);
        break;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(Message);
        break;
    case CM_PARENTCTL3DCHANGED:
        CMParentCtl3DChanged(Message);
        break;
    case CM_PARENTSHOWHINTCHANGED:
        CMParentShowHintChanged(Message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        break;
    case CM_CTL3DCHANGED:
        CMCtl3DChanged(Message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(Message);
        break;
    case CM_CURSORCHANGED:
        CMCursorChanged(Message);
        break;
    case CM_SYSCOLORCHANGE:
        CMSysColorChange(Message);
        break;
    case CM_WININICHANGE:
        CMWinIniChange(Message);
        break;
    default:
        DefaultHandler(Message);
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    Message.Result = 0;
}

void TControl::WMMouse(TMessage& Message) {
    // In a windowed control this lets the window procedure beneath act first, so the events find
    // the control in its new state.
    DefaultHandler(Message);
    handleMouse(Message);
}

void TControl::handleMouse(TMessage& Message) {
    // Read as signed values, because a captured mouse can be left of or above the control and then
    // has negative positions.
    Integer x = Integer(GET_X_LPARAM(Message.LParam)), y = Integer(GET_Y_LPARAM(Message.LParam));
    TShiftState shift = KeysToShiftState(Message.WParam);
    auto down = [&](TMouseButton b, bool dbl) {
        if (b == mbLeft) {
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            // The button-up of a double click is no click of its own.
            if (FControlStyle.Contains(csClickEvents) && !dbl) FControlState += csClicked;
            FControlState += csLButtonDown;
        }
        if (dbl) {
            shift += ssDouble;
            if (b == mbLeft && FControlStyle.Contains(csDoubleClicks)) DblClick();
        }
        MouseDown(b, shift, x, y);
    };
    auto up = [&](TMouseButton b) {
        if (b == mbLeft) {
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
            // Read and cleared before the events run, so nothing done in Click can make the same
            // press count twice.
            bool clicked = FControlState.Contains(csClicked);
            FControlState -= csClicked;
            FControlState -= csLButtonDown;
            RECT r = ClientRect();
            // A click needs both ends: the press on this control and the release inside it.
            // Pressing, dragging out and letting go gives only MouseUp.
            if (clicked && PtIn(r, {x, y})) Click();
        }
        MouseUp(b, shift, x, y);
        if (b == mbRight && FPopupMenu) {
            POINT at = ClientToScreen({x, y});
            FPopupMenu->SetPopupComponent(this);
            FPopupMenu->Popup(Integer(at.x), Integer(at.y));
        }
    };
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN:
        down(mbLeft, false);
        break;
    case WM_LBUTTONDBLCLK:
        down(mbLeft, true);
        break;
    case WM_RBUTTONDOWN:
        down(mbRight, false);
        break;
    case WM_RBUTTONDBLCLK:
        down(mbRight, true);
        break;
    case WM_MBUTTONDOWN:
        down(mbMiddle, false);
        break;
    case WM_MBUTTONDBLCLK:
        down(mbMiddle, true);
        break;
    case WM_LBUTTONUP:
        up(mbLeft);
        break;
    case WM_RBUTTONUP:
        up(mbRight);
        break;
    case WM_MBUTTONUP:
        up(mbMiddle);
        break;
    }
}

void TControl::SetMouseCapture(bool Value) {
    if (Value) {
        HWND w = WindowOf(this);
        if (!w) return;
        gCaptureControl = this;
        SetCapture(w);
    } else if (gCaptureControl == this) {
        gCaptureControl = nullptr;
        // The capture is given back only if it is still at this control's window; another window
        // may have taken it since.
        if (GetCapture() == WindowOf(this)) ReleaseCapture();
    }
}

bool TControl::MouseCapture() const {
    return GetCaptureControl() == this;
}

void TControl::Click() {
    OnClick(this);
}
void TControl::DblClick() {
    OnDblClick(this);
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    OnMouseMove(this, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (Value == FPopupMenu) return;
    // The link to the old menu is undone before the new one is made. The link lets Notification
    // clear the pointer when the menu is freed before this control.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
    inherited::Loaded();
    // Properties that follow the parent take its values now that both are read.
    if (FParent) {
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED);
        if (FParentCtl3D) Perform(CM_PARENTCTL3DCHANGED);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED);
    }
    // A parent that is still loading ignores this request and aligns its children in its own
    // Loaded.
    RequestAlign();
}

void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}
void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}
void TControl::CMParentColorChanged(TMessage&) {
    if (FParentColor && FParent) {
        // SetColor clears FParentColor, as for a colour set by the program, so the flag is set
        // again after it. Ctl3D and ShowHint below work the same way.
        SetColor(FParent->Color());
        FParentColor = true;
    }
}
void TControl::CMParentFontChanged(TMessage&) {
    if (!FParentFont || !FParent) return;
    FCopyingFont = true;
    // Lowers the flag even when Assign throws. If it stayed up, later font changes by the program
    // would no longer cut the link to the parent.
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{FCopyingFont};
    FFont->Assign(FParent->Font()); // fires CM_FONTCHANGED when something differs
}
void TControl::CMParentCtl3DChanged(TMessage&) {
    if (FParentCtl3D && FParent) {
        SetCtl3D(FParent->Ctl3D());
        FParentCtl3D = true;
    }
}
void TControl::CMParentShowHintChanged(TMessage&) {
    if (FParentShowHint && FParent) {
        SetShowHint(FParent->ShowHint());
        FParentShowHint = true;
    }
}
void TControl::CMVisibleChanged(TMessage&) {
    Invalidate();
}
void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}
void TControl::CMCtl3DChanged(TMessage&) {
    Invalidate();
}
void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

void TControl::CMCursorChanged(TMessage&) {
    // Show the new cursor at once when the pointer rests over the control.
    if (!FParent || !FParent->HandleAllocated() || !Screen) return;
    POINT p;
    GetCursorPos(&p);
    HWND h = FParent->Handle();
    // Only when the parent's window itself is under the pointer; a child window there answers for
    // its own cursor.
    if (WindowFromPoint(p) != h) return;
    POINT c = FParent->ScreenToClient(p);
    // ControlAtPos gives the top graphic child, so a control covered by another leaves the cursor
    // alone. WMSetCursor then works out the cursor as if the mouse had just moved.
    if (FParent->ControlAtPos(c) == this)
        FParent->Perform(WM_SETCURSOR, h, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// ---- TGraphicControl --------------------------------------------------------------------------

namespace {
// Puts a paint DC on a canvas for one Paint and takes it off again on every path.
struct PaintingOn {
    TControlCanvas& canvas;
    // A DC that the canvas took for itself earlier goes back first, so that the canvas is bound to
    // the paint DC alone.
    PaintingOn(TControlCanvas& c, HDC dc) : canvas(c) {
        canvas.FreeHandle();
        canvas.SetHandle(dc);
    }
    // The DC belongs to whoever does the painting, so it is only taken off here and not released.
    ~PaintingOn() { canvas.SetHandle(0); }
};
} // namespace

void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg != WM_PAINT) return inherited::Dispatch(Message);
    // The parent sends WM_PAINT with the DC in WParam, and PaintControls has already set its
    // origin and clipping to this control. No BeginPaint happens here.
    PaintingOn painting(*FCanvas, HDC(Message.WParam));
    Paint();
}

// ---- TControlCanvas ---------------------------------------------------------------------------

namespace {
std::vector<TControlCanvas*>& CanvasesWithDC() {
    static std::vector<TControlCanvas*> list;
    return list;
}
} // namespace

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::CreateHandle() {
    // A windowed control draws on its own window. A graphic one borrows its parent's, with the
    // origin moved so that 0,0 is its own corner, and with drawing clipped to its size.
    auto* w = dynamic_cast<TWinControl*>(FControl);
    TWinControl* host = w ? w : FControl->Parent();
    if (!host) return; // no window to draw on: the canvas refuses drawing
    HWND h = host->Handle();
    HDC dc = GetDC(h);
    if (!dc) return;
    if (!w) {
        SetViewportOrgEx(dc, FControl->Left(), FControl->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
    }
    FWindow = h;
    FOwnDC = dc;
    CanvasesWithDC().push_back(this);
    SetHandle(dc);
}

void TControlCanvas::FreeHandle() {
    // Only a DC taken in CreateHandle is released here; one lent for painting through SetHandle
    // leaves FOwnDC at 0.
    if (!FOwnDC) return;
    // The canvas lets go of the DC before it is returned to the system, since a released DC must
    // not be used.
    SetHandle(0);
    ReleaseDC(FWindow, FOwnDC);
    FOwnDC = 0;
    FWindow = 0;
    auto& l = CanvasesWithDC();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void FreeDeviceContexts() {
    while (!CanvasesWithDC().empty()) CanvasesWithDC().back()->FreeHandle();
}

// ---- TWinControl ------------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Marked first: RemoveControl leaves the window of a control with csDestroying alone, and the
    // steps below decide how the window goes.
    Destroying();
    if (Screen && Screen->FActiveControl == this) Screen->FActiveControl = nullptr;
    // Kept because RemoveControl clears FParent, while the test for the parent's window below
    // still needs it.
    TWinControl* parent = FParent;
    if (FParent) FParent->RemoveControl(this); // while this is still a windowed control
    if (FHandle) {
        HWND h = FHandle;
        // The window goes without reaching this half-destroyed control any more. A parent that
        // is being destroyed itself takes it along with its own window, all in one go, so a
        // form of N controls is not repainted N times while it is freed.
        WindowMap().erase(h);
        FHandle = 0;
        // The window is left alone only if the parent is being destroyed, has a window, and holds
        // this window inside it. In other cases the parent's end would not take it along, so it is
        // destroyed here.
        bool parentTakesIt = parent && parent->ComponentState().Contains(csDestroying) &&
                             parent->HandleAllocated() && IsChild(parent->FHandle, h);
        if (!parentTakesIt) DestroyWindow(h);
    }
    // Children go with their parent.
    while (ControlCount() > 0) {
        // From the end, so the remaining indexes stay valid. The child is taken out first, and its
        // own destructor then finds no parent to leave.
        TControl* c = Controls(ControlCount() - 1);
        RemoveControl(c);
        delete c;
    }
}

HWND TWinControl::Handle() {
    // Asking for the handle can thus create the window, and those of the parents with it;
    // HandleAllocated asks without this effect.
    if (!FHandle) CreateHandle();
    return FHandle;
}

// Collects what CreateWnd needs from the fields. Visible, Enabled and TabStop can be set before
// there is a window, so the style has to carry them over.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FVisible) Params.Style |= WS_VISIBLE;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = std::max<int>(0, FWidth);
    Params.Height = std::max<int>(0, FHeight);
    Params.WndParent = FParent ? FParent->Handle() : 0;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW;
    // Without CS_DBLCLKS the system sends a second button-down message in place of the double
    // click message.
    if (FControlStyle.Contains(csDoubleClicks)) Params.WindowClass.style |= CS_DBLCLKS;
    Params.WindowClass.lpfnWndProc = ControlWindowProc;
    Params.WindowClass.hCursor = LoadCursor(0, IDC_ARROW);
    Params.WindowClass.hInstance = HInstance;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
    WNDCLASS wc;
    if (!ControlClassName || (!GetClassInfo(0, ControlClassName, &wc) &&
                              !GetClassInfo(HInstance, ControlClassName, &wc)))
        throw EInvalidOperation(String("Window class ") +
                                (ControlClassName ? ControlClassName : "") + " not found");
    // The class's own procedure is kept as DefWndProc, which DefaultHandler calls, and
    // ControlWindowProc takes its place. Messages thus pass the control first and reach the
    // standard behaviour after. The name is cleared, since CreateWnd registers the copy under
    // WinClassName.
    Params.DefWndProc = wc.lpfnWndProc;
    wc.lpfnWndProc = ControlWindowProc;
    wc.hInstance = HInstance;
    wc.lpszClassName = nullptr;
    Params.WindowClass = wc;
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    if ((p.Style & WS_CHILD) && !p.WndParent)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    WNDCLASS existing;
    // A window class is registered once, with the first window of that name, and later windows
    // share it and its style. DefWndProc is kept for each control.
    if (!GetClassInfo(HInstance, p.WinClassName.c_str(), &existing)) {
        WNDCLASS wc = p.WindowClass;
        wc.hInstance = HInstance;
        wc.lpszClassName = p.WinClassName.c_str();
        if (!RegisterClass(&wc))
            throw EOutOfResources("Cannot register window class " + p.WinClassName);
    }
    FDefWndProc = p.DefWndProc ? p.DefWndProc : DefWindowProc;
    HWND h = CreateWindowEx(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y,
                            p.Width, p.Height, p.WndParent, 0, HInstance, static_cast<void*>(this));
    if (!h) {
        FHandle = 0;
        throw EOutOfResources("Error creating window");
    }
    FHandle = h;
    Perform(WM_SETFONT, WPARAM(FFont->Handle()), 1);
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    // Making the parent's window makes this one too.
    if (FParent && !FParent->FHandle) {
        // The parent's createChildHandles makes the windows of its children, this one included, so
        // there may be nothing left to do.
        FParent->CreateHandle();
        if (FHandle) return;
    }
    CreateWnd();
    // A new window comes up on top of its siblings; a recreated one goes back under the next
    // sibling of the parent's list that has a window, where it was.
    if (FParent) {
        auto& list = FParent->FWinControls;
        // With the list A, B, C and B made anew, C is the next one that has a window, so B goes
        // directly below C and stays above A.
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end())
            for (++it; it != list.end(); ++it)
                if ((*it)->FHandle) {
                    SetWindowPos(FHandle, (*it)->FHandle, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                    break;
                }
    }
    createChildHandles();
}

void TWinControl::createChildHandles() {
    for (TWinControl* c : FWinControls)
        if (!c->HandleAllocated()) c->CreateHandle();
    Realign();
}

void TWinControl::DestroyWnd() {
    if (!FHandle) return;
    // The window may hold a newer text than the field, for example after typing. It is saved here
    // so that CreateParams can give it to a new window.
    FText = GetText();
    DestroyWindow(FHandle); // WM_NCDESTROY clears FHandle of this control and its children
    FHandle = 0;
}

void TWinControl::DestroyHandle() {
    DestroyWnd();
}

void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    // The focus goes back to the same control (this one or a child) in its new window.
    HWND focus = GetFocus();
    TWinControl* focused =
        focus == FHandle || IsChild(FHandle, focus) ? FindControl(focus) : nullptr;
    DestroyWnd();
    CreateHandle();
    if (focused && focused->FHandle) win::SetFocus(focused->FHandle);
}

TControl* TWinControl::Controls(int Index) const {
    // Graphic children come first, then the windowed ones: with 2 graphic and 3 windowed children,
    // index 2 is the first windowed one and index 5 raises the error.
    int n = int(FControls.size());
    if (Index < 0 || Index >= ControlCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    if (Index < n) return FControls[size_t(Index)];
    return FWinControls[size_t(Index - n)];
}

void TWinControl::InsertControl(TControl* AControl) {
    // The control must have left its former parent already, which SetParent sees to; it is not
    // taken out of another parent's lists here.
    if (!AControl || AControl->FParent == this) return;
    AControl->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        FWinControls.push_back(w);
        FTabList.push_back(w);
        // A tab position set before there was a parent was only stored. It takes effect now, and
        // -1 marks it as used.
        if (w->FTabOrder >= 0) w->updateTabOrder(w->FTabOrder);
        w->FTabOrder = -1;
        if (FHandle) {
            if (w->FHandle)
                win::SetParent(w->FHandle, FHandle);
            else
                w->CreateHandle();
        }
    } else {
        FControls.push_back(AControl);
    }
    if (!AControl->ComponentState().Contains(csReading)) {
        AControl->Perform(CM_PARENTCOLORCHANGED);
        AControl->Perform(CM_PARENTFONTCHANGED);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED);
        AControl->Perform(CM_PARENTCTL3DCHANGED);
    }
    AControl->Invalidate();
    if (AControl->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
    if (!AControl || AControl->FParent != this) return;
    // Done while FParent is still set, as a graphic control needs it to find the window.
    AControl->Invalidate();
    // By identity, not by class: a control being destroyed may no longer know its class.
    auto w = std::find_if(FWinControls.begin(), FWinControls.end(),
                          [&](TWinControl* c) { return static_cast<TControl*>(c) == AControl; });
    if (w != FWinControls.end()) {
        TWinControl* wc = *w;
        if (TForm* form = GetParentForm(this)) form->DefocusControl(wc, true);
        FWinControls.erase(w);
        FTabList.erase(std::find(FTabList.begin(), FTabList.end(), wc));
        // A control taken out alive loses its window and gets a new one under its next parent. For
        // one being destroyed, ~TWinControl deals with the window.
        if (wc->FHandle && !wc->ComponentState().Contains(csDestroying)) wc->DestroyWnd();
    } else {
        auto c = std::find(FControls.begin(), FControls.end(), AControl);
        if (c != FControls.end()) FControls.erase(c);
    }
    AControl->FParent = nullptr;
    if (AControl->Align() != alNone) Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    for (const TControl* c = Control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT Pos, bool AllowDisabled) const {
    // From the end of the list, so the control painted last wins where two overlap. Windowed
    // children are not searched, as the system sends mouse messages to their windows itself.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || (!AllowDisabled && !c->Enabled())) continue;
        if (PtIn(c->BoundsRect(), Pos)) return c;
    }
    return nullptr;
}

// The same message goes to each child in turn, and a child that sets Result ends the round.
// Handlers that must not stop it leave Result at 0, as CMSysColorChange does.
void TWinControl::Broadcast(TMessage& Message) {
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->WndProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage m{Msg, 0, 0, 0};
    Broadcast(m);
}

// With a parent, the place in its tab list is the answer; FTabOrder counts only while there is no
// parent.
Integer TWinControl::TabOrder() const {
    if (!FParent) return FTabOrder;
    auto& l = FParent->FTabList;
    return Integer(std::find(l.begin(), l.end(), this) - l.begin());
}

void TWinControl::SetTabOrder(Integer Value) {
    if (!FParent) {
        FTabOrder = Value;
        return;
    }
    updateTabOrder(Value);
}

void TWinControl::updateTabOrder(int Value) {
    auto& l = FParent->FTabList;
    auto it = std::find(l.begin(), l.end(), this);
    if (it == l.end()) return;
    int count = int(l.size());
    // A position outside the list means the last one. The count still includes this control, so
    // after the erase Value is at most the new size and the insert stays in range. With A, B, C,
    // setting C to 0 gives C, A, B.
    if (Value < 0 || Value >= count) Value = count - 1;
    l.erase(it);
    l.insert(l.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
    if (Value == FTabStop) return;
    FTabStop = Value;
    if (FHandle) {
        LONG s = GetWindowLong(FHandle, GWL_STYLE);
        SetWindowLong(FHandle, GWL_STYLE, Value ? (s | LONG(WS_TABSTOP)) : (s & ~LONG(WS_TABSTOP)));
    }
    Perform(CM_TABSTOPCHANGED);
}

// A control is followed directly by its own children and then by its next sibling. Nothing is
// filtered: hidden, disabled and TabStop-less controls are listed too, and the caller has to
// choose.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    for (TWinControl* c : FTabList) {
        List.push_back(c);
        c->GetTabOrderList(List);
    }
}

bool TWinControl::CanFocus() const {
    TForm* form = GetParentForm(this);
    if (!form) return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    return FHandle && GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
    // When there is a form it does the work. Only a top-level window without a form is focused
    // directly; other controls without one raise the error.
    if (TForm* form = GetParentForm(this)) {
        form->FocusControl(this);
    } else if (FParent || !FHandle) {
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    } else {
        win::SetFocus(FHandle);
    }
}

void TWinControl::ScrollBy(Integer DeltaX, Integer DeltaY) {
    std::vector<POINT> wanted;
    // Worked out before the scroll: a child window that gets WM_MOVE during it has its FLeft and
    // FTop rewritten by WMMove, and adding the delta afterwards would count it twice.
    for (TWinControl* c : FWinControls) wanted.push_back({c->FLeft + DeltaX, c->FTop + DeltaY});
    if (FHandle) ScrollWindow(FHandle, DeltaX, DeltaY, nullptr, nullptr);
    for (TControl* c : FControls) {
        c->FLeft = Integer(c->FLeft + DeltaX);
        c->FTop = Integer(c->FTop + DeltaY);
    }
    // Child windows end where they belong, whether the scroll moved them or not.
    for (size_t i = 0; i < FWinControls.size(); ++i) {
        TWinControl* c = FWinControls[i];
        POINT p = wanted[i];
        if (c->FHandle) {
            RECT r;
            GetWindowRect(c->FHandle, &r);
            POINT at{r.left, r.top};
            win::ScreenToClient(FHandle, &at);
            if (at.x != p.x || at.y != p.y)
                SetWindowPos(c->FHandle, 0, p.x, p.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        c->FLeft = Integer(p.x);
        c->FTop = Integer(p.y);
    }
}

RECT TWinControl::ClientRect() const {
    if (FHandle) {
        RECT r;
        GetClientRect(FHandle, &r);
        return r;
    }
    return TControl::ClientRect();
}

POINT TWinControl::ClientOrigin() const {
    if (FHandle) {
        POINT p{0, 0};
        win::ClientToScreen(FHandle, &p);
        return p;
    }
    return TControl::ClientOrigin();
}

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    bool sized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // If the window ends up with another size or place than asked for, WMSize and WMMove write the
    // real values back into the fields.
    if (FHandle)
        SetWindowPos(FHandle, 0, ALeft, ATop, std::max<int>(0, AWidth), std::max<int>(0, AHeight),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    RequestAlign();
    if (sized) Realign();
}

void TWinControl::Invalidate() {
    if (FHandle) InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::Realign() {
    // AlignControls moves children, and their SetBounds asks this parent to realign; FAligning
    // breaks that circle. While csLoading is set the work is put off, and Loaded does it once.
    if (FAligning || ComponentState().Contains(csLoading)) return;
    RECT r = ClientRect();
    AlignControls(nullptr, r);
}

// Each docked child takes its strip from Rect and leaves the rest to the next. In a client area of
// 200 by 100, an alTop child 20 high gets left 0, top 0 and size 200 by 20. An alLeft child 50
// wide gets 0, 20 and 50 by 80, and an alClient child gets what remains: 50, 20 and 150 by 80.
void TWinControl::AlignControls(TControl* AControl, RECT& Rect) {
    FAligning = true;
    struct Done {
        bool& f;
        ~Done() { f = false; }
    } done{FAligning};
    // Each alignment in turn takes its children in their order on the edge it docks to.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Align() == a && c->Visible()) list.push_back(c);
        }
        // The child nearest its edge docks first. The values for bottom and right are negated for
        // that: children ending at 100 and 80 get -100 and -80, so the one at 100 comes first.
        // Equal keys keep the order of Controls.
        auto key = [a](TControl* c) {
            switch (a) {
            case alTop:
                return int(c->Top());
            case alBottom:
                return -(c->Top() + c->Height());
            case alLeft:
                return int(c->Left());
            case alRight:
                return -(c->Left() + c->Width());
            default:
                return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* x, TControl* y) {
            if (x == AControl) return key(x) <= key(y);
            if (y == AControl) return key(x) < key(y);
            return key(x) < key(y);
        });
        for (TControl* c : list) {
            int w = c->Width(), h = c->Height();
            int l = Rect.left, t = Rect.top;
            switch (a) {
            case alTop:
                w = Rect.right - Rect.left;
                Rect.top += h;
                break;
            case alBottom:
                w = Rect.right - Rect.left;
                t = Rect.bottom - h;
                Rect.bottom -= h;
                break;
            case alLeft:
                h = Rect.bottom - Rect.top;
                Rect.left += w;
                break;
            case alRight:
                h = Rect.bottom - Rect.top;
                l = Rect.right - w;
                Rect.right -= w;
                break;
            default:
                // alClient does not reduce Rect, so several such children share the same space.
                w = Rect.right - Rect.left;
                h = Rect.bottom - Rect.top;
            }
            c->SetBounds(Integer(l), Integer(t), Integer(w), Integer(h));
        }
    }
}

void TWinControl::Loaded() {
    inherited::Loaded();
    Realign();
}

String TWinControl::GetText() const {
    if (!FHandle) return FText;
    char buf[kMaxShortString + 1];
    // The window has the current text, which the user may have changed. The buffer takes 255
    // characters and the closing zero; a longer text is cut.
    int n = GetWindowText(FHandle, buf, sizeof buf);
    return String(buf, size_t(std::max(0, n)));
}

void TWinControl::SetTextBuf(const String& Value) {
    FText = Value;
    if (FHandle) SetWindowText(FHandle, Value.c_str());
}

void TWinControl::WndProc(TMessage& Message) {
    if (IsMouseMessage(Message.Msg)) {
        // A graphic child under the pointer (or holding the capture) takes the message.
        TControl* target = GetCaptureControl();
        // When a control elsewhere holds the capture, the child under the pointer must not get the
        // message either, so the search below runs only when there is no capture.
        if (target && target->Parent() != this) target = nullptr;
        if (!target && !GetCaptureControl()) {
            TControl* at =
                ControlAtPos({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
            target = at;
        }
        if (target && !dynamic_cast<TWinControl*>(target)) {
            TMessage m = Message;
            // The child expects positions from its own corner: a pointer at 30,40 over a child at
            // 10,15 arrives as 20,25.
            m.LParam = MAKELPARAM(GET_X_LPARAM(Message.LParam) - target->Left(),
                                  GET_Y_LPARAM(Message.LParam) - target->Top());
            target->WndProc(m);
            Message.Result = m.Result;
            return;
        }
    }
    TControl::WndProc(Message);
}

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
        WMPaint(Message);
        break;
    case WM_ERASEBKGND:
        WMEraseBkgnd(Message);
        break;
    case WM_SETFOCUS:
        WMSetFocus(Message);
        break;
    case WM_KILLFOCUS:
        WMKillFocus(Message);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WMKeyDown(Message);
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        WMKeyUp(Message);
        break;
    case WM_CHAR:
        WMChar(Message);
        break;
    case WM_SETCURSOR:
        WMSetCursor(Message);
        break;
    case WM_SIZE:
        WMSize(Message);
        break;
    case WM_MOVE:
        WMMove(Message);
        break;
    case WM_NCDESTROY:
        WMNCDestroy(Message);
        break;
    case WM_PARENTNOTIFY:
        WMParentNotify(Message);
        break;
    case WM_GETDLGCODE:
        WMGetDlgCode(Message);
        break;
    case WM_SYSCOLORCHANGE:
        // The window procedure beneath sees the change first. The CM_ form then carries it to the
        // children, graphic ones included, which get no messages from the system.
        DefaultHandler(Message);
        Perform(CM_SYSCOLORCHANGE);
        break;
    case WM_WININICHANGE:
        DefaultHandler(Message);
        Perform(CM_WININICHANGE, Message.WParam, Message.LParam);
        break;
    case CM_ENTER:
        CMEnter(Message);
        break;
    case CM_EXIT:
        CMExit(Message);
        break;
    case CM_SHOWHINTCHANGED:
        CMShowHintChanged(Message);
        break;
    case WM_SYSCHAR: {
        // Alt and a letter: the accelerator of a control anywhere on the form, whichever window
        // has the focus.
        TWinControl* root = this;
        while (root->Parent()) root = root->Parent();
        if (DialogChar(root, char(Message.WParam))) {
            Message.Result = 0;
            break;
        }
        TControl::Dispatch(Message);
        break;
    }
    default:
        TControl::Dispatch(Message);
    }
}

bool DialogChar(TWinControl* Root, char Key) {
    // Searches in depth and stops at the first control that answers with a value other than zero.
    // A hidden control is passed over together with its children.
    for (int i = 0; i < Root->ControlCount(); ++i) {
        TControl* c = Root->Controls(i);
        if (!c->Visible()) continue;
        if (c->Perform(CM_DIALOGCHAR, WPARAM(uint8_t(Key)), 0)) return true;
        if (auto* w = dynamic_cast<TWinControl*>(c); w && DialogChar(w, Key)) return true;
    }
    return false;
}

void TWinControl::DefaultHandler(TMessage& Message) {
    // Component messages are the library's own numbers, and a system window procedure must not be
    // given them. Without a window there is no procedure to call.
    if (!FHandle || IsComponentMessage(Message.Msg)) {
        Message.Result = 0;
        return;
    }
    Message.Result = CallWindowProc(FDefWndProc ? FDefWndProc : DefWindowProc, FHandle, Message.Msg,
                                    Message.WParam, Message.LParam);
}

void TWinControl::PaintWindow(HDC DC) {
    // Our own window classes draw nothing beyond the background; a window procedure under
    // ours (a standard control's) paints into the DC it is given.
    if (!FDefWndProc || FDefWndProc == DefWindowProc) return;
    TMessage m{WM_PAINT, WPARAM(DC), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    size_t start = 0;
    if (First) {
        auto it = std::find(FControls.begin(), FControls.end(), First);
        if (it != FControls.end()) start = size_t(it - FControls.begin());
    }
    for (size_t i = start; i < FControls.size(); ++i) {
        TControl* c = FControls[i];
        if (!c->Visible()) continue;
        int saved = SaveDC(DC);
        // The shift is added to the present origin, as a DC passed in can already be moved: with
        // the origin at 5,5 a child at 10,20 gets 15,25.
        POINT org{0, 0};
        GetViewportOrgEx(DC, &org);
        SetViewportOrgEx(DC, org.x + c->Left(), org.y + c->Top(), nullptr);
        IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
        // Puts origin and clipping back after each child, also when its painting throws, so the
        // next child starts from the parent's state.
        struct Restore {
            HDC dc;
            int saved;
            ~Restore() { RestoreDC(dc, saved); }
        } restore{DC, saved};
        c->Perform(WM_PAINT, WPARAM(DC), 0);
    }
}

void TWinControl::PaintChildFrames(HDC DC, TWinControl* First) {
    // These frames lie outside the child's own window, so the parent has to draw them. A First
    // that is not in the list draws nothing, whereas PaintControls starts from the beginning in
    // that case.
    auto from = First ? std::find(FWinControls.begin(), FWinControls.end(), First)
                      : FWinControls.begin();
    for (auto it = from; it != FWinControls.end(); ++it) {
        TWinControl* c = *it;
        if (!c->Visible() || !c->HasOutsideFrame()) continue;
        int saved = SaveDC(DC);
        struct Restore {
            HDC dc;
            int saved;
            ~Restore() { RestoreDC(dc, saved); }
        } restore{DC, saved};
        c->PaintOutsideFrame(DC);
    }
}

void TWinControl::PaintHandler(TMessage& Message) {
    if (Message.WParam) {
        HDC dc = HDC(Message.WParam);
        PaintWindow(dc);
        PaintControls(dc, nullptr);
        PaintChildFrames(dc);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    // EndPaint has to follow BeginPaint on every path, also when painting throws.
    struct End {
        HWND h;
        PAINTSTRUCT& ps;
        ~End() { EndPaint(h, &ps); }
    } end{FHandle, ps};
    if (!dc) return;
    // The order sets what covers what: the control's own surface, then the graphic children, then
    // the frames around child windows.
    PaintWindow(dc);
    PaintControls(dc, nullptr);
    PaintChildFrames(dc);
}

void TWinControl::WMPaint(TMessage& Message) {
    bool childFrames = std::any_of(FWinControls.begin(), FWinControls.end(),
                                   [](TWinControl* c) { return c->HasOutsideFrame(); });
    // With no graphic children and no frames to draw, the message goes on unchanged, and the
    // procedure beneath does its own BeginPaint.
    if (FControls.empty() && !childFrames) {
        DefaultHandler(Message);
        return;
    }
    PaintHandler(Message);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
    HBRUSH b = CreateSolidBrush(::ColorToRGB(FColor));
    RECT r = ClientRect();
    FillRect(HDC(Message.WParam), &r, b);
    DeleteObject(b);
    Message.Result = 1;
}

bool TWinControl::FocusFellBackFrom(HWND Old) const {
    if (!Old || !HandleAllocated() || !IsChild(FHandle, Old)) return false;
    // A child gave the focus up because it, or a window between it and this one, was hidden
    // or disabled (not because this window was focused by code).
    if (!IsWindowVisible(Old)) return true;
    for (HWND h = Old; h && h != FHandle; h = GetParent(h))
        if (!IsWindowEnabled(h)) return true;
    return false;
}

void TWinControl::WMSetFocus(TMessage& Message) {
    DefaultHandler(Message);
    TForm* form = GetParentForm(this);
    if (!form) return;
    if (FocusFellBackFrom(HWND(Message.WParam))) {
        // The focus fell back to this container from a child that was hidden or disabled: the
        // exits run, the form's and the screen's active control stay as they are.
        form->FocusFellBack(this);
        return;
    }
    form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage& Message) {
    DefaultHandler(Message);
}

bool TWinControl::keyPreviewed(Word& Key, TShiftState Shift) {
    TForm* form = GetParentForm(this);
    // A form does not preview its own keys, since its KeyDown runs in the third step of WMKeyDown.
    if (!form || form == this || !form->KeyPreview()) return false;
    form->PreviewKeyDown(Key, Shift);
    return Key == 0;
}

void TWinControl::WMKeyDown(TMessage& Message) {
    Word key = Word(Message.WParam);
    TShiftState shift = KeyboardShiftState();
    // 1. The form sees the key first and may clear it.
    if (keyPreviewed(key, shift)) {
        NoteKeyConsumed();
        return;
    }
    // 2. Dialog keys move between controls unless the control wants them.
    if (Message.Msg == WM_KEYDOWN) {
        LRESULT mask = 0;
        switch (key) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
            mask = DLGC_WANTALLKEYS;
            break;
        }
        // WM_GETDLGCODE asks the control which keys it wants. One that answers only with
        // DLGC_WANTARROWS keeps the arrows, while Tab still goes to the form as CM_DIALOGKEY. If
        // the form does not use the key, it goes on to KeyDown.
        if (mask && !(Perform(WM_GETDLGCODE) & mask)) {
            if (TForm* form = GetParentForm(this);
                form && form->Perform(CM_DIALOGKEY, key, Message.LParam)) {
                NoteKeyConsumed();
                return;
            }
        }
    }
    // 3. The control's own step and event.
    KeyDown(key, shift);
    if (key == 0) {
        NoteKeyConsumed();
        return;
    }
    Message.WParam = key;
    DefaultHandler(Message);
}

// Follows WMKeyDown without the dialog keys: the form's preview, then KeyUp, then the default
// handling. Either of the first two can stop the rest by setting the key to 0.
void TWinControl::WMKeyUp(TMessage& Message) {
    Word key = Word(Message.WParam);
    TShiftState shift = KeyboardShiftState();
    TForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->PreviewKeyUp(key, shift);
        if (key == 0) return;
    }
    KeyUp(key, shift);
    if (key == 0) return;
    Message.WParam = key;
    DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
    char key = char(Message.WParam);
    TForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->PreviewKeyPress(key);
        if (key == 0) return;
    }
    KeyPress(key);
    if (key == 0) return;
    // Goes through uint8_t because char may be signed: 0xE4 would otherwise become a huge WPARAM.
    Message.WParam = WPARAM(uint8_t(key));
    DefaultHandler(Message);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(char& Key) {
    OnKeyPress(this, Key);
}

void TWinControl::WMSetCursor(TMessage& Message) {
    if (HWND(Message.WParam) == FHandle && (Message.LParam & 0xFFFF) == HTCLIENT && Screen) {
        TCursor cursor = Screen->Cursor();
        // A cursor set on the screen wins over those of the controls. Otherwise the graphic child
        // under the pointer, or this control, gives it, and crDefault leaves the choice to the
        // default handling.
        if (cursor == crDefault) {
            POINT p;
            GetCursorPos(&p);
            win::ScreenToClient(FHandle, &p);
            TControl* c = ControlAtPos(p);
            cursor = (c ? c : this)->Cursor();
        }
        if (cursor != crDefault) {
            win::SetCursor(Screen->Cursors(cursor));
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMSize(TMessage& Message) {
    DefaultHandler(Message);
    RECT r;
    GetWindowRect(FHandle, &r);
    // Taken from the window rectangle, because LParam holds the client size while Width and Height
    // include the frame.
    FWidth = Integer(r.right - r.left);
    FHeight = Integer(r.bottom - r.top);
    Realign();
}

void TWinControl::WMMove(TMessage& Message) {
    DefaultHandler(Message);
    RECT r;
    GetWindowRect(FHandle, &r);
    POINT p{r.left, r.top};
    // Left and Top of a child count from the parent's client area; a top-level window keeps its
    // screen coordinates.
    if (HWND parent = (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) ? GetParent(FHandle) : 0)
        win::ScreenToClient(parent, &p);
    FLeft = Integer(p.x);
    FTop = Integer(p.y);
}

void TWinControl::WMNCDestroy(TMessage& Message) {
    HWND h = FHandle;
    // This is the last message a window gets. DefaultHandler and WindowOf both need FHandle, so it
    // is cleared only at the end.
    DefaultHandler(Message);
    if (gCaptureControl && WindowOf(gCaptureControl) == h) gCaptureControl = nullptr;
    WindowMap().erase(h);
    FHandle = 0;
}

void TWinControl::CMColorChanged(TMessage& Message) {
    TControl::CMColorChanged(Message);
    // Children that follow the parent's colour copy it now, and windowed ones tell their own
    // children in the same way. The change runs down a branch until it meets a control with a
    // colour of its own.
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
    TControl::CMFontChanged(Message);
    // The 0 asks for no redraw at once, since the base class's handler has already marked the
    // control for repainting.
    if (FHandle) Perform(WM_SETFONT, WPARAM(FFont->Handle()), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage& Message) {
    TControl::CMParentCtl3DChanged(Message);
}

void TWinControl::CMCtl3DChanged(TMessage& Message) {
    TControl::CMCtl3DChanged(Message);
    NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::InvalidateRingOnParent() {
    if (!FParent || !FParent->HandleAllocated()) return;
    // The area grows by one pixel on each side, so a frame just outside the control is repainted
    // too: 10,10,50,30 becomes 9,9,51,31.
    RECT r = BoundsRect();
    InflateRect(&r, 1, 1);
    InvalidateRect(FParent->Handle(), &r, TRUE);
}

void TWinControl::CMShowHintChanged(TMessage&) {
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::updateShowing() {
    if (!FHandle) return;
    // The window's own style bit is read, because IsWindowVisible is also false when only a parent
    // is hidden.
    bool shown = (GetWindowLong(FHandle, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != FVisible) ShowWindow(FHandle, FVisible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    updateShowing();
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
    if (FHandle) EnableWindow(FHandle, FEnabled);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMTextChanged(TMessage& Message) {
    TControl::CMTextChanged(Message);
}

void TWinControl::CMCursorChanged(TMessage&) {
    if (!FHandle || !Screen) return;
    POINT p;
    GetCursorPos(&p);
    if (WindowFromPoint(p) == FHandle)
        Perform(WM_SETCURSOR, FHandle, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TWinControl::CMSysColorChange(TMessage& Message) {
    Broadcast(Message);
    // Set back to 0 so that a Broadcast by the parent goes on to the siblings.
    Message.Result = 0;
}

void TWinControl::CMWinIniChange(TMessage& Message) {
    Broadcast(Message);
    Message.Result = 0;
}

void TWinControl::CMEnter(TMessage&) {
    DoEnter();
}
void TWinControl::CMExit(TMessage&) {
    DoExit();
}
void TWinControl::DoEnter() {
    OnEnter(this);
}
void TWinControl::DoExit() {
    OnExit(this);
}

// ---- TCustomControl ---------------------------------------------------------------------------

void TCustomControl::PaintWindow(HDC DC) {
    PaintingOn painting(*FCanvas, DC);
    Paint();
}

void TCustomControl::WMPaint(TMessage& Message) {
    // Avoids the shortcut in TWinControl::WMPaint, which leaves the message to the procedure
    // beneath when there are no graphic children or frames; Paint would then not be called.
    PaintHandler(Message);
}

// ---- TFontMeasure ------------------------------------------------------------------------------

TFontMeasure::TFontMeasure(TFont* Font) : FDC(GetDC(0)), FOld(SelectObject(FDC, Font->Handle())) {}

TFontMeasure::~TFontMeasure() {
    // The old font goes back before the DC is released, as a font that is still selected cannot be
    // deleted properly.
    SelectObject(FDC, FOld);
    ReleaseDC(0, FDC);
}

int TFontMeasure::Width(const String& S) const {
    SIZE sz{0, 0};
    if (S.empty() || !GetTextExtentPoint(FDC, S.data(), int(S.size()), &sz)) return 0;
    return sz.cx;
}

int TFontMeasure::Height() const {
    TEXTMETRIC tm{};
    GetTextMetrics(FDC, &tm);
    return tm.tmHeight;
}

// ---- Start-up ---------------------------------------------------------------------------------

namespace {

void RegisterControlClasses() {
    RegisterClass<TControl>()
        .Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
              &TControl::Align, &TControl::SetAlign)
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible)
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Color("Color", &TControl::Color, &TControl::SetColor)
        .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Object("Font", &TControl::Font)
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Boolean("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D)
        .Boolean("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D)
        .Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Cursor("Cursor", &TControl::Cursor, &TControl::SetCursor)
        .Str("Hint", &TControl::Hint, &TControl::SetHint)
        .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    RegisterClass<TGraphicControl>();
    RegisterClass<TWinControl>()
        .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
    RegisterClass<TCustomControl>();
}

} // namespace

void ControlsInitialization() {
    DWORD v = GetVersion();
    int major = int(v & 0xFF), minor = int((v >> 8) & 0xFF);
    // GetVersion has the major number in the low byte and the minor one in the next. Together they
    // make one number: 3.10 gives 310, 3.95 gives 395 and 4.0 gives 400, so the flag is set from
    // 3.95 on.
    NewLookActive = major * 100 + minor >= 395;
    MenusInitialization();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterGraphicsClasses();
    RegisterControlClasses();
}
