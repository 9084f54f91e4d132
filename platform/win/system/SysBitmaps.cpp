// The pictures of the system bitmaps, drawn pixel by pixel into GDI surfaces.
//
// Check boxes: cells of 13 x 13 in three rows of 13 (box, round, box), on a 14-pixel column
// stride for the old look and the ctl3d picture and a 13-pixel one for the new look. Where a
// cell stands and what it shows is the layout table of each picture; cells no one reads are
// left as background. Every glyph keeps its marks at the same places, so that its state shows
// at three pixels: (7, 3) the interior (window colour enabled, face colour disabled), (6, 3)
// the second colour of a grey (half-tone) interior, (6, 6) the check mark or radio dot.
//
// Scroll arrows: a framed button of the look's scroll-bar size with a black arrow, drawn for
// the up arrow and turned for the other three; the inactive ones carry a grey arrow.
#include "platform/win/system/SysBitmaps.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include <initializer_list>
#include <optional>
#include <utility>

namespace win {

namespace {

using gdi::Surface;

// The colours a picture is drawn in.
struct Palette {
    COLORREF window, frame, text, face, shadow, highlight;
};

Palette SystemPalette() {
    return {GetSysColor(COLOR_WINDOW),     GetSysColor(COLOR_WINDOWFRAME),
            GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE),
            GetSysColor(COLOR_BTNSHADOW),  GetSysColor(COLOR_BTNHIGHLIGHT)};
}

// The design colours of the ctl3d picture: a loader replaces them by system colours. It has
// no shadow or highlight colour of its own; disabled parts are half-toned instead.
constexpr Palette kCtl3dPalette = {RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 0, 0),
                                   RGB(192, 192, 192), RGB(192, 192, 192), RGB(192, 192, 192)};

class Painter {
  public:
    Painter(Surface& s, int ox = 0, int oy = 0) : s_(s), ox_(ox), oy_(oy) {}
    void Pixel(int x, int y, COLORREF c) {
        x += ox_;
        y += oy_;
        if (x >= 0 && y >= 0 && x < s_.width && y < s_.height) s_.Row(y)[x] = s_.Map(c);
    }
    void Fill(int l, int t, int r, int b, COLORREF c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) Pixel(x, y, c);
    }

  private:
    Surface& s_;
    int ox_, oy_;
};

// ---- Check-box glyphs -------------------------------------------------------------------------
constexpr int kGlyph = 13;

enum class Style { Old, New, Ctl3d };
enum class Kind { Box, Round };
enum class Mark { None, Checked, Grey };

struct Cell {
    int x, y;
    Kind kind;
    Mark mark;
    bool disabled;
};

// The disc of a round glyph: its first and last column in each row.
constexpr std::pair<int, int> kDisc[kGlyph] = {{4, 8},  {2, 10}, {1, 11}, {1, 11}, {0, 12},
                                               {0, 12}, {0, 12}, {0, 12}, {0, 12}, {1, 11},
                                               {1, 11}, {2, 10}, {4, 8}};
// The radio dot, the same way (rows 4 to 8).
constexpr std::pair<int, int> kDot[5] = {{5, 7}, {4, 8}, {4, 8}, {4, 8}, {5, 7}};
// The check mark: for columns 3 to 9, its first row (three rows each).
constexpr int kCheckTop[7] = {5, 6, 7, 6, 5, 4, 3};

bool InDisc(int x, int y) {
    return y >= 0 && y < kGlyph && x >= kDisc[y].first && x <= kDisc[y].second;
}
// Ring 0 is the disc's edge, ring 1 the edge just inside it, 2 the interior.
int DiscRing(int x, int y) {
    auto outside = [](int px, int py) { return !InDisc(px, py); };
    auto edge = [&](int px, int py) {
        return outside(px - 1, py) || outside(px + 1, py) || outside(px, py - 1) ||
               outside(px, py + 1);
    };
    if (edge(x, y)) return 0;
    bool nearEdge = false;
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        nearEdge = nearEdge || edge(x + dx, y + dy);
    return nearEdge ? 1 : 2;
}

