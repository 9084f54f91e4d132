// Controls: the cursor indexes of the class library and their names.
//
// The control classes of this unit are built on top of the window system; what is here is what
// the class registry and the form reader need first.
#pragma once
#include "platform/rtl/Types.h"

using TCursor = Integer;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSize = -5;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;

// Name <-> cursor, case-insensitive ("crArrow"); false for a name or cursor without an entry.
bool IdentToCursor(const String& Ident, TCursor& Cursor);
bool CursorToIdent(TCursor Cursor, String& Ident);
