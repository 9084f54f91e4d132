// SetPixel and GetPixel: single pixels in logical coordinates, through the DC's clip.
#include "platform/win/gdi/Raster.h"

namespace win {

using namespace win::gdi;

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DCObj* dc = DC(hdc);
    Surface* s = dc ? TargetOf(*dc) : nullptr;
    if (!s) return CLR_INVALID;
    POINT p = LogicalToSurface(*dc, x, y);
    if (!SurfaceVisible(*dc, p.x, p.y)) return CLR_INVALID;
    // The mask drops the top byte of the COLORREF before mapping. The return value is converted
    // back from the stored pixel, so a mono surface reports black or white rather than the colour
    // asked for.
    uint32_t v = s->Map(color & 0x00FFFFFF);
    s->Row(p.y)[p.x] = v;
    return ColorRefFromPixel(v);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DCObj* dc = DC(hdc);
    const Surface* s = dc ? TargetOf(*dc) : nullptr;
    if (!s) return CLR_INVALID;
    POINT p = LogicalToSurface(*dc, x, y);
    // A clipped pixel gives the same CLR_INVALID as a DC with no surface.
    if (!SurfaceVisible(*dc, p.x, p.y)) return CLR_INVALID;
    return ColorRefFromPixel(s->Row(p.y)[p.x]);
}

} // namespace win
