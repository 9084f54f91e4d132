// BitBlt and StretchBlt: copies between surfaces through any ternary raster operation.
//
// A blit clips to both bitmaps (destination pixels whose source lies outside the source
// bitmap stay as they are) and to the destination DC's effective clip. Sources of the other
// kind are converted row by row before the operation: mono onto colour takes the destination
// DC's text colour for 0 bits and its background colour for 1 bits; colour onto mono gives 1
// where a pixel equals the source DC's background colour. A blit of a surface onto itself
// first copies the source rectangle aside, so overlapping copies read the old pixels.
// Costs: one pass over the destination rows, plus one row of conversion or pattern when the
// operation needs it; no per-pixel clip tests.
#include "platform/win/gdi/Raster.h"
#include "platform/win/gdi/RasterOps.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace win {

using namespace win::gdi;

namespace {

// Converts source pixels to the destination's kind.
struct Converter {
    enum Kind { None, MonoToColor, ColorToMono } kind = None;
    uint32_t fg = 0, bg = 0; // MonoToColor: the pixels for 0 and 1 bits
    uint32_t key = 0;        // ColorToMono: the source pixel that becomes 1

    Converter(const DCObj& dst, const Surface& ds, const DCObj& src, const Surface& ss) {
        if (ss.mono && !ds.mono) {
            kind = MonoToColor;
            fg = PixelFromColorRef(dst.st.textColor);
            bg = PixelFromColorRef(dst.st.bkColor);
        } else if (!ss.mono && ds.mono) {
            kind = ColorToMono;
            key = PixelFromColorRef(src.st.bkColor);
        }
    }
    // Returns the converted row: s itself when no conversion is needed, else buf.
    const uint32_t* Apply(const uint32_t* s, int n, uint32_t* buf) const {
        switch (kind) {
        case None:
            return s;
        case MonoToColor:
            for (int i = 0; i < n; ++i) buf[i] = s[i] ? bg : fg;
            return buf;
        case ColorToMono:
            for (int i = 0; i < n; ++i) buf[i] = s[i] == key ? kMonoWhite : 0;
            return buf;
        }
        return s;
    }
};

// A read-only view of source pixels in source surface coordinates; a copy of the needed
// rectangle when source and destination are the same surface.
struct SourceView {
    const Surface* surface = nullptr;
    std::vector<uint32_t> copy;
    RECT area; // the rectangle held by copy
    bool copied = false;

    SourceView(const Surface& s, const Surface& dst, const RECT& need) : surface(&s), area(need) {
        if (&s != &dst || RectEmpty(need)) return;
        copied = true;
        int w = need.right - need.left;
        copy.resize(size_t(w) * (need.bottom - need.top));
        for (int y = need.top; y < need.bottom; ++y)
            std::memcpy(copy.data() + size_t(y - need.top) * w, s.Row(y) + need.left,
                        size_t(w) * sizeof(uint32_t));
    }
    const uint32_t* At(int x, int y) const {
        if (!copied) return surface->Row(y) + x;
        int w = area.right - area.left;
        return copy.data() + size_t(y - area.top) * w + (x - area.left);
    }
};

const BrushObj& BrushOrHollow(const DCObj& dc) {
    static const BrushObj hollow{BS_NULL, 0, nullptr};
    const BrushObj* b = BrushOf(dc);
    return b ? *b : hollow;
}

// One axis of a stretch: for each destination index (in destination order) the range of
// source indexes (relative to the source start, lo <= hi) that make it.
struct AxisMap {
    std::vector<int> lo, hi;
};

// Source choice along an axis of d destination and s source pixels, unmirrored.
//   grow: i takes (i*s + (s-1) div 2) div d.
//   shrink, horizontal, deleting scans: s-1 - (((d-1-i)*s + e) div d), e = (d-1) div 2 (1 if d =
//   1). shrink, vertical, deleting scans: (i*s + d div 2) div d.
// Combining modes shrinking take the run of source pixels between consecutive choices:
// horizontally after the previous choice up to this one, vertically from this choice up to
// (not including) the next.
AxisMap MapAxis(int d, int s, bool vertical, bool combine, bool mirror) {
    AxisMap m;
    m.lo.resize(size_t(d));
    m.hi.resize(size_t(d));
    auto pick = [&](int i) -> int {
        if (d >= s) return int((int64_t(i) * s + (s - 1) / 2) / d);
        if (vertical) return int((int64_t(i) * s + d / 2) / d);
        int64_t e = d == 1 ? 1 : (d - 1) / 2;
        return s - 1 - int((int64_t(d - 1 - i) * s + e) / d);
    };
    for (int i = 0; i < d; ++i) {
        int c = pick(i), lo = c, hi = c;
        if (combine && d < s) {
            if (vertical) {
                hi = (i + 1 < d ? pick(i + 1) : s) - 1;
                hi = std::max(hi, lo);
            } else {
                lo = i == 0 ? 0 : std::min(pick(i - 1) + 1, c);
            }
        }
        size_t at = size_t(mirror ? d - 1 - i : i);
        m.lo[at] = std::clamp(lo, 0, s - 1);
        m.hi[at] = std::clamp(hi, 0, s - 1);
    }
    return m;
}

void PatternRow(const PreparedBrush& pb, bool useP, int sx, int sy, int n,
                std::vector<uint32_t>& buf) {
    if (!useP) return;
    if (buf.size() < size_t(n)) buf.resize(size_t(n));
    pb.Row(sx, sy, n, buf.data());
}

} // namespace

