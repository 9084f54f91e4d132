// System colours: the Windows 3.1 default scheme, SetSysColors with a change notice, brushes
// of the system colours, and the resolution of a class-library colour (TColor) to RGB.
//
// A change of the colours calls every registered change hook once, after all the colours of
// the call are in place; the window system registers one that broadcasts WM_SYSCOLORCHANGE.
#pragma once
#include "platform/win/WinTypes.h"
#include <cstdint>
#include <functional>

namespace win {

COLORREF GetSysColor(int index); // 0 for an index outside COLOR_SCROLLBAR..COLOR_BTNHIGHLIGHT
// Sets count colours; refused (FALSE, nothing changed) when a pointer is null or an index is
// out of range. The high byte of each colour is ignored.
BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors);
// Back to the default scheme (no change hook is called).
void ResetSysColors();

// A solid brush of the system colour, owned by the system and remade when the colour changes
// (do not delete it); 0 for a bad index.
HBRUSH GetSysColorBrush(int index);

// Change hooks: Add returns a token for Remove.
using SysColorChangeHook = std::function<void()>;
int AddSysColorChangeHook(SysColorChangeHook hook);
void RemoveSysColorChangeHook(int token);

// A class-library colour as RGB: a negative value is the system colour -1 - value (its
// current value; an unknown system colour gives black), any other value its low 24 bits.
COLORREF ColorToRGB(int32_t color);

} // namespace win
