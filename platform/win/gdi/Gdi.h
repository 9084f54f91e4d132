// The GDI of the platform: the Windows drawing calls, drawn in software.
//
// Objects (bitmaps, brushes, pens, fonts, regions, DCs) are 16-bit handles into typed tables;
// a stale or wrong-typed handle is refused (the call fails), never dereferenced. Colour
// surfaces are 32-bit xRGB, monochrome surfaces 1 bit a pixel (0 black, 1 white). Raster
// operations follow the ternary operation index on pattern, source and destination bits.
#pragma once
#include "platform/win/WinTypes.h"
#include <string_view>

namespace win {

// ---- Stock objects --------------------------------------------------------------------------
enum : int {
    // Stock object numbers for GetStockObject. They are not handles and cannot be selected
    // directly; 9 and 15 have no name here.
    WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
    NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
    OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16,
};

// ---- Object kinds (GetObjectType) -------------------------------------------------------------
enum : int { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8,
             OBJ_MEMDC = 10 };

// ---- Pens and brushes -------------------------------------------------------------------------
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
             PS_INSIDEFRAME = 6 };
// BS_NULL and BS_HOLLOW are one value, so a switch can name only one of them. Fill.cpp builds a
// BS_NULL brush for a DC that has none.
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3 };

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;  // x is the width
    COLORREF lopnColor = 0;
};
// A default LOGBRUSH describes a solid black brush.
struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    HBITMAP lbHatch = 0;  // for BS_PATTERN: the pattern bitmap
};

// ---- Fonts ------------------------------------------------------------------------------------
enum : int { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, OEM_CHARSET = 255 };
// Pitch sits in the low bits and family in the high four, so the two are combined with OR:
// FIXED_PITCH | FF_MODERN is 0x31.
inline constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30;
enum : BYTE { DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3,
              ANTIALIASED_QUALITY = 4 };
// Counts the terminating NUL, so a face name has at most 31 characters.
inline constexpr int LF_FACESIZE = 32;

// The font lookup in Fonts.cpp uses the height, weight, italic, underline, strike-out and face
// name. The other fields do not affect which font ResolveFont returns.
struct LOGFONT {
    // Negative asks for an em size and positive for a cell height, both in pixels; 0 is treated as
    // -13.
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    // Values from 600 up select the bold face, lower ones the regular face.
    int lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = ANSI_CHARSET;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = BYTE(DEFAULT_PITCH | FF_DONTCARE);
    // Zero-filled by default. Whoever copies a name in must keep a NUL at the end, since the
    // lookup reads it as a C string.
    char lfFaceName[LF_FACESIZE] = {};
};

// Filled in two stages: the sized font sets the heights, widths and pitch, then ResolveFont sets
// the weight and style flags in a copy. The character range, default and break characters and
// charset keep the values given here.
struct TEXTMETRIC {
    // Always ascent plus descent for the fonts in Fonts.cpp. Internal leading is included in it,
    // external leading is not.
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmFirstChar = 0x20;
    BYTE tmLastChar = 0xFF;
    BYTE tmDefaultChar = '?';
    BYTE tmBreakChar = ' ';
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = ANSI_CHARSET;
};

// ---- Bitmaps ----------------------------------------------------------------------------------
struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    // Windows pads rows to 16 bits, so a monochrome row of 17 pixels takes 4 bytes, not 3.
    int bmWidthBytes = 0;
    BYTE bmPlanes = 1;
    BYTE bmBitsPixel = 1;
    void* bmBits = nullptr;
};

// ---- Modes ------------------------------------------------------------------------------------
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// The value less one is a truth table whose bit number is pen * 2 + destination. R2_COPYPEN is 13,
// so its table is 1100: set exactly where the pen is set. R2_XORPEN is 7, giving 0110, set where
// the two differ.
enum : int {
    R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
    R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
    R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16,
};
// The STRETCH_ names are second names for the same three values.
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3,
             STRETCH_ANDSCANS = 1, STRETCH_ORSCANS = 2, STRETCH_DELETESCANS = 3 };
// The alignments are fields, not single flags. TA_CENTER contains the bit of TA_RIGHT and
// TA_BASELINE that of TA_BOTTOM, so mask first and compare: (align & TA_CENTER) == TA_RIGHT. The
// zero values cannot be tested with AND at all.
enum : UINT { TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
              TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24 };

// ---- Raster operations ------------------------------------------------------------------------
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// In each of these codes bits 16 to 23 are a truth table whose bit number is pattern * 4 + source
// * 2 + destination. Here 0xEE has every bit set except 0 and 4, the two cases where source and
// destination are both clear, so the result is source OR destination.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
// Table 0x44 has bits 2 and 6: source set and destination clear.
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
// Table 0xC0 has bits 6 and 7: pattern AND source, whatever the destination.
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
// Table 0xF0 depends on the pattern alone. FillRect, FrameRect and FillRgn all draw with it.
inline constexpr DWORD PATCOPY = 0x00F00021;
// Despite its name this one depends on the source too: table 0xFB is clear only at bit 2, where
// just the source is set.
inline constexpr DWORD PATPAINT = 0x00FB0A09;
// Pattern XOR destination, so applying it twice with the same brush and origin restores the
// pixels.
inline constexpr DWORD PATINVERT = 0x005A0049;
// Table 0x55 ignores the pattern, which is why InvertRect gives the same result with any brush.
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;
// Table 0xE2: where the source is clear, bits 1 and 5 keep the destination; where it is set, bits
// 6 and 7 take the pattern.
inline constexpr DWORD DSPDxax = 0x00E20746;  // the brush where the source is set

