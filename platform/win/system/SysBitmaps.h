// The system bitmaps (OBM_...) and the check-box bitmap of ctl3dv2.dll, as pictures of our
// own, made anew at each load in the look in force and in the current system colours (the
// ctl3d picture in its four design colours). Each load returns a new bitmap the caller owns.
#pragma once
#include "platform/win/WinTypes.h"

namespace win {

HBITMAP LoadSystemBitmap(UINT id); // 0 for an unknown id
HBITMAP LoadCtl3dBitmap(UINT id);  // 0 for anything but the check-box bitmap

} // namespace win
