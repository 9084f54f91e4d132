// The command-line options that both front ends share:
//   --screen WxH          the screen surface (default 800 x 600)
//   --winver 3.10|3.95    the Windows version the program sees (old or new look)
//   --winnt               the Windows NT flag
//   --ctl3d               ctl3dv2.dll counts as loaded
//   --headless            the headless front end even when a display exists
//   --script FILE         input commands, fed one at a time when the program is idle
// Anything else is left for the program in Options::rest, in order.
#pragma once
#include "platform/win/system/Settings.h"
#include <optional>
#include <string>
#include <vector>

namespace front {

struct Options {
    int width = 800;
    int height = 600;
    std::optional<win::WinVersion> version;
    bool windowsNT = false;
    bool ctl3d = false;
    bool headless = false;
    std::string script;
    std::vector<std::string> rest;
};

// Raises EConvertError naming the option for a bad or missing value.
Options ParseOptions(int argc, const char* const* argv);
// Sets the screen size and the system settings the options name.
void ApplyOptions(const Options& options);

} // namespace front
