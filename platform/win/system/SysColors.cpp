#include "platform/win/system/SysColors.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/system/System.h"
#include <array>
#include <map>

namespace win {

namespace {

// The Windows 3.1 default scheme, by COLOR_ index.
constexpr std::array<COLORREF, kSysColorCount> kDefaultColors = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(192, 192, 192), // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(255, 255, 255), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(255, 255, 255), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
};

struct ColorState {
    std::array<COLORREF, kSysColorCount> colors = kDefaultColors;
    std::array<HBRUSH, kSysColorCount> brushes = {};
    std::map<int, SysColorChangeHook> hooks;
    int nextToken = 1;
};

ColorState& State() {
    static ColorState state;
    return state;
}

bool ValidIndex(int index) {
    return index >= 0 && index < kSysColorCount;
}

// Drops the cached brush of a colour; a brush still selected somewhere cannot be deleted and
// is simply forgotten.
void DropBrush(int index) {
    HBRUSH& b = State().brushes[size_t(index)];
    if (b) DeleteObject(b);
    b = 0;
}

} // namespace

COLORREF GetSysColor(int index) {
    return ValidIndex(index) ? State().colors[size_t(index)] : 0;
}

BOOL SetSysColors(int count, const int* indexes, const COLORREF* colors) {
    if (count < 0 || (count > 0 && (!indexes || !colors))) return FALSE;
    for (int i = 0; i < count; ++i)
        if (!ValidIndex(indexes[i])) return FALSE;
    ColorState& s = State();
    for (int i = 0; i < count; ++i) {
        s.colors[size_t(indexes[i])] = colors[i] & 0x00FFFFFF;
        DropBrush(indexes[i]);
    }
    if (count == 0) return TRUE;
    // A hook may add or remove hooks: call a copy.
    auto hooks = s.hooks;
    for (auto& [token, hook] : hooks)
        if (hook) hook();
    return TRUE;
}

void ResetSysColors() {
    ColorState& s = State();
    s.colors = kDefaultColors;
    for (int i = 0; i < kSysColorCount; ++i) DropBrush(i);
}

HBRUSH GetSysColorBrush(int index) {
    if (!ValidIndex(index)) return 0;
    HBRUSH& b = State().brushes[size_t(index)];
    if (b && GetObjectType(b) != OBJ_BRUSH) b = 0; // deleted by someone after all
    if (!b) b = CreateSolidBrush(GetSysColor(index));
    return b;
}

int AddSysColorChangeHook(SysColorChangeHook hook) {
    ColorState& s = State();
    const int token = s.nextToken++;
    s.hooks.emplace(token, std::move(hook));
    return token;
}

void RemoveSysColorChangeHook(int token) {
    State().hooks.erase(token);
}

COLORREF ColorToRGB(int32_t color) {
    if (color < 0) return GetSysColor(int(-1 - int64_t(color)));
    return COLORREF(color) & 0x00FFFFFF;
}

} // namespace win
