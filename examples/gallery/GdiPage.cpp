// The GDI page: lines (slopes, wide pens, ROP2 modes), frames and rectangles, pattern fills with
// brush origins, and a row of raster operations of a pattern and a monochrome source on bands.
#include "examples/gallery/Pages.h"
#include <cmath>
#include <numbers>

namespace gallery {

using namespace win;

namespace {

// Draws samples of GDI lines, frames, pattern fills and raster operations at fixed offsets from
// the corner each block is given. DrawGdiPage sets three blocks side by side and the raster
// operations below them. All of them draw through the sheet's single device context, so a block
// must not leave its modes, colours or brush origin behind for the next. Each Owned object is
// declared before the Selected that uses it, because C++ destroys locals in reverse order and the
// selection has to end first.
void Lines(const Sheet& s, int x, int y) {
    HDC dc = s.Dc();
    // A star of sixteen slopes around (x + 70, y + 70).
    for (int k = 0; k < 16; ++k) {
        double a = k * std::numbers::pi / 8;
        Owned pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 128 + 8 * k)));
        Selected sel(dc, pen);
        MoveToEx(dc, x + 70, y + 70, nullptr);
        LineTo(dc, x + 70 + int(std::lround(60 * std::cos(a))),
               y + 70 + int(std::lround(60 * std::sin(a))));
    }
    s.Label(x + 30, y + 136, "16 slopes");
    // Wide pens, widths 1 to 5.
    for (int w = 1; w <= 5; ++w) {
        Owned pen(CreatePen(PS_SOLID, w, RGB(200, 0, 0)));
        Selected sel(dc, pen);
        MoveToEx(dc, x + 160, y + 8 + 14 * w, nullptr);
        LineTo(dc, x + 240, y + 8 + 14 * w);
    }
    s.Label(x + 160, y + 96, "widths 1-5");
    // ROP2 modes over a band of three colours.
    const COLORREF bands[] = {RGB(255, 255, 0), RGB(0, 160, 0), RGB(0, 0, 0)};
    for (int b = 0; b < 3; ++b) {
        RECT r{x + 160 + 27 * b, y + 112, x + 187 + 27 * b, y + 150};
        Owned brush(CreateSolidBrush(bands[b]));
        FillRect(dc, &r, HBRUSH(brush.Get()));
    }
    const int modes[] = {R2_COPYPEN, R2_XORPEN, R2_NOT, R2_MERGEPEN};
    Owned pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
    Selected sel(dc, pen);
    for (int m = 0; m < 4; ++m) {
        int old = SetROP2(dc, modes[m]);
        MoveToEx(dc, x + 156, y + 118 + 9 * m, nullptr);
        LineTo(dc, x + 245, y + 118 + 9 * m);
        SetROP2(dc, old);
    }
    s.Label(x + 160, y + 152, "copy, xor, not, merge");
}

void Frames(const Sheet& s, int x, int y) {
    HDC dc = s.Dc();
    Owned red(CreateSolidBrush(RGB(200, 0, 0)));
    // FrameRect draws its border with the brush and leaves the inside alone; Rectangle below uses
    // the pen for the edge and the selected brush for the fill.
    RECT frame{x, y + 8, x + 60, y + 48};
    FrameRect(dc, &frame, HBRUSH(red.Get()));
    s.Label(x, y + 50, "FrameRect");

    Owned yellow(CreateSolidBrush(RGB(255, 255, 160)));
    // Stays selected to the end of the function, so it fills the rectangles below except where the
    // hollow brush replaces it for one block.
    Selected brush(dc, yellow);
    {
        Rectangle(dc, x + 80, y + 8, x + 140, y + 48);
        s.Label(x + 80, y + 50, "Rectangle");
    }
    {
        Owned wide(CreatePen(PS_SOLID, 3, RGB(0, 0, 160)));
        Selected pen(dc, wide);
        Rectangle(dc, x + 160, y + 8, x + 220, y + 48);
        s.Label(x + 160, y + 50, "3-pixel pen");
    }
    {
        Selected pen(dc, GetStockObject(NULL_PEN));
        Rectangle(dc, x, y + 72, x + 60, y + 112);
        s.Label(x, y + 114, "null pen");
    }
    {
        Selected hollow(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, x + 80, y + 72, x + 140, y + 112);
        s.Label(x + 80, y + 114, "hollow brush");
    }
    RECT focus{x + 160, y + 72, x + 220, y + 112};
    // The focus rectangle is drawn by XOR, so drawing it a second time would remove it.
    DrawFocusRect(dc, &focus);
    s.Label(x + 160, y + 114, "focus rect");
}

// An 8 x 8 colour pattern: a red diagonal over light blue with a dark corner pixel.
void DrawColourPattern(const Offscreen& p) {
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 8; ++px) {
            // Both diagonals are red: row 2 has red at columns 2 and 5.
            COLORREF c = (px == py || px == 7 - py) ? RGB(220, 0, 0) : RGB(200, 220, 255);
            // The one dark pixel marks where each copy of the pattern starts, which makes a
            // shifted brush origin visible.
            if (px == 0 && py == 0) c = RGB(0, 0, 0);
            SetPixel(p.Dc(), px, py, c);
        }
}

// An 8 x 8 monochrome pattern: a cross of 0 bits on 1 bits.
void DrawMonoPattern(const Offscreen& p) {
    // The white fill must come first; the bars then clear columns 3 and 4 and rows 3 and 4.
    PatBlt(p.Dc(), 0, 0, 8, 8, WHITENESS);
    PatBlt(p.Dc(), 3, 0, 2, 8, BLACKNESS);
    PatBlt(p.Dc(), 0, 3, 8, 2, BLACKNESS);
}

