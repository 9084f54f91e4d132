// The window system through its calls: visible regions and invalidation, message order, window
// lookup by point, focus, capture, keys, scroll bars and destruction.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/User.h"
#include "platform/win/user/WindowSystem.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace win;

namespace {

// Drives the window system through its public calls and checks the result in three ways: the
// messages that arrived, the rectangles that were painted, and the pixels on the emulated screen.
// CALLBACK_TestProc appends to g_log and g_paints; the tests build windows with Make, deliver
// queued work with Pump, and read back through MessagesOf, PaintsOf and Pixel. The logs are
// globals shared by the tests, so a test calls Clear once its windows have settled, and TearDown
// empties them. Whether a Pump stands between an action and its check matters: a check without one
// shows that the effect was immediate.
struct Entry {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Entries stand in order of arrival, sent and posted messages mixed, so the index alone gives the
// order. A handle may belong to a window destroyed since. Tests may push entries with hwnd 0 as
// markers.
std::vector<Entry> g_log;
// Filled by CALLBACK_TestProc only. A paint answered by LazyProc, by HiderProc or by the special
// case of MoverProc leaves no entry here.
std::vector<std::pair<HWND, RECT>> g_paints; // rcPaint of every WM_PAINT

// Messages a test may watch; the rest is noise for the order tests.
bool Logged(UINT m) {
    // Only the logging is filtered: these messages still go on to the handling below. WM_SETCURSOR
    // is not in the list, so mouse tests see it in front of the mouse message.
    switch (m) {
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return false;
    default:
        return true;
    }
}

// Paints its client area in the colour kept in GWL_USERDATA, the whole client each time, so
// that the paint DC's clip alone decides what changes on the screen.
LRESULT CALLBACK_TestProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    // Logged before it is handled, so a message sent from inside the handling lands after its
    // cause. The cursor test relies on this: the child's WM_SETCURSOR comes before the one its
    // default handling sends to the parent.
    if (Logged(m)) g_log.push_back({h, m, wp, lp});
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint takes over the update region and clips the DC to it. The rectangle must be
        // read from ps afterwards, as ps holds nothing before the call.
        HDC dc = BeginPaint(h, &ps);
        g_paints.push_back({h, ps.rcPaint});
        RECT r;
        GetClientRect(h, &r);
        // The colour is read anew at each paint, so a window shows the value that Make stored
        // after creation.
        HBRUSH b = CreateSolidBrush(COLORREF(GetWindowLongPtr(h, GWL_USERDATA)));
        FillRect(dc, &r, b);
        // FillRect takes the brush as an argument and does not leave it selected, so it can be
        // deleted at once. A brush left over here would also upset the object counts in
        // PaintingFramesLeavesNoGdiObjectBehind.
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

// Moves a child inside its own WM_PAINT, between BeginPaint and EndPaint.
HWND g_moveChild = 0;
// Acts once per value of g_moveChild. The first WM_PAINT moves the child and draws nothing; with
// the handle cleared, the next one falls through to CALLBACK_TestProc and fills the window
// normally.
LRESULT MoverProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT && g_moveChild) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        // Comes after BeginPaint, which has already validated the old update region. The area the
        // child leaves is therefore a new invalidation, which EndPaint must not wipe out. The two
        // zero sizes are ignored because of SWP_NOSIZE.
        SetWindowPos(g_moveChild, 0, 60, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        g_moveChild = 0;
        EndPaint(h, &ps);
        return 0;
    }
    return CALLBACK_TestProc(h, m, wp, lp);
}

// Answers WM_PAINT without BeginPaint.
int g_lazyCount = 0;
// Does not pass WM_PAINT to DefWindowProc either, whose default handling would validate the
// window. The update region thus stays as it was.
LRESULT LazyProc(HWND, UINT m, WPARAM, LPARAM) {
    if (m == WM_PAINT) ++g_lazyCount;
    return 0;
}

// Hides and shows the sibling above it while it paints, as the grid does with its live panel.
HWND g_panel = 0;
// Counted here because HiderProc does not write to g_paints. The test sets it to 0 after the first
// Pump.
int g_hiderPaints = 0;
// Hiding the panel uncovers part of this window and so invalidates it; showing it again covers
// that part while it is still invalid. If such a covered area still produced WM_PAINT, each paint
// would cause the next without end. SW_SHOWNA shows the panel without activating it.
LRESULT HiderProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) {
        ++g_hiderPaints;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        ShowWindow(g_panel, SW_HIDE);
        ShowWindow(g_panel, SW_SHOWNA);
        EndPaint(h, &ps);
        return 0;
    }
    return CALLBACK_TestProc(h, m, wp, lp);
}

// Registration and creation use the same value because a class is looked up under its instance.
constexpr HINSTANCE kInstance = 0x0400;

// Gives each test an empty window system, default colours and settings, a screen of known size and
// one registered class. The helpers are thin: Make does not pump, and Pixel reads whatever the
// screen holds at that moment.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        user::ResetWindowSystem();
        ResetSysColors();
        ResetSettings();
        // Tests depend on this size: the maximized window must be exactly 320 x 240, and the pixel
        // scan of the many-children test runs to these bounds.
        gdi::SetScreenSize(320, 240);
        WNDCLASS wc;
        // Without this style a second quick press would arrive as a plain WM_LBUTTONDOWN, and the
        // double-click test could not work.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = CALLBACK_TestProc;
        wc.hInstance = kInstance;
        // Deliberately not the arrow, so that a test can set the arrow first and see the class
        // cursor replace it.
        wc.hCursor = LoadCursor(0, IDC_CROSS);
        wc.lpszClassName = "TestWindow";
        // RegisterClass returns 0 on failure. The assertion stops the test here, since without the
        // class no Make could succeed.
        ASSERT_NE(RegisterClass(&wc), 0);
        Pump();
    }
    void TearDown() override {
        // The reset comes before the logs are cleared, so that anything logged while the windows
        // go away does not reach the next test.
        user::ResetWindowSystem();
        // Each GetDC needs its ReleaseDC and each BeginPaint its EndPaint. A DC still open at this
        // point fails the test that left it.
        EXPECT_EQ(gdi::OpenDCCount(), 0u);
        g_log.clear();
        g_paints.clear();
    }
    static void Pump() { user::PumpUntilIdle(); }

    // The rectangle is in the parent's client coordinates for a child and in screen coordinates
    // for a top-level window. Right and bottom are exclusive: {10, 10, 60, 60} gives 50 x 50
    // pixels. Pass a style without WS_VISIBLE for a hidden window; WS_CHILD or WS_POPUP is added
    // from the parent. A new window goes above its earlier siblings.
    HWND Make(HWND parent, RECT r, COLORREF color, DWORD style = WS_VISIBLE) {
        HWND h =
            CreateWindow("TestWindow", "", style | (parent ? WS_CHILD : WS_POPUP), r.left, r.top,
                         r.right - r.left, r.bottom - r.top, parent, 0, kInstance, nullptr);
        // The colour can only be stored once the handle exists. The invalidation that follows
        // makes sure that the window is painted with it at the next Pump.
        SetWindowLongPtr(h, GWL_USERDATA, intptr_t(color));
        InvalidateRect(h, nullptr, TRUE);
        return h;
    }
    // Takes screen coordinates, not those of a window, and does not check them: they must lie
    // within the 320 x 240 screen. The mask drops the bits of the stored pixel that are not
    // colour, which would otherwise spoil the comparison.
    static COLORREF Pixel(int x, int y) {
        return gdi::ColorRefFromPixel(gdi::Screen().Row(y)[x] & gdi::kPixelMask);
    }
    // Keeps the order of arrival, so the result can be compared with an expected sequence. It
    // reads the log only, so messages still in the queue are missing until a Pump.
    static std::vector<UINT> MessagesOf(HWND h) {
        std::vector<UINT> out;
        for (const Entry& e : g_log)
            if (e.hwnd == h) out.push_back(e.message);
        return out;
    }
    // The size of the result is the number of paints and an empty result means that the window was
    // left alone. The rectangles are in the window's own client coordinates.
    static std::vector<RECT> PaintsOf(HWND h) {
        std::vector<RECT> out;
        for (auto& [w, r] : g_paints)
            if (w == h) out.push_back(r);
        return out;
    }
    // Empties the records only. Update regions and queued messages stay, so call Pump first if the
    // creation paints are not to show up in the next check.
    static void Clear() {
        g_log.clear();
        g_paints.clear();
    }
};

