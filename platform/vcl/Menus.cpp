// Menus: the items, the pop-up menu and its list window.
#include "platform/vcl/Menus.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h" // NewLookActive, HInstance
#include "platform/vcl/Forms.h"    // Application, whose message hook the open list takes
#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"

#include <algorithm>

using namespace win;

// ---- TMenuItem --------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Unlinks from the parent first, so the parent's list never keeps a dead pointer. The children are
// swapped into a local list and lose their FParent before any is deleted, so a child's own
// destructor finds no parent and does not call Remove on this half-destroyed item. Only children
// without an Owner are deleted here; the others are left to their owner.
TMenuItem::~TMenuItem() {
    if (FParent) FParent->Remove(this);
    std::vector<TMenuItem*> items;
    items.swap(FItems);
    for (TMenuItem* item : items) {
        item->FParent = nullptr;
        if (!item->Owner()) delete item;
    }
}

TMenuItem* TMenuItem::Items(Integer Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("Menu item index out of bounds (" + std::to_string(Index) + ")");
    return FItems[size_t(Index)];
}

// The new item goes to the end, and adding an item that is already here moves it there. The walk
// up the parents starts at this item, so an item can be put neither into itself nor into one of
// its descendants. It runs before the item leaves its old parent, so a refused call changes
// nothing.
void TMenuItem::Add(TMenuItem* Item) {
    if (!Item) return;
    for (TMenuItem* p = this; p; p = p->FParent)
        if (p == Item) throw EInvalidOperation("A menu item cannot be put inside itself");
    if (Item->FParent) Item->FParent->Remove(Item);
    Item->FParent = this;
    FItems.push_back(Item);
}

// Unlinks without deleting: the caller decides what becomes of the item. An item that is not in
// the list keeps its FParent.
void TMenuItem::Remove(TMenuItem* Item) {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    Item->FParent = nullptr;
}

void TMenuItem::Click() {
    if (FEnabled) OnClick(this);
}

