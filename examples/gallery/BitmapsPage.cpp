// The system-bitmaps page: every system bitmap and the ctl3dv2.dll check boxes, loaded once
// under Windows 3.10 (the old look) and once under 3.95 (the new look), each at twice its size
// with its name and size below.
#include "examples/gallery/Pages.h"
#include "platform/win/system/System.h"
#include <algorithm>
#include <string>

namespace gallery {

using namespace win;

namespace {

struct Named {
    const char* name;
    UINT id;
    bool ctl3d; // the ctl3dv2.dll resource rather than a system bitmap
};

constexpr Named kBitmaps[] = {
    {"CHECKBOXES", OBM_CHECKBOXES, false}, {"ctl3d boxes", kCtl3dCheckBoxesId, true},
    {"BTNCORNERS", OBM_BTNCORNERS, false}, {"COMBO", OBM_COMBO, false},
    {"UPARROW", OBM_UPARROW, false},       {"DNARROW", OBM_DNARROW, false},
    {"LFARROW", OBM_LFARROW, false},       {"RGARROW", OBM_RGARROW, false},
    {"UPARROWI", OBM_UPARROWI, false},     {"DNARROWI", OBM_DNARROWI, false},
    {"LFARROWI", OBM_LFARROWI, false},     {"RGARROWI", OBM_RGARROWI, false},
};

// Puts the version and ctl3d settings back whatever happens on the page.
class SettingsScope {
  public:
    SettingsScope() : saved_(Settings()) {}
    ~SettingsScope() {
        SetWindowsVersion(saved_.version);
        SetCtl3dLoaded(saved_.ctl3dLoaded);
    }

  private:
    SystemSettings saved_;
};

// The bitmaps in the look in force, left to right, wrapping at the sheet's edge; returns the
// height they took.
int DrawBitmaps(const Sheet& sheet, int top) {
    HDC dc = sheet.Dc();
    int x = 8, y = top, lineHeight = 0;
    for (const Named& b : kBitmaps) {
        Owned bitmap(b.ctl3d ? LoadBitmap(GetModuleHandle("ctl3dv2.dll"), b.id)
                             : LoadBitmap(0, b.id));
        BITMAP bm;
        bool ok = bitmap.Get() && GetObject(bitmap, sizeof bm, &bm);
        int w = ok ? 2 * bm.bmWidth : 0, h = ok ? 2 * bm.bmHeight : 0;
        int slot = std::max(w, 76) + 8;
        if (x + slot > sheet.Width()) {
            x = 8;
            y += lineHeight;
            lineHeight = 0;
        }
        if (ok) {
            HDC mem = CreateCompatibleDC(dc);
            {
                Selected sel(mem, bitmap);
                int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
                StretchBlt(dc, x, y, w, h, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
                SetStretchBltMode(dc, oldMode);
            }
            DeleteDC(mem);
        }
        sheet.Label(x, y + h + 2, b.name);
        sheet.Label(x, y + h + 14,
                    ok ? std::to_string(bm.bmWidth) + " x " + std::to_string(bm.bmHeight) : "none");
        x += slot;
        lineHeight = std::max(lineHeight, h + 32);
    }
    return y + lineHeight - top;
}

} // namespace

void DrawBitmapsPage(const Sheet& sheet, int top) {
    SettingsScope keep;
    SetCtl3dLoaded(true);
    int y = top;
    for (WinVersion v : {WinVersion::V3_10, WinVersion::V3_95}) {
        SetWindowsVersion(v);
        sheet.Label(8, y,
                    v == WinVersion::V3_10 ? "Windows 3.10 (old look)" : "Windows 3.95 (new look)");
        y += 16 + DrawBitmaps(sheet, y + 16) + 4;
    }
}

} // namespace gallery
