/*
 * Serves bitmaps and strings from process-wide tables that the program fills through the Register
 * functions. Bitmaps are found by instance and id, with system and ctl3dv2 requests passed to
 * their own loaders, while strings are found by id alone.
 */
#include "platform/win/system/Resources.h"
#include "platform/win/system/System.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace win {

namespace {

std::map<UINT, std::string>& Strings() {
    static std::map<UINT, std::string> strings = {
        {SDeleteRecordQuestion, "Delete record?"},
    };
    return strings;
}

std::map<std::pair<HINSTANCE, UINT>, std::function<HBITMAP()>>& Bitmaps() {
    static std::map<std::pair<HINSTANCE, UINT>, std::function<HBITMAP()>> bitmaps;
    return bitmaps;
}

} // namespace

HBITMAP LoadBitmap(HINSTANCE instance, UINT id) {
    if (instance == 0) return LoadSystemBitmap(id);
    if (instance == kCtl3dModule) return IsModuleLoaded(instance) ? LoadCtl3dBitmap(id) : 0;
    auto it = Bitmaps().find({instance, id});
    // The registered function runs on each load; an unknown id or an empty function gives 0.
    return it != Bitmaps().end() && it->second ? it->second() : 0;
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int size) {
    if (!buffer || size < 1 || instance == kCtl3dModule) return 0;
    auto it = Strings().find(id);
    if (it == Strings().end()) {
        // An unknown id still leaves a valid empty string, whereas refused arguments leave the
        // buffer untouched.
        buffer[0] = '\0';
        return 0;
    }
    // With size 5, at most four characters are copied before the zero.
    const size_t n = std::min(it->second.size(), size_t(size - 1));
    std::memcpy(buffer, it->second.data(), n);
    buffer[n] = '\0';
    return int(n);
}

void RegisterStringResource(UINT id, std::string_view text) {
    // Registering an id again replaces its text, the built-in one included.
    Strings()[id] = std::string(text);
}

void RegisterBitmapResource(HINSTANCE instance, UINT id, std::function<HBITMAP()> make) {
    if (instance == 0 || instance == kCtl3dModule) return; // the system's own
    Bitmaps()[{instance, id}] = std::move(make);
}

} // namespace win