// Each colour differs from the others, so a single pixel tells which window is seen there.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kGray = RGB(128, 128, 128);

// ---- Visible regions and invalidation ---------------------------------------------------------
TEST_F(WindowTest, HidingASiblingRepaintsExactlyWhatItUncovered) {
    // All coordinates below follow from this layout. Window a covers 10 to 59 and b 40 to 99 in
    // both directions, so they overlap in 40 to 59; far touches neither.
    HWND top = Make(0, {0, 0, 200, 200}, kGray);
    HWND a = Make(top, {10, 10, 60, 60}, kRed);
    HWND b = Make(top, {40, 40, 100, 100}, kGreen); // above a
    HWND far = Make(top, {150, 150, 190, 190}, kBlue);
    Pump();
    ASSERT_EQ(Pixel(50, 50), kGreen);
    Clear();

    ShowWindow(b, SW_HIDE);
    RECT topUpdate, aUpdate;
    // Read before the Pump, because painting validates the windows. FALSE asks for no erasing, so
    // the query leaves the state alone.
    ASSERT_TRUE(GetUpdateRect(top, &topUpdate, FALSE));
    // This is only the bounding box of the region. It includes the corner where a shows, which is
    // why the region itself is examined below.
    EXPECT_EQ(topUpdate, (RECT{40, 40, 100, 100}));
    ASSERT_TRUE(GetUpdateRect(a, &aUpdate, FALSE));
    EXPECT_EQ(aUpdate, (RECT{30, 30, 50, 50})); // the overlap, in a's coordinates
    // GetUpdateRgn fills an existing region, so an empty one is made first. The points tested are
    // client coordinates of top, which equal screen coordinates as it sits at (0, 0) without a
    // border.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(top, rgn, FALSE);
    EXPECT_FALSE(PtInRegion(rgn, 50, 50)); // a shows there: a repaints it, not the parent
    EXPECT_TRUE(PtInRegion(rgn, 70, 70));
    DeleteObject(rgn);

    Pump();
    EXPECT_TRUE(PaintsOf(far).empty());
    EXPECT_EQ(PaintsOf(top).size(), 1u);
    EXPECT_EQ(Pixel(50, 50), kRed);
    EXPECT_EQ(Pixel(70, 70), kGray);
    // The last pixel that b covered, as its right and bottom edges at 100 are exclusive.
    EXPECT_EQ(Pixel(99, 99), kGray);
    EXPECT_EQ(Pixel(20, 20), kRed);
}

