// A reader of Windows bitmaps (.BMP files and bitmap resources) from memory or a file.
//
// Reads 1-, 4-, 8-, 24- and 32-bit images with a BITMAPINFOHEADER (or one of its longer
// successors, whose extra fields are ignored) or the old BITMAPCOREHEADER, bottom-up or top-down
// (negative height), with or without the 14-byte file header ("BM"). Anything else is refused
// with an EInvalidGraphic that says why: compression (except 32-bit bit fields in the standard
// order), another bit count, more than one plane, an empty or oversized image, a palette larger
// than the bit count allows or running past the end, truncated pixel data.
//
// The result is a colour surface, except that a 1-bit image whose two palette colours are black
// and white (in either order) comes back monochrome, each pixel keeping its colour: such an image
// then behaves as a monochrome bitmap does (on a colour surface its black takes the text colour and
// its white the background colour), as a loaded monochrome bitmap does on Windows. A palette
// index beyond the palette's entries reads as black.
#pragma once
#include "platform/win/gdi/GdiInternal.h"
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace win::image {

// Largest width or height accepted, and the largest pixel count.
inline constexpr int kMaxBmpSide = 32767;
inline constexpr int64_t kMaxBmpPixels = 64 * 1024 * 1024;

gdi::Surface ReadBmp(std::span<const uint8_t> data);
gdi::Surface ReadBmpFile(const std::string& path);

// The same, as a bitmap handle (CreateBitmapFromSurface); EOutOfResources when the bitmap table
// is full.
HBITMAP LoadBmp(std::span<const uint8_t> data);
HBITMAP LoadBmpFile(const std::string& path);

} // namespace win::image
