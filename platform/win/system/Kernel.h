// Kernel calls of the platform: the Windows version and flags, and module handles.
//
// Modules: ctl3dv2.dll has a handle only while the setting says it is loaded; a program may
// register its own module name and gets a handle for it. Names compare case-insensitively,
// with or without the ".DLL"/".EXE" extension and any directory in front.
#pragma once
#include "platform/win/WinTypes.h"
#include <string_view>

namespace win {

// Low byte the major version, next byte the minor (3.10 -> 0x0A03, 3.95 -> 0x5F03); the
// high word is the DOS version (major in its high byte).
DWORD GetVersion();
// WF_PMODE, WF_CPU486, WF_ENHANCED, WF_80x87, WF_PAGING, plus WF_WINNT when that is set.
DWORD GetWinFlags();
// 0 for a module that is not loaded (or a null name).
HMODULE GetModuleHandle(const char* name);

// The module handle of ctl3dv2.dll whenever it is loaded.
inline constexpr HMODULE kCtl3dModule = 0x3D20;
// Registers a module of the program under its name (once; a second call returns the same
// handle). An empty name or one of a system module is refused with 0.
HMODULE RegisterModule(std::string_view name);
// Whether h is a module handle that is loaded now.
bool IsModuleLoaded(HMODULE h);

} // namespace win
