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
            // Mono pixels are 0 or all ones: select between the two colours bitwise.
            for (int i = 0; i < n; ++i) buf[i] = (s[i] & (bg ^ fg)) ^ fg;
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

// One axis of a stretch, for destination positions first .. first + count - 1 (in destination
// order, 0 at the destination rectangle's start): the range of source indexes (relative to the
// source start, lo <= hi) that make each position.
struct AxisMap {
    int64_t first = 0;
    std::vector<int64_t> lo, hi;
};

// Source choice along an axis of d destination and s source pixels, unmirrored.
//   grow: i takes (i*s + (s-1) div 2) div d.
//   shrink, horizontal, deleting scans: s-1 - (((d-1-i)*s + e) div d), e = (d-1) div 2 (1 if d =
//   1). shrink, vertical, deleting scans: (i*s + d div 2) div d.
// Combining modes shrinking take the run of source pixels between consecutive choices:
// horizontally after the previous choice up to this one, vertically from this choice up to
// (not including) the next.
AxisMap MapAxis(int64_t d, int64_t s, bool vertical, bool combine, bool mirror, int64_t first,
                int64_t count) {
    auto pick = [&](int64_t i) -> int64_t {
        if (d >= s) return (i * s + (s - 1) / 2) / d;
        if (vertical) return (i * s + d / 2) / d;
        int64_t e = d == 1 ? 1 : (d - 1) / 2;
        return s - 1 - ((d - 1 - i) * s + e) / d;
    };
    AxisMap m;
    m.first = first;
    m.lo.resize(size_t(count));
    m.hi.resize(size_t(count));
    for (int64_t k = 0; k < count; ++k) {
        int64_t i = mirror ? d - 1 - (first + k) : first + k;
        int64_t c = pick(i), lo = c, hi = c;
        if (combine && d < s) {
            if (vertical)
                hi = std::max(lo, (i + 1 < d ? pick(i + 1) : s) - 1);
            else
                lo = i == 0 ? 0 : std::min(pick(i - 1) + 1, c);
        }
        m.lo[size_t(k)] = std::clamp<int64_t>(lo, 0, s - 1);
        m.hi[size_t(k)] = std::clamp<int64_t>(hi, 0, s - 1);
    }
    return m;
}

// The span (start, extent) an origin and a signed extent cover, as PatBlt does.
struct Span {
    int64_t start, extent;
};
Span SpanOf(int origin, int extent) {
    return extent < 0 ? Span{int64_t(origin) + extent + 1, -int64_t(extent)}
                      : Span{origin, int64_t(extent)};
}

// The pattern pixels of destination rows; a solid brush's row is filled once.
class PatternRows {
  public:
    PatternRows(const PreparedBrush& pb, bool use) : pb_(pb), use_(use) {}
    const uint32_t* Get(int sx, int sy, int n) {
        if (!use_) return nullptr;
        if (buf_.size() < size_t(n)) {
            buf_.resize(size_t(n));
            filled_ = 0;
        }
        if (!pb_.solid || filled_ < n) {
            pb_.Row(sx, sy, n, buf_.data());
            filled_ = pb_.solid ? n : 0;
        }
        return buf_.data();
    }

