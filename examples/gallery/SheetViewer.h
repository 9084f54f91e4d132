// A top-level window showing the test sheet, scrolled by its two scroll bars (arrows, track,
// thumb) and by the Up, Down, PgUp, PgDn, Home and End keys. Destroying it ends the program's
// message loop.
#pragma once
#include "examples/gallery/Sheet.h"

namespace gallery {

// The sheet must outlive the window.
win::HWND CreateSheetViewer(const Sheet& sheet, int x, int y, int width, int height);

} // namespace gallery
