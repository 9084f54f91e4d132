// The test window's classes and window procedures.
#include "examples/gallery/TestWindow.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"
#include "platform/win/user/User.h"

namespace gallery {
namespace {

using namespace win;

// Registers three window classes and builds the test window from them: a frame with a scroll range
// and two overlapping children. The children share one procedure and differ in class brush and
// title, while the frame's procedure turns a change of scroll position into an equal shift of each
// child. Register has to run before either create function, and the TestClasses object has to
// outlive the windows, because its brushes fill them.
constexpr const char* kFrameClass = "GalleryFrame";

// A child window: its class brush fills it, its title is written in its top-left corner; a
// button press brings it above its sibling.
LRESULT ChildProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        char text[32];
        // The copy is cut to the buffer with its terminator, so at most 31 characters are drawn.
        int n = GetWindowText(h, text, sizeof text);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 4, 2, text, n);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        BringWindowToTop(h);
        return 0;
    default:
        return DefWindowProc(h, m, wp, lp);
    }
}

// The frame: the scroll bar moves every child by kScrollStep pixels a step.
LRESULT FrameProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_VSCROLL) return DefWindowProc(h, m, wp, lp);
    int old = GetScrollPos(h, SB_VERT),
        pos = ScrollTarget(LOWORD(wp), GET_X_LPARAM(lp), old, 1, 3, kScrollMax);
    if (pos == old) return 0;
    SetScrollPos(h, SB_VERT, pos, TRUE);
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        // GetWindowRect answers in screen coordinates, but a child is placed in its parent's
        // client coordinates.
        POINT p{r.left, r.top};
        ScreenToClient(h, &p);
        // Going from position 3 to 5 gives (3 - 5) * 10 = -20, so each child moves up 20 pixels
        // from where it stands. SWP_NOZORDER keeps the order that a click has set, and with it the
        // sibling chain this loop walks.
        SetWindowPos(c, 0, p.x, p.y + (old - pos) * kScrollStep, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

} // namespace

TestClasses::TestClasses()
    : first_(CreateSolidBrush(kFirstColor)), second_(CreateSolidBrush(kSecondColor)) {}

TestClasses::~TestClasses() {
    DeleteObject(first_);
    DeleteObject(second_);
}

void TestClasses::Register() const {
    struct Def {
        const char* name;
        HBRUSH brush;
        WNDPROC proc;
    } defs[] = {{kFrameClass, HBRUSH(COLOR_WINDOW + 1), FrameProc},
                {"GalleryFirst", first_, ChildProc},
                {"GallerySecond", second_, ChildProc}};
    for (const Def& d : defs) {
        WNDCLASS wc;
        wc.lpfnWndProc = d.proc;
        wc.hInstance = kInstance;
        // For the frame this is a system colour index plus one, which a window class accepts in
        // place of a brush handle.
        wc.hbrBackground = d.brush;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.lpszClassName = d.name;
        RegisterClass(&wc);
    }
}

HWND CreateFrameWindow(const char* title, int x, int y, int width, int height) {
    return CreateWindow(kFrameClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height,
                        0, 0, kInstance, nullptr);
}

HWND CreateTestWindow(int x, int y) {
    HWND main =
        CreateWindow(kFrameClass, "Test window", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, x,
                     y, 250, 160, 0, 0, kInstance, nullptr);
    SetScrollRange(main, SB_VERT, 0, kScrollMax, FALSE);
    // The children's rectangles below are given for this position, so setting it moves nothing.
    SetScrollPos(main, SB_VERT, kInitialScroll, FALSE);
    struct Child {
        const char* cls;
        const char* title;
        RECT r;
    } children[] = {{"GalleryFirst", "first", kFirstChild},
                    {"GallerySecond", "second", kSecondChild}};
    // CreateWindow takes a size, not a corner: the first child's 10..120 by 10..80 becomes 110 x
    // 70.
    for (const Child& c : children)
        CreateWindow(c.cls, c.title, WS_CHILD | WS_BORDER | WS_VISIBLE, c.r.left, c.r.top,
                     c.r.right - c.r.left, c.r.bottom - c.r.top, main, 0, kInstance, nullptr);
    return main;
}

} // namespace gallery