// The interior colour of a glyph at (x, y): a grey interior is a half-tone of two colours.
COLORREF InteriorColor(const Palette& p, Style style, const Cell& c, int x, int y) {
    const COLORREF light = c.disabled ? p.face : p.window;
    if (c.mark != Mark::Grey) return light;
    const COLORREF dark = !c.disabled ? p.face : style == Style::Ctl3d ? p.text : p.shadow;
    return (x + y) % 2 == 0 ? light : dark;
}

// The colour of a check mark or dot at (x, y); the ctl3d picture half-tones a disabled one
// (no colour: the pixel keeps the interior).
std::optional<COLORREF> MarkColor(const Palette& p, Style style, const Cell& c, int x, int y) {
    if (!c.disabled) return p.text;
    if (style != Style::Ctl3d) return p.shadow;
    if ((x + y) % 2 == 0) return p.text;
    return std::nullopt;
}

// Paints the mark pixel (x, y) of a cell.
void MarkPixel(Painter& g, const Palette& p, Style style, const Cell& c, int x, int y) {
    if (auto m = MarkColor(p, style, c, x, y)) g.Pixel(x, y, *m);
}

void DrawBox(Painter& g, const Palette& p, Style style, const Cell& c) {
    const int last = kGlyph - 1;
    int inner = 1; // first interior row and column
    if (style == Style::New) {
        // Sunken frame: shadow over dark at the top and left, highlight over face below.
        g.Fill(0, 0, last, 1, p.shadow);
        g.Fill(0, 0, 1, last, p.shadow);
        g.Fill(0, last, kGlyph, kGlyph, p.highlight);
        g.Fill(last, 0, kGlyph, kGlyph, p.highlight);
        g.Fill(1, 1, last - 1, 2, p.frame);
        g.Fill(1, 1, 2, last - 1, p.frame);
        g.Fill(1, last - 1, last, last, p.face);
        g.Fill(last - 1, 1, last, last, p.face);
        inner = 2;
    } else {
        const COLORREF frame = (c.disabled && style == Style::Old) ? p.shadow : p.frame;
        g.Fill(0, 0, kGlyph, kGlyph, frame);
    }
    for (int y = inner; y < kGlyph - inner; ++y)
        for (int x = inner; x < kGlyph - inner; ++x)
            g.Pixel(x, y, InteriorColor(p, style, c, x, y));
    if (c.mark != Mark::Checked) return;
    if (style == Style::Old) {
        // The old look's cross, corner to corner of the interior.
        for (int i = 2; i <= 10; ++i) {
            MarkPixel(g, p, style, c, i, i);
            MarkPixel(g, p, style, c, i, 12 - i);
        }
        return;
    }
    for (int col = 0; col < 7; ++col)
        for (int y = kCheckTop[col]; y < kCheckTop[col] + 3; ++y)
            MarkPixel(g, p, style, c, 3 + col, y);
}

void DrawRound(Painter& g, const Palette& p, Style style, const Cell& c) {
    for (int y = 0; y < kGlyph; ++y)
        for (int x = kDisc[y].first; x <= kDisc[y].second; ++x) {
            const int ring = DiscRing(x, y);
            const bool upperLeft = x + y < kGlyph - 1;
            COLORREF col;
            if (style == Style::New && ring == 0)
                col = upperLeft ? p.shadow : p.highlight;
            else if (style == Style::New && ring == 1)
                col = upperLeft ? p.frame : p.face;
            else if (ring == 0)
                col = (c.disabled && style == Style::Old) ? p.shadow : p.frame;
            else
                col = InteriorColor(p, style, c, x, y);
            g.Pixel(x, y, col);
        }
    if (c.mark != Mark::Checked) return;
    for (int row = 0; row < 5; ++row)
        for (int x = kDot[row].first; x <= kDot[row].second; ++x)
            MarkPixel(g, p, style, c, x, 4 + row);
}