TEST_F(WindowTest, AWindowOfManyOverlappingChildrenShowsEachWhereNothingCoversIt) {
    // 12 x 10 children of 20 x 20 pixels, each overlapping its right and lower neighbours by
    // 5 pixels; later children are above earlier ones. Every window's pixels are its own
    // colour exactly where no window above covers it, also after the tree changes.
    HWND parent = Make(0, {0, 0, 320, 240}, kGray);
    // The test must keep this order in step with the real z-order by hand, because wrongPixels
    // lets the last window that contains a point win.
    std::vector<HWND> kids;       // the z-order, bottom first
    std::vector<int> colourIndex; // the colour each was given
    // For i from 0 to 119 the red part i * 2 differs each time and the values stay within a byte;
    // i = 50 gives (100, 205, 58). None equals kGray: red is 128 only for i = 64, where green is
    // 191.
    auto colourOf = [](int i) { return RGB(i * 2, 255 - i, (i * 37) % 256); };
    for (int i = 0; i < 120; ++i) {
        // Steps of 15 with a size of 20 make the overlap of 5. The last child starts at (165, 135)
        // and ends at (185, 155), so the whole grid fits on the screen and the parent shows around
        // it.
        int x = (i % 12) * 15, y = (i / 12) * 15;
        kids.push_back(Make(parent, {x, y, x + 20, y + 20}, colourOf(i)));
        colourIndex.push_back(i);
    }
    // Works out from rectangles and z-order which colour each sampled point should have,
    // independently of the regions under test. Every third pixel is enough: 15 is a multiple of 3,
    // so each 5 pixel overlap is hit at offsets 0 and 3.
    auto wrongPixels = [&] {
        int wrong = 0;
        for (int y = 0; y < 240; y += 3)
            for (int x = 0; x < 320; x += 3) {
                COLORREF want = kGray;
                // Runs from the bottom to the top without stopping, so a higher window overwrites
                // the choice of a lower one. Hidden windows are passed over, and kGray remains
                // where no child covers the point.
                for (size_t i = 0; i < kids.size(); ++i) {
                    RECT r;
                    GetWindowRect(kids[i], &r);
                    if (IsWindowVisible(kids[i]) && PtInRect(&r, POINT{x, y}))
                        want = colourOf(colourIndex[i]);
                }
                if (Pixel(x, y) != want) ++wrong;
            }
        return wrong;
    };
    Pump();
    EXPECT_EQ(wrongPixels(), 0) << "shown";
    // Hiding one in the middle shows the ones beneath; moving one to the bottom of the
    // z-order puts it under its neighbours; the parent repaints all of them at once.
    ShowWindow(kids[50], SW_HIDE);
    Pump();
    EXPECT_EQ(wrongPixels(), 0) << "one hidden";
    SetWindowPos(kids[80], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Moves element 80 to the front and shifts elements 0 to 79 up by one, which is what
    // HWND_BOTTOM does to the z-order. Both vectors must be rotated alike, or the colours would
    // belong to the wrong windows. The hidden child goes from index 50 to 51.
    std::rotate(kids.begin(), kids.begin() + 80, kids.begin() + 81);
    std::rotate(colourIndex.begin(), colourIndex.begin() + 80, colourIndex.begin() + 81);
    Pump();
    EXPECT_EQ(wrongPixels(), 0) << "after re-ordering";
    Clear();
    // RDW_ALLCHILDREN carries the invalidation down to the children; the checks below count one
    // paint for each shown one.
    RedrawWindow(parent, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    Pump();
    EXPECT_EQ(wrongPixels(), 0) << "after repainting everything";
    // The parent painted once and first, then each shown child once.
    ASSERT_FALSE(g_paints.empty());
    EXPECT_EQ(g_paints.front().first, parent);
    EXPECT_EQ(PaintsOf(parent).size(), 1u);
    // The hidden child was invalidated along with the rest of the tree but must not be painted,
    // hence 0 for it.
    for (HWND k : kids) EXPECT_EQ(PaintsOf(k).size(), IsWindowVisible(k) ? 1u : 0u);
}

TEST_F(WindowTest, AParentNeverPaintsOverItsChildren) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Make(top, {20, 20, 40, 40}, kBlue);
    Pump();
    // The paint procedure fills the full client rectangle, so only the clip of the parent's DC can
    // keep the child's pixels. The points below lie inside the child and just outside its edges:
    // 19 is the last column before it and 40 the first one after it.
    InvalidateRect(top, nullptr, TRUE);
    Pump(); // the parent fills its whole client area
    EXPECT_EQ(Pixel(30, 30), kBlue);
    EXPECT_EQ(Pixel(19, 30), kGray);
    EXPECT_EQ(Pixel(40, 30), kGray);
}

TEST_F(WindowTest, AChildOutsideItsParentsClientAreaIsCutOff) {
    // The border takes one pixel on each side, so the client area covers screen pixels 1 to 98 and
    // column 99 is border. The child would reach from 71 to 150 and is cut after 98.
    HWND top = Make(0, {0, 0, 100, 100}, kGray, WS_VISIBLE | WS_BORDER);
    Make(top, {70, 70, 150, 150}, kGreen); // client coordinates: the client starts at (1, 1)
    Pump();
    EXPECT_EQ(Pixel(90, 90), kGreen);
    EXPECT_EQ(Pixel(99, 90), GetSysColor(COLOR_WINDOWFRAME));  // the parent's border
    EXPECT_EQ(Pixel(120, 120), GetSysColor(COLOR_BACKGROUND)); // the desktop
    // The cut applies to the lookup as well as to drawing: the point lies within the child's
    // rectangle, but outside the parent.
    EXPECT_EQ(WindowFromPoint({120, 120}), 0);
}

TEST_F(WindowTest, MovingAWindowRepaintsOnlyWhatWasUncoveredAndWhatNowShows) {
    HWND top = Make(0, {0, 0, 200, 200}, kGray);
    HWND c = Make(top, {10, 10, 50, 50}, kRed);
    Pump();
    Clear();
    // The child goes from columns 10 to 49 to columns 30 to 69. Columns 10 to 29 become free,
    // which is the strip expected below.
    SetWindowPos(c, 0, 30, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_EQ(u, (RECT{10, 10, 30, 50})); // the strip it left
    // The bits that stay visible are moved, not repainted.
    EXPECT_FALSE(GetUpdateRect(c, &u, FALSE));
    // Checked before the Pump: column 60 lies only in the new place, so its red must have been
    // copied by SetWindowPos itself.
    EXPECT_EQ(Pixel(60, 20), kRed);
    Pump();
    EXPECT_TRUE(PaintsOf(c).empty());
    EXPECT_EQ(Pixel(15, 20), kGray);

    // Sizing repaints the window itself, and shrinking gives back only the strip it left.
    SetWindowPos(c, 0, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(GetUpdateRect(c, &u, FALSE));
    Pump();
    // The child now covers columns 30 to 89. Column 85 was not part of it before, so this red
    // comes from the repaint.
    EXPECT_EQ(Pixel(85, 20), kRed);
    SetWindowPos(c, 0, 0, 0, 60, 25, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    // The height went from 40 to 25 with the top at 10, so the child ends at 35 instead of 50.
    // Rows 35 to 49 go back to the parent, across columns 30 to 89.
    EXPECT_EQ(u, (RECT{30, 35, 90, 50}));
    Pump();
    EXPECT_EQ(Pixel(60, 40), kGray);
    EXPECT_EQ(Pixel(60, 30), kRed);
}

TEST_F(WindowTest, BringingAWindowToTopRepaintsTheCoveredPartOnly) {
    HWND top = Make(0, {0, 0, 200, 200}, kGray);
    HWND a = Make(top, {10, 10, 60, 60}, kRed);
    Make(top, {40, 40, 100, 100}, kGreen);
    Pump();
    Clear();
    // The green sibling covered screen pixels 40 to 59 of a. As a starts at 10, that is 30 to 49
    // in its own coordinates, and nothing else of it needs painting.
    BringWindowToTop(a);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(a, &u, FALSE));
    EXPECT_EQ(u, (RECT{30, 30, 50, 50}));
    Pump();
    EXPECT_EQ(Pixel(50, 50), kRed);
    EXPECT_EQ(Pixel(70, 70), kGreen);
}

TEST_F(WindowTest, WindowDCsDrawOnlyInTheVisibleRegion) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    HWND a = Make(top, {10, 10, 50, 50}, kRed);
    Make(top, {30, 30, 70, 70}, kGreen);
    Pump();
    // The list is built before the loop starts, so both DCs are open during the first pass and
    // each is released in its own pass.
    for (HDC dc : {GetDC(a), GetWindowDC(a)}) {
        // Reaches past the window on all sides, so what stays unpainted is due to the DC's visible
        // region and not to the size of the rectangle.
        RECT all{-100, -100, 200, 200};
        HBRUSH b = CreateSolidBrush(kBlue);
        FillRect(dc, &all, b);
        DeleteObject(b);
        ReleaseDC(a, dc);
        EXPECT_EQ(Pixel(20, 20), kBlue);
        EXPECT_EQ(Pixel(40, 40), kGreen); // the sibling above
        EXPECT_EQ(Pixel(5, 5), kGray);    // outside the window
    }
}

TEST_F(WindowTest, AHeldDCFollowsChangesOfTheWindowTree) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    HWND a = Make(top, {0, 0, 50, 50}, kRed);
    HWND b = Make(top, {60, 0, 90, 30}, kGreen); // above a, beside it for now
    Pump();
    HDC dc = GetDC(a);
    // Moves b to columns and rows 10 to 39, on top of a, while the DC is held. The DC got its
    // visible region before this, so the region must be worked out again before the next drawing.
    SetWindowPos(b, 0, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    RECT all{0, 0, 50, 50};
    HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(dc, &all, blue);
    EXPECT_EQ(Pixel(5, 5), kBlue);
    EXPECT_EQ(Pixel(20, 20), kGreen); // b came over a while the DC was held
    // The same client rectangle is drawn again, but its origin is now at (0, 50) on the screen:
    // client point (5, 5) has become (5, 55).
    SetWindowPos(a, 0, 0, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    FillRect(dc, &all, blue); // the DC moved with its window
    EXPECT_EQ(Pixel(5, 55), kBlue);
    DeleteObject(blue);
    ReleaseDC(a, dc);
}

TEST_F(WindowTest, PaintingInsideAPaintLeavesTheNewAreaInvalid) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    HWND c = Make(top, {0, 0, 20, 20}, kRed);
    Pump();
    // Replaced only after the first Pump, so creation and the first paint went through the normal
    // procedure.
    SetWindowLongPtr(top, GWL_WNDPROC, intptr_t(&MoverProc));
    g_moveChild = c;
    InvalidateRect(top, nullptr, TRUE);
    MSG m;
    // Retrieves and dispatches one message by hand. A Pump would go on to deliver the second
    // WM_PAINT, and the update region left by the first could not be looked at.
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    ASSERT_EQ(m.message, UINT(WM_PAINT));
    DispatchMessage(&m);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE)); // where the child was
    EXPECT_EQ(u, (RECT{0, 0, 20, 20}));
    // g_moveChild is 0 by now, so this WM_PAINT is handled by CALLBACK_TestProc, which fills the
    // freed area with gray.
    Pump();
    EXPECT_EQ(Pixel(10, 10), kGray);
}

TEST_F(WindowTest, AWindowThatDoesNotValidateIsSentPaintAgain) {
    HWND top = Make(0, {0, 0, 50, 50}, kGray);
    Pump();
    SetWindowLongPtr(top, GWL_WNDPROC, intptr_t(&LazyProc));
    InvalidateRect(top, nullptr, FALSE);
    // PM_REMOVE does not use up a WM_PAINT: it is produced again for as long as the window has an
    // update region. The loop is therefore limited to three rounds by hand.
    for (int i = 0; i < 3; ++i) {
        MSG m;
        ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, UINT(WM_PAINT));
        DispatchMessage(&m);
    }
    EXPECT_EQ(g_lazyCount, 3);
    EXPECT_FALSE(user::Idle());
    // A null rectangle validates the whole client area. With no update region left there is
    // nothing more to deliver.
    ValidateRect(top, nullptr);
    EXPECT_TRUE(user::Idle());
}

TEST_F(WindowTest, AWindowThatHidesASiblingAboveItWhilePaintingComesToRest) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    // The grid fills the parent and the panel, created later, lies above it. The panel covers (10,
    // 10) to (90, 30), the part that HiderProc uncovers and covers again.
    HWND grid = Make(top, {0, 0, 100, 100}, kRed);
    g_panel = Make(top, {10, 10, 90, 30}, kGreen);
    Pump();
    SetWindowLongPtr(grid, GWL_WNDPROC, intptr_t(&HiderProc));
    g_hiderPaints = 0;
    InvalidateRect(grid, nullptr, TRUE);
    Pump();
    EXPECT_TRUE(user::Idle());
    // One paint only: the area invalidated during it is hidden under the panel again by the time
    // the queue is looked at, so no second WM_PAINT comes of it.
    EXPECT_EQ(g_hiderPaints, 1);
    RECT u;
    EXPECT_TRUE(GetUpdateRect(grid, &u, FALSE)); // still invalid, but wholly under the panel
    EXPECT_EQ(u, (RECT{10, 10, 90, 30}));
    ShowWindow(g_panel, SW_HIDE); // once it shows, it is painted
    EXPECT_FALSE(user::Idle());
}

