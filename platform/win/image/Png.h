// PNG files of surfaces: 8-bit RGB output of any surface, and input of a PNG into a colour
// surface (the tests compare pictures with it).
//
// A colour surface writes each pixel's red, green and blue; a monochrome surface writes its raw
// bits, black for 0 and white for 1, whatever colours a DC holds. Reading accepts any PNG that
// libpng can convert to RGB (alpha is dropped over black); anything else raises EInvalidGraphic
// naming the file and the reason.
#pragma once
#include "platform/win/WinTypes.h"
#include "platform/win/gdi/GdiInternal.h"
#include <string>

namespace win::image {

// Writes the surface as PNG (colour type 2, 8 bits a channel, not interlaced). Raises
// EInvalidGraphic when the file cannot be written.
void WritePng(const gdi::Surface& surface, const std::string& path);
// Writes the bitmap behind a handle; raises EInvalidGraphic for a bad handle.
void WritePng(HBITMAP bitmap, const std::string& path);

// Reads a PNG into a colour surface (0x00RRGGBB pixels).
gdi::Surface ReadPng(const std::string& path);

} // namespace win::image