BOOL StretchBlt(HDC hdest, int x, int y, int width, int height, HDC hsrc, int xs, int ys, int ws,
                int hs, DWORD rop);

BOOL BitBlt(HDC hdest, int x, int y, int width, int height, HDC hsrc, int xs, int ys, DWORD rop) {
    uint8_t index = RopIndex(rop);
    if (!RopUsesSource(index)) return PatBlt(hdest, x, y, width, height, rop);
    if (width < 0 || height < 0)
        return StretchBlt(hdest, x, y, width, height, hsrc, xs, ys, width, height, rop);
    DCObj* dc = DC(hdest);
    DCObj* sdc = DC(hsrc);
    if (!dc || !sdc) return FALSE;
    Surface* ds = TargetOf(*dc);
    const Surface* ss = TargetOf(*sdc);
    if (!ds || !ss) return FALSE;

    POINT d0 = LogicalToSurface(*dc, x, y), s0 = LogicalToSurface(*sdc, xs, ys);
    // Destination pixels whose source lies inside the source bitmap.
    RECT srcRect = Intersection(RECT{s0.x, s0.y, s0.x + width, s0.y + height}, ss->Bounds());
    RECT r{srcRect.left - s0.x + d0.x, srcRect.top - s0.y + d0.y, srcRect.right - s0.x + d0.x,
           srcRect.bottom - s0.y + d0.y};
    r = Intersection(r, EffectiveClip(*dc).Bounds());
    if (RectEmpty(r)) return TRUE;

    bool useP = RopUsesPattern(index);
    PreparedBrush pb;
    if (useP) {
        pb = PrepareBrush(*dc, *ds, BrushOrHollow(*dc));
        if (pb.hollow) return TRUE;
    }
    int dx = s0.x - d0.x, dy = s0.y - d0.y;
    SourceView src(*ss, *ds, RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    Converter conv(*dc, *ds, *sdc, *ss);
    std::vector<uint32_t> cbuf(static_cast<size_t>(r.right - r.left)), pbuf;
    ForEachClipRect(*dc, r, [&](const RECT& c) {
        int n = c.right - c.left;
        for (int row = c.top; row < c.bottom; ++row) {
            const uint32_t* s = conv.Apply(src.At(c.left + dx, row + dy), n, cbuf.data());
            PatternRow(pb, useP, c.left, row, n, pbuf);
            RopSpan(index, ds->Row(row) + c.left, s, useP ? pbuf.data() : nullptr, n);
        }
    });
    return TRUE;
}

BOOL StretchBlt(HDC hdest, int x, int y, int width, int height, HDC hsrc, int xs, int ys, int ws,
                int hs, DWORD rop) {
    uint8_t index = RopIndex(rop);
    if (!RopUsesSource(index)) return PatBlt(hdest, x, y, width, height, rop);
    DCObj* dc = DC(hdest);
    DCObj* sdc = DC(hsrc);
    if (!dc || !sdc) return FALSE;
    Surface* ds = TargetOf(*dc);
    const Surface* ss = TargetOf(*sdc);
    if (!ds || !ss) return FALSE;
    if (width == 0 || height == 0 || ws == 0 || hs == 0) return TRUE;

    // Both rectangles as PatBlt covers them; opposite signs mirror that axis.
    POINT d0 = LogicalToSurface(*dc, x, y), s0 = LogicalToSurface(*sdc, xs, ys);
    RECT dr = PatBltRect(d0.x, d0.y, width, height);
    RECT sr = PatBltRect(s0.x, s0.y, ws, hs);
    int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
    int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    bool mirrorX = (width < 0) != (ws < 0), mirrorY = (height < 0) != (hs < 0);

    int mode = dc->st.stretchMode;
    bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    bool andScans = mode == BLACKONWHITE;
    AxisMap mx = MapAxis(dw, sw, false, combine, mirrorX);
    AxisMap my = MapAxis(dh, sh, true, combine, mirrorY);

    // Keep only destination columns and rows with some source inside the source bitmap; the
    // maps are monotonic, so those form one run on each axis.
    auto validRun = [](const AxisMap& m, int start, int limit, int& first, int& last) {
        first = -1;
        last = -2;
        for (int i = 0; i < int(m.lo.size()); ++i) {
            if (start + m.hi[i] < 0 || start + m.lo[i] >= limit) continue;
            if (first < 0) first = i;
            last = i;
        }
    };
    int cx0, cx1, cy0, cy1;
    validRun(mx, sr.left, ss->width, cx0, cx1);
    validRun(my, sr.top, ss->height, cy0, cy1);
    if (cx0 < 0 || cy0 < 0) return TRUE;
    RECT r{dr.left + cx0, dr.top + cy0, dr.left + cx1 + 1, dr.top + cy1 + 1};
    r = Intersection(r, EffectiveClip(*dc).Bounds());
    if (RectEmpty(r)) return TRUE;

    bool useP = RopUsesPattern(index);
    PreparedBrush pb;
    if (useP) {
        pb = PrepareBrush(*dc, *ds, BrushOrHollow(*dc));
        if (pb.hollow) return TRUE;
    }
    RECT need = Intersection(sr, ss->Bounds());
    SourceView src(*ss, *ds, need);
    Converter conv(*dc, *ds, *sdc, *ss);

    // Source pixel of one destination position, combined over its runs; the caller keeps
    // i and j inside the valid runs.
    auto combineOp = [andScans](uint32_t a, uint32_t b) { return andScans ? a & b : a | b; };
    int n = r.right - r.left;
    std::vector<uint32_t> line(static_cast<size_t>(n)), cbuf(static_cast<size_t>(n)), pbuf;
    ForEachClipRect(*dc, r, [&](const RECT& c) {
        int cn = c.right - c.left;
        for (int row = c.top; row < c.bottom; ++row) {
            int j = row - dr.top;
            int ylo = std::max(sr.top + my.lo[size_t(j)], need.top);
            int yhi = std::min(sr.top + my.hi[size_t(j)], need.bottom - 1);
            for (int col = c.left; col < c.right; ++col) {
                int i = col - dr.left;
                int xlo = std::max(sr.left + mx.lo[size_t(i)], need.left);
                int xhi = std::min(sr.left + mx.hi[size_t(i)], need.right - 1);
                uint32_t v = *src.At(xlo, ylo);
                for (int yy = ylo; yy <= yhi; ++yy) {
                    const uint32_t* srow = src.At(xlo, yy);
                    for (int k = (yy == ylo ? 1 : 0); k <= xhi - xlo; ++k)
                        v = combineOp(v, srow[k]);
                }
                line[size_t(col - c.left)] = v;
            }
            const uint32_t* s = conv.Apply(line.data(), cn, cbuf.data());
            PatternRow(pb, useP, c.left, row, cn, pbuf);
            RopSpan(index, ds->Row(row) + c.left, s, useP ? pbuf.data() : nullptr, cn);
        }
    });
    return TRUE;
}

} // namespace win
