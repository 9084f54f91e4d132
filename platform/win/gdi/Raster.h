// Pixel-level raster operations shared by the GDI's drawing primitives.
#pragma once
#include "platform/win/gdi/GdiInternal.h"

namespace win::gdi {

// The ternary raster operation with index `index` (bits 16..23 of a ROP code) applied bit by
// bit: result bit = bit (P*4 + S*2 + D) of index. Masked to kPixelMask.
uint32_t Rop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d);
constexpr uint8_t RopIndex(DWORD rop) { return uint8_t((rop >> 16) & 0xFF); }
// Whether the operation reads the source (S) or the pattern (P).
bool RopUsesSource(uint8_t index);
bool RopUsesPattern(uint8_t index);

// A binary (ROP2) mix of a pen pixel onto a destination pixel.
uint32_t Rop2(int mode, uint32_t pen, uint32_t dst);

// The brush's pixel at surface pixel (sx, sy) as drawn through `dc` on `target`: solid
// brushes map their colour; pattern brushes repeat every 8 pixels from the DC's brush origin
// (device coordinates), a monochrome pattern on a colour target taking the DC's text colour
// for 0 bits and background colour for 1 bits.
uint32_t BrushPixel(const DCObj& dc, const Surface& target, const BrushObj& brush, int sx, int sy);

// Fills a surface rectangle, clipped to the DC, with the brush through a ternary operation
// that reads no source. A hollow brush draws nothing.
void FillBrushRect(const DCObj& dc, const RECT& surfaceRect, const BrushObj& brush,
                   uint8_t ropIndex);

// Sets one surface pixel through the ROP2 mode if it lies inside the DC's clip.
void PlotPixel(const DCObj& dc, Surface& target, int sx, int sy, uint32_t pen, int rop2);

} // namespace win::gdi