// ---- Text -------------------------------------------------------------------------------------
enum : UINT {
    // DT_TOP and DT_LEFT are zero, so they are simply what holds when no other alignment bit is
    // set, and cannot be tested with AND.
    DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
    DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
};
enum : UINT { ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4 };

// ---- Regions and clipping ---------------------------------------------------------------------
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
// The modes of CombineRgn. RGN_DIFF depends on the order of the operands: it keeps what is in the
// first source and not in the second. RGN_COPY uses the first source only.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// ---- Objects ----------------------------------------------------------------------------------
HGDIOBJ GetStockObject(int object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);  // returns the previous object, 0 on failure
BOOL DeleteObject(HGDIOBJ object);             // refused for an object selected into a DC
int GetObjectType(HGDIOBJ object);             // 0 for no object
int GetObject(HGDIOBJ object, int size, void* out);  // BITMAP, LOGPEN, LOGBRUSH or LOGFONT

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);  // copies the pattern (its top-left 8 x 8)
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
HFONT CreateFontIndirect(const LOGFONT* font);

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);        // Windows rows, word-aligned
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);

// ---- Device contexts --------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC dc);  // 0: compatible with the screen
// For DCs made by CreateCompatibleDC; one obtained from GetDC is given back with ReleaseDC.
BOOL DeleteDC(HDC dc);
HDC GetDC(HWND window);          // 0: the whole screen
int ReleaseDC(HWND window, HDC dc);
// The result identifies the saved state and can be passed to RestoreDC, which also discards states
// saved after it.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);  // negative: relative to the current level
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
DWORD SetBrushOrg(HDC dc, int x, int y);  // Windows 3.1 form: the old origin as MAKELONG(x, y)
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetBrushOrgEx(HDC dc, POINT* org);
// In the Windows mapping a device coordinate is logical - window origin + viewport origin. With
// window origin 10 and viewport origin 100, logical x 15 lands at 105.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);    // logical origin
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);  // device origin
BOOL GetViewportOrgEx(HDC dc, POINT* org);
BOOL GetWindowOrgEx(HDC dc, POINT* org);

// Clipping, in logical coordinates of the DC.
int SelectClipRgn(HDC dc, HRGN region);  // 0: no clipping region
// Can only shrink the clip area. To widen it again, select another region or restore a saved DC.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* rect);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// ---- Drawing ----------------------------------------------------------------------------------
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Draws four strips one unit thick inside the rectangle, and the side strips leave out the corners
// so no pixel is painted twice. A 5 x 4 frame paints 5 + 5 + 2 + 2 = 14 pixels. An empty or
// inverted rectangle draws nothing and still returns 1.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// A second call with the same rectangle undoes the first.
void InvertRect(HDC dc, const RECT* rect);
// The region is in logical coordinates and is filled one rectangle at a time with PATCOPY.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Uses the brush selected in the DC. Negative extents reach left or up from the origin: x 10 with
// width -4 has its other corner at 6. Fails for a code that uses a source, since there is none to
// read.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xs, int ys, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xs, int ys, int ws,
                int hs, DWORD rop);
DWORD MoveTo(HDC dc, int x, int y);  // Windows 3.1 form
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL GetCurrentPositionEx(HDC dc, POINT* pos);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);
void DrawFocusRect(HDC dc, const RECT* rect);

// ---- Text -------------------------------------------------------------------------------------
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int count,
                const int* dx);
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);  // count -1: to NUL
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
// Each half holds 16 bits, so a width of 70000 comes back as 4464. GetTextExtentPoint returns full
// ints instead.
DWORD GetTextExtent(HDC dc, const char* text, int count);  // Windows 3.1 form: MAKELONG(cx, cy)
BOOL GetTextExtentPoint(HDC dc, const char* text, int count, SIZE* size);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int count, SIZE* size);
// The measured width of each character first..last (Windows-1252 codes) into widths[0..];
// a character's width is what it adds to GetTextExtentPoint's extent.
BOOL GetCharWidth(HDC dc, UINT first, UINT last, int* widths);
int GetTextFace(HDC dc, int count, char* face);

// ---- Regions ----------------------------------------------------------------------------------
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The result is a region kind, from ERROR to COMPLEXREGION, not a BOOL: NULLREGION means success
// with an empty region.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* rect);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);

// ---- Rectangles -------------------------------------------------------------------------------
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* dest, const RECT* src);
// Negative amounts shrink the rectangle. Each side moves, so dx 2 widens it by 4.
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* dest, const RECT* a, const RECT* b);
// The right and bottom edges are outside, so rectangles that share an edge never both contain a
// point.
BOOL PtInRect(const RECT* rect, POINT pt);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL IsRectEmpty(const RECT* rect);

// The WORD casts cut each half to 16 bits, which keeps the sign bits of a negative lo out of the
// high half: MAKELONG(-1, 2) is 0x0002FFFF.
constexpr DWORD MAKELONG(int lo, int hi) { return DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16); }
// The half comes back unsigned, in 0..65535, so a packed -1 reads as 65535. For signed
// coordinates, convert the result to a 16-bit signed type first.
constexpr int LOWORD(DWORD v) { return int(WORD(v & 0xFFFF)); }
constexpr int HIWORD(DWORD v) { return int(WORD(v >> 16)); }

} // namespace win
