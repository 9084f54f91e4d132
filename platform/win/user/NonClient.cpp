// The window manager's part of every window: the non-client layout (frame, caption, scroll
// bars), its drawing in the old look (3.10) and the new look (3.95), hit testing, scroll-bar
// tracking, and the default window procedure.
//
// Layout, in window coordinates, for a frame of thickness F (border 1, dialog frame, sizing
// frame) and a caption band of height C: the caption runs from F to F + C across the inside of
// the frame, the client area starts below it, and the vertical and horizontal scroll bars take
// the client area's right and bottom strips. Scroll bars are drawn by the same rules as the
// grid's pictures of them: arrow bitmaps of the system, a track (solid or dithered on the new
// look) and a thumb whose travel ends exactly at the track's ends.
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"
#include "platform/win/user/UserInternal.h"
#include "platform/win/user/WindowSystem.h"
#include <algorithm>
#include <cstring>

namespace win::user {
namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both have to be present; testing
// for a non-zero result would give a caption to a window with a plain border.
bool HasCaption(const Wnd& w) {
    return (w.style & WS_CAPTION) == WS_CAPTION;
}

// The first matching style wins, with the sizing frame ahead of the dialog frame and the thin
// border. A captioned window has both WS_CAPTION bits, so it gets the dialog frame through
// WS_EX_DLGMODALFRAME and otherwise the border.
int FrameThickness(const Wnd& w) {
    int f = 0;
    if (w.style & WS_THICKFRAME)
        f = GetSystemMetrics(SM_CXFRAME);
    else if ((w.style & WS_CAPTION) == WS_DLGFRAME || (w.exStyle & WS_EX_DLGMODALFRAME))
        f = GetSystemMetrics(SM_CXDLGFRAME);
    else if (w.style & WS_BORDER)
        f = GetSystemMetrics(SM_CXBORDER);
    return f;
}

// The sunken edge exists on the new look alone; the old look ignores the style and gives the
// client area those pixels.
int ClientEdge(const Wnd& w) {
    return (w.exStyle & WS_EX_CLIENTEDGE) && NewLookInForce() ? GetSystemMetrics(SM_CXEDGE) : 0;
}

// The caption band: the old look's SM_CYCAPTION counts the frame line it shares with the
// border above it.
int CaptionHeight(const Wnd& w) {
    if (!HasCaption(w)) return 0;
    int c = GetSystemMetrics(SM_CYCAPTION);
    return NewLookInForce() ? c : c - GetSystemMetrics(SM_CYBORDER);
}

// The parts of one scroll bar in window coordinates, worked out afresh by Geometry for each use,
// so drawing, hit testing and dragging agree. The rectangles are filled in only if shown is true,
// and thumb and travel only if hasThumb is.
struct BarGeometry {
    bool shown = false;
    bool vertical = true;
    RECT bar, first, second, track, thumb;
    bool hasThumb = false;
    int travel = 0; // the offsets the thumb can take: 0 .. travel
};

BarGeometry Geometry(const Wnd& w, int which) {
    BarGeometry g;
    g.vertical = which == SB_VERT;
    DWORD bit = g.vertical ? WS_VSCROLL : WS_HSCROLL;
    if (!(w.style & bit)) return g;
    g.shown = true;
    const RECT& c = w.client;
    const bool nl = NewLookInForce();
    if (g.vertical) {
        int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYVSCROLL);
        // The bar lies just outside the client rectangle, in the strip that ComputeClientRect took
        // away from it.
        g.bar = {c.right, c.top, c.right + cx, c.bottom};
        g.first = {g.bar.left, g.bar.top, g.bar.right, g.bar.top + cy};
        g.second = {g.bar.left, g.bar.bottom - cy, g.bar.right, g.bar.bottom};
        g.track = {g.bar.left, g.first.bottom, g.bar.right, g.second.top};
        int len = Height(g.track);
        int n = nl ? cy + 2 : cy; // the thumb rectangle is n - 2 long
        const ScrollBar& sb = w.bars[SB_VERT];
        // Without a range, or with a track shorter than an arrow, there is no thumb. The first
        // test also keeps the division below from dividing by zero.
        if (sb.max > sb.min && len >= cy) {
            // With a bar 100 long and arrows of 16 the track is 68. On the new look n is 18, the
            // thumb 16 and the travel 52; on the old look n is 16, the thumb 14 and the travel 54.
            // At the highest position the thumb ends exactly at the track's end.
            g.travel = len - n + 2;
            // The product is formed in 64 bits because travel times a large position can exceed an
            // int. Position 50 of 0 to 100 with a travel of 52 gives offset 26.
            int off = int(int64_t(g.travel) * (sb.pos - sb.min) / (sb.max - sb.min));
            g.thumb = {g.track.left, g.track.top + off, g.track.right, g.track.top + off + n - 2};
            g.hasThumb = true;
        }
    } else {
        int cx = GetSystemMetrics(SM_CXHSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
        g.bar = {c.left, c.bottom, c.right, c.bottom + cy};
        g.first = {g.bar.left, g.bar.top, g.bar.left + cx, g.bar.bottom};
        g.second = {g.bar.right - cx, g.bar.top, g.bar.right, g.bar.bottom};
        g.track = {g.first.right, g.bar.top, g.second.left, g.bar.bottom};
        int len = Width(g.track);
        // The horizontal bar repeats the vertical rules along x, with the arrow's width in place
        // of its height.
        int n = nl ? cx + 2 : cx;
        const ScrollBar& sb = w.bars[SB_HORZ];
        if (sb.max > sb.min && len >= cx) {
            g.travel = len - n + 2;
            int off = int(int64_t(g.travel) * (sb.pos - sb.min) / (sb.max - sb.min));
            g.thumb = {g.track.left + off, g.track.top, g.track.left + off + n - 2, g.track.bottom};
            g.hasThumb = true;
        }
    }
    return g;
}

// ---- Drawing helpers --------------------------------------------------------------------------
void Fill(HDC dc, RECT r, int color) {
    // System colour brushes belong to the system, so nothing here deletes them.
    FillRect(dc, &r, GetSysColorBrush(color));
}
void Frame(HDC dc, RECT r, int color) {
    FrameRect(dc, &r, GetSysColorBrush(color));
}

// Top and left edges in one colour, bottom and right in another; the rectangle shrinks by 1.
void Edge(HDC dc, RECT& r, int topLeft, int bottomRight) {
    // The top and left strokes stop one pixel short, so the top-right and bottom-left corners take
    // the bottom-right colour. The shrunken rectangle goes back to the caller, so successive calls
    // draw nested edges.
    Fill(dc, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    InflateRect(&r, -1, -1);
}

// Takes over the bitmap and deletes it after drawing, so it must be given a handle the caller no
// longer needs, such as the result of LoadBitmap in DrawBar. A null handle draws nothing.
void DrawBitmapAt(HDC dc, HBITMAP bmp, int x, int y) {
    if (!bmp) return;
    BITMAP bm;
    GetObject(bmp, sizeof bm, &bm);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

void DrawTrack(HDC dc, RECT t, bool vertical) {
    if (!NewLookInForce()) {
        Frame(dc, t, COLOR_WINDOWFRAME);
        // The rectangle shrinks across the bar but not along it, so the fill keeps the two long
        // outline lines and covers the short ones next to the arrows.
        if (vertical)
            InflateRect(&t, -1, 0);
        else
            InflateRect(&t, 0, -1);
        Fill(dc, t, COLOR_SCROLLBAR);
        return;
    }
    COLORREF bar = GetSysColor(COLOR_SCROLLBAR);
    // A scroll-bar colour equal to the window or button face would not stand out as a track, so it
    // is mixed with a second colour in a checkerboard.
    bool dither = bar == GetSysColor(COLOR_WINDOW) || bar == GetSysColor(COLOR_BTNFACE);
    if (!dither) {
        Fill(dc, t, COLOR_SCROLLBAR);
        return;
    }
    // The second colour is the button face unless the bar already has that colour, in which case
    // it is the highlight; otherwise both halves of the pattern would be the same.
    COLORREF second = GetSysColor(COLOR_BTNFACE) == bar ? GetSysColor(COLOR_BTNHIGHLIGHT)
                                                        : GetSysColor(COLOR_BTNFACE);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP pat = CreateCompatibleBitmap(dc, 8, 8);
    HGDIOBJ old = SelectObject(mem, pat);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(mem, x, y, (x + y) % 2 ? second : bar);
    // The bitmap leaves the memory DC before the brush is made from it, since a bitmap still
    // selected in a DC should not be used for a pattern brush.
    SelectObject(mem, old);
    DeleteDC(mem);
    HBRUSH brush = CreatePatternBrush(pat);
    FillRect(dc, &t, brush);
    DeleteObject(brush);
    DeleteObject(pat);
}

void DrawThumb(HDC dc, RECT th) {
    if (NewLookInForce()) {
        Edge(dc, th, COLOR_BTNFACE, COLOR_WINDOWFRAME);
        Edge(dc, th, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
        Fill(dc, th, COLOR_BTNFACE);
        return;
    }
    RECT in = th;
    Edge(dc, in, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    Fill(dc, in, COLOR_BTNFACE);
    // The shadow doubled along the bottom and the right, and a black outline just outside.
    Fill(dc, {th.left + 1, th.bottom - 2, th.right - 1, th.bottom - 1}, COLOR_BTNSHADOW);
    Fill(dc, {th.right - 2, th.top + 1, th.right - 1, th.bottom - 1}, COLOR_BTNSHADOW);
    // The outline lies one pixel outside the thumb, so at either end of its travel it overlaps the
    // arrow's edge. DrawBar therefore draws the thumb after the track and the arrows.
    InflateRect(&th, 1, 1);
    Frame(dc, th, COLOR_WINDOWFRAME);
}

void DrawBar(HDC dc, const BarGeometry& g) {
    if (!g.shown) return;
    // Greyed arrows belong to the new look; the old look shows the normal arrows even if there is
    // nothing to scroll.
    bool inactive = NewLookInForce() && !g.hasThumb;
    UINT first = g.vertical ? (inactive ? OBM_UPARROWI : OBM_UPARROW)
                            : (inactive ? OBM_LFARROWI : OBM_LFARROW);
    UINT second = g.vertical ? (inactive ? OBM_DNARROWI : OBM_DNARROW)
                             : (inactive ? OBM_RGARROWI : OBM_RGARROW);
    DrawTrack(dc, g.track, g.vertical);
    DrawBitmapAt(dc, LoadBitmap(0, first), g.first.left, g.first.top);
    DrawBitmapAt(dc, LoadBitmap(0, second), g.second.left, g.second.top);
    if (g.hasThumb) DrawThumb(dc, g.thumb);
}

// Fills the corner where the two bars meet. Each bar ends level with the client area, so with both
// present neither covers this square.
void DrawSizeBox(HDC dc, const Wnd& w) {
    if ((w.style & (WS_VSCROLL | WS_HSCROLL)) != (WS_VSCROLL | WS_HSCROLL)) return;
    RECT b{w.client.right, w.client.bottom, w.client.right + GetSystemMetrics(SM_CXVSCROLL),
           w.client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    Fill(dc, b, NewLookInForce() ? COLOR_BTNFACE : COLOR_SCROLLBAR);
}

// ---- Frames and captions ----------------------------------------------------------------------
bool IsActiveFrame(const Wnd& w) {
    return GetActiveWindow() == w.handle;
}

// Draws the frame as rings from the outside in: a dark line, f - 2 rings of the band colour and a
// dark line again. For f = 4 the lines are rings 0 and 3 and the band is rings 1 and 2.
void DrawOldFrame(HDC dc, const Wnd& w, RECT r, int f, bool active) {
    if (f <= 0) return;
    Frame(dc, r, COLOR_WINDOWFRAME);
    if (f == 1) return;
    InflateRect(&r, -1, -1);
    // A frame without WS_THICKFRAME takes the caption colours, so a dialog's band matches its
    // title.
    bool dialog = !(w.style & WS_THICKFRAME);
    int band = dialog ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                      : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    for (int i = 1; i < f - 1; ++i) {
        Frame(dc, r, band);
        InflateRect(&r, -1, -1);
    }
    Frame(dc, r, COLOR_WINDOWFRAME);
}

void DrawNewFrame(HDC dc, const Wnd& w, RECT r, int f, bool active) {
    if (f <= 0) return;
    if (f == 1) {
        Frame(dc, r, COLOR_WINDOWFRAME);
        return;
    }
    Edge(dc, r, COLOR_BTNFACE, COLOR_WINDOWFRAME);
    Edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    int band = (w.style & WS_THICKFRAME) ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                         : COLOR_BTNFACE;
    // The two edges above have used two pixels and shrunk the rectangle twice, so the band starts
    // at ring 2; a frame of thickness 2 has none.
    for (int i = 2; i < f; ++i) {
        Frame(dc, r, band);
        InflateRect(&r, -1, -1);
    }
}

// One button of the caption with the hit code it answers to. DrawCaption and NonClientHitTest take
// theirs from the same list, so a button is hit exactly where it was drawn.
struct CaptionButton {
    int hit;
    RECT r;
};

// The caption buttons of the look, right to left, in window coordinates.
std::vector<CaptionButton> CaptionButtons(const Wnd& w) {
    std::vector<CaptionButton> out;
    if (!HasCaption(w)) return out;
    int f = FrameThickness(w);
    int c = CaptionHeight(w);
    int right = Width(w.rect) - f;
    if (NewLookInForce()) {
        int bw = 16, bh = c - 5, top = f + 2;
        // In a window 200 wide with a frame of 4, x starts at 194: the close button covers 178 to
        // 194, the maximize button 160 to 176 after a gap of 2, and the minimize button 144 to
        // 160, touching it.
        int x = right - 2;
        if (w.style & WS_SYSMENU) {
            out.push_back({HTCLOSE, {x - bw, top, x, top + bh}});
            x -= bw + 2;
        }
        if (w.style & WS_MAXIMIZEBOX) {
            out.push_back({HTMAXBUTTON, {x - bw, top, x, top + bh}});
            x -= bw;
        }
        if (w.style & WS_MINIMIZEBOX) out.push_back({HTMINBUTTON, {x - bw, top, x, top + bh}});
        if (w.style & WS_SYSMENU) out.push_back({HTSYSMENU, {f + 1, f + 1, f + 17, f + c - 2}});
    } else {
        // The old look has no close button. Its buttons are c - 1 high, which leaves the caption's
        // last row for the dark line, and the extra 1 taken from x after the maximize button is
        // the column for a divider.
        int bw = c - 1, x = right;
        if (w.style & WS_MAXIMIZEBOX) {
            out.push_back({HTMAXBUTTON, {x - bw, f, x, f + c - 1}});
            x -= bw + 1;
        }
        if (w.style & WS_MINIMIZEBOX) out.push_back({HTMINBUTTON, {x - bw, f, x, f + c - 1}});
        if (w.style & WS_SYSMENU) out.push_back({HTSYSMENU, {f, f, f + bw, f + c - 1}});
    }
    return out;
}

// Row i counted from the tip is 2 * i + 1 pixels wide, so four rows measure 1, 3, 5 and 7.
// Pointing down puts the same rows in reverse order.
void DrawTriangle(HDC dc, int cx, int top, int rows, bool up) {
    for (int i = 0; i < rows; ++i) {
        int row = up ? top + i : top + rows - 1 - i;
        Fill(dc, {cx - i, row, cx + i + 1, row + 1}, COLOR_BTNTEXT);
    }
}

void DrawOldButton(HDC dc, const CaptionButton& b) {
    RECT r = b.r;
    if (b.hit == HTSYSMENU) {
        Fill(dc, r, COLOR_BTNFACE);
        Fill(dc, {r.right, r.top, r.right + 1, r.bottom}, COLOR_WINDOWFRAME);
        int cy = (r.top + r.bottom) / 2;
        RECT bar{r.left + 3, cy - 2, r.right - 3, cy + 1};
        // The bar's shadow is drawn first, one pixel down and right, so that the bar and its
        // outline cover all but its lower and right rim.
        Fill(dc, {bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1}, COLOR_BTNSHADOW);
        Fill(dc, bar, COLOR_BTNHIGHLIGHT);
        Frame(dc, bar, COLOR_WINDOWFRAME);
        return;
    }
    // The divider lies one pixel left of the button's own rectangle, in the column CaptionButtons
    // leaves free, so a click on it does not hit the button.
    Fill(dc, {r.left - 1, r.top, r.left, r.bottom}, COLOR_WINDOWFRAME);
    Edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    Fill(dc, r, COLOR_BTNFACE);
    int cx = (r.left + r.right) / 2;
    DrawTriangle(dc, cx, (r.top + r.bottom) / 2 - 2, 4, b.hit == HTMAXBUTTON);
}

void DrawNewButton(HDC dc, const CaptionButton& b) {
    RECT r = b.r;
    if (b.hit == HTSYSMENU) {
        // A small window picture stands for the system menu.
        RECT icon{r.left + 1, r.top + 1, r.left + 15, r.top + 13};
        Fill(dc, icon, COLOR_WINDOW);
        Fill(dc, {icon.left, icon.top, icon.right, icon.top + 3}, COLOR_ACTIVECAPTION);
        Frame(dc, icon, COLOR_WINDOWFRAME);
        return;
    }
    Edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME);
    Edge(dc, r, COLOR_BTNFACE, COLOR_BTNSHADOW);
    Fill(dc, r, COLOR_BTNFACE);
    // The edges have taken 4 of the 16 pixels of width by now, and this inset leaves a symbol area
    // 8 wide.
    int l = r.left + 2, t = r.top + 1, rr = r.right - 2, bb = r.bottom - 1;
    switch (b.hit) {
    case HTCLOSE:
        // Both diagonals of the cross advance one pixel per row, and the smaller side limits the
        // rows, so neither leaves the symbol area.
        for (int i = 0; i < std::min(rr - l, bb - t); ++i) {
            Fill(dc, {l + i, t + i, l + i + 2, t + i + 1}, COLOR_BTNTEXT);
            Fill(dc, {rr - i - 2, t + i, rr - i, t + i + 1}, COLOR_BTNTEXT);
        }
        break;
    case HTMAXBUTTON:
        Frame(dc, {l, t, rr, bb}, COLOR_BTNTEXT);
        Fill(dc, {l, t, rr, t + 2}, COLOR_BTNTEXT);
        break;
    case HTMINBUTTON:
        Fill(dc, {l + 1, bb - 2, l + 7, bb}, COLOR_BTNTEXT);
        break;
    default:
        break;
    }
}

// The caption's font for one drawing: the bold system font on the old look, a small bold sans
// face on the new look (made and deleted each time, so the window system keeps no GDI object).
class CaptionFont {
  public:
    CaptionFont()
        : made_(NewLookInForce() ? CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                              0, "MS Sans Serif")
                                 : 0) {}
    // The font must be out of the DC by the time this runs, which is why DrawCaption selects the
    // old font back before its CaptionFont goes out of scope.
    ~CaptionFont() {
        if (made_) DeleteObject(made_);
    }
    // A copy would hold the same handle and delete it a second time.
    CaptionFont(const CaptionFont&) = delete;
    CaptionFont& operator=(const CaptionFont&) = delete;
    // Falls back to the system font on the old look or if the font could not be made. That stock
    // font is never stored in made_, so the destructor leaves it alone.
    HFONT Get() const { return made_ ? made_ : HFONT(GetStockObject(SYSTEM_FONT)); }

  private:
    HFONT made_;
};

void DrawCaption(HDC dc, const Wnd& w, bool active) {
    if (!HasCaption(w)) return;
    int f = FrameThickness(w);
    int c = CaptionHeight(w);
    int right = Width(w.rect) - f;
    // The band leaves out the last row of the caption, which gets its own colour as the separating
    // line below.
    RECT band{f, f, right, f + c - 1};
    Fill(dc, band, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(dc, {f, f + c - 1, right, f + c}, NewLookInForce() ? COLOR_BTNFACE : COLOR_WINDOWFRAME);
    RECT text = band;
    auto buttons = CaptionButtons(w);
    for (const CaptionButton& b : buttons) {
        if (NewLookInForce())
            DrawNewButton(dc, b);
        else
            DrawOldButton(dc, b);
        // The title gets the room between the control-menu box and the leftmost of the other
        // buttons. Taking the maximum and minimum makes the result independent of the order of the
        // list.
        if (b.hit == HTSYSMENU)
            text.left = std::max(text.left, b.r.right + 1);
        else
            text.right = std::min(text.right, b.r.left - 1);
    }
    CaptionFont font;
    HGDIOBJ oldFont = SelectObject(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (NewLookInForce())
        text.left += 2;
    else
        fmt |= DT_CENTER;
    DrawText(dc, w.text.c_str(), int(w.text.size()), &text, fmt);
    SelectObject(dc, oldFont);
}

void DrawClientEdge(HDC dc, const Wnd& w) {
    int e = ClientEdge(w);
    if (!e) return;
    int f = FrameThickness(w);
    // The edge runs inside the frame and below the caption, around the scroll bars as well,
    // because ComputeClientRect takes off the edge first and the bars after it.
    RECT r{f, f + CaptionHeight(w), Width(w.rect) - f, Height(w.rect) - f};
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Edge(dc, r, COLOR_WINDOWFRAME, COLOR_BTNFACE);
}

// ---- Scroll-bar tracking ----------------------------------------------------------------------
// What a button-down in the frame started: a scroll-bar part, or moving the window by its
// caption (Move).
enum class Part { None, First, PageFirst, Thumb, PageSecond, Second, Move };

// The mouse gesture in progress, of which there can be one at a time. NonClientButtonDown fills it
// in, ScrollTrackMove follows the pointer with it, and ScrollTrackUp or a cancel clears it. A zero
// hwnd means that nothing is being tracked.
struct Tracking {
    HWND hwnd = 0;
    int bar = SB_VERT;
    Part part = Part::None;
    int grab = 0; // mouse offset inside the thumb along the bar
    // The last position reported during a drag, kept so that mouse moves that do not change it
    // send nothing.
    int trackPos = 0;
    POINT from; // Move: the pointer at the button-down and the window's position then
    POINT origin;
};
Tracking g_track;

// Expects a point inside the bar. The arrows are tested first, so they still answer if there is no
// thumb; what remains after the thumb is the track before or after it.
Part PartAt(const BarGeometry& g, POINT p) {
    if (PtInRect(&g.first, p)) return Part::First;
    if (PtInRect(&g.second, p)) return Part::Second;
    if (!g.hasThumb) return Part::None;
    if (PtInRect(&g.thumb, p)) return Part::Thumb;
    int along = g.vertical ? p.y : p.x;
    int thumbStart = g.vertical ? g.thumb.top : g.thumb.left;
    return along < thumbStart ? Part::PageFirst : Part::PageSecond;
}

// The left and right codes of a horizontal bar have the same values as the up and down codes, so
// one mapping serves both directions.
WPARAM CodeOf(Part p) {
    switch (p) {
    case Part::First:
        return SB_LINEUP;
    case Part::PageFirst:
        return SB_PAGEUP;
    case Part::PageSecond:
        return SB_PAGEDOWN;
    case Part::Second:
        return SB_LINEDOWN;
    default:
        return SB_THUMBTRACK;
    }
}

// The code fills wParam by itself and the position travels in the low word of lParam, so a handler
// must not look for the position in the high word of wParam as 32-bit Windows programs do.
void SendScroll(HWND h, int bar, WPARAM code, int pos) {
    SendMessage(h, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(pos, 0));
}

POINT ToWindow(const Wnd& w, POINT screen) {
    POINT o = WindowOrigin(w);
    return {screen.x - o.x, screen.y - o.y};
}

// Reverses the calculation in Geometry, turning a pointer position into a scroll position. It
// reads g_track.grab, so that field must hold the offset of the current drag when this is called.
int ThumbPosAt(const Wnd& w, int bar, POINT screen) {
    BarGeometry g = Geometry(w, bar);
    const ScrollBar& sb = w.bars[bar];
    if (!g.hasThumb || g.travel <= 0) return sb.pos;
    POINT p = ToWindow(w, screen);
    // Subtracting the grab offset keeps the thumb under the point where it was seized, so it does
    // not jump when the drag begins.
    int along = (g.vertical ? p.y - g.track.top : p.x - g.track.left) - g_track.grab;
    along = std::clamp(along, 0, g.travel);
    // Half the travel is added to round to the nearest position. With a travel of 52 and a range
    // of 0 to 100, offset 26 gives (2600 + 26) / 52 = 50 and offset 52 gives 100, so both ends can
    // be reached.
    return sb.min + int((int64_t(along) * (sb.max - sb.min) + g.travel / 2) / g.travel);
}

} // namespace

// Returns the client area in window coordinates for a window of the given size. For 200 x 100 with
// a frame of 4, a caption of 18, no client edge and a vertical bar of 16, that is left 4, top 22,
// right 180 and bottom 96.
RECT ComputeClientRect(const Wnd& w, int width, int height) {
    if (w.handle == DesktopHandle()) return {0, 0, width, height};
    int f = FrameThickness(w) + ClientEdge(w);
    RECT c{f, f + CaptionHeight(w), width - f, height - f};
    if (w.style & WS_VSCROLL) c.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w.style & WS_HSCROLL) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window too small for its frame and bars gets an empty client area and not one with its
    // sides crossed.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

int NonClientHitTest(const Wnd& w, POINT screen) {
    POINT p = ToWindow(w, screen);
    RECT all{0, 0, Width(w.rect), Height(w.rect)};
    if (!PtInRect(&all, p)) return HTNOWHERE;
    // The client area, the bars and the caption are ruled out first, so the code from the style
    // test downwards deals with the frame and with leftovers such as the square between two scroll
    // bars.
    if (PtInRect(&w.client, p)) return HTCLIENT;
    for (int bar : {SB_VERT, SB_HORZ}) {
        BarGeometry g = Geometry(w, bar);
        if (g.shown && PtInRect(&g.bar, p)) return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
    }
    int f = FrameThickness(w);
    int c = CaptionHeight(w);
    if (c && p.y >= f && p.y < f + c && p.x >= f && p.x < all.right - f) {
        for (const CaptionButton& b : CaptionButtons(w))
            if (PtInRect(&b.r, p)) return b.hit;
        return HTCAPTION;
    }
    if (!(w.style & WS_THICKFRAME) || f == 0) return HTBORDER;
    // The corners reach as far along each side as a caption is high, further than the frame is
    // thick, so they are easier to hit. With a frame of 4 and a reach of 20, the point (15, 2) is
    // the top-left corner and (50, 2) the top side in a wide window.
    int corner = GetSystemMetrics(SM_CYCAPTION);
    bool left = p.x < f, right = p.x >= all.right - f, top = p.y < f,
         bottom = p.y >= all.bottom - f;
    bool nearLeft = p.x < corner, nearRight = p.x >= all.right - corner;
    bool nearTop = p.y < corner, nearBottom = p.y >= all.bottom - corner;
    // The corners have to be tested before the sides, because a point in a corner also lies on at
    // least one side.
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    // Reached by points inside a sizing frame that belong to no other part, such as the square
    // between the scroll bars.
    return HTBORDER;
}

// Draws everything outside the client area. The frame goes first, then the caption and the client
// edge, and the bars and their corner last. The desktop and windows that are not visible are
// skipped.
void PaintFrame(Wnd& w) {
    if (w.handle == DesktopHandle() || !VisibleChain(w)) return;
    HDC dc = GetWindowDC(w.handle);
    if (!dc) return;
    // Only the frame: the client area is the window's own.
    ExcludeClipRect(dc, w.client.left, w.client.top, w.client.right, w.client.bottom);
    bool active = IsActiveFrame(w);
    RECT r{0, 0, Width(w.rect), Height(w.rect)};
    int f = FrameThickness(w);
    if (NewLookInForce())
        DrawNewFrame(dc, w, r, f, active);
    else
        DrawOldFrame(dc, w, r, f, active);
    DrawCaption(dc, w, active);
    DrawClientEdge(dc, w);
    DrawBar(dc, Geometry(w, SB_VERT));
    DrawBar(dc, Geometry(w, SB_HORZ));
    DrawSizeBox(dc, w);
    ReleaseDC(w.handle, dc);
}

// Redraws one bar after its position or range has changed, without touching the rest of the frame.
void PaintScrollBar(Wnd& w, int bar) {
    if (!VisibleChain(w)) return;
    BarGeometry g = Geometry(w, bar);
    if (!g.shown) return;
    HDC dc = GetWindowDC(w.handle);
    if (!dc) return;
    DrawBar(dc, g);
    ReleaseDC(w.handle, dc);
}

// Starts what a press in the frame stands for. Scroll bars and the caption begin a gesture that
// ScrollTrackMove and ScrollTrackUp carry on, while the caption's buttons act at once on the
// press.
LRESULT NonClientButtonDown(Wnd& w, int hit, POINT screen) {
    HWND h = w.handle;
    switch (hit) {
    case HTVSCROLL:
    case HTHSCROLL: {
        int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
        BarGeometry g = Geometry(w, bar);
        POINT p = ToWindow(w, screen);
        Part part = PartAt(g, p);
        if (part == Part::None) return 0;
        // The gesture is recorded before the scroll message goes out, because the handler may run
        // any code, even destroying the window. Nothing reads w after that message.
        g_track = {h, bar, part, 0, w.bars[bar].pos, {}, {}};
        // Seizing the thumb sends nothing yet and just notes where it was held; the arrows and the
        // track send their code at once.
        if (part == Part::Thumb)
            g_track.grab = g.vertical ? p.y - g.thumb.top : p.x - g.thumb.left;
        else
            SendScroll(h, bar, CodeOf(part), w.bars[bar].pos);
        return 0;
    }
    case HTCAPTION:
        // Only top-level windows are moved by their caption; a press on a child's caption starts
        // nothing.
        if (IsTopLevel(w)) {
            g_track = {};
            g_track.hwnd = h;
            g_track.part = Part::Move;
            g_track.from = screen;
            g_track.origin = {w.rect.left, w.rect.top};
        }
        break;
    case HTSYSMENU:
        // The menu opens below the box, the window keeping the activation and the focus.
        for (const CaptionButton& b : CaptionButtons(w))
            if (b.hit == HTSYSMENU) {
                POINT o = WindowOrigin(w);
                // The button's rectangle is in window coordinates, so the window's origin is added
                // to place the menu on the screen.
                OpenSystemMenu(h, {o.x + b.r.left, o.y + b.r.bottom + 1});
            }
        break;
    case HTCLOSE:
        // The command goes out as a message, so the window's own procedure can act on it or refuse
        // it before DefWindowProc carries it out.
        SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(screen.x, screen.y));
        break;
    case HTMAXBUTTON:
        SendMessage(h, WM_SYSCOMMAND, SC_MAXIMIZE, MAKELPARAM(screen.x, screen.y));
        break;
    case HTMINBUTTON:
        SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, MAKELPARAM(screen.x, screen.y));
        break;
    default:
        break;
    }
    return 0;
}

// True while a caption move is running as well as during scrolling. A window destroyed in the
// middle of a gesture makes it false.
bool ScrollTracking() {
    return g_track.hwnd != 0 && W(g_track.hwnd);
}

void ScrollTrackMove(POINT screen) {
    Wnd* w = W(g_track.hwnd);
    if (w && g_track.part == Part::Move) {
        // The new place is worked out from the start of the gesture, so rounding or skipped moves
        // cannot add up. A window at (100, 50) seized at (120, 60) goes to (110, 55) when the
        // pointer reaches (130, 65).
        SetWindowPos(g_track.hwnd, 0, g_track.origin.x + screen.x - g_track.from.x,
                     g_track.origin.y + screen.y - g_track.from.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // The arrows and the track do nothing while the pointer moves; only a held thumb follows it.
    if (!w || g_track.part != Part::Thumb) return;
    int pos = ThumbPosAt(*w, g_track.bar, screen);
    if (pos == g_track.trackPos) return;
    g_track.trackPos = pos;
    SendScroll(g_track.hwnd, g_track.bar, SB_THUMBTRACK, pos);
}

void ScrollTrackUp(POINT screen) {
    Tracking t = g_track;
    // Cleared before any message is sent, so a handler sees no gesture running.
    g_track = {};
    if (!W(t.hwnd) || t.part == Part::Move) return;
    if (t.part == Part::Thumb) {
        Wnd* w = W(t.hwnd);
        // ThumbPosAt reads the grab offset from the shared state, which has just been cleared, so
        // it is put back for this one call.
        g_track.grab = t.grab;
        int pos = ThumbPosAt(*w, t.bar, screen);
        g_track.grab = 0;
        SendScroll(t.hwnd, t.bar, SB_THUMBPOSITION, pos);
    }
    // The handler of the previous message may have destroyed the window, so the handle is looked
    // up again. The end code follows presses on arrows and track as well as thumb drags.
    if (W(t.hwnd)) SendScroll(t.hwnd, t.bar, SB_ENDSCROLL, 0);
}

// Drops the gesture silently: unlike ScrollTrackUp, it sends neither a final position nor
// SB_ENDSCROLL.
void CancelScrollTracking() {
    g_track = {};
}
void ResetNonClient() {
    g_track = {};
}

} // namespace win::user

namespace win {
using namespace win::user;

namespace {

// Finds the bar's state for the functions below. It returns null for an unknown window or a bar
// other than these two, and then leaves *out as it was.
ScrollBar* BarOf(HWND window, int bar, Wnd** out) {
    Wnd* w = W(window);
    if (!w || (bar != SB_VERT && bar != SB_HORZ)) return nullptr;
    *out = w;
    return &w->bars[bar];
}

void ShowBar(Wnd& w, int bar, bool show) {
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // Nothing changes if the bar is already as wanted, which saves working out the client area
    // again.
    if (bool(w.style & bit) == show) return;
    if (show)
        w.style |= bit;
    else
        w.style &= ~bit;
    // The bar takes its strip from the client area, so a changed style bit makes the stored client
    // rectangle out of date.
    RecomputeClient(w);
}

HBRUSH BackgroundBrush(const WndClass& c, bool* temporary) {
    *temporary = false;
    if (c.background == 0) return 0;
    // Small values are a system colour index plus one, the form RegisterBoxClass uses; larger ones
    // are real brush handles. Neither kind is the caller's to delete, so *temporary stays false.
    if (c.background <= kSysColorCount) return GetSysColorBrush(int(c.background) - 1);
    return c.background;
}

LRESULT DefSetCursor(HWND h, WPARAM wParam, LPARAM lParam) {
    Wnd* w = W(h);
    if (!w) return FALSE;
    // Read as a signed 16-bit number because HTERROR is negative and would not compare equal as an
    // unsigned word.
    int hit = int16_t(LOWORD(DWORD(lParam)));
    // A child asks its parent first; a parent that sets the cursor ends the question.
    if ((w->style & WS_CHILD) && W(w->parent) && w->parent != DesktopHandle())
        if (SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // The parent's handler may have destroyed this window, so the pointer is fetched again before
    // use.
    if (!(w = W(h))) return FALSE;
    if (hit == HTERROR) {
        UINT m = HIWORD(DWORD(lParam));
        if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN) MessageBeep(0);
        SetCursor(LoadCursor(0, IDC_ARROW));
        return FALSE;
    }
    struct HitCursor {
        int hit;
        int cursor;
    };
    static constexpr HitCursor kHitCursors[] = {
        {HTLEFT, IDC_SIZEWE},       {HTRIGHT, IDC_SIZEWE},        {HTTOP, IDC_SIZENS},
        {HTBOTTOM, IDC_SIZENS},     {HTTOPLEFT, IDC_SIZENWSE},    {HTBOTTOMRIGHT, IDC_SIZENWSE},
        {HTTOPRIGHT, IDC_SIZENESW}, {HTBOTTOMLEFT, IDC_SIZENESW},
    };
    // Only the window under the pointer sets a cursor; its ancestors, asked first, pass.
    if (static_cast<HWND>(wParam) != h) return FALSE;
    if (hit == HTCLIENT) {
        if (w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        // The class has no cursor of its own, so the current one is left as it is.
        return FALSE;
    }
    // Parts without an entry in the table, such as the caption and the scroll bars, get the arrow.
    int cursor = IDC_ARROW;
    for (const HitCursor& hc : kHitCursors)
        if (hc.hit == hit) cursor = hc.cursor;
    SetCursor(LoadCursor(0, cursor));
    return TRUE;
}

} // namespace

LRESULT DefWindowProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    Wnd* w = W(h);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST:
        return NonClientHitTest(*w, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        PaintFrame(*w);
        return 0;
    case WM_NCACTIVATE:
        // wParam is not consulted, since PaintFrame asks for the active window itself. The TRUE
        // lets the change of activation go ahead.
        PaintFrame(*w);
        return TRUE;
    case WM_ACTIVATE:
        if (wParam != WA_INACTIVE && ActivatingWithFocus()) {
            HWND f = GetFocus();
            // The focus stays where it is if the window or one of its children already has it.
            if (f != h && !IsChild(h, f)) SetFocus(h);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Beginning and ending the paint marks the area as up to date; without it WM_PAINT would
        // keep coming back.
        if (BeginPaint(h, &ps)) EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        bool temporary = false;
        HBRUSH b = BackgroundBrush(*w->cls, &temporary);
        // Returning 0 reports that the background has not been erased.
        if (!b) return 0;
        RECT r;
        GetClientRect(h, &r);
        FillRect(HDC(wParam), &r, b);
        return 1;
    }
    case WM_SETCURSOR:
        return DefSetCursor(h, wParam, lParam);
    case WM_MOUSEACTIVATE:
        // A child asks its parent; the top-level window is activated.
        if ((w->style & WS_CHILD) && W(w->parent) && w->parent != DesktopHandle())
            if (LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
        return MA_ACTIVATE;
    case WM_NCLBUTTONDBLCLK:
        // A double-click on the control-menu box closes the window at once.
        if (int(wParam) == HTSYSMENU) {
            SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        }
        // Elsewhere the second press of a double-click counts as an ordinary one, so quick clicks
        // on a scroll arrow each scroll.
        return NonClientButtonDown(*w, int(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
        return NonClientButtonDown(*w, int(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_CANCELMODE:
        CancelScrollTracking();
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for the system and must be masked off
        // before comparing.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(h, WM_CLOSE, 0, 0);
            break;
        case SC_MAXIMIZE:
            ShowWindow(h, SW_SHOWMAXIMIZED);
            break;
        default:
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        // The function key codes are consecutive, so VK_F1 + 3 is F4. The command goes to the
        // top-level window, so the key also works with the focus in a child.
        if (wParam == VK_F1 + 3 && (GetKeyState(VK_MENU) & 0x8000)) { // Alt+F4
            SendMessage(TopLevelOf(*w).handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(h);
        return 0;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        if (HasCaption(*w)) PaintFrame(*w);
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        int size = int(wParam);
        if (!buffer || size <= 0) return 0;
        // The buffer size includes the terminating zero. With a size of 5, a title of "Hello!" is
        // cut to the 4 characters "Hell", the zero goes to index 4, and 4 is returned.
        int n = std::min(int(w->text.size()), size - 1);
        std::memcpy(buffer, w->text.data(), size_t(n));
        buffer[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    default:
        return 0;
    }
}

// ---- Scroll bars ------------------------------------------------------------------------------
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
    Wnd* w = nullptr;
    ScrollBar* sb = BarOf(window, bar, &w);
    if (!sb) return 0;
    int old = sb->pos;
    // std::clamp needs a lower bound no greater than the upper one, so a range with max below min
    // is treated as the single position min.
    sb->pos = std::clamp(pos, sb->min, std::max(sb->min, sb->max));
    // An unchanged position is not redrawn.
    if (redraw && sb->pos != old) PaintScrollBar(*w, bar);
    return old;
}

int GetScrollPos(HWND window, int bar) {
    Wnd* w = nullptr;
    ScrollBar* sb = BarOf(window, bar, &w);
    return sb ? sb->pos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw) {
    Wnd* w = nullptr;
    ScrollBar* sb = BarOf(window, bar, &w);
    if (!sb) return FALSE;
    sb->min = min;
    sb->max = max;
    sb->pos = std::clamp(sb->pos, min, std::max(min, max));
    HWND h = window;
    // Equal limits hide the bar and different ones show it, so setting a range can change the size
    // of the client area.
    ShowBar(*w, bar, min != max);
    // The window is looked up again after ShowBar has recomputed its client area, in case it no
    // longer exists.
    if (redraw && (w = W(h))) PaintScrollBar(*w, bar);
    return TRUE;
}

// Either pointer may be null if that limit is not wanted. On failure the limits that were asked
// for are set to 0.
BOOL GetScrollRange(HWND window, int bar, int* min, int* max) {
    Wnd* w = nullptr;
    ScrollBar* sb = BarOf(window, bar, &w);
    if (!sb) {
        if (min) *min = 0;
        if (max) *max = 0;
        return FALSE;
    }
    if (min) *min = sb->min;
    if (max) *max = sb->max;
    return TRUE;
}

// Shows or hides a bar without changing its range or position, so a bar shown again still has its
// old values.
BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
    Wnd* w = W(window);
    if (!w) return FALSE;
    if (bar == SB_BOTH) {
        ShowBar(*w, SB_VERT, show);
        // The window is looked up again between the two bars, since changing the first one
        // recomputes the client area.
        if ((w = W(window))) ShowBar(*w, SB_HORZ, show);
        return TRUE;
    }
    if (bar != SB_VERT && bar != SB_HORZ) return FALSE;
    ShowBar(*w, bar, show);
    return TRUE;
}

} // namespace win
