// The raster core: ternary and binary raster operations, brushes prepared for a target, and
// the span kernels every fill and blit runs through.
//
// Pixels are 0x00RRGGBB on both kinds of surface (mono pixels are 0 or 0x00FFFFFF), so one
// bitwise kernel serves both. The common operations have their own loops; any other index
// is computed bit by bit from its truth table.
#include "platform/win/gdi/Raster.h"
#include "platform/win/gdi/RasterOps.h"
#include <algorithm>
#include <cstring>
#include <cwchar>

namespace win::gdi {

namespace {

// The general ternary operation: the result has bit (P*4 + S*2 + D) of the index, for each
// of the 24 pixel bits at once.
inline uint32_t Rop3Bits(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    if (index & 0x01) r |= ~p & ~s & ~d;
    if (index & 0x02) r |= ~p & ~s & d;
    if (index & 0x04) r |= ~p & s & ~d;
    if (index & 0x08) r |= ~p & s & d;
    if (index & 0x10) r |= p & ~s & ~d;
    if (index & 0x20) r |= p & ~s & d;
    if (index & 0x40) r |= p & s & ~d;
    if (index & 0x80) r |= p & s & d;
    return r & kPixelMask;
}

// Order of an 8 x 8 ordered dither, used when a colour pattern is drawn on a mono surface.
constexpr uint8_t kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// A colour pattern pixel on a mono target: dithered by its brightness, darkness spreading
// from the dither's first cells, so black and white stay solid.
uint32_t DitherToMono(uint32_t pixel, int x, int y) {
    int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    int lum = (r * 299 + g * 587 + b * 114) / 1000;
    int level = (lum * 64 + 127) / 255; // 0 .. 64 cells white
    return kBayer8[y & 7][x & 7] >= 64 - level ? kMonoWhite : 0;
}

// Fills n pixels with one value; the C library's wide fill is vectorised for the machine.
inline void FillPixels(uint32_t* d, int n, uint32_t v) {
    if constexpr (sizeof(wchar_t) == sizeof(uint32_t)) {
        std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(v), size_t(n));
    } else {
        std::fill_n(d, n, v);
    }
}

} // namespace

uint32_t Rop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    return Rop3Bits(index, p, s, d);
}

bool RopUsesSource(uint8_t index) {
    return ((index >> 2) ^ index) & 0x33;
}
bool RopUsesPattern(uint8_t index) {
    return ((index >> 4) ^ index) & 0x0F;
}

uint32_t Rop2(int mode, uint32_t pen, uint32_t dst) {
    if (mode < R2_BLACK || mode > R2_WHITE) mode = R2_COPYPEN;
    unsigned table = unsigned(mode - 1); // bit (P*2 + D) gives the result
    uint32_t r = 0;
    if (table & 1) r |= ~pen & ~dst;
    if (table & 2) r |= ~pen & dst;
    if (table & 4) r |= pen & ~dst;
    if (table & 8) r |= pen & dst;
    return r & kPixelMask;
}

// ---- Brushes --------------------------------------------------------------------------------
namespace {

// Pattern pixel (x, y) of an 8 x 8 pattern as drawn on the target: a mono pattern on colour
// takes the text colour for 0 bits and the background colour for 1 bits; a colour pattern on
// mono is dithered; a pattern of the target's kind is copied.
uint32_t PatternPixel(const Surface& pat, const Surface& target, uint32_t fg, uint32_t bg, int x,
                      int y) {
    uint32_t v = pat.Row(y % pat.height)[x % pat.width];
    if (pat.mono == target.mono) return v;
    if (pat.mono) return v ? bg : fg;
    return DitherToMono(v, x, y);
}

} // namespace

PreparedBrush PrepareBrush(const DCObj& dc, const Surface& target, const BrushObj& brush) {
    PreparedBrush pb;
    if (brush.style == BS_NULL) {
        pb.hollow = true;
        return pb;
    }
    if (brush.style != BS_PATTERN || !brush.pattern) {
        pb.color = target.Map(brush.color);
        return pb;
    }
    pb.solid = false;
    pb.ox = dc.deviceOrigin.x + dc.st.brushOrg.x;
    pb.oy = dc.deviceOrigin.y + dc.st.brushOrg.y;
    uint32_t fg = target.Map(dc.st.textColor), bg = target.Map(dc.st.bkColor);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pb.px[y * 8 + x] = PatternPixel(*brush.pattern, target, fg, bg, x, y);
    return pb;
}

void PreparedBrush::Row(int sx, int sy, int n, uint32_t* out) const {
    if (solid) {
        FillPixels(out, n, color);
        return;
    }
    const uint32_t* row = px + ((sy - oy) & 7) * 8;
    int k = (sx - ox) & 7;
    int head = std::min(n, (8 - k) & 7);
    for (int i = 0; i < head; ++i) out[i] = row[k + i];
    for (int i = head; i < n; ++i) out[i] = row[(i - head) & 7];
}