  private:
    const PreparedBrush& pb_;
    bool use_;
    std::vector<uint32_t> buf_;
    int filled_ = 0;
};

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
    // Destination pixels whose source lies inside the source bitmap (in 64 bits: extents may
    // be anything).
    auto clampTo = [](int64_t v, int lo, int hi) { return int(std::clamp<int64_t>(v, lo, hi)); };
    RECT sb = ss->Bounds();
    RECT srcRect{clampTo(s0.x, 0, sb.right), clampTo(s0.y, 0, sb.bottom),
                 clampTo(int64_t(s0.x) + width, 0, sb.right),
                 clampTo(int64_t(s0.y) + height, 0, sb.bottom)};
    if (RectEmpty(srcRect)) return TRUE;
    int dx = s0.x - d0.x, dy = s0.y - d0.y;
    RECT r{srcRect.left - dx, srcRect.top - dy, srcRect.right - dx, srcRect.bottom - dy};
    r = Intersection(r, EffectiveClip(*dc).Bounds());
    if (RectEmpty(r)) return TRUE;

    bool useP = RopUsesPattern(index);
    PreparedBrush pb;
    if (useP) {
        pb = PrepareBrush(*dc, *ds, BrushOrHollow(*dc));
        if (pb.hollow) return TRUE;
    }
    SourceView src(*ss, *ds, RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
    Converter conv(*dc, *ds, *sdc, *ss);
    std::vector<uint32_t> cbuf(static_cast<size_t>(r.right - r.left));
    PatternRows pat(pb, useP);
    // A converting copy writes the converted row straight into the destination.
    bool convertInPlace = index == RopIndex(SRCCOPY) && conv.kind != Converter::None && !src.copied;
    bool plainCopy = index == RopIndex(SRCCOPY) && conv.kind == Converter::None && !src.copied;
    ForEachClipRect(*dc, r, [&](const RECT& c) {
        int n = c.right - c.left;
        if (plainCopy && n == ds->width && n == ss->width) { // whole rows: one block
            std::memcpy(ds->Row(c.top), src.At(0, c.top + dy),
                        size_t(n) * size_t(c.bottom - c.top) * sizeof(uint32_t));
            return;
        }
        for (int row = c.top; row < c.bottom; ++row) {
            uint32_t* d = ds->Row(row) + c.left;
            const uint32_t* from = src.At(c.left + dx, row + dy);
            if (convertInPlace) {
                conv.Apply(from, n, d);
                continue;
            }
            RopSpan(index, d, conv.Apply(from, n, cbuf.data()), pat.Get(c.left, row, n), n);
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
    Span dx = SpanOf(d0.x, width), dy = SpanOf(d0.y, height);
    Span sx = SpanOf(s0.x, ws), sy = SpanOf(s0.y, hs);
    bool mirrorX = (width < 0) != (ws < 0), mirrorY = (height < 0) != (hs < 0);

    // Only destination positions inside the clip's bounds are mapped, so the tables stay as
    // small as the surface however large the rectangles are.
    RECT bounds = EffectiveClip(*dc).Bounds();
    int64_t x0 = std::max<int64_t>(dx.start, bounds.left);
    int64_t x1 = std::min<int64_t>(dx.start + dx.extent, bounds.right);
    int64_t y0 = std::max<int64_t>(dy.start, bounds.top);
    int64_t y1 = std::min<int64_t>(dy.start + dy.extent, bounds.bottom);
    if (x0 >= x1 || y0 >= y1) return TRUE;

    int mode = dc->st.stretchMode;
    bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    bool andScans = mode == BLACKONWHITE;
    AxisMap mx = MapAxis(dx.extent, sx.extent, false, combine, mirrorX, x0 - dx.start, x1 - x0);
    AxisMap my = MapAxis(dy.extent, sy.extent, true, combine, mirrorY, y0 - dy.start, y1 - y0);

    // Keep only destination columns and rows with some source inside the source bitmap; the
    // maps are monotonic, so those form one run on each axis.
    auto validRun = [](const AxisMap& m, int64_t start, int limit, int64_t& first, int64_t& last) {
        first = -1;
        last = -2;
        for (size_t k = 0; k < m.lo.size(); ++k) {
            if (start + m.hi[k] < 0 || start + m.lo[k] >= limit) continue;
            if (first < 0) first = int64_t(k);
            last = int64_t(k);
        }
    };
    int64_t cx0, cx1, cy0, cy1;
    validRun(mx, sx.start, ss->width, cx0, cx1);
    validRun(my, sy.start, ss->height, cy0, cy1);
    if (cx0 < 0 || cy0 < 0) return TRUE;
    RECT r{int(x0 + cx0), int(y0 + cy0), int(x0 + cx1 + 1), int(y0 + cy1 + 1)};

    bool useP = RopUsesPattern(index);
    PreparedBrush pb;
    if (useP) {
        pb = PrepareBrush(*dc, *ds, BrushOrHollow(*dc));
        if (pb.hollow) return TRUE;
    }
    // The source pixels any position reads, inside the source bitmap.
    RECT need{int(std::max<int64_t>(sx.start, 0)), int(std::max<int64_t>(sy.start, 0)),
              int(std::min<int64_t>(sx.start + sx.extent, ss->width)),
              int(std::min<int64_t>(sy.start + sy.extent, ss->height))};
    SourceView src(*ss, *ds, need);
    Converter conv(*dc, *ds, *sdc, *ss);

    auto combineOp = [andScans](uint32_t a, uint32_t b) { return andScans ? a & b : a | b; };
    int n = r.right - r.left;
    std::vector<uint32_t> line(static_cast<size_t>(n)), cbuf(static_cast<size_t>(n));
    PatternRows pat(pb, useP);
    ForEachClipRect(*dc, r, [&](const RECT& c) {
        int cn = c.right - c.left;
        for (int row = c.top; row < c.bottom; ++row) {
            size_t j = size_t(row - y0);
            int ylo = int(std::max<int64_t>(sy.start + my.lo[j], need.top));
            int yhi = int(std::min<int64_t>(sy.start + my.hi[j], need.bottom - 1));
            for (int col = c.left; col < c.right; ++col) {
                size_t i = size_t(col - x0);
                int xlo = int(std::max<int64_t>(sx.start + mx.lo[i], need.left));
                int xhi = int(std::min<int64_t>(sx.start + mx.hi[i], need.right - 1));
                uint32_t v = *src.At(xlo, ylo);
                for (int yy = ylo; yy <= yhi; ++yy) {
                    const uint32_t* srow = src.At(xlo, yy);
                    for (int k = (yy == ylo ? 1 : 0); k <= xhi - xlo; ++k)
                        v = combineOp(v, srow[k]);
                }
                line[size_t(col - c.left)] = v;
            }
            const uint32_t* s = conv.Apply(line.data(), cn, cbuf.data());
            RopSpan(index, ds->Row(row) + c.left, s, pat.Get(c.left, row, cn), cn);
        }
    });
    return TRUE;
}

} // namespace win
