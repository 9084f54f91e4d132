// Settings of the platform that the front ends' options choose (--winver, --winnt, --ctl3d):
// the Windows version the programs see, the Windows NT flag and whether ctl3dv2.dll is
// loaded. Every system service reads them at the moment it is called, so a change takes
// effect with the next call (a bitmap already loaded keeps the look it was made in).
#pragma once
#include "platform/win/WinTypes.h"
#include <string_view>

namespace win {

// The two versions of the platform: 3.10 draws the old look, 3.95 the new look.
enum class WinVersion { V3_10, V3_95 };

struct SystemSettings {
    WinVersion version = WinVersion::V3_10;
    bool windowsNT = false;
    bool ctl3dLoaded = false;
};

const SystemSettings& Settings();
void SetWindowsVersion(WinVersion version);
void SetWindowsNT(bool on);
void SetCtl3dLoaded(bool loaded);
// Back to the defaults: version 3.10, no Windows NT, ctl3dv2.dll not loaded.
void ResetSettings();

// "3.10" or "3.95" (an option's text); anything else raises EConvertError.
WinVersion ParseWindowsVersion(std::string_view text);

// Whether the new look is in force (version 3.95 and later), as the window manager asks.
bool NewLookInForce();

} // namespace win
