// Controls: cursor names.
#include "platform/vcl/Controls.h"

#include "platform/vcl/SysUtils.h"

namespace {

// Indexed by minus the cursor value: crDefault 0 down to crSQLWait -17.
const char* const kCursorNames[] = {
    "crDefault",  "crNone",   "crArrow",    "crCross",  "crIBeam",     "crSize",
    "crSizeNESW", "crSizeNS", "crSizeNWSE", "crSizeWE", "crUpArrow",   "crHourGlass",
    "crDrag",     "crNoDrop", "crHSplit",   "crVSplit", "crMultiDrag", "crSQLWait",
};
constexpr int kCursorCount = sizeof kCursorNames / sizeof kCursorNames[0];

} // namespace

bool IdentToCursor(const String& Ident, TCursor& Cursor) {
    for (int i = 0; i < kCursorCount; ++i)
        if (CompareText(Ident, kCursorNames[i]) == 0) return Cursor = TCursor(-i), true;
    return false;
}

bool CursorToIdent(TCursor Cursor, String& Ident) {
    if (Cursor > 0 || -Cursor >= kCursorCount) return false;
    Ident = kCursorNames[-Cursor];
    return true;
}