uint32_t BrushPixel(const DCObj& dc, const Surface& target, const BrushObj& brush, int sx, int sy) {
    if (brush.style != BS_PATTERN || !brush.pattern) return target.Map(brush.color);
    int x = (sx - dc.deviceOrigin.x - dc.st.brushOrg.x) & 7;
    int y = (sy - dc.deviceOrigin.y - dc.st.brushOrg.y) & 7;
    return PatternPixel(*brush.pattern, target, target.Map(dc.st.textColor),
                        target.Map(dc.st.bkColor), x, y);
}

// ---- Span kernel ----------------------------------------------------------------------------
void RopSpan(uint8_t index, uint32_t* d, const uint32_t* s, const uint32_t* p, int n) {
    constexpr uint32_t M = kPixelMask;
    switch (index) {
    case 0xCC: // SRCCOPY
        if (d != s) std::memmove(d, s, size_t(n) * sizeof *d);
        return;
    case 0xF0: // PATCOPY
        std::memcpy(d, p, size_t(n) * sizeof *d);
        return;
    case 0x00:
        FillPixels(d, n, 0);
        return; // BLACKNESS
    case 0xFF:
        FillPixels(d, n, M);
        return; // WHITENESS
    case 0xAA:
        return; // D
    case 0x88:
        for (int i = 0; i < n; ++i) d[i] &= s[i];
        return; // SRCAND
    case 0xEE:
        for (int i = 0; i < n; ++i) d[i] |= s[i];
        return; // SRCPAINT
    case 0x66:
        for (int i = 0; i < n; ++i) d[i] ^= s[i];
        return; // SRCINVERT
    case 0xBB:
        for (int i = 0; i < n; ++i) d[i] = (~s[i] | d[i]) & M;
        return; // MERGEPAINT
    case 0xC0:
        for (int i = 0; i < n; ++i) d[i] = p[i] & s[i];
        return; // MERGECOPY
    case 0x33:
        for (int i = 0; i < n; ++i) d[i] = ~s[i] & M;
        return; // NOTSRCCOPY
    case 0x55:
        for (int i = 0; i < n; ++i) d[i] = ~d[i] & M;
        return; // DSTINVERT
    case 0x5A:
        for (int i = 0; i < n; ++i) d[i] ^= p[i];
        return; // PATINVERT
    case 0xE2:  // DSPDxax: the pattern where the source is set, the destination elsewhere
        for (int i = 0; i < n; ++i) d[i] = (p[i] & s[i]) | (d[i] & ~s[i]);
        return;
    default:
        break;
    }
    bool useS = RopUsesSource(index), useP = RopUsesPattern(index);
    for (int i = 0; i < n; ++i) d[i] = Rop3Bits(index, useP ? p[i] : 0, useS ? s[i] : 0, d[i]);
}

void RopFillRect(Surface& target, const RECT& r, const PreparedBrush& brush, uint8_t index) {
    int n = r.right - r.left;
    if (n <= 0 || r.bottom <= r.top) return;
    bool useP = RopUsesPattern(index);
    if (useP && brush.hollow) return;
    if (index == 0xF0 && brush.solid) {
        if (n == target.width) { // whole rows are one run of pixels
            FillPixels(target.Row(r.top), n * (r.bottom - r.top), brush.color);
            return;
        }
        for (int y = r.top; y < r.bottom; ++y) FillPixels(target.Row(y) + r.left, n, brush.color);
        return;
    }
    std::vector<uint32_t> pat(useP ? size_t(n) : 0);
    bool solidRow = useP && brush.solid;
    if (solidRow) brush.Row(r.left, r.top, n, pat.data());
    for (int y = r.top; y < r.bottom; ++y) {
        if (useP && !solidRow) brush.Row(r.left, y, n, pat.data());
        RopSpan(index, target.Row(y) + r.left, nullptr, useP ? pat.data() : nullptr, n);
    }
}

RECT PatBltRect(int x, int y, int w, int h) {
    // In 64 bits, then limited far beyond any surface, so no extent overflows.
    auto lim = [](int64_t v) { return int(std::clamp<int64_t>(v, -(1 << 30), 1 << 30)); };
    int64_t l = x, t = y, r = int64_t(x) + w, b = int64_t(y) + h;
    if (w < 0) l = r + 1, r = int64_t(x) + 1;
    if (h < 0) t = b + 1, b = int64_t(y) + 1;
    return {lim(l), lim(t), lim(r), lim(b)};
}

void FillBrushRect(const DCObj& dc, const RECT& surfaceRect, const BrushObj& brush,
                   uint8_t ropIndex) {
    Surface* target = TargetOf(dc);
    if (!target) return;
    if (brush.style == BS_NULL && RopUsesPattern(ropIndex)) return;
    PreparedBrush pb = PrepareBrush(dc, *target, brush);
    ForEachClipRect(dc, surfaceRect, [&](const RECT& c) { RopFillRect(*target, c, pb, ropIndex); });
}

void PlotPixel(const DCObj& dc, Surface& target, int sx, int sy, uint32_t pen, int rop2) {
    if (sx < 0 || sy < 0 || sx >= target.width || sy >= target.height) return;
    if (!SurfaceVisible(dc, sx, sy)) return;
    uint32_t& d = target.Row(sy)[sx];
    d = Rop2(rop2, pen, d);
}

} // namespace win::gdi
