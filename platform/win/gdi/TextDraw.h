// Text drawing shared by TextOut, ExtTextOut and DrawText: one run of characters drawn
// at a surface position in the DC's colours, through the DC's effective clip.
#pragma once
#include "platform/win/gdi/Fonts.h"
#include "platform/win/gdi/GdiInternal.h"
#include <string_view>

namespace win::gdi {

// Fills a surface rectangle with a pixel value, clipped to the DC and, when given, to `clip`
// (surface coordinates).
void FillSolid(const DCObj& dc, Surface& target, const RECT& r, const RECT* clip, uint32_t pixel);

// Draws `text` with the top of its cell at surface point (sx, sy): the glyphs in the text
// colour (rows outside the cell are not drawn), then the font's underline and strike-out over
// the measured extent. With `opaque` the box sx..sx+extent, sy..sy+tmHeight is first filled
// in the background colour. `clip` (surface coordinates) further limits everything drawn.
// With `dx` (one entry per character) the pen moves by those widths instead, and the extent
// is their sum. Returns the extent.
int DrawTextRun(const DCObj& dc, Surface& target, const ResolvedFont& font, int sx, int sy,
                std::string_view text, const RECT* clip, bool opaque, const int* dx = nullptr);

// The extent of a run: the measured width, or the sum of `dx` when given.
int RunExtent(const SizedFont& font, std::string_view text, const int* dx);

// The resolved font of the DC's selected font (the system font when none).
ResolvedFont FontOfDC(const DCObj& dc);

} // namespace win::gdi