// Cells by picture. Old look and ctl3d: columns 0, 14, 28, 42, 56 (enabled at 0 and 14,
// disabled at 28 and 56); new look: columns 0, 13, 26, 39.
constexpr Cell kOldCells[] = {
    {0, 0, Kind::Box, Mark::None, false},    {14, 0, Kind::Box, Mark::Checked, false},
    {28, 0, Kind::Box, Mark::None, true},    {56, 0, Kind::Box, Mark::Checked, true},
    {0, 13, Kind::Round, Mark::None, false}, {14, 13, Kind::Round, Mark::Checked, false},
    {28, 13, Kind::Round, Mark::None, true}, {56, 13, Kind::Round, Mark::Checked, true},
    {14, 26, Kind::Box, Mark::Grey, false},  {56, 26, Kind::Box, Mark::Grey, true},
};
constexpr Cell kNewCells[] = {
    {0, 0, Kind::Box, Mark::None, false},    {13, 0, Kind::Box, Mark::Checked, false},
    {26, 0, Kind::Box, Mark::None, true},    {39, 0, Kind::Box, Mark::Checked, true},
    {0, 13, Kind::Round, Mark::None, false}, {13, 13, Kind::Round, Mark::Checked, false},
    {26, 13, Kind::Round, Mark::None, true}, {0, 26, Kind::Round, Mark::Checked, true},
    {26, 26, Kind::Box, Mark::Grey, false},  {39, 26, Kind::Box, Mark::Checked, true},
};

template <size_t N>
HBITMAP CheckBoxes(Style style, const Palette& p, COLORREF background, int width,
                   const Cell (&cells)[N]) {
    Surface s(width, 3 * kGlyph, false);
    Painter(s).Fill(0, 0, s.width, s.height, background);
    for (const Cell& c : cells) {
        Painter g(s, c.x, c.y);
        if (c.kind == Kind::Box)
            DrawBox(g, p, style, c);
        else
            DrawRound(g, p, style, c);
    }
    return gdi::CreateBitmapFromSurface(std::move(s));
}

HBITMAP SystemCheckBoxes() {
    const Palette p = SystemPalette();
    if (NewLookInForce()) return CheckBoxes(Style::New, p, p.face, 4 * kGlyph, kNewCells);
    return CheckBoxes(Style::Old, p, p.window, 5 * 14, kOldCells);
}

// Set bits (white) where a radio glyph's disc does not reach: the corners a button colour
// paints over.
HBITMAP ButtonCorners() {
    Surface s(kGlyph, kGlyph, true);
    for (int y = 0; y < kGlyph; ++y)
        for (int x = 0; x < kGlyph; ++x) s.Row(y)[x] = InDisc(x, y) ? 0 : gdi::kMonoWhite;
    return gdi::CreateBitmapFromSurface(std::move(s));
}

// ---- Scroll arrows ----------------------------------------------------------------------------
enum class Dir { Up, Down, Left, Right };

// The button face of a scroll arrow: old look a black frame around a raised face, new look a
// raised face with the dark edge at the right and bottom.
void DrawArrowButton(Painter& g, const Palette& p, int n, bool newLook) {
    const int last = n - 1;
    g.Fill(0, 0, n, n, p.face);
    if (newLook) {
        g.Fill(0, last, n, n, p.frame);
        g.Fill(last, 0, n, n, p.frame);
        g.Fill(1, 1, last - 1, 2, p.highlight);
        g.Fill(1, 1, 2, last - 1, p.highlight);
        g.Fill(1, last - 1, last, last, p.shadow);
        g.Fill(last - 1, 1, last, last, p.shadow);
        return;
    }
    g.Fill(0, 0, n, 1, p.frame);
    g.Fill(0, last, n, n, p.frame);
    g.Fill(0, 0, 1, n, p.frame);
    g.Fill(last, 0, n, n, p.frame);
    g.Fill(1, 1, last - 1, 2, p.highlight);
    g.Fill(1, 1, 2, last - 1, p.highlight);
    g.Fill(1, last - 1, last, last, p.shadow);
    g.Fill(last - 1, 1, last, last, p.shadow);
    g.Fill(2, last - 2, last - 1, last - 1, p.shadow);
    g.Fill(last - 2, 2, last - 1, last - 1, p.shadow);
}

