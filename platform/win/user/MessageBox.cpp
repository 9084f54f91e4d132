// The system's modal message box: a captioned window centred on the screen with an icon, the
// text and a row of push buttons, run in a nested modal loop so that a script answers it as a
// person would (a click on a button, Return for the focused button, Escape for Cancel, Tab and
// the arrows to move between buttons, or a button's first letter).
//
// Layout (client coordinates): a margin of 12 around everything; the icon (32 x 32) at the
// top left when one is asked for, the text beside it (word-wrapped to at most 360 pixels); the
// buttons (64 x 24 on the old look, 75 x 23 on the new look, 8 apart) centred in a row below.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/UserInternal.h"
#include "platform/win/user/WindowSystem.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win::user {
namespace {

// Two functions depend on this name: RegisterBoxClass registers it, and IsMessageBox compares
// against it before a window's user data is read as a Box.
constexpr const char* kBoxClass = "#32770";
constexpr int kMargin = 12, kGap = 8, kIcon = 32, kMaxTextWidth = 360;

struct ButtonSet {
    UINT type;
    std::vector<int> ids;
};
// The order of the ids is the left-to-right order on screen, and a position in this list is also
// the index used for the button rectangles, the focus and the pressed button.
const ButtonSet kButtonSets[] = {
    {MB_OK, {IDOK}},
    {MB_OKCANCEL, {IDOK, IDCANCEL}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
};

// The ampersand serves twice: DrawText underlines the letter after it, and WM_CHAR in BoxProc
// searches for it to find the shortcut letter. OK and Cancel carry none, so no letter answers
// them.
const char* Label(int id) {
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "&Abort";
    case IDRETRY:
        return "&Retry";
    case IDIGNORE:
        return "&Ignore";
    case IDYES:
        return "&Yes";
    case IDNO:
        return "&No";
    default:
        return "";
    }
}

// The state of one running box. It lives on MessageBox's stack and the window reaches it through
// GWL_USERDATA, so it must outlast every message that BoxProc handles with it. ids and buttons run
// in parallel once Layout has filled the rectangles.
struct Box {
    std::string text;
    UINT type = 0;
    std::vector<int> ids;
    std::vector<RECT> buttons; // client coordinates
    RECT textRect{};
    // Index into ids. It must stay within range, because Return and Space use it without a check.
    int focus = 0;
    // Index of the button the mouse went down on, or -1 while none is held.
    int pressed = -1;
};

// Gives null until MessageBox has stored the pointer and again after it clears it, so callers have
// to test the result.
Box* BoxOf(HWND h) {
    return reinterpret_cast<Box*>(GetWindowLongPtr(h, GWL_USERDATA));
}

SIZE ButtonSize() {
    return NewLookInForce() ? SIZE{75, 23} : SIZE{64, 24};
}

HFONT BoxFont() {
    // Made once, on the first call under either look, and kept for later boxes; callers must not
    // delete it. The look itself is tested on every call.
    static HFONT newLook =
        CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    return NewLookInForce() ? newLook : HFONT(GetStockObject(SYSTEM_FONT));
}

bool HasIcon(const Box& b) {
    return (b.type & MB_ICONMASK) != 0;
}

bool Has(const Box& b, int id) {
    return std::find(b.ids.begin(), b.ids.end(), id) != b.ids.end();
}

// Lays the box out; returns the client size.
SIZE Layout(Box& b) {
    HDC dc = GetDC(0);
    // The text has to be measured in the font that Paint draws with, or the lines would wrap
    // differently from the rectangle reserved here.
    HGDIOBJ old = SelectObject(dc, BoxFont());
    RECT t{0, 0, kMaxTextWidth, 0};
    // DT_CALCRECT draws nothing and sets t to the size of the wrapped text. DT_NOPREFIX, here and
    // in Paint, keeps an ampersand in the message an ordinary character.
    DrawText(dc, b.text.c_str(), int(b.text.size()), &t, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    int iconW = HasIcon(b) ? kIcon + kMargin : 0;
    SIZE bs = ButtonSize();
    int n = int(b.ids.size());
    int rowW = n * bs.cx + (n - 1) * kGap;
    int contentW = std::max(int(t.right) + iconW, rowW);
    int topH = std::max(int(t.bottom), HasIcon(b) ? kIcon : 0);
    // For example, OK and Cancel on the new look without an icon, with text 100 x 13: the row is 2
    // * 75 + 8 = 158 wide and wider than the text, so the client is 182 wide and 12 + 13 + 12 + 23
    // + 12 = 72 high.
    SIZE client{contentW + 2 * kMargin, kMargin + topH + kMargin + bs.cy + kMargin};
    b.textRect = {kMargin + iconW, kMargin, kMargin + iconW + t.right, kMargin + t.bottom};
    // Text lower than the icon is centred beside it: 13 pixels of text next to 32 of icon move
    // down by 9.
    if (t.bottom < topH) OffsetRect(&b.textRect, 0, (topH - t.bottom) / 2);
    int x = (client.cx - rowW) / 2, y = kMargin + topH + kMargin;
    b.buttons.clear();
    for (int i = 0; i < n; ++i)
        b.buttons.push_back({x + i * (bs.cx + kGap), y, x + i * (bs.cx + kGap) + bs.cx, y + bs.cy});
    return client;
}

void Fill(HDC dc, RECT r, int color) {
    FillRect(dc, &r, GetSysColorBrush(color));
}

void DrawIcon(HDC dc, const Box& b) {
    struct Kind {
        UINT flag;
        COLORREF face;
        const char* mark;
    } kinds[] = {{MB_ICONHAND, RGB(255, 0, 0), "X"},
                 {MB_ICONQUESTION, RGB(255, 255, 255), "?"},
                 {MB_ICONEXCLAMATION, RGB(255, 255, 0), "!"},
                 {MB_ICONASTERISK, RGB(255, 255, 255), "i"}};
    UINT flag = b.type & MB_ICONMASK;
    for (const Kind& k : kinds) {
        if (k.flag != flag) continue;
        RECT r{kMargin, kMargin, kMargin + kIcon, kMargin + kIcon};
        HBRUSH face = CreateSolidBrush(k.face);
        HGDIOBJ oldBrush = SelectObject(dc, face);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        SelectObject(dc, oldPen);
        // The brush must be out of the DC before it is deleted, since GDI objects may not be
        // deleted while selected.
        SelectObject(dc, oldBrush);
        DeleteObject(face);
        // This colour stays set in the DC, which is why Paint sets the window text colour after
        // calling DrawIcon.
        SetTextColor(dc, k.flag == MB_ICONHAND ? RGB(255, 255, 255) : RGB(0, 0, 128));
        DrawText(dc, k.mark, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void DrawButton(HDC dc, const Box& b, int i) {
    RECT r = b.buttons[size_t(i)];
    // The default look follows the focus, so moving with Tab or the arrows also moves the thick
    // outline and the dotted rectangle.
    bool isDefault = i == b.focus, down = i == b.pressed;
    Fill(dc, r, COLOR_WINDOWFRAME); // the outline, two pixels for the default button
    InflateRect(&r, -1, -1);
    if (isDefault) InflateRect(&r, -1, -1);
    Fill(dc, r, COLOR_BTNFACE);
    if (!down) {
        Fill(dc, {r.left, r.top, r.right - 1, r.top + 1}, COLOR_BTNHIGHLIGHT);
        Fill(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, COLOR_BTNHIGHLIGHT);
        Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, COLOR_BTNSHADOW);
        Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, COLOR_BTNSHADOW);
    } else {
        Fill(dc, {r.left, r.top, r.right, r.top + 1}, COLOR_BTNSHADOW);
        Fill(dc, {r.left, r.top, r.left + 1, r.bottom}, COLOR_BTNSHADOW);
    }
    RECT text = r;
    // The label shifts by one pixel with the sunken edges, which makes the press visible.
    if (down) OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const char* label = Label(b.ids[size_t(i)]);
    DrawText(dc, label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (isDefault) {
        RECT f = r;
        InflateRect(&f, -3, -3);
        DrawFocusRect(dc, &f);
    }
}

void Paint(HWND h, Box& b) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    HGDIOBJ oldFont = SelectObject(dc, BoxFont());
    SetBkMode(dc, TRANSPARENT);
    DrawIcon(dc, b);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT t = b.textRect;
    DrawText(dc, b.text.c_str(), int(b.text.size()), &t, DT_WORDBREAK | DT_NOPREFIX);
    for (int i = 0; i < int(b.ids.size()); ++i) DrawButton(dc, b, i);
    SelectObject(dc, oldFont);
    EndPaint(h, &ps);
}

// Maps a mouse position to a button index, or -1 in the gaps and margins. The coordinates are read
// as signed because, with the mouse captured, they can lie left of or above the client area.
int ButtonAt(const Box& b, LPARAM lp) {
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    for (size_t i = 0; i < b.buttons.size(); ++i)
        if (PtInRect(&b.buttons[i], p)) return int(i);
    return -1;
}

// Hands the answer to the modal loop. The window is destroyed later, by MessageBox, after
// RunModalLoop has returned.
void End(HWND h, int id) {
    EndModalLoop(h, id);
}

// Picks the answer for Escape and WM_CLOSE: Cancel if present, else the sole button, so a plain OK
// box gives IDOK. A Yes/No box gives 0, which both callers take as a request to ignore.
int CancelId(const Box& b) {
    if (Has(b, IDCANCEL)) return IDCANCEL;
    if (b.ids.size() == 1) return b.ids.front();
    return 0; // no way out but a button
}

LRESULT BoxProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    Box* b = BoxOf(h);
    // Messages sent during creation arrive before the Box is attached, and those of DestroyWindow
    // after it is detached; both get the default handling.
    if (!b) return DefWindowProc(h, m, wp, lp);
    switch (m) {
    case WM_PAINT:
        Paint(h, *b);
        return 0;
    case WM_LBUTTONDOWN:
        b->pressed = ButtonAt(*b, lp);
        if (b->pressed >= 0) {
            b->focus = b->pressed;
            // The capture brings the button-up here even if the pointer has left the window by
            // then, so pressed is reset.
            SetCapture(h);
            InvalidateRect(h, nullptr, TRUE);
        }
        return 0;
    case WM_LBUTTONUP: {
        int at = ButtonAt(*b, lp), was = b->pressed;
        b->pressed = -1;
        if (GetCapture() == h) ReleaseCapture();
        InvalidateRect(h, nullptr, TRUE);
        // A click counts if the button is released where it was pressed; sliding off first
        // abandons it.
        if (was >= 0 && at == was) End(h, b->ids[size_t(at)]);
        return 0;
    }
    case WM_KEYDOWN: {
        int n = int(b->ids.size());
        bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        switch (wp) {
        case VK_RETURN:
        case VK_SPACE:
            End(h, b->ids[size_t(b->focus)]);
            return 0;
        case VK_ESCAPE:
            if (int id = CancelId(*b)) End(h, id);
            return 0;
        case VK_TAB:
            // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from
            // turning negative: with three buttons, focus 0 becomes (0 + 2) % 3 = 2.
            b->focus = (b->focus + (back ? n - 1 : 1)) % n;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            b->focus = (b->focus + 1) % n;
            break;
        case VK_LEFT:
        case VK_UP:
            b->focus = (b->focus + n - 1) % n;
            break;
        default:
            return 0;
        }
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    }
    case WM_CHAR:
        for (int id : b->ids) {
            const char* amp = std::strchr(Label(id), '&');
            // Setting bit 0x20 folds ASCII case, so 'Y' (0x59) and 'y' (0x79) both answer Yes. The
            // letters within one button set differ, so at most one id matches.
            if (amp && (int(wp) | 0x20) == (amp[1] | 0x20)) End(h, id);
        }
        return 0;
    case WM_CLOSE:
        // Handled here because DefWindowProc would destroy the window without giving the loop a
        // result.
        if (int id = CancelId(*b)) End(h, id);
        return 0;
    default:
        return DefWindowProc(h, m, wp, lp);
    }
}

void RegisterBoxClass() {
    WNDCLASS wc;
    if (GetClassInfo(0, kBoxClass, &wc)) return;
    wc.lpfnWndProc = BoxProc;
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // A system colour is passed as its index plus one, so that 0 can mean no background;
    // BackgroundBrush subtracts the one again.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = kBoxClass;
    RegisterClass(&wc);
}

bool IsMessageBox(HWND h) {
    // Room for 15 characters is enough: a longer class name cut to fit still cannot equal the six
    // characters of kBoxClass.
    char name[16];
    return GetClassName(h, name, sizeof name) && std::strcmp(name, kBoxClass) == 0;
}

} // namespace

// Lets a caller outside read the message of the box in the current modal loop. It returns false,
// leaving the string alone, if that window is no message box or has no Box attached.
bool ModalBoxText(std::string* text) {
    HWND h = ModalLoopWindow();
    Box* b = h && IsMessageBox(h) ? BoxOf(h) : nullptr;
    if (!b || !text) return false;
    *text = b->text;
    return true;
}

// Gives a button's rectangle in screen coordinates by shifting the stored client rectangle by the
// client origin. Before Layout has run the list is empty, so every index fails.
bool MessageBoxButtonRect(HWND box, int index, RECT* screen) {
    Box* b = IsMessageBox(box) ? BoxOf(box) : nullptr;
    if (!b || index < 0 || index >= int(b->buttons.size()) || !screen) return false;
    *screen = b->buttons[size_t(index)];
    POINT o{0, 0};
    ClientToScreen(box, &o);
    OffsetRect(screen, o.x, o.y);
    return true;
}

} // namespace win::user