void Patterns(const Sheet& s, int x, int y) {
    HDC dc = s.Dc();
    Offscreen colour(8, 8, false), mono(8, 8, true);
    DrawColourPattern(colour);
    DrawMonoPattern(mono);
    Owned cbrush(CreatePatternBrush(colour.Bitmap()));
    Owned mbrush(CreatePatternBrush(mono.Bitmap()));

    const POINT origins[] = {{0, 0}, {3, 5}};
    for (int k = 0; k < 2; ++k) {
        // The pattern is anchored to the brush origin, not to the rectangle. The two rectangles
        // lie 80 pixels apart, ten whole patterns, so with equal origins they would look the same;
        // the difference seen comes from the shift by (3, 5).
        SetBrushOrgEx(dc, origins[k].x, origins[k].y, nullptr);
        RECT r{x + 80 * k, y + 8, x + 80 * k + 64, y + 56};
        FillRect(dc, &r, HBRUSH(cbrush.Get()));
        s.Label(x + 80 * k, y + 58, k ? "origin (3, 5)" : "origin (0, 0)");
    }
    SetBrushOrgEx(dc, 0, 0, nullptr);
    // A monochrome pattern takes the DC's text colour for 0 bits and background for 1 bits.
    COLORREF oldText = SetTextColor(dc, RGB(0, 100, 0));
    COLORREF oldBk = SetBkColor(dc, RGB(255, 230, 180));
    RECT r{x, y + 80, x + 144, y + 120};
    FillRect(dc, &r, HBRUSH(mbrush.Get()));
    // RasterOps needs the old colours back: its monochrome source is also expanded with the text
    // and background colours, and the ring would otherwise come out green on cream.
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
    s.Label(x, y + 122, "mono pattern: text / background colour");
}

void RasterOps(const Sheet& s, int x, int y) {
    struct Op {
        const char* name;
        DWORD rop;
    };
    const Op ops[] = {
        {"SRCCOPY", SRCCOPY},     {"SRCPAINT", SRCPAINT},     {"SRCAND", SRCAND},
        {"SRCINVERT", SRCINVERT}, {"SRCERASE", SRCERASE},     {"NOTSRCCOPY", NOTSRCCOPY},
        {"MERGECOPY", MERGECOPY}, {"MERGEPAINT", MERGEPAINT}, {"PATCOPY", PATCOPY},
        {"PATINVERT", PATINVERT}, {"DSTINVERT", DSTINVERT},   {"DSPDxax", DSPDxax},
    };
    // A tile of 56 splits into four bands of exactly 14 pixels, and a step of 64 is a multiple of
    // the 8-pixel pattern, so the hatching falls the same way in every tile.
    constexpr int kTile = 56, kStep = 64;
    HDC dc = s.Dc();

    // Source: a monochrome ring of 0 bits (black) on 1 bits (white).
    Offscreen src(kTile, kTile, true);
    PatBlt(src.Dc(), 0, 0, kTile, kTile, WHITENESS);
    // Black covers 12 to 43 and the white centre 20 to 35, leaving a ring 8 pixels thick.
    PatBlt(src.Dc(), 12, 12, 32, 32, BLACKNESS);
    PatBlt(src.Dc(), 20, 20, 16, 16, WHITENESS);
    // Pattern: blue diagonal hatching.
    Offscreen pat(8, 8, false);
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 8; ++px)
            SetPixel(pat.Dc(), px, py, (px + py) % 4 == 0 ? RGB(0, 0, 255) : RGB(255, 255, 255));
    Owned brush(CreatePatternBrush(pat.Bitmap()));
    // BitBlt takes its pattern from the destination context, so the brush is selected into the
    // sheet and not into the source.
    Selected sel(dc, brush);

    const COLORREF bands[] = {RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 200, 0), RGB(0, 0, 0)};
    for (size_t k = 0; k < std::size(ops); ++k) {
        int tx = x + int(k) * kStep;
        for (int b = 0; b < 4; ++b) { // destination: four vertical bands
            Owned band(CreateSolidBrush(bands[b]));
            RECT r{tx + b * kTile / 4, y, tx + (b + 1) * kTile / 4, y + kTile};
            FillRect(dc, &r, HBRUSH(band.Get()));
        }
        // The bands are repainted for each tile because the result depends on them. With
        // SRCINVERT, white source turns the red band cyan, (255, 0, 0) to (0, 255, 255), while the
        // black ring leaves it red.
        BitBlt(dc, tx, y, kTile, kTile, src.Dc(), 0, 0, ops[k].rop);
        s.Label(tx, y + kTile + 2 + int(k % 2) * 13, ops[k].name); // staggered: names are wide
    }
}

} // namespace

void DrawGdiPage(const Sheet& sheet, int top) {
    // Lines reaches 245 pixels right of its corner and Frames 220, so starts at 8, 280 and 540
    // keep the blocks apart.
    Lines(sheet, 8, top);
    Frames(sheet, 280, top);
    Patterns(sheet, 540, top);
    sheet.Label(8, top + 180,
                "Raster operations: pattern (blue hatching), monochrome source "
                "(ring), destination (bands)");
    // Twelve tiles from x = 8 end at 8 + 11 * 64 + 56 = 768, which the sheet must be wide enough
    // to hold.
    RasterOps(sheet, 8, top + 200);
}

} // namespace gallery
