// Rectangle fills with a brush: FillRect, FrameRect, InvertRect, FillRgn and PatBlt.
// All take logical coordinates, draw through the DC's effective clip and never read a source.
#include "platform/win/gdi/Raster.h"
#include "platform/win/gdi/RasterOps.h"

namespace win {

using namespace win::gdi;

namespace {

// PatBlt on a logical rectangle given as origin and extent (negative extents allowed). Both
// corners are mapped (and clamped) to the surface, so extreme values cannot overflow.
bool PatBltLogical(const DCObj& dc, int x, int y, int64_t w, int64_t h, const BrushObj& brush,
                   uint8_t index) {
    if (!TargetOf(dc)) return false;
    POINT o = LogicalToSurface(dc, x, y);
    POINT e = LogicalToSurface(dc, ClampCoord(x + w), ClampCoord(y + h));
    FillBrushRect(dc, PatBltRect(o.x, o.y, e.x - o.x, e.y - o.y), brush, index);
    return true;
}

int64_t Extent(int a, int b) { return int64_t(b) - a; }

const BrushObj* DCBrush(const DCObj& dc) {
    static const BrushObj hollow{BS_NULL, 0, nullptr};
    const BrushObj* b = BrushOf(dc);
    return b ? b : &hollow;
}

} // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
    DCObj* dc = DC(hdc);
    const BrushObj* brush = G().brushes.Get(hbrush);
    if (!dc || !rect || !brush) return 0;
    return PatBltLogical(*dc, rect->left, rect->top, Extent(rect->left, rect->right),
                         Extent(rect->top, rect->bottom), *brush, RopIndex(PATCOPY));
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
    DCObj* dc = DC(hdc);
    const BrushObj* brush = G().brushes.Get(hbrush);
    if (!dc || !rect || !brush) return 0;
    const RECT& r = *rect;
    if (r.right <= r.left || r.bottom <= r.top) return 1; // empty or inverted: nothing
    int64_t w = Extent(r.left, r.right), h = Extent(r.top, r.bottom);
    uint8_t op = RopIndex(PATCOPY);
    PatBltLogical(*dc, r.left, r.top, w, 1, *brush, op);
    if (h > 1) PatBltLogical(*dc, r.left, r.bottom - 1, w, 1, *brush, op);
    if (h > 2) {
        PatBltLogical(*dc, r.left, r.top + 1, 1, h - 2, *brush, op);
        if (w > 1) PatBltLogical(*dc, r.right - 1, r.top + 1, 1, h - 2, *brush, op);
    }
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect) {
    DCObj* dc = DC(hdc);
    if (!dc || !rect) return;
    PatBltLogical(*dc, rect->left, rect->top, Extent(rect->left, rect->right),
                  Extent(rect->top, rect->bottom), *DCBrush(*dc), RopIndex(DSTINVERT));
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbrush) {
    DCObj* dc = DC(hdc);
    const RegionObj* rgn = G().regions.Get(hrgn);
    const BrushObj* brush = G().brushes.Get(hbrush);
    if (!dc || !rgn || !brush || !TargetOf(*dc)) return FALSE;
    for (const RECT& r : rgn->region.Rects())
        FillBrushRect(*dc, LogicalToSurface(*dc, r), *brush, RopIndex(PATCOPY));
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DCObj* dc = DC(hdc);
    uint8_t index = RopIndex(rop);
    if (!dc || RopUsesSource(index)) return FALSE;
    return PatBltLogical(*dc, x, y, width, height, *DCBrush(*dc), index);
}

} // namespace win
