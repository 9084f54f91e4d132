// Row kernels of the raster core: brushes prepared for a target surface and ternary raster
// operations applied to whole spans, so that fills and blits touch pixels in tight row loops
// with no per-pixel clip test or brush lookup.
#pragma once
#include "platform/win/gdi/Raster.h"
#include <cstdint>

namespace win::gdi {

// A brush prepared for one target surface: its 8 x 8 pixels already in the target's format,
// placed so that surface pixel (ox, oy) takes pattern pixel (0, 0).
struct PreparedBrush {
    bool hollow = false;
    bool solid = true;
    uint32_t color = 0;   // solid brushes
    uint32_t px[64] = {}; // pattern brushes, row by row
    int ox = 0, oy = 0;

    uint32_t At(int sx, int sy) const {
        return solid ? color : px[((sy - oy) & 7) * 8 + ((sx - ox) & 7)];
    }
    // Writes the brush's pixels of surface row sy, columns sx .. sx + n - 1, into out.
    void Row(int sx, int sy, int n, uint32_t* out) const;
};

PreparedBrush PrepareBrush(const DCObj& dc, const Surface& target, const BrushObj& brush);

// d[i] = operation(p[i], s[i], d[i]) for i < n. s may be null when the operation reads no
// source, p when it reads no pattern. d and s may overlap only when equal.
void RopSpan(uint8_t index, uint32_t* d, const uint32_t* s, const uint32_t* p, int n);

// Ternary operation over a surface rectangle (already clipped) with no source.
void RopFillRect(Surface& target, const RECT& r, const PreparedBrush& brush, uint8_t index);

// The rectangle PatBlt covers for (x, y, w, h): a negative width spans x + w + 1 .. x,
// a negative height likewise.
RECT PatBltRect(int x, int y, int w, int h);

} // namespace win::gdi
