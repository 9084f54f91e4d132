// Resources: LoadBitmap and LoadString.
//
// Instance 0 holds the system bitmaps; the module of ctl3dv2.dll (while it is loaded) holds its
// check-box bitmap. Strings belong to the program: any instance but a library's finds them. A
// program registers further resources of its own module here.
#pragma once
#include "platform/win/WinTypes.h"
#include <functional>
#include <string_view>

namespace win {

HBITMAP LoadBitmap(HINSTANCE instance, UINT id); // 0 when there is no such bitmap
// Copies the string (cut to size - 1 characters) and a closing NUL into buffer; returns the
// number of characters copied, 0 for an unknown id, a null buffer or a size below 1.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);

// Program resources: a string, and a bitmap made by a function at each load (0: refused).
void RegisterStringResource(UINT id, std::string_view text);
void RegisterBitmapResource(HINSTANCE instance, UINT id, std::function<HBITMAP()> make);

} // namespace win