TEST_F(WindowTest, ScrollWindowMovesTheBitsAndInvalidatesWhatItUncovered) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Pump();
    // Drawing through GetDC changes the screen without invalidating anything, so the update
    // rectangle found later comes from the scrolling alone.
    HDC dc = GetDC(top);
    RECT band{0, 0, 100, 10};
    HBRUSH b = CreateSolidBrush(kRed);
    FillRect(dc, &band, b);
    DeleteObject(b);
    ReleaseDC(top, dc);
    // Moves the content down by 20: the red rows 0 to 9 become rows 20 to 29, so row 25 is red at
    // once, without a Pump. Rows 0 to 19 have no source and are invalidated.
    ScrollWindow(top, 0, 20, nullptr, nullptr);
    EXPECT_EQ(Pixel(50, 25), kRed);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_EQ(u, (RECT{0, 0, 100, 20}));
}

// ---- Message order ----------------------------------------------------------------------------
TEST_F(WindowTest, CreationSendsCreateSizeMoveAndNotifiesTheParent) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Clear();
    HWND c = Make(top, {5, 6, 25, 26}, kRed);
    // No Pump is needed, as the messages of creation are sent directly. Only the first four are
    // compared, so that later ones may follow without failing the test.
    auto msgs = MessagesOf(c);
    ASSERT_GE(msgs.size(), 4u);
    EXPECT_EQ(std::vector<UINT>(msgs.begin(), msgs.begin() + 4),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    ASSERT_FALSE(g_log.empty());
    bool notified = false;
    // The child's handle comes in the low word of lParam, and wParam tells which event is
    // reported.
    for (const Entry& e : g_log)
        if (e.hwnd == top && e.message == WM_PARENTNOTIFY && e.wParam == WM_CREATE)
            notified = LOWORD(DWORD(e.lParam)) == c;
    EXPECT_TRUE(notified);
}

TEST_F(WindowTest, SizeIsSentSynchronouslyInsideSetWindowPos) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Clear();
    // A marker pushed into the log, with its partner after the call. What stands between the two
    // was sent before SetWindowPos returned; a posted message could not be there.
    g_log.push_back({0, WM_USER, 0, 0});
    SetWindowPos(top, 0, 10, 10, 50, 40, SWP_NOZORDER);
    g_log.push_back({0, WM_USER + 1, 0, 0});
    std::vector<UINT> order;
    for (const Entry& e : g_log)
        if (e.message == WM_SIZE || e.message == WM_MOVE || e.message >= WM_USER)
            order.push_back(e.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_MOVE, WM_SIZE, WM_USER + 1}));
    for (const Entry& e : g_log)
        if (e.message == WM_SIZE) {
            // The client width is in the low word and the height in the high word. The window has
            // no border, so both equal the size that was asked for.
            EXPECT_EQ(e.lParam, MAKELPARAM(50, 40));
        }
}

TEST_F(WindowTest, PostedMessagesComeAfterTheSentOnesAndPaintOnlyOnAnEmptyQueue) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Pump();
    Clear();
    // The requests are made in an order that differs from the expected delivery: the invalidation
    // comes first here and its WM_PAINT last. SendMessage has reached the window before the Pump
    // even starts.
    InvalidateRect(top, nullptr, TRUE);
    PostMessage(top, WM_USER + 1, 0, 0);
    SendMessage(top, WM_USER + 2, 0, 0);
    user::QueueKey('A', true);
    Pump();
    std::vector<UINT> order;
    for (const Entry& e : g_log)
        if (e.message >= WM_USER || e.message == WM_PAINT || e.message == WM_KEYDOWN)
            order.push_back(e.message);
    // Focus is on the active top window, so the key goes to it.
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 2, WM_USER + 1, WM_KEYDOWN, WM_PAINT}));
}

TEST_F(WindowTest, ParentNotifyGoesToEveryAncestorBeforeTheButtonDown) {
    HWND top = Make(0, {0, 0, 200, 200}, kGray);
    HWND mid = Make(top, {10, 10, 110, 110}, kRed);
    HWND leaf = Make(mid, {10, 10, 50, 50}, kGreen);
    Pump();
    Clear();
    // The point is in screen coordinates. The windows start at 0, 10 and 20 on the screen, so (30,
    // 30) is (30, 30) for top, (20, 20) for mid and (10, 10) for leaf.
    user::QueueMouse(user::Mouse::LeftDown, 30, 30);
    Pump();
    std::vector<std::pair<HWND, UINT>> order;
    for (const Entry& e : g_log)
        if (e.message == WM_PARENTNOTIFY || e.message == WM_LBUTTONDOWN)
            order.push_back({e.hwnd, e.message});
    using P = std::pair<HWND, UINT>;
    // The notices climb from the direct parent outwards, and the window that was hit gets its
    // button message after them.
    EXPECT_EQ(order, (std::vector<P>{P{mid, WM_PARENTNOTIFY}, P{top, WM_PARENTNOTIFY},
                                     P{leaf, WM_LBUTTONDOWN}}));
    for (const Entry& e : g_log) {
        if (e.message == WM_PARENTNOTIFY) {
            EXPECT_EQ(e.wParam, WPARAM(WM_LBUTTONDOWN));
            // The point in that ancestor's client coordinates.
            EXPECT_EQ(e.lParam, e.hwnd == mid ? MAKELPARAM(20, 20) : MAKELPARAM(30, 30));
        }
        if (e.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(e.lParam, MAKELPARAM(10, 10));
            EXPECT_EQ(e.wParam, WPARAM(MK_LBUTTON));
        }
    }
    // A button-down that a program posts is delivered as it is.
    Clear();
    // Only input that goes through the mouse queue is announced to the ancestors. The posted
    // message reaches leaf alone, with the parameters it was given.
    PostMessage(leaf, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    Pump();
    EXPECT_EQ(MessagesOf(top), std::vector<UINT>{});
    EXPECT_EQ(MessagesOf(leaf), std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST_F(WindowTest, MouseMovesSetTheClassCursor) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Pump();
    Clear();
    // Start from a cursor that is not the class cursor, or the check below could pass without any
    // change.
    SetCursor(LoadCursor(0, IDC_ARROW));
    user::QueueMouse(user::Mouse::Move, 50, 50);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_CROSS));
    EXPECT_EQ(MessagesOf(top).front(), UINT(WM_SETCURSOR));
    // A child of another class shows its own class cursor, though its parent is asked first.
    WNDCLASS wc;
    wc.lpfnWndProc = CALLBACK_TestProc;
    wc.hInstance = kInstance;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "TestEdit";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND edit = CreateWindow("TestEdit", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, 0,
                             kInstance, nullptr);
    Clear();
    user::QueueMouse(user::Mouse::Move, 15, 15);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_IBEAM));
    // The child's default handling sends WM_SETCURSOR to the parent, so the log holds the child
    // first and the parent second. The I-beam shows that the parent's default handling must not
    // set its own cross and end the matter.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[0].hwnd, edit);
    EXPECT_EQ(g_log[1].hwnd, top); // asked by the child's default handling
    EXPECT_EQ(g_log[1].message, UINT(WM_SETCURSOR));
    user::QueueMouse(user::Mouse::Move, 50, 50);
    Pump();
    EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_CROSS));
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{50, 50}));
    // One shared handle per system cursor; the class library's own by name.
    EXPECT_EQ(LoadCursor(kInstance, IDC_CROSS), LoadCursor(0, IDC_CROSS));
    EXPECT_EQ(user::KindOfCursor(LoadCursor(0, "SQLWAITCURSOR")), user::CursorKind::SQLWait);
    EXPECT_EQ(LoadCursor(0, "NOSUCHCURSOR"), 0);
}

TEST_F(WindowTest, ASecondClickOnADoubleClickClassIsADoubleClick) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Pump();
    Clear();
    // Both clicks are at the same point with no time between them, which makes the second press a
    // double-click.
    for (int i = 0; i < 2; ++i) {
        user::QueueMouse(user::Mouse::LeftDown, 10, 10);
        user::QueueMouse(user::Mouse::LeftUp, 10, 10);
    }
    // Longer than the double-click time, so the last press counts as a new single click although
    // the point is the same.
    user::AdvanceClock(600);
    user::QueueMouse(user::Mouse::LeftDown, 10, 10);
    Pump();
    std::vector<UINT> buttons;
    for (UINT m : MessagesOf(top))
        if (m >= WM_LBUTTONDOWN && m <= WM_LBUTTONDBLCLK) buttons.push_back(m);
    EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                          WM_LBUTTONUP, WM_LBUTTONDOWN}));
}