// A menu stands for its root item, so an item given a menu as parent becomes a top-level line.
// Null or a component of another class changes nothing.
void TMenuItem::SetParentComponent(TComponent* Value) {
    if (auto* menu = dynamic_cast<TPopupMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

// The reverse of SetParentComponent: for a top-level line the parent is the root item, which is
// hidden behind its menu here.
TComponent* TMenuItem::GetParentComponent() const {
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

// ---- the list window --------------------------------------------------------------------------

// What an open list knows; it lives in the window's user data from creation to WM_NCDESTROY.
struct TPopupListState {
    TPopupMenu* menu = nullptr;
    HWND previousFocus = 0;  // without an application object the list takes the focus
    TMessageEvent savedHook; // the application's hook while the list holds it
    bool hooked = false;
    int hot = -1;
    int itemHeight = 0;
    int frame = 0;
    bool closing = false;
    bool eatUp = false; // closed by a button-down outside: its button-up goes nowhere either

    // The lines are read from the menu each time, so that an item freed while the list is open
    // is never touched; a list whose menu has gone has none.
    int Count() const { return menu ? int(menu->Items()->Count()) : 0; }
    TMenuItem* Item(int i) const {
        return i >= 0 && i < Count() ? menu->Items()->Items(Integer(i)) : nullptr;
    }
    // The menu and the list forget each other once the list is closing or gone (the menu may
    // be freed before the closed window is).
    void Detach(HWND w) {
        // The handle is cleared only while it still names this window. A second call finds no menu
        // and does nothing.
        if (menu && menu->FWindow == w) menu->FWindow = 0;
        menu = nullptr;
    }
    // The keys go to the list while it is open, the focus staying where it is (the form stays
    // active); every other message goes on to the hook that was there before.
    void Hook(MSG& m, bool& handled) {
        // Once the list is detached this is 0, and keys pass to the saved hook like any other
        // message.
        HWND w = menu ? menu->FWindow : 0;
        bool keys = m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR ||
                    m.message == WM_SYSKEYDOWN || m.message == WM_SYSKEYUP;
        if (w && keys) {
            // Only key presses act on the list; releases and characters are swallowed so that the
            // focused control does not see them. This object is not touched after the call: a
            // chosen item's click handler may run a message loop in which the list is destroyed.
            if (m.message == WM_KEYDOWN) SendMessage(w, WM_KEYDOWN, m.wParam, m.lParam);
            handled = true;
            return;
        }
        savedHook(m, handled);
    }
    void TakeHook() {
        if (!Application) return;
        savedHook = Application->OnMessage;
        Application->OnMessage = TMessageEvent(this, &TPopupListState::Hook);
        hooked = true;
    }
    void GiveHookBack() {
        if (!hooked) return;
        hooked = false;
        // The saved hook is put back only if the list's own hook is still installed, so one set in
        // the meantime is not overwritten.
        if (Application && Application->OnMessage == TMessageEvent(this, &TPopupListState::Hook))
            Application->OnMessage = savedHook;
    }
    static TPopupListState* Of(HWND w) {
        return reinterpret_cast<TPopupListState*>(GetWindowLongPtr(w, GWL_USERDATA));
    }
    // Maps a client point to a line, or -1 on the frame, outside the window or below the last
    // line. With frame 2, itemHeight 19 and three lines, y = 40 gives (40 - 2) / 19 = 2, the last
    // line, and y = 59 gives 3, which is past the end and so -1.
    int ItemAt(int x, int y, HWND w) const {
        RECT c;
        GetClientRect(w, &c);
        if (x < frame || x >= c.right - frame || y < frame) return -1;
        int i = (y - frame) / itemHeight;
        return i < Count() ? i : -1;
    }
};

namespace {

constexpr const char* kListClass = "PlxPopupList";
constexpr UINT CM_DESTROYLIST = WM_USER + 0x51;
void SetHot(HWND w, TPopupListState& s, int hot) {
    // Mouse moves within one line end here and cause no repaint.
    if (hot == s.hot) return;
    s.hot = hot;
    InvalidateRect(w, nullptr, FALSE);
}

// The frame and the rows in the system's menu look.
void Paint(HWND w, TPopupListState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT c;
    GetClientRect(w, &c);
    user::DrawMenuFrame(dc, c);
    for (int i = 0; i < s.Count(); ++i) {
        RECT r{s.frame, s.frame + i * s.itemHeight, c.right - s.frame,
               s.frame + (i + 1) * s.itemHeight};
        user::DrawMenuRow(dc, r, s.Item(i)->Caption(), i == s.hot, s.Item(i)->Enabled());
    }
    EndPaint(w, &ps);
}

// The hidden list lets the mouse go and is destroyed once the message in hand is done.
void Release(HWND w) {
    if (GetCapture() == w) ReleaseCapture();
    PostMessage(w, CM_DESTROYLIST, 0, 0);
}

// A list closed by a button-down outside lets the mouse go at the next button message.
bool ReleaseEaten(HWND w, TPopupListState& s) {
    if (!s.closing || !s.eatUp) return false;
    s.eatUp = false;
    Release(w);
    return true;
}

// Takes the list off the screen and gives the focus back; the window itself goes once the
// message in hand is done, or, with `eatUp`, once the button that closed it is let go (the
// list keeps the mouse till then). Returns the item to click, if any.
TMenuItem* Close(HWND w, TPopupListState& s, int choice, bool eatUp = false) {
    if (s.closing) return nullptr;
    s.closing = true;
    s.eatUp = eatUp && GetCapture() == w;
    TMenuItem* chosen = s.Item(choice);
    s.GiveHookBack();
    ShowWindow(w, SW_HIDE);
    if (s.previousFocus && IsWindow(s.previousFocus)) SetFocus(s.previousFocus);
    s.Detach(w);
    if (!s.eatUp) Release(w);
    return chosen && chosen->Enabled() ? chosen : nullptr;
}

void Choose(HWND w, TPopupListState& s, int choice) {
    // The click comes last, when the list is hidden and detached, so the handler may open the same
    // menu again.
    if (TMenuItem* item = Close(w, s, choice)) item->Click();
}

LRESULT ListProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    TPopupListState* s = TPopupListState::Of(w);
    if (!s) return DefWindowProc(w, msg, wp, lp);
    int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    switch (msg) {
    case WM_PAINT:
        Paint(w, *s);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        if (!s->closing) SetHot(w, *s, s->ItemAt(x, y, w));
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // the form that owns the control stays active
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        RECT c;
        GetClientRect(w, &c);
        if (!ReleaseEaten(w, *s) && (x < 0 || y < 0 || x >= c.right || y >= c.bottom))
            Close(w, *s, -1, true);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        if (ReleaseEaten(w, *s)) return 0;
        int i = s->ItemAt(x, y, w);
        if (i >= 0 && !s->closing) Choose(w, *s, i);
        return 0;
    }
    case WM_KEYDOWN: {
        int n = s->Count();
        switch (wp) {
        case VK_UP:
            SetHot(w, *s, s->hot <= 0 ? n - 1 : s->hot - 1);
            break;
        case VK_DOWN:
            SetHot(w, *s, s->hot + 1 >= n ? 0 : s->hot + 1);
            break;
        case VK_RETURN:
            if (s->hot >= 0) Choose(w, *s, s->hot);
            break;
        case VK_ESCAPE:
            Close(w, *s, -1);
            break;
        }
        return 0;
    }
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        ReleaseEaten(w, *s);
        Close(w, *s, -1);
        return 0;
    case CM_DESTROYLIST:
        DestroyWindow(w);
        return 0;
    case WM_NCDESTROY:
        s->GiveHookBack();
        s->Detach(w);
        SetWindowLongPtr(w, GWL_USERDATA, 0);
        delete s;
        return DefWindowProc(w, msg, wp, lp);
    }
    return DefWindowProc(w, msg, wp, lp);
}

void RegisterListClass() {
    WNDCLASS existing;
    // The class outlives each list, so later pop-ups find it registered.
    if (GetClassInfo(HInstance, kListClass, &existing)) return;
    WNDCLASS wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = ListProc;
    wc.hInstance = HInstance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kListClass;
    if (!win::RegisterClass(&wc))
        throw EOutOfResources("Cannot register the pop-up menu's window class");
}

} // namespace

// ---- TPopupMenu -------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    // Marks the root item, which has no owner and is held by the menu itself; GetParentComponent
    // relies on this link.
    FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu() {
    if (FWindow && IsWindow(FWindow)) {
        if (TPopupListState* s = TPopupListState::Of(FWindow)) {
            s->GiveHookBack();
            // Cut before DestroyWindow, so the messages it sends cannot reach into a menu that is
            // being destroyed.
            s->menu = nullptr;
        }
        HWND w = FWindow;
        FWindow = 0;
        if (GetCapture() == w) ReleaseCapture();
        DestroyWindow(w);
    }
    SetPopupComponent(nullptr);
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    // Setting the same component again must not register a second free notification.
    if (Value == FPopupComponent) return;
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::CloseUp() {
    if (!FWindow) return;
    if (TPopupListState* s = TPopupListState::Of(FWindow)) Close(FWindow, *s, -1);
}

void TPopupMenu::Popup(Integer X, Integer Y) {
    CloseUp();
    OnPopup(this);
    if (FItems->Count() == 0) return;
    RegisterListClass();

    auto state = std::make_unique<TPopupListState>();
    state->menu = this;
    state->frame = user::MenuFrameWidth();
    state->itemHeight = user::MenuItemHeight();
    int textWidth = 0;
    for (int i = 0; i < state->Count(); ++i)
        textWidth = std::max(textWidth, user::MenuTextWidth(state->Item(i)->Caption()));
    int width = textWidth + 2 * state->frame;
    int height = state->Count() * state->itemHeight + 2 * state->frame;
    // Kept on the screen: moved left or up by what would stand over its edge.
    int x = std::max(0, std::min(int(X), GetSystemMetrics(SM_CXSCREEN) - width));
    int y = std::max(0, std::min(int(Y), GetSystemMetrics(SM_CYSCREEN) - height));

    HWND w = CreateWindowEx(WS_EX_TOPMOST, kListClass, "", WS_POPUP, x, y, width, height, 0, 0,
                            HInstance, nullptr);
    if (!w) throw EOutOfResources("Cannot make the pop-up menu's window");
    TPopupListState* s = state.release();
    SetWindowLongPtr(w, GWL_USERDATA, intptr_t(s));
    FWindow = w;
    ShowWindow(w, SW_SHOWNA);
    UpdateWindow(w);
    SetCapture(w);
    if (Application)
        s->TakeHook();
    else
        s->previousFocus = SetFocus(w);
}

// ---- start-up ---------------------------------------------------------------------------------

void MenusInitialization() {
    // A second call registers nothing.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ::RegisterClass<TMenuItem>()
        .Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
        .Event("OnClick", &TMenuItem::OnClick);
    ::RegisterClass<TPopupMenu>().Event("OnPopup", &TPopupMenu::OnPopup);
}
