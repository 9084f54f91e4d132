// Windows types of the platform: 16-bit handles, rectangles, points, colour references.
#pragma once
#include <cstdint>

namespace win {

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

// Handles are 16-bit values into typed tables; 0 is no handle.
using HANDLE = uint16_t;
using HGDIOBJ = uint16_t;
using HDC = uint16_t;
using HBITMAP = uint16_t;
using HBRUSH = uint16_t;
using HPEN = uint16_t;
using HFONT = uint16_t;
using HRGN = uint16_t;
using HWND = uint16_t;
using HINSTANCE = uint16_t;
using HMODULE = uint16_t;
using HCURSOR = uint16_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Coordinates start at 0, and two points are equal when both members match.
struct POINT {
    int x = 0, y = 0;
    bool operator==(const POINT&) const = default;
};
struct SIZE {
    int cx = 0, cy = 0;
    bool operator==(const SIZE&) const = default;
};
// Code that walks a RECT treats right and bottom as one past the last column and row, so the width
// is right - left.
struct RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RECT&) const = default;
};

// Each channel is cut to its low 8 bits before shifting, so an oversized value wraps instead of
// spilling into its neighbour: RGB(256, 0, 1) gives 0x00010000.
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(uint8_t(r)) | (COLORREF(uint8_t(g)) << 8) | (COLORREF(uint8_t(b)) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }
// RGB leaves the top byte 0, so no colour built by it can equal this value.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

} // namespace win