// ---- WindowFromPoint --------------------------------------------------------------------------
TEST_F(WindowTest, WindowFromPointFindsTheDeepestVisibleWindow) {
    // In screen coordinates outer covers 10 to 89, inner 20 to 49, disabled 60 to 79, overlap 80
    // to 119 and front 100 to 199; hidden would cover columns 10 to 29 and rows 60 to 79.
    HWND back = Make(0, {0, 0, 150, 150}, kGray);
    HWND front = Make(0, {100, 100, 200, 200}, kGray); // a top-level window above back
    HWND outer = Make(back, {10, 10, 90, 90}, kRed);
    HWND inner = Make(outer, {10, 10, 40, 40}, kGreen);
    HWND disabled = Make(outer, {50, 50, 70, 70}, kBlue, WS_VISIBLE | WS_DISABLED);
    HWND hidden = Make(outer, {0, 50, 20, 70}, kBlue, 0);
    HWND overlap = Make(back, {80, 80, 120, 120}, kBlue); // above outer, under front
    struct Case {
        POINT pt;
        HWND expected;
    } cases[] = {
        {{5, 5}, back},    {{15, 15}, outer},   {{25, 25}, inner},   {{65, 65}, disabled},
        {{15, 65}, outer}, {{85, 85}, overlap}, {{110, 110}, front}, {{140, 20}, back},
        {{300, 300}, 0},   {{199, 199}, front}, {{200, 200}, 0},
    };
    (void)hidden;
    // The cases cover the rules one by one: a disabled window is still found, a hidden one is
    // looked through at (15, 65), and the higher of two siblings wins at (85, 85). At (110, 110)
    // front beats the child of a lower window, and (199, 199) against (200, 200) checks the
    // exclusive edge.
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.pt), c.expected) << c.pt.x << "," << c.pt.y;
}

// ---- Focus and capture ------------------------------------------------------------------------
TEST_F(WindowTest, FocusMovesWithKillAndSetFocus) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    HWND a = Make(top, {0, 0, 20, 20}, kRed);
    HWND panel = Make(top, {30, 0, 90, 60}, kGray);
    HWND b = Make(panel, {0, 0, 20, 20}, kGreen);
    Pump();
    EXPECT_EQ(GetFocus(), top); // the shown top-level window took it
    SetFocus(a);
    Clear();
    // SetFocus returns the window that had the focus before. Both notices are sent inside the
    // call, so the log is read without a Pump; the loser is told first, and each wParam names the
    // other window.
    EXPECT_EQ(SetFocus(b), a);
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[0].hwnd, a);
    EXPECT_EQ(g_log[0].message, UINT(WM_KILLFOCUS));
    EXPECT_EQ(g_log[0].wParam, WPARAM(b));
    EXPECT_EQ(g_log[1].hwnd, b);
    EXPECT_EQ(g_log[1].message, UINT(WM_SETFOCUS));
    EXPECT_EQ(g_log[1].wParam, WPARAM(a));

    // Hiding, disabling or destroying the focus window's ancestor moves the focus to the
    // hidden window's parent.
    ShowWindow(panel, SW_HIDE);
    // The focus was on b, inside the hidden panel. It goes to top, the panel's parent, because b
    // can no longer take input.
    EXPECT_EQ(GetFocus(), top);
    ShowWindow(panel, SW_SHOW);
    SetFocus(b);
    EnableWindow(panel, FALSE);
    EXPECT_EQ(GetFocus(), top);
    EXPECT_EQ(SetFocus(b), 0); // a disabled ancestor refuses the focus
    EnableWindow(panel, TRUE);
    SetFocus(b);
    // Takes b with it, so the focus has to leave before the handle stops being valid.
    DestroyWindow(panel);
    EXPECT_EQ(GetFocus(), top);
    EXPECT_FALSE(IsWindow(b));
}

TEST_F(WindowTest, CaptureSendsTheMouseToTheCapturingWindow) {
    HWND top = Make(0, {0, 0, 200, 100}, kGray);
    HWND a = Make(top, {0, 0, 50, 50}, kRed);
    HWND b = Make(top, {100, 0, 150, 50}, kGreen);
    Pump();
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    Clear();
    // The point lies over b, so only the capture can explain why a gets both messages. No
    // WM_SETCURSOR is expected while the mouse is captured.
    user::QueueMouse(user::Mouse::Move, 120, 10);
    user::QueueMouse(user::Mouse::LeftUp, 120, 10);
    Pump();
    EXPECT_TRUE(MessagesOf(b).empty());
    auto msgs = MessagesOf(a);
    EXPECT_EQ(msgs, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(g_log.back().lParam, MAKELPARAM(120, 10)); // a's client coordinates
    // Giving the focus away keeps the capture.
    SetFocus(b);
    EXPECT_EQ(GetCapture(), a);
    ReleaseCapture();
    Clear();
    user::QueueMouse(user::Mouse::Move, 120, 10);
    Pump();
    // With the capture gone, the same point belongs to b again, and the cursor is asked for before
    // the move is delivered.
    EXPECT_EQ(MessagesOf(b), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
}

// ---- Keys -------------------------------------------------------------------------------------
TEST_F(WindowTest, KeysBecomeKeyDownCharAndKeyStateFollowsTheMessages) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Pump();
    Clear();
    struct Case {
        UINT vk;
        bool shift;
        int ch; // -1: no WM_CHAR
    } cases[] = {{'A', false, 'a'},        {'A', true, 'A'},     {'1', true, '!'},
                 {VK_RETURN, false, '\r'}, {VK_DOWN, false, -1}, {VK_OEM_PERIOD, false, '.'}};
    // Shift goes down before the key and up after it, as on a real keyboard, since the character
    // depends on the state when the key-down is retrieved. One press gives one WM_CHAR at most:
    // the release and Shift itself add none.
    for (const Case& c : cases) {
        Clear();
        if (c.shift) user::QueueKey(VK_SHIFT, true);
        user::QueueKey(c.vk, true);
        user::QueueKey(c.vk, false);
        if (c.shift) user::QueueKey(VK_SHIFT, false);
        Pump();
        std::vector<int> chars;
        for (const Entry& e : g_log)
            if (e.message == WM_CHAR) chars.push_back(int(e.wParam));
        EXPECT_EQ(chars, c.ch < 0 ? std::vector<int>{} : std::vector<int>{c.ch}) << c.vk;
    }
    // GetKeyState is the state as of the last message retrieved.
    user::QueueKey(VK_CONTROL, true);
    // The down state is the sign bit, so negative means pressed. The event is queued but not yet
    // retrieved: the asynchronous state has changed already, while GetKeyState follows only after
    // the Pump.
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    Pump();
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    (void)top;
}

// ---- Scroll bars ------------------------------------------------------------------------------
TEST_F(WindowTest, ScrollBarsTakeTheirStripAndClicksSendScrollMessages) {
    HWND top = Make(0, {0, 0, 200, 200}, kGray, WS_VISIBLE | WS_VSCROLL);
    // Taken from the metrics because strip width and arrow height depend on the look.
    int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYVSCROLL);
    RECT c;
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 200 - cx);
    SetScrollRange(top, SB_VERT, 0, 10, TRUE);
    SetScrollPos(top, SB_VERT, 5, TRUE);
    int lo, hi;
    GetScrollRange(top, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
    // Returns the previous position, 5, while 99 is cut to the upper limit of the range.
    EXPECT_EQ(SetScrollPos(top, SB_VERT, 99, FALSE), 5);
    EXPECT_EQ(GetScrollPos(top, SB_VERT), 10); // clamped to the range
    // Puts the thumb right under the top arrow. The page click at 150 and the drag that starts at
    // cy + 2 both count on it.
    SetScrollPos(top, SB_VERT, 0, TRUE);
    Pump();
    Clear();
    int x = 200 - cx / 2;
    struct Case {
        int y;
        WPARAM code;
    } cases[] = {{cy / 2, SB_LINEUP}, {199 - cy / 2, SB_LINEDOWN}, {150, SB_PAGEDOWN}};
    for (const Case& k : cases) {
        Clear();
        user::QueueMouse(user::Mouse::LeftDown, x, k.y);
        user::QueueMouse(user::Mouse::LeftUp, x, k.y);
        Pump();
        std::vector<WPARAM> codes;
        for (const Entry& e : g_log)
            if (e.message == WM_VSCROLL) codes.push_back(e.wParam);
        EXPECT_EQ(codes, (std::vector<WPARAM>{k.code, SB_ENDSCROLL})) << k.y;
    }
    // Dragging the thumb from the top to the bottom of the track.
    Clear();
    // Two pixels below the top arrow, so the press takes hold of the thumb. The last move goes to
    // the lower end of the track.
    user::QueueMouse(user::Mouse::LeftDown, x, cy + 2);
    user::QueueMouse(user::Mouse::Move, x, 100);
    user::QueueMouse(user::Mouse::Move, x, 190);
    user::QueueMouse(user::Mouse::LeftUp, x, 190);
    Pump();
    std::vector<std::pair<WPARAM, int>> got;
    // The thumb position travels in the low word of lParam, and wParam holds the code alone.
    for (const Entry& e : g_log)
        if (e.message == WM_VSCROLL) got.push_back({e.wParam, GET_X_LPARAM(e.lParam)});
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.front().first, WPARAM(SB_THUMBTRACK));
    // The message before the last reports the final position, 10, the end of the range.
    // SB_ENDSCROLL then closes the sequence.
    EXPECT_EQ(got[got.size() - 2], (std::pair<WPARAM, int>{SB_THUMBPOSITION, 10}));
    EXPECT_EQ(got.back().first, WPARAM(SB_ENDSCROLL));

    // An empty range hides the bar, and the client area grows (WM_SIZE).
    Clear();
    SetScrollRange(top, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(top, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 200);
    // Exactly one message, and it was sent inside SetScrollRange, as there is no Pump in between.
    EXPECT_EQ(MessagesOf(top), std::vector<UINT>{WM_SIZE});
}

