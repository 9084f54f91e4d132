// Shared by the system-service tests: a fixture that puts the settings and colours back, and
// an owner of a loaded bitmap that reads its pixels.
#pragma once
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include <gtest/gtest.h>

class SystemTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        win::ResetSettings();
        win::ResetSysColors();
    }
};

// A loaded bitmap, deleted at the end of the test.
class Loaded {
  public:
    explicit Loaded(win::HBITMAP h) : h_(h) {}
    ~Loaded() {
        if (h_) win::DeleteObject(h_);
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    win::HBITMAP Handle() const { return h_; }
    const win::gdi::Surface* Surface() const { return win::gdi::SurfaceOf(h_); }
    int Width() const { return Surface() ? Surface()->width : 0; }
    int Height() const { return Surface() ? Surface()->height : 0; }
    bool Mono() const { return Surface() && Surface()->mono; }
    win::COLORREF At(int x, int y) const {
        return win::gdi::ColorRefFromPixel(Surface()->Row(y)[x] & win::gdi::kPixelMask);
    }

  private:
    win::HBITMAP h_;
};