// The up arrow's pixels in an n x n button: a triangle (old look with a stem below it).
template <typename F> void ForEachUpArrowPixel(int n, bool newLook, F&& f) {
    const int cx = newLook ? 7 : n / 2;
    const int top = newLook ? 6 : 3;
    const int rows = newLook ? 4 : 5;
    for (int k = 0; k < rows; ++k)
        for (int x = cx - k; x <= cx + k; ++x) f(x, top + k);
    if (!newLook)
        for (int y = top + rows; y < top + rows + 4; ++y)
            for (int x = cx - 1; x <= cx + 1; ++x) f(x, y);
}

HBITMAP ScrollArrow(Dir dir, bool inactive) {
    const bool newLook = NewLookInForce();
    const Palette p = SystemPalette();
    const int n = GetSystemMetrics(SM_CXVSCROLL);
    Surface s(n, n, false);
    Painter g(s);
    DrawArrowButton(g, p, n, newLook);
    // The up arrow turned to the direction wanted.
    auto turn = [&](int x, int y) -> std::pair<int, int> {
        switch (dir) {
        case Dir::Up:
            return {x, y};
        case Dir::Down:
            return {x, n - 1 - y};
        case Dir::Left:
            return {y, x};
        case Dir::Right:
            return {n - 1 - y, x};
        }
        return {x, y};
    };
    const COLORREF arrow = inactive ? p.shadow : GetSysColor(COLOR_BTNTEXT);
    if (inactive && newLook) {
        // Engraved: a highlight one pixel to the right and below the grey arrow.
        ForEachUpArrowPixel(n, newLook, [&](int x, int y) {
            auto [tx, ty] = turn(x, y);
            g.Pixel(tx + 1, ty + 1, p.highlight);
        });
    }
    ForEachUpArrowPixel(n, newLook, [&](int x, int y) {
        auto [tx, ty] = turn(x, y);
        g.Pixel(tx, ty, arrow);
    });
    return gdi::CreateBitmapFromSurface(std::move(s));
}

// The combo box's drop-down arrow, two-colour: black arrow on white, with a free column and
// row at the right and bottom for an embossed edge. Old look with a bar under the arrow.
HBITMAP ComboArrow() {
    const bool newLook = NewLookInForce();
    const int arrowWidth = newLook ? 7 : 9;
    const int rows = (arrowWidth + 1) / 2;
    const int height = newLook ? rows + 1 : rows + 3;
    Surface s(arrowWidth + 1, height, true);
    Painter g(s);
    g.Fill(0, 0, s.width, s.height, RGB(255, 255, 255));
    for (int k = 0; k < rows; ++k) g.Fill(k, k, arrowWidth - k, k + 1, RGB(0, 0, 0));
    if (!newLook) g.Fill(0, rows + 1, arrowWidth, rows + 2, RGB(0, 0, 0));
    return gdi::CreateBitmapFromSurface(std::move(s));
}

} // namespace

HBITMAP LoadSystemBitmap(UINT id) {
    switch (id) {
    case OBM_CHECKBOXES:
        return SystemCheckBoxes();
    case OBM_BTNCORNERS:
        return ButtonCorners();
    case OBM_COMBO:
        return ComboArrow();
    case OBM_UPARROW:
        return ScrollArrow(Dir::Up, false);
    case OBM_DNARROW:
        return ScrollArrow(Dir::Down, false);
    case OBM_LFARROW:
        return ScrollArrow(Dir::Left, false);
    case OBM_RGARROW:
        return ScrollArrow(Dir::Right, false);
    case OBM_UPARROWI:
        return ScrollArrow(Dir::Up, true);
    case OBM_DNARROWI:
        return ScrollArrow(Dir::Down, true);
    case OBM_LFARROWI:
        return ScrollArrow(Dir::Left, true);
    case OBM_RGARROWI:
        return ScrollArrow(Dir::Right, true);
    default:
        return 0;
    }
}

HBITMAP LoadCtl3dBitmap(UINT id) {
    if (id != kCtl3dCheckBoxesId) return 0;
    return CheckBoxes(Style::Ctl3d, kCtl3dPalette, kCtl3dPalette.face, 5 * 14, kOldCells);
}

} // namespace win
