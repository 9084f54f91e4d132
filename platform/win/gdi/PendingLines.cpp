// TEMPORARY link aid while the line drawing is being written on its own branch: these calls
// fail (return FALSE) and draw nothing. DELETE THIS FILE when Lines.cpp with the real
// MoveToEx, LineTo, Polyline and Rectangle lands (a duplicate-definition link error means it
// has landed).
#include "platform/win/gdi/Gdi.h"

namespace win {
BOOL MoveToEx(HDC, int, int, POINT*) { return FALSE; }
BOOL LineTo(HDC, int, int) { return FALSE; }
BOOL Polyline(HDC, const POINT*, int) { return FALSE; }
BOOL Rectangle(HDC, int, int, int, int) { return FALSE; }
} // namespace win
