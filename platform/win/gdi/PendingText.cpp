// TEMPORARY link aid while the text drawing is being written on its own branch: these calls
// fail and draw nothing. DELETE THIS FILE when the real TextOut, ExtTextOut, DrawText,
// GetTextMetrics and GetTextExtentPoint32 land (a duplicate-definition link error means they
// have landed).
#include "platform/win/gdi/Gdi.h"

namespace win {
BOOL TextOut(HDC, int, int, const char*, int) { return FALSE; }
BOOL ExtTextOut(HDC, int, int, UINT, const RECT*, const char*, int, const int*) { return FALSE; }
int DrawText(HDC, const char*, int, RECT*, UINT) { return 0; }
BOOL GetTextMetrics(HDC, TEXTMETRIC*) { return FALSE; }
BOOL GetTextExtentPoint32(HDC, const char*, int, SIZE*) { return FALSE; }
} // namespace win
