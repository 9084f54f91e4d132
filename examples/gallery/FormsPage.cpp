// The forms' pages: each form of forms/ in the old and the new look, as whole windows.
#include "examples/gallery/Forms.h"
#include "examples/gallery/Pages.h"

#include <algorithm>
#include <map>

namespace gallery {
namespace {

using namespace win;

struct Look {
    WinVersion version;
    const char* label;
};
constexpr Look kLooks[] = {{WinVersion::V3_10, "old look (3.10)"},
                           {WinVersion::V3_95, "new look (3.95)"}};

// Copies a picture onto the sheet with its top-left at (x, y), cut at the sheet's edges.
void Paste(const Sheet& sheet, const gdi::Surface& picture, int x, int y) {
    gdi::Surface* s = gdi::SurfaceOf(sheet.Bitmap());
    if (!s) return;
    for (int row = 0; row < picture.height && y + row < s->height; ++row) {
        int n = std::min(picture.width, s->width - x);
        if (y + row >= 0 && n > 0) std::copy_n(picture.Row(row), n, s->Row(y + row) + x);
    }
}

// Draws both looks of a form, side by side or, when they do not fit, one below the other.
void DrawForm(const Sheet& sheet, int top, const char* name) {
    int x = 8, y = top;
    for (const Look& look : kLooks) {
        const FormShot& shot = Shot(name, look.version);
        if (x > 8 && x + shot.window.width > sheet.Width() - 8) {
            x = 8;
            y += shot.window.height + 24;
        }
        Paste(sheet, shot.window, x, y);
        sheet.Label(x, y + shot.window.height + 4, look.label);
        x += shot.window.width + 16;
    }
}

} // namespace

const FormShot& Shot(const std::string& name, WinVersion version) {
    static std::map<std::pair<std::string, WinVersion>, FormShot> shots;
    auto key = std::make_pair(name, version);
    auto it = shots.find(key);
    if (it == shots.end()) it = shots.emplace(key, ShootForm(name, version)).first;
    return it->second;
}

void DrawPanelsFormPage(const Sheet& sheet, int top) {
    DrawForm(sheet, top, "panels");
}
void DrawControlsFormPage(const Sheet& sheet, int top) {
    DrawForm(sheet, top, "controls");
}
void DrawPlxFormPage(const Sheet& sheet, int top) {
    DrawForm(sheet, top, "plx");
}
void DrawDBCtrlsFormPage(const Sheet& sheet, int top) {
    DrawForm(sheet, top, "dbctrls");
}
void DrawPacksFormPage(const Sheet& sheet, int top) {
    DrawForm(sheet, top, "packs");
}

} // namespace gallery
