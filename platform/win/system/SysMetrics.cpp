/*
 * Answers metric queries from a table of fixed sizes, one column for each look, and from the size
 * of the screen surface. The look and the screen are read afresh at each call, so nothing is
 * cached here. A switch picks out the screen-dependent indexes first; they take their caption and
 * frame sizes from the same table, and other indexes go straight to it.
 */
#include "platform/win/system/SysMetrics.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include <array>

namespace win {

namespace {

struct Metric {
    int index;
    int oldLook; // version 3.10
    int newLook; // version 3.95
};

// Fixed metrics by look; the screen-dependent ones are computed below.
constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, 17, 16},
    {SM_CYHSCROLL, 17, 16},
    {SM_CYVSCROLL, 17, 16},
    {SM_CXHSCROLL, 17, 16},
    {SM_CYVTHUMB, 17, 16},
    {SM_CXHTHUMB, 17, 16},
    {SM_CYCAPTION, 20, 19},
    {SM_CXBORDER, 1, 1},
    {SM_CYBORDER, 1, 1},
    {SM_CXDLGFRAME, 4, 3},
    {SM_CYDLGFRAME, 4, 3},
    {SM_CXFRAME, 4, 4},
    {SM_CYFRAME, 4, 4},
    {SM_CXICON, 32, 32},
    {SM_CYICON, 32, 32},
    {SM_CXCURSOR, 32, 32},
    {SM_CYCURSOR, 32, 32},
    {SM_CYMENU, 18, 19},
    {SM_CYKANJIWINDOW, 0, 0},
    {SM_MOUSEPRESENT, 1, 1},
    {SM_DEBUG, 0, 0},
    {SM_SWAPBUTTON, 0, 0},
    {SM_CXMIN, 100, 112},
    {SM_CYMIN, 28, 27},
    {SM_CXSIZE, 18, 18},
    {SM_CYSIZE, 18, 18},
    {SM_CXMINTRACK, 100, 112},
    {SM_CYMINTRACK, 28, 27},
    {SM_CXDOUBLECLK, 4, 4},
    {SM_CYDOUBLECLK, 4, 4},
    {SM_CXICONSPACING, 68, 75},
    {SM_CYICONSPACING, 72, 75},
    {SM_MENUDROPALIGNMENT, 0, 0},
    {SM_PENWINDOWS, 0, 0},
    {SM_DBCSENABLED, 0, 0},
    {SM_CMOUSEBUTTONS, 2, 2},
    // The new look's own metrics; the old look has none.
    {SM_CXEDGE, 0, 2},
    {SM_CYEDGE, 0, 2},
    {SM_CXMINSPACING, 0, 160},
    {SM_CYMINSPACING, 0, 24},
    {SM_CXSMICON, 0, 16},
    {SM_CYSMICON, 0, 16},
    {SM_CYSMCAPTION, 0, 15},
    {SM_CXSMSIZE, 0, 13},
    {SM_CYSMSIZE, 0, 13},
    {SM_CXMENUSIZE, 0, 18},
    {SM_CYMENUSIZE, 0, 18},
    {SM_CXMINIMIZED, 0, 160},
    {SM_CYMINIMIZED, 0, 24},
    {SM_CXDRAG, 0, 2},
    {SM_CYDRAG, 0, 2},
    {SM_CXMENUCHECK, 0, 13},
    {SM_CYMENUCHECK, 0, 13},
};

} // namespace

int GetSystemMetrics(int index) {
    const bool newLook = NewLookInForce();
    const gdi::Surface& screen = gdi::Screen();
    auto fixed = [&](int i) {
        for (const Metric& m : kMetrics)
            if (m.index == i) return newLook ? m.newLook : m.oldLook;
        // An index without a row, such as SM_SECURE, ends here; the caller cannot tell it from a
        // metric whose value is 0.
        return 0;
    };
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return screen.width;
    case SM_CYSCREEN:
        return screen.height;
    case SM_CYFULLSCREEN:
        // Only the caption comes off, no menu bar: a screen 480 high gives 460 in the old look and
        // 461 in the new.
        return screen.height - fixed(SM_CYCAPTION);
    case SM_CXMAXTRACK:
    case SM_CXMAXIMIZED:
        // The new look adds a frame width on both sides, so 640 columns give 640 + 2 * 4 = 648;
        // the old look reports 0.
        return newLook ? screen.width + 2 * fixed(SM_CXFRAME) : 0;
    case SM_CYMAXTRACK:
    case SM_CYMAXIMIZED:
        return newLook ? screen.height + 2 * fixed(SM_CYFRAME) : 0;
    default:
        return fixed(index);
    }
}

} // namespace win