TEST_F(WindowTest, ScrollBarPixelsFollowTheLook) {
    struct Case {
        WinVersion version;
        int cx;
    } cases[] = {{WinVersion::V3_10, 17}, {WinVersion::V3_95, 16}};
    for (const Case& k : cases) {
        // Set before the window is made, so its frame is laid out with this look from the start.
        SetWindowsVersion(k.version);
        HWND top = Make(0, {0, 0, 100, 100}, kGray, WS_VISIBLE | WS_VSCROLL);
        SetScrollRange(top, SB_VERT, 0, 4, FALSE);
        Pump();
        RECT c;
        GetClientRect(top, &c);
        EXPECT_EQ(c.right, 100 - k.cx);
        // Thumb at position 0 right below the top arrow: its face is button face.
        EXPECT_EQ(Pixel(100 - k.cx / 2, k.cx + 5), GetSysColor(COLOR_BTNFACE));
        // The track below the thumb.
        COLORREF track = Pixel(100 - k.cx / 2, 60);
        if (k.version == WinVersion::V3_10) {
            EXPECT_EQ(track, GetSysColor(COLOR_SCROLLBAR));
            // The leftmost column of the strip.
            EXPECT_EQ(Pixel(100 - k.cx, 60), GetSysColor(COLOR_WINDOWFRAME)); // track frame
        } else {
            // The scroll-bar colour equals button face by default: the dithered track.
            EXPECT_NE(track, Pixel(100 - k.cx / 2 + 1, 60));
        }
        // Gone before the next look is set, so only one window is on the screen at a time.
        DestroyWindow(top);
    }
}

// ---- Frames and captions ----------------------------------------------------------------------
TEST_F(WindowTest, CaptionsUseTheActiveColoursOfTheActiveWindow) {
    struct Case {
        WinVersion version;
        int captionTop; // first caption row: frame thickness
    } cases[] = {{WinVersion::V3_10, 4}, {WinVersion::V3_95, 4}};
    for (const Case& k : cases) {
        SetWindowsVersion(k.version);
        // The two windows lie side by side, a up to column 149 and b from 160, so both captions
        // can be read without one covering the other.
        HWND a = CreateWindow("TestWindow", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 150, 100,
                              0, 0, kInstance, nullptr);
        HWND b = CreateWindow("TestWindow", "B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 160, 0, 150, 100,
                              0, 0, kInstance, nullptr);
        Pump();
        EXPECT_EQ(GetActiveWindow(), b);
        int y = k.captionTop + 1;
        // Left of the title text, right of the system-menu box.
        EXPECT_EQ(Pixel(160 + 40, y), GetSysColor(COLOR_ACTIVECAPTION));
        EXPECT_EQ(Pixel(40, y), GetSysColor(COLOR_INACTIVECAPTION));
        // A click into the client area of a is enough to activate it, and both captions must be
        // repainted for that.
        user::QueueMouse(user::Mouse::LeftDown, 75, 50);
        user::QueueMouse(user::Mouse::LeftUp, 75, 50);
        Pump();
        EXPECT_EQ(GetActiveWindow(), a);
        EXPECT_EQ(Pixel(40, y), GetSysColor(COLOR_ACTIVECAPTION));
        EXPECT_EQ(Pixel(160 + 40, y), GetSysColor(COLOR_INACTIVECAPTION));
        RECT wr, cr;
        GetWindowRect(a, &wr);
        GetClientRect(a, &cr);
        POINT origin{0, 0};
        ClientToScreen(a, &origin);
        int frame = GetSystemMetrics(SM_CXFRAME);
        // In the older look SM_CYCAPTION includes a border row that does not push the client area
        // down, so it is taken off. In the newer look the metric is used whole.
        int caption = GetSystemMetrics(SM_CYCAPTION) -
                      (k.version == WinVersion::V3_10 ? GetSystemMetrics(SM_CYBORDER) : 0);
        EXPECT_EQ(origin, (POINT{frame, frame + caption}));
        EXPECT_EQ(cr.right, 150 - 2 * frame);
        DestroyWindow(a);
        DestroyWindow(b);
    }
}

TEST_F(WindowTest, ALookChangeLaysTheFramesOutAgain) {
    // The look after a reset gives a strip of 17 pixels; the newer one takes 16, so the client
    // area grows by one and WM_SIZE is due.
    HWND top = Make(0, {0, 0, 100, 100}, kGray, WS_VISIBLE | WS_VSCROLL);
    Pump();
    RECT c;
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 100 - 17);
    Clear();
    SetWindowsVersion(WinVersion::V3_95);
    Pump();
    GetClientRect(top, &c);
    EXPECT_EQ(c.right, 100 - 16);
    auto msgs = MessagesOf(top);
    // Each message is only searched for, so their order is left open by this test.
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), UINT(WM_SIZE)), msgs.end());
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), UINT(WM_WININICHANGE)), msgs.end());
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), UINT(WM_PAINT)), msgs.end());
}

TEST_F(WindowTest, PaintingFramesLeavesNoGdiObjectBehind) {
    // One number for each kind of GDI object, compared as a whole, so a leak in one kind cannot be
    // hidden by another.
    auto counts = [] {
        gdi::Gdi& g = gdi::G();
        return std::vector<size_t>{g.pens.Count(),    g.brushes.Count(), g.fonts.Count(),
                                   g.bitmaps.Count(), g.regions.Count(), g.dcs.Count()};
    };
    auto round = [&](WinVersion v) {
        SetWindowsVersion(v);
        HWND a = CreateWindow("TestWindow", "Frame",
                              WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 150,
                              100, 0, 0, kInstance, nullptr);
        // A range that is not empty keeps the bars, so arrows, track and thumb are drawn as well.
        SetScrollRange(a, SB_VERT, 0, 5, TRUE);
        SetScrollRange(a, SB_HORZ, 0, 5, TRUE);
        Pump();
        DestroyWindow(a);
        Pump();
    };
    round(WinVersion::V3_10); // the system's own brushes are made on first use
    // Both looks run once before the count is taken, since each may create objects that are kept
    // for later use. Only growth after that is a leak.
    round(WinVersion::V3_95);
    auto before = counts();
    round(WinVersion::V3_10);
    round(WinVersion::V3_95);
    EXPECT_EQ(counts(), before);
}

