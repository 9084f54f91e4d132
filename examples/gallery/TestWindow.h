// The small live test window of the window system: a caption, a vertical scroll bar and two
// overlapping child windows. The same window is drawn on the sheet's windows page and shown
// live, where a click on a child brings it to the top and the scroll bar moves both children.
#pragma once
#include "platform/win/WinTypes.h"

namespace gallery {

inline constexpr win::HINSTANCE kInstance = 0x0400;
// Client rectangles of the children at the initial scroll position (3 of 0..10); each scroll
// step moves both by kScrollStep pixels.
inline constexpr win::RECT kFirstChild{10, 10, 120, 80};
inline constexpr win::RECT kSecondChild{70, 45, 200, 115};
inline constexpr int kInitialScroll = 3, kScrollMax = 10, kScrollStep = 10;
inline constexpr win::COLORREF kFirstColor = 0xA0E0FF;  // RGB(255, 224, 160)
inline constexpr win::COLORREF kSecondColor = 0xFFD0B0; // RGB(176, 208, 255)

// Registers the window classes of the test window under kInstance; their brushes live as long
// as the object. Classes go with the window system's reset, so register again after one.
class TestClasses {
  public:
    TestClasses();
    ~TestClasses();
    TestClasses(const TestClasses&) = delete;
    TestClasses& operator=(const TestClasses&) = delete;
    void Register() const;

  private:
    win::HBRUSH first_, second_;
};

// The test window with its children, top-level at (x, y), 250 x 160, visible.
win::HWND CreateTestWindow(int x, int y);
// A plain top-level window of the frame class (the inactive window of the windows page).
win::HWND CreateFrameWindow(const char* title, int x, int y, int width, int height);

} // namespace gallery
