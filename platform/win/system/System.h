// The system services of the platform in one header: the Windows constants of system colours,
// metrics, system bitmaps and Windows flags, and the calls of every system unit (settings,
// kernel, system colours, metrics, system bitmaps, resources). Callers include only this.
#pragma once
#include "platform/win/WinTypes.h"

namespace win {

// ---- System colours (GetSysColor / SetSysColors) ----------------------------------------------
enum : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_DESKTOP = COLOR_BACKGROUND,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
};
inline constexpr int kSysColorCount = 21; // COLOR_SCROLLBAR .. COLOR_BTNHIGHLIGHT

// ---- System metrics (GetSystemMetrics) --------------------------------------------------------
enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXDLGFRAME = 7,
    SM_CYDLGFRAME = 8,
    SM_CYVTHUMB = 9,
    SM_CXHTHUMB = 10,
    SM_CXICON = 11,
    SM_CYICON = 12,
    SM_CXCURSOR = 13,
    SM_CYCURSOR = 14,
    SM_CYMENU = 15,
    SM_CXFULLSCREEN = 16,
    SM_CYFULLSCREEN = 17,
    SM_CYKANJIWINDOW = 18,
    SM_MOUSEPRESENT = 19,
    SM_CYVSCROLL = 20,
    SM_CXHSCROLL = 21,
    SM_DEBUG = 22,
    SM_SWAPBUTTON = 23,
    SM_RESERVED1 = 24,
    SM_RESERVED2 = 25,
    SM_RESERVED3 = 26,
    SM_RESERVED4 = 27,
    SM_CXMIN = 28,
    SM_CYMIN = 29,
    SM_CXSIZE = 30,
    SM_CYSIZE = 31,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CXMINTRACK = 34,
    SM_CYMINTRACK = 35,
    SM_CXDOUBLECLK = 36,
    SM_CYDOUBLECLK = 37,
    SM_CXICONSPACING = 38,
    SM_CYICONSPACING = 39,
    SM_MENUDROPALIGNMENT = 40,
    SM_PENWINDOWS = 41,
    SM_DBCSENABLED = 42,
    SM_CMOUSEBUTTONS = 43,
    // Metrics of the new look only (0 on the old look, as the older system has none).
    SM_SECURE = 44,
    SM_CXEDGE = 45,
    SM_CYEDGE = 46,
    SM_CXMINSPACING = 47,
    SM_CYMINSPACING = 48,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
    SM_CYSMCAPTION = 51,
    SM_CXSMSIZE = 52,
    SM_CYSMSIZE = 53,
    SM_CXMENUSIZE = 54,
    SM_CYMENUSIZE = 55,
    SM_ARRANGE = 56,
    SM_CXMINIMIZED = 57,
    SM_CYMINIMIZED = 58,
    SM_CXMAXTRACK = 59,
    SM_CYMAXTRACK = 60,
    SM_CXMAXIMIZED = 61,
    SM_CYMAXIMIZED = 62,
    SM_NETWORK = 63,
    SM_CLEANBOOT = 67,
    SM_CXDRAG = 68,
    SM_CYDRAG = 69,
    SM_SHOWSOUNDS = 70,
    SM_CXMENUCHECK = 71,
    SM_CYMENUCHECK = 72,
    SM_CMETRICS = 73,
};

// ---- System bitmaps (LoadBitmap with instance 0) ----------------------------------------------
enum : UINT {
    OBM_LFARROWI = 32734,
    OBM_RGARROWI = 32735,
    OBM_DNARROWI = 32736,
    OBM_UPARROWI = 32737,
    OBM_COMBO = 32738,
    OBM_LFARROW = 32750,
    OBM_RGARROW = 32751,
    OBM_DNARROW = 32752,
    OBM_UPARROW = 32753,
    OBM_BTNCORNERS = 32758,
    OBM_CHECKBOXES = 32759,
};
// The check-box bitmap resource of ctl3dv2.dll (LoadBitmap(GetModuleHandle("ctl3dv2.dll"), ...)).
inline constexpr UINT kCtl3dCheckBoxesId = 26567;

// ---- Windows flags (GetWinFlags) --------------------------------------------------------------
enum : DWORD {
    WF_PMODE = 0x0001,
    WF_CPU286 = 0x0002,
    WF_CPU386 = 0x0004,
    WF_CPU486 = 0x0008,
    WF_STANDARD = 0x0010,
    WF_WIN286 = 0x0010,
    WF_ENHANCED = 0x0020,
    WF_WIN386 = 0x0020,
    WF_CPU086 = 0x0040,
    WF_CPU186 = 0x0080,
    WF_LARGEFRAME = 0x0100,
    WF_SMALLFRAME = 0x0200,
    WF_80x87 = 0x0400,
    WF_PAGING = 0x0800,
    WF_WINNT = 0x4000,
    WF_WLO = 0x8000,
};

// ---- String resources of the class library ----------------------------------------------------
inline constexpr UINT SDeleteRecordQuestion = 62029; // "Delete record?"

} // namespace win

#include "platform/win/system/Kernel.h"
#include "platform/win/system/Resources.h"
#include "platform/win/system/Settings.h"
#include "platform/win/system/SysBitmaps.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/SysMetrics.h"
