// The gallery's test sheet: one colour offscreen surface the pages draw on, top to bottom, and
// small RAII holders so that a page frees every GDI object and DC it makes on every path.
#pragma once
#include "platform/win/gdi/Gdi.h"
#include <string>
#include <string_view>

namespace gallery {

// Deletes a GDI object the page made (pen, brush, font, bitmap) when it goes.
class Owned {
  public:
    explicit Owned(win::HGDIOBJ h = 0) : h_(h) {}
    ~Owned() {
        if (h_) win::DeleteObject(h_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    win::HGDIOBJ Get() const { return h_; }
    operator win::HGDIOBJ() const { return h_; }

  private:
    win::HGDIOBJ h_;
};

// Selects an object into a DC and puts the previous one back when it goes.
class Selected {
  public:
    Selected(win::HDC dc, win::HGDIOBJ object) : dc_(dc), old_(win::SelectObject(dc, object)) {}
    ~Selected() {
        if (old_) win::SelectObject(dc_, old_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    win::HDC dc_;
    win::HGDIOBJ old_;
};

// A bitmap in its own memory DC (colour or monochrome), freed when it goes.
class Offscreen {
  public:
    Offscreen(int width, int height, bool mono);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;
    win::HDC Dc() const { return dc_; }
    win::HBITMAP Bitmap() const { return bitmap_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    int width_, height_;
    win::HBITMAP bitmap_ = 0;
    win::HDC dc_ = 0;
    win::HGDIOBJ old_ = 0;
};

// The sheet: a white colour surface with labels in a small sans face.
class Sheet : public Offscreen {
  public:
    Sheet(int width, int height);
    // A small black label with its top-left at (x, y), drawn transparently.
    void Label(int x, int y, std::string_view text) const;
    // A page title with a rule across the sheet below it; returns the y under the rule.
    int Title(int y, std::string_view text) const;
};

} // namespace gallery
