// The text page: a sample line in each face of the platform, with its metrics beside it, the
// styles of one face, and DrawText alignment with a prefix.
#include "examples/gallery/Pages.h"
#include <cstdio>

namespace gallery {

using namespace win;

namespace {

// A negative height asks for a character height and a positive one for a cell height, which
// includes the internal leading.
struct Face {
    const char* name;
    int height;
    int weight;
    bool italic, underline, strikeout;
};

// The caller owns the font; DrawTextPage hands it to an Owned at once.
HFONT MakeFont(const Face& f) {
    return CreateFont(f.height, 0, 0, 0, f.weight, f.italic, f.underline, f.strikeout, ANSI_CHARSET,
                      0, 0, NONANTIALIASED_QUALITY, BYTE(int(DEFAULT_PITCH) | int(FF_DONTCARE)),
                      f.name);
}

// Only styles that are set add a word, as in "Arial" -13 bold italic. Text beyond 159 characters
// is cut, never written past the buffer.
std::string Describe(const Face& f, const TEXTMETRIC& tm) {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "\"%s\" %d%s%s%s%s: height %d ascent %d descent %d leading %d/%d "
                  "ave %d max %d",
                  f.name, f.height, f.weight == FW_BOLD ? " bold" : "", f.italic ? " italic" : "",
                  f.underline ? " underline" : "", f.strikeout ? " strikeout" : "", tm.tmHeight,
                  tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading,
                  tm.tmAveCharWidth, tm.tmMaxCharWidth);
    return buf;
}

} // namespace

void DrawTextPage(const Sheet& sheet, int top) {
    const Face faces[] = {
        {"Arial", -13, FW_NORMAL, false, false, false},
        {"MS Sans Serif", -11, FW_NORMAL, false, false, false},
        {"Courier New", -13, FW_NORMAL, false, false, false},
        {"Times New Roman", -15, FW_NORMAL, false, false, false},
        {"System", -13, FW_NORMAL, false, false, false},
        {"PLX Test", 13, FW_NORMAL, false, false, false},
        {"Arial", -13, FW_BOLD, true, false, false},
        {"Times New Roman", -15, FW_NORMAL, false, true, true},
    };
    HDC dc = sheet.Dc();
    int y = top;
    for (const Face& f : faces) {
        // The font is declared before its selection. Destructors run in reverse, so each pass
        // deselects the font before deleting it.
        Owned font(MakeFont(f));
        Selected sel(dc, font);
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        const char sample[] = "The quick brown fox 0123 WAVE";
        // The sample is 29 characters; the subtraction drops the closing zero.
        TextOut(dc, 8, y, sample, int(sizeof sample - 1));
        sheet.Label(300, y + 2, Describe(f, tm));
        // The step follows the face's own height, so a taller face does not run into the next
        // line.
        y += tm.tmHeight + 6;
    }
    // DrawText in framed boxes: left, centred, right, with an underlined prefix character.
    Owned font(MakeFont({"Arial", -13, FW_NORMAL, false, false, false}));
    Selected sel(dc, font);
    Owned grey(CreateSolidBrush(RGB(128, 128, 128)));
    const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    for (int k = 0; k < 3; ++k) {
        // Boxes are 120 wide with gaps of 10: the second spans 138..258 and the last ends at 388,
        // short of the label at 400.
        RECT box{8 + 130 * k, y + 4, 128 + 130 * k, y + 28};
        FrameRect(dc, &box, HBRUSH(grey.Get()));
        InflateRect(&box, -2, -2);
        // Drawn as "File & more" with the F underlined. DT_VCENTER works only together with
        // DT_SINGLELINE.
        char text[] = "&File && more";
        DrawText(dc, text, -1, &box, aligns[k] | DT_SINGLELINE | DT_VCENTER);
    }
    sheet.Label(400, y + 10, "DrawText: left, centre, right; '&' prefix");
}

} // namespace gallery
