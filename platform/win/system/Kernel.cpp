/*
 * Answers version and flag queries from the current settings and hands out module handles. Program
 * modules live in one process-wide list of normalised names, and a handle is the base value plus
 * the index in that list. Registration and lookup both go through the same normalisation, so
 * different spellings of a name meet in one entry.
 */
#include "platform/win/system/Kernel.h"
#include "platform/win/system/System.h"
#include <string>
#include <vector>

namespace win {

namespace {

constexpr DWORD kDosVersion = 0x0616; // DOS 6.22
constexpr HMODULE kFirstProgramModule = 0x1000;

std::vector<std::string>& ProgramModules() {
    static std::vector<std::string> modules;
    return modules;
}

// The module name of a name or path: no directory, no extension, upper case.
std::string ModuleKey(std::string_view name) {
    size_t slash = name.find_last_of("\\/:");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string key;
    for (char c : name) key += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    // The length test keeps a bare ".DLL" from becoming an empty name. A path such as
    // "C:\APP\demo.exe" ends up as "DEMO".
    for (const char* ext : {".DLL", ".EXE"}) {
        std::string_view e(ext);
        if (key.size() > e.size() && key.compare(key.size() - e.size(), e.size(), e) == 0)
            key.resize(key.size() - e.size());
    }
    return key;
}

} // namespace

DWORD GetVersion() {
    const DWORD version = Settings().version == WinVersion::V3_95 ? 0x5F03 : 0x0A03;
    return version | (kDosVersion << 16);
}

DWORD GetWinFlags() {
    DWORD flags = WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87 | WF_PAGING;
    if (Settings().windowsNT) flags |= WF_WINNT;
    return flags;
}

HMODULE GetModuleHandle(const char* name) {
    if (!name) return 0;
    const std::string key = ModuleKey(name);
    if (key == "CTL3DV2") return Settings().ctl3dLoaded ? kCtl3dModule : 0;
    const auto& modules = ProgramModules();
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i] == key) return HMODULE(kFirstProgramModule + i);
    return 0;
}

HMODULE RegisterModule(std::string_view name) {
    const std::string key = ModuleKey(name);
    if (key.empty() || key == "CTL3DV2") return 0;
    auto& modules = ProgramModules();
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i] == key) return HMODULE(kFirstProgramModule + i);
    // At most 256 modules fit, so handles run from 0x1000 to 0x10FF and stay clear of
    // kCtl3dModule.
    if (modules.size() >= 0x100) return 0;
    // Entries are just appended; removing or reordering them would change what existing handles
    // mean.
    modules.push_back(key);
    return HMODULE(kFirstProgramModule + modules.size() - 1);
}

bool IsModuleLoaded(HMODULE h) {
    if (h == kCtl3dModule) return Settings().ctl3dLoaded;
    return h >= kFirstProgramModule && h < kFirstProgramModule + ProgramModules().size();
}

} // namespace win