TEST_F(WindowTest, DraggingTheCaptionMovesTheWindow) {
    HWND a = CreateWindow("TestWindow", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 150, 100, 0,
                          0, kInstance, nullptr);
    Pump();
    // The press is in the caption, and the move to (100, 50) shifts the pointer by (20, 30). The
    // window goes from (10, 10) to (30, 40) and keeps its 150 x 100 size.
    user::QueueMouse(user::Mouse::LeftDown, 80, 20);
    user::QueueMouse(user::Mouse::Move, 100, 50);
    user::QueueMouse(user::Mouse::LeftUp, 100, 50);
    user::QueueMouse(user::Mouse::Move, 120, 60); // after the button-up nothing moves
    Pump();
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(r, (RECT{30, 40, 180, 140}));
    EXPECT_EQ(Pixel(20, 20), GetSysColor(COLOR_BACKGROUND)); // the desktop, repainted
}

TEST_F(WindowTest, TheCloseButtonOfTheNewLookClosesTheWindow) {
    SetWindowsVersion(WinVersion::V3_95);
    HWND a = CreateWindow("TestWindow", "A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 150, 100, 0, 0,
                          kInstance, nullptr);
    Pump();
    int f = GetSystemMetrics(SM_CXFRAME);
    // A point in the button near the right end of the caption, just inside the frame. The hit test
    // is asked first, so a failure tells a wrong place apart from a button that does not act.
    POINT close{150 - f - 2 - 8, f + 6};
    EXPECT_EQ(SendMessage(a, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    EXPECT_EQ(SendMessage(a, WM_NCHITTEST, 0, MAKELPARAM(60, f + 6)), HTCAPTION);
    EXPECT_EQ(SendMessage(a, WM_NCHITTEST, 0, MAKELPARAM(1, 50)), HTLEFT);
    user::QueueMouse(user::Mouse::LeftDown, close.x, close.y);
    user::QueueMouse(user::Mouse::LeftUp, close.x, close.y);
    Pump();
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(WindowTest, TheControlMenuBoxOpensTheSystemMenuAndADoubleClickCloses) {
    for (WinVersion look : {WinVersion::V3_10, WinVersion::V3_95}) {
        SetWindowsVersion(look);
        bool newLook = look == WinVersion::V3_95;
        auto make = [](int x, int y) {
            return CreateWindow("TestWindow", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 150, 100,
                                0, 0, kInstance, nullptr);
        };
        // A complete click, delivered before it returns. Where a double-click is wanted the second
        // press is queued directly instead, because this helper moves the clock on.
        auto click = [](POINT p) {
            user::AdvanceClock(1000); // no double-click with the click before
            user::QueueMouse(user::Mouse::Move, p.x, p.y);
            user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
            user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
            Pump();
        };
        // Made first, so that a is the active window. It covers (160, 120) to (309, 219) on the
        // screen, and the clicks at (200, 180) fall into it.
        HWND other = make(160, 120);
        HWND a = make(0, 0);
        Pump();
        int f = GetSystemMetrics(SM_CXFRAME);
        POINT box{f + 5, f + 5};
        ASSERT_EQ(SendMessage(a, WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y)), HTSYSMENU);
        click(box);
        HWND menu = user::SystemMenuWindow();
        ASSERT_NE(menu, HWND(0));
        EXPECT_TRUE(IsWindowVisible(menu));
        // The window keeps the activation and the focus.
        EXPECT_EQ(GetActiveWindow(), a);
        EXPECT_EQ(GetFocus(), a);
        // Restore, Move, Size, Minimize, Maximize, a separator, Close: only Maximize and
        // Close can act here, the others are greyed.
        RECT m;
        GetWindowRect(menu, &m);
        int frame = newLook ? 2 : 1, row = user::MenuItemHeight();
        // Tells whether row i holds at least one pixel of the given colour, leaving out the menu's
        // frame. Row 5 is the separator, which has its own height, so Close (i = 6) starts at 5 *
        // row plus that height. With rows of 18 and a separator of 8, that is 98 instead of 108.
        auto inks = [&](int i, COLORREF ink) {
            int top = m.top + frame + i * row + (i == 6 ? user::MenuSeparatorHeight() - row : 0);
            for (int y = top; y < top + row; ++y)
                for (int x = m.left + frame; x < m.right - frame; ++x)
                    if (Pixel(x, y) == ink) return true;
            return false;
        };
        COLORREF grey = GetSysColor(COLOR_GRAYTEXT), text = GetSysColor(COLOR_MENUTEXT);
        for (int i : {0, 1, 2, 3}) {
            EXPECT_TRUE(inks(i, grey) && !inks(i, text)) << "row " << i << " greyed";
        }
        for (int i : {4, 6}) EXPECT_TRUE(inks(i, text) && !inks(i, grey)) << "row " << i;
        // Escape closes it; Down to Maximize and Return maximizes the window.
        user::QueueKey(VK_ESCAPE, true);
        user::QueueKey(VK_ESCAPE, false);
        Pump();
        EXPECT_EQ(user::SystemMenuWindow(), HWND(0));
        EXPECT_TRUE(IsWindow(a));
        click(box);
        // The five presses must end on Maximize, which Return then carries out. The maximized
        // window is exactly as large as the screen.
        for (int i = 0; i < 5; ++i) {
            user::QueueKey(VK_DOWN, true);
            user::QueueKey(VK_DOWN, false);
        }
        user::QueueKey(VK_RETURN, true);
        user::QueueKey(VK_RETURN, false);
        Pump();
        RECT r;
        GetWindowRect(a, &r);
        EXPECT_EQ(r, (RECT{0, 0, 320, 240}));
        // Restores the old size, so that box is right for the clicks to come and the other window
        // is uncovered again.
        SetWindowPos(a, 0, 0, 0, 150, 100, SWP_NOZORDER);
        Pump();

        // A click outside closes the menu and goes nowhere else: the other window gets no
        // button message and does not become active.
        click(box);
        ASSERT_NE(user::SystemMenuWindow(), HWND(0));
        Clear();
        click({200, 180});
        EXPECT_EQ(user::SystemMenuWindow(), HWND(0));
        for (UINT msg : MessagesOf(other)) {
            EXPECT_NE(msg, UINT(WM_LBUTTONDOWN));
            EXPECT_NE(msg, UINT(WM_LBUTTONUP));
        }
        EXPECT_EQ(GetActiveWindow(), a);

        // Close closes the window.
        click(box);
        GetWindowRect(user::SystemMenuWindow(), &m);
        // Half a row above the menu's lower frame, which is the middle of Close, the last row.
        click({m.left + 10, m.bottom - frame - row / 2});
        EXPECT_FALSE(IsWindow(a));
        EXPECT_EQ(user::SystemMenuWindow(), HWND(0));

        // A double-click on the box closes the window at once.
        HWND b = make(0, 0);
        Pump();
        // Opens the menu. The second press follows without any advance of the clock, so it must
        // count as a double-click although the menu is open.
        click(box);
        user::QueueMouse(user::Mouse::LeftDown, box.x, box.y);
        user::QueueMouse(user::Mouse::LeftUp, box.x, box.y);
        Pump();
        EXPECT_FALSE(IsWindow(b));
        EXPECT_EQ(user::SystemMenuWindow(), HWND(0));
        // Two clicks further apart than the double-click time open and close the menu.
        HWND c = make(0, 0);
        Pump();
        click(box);
        click(box);
        EXPECT_TRUE(IsWindow(c));
        EXPECT_EQ(user::SystemMenuWindow(), HWND(0));
        // A window destroyed while its menu is open: the next input closes the menu and the
        // mouse reaches the windows again.
        click(box);
        ASSERT_NE(user::SystemMenuWindow(), HWND(0));
        DestroyWindow(c);
        // This click is used up by closing the menu that has lost its window. The next one, after
        // the Clear, must arrive at the other window.
        click({200, 180});
        EXPECT_EQ(user::SystemMenuWindow(), HWND(0));
        Clear();
        click({200, 180});
        std::vector<UINT> got = MessagesOf(other);
        EXPECT_NE(std::find(got.begin(), got.end(), UINT(WM_LBUTTONDOWN)), got.end());
        DestroyWindow(other);
        Pump();
    }
    SetWindowsVersion(WinVersion::V3_10);
}

// ---- Destruction and bad handles --------------------------------------------------------------
TEST_F(WindowTest, DestroyingSendsDestroyToTheWindowThenItsChildrenAndRefusesTheHandles) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    HWND c = Make(top, {0, 0, 10, 10}, kRed);
    HWND gc = Make(c, {0, 0, 5, 5}, kRed);
    Clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Entry& e : g_log)
        if (e.message == WM_DESTROY || e.message == WM_NCDESTROY)
            order.push_back({e.hwnd, e.message});
    using P = std::pair<HWND, UINT>;
    // WM_DESTROY goes down the tree, while the children still exist, and WM_NCDESTROY comes back
    // up, so a parent gets its last message after its children.
    EXPECT_EQ(order,
              (std::vector<P>{P{top, WM_DESTROY}, P{c, WM_DESTROY}, P{gc, WM_DESTROY},
                              P{gc, WM_NCDESTROY}, P{c, WM_NCDESTROY}, P{top, WM_NCDESTROY}}));
    // Destroyed handles, the null handle and values that belong to no window must all be refused:
    // the calls return a failure value and do nothing else.
    for (HWND h : {top, c, gc, HWND(0), HWND(3), HWND(0x7FFE)}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(SetWindowPos(h, 0, 0, 0, 1, 1, 0));
        EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
        if (h) {
            EXPECT_EQ(GetDC(h), 0); // GetDC(0) is the screen
        }
        RECT r;
        EXPECT_FALSE(GetWindowRect(h, &r));
    }
    EXPECT_FALSE(PostMessage(top, WM_USER, 0, 0));
    // Sizes and positions beyond the 16-bit range are held to it.
    HWND big = Make(0, {0, 0, 10, 10}, kGray);
    // x is held to 32767 and y to -32768, the width to 32767 and the negative height to 0. The
    // right edge is therefore 65534, and the bottom equals the top.
    EXPECT_TRUE(SetWindowPos(big, 0, 2147483000, -2147483000, 2147483647, -5, SWP_NOZORDER));
    RECT r;
    GetWindowRect(big, &r);
    EXPECT_EQ(r, (RECT{32767, -32768, 32767 + 32767, -32768}));
    Pump();
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, kInstance, nullptr), 0);
    // The parent has been destroyed, and a child cannot be made without a living one.
    EXPECT_EQ(CreateWindow("TestWindow", "", WS_CHILD, 0, 0, 1, 1, top, 0, kInstance, nullptr), 0);
}

