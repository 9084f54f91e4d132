/*
 * Keeps the single settings record that the setters change in place and readers see through a
 * const reference, so a reference kept across a setter or a reset shows the new values.
 */
#include "platform/win/system/Settings.h"
#include "platform/rtl/Exceptions.h"
#include <string>

namespace win {

namespace {
SystemSettings g_settings;
}

const SystemSettings& Settings() {
    return g_settings;
}
void SetWindowsVersion(WinVersion version) {
    g_settings.version = version;
}
void SetWindowsNT(bool on) {
    g_settings.windowsNT = on;
}
void SetCtl3dLoaded(bool loaded) {
    g_settings.ctl3dLoaded = loaded;
}
void ResetSettings() {
    g_settings = SystemSettings{};
}

WinVersion ParseWindowsVersion(std::string_view text) {
    if (text == "3.10" || text == "3.1") return WinVersion::V3_10;
    if (text == "3.95") return WinVersion::V3_95;
    throw EConvertError("'" + std::string(text) + "' is not a Windows version (3.10 or 3.95)");
}

// Relies on WinVersion listing its versions from oldest to newest.
bool NewLookInForce() {
    return g_settings.version >= WinVersion::V3_95;
}

} // namespace win