namespace win {
using namespace win::user;

// Returns the id of the chosen button, or 0 for an unknown button set, a failed creation or a
// negative loop result.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    Box box;
    box.text = text ? text : "";
    box.type = type;
    for (const ButtonSet& s : kButtonSets)
        if (s.type == (type & MB_TYPEMASK)) box.ids = s.ids;
    if (box.ids.empty()) return 0;
    // The default button is stored in steps of 0x100, so MB_DEFBUTTON2 yields index 1. An index
    // beyond the set, such as 1 on an OK box, falls back to the first button.
    int def = int((type & MB_DEFMASK) >> 8);
    box.focus = def < int(box.ids.size()) ? def : 0;
    RegisterBoxClass();
    // The size of 100 x 100 is provisional and the window starts hidden. Its frame is measured
    // below, and the final SetWindowPos sizes, centres and shows it.
    HWND h = CreateWindowEx(WS_EX_DLGMODALFRAME, kBoxClass, caption ? caption : "Error",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100,
                            W(owner) ? owner : 0, 0, 0, nullptr);
    if (!h) return 0;
    // The Box must be attached before the window is shown, or BoxProc would leave painting and
    // input to DefWindowProc.
    SetWindowLongPtr(h, GWL_USERDATA, intptr_t(&box));
    SIZE client = Layout(box);
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    // Window size minus client size is what the frame and caption take: a 100 wide window with a
    // 94 wide client adds 6 to the wanted width.
    int w = client.cx + (wr.right - wr.left) - cr.right;
    int ht = client.cy + (wr.bottom - wr.top) - cr.bottom;
    const auto& screen = gdi::Screen();
    SetWindowPos(h, HWND_TOP, std::max(0, (screen.width - w) / 2),
                 std::max(0, (screen.height - ht) / 2), w, ht, SWP_SHOWWINDOW);
    SetFocus(h);
    int result = RunModalLoop(h);
    // The window may already be gone when the loop ends. If not, the pointer is cleared first, so
    // that messages sent during destruction cannot reach the Box on this stack.
    if (IsWindow(h)) {
        SetWindowLongPtr(h, GWL_USERDATA, 0);
        DestroyWindow(h);
    }
    return result < 0 ? 0 : result;
}

} // namespace win
