// A colour scheme for pixel tests of buttons, arrows and embossing: clBtnFace, clBtnShadow,
// clGrayText, clWindow, clWindowFrame, clBtnText, clWindowText and clBtnHighlight all differ,
// and none is black or white, so a shadow taken for grey text or a window-text colour taken
// for black shows.
#pragma once
#include "platform/win/system/SysColors.h"
#include "platform/win/system/System.h"

namespace vcltest {

inline void SetDistinctScheme() {
    const int idx[] = {win::COLOR_BTNFACE,     win::COLOR_BTNSHADOW, win::COLOR_GRAYTEXT,
                       win::COLOR_WINDOW,      win::COLOR_WINDOWFRAME, win::COLOR_BTNTEXT,
                       win::COLOR_WINDOWTEXT,  win::COLOR_BTNHIGHLIGHT};
    const win::COLORREF val[] = {win::RGB(200, 190, 180), win::RGB(100, 90, 80),
                                 win::RGB(150, 60, 60),   win::RGB(240, 230, 210),
                                 win::RGB(20, 40, 60),    win::RGB(10, 90, 30),
                                 win::RGB(30, 30, 120),   win::RGB(250, 250, 200)};
    win::SetSysColors(8, idx, val);
}

} // namespace vcltest
