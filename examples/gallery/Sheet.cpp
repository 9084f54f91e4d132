// The sheet and its holders.
#include "examples/gallery/Sheet.h"

namespace gallery {

using namespace win;

// A monochrome bitmap is made directly, one plane and one bit a pixel; a colour one needs the
// screen's format.
Offscreen::Offscreen(int width, int height, bool mono) : width_(width), height_(height) {
    if (mono) {
        bitmap_ = CreateBitmap(width, height, 1, 1, nullptr);
    } else {
        HDC screen = GetDC(0);
        // The screen DC is used here because a new memory DC holds a 1 x 1 monochrome bitmap, and
        // a bitmap compatible with it would be monochrome too.
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(0, screen);
    }
    dc_ = CreateCompatibleDC(0);
    old_ = SelectObject(dc_, bitmap_);
}

Offscreen::~Offscreen() {
    // GDI does not delete a bitmap that is selected into a DC, so the old one goes back first.
    if (old_) SelectObject(dc_, old_);
    if (dc_) DeleteDC(dc_);
    if (bitmap_) DeleteObject(bitmap_);
}

Sheet::Sheet(int width, int height) : Offscreen(width, height, false) {
    PatBlt(Dc(), 0, 0, width, height, WHITENESS);
}

void Sheet::Label(int x, int y, std::string_view text) const {
    Owned font(CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                          NONANTIALIASED_QUALITY, BYTE(int(DEFAULT_PITCH) | int(FF_SWISS)),
                          "Arial"));
    Selected sel(Dc(), font);
    int oldMode = SetBkMode(Dc(), TRANSPARENT);
    COLORREF oldColor = SetTextColor(Dc(), RGB(0, 0, 0));
    // A string_view need not end in a zero, so the length is passed.
    TextOut(Dc(), x, y, text.data(), int(text.size()));
    SetTextColor(Dc(), oldColor);
    SetBkMode(Dc(), oldMode);
}

int Sheet::Title(int y, std::string_view text) const {
    Owned font(CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0,
                          NONANTIALIASED_QUALITY, BYTE(int(DEFAULT_PITCH) | int(FF_SWISS)),
                          "Arial"));
    Selected sel(Dc(), font);
    int oldMode = SetBkMode(Dc(), TRANSPARENT);
    TextOut(Dc(), 8, y, text.data(), int(text.size()));
    SetBkMode(Dc(), oldMode);
    // The bottom edge is exclusive: y = 8 gives a rule one pixel high at 29, and 36 is returned.
    RECT rule{8, y + 21, Width() - 8, y + 22};
    Owned black(CreateSolidBrush(RGB(0, 0, 0)));
    FillRect(Dc(), &rule, HBRUSH(black.Get()));
    return y + 28;
}

} // namespace gallery
