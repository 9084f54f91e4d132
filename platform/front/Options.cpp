/*
 * Turns the command line into an Options value and then puts its settings into force. ParseOptions
 * only fills the value, so the screen and system settings stay as they are until ApplyOptions
 * runs; a bad or missing value raises before that. Unrecognised arguments are passed on rather
 * than refused.
 */
#include "platform/front/Options.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/gdi/GdiInternal.h"
#include <charconv>
#include <string_view>

namespace front {
namespace {

constexpr int kMaxScreen = 4096;

bool ParseSize(std::string_view text, int* w, int* h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto num = [](std::string_view s, int* out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
        // from_chars must consume the whole part, so "800x600x2" fails: the split is at the first
        // x, and "600x2" leaves text over.
        return ec == std::errc() && p == s.data() + s.size() && *out > 0 && *out <= kMaxScreen;
    };
    return num(text.substr(0, x), w) && num(text.substr(x + 1), h);
}

} // namespace

Options ParseOptions(int argc, const char* const* argv) {
    Options o;
    // Moves the caller's i onto the value, so that the loop does not read it again as an option.
    auto value = [&](int& i, std::string_view name) -> std::string_view {
        if (i + 1 >= argc) throw EConvertError(std::string(name) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--screen") {
            std::string_view v = value(i, a);
            if (!ParseSize(v, &o.width, &o.height))
                throw EConvertError("--screen: '" + std::string(v) +
                                    "' is not WIDTHxHEIGHT (1 to 4096 each)");
        } else if (a == "--winver") {
            std::string_view v = value(i, a);
            try {
                o.version = win::ParseWindowsVersion(v);
            } catch (const Exception&) {
                throw EConvertError("--winver: '" + std::string(v) + "' is not 3.10 or 3.95");
            }
        } else if (a == "--winnt") {
            o.windowsNT = true;
        } else if (a == "--ctl3d") {
            o.ctl3d = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            o.script = std::string(value(i, a));
        } else {
            o.rest.emplace_back(a);
        }
    }
    return o;
}

void ApplyOptions(const Options& o) {
    win::gdi::SetScreenSize(o.width, o.height);
    // Without --winver the version in force stays; the two flags below are written even when
    // false.
    if (o.version) win::SetWindowsVersion(*o.version);
    win::SetWindowsNT(o.windowsNT);
    win::SetCtl3dLoaded(o.ctl3d);
}

} // namespace front