TEST_F(WindowTest, ClassesAreFoundUnderTheirInstance) {
    WNDCLASS wc;
    // The class was registered as "TestWindow", so the lookup ignores case.
    EXPECT_TRUE(GetClassInfo(kInstance, "testwindow", &wc));
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_CROSS));
    EXPECT_FALSE(GetClassInfo(kInstance, "Other", &wc));
    WNDCLASS again;
    again.lpfnWndProc = CALLBACK_TestProc;
    again.hInstance = kInstance;
    again.lpszClassName = "TestWindow";
    EXPECT_EQ(RegisterClass(&again), 0); // taken under this instance
    HWND h = Make(0, {0, 0, 10, 10}, kGray);
    char name[60];
    // The result is the number of characters without the terminating zero. With a buffer of 5 the
    // name is cut to 4, which leaves room for the zero.
    EXPECT_EQ(GetClassName(h, name, sizeof name), 10);
    EXPECT_STREQ(name, "TestWindow");
    EXPECT_EQ(GetClassName(h, name, 5), 4);
    EXPECT_STREQ(name, "Test");
}

TEST_F(WindowTest, ZOrderAndParents) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    HWND a = Make(top, {0, 0, 10, 10}, kRed);
    HWND b = Make(top, {0, 0, 10, 10}, kRed);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b); // the newest on top
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    BringWindowToTop(a);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetParent(a), top);
    HWND other = Make(0, {0, 0, 10, 10}, kGray);
    // Returns the former parent. The refused call below returns 0; accepting it would make a loop
    // in the tree.
    EXPECT_EQ(SetParent(a, other), top);
    EXPECT_EQ(GetParent(a), other);
    EXPECT_EQ(SetParent(other, a), 0); // not into its own child
    EXPECT_TRUE(IsChild(other, a));
    POINT p{1, 2};
    // Both top and b start at (0, 0) without a border, so the conversion adds nothing in either
    // direction.
    ClientToScreen(b, &p);
    EXPECT_EQ(p, (POINT{1, 2}));
    ScreenToClient(b, &p);
    EXPECT_EQ(p, (POINT{1, 2}));
    EXPECT_EQ(GetWindowLong(a, GWL_STYLE) & WS_CHILD, LONG(WS_CHILD));
}

// ---- The caret ----------------------------------------------------------------------------------
TEST_F(WindowTest, TheCaretBlinksOnTheClockAndSurvivesRepaints) {
    constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
    HWND top = Make(0, {0, 0, 100, 100}, kWhite);
    Pump();
    // Without a bitmap the caret is a solid block, here 2 wide and 10 high. At (5, 5) it covers
    // columns 5 and 6 and rows 5 to 14, which the pixel checks below follow.
    ASSERT_TRUE(CreateCaret(top, 0, 2, 10));
    SetCaretPos(5, 5);
    EXPECT_EQ(Pixel(5, 5), kWhite); // created hidden
    ShowCaret(top);
    EXPECT_EQ(Pixel(5, 5), kBlack);
    EXPECT_EQ(Pixel(6, 14), kBlack);
    EXPECT_EQ(Pixel(7, 5), kWhite);
    InvalidateRect(top, nullptr, TRUE);
    Pump(); // the window paints white over it; the caret comes back
    EXPECT_EQ(Pixel(5, 5), kBlack);
    // One blink period turns the caret off, and the pixels beneath must come back; a second one
    // turns it on again.
    user::AdvanceClock(GetCaretBlinkTime());
    Pump();
    EXPECT_EQ(Pixel(5, 5), kWhite);
    user::AdvanceClock(GetCaretBlinkTime());
    Pump();
    EXPECT_EQ(Pixel(5, 5), kBlack);
    SetCaretPos(20, 5); // moving shows it at once at the new place only
    EXPECT_EQ(Pixel(5, 5), kWhite);
    EXPECT_EQ(Pixel(20, 5), kBlack);
    // Hiding gives back the pixels but keeps the position, which can still be asked for.
    HideCaret(top);
    EXPECT_EQ(Pixel(20, 5), kWhite);
    POINT p;
    EXPECT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(p, (POINT{20, 5}));
    DestroyWindow(top);
    EXPECT_FALSE(GetCaretPos(&p)); // the caret went with its window
    EXPECT_FALSE(ShowCaret(0));
}

// ---- Timers and the setting-change notices ----------------------------------------------------
TEST_F(WindowTest, TimersFireOnTheFrontEndsClockAndSettingChangesAreBroadcast) {
    HWND top = Make(0, {0, 0, 100, 100}, kGray);
    Pump();
    SetTimer(top, 7, 100, nullptr);
    Clear();
    // One unit short of the period nothing may fire; the next step reaches 100 and gives exactly
    // one WM_TIMER.
    user::AdvanceClock(99);
    Pump();
    EXPECT_TRUE(MessagesOf(top).empty());
    user::AdvanceClock(1);
    Pump();
    EXPECT_EQ(MessagesOf(top), std::vector<UINT>{WM_TIMER});
    EXPECT_TRUE(KillTimer(top, 7));
    // The timer is already gone, so a second removal reports failure.
    EXPECT_FALSE(KillTimer(top, 7));

    Clear();
    SetWindowsNT(true);
    Pump();
    EXPECT_EQ(MessagesOf(top), std::vector<UINT>{WM_WININICHANGE});

    Clear();
    int index = COLOR_WINDOW;
    COLORREF c = RGB(1, 2, 3);
    // The notice is sent inside the call, so the log is read without a Pump. Repainting in the new
    // colours would follow only when the queue runs.
    SetSysColors(1, &index, &c);
    EXPECT_EQ(MessagesOf(top), std::vector<UINT>{WM_SYSCOLORCHANGE});
}

} // namespace
