// Fonts and text: the built-in test face's exact geometry through TextOut, ExtTextOut and
// DrawText, the face lookup and the system font, and Liberation metrics and extents taken
// from the GDI oracle's expected output.
#include "platform/rtl/Exceptions.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/gdi/Gdi.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace win;
using win::gdi::kTestFaceName;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kInk = RGB(0, 0, 128);
constexpr COLORREF kPaper = RGB(255, 255, 0);

// A white memory surface with a font selected; frees everything it made.
struct Canvas {
    HDC dc = 0;
    HBITMAP bmp = 0;
    HGDIOBJ oldBmp = 0;
    HFONT font = 0;
    HGDIOBJ oldFont = 0;

    Canvas(int w, int h, const char* face = kTestFaceName, int height = -13, int weight = 400,
           bool mono = false) {
        dc = CreateCompatibleDC(0);
        bmp = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(GetDC(0), w, h);
        oldBmp = SelectObject(dc, bmp);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        if (face) {
            font = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0,
                              NONANTIALIASED_QUALITY, 0, face);
            oldFont = SelectObject(dc, font);
        }
        SetTextColor(dc, kInk);
        SetBkMode(dc, TRANSPARENT);
    }
    ~Canvas() {
        if (font) {
            SelectObject(dc, oldFont);
            DeleteObject(font);
        }
        SelectObject(dc, oldBmp);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    void Font(const char* face, int height, int weight = 400, bool italic = false,
              bool underline = false, bool strikeOut = false) {
        HFONT f = CreateFont(height, 0, 0, 0, weight, italic, underline, strikeOut, ANSI_CHARSET, 0,
                             0, NONANTIALIASED_QUALITY, 0, face);
        HGDIOBJ prev = SelectObject(dc, f);
        if (font)
            DeleteObject(font);
        else
            oldFont = prev;
        font = f;
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    bool Ink(int x, int y) const { return At(x, y) == kInk; }
    // The columns of row y holding ink, as a string of '#' and '.' over [x0, x1).
    std::string Row(int y, int x0, int x1) const {
        std::string s;
        for (int x = x0; x < x1; ++x) s += Ink(x, y) ? '#' : '.';
        return s;
    }
    // The leftmost column with ink in rows [y0, y1), or -1.
    int FirstInkColumn(int y0, int y1, int width) const {
        for (int x = 0; x < width; ++x)
            for (int y = y0; y < y1; ++y)
                if (Ink(x, y)) return x;
        return -1;
    }
    void Text(int x, int y, const std::string& s) { TextOut(dc, x, y, s.data(), int(s.size())); }
    int Draw(RECT r, UINT format, const std::string& s, RECT* out = nullptr) {
        int h = DrawText(dc, s.data(), int(s.size()), &r, format);
        if (out) *out = r;
        return h;
    }
};

// One test-face glyph row: a box outline over columns 1..5 of the 7-pixel cell, rows 2..9
// of the 13-row cell (its top and bottom rows solid, the others its two sides).
std::string CellRow(int row) {
    if (row == 2 || row == 9) return ".#####.";
    if (row > 2 && row < 9) return ".#...#.";
    return ".......";
}

} // namespace

TEST(TestFace, MetricsAndExtentsAreFixedWhateverTheHeight) {
    for (int height : {-13, 8, 40}) {
        Canvas c(8, 8, kTestFaceName, height);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
        EXPECT_EQ(tm.tmHeight, 13);
        EXPECT_EQ(tm.tmAscent, 10);
        EXPECT_EQ(tm.tmDescent, 3);
        EXPECT_EQ(tm.tmInternalLeading, 0);
        EXPECT_EQ(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmAveCharWidth, 7);
        EXPECT_EQ(tm.tmMaxCharWidth, 7);
        SIZE s;
        ASSERT_TRUE(GetTextExtentPoint32(c.dc, "a b", 3, &s));
        EXPECT_EQ(s, (SIZE{21, 13}));
        ASSERT_TRUE(GetTextExtentPoint(c.dc, "abcd", 4, &s));
        EXPECT_EQ(s, (SIZE{28, 13}));
        EXPECT_EQ(GetTextExtent(c.dc, "abcde", 5), MAKELONG(35, 13));
        ASSERT_TRUE(GetTextExtentPoint32(c.dc, "", 0, &s));
        EXPECT_EQ(s, (SIZE{0, 0})); // an empty string has no height either
    }
}

TEST(TestFace, TextOutPlacesGlyphsCellByCell) {
    Canvas c(40, 20);
    c.Text(3, 4, "A B");
    for (int row = 0; row < 13; ++row) {
        // Glyph, blank, glyph: cells at x = 3, 10 and 17, nothing outside them.
        std::string want = "..." + CellRow(row) + "......." + CellRow(row) + "...";
        EXPECT_EQ(c.Row(4 + row, 0, 27), want) << "cell row " << row;
    }
    EXPECT_EQ(c.Row(3, 0, 40), std::string(40, '.'));
}

TEST(TestFace, OpaqueBoxCoversTheExtentAndCell) {
    Canvas c(40, 20);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, kPaper);
    c.Text(5, 2, "ab");
    EXPECT_EQ(c.At(5, 2), kPaper);   // cell's top-left corner
    EXPECT_EQ(c.At(18, 14), kPaper); // x + extent - 1, y + tmHeight - 1
    EXPECT_EQ(c.At(19, 2), kWhite);  // x + extent
    EXPECT_EQ(c.At(5, 15), kWhite);  // y + tmHeight
    EXPECT_EQ(c.At(4, 2), kWhite);
    EXPECT_EQ(c.At(6, 4), kInk); // the first glyph's top row over the box
}

TEST(TestFace, UnderlineAndStrikeOutRunOverTheExtent) {
    Canvas c(40, 20);
    c.Font(kTestFaceName, -13, 400, false, true, true);
    c.Text(2, 1, "a a");
    // Underline: the row under the baseline (y + 11); strike-out: baseline - 4 (y + 6).
    EXPECT_EQ(c.Row(12, 0, 26), ".." + std::string(21, '#') + "...");
    EXPECT_EQ(c.Row(7, 0, 26), ".." + std::string(21, '#') + "...");
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    EXPECT_TRUE(tm.tmUnderlined && tm.tmStruckOut);
}

TEST(TestFace, ExtTextOutClipsAndFillsItsRectangle) {
    Canvas c(60, 20);
    SetBkColor(c.dc, kPaper);
    RECT band{4, 5, 12, 9};
    ExtTextOut(c.dc, 2, 2, ETO_CLIPPED, &band, "ab", 2, nullptr);
    // The first glyph's top row (y 4) is cut away; its sides show inside the band only.
    EXPECT_EQ(c.Row(4, 0, 16), "................");
    EXPECT_EQ(c.Row(5, 0, 16), ".......#..#.....");
    EXPECT_EQ(c.Row(9, 0, 16), "................");

    RECT box{30, 2, 50, 18};
    ExtTextOut(c.dc, 32, 4, ETO_OPAQUE, &box, "", 0, nullptr);
    EXPECT_EQ(c.At(30, 2), kPaper);
    EXPECT_EQ(c.At(49, 17), kPaper);
    EXPECT_EQ(c.At(50, 17), kWhite);

    RECT empty{20, 0, 20, 20};
    ExtTextOut(c.dc, 14, 4, ETO_CLIPPED, &empty, "abc", 3, nullptr);
    for (int x = 12; x < 60; ++x) EXPECT_FALSE(c.Ink(x, 6)) << x; // an empty clip draws nothing
}

TEST(TestFace, ExtTextOutSpacingMovesThePen) {
    // Given widths move the pen and make the extent: the box ends at 2 + 10 + 12.
    Canvas c(40, 16);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, kPaper);
    const int dx[] = {10, 12};
    ExtTextOut(c.dc, 2, 0, 0, nullptr, "ab", 2, dx);
    EXPECT_EQ(c.Row(2, 0, 28), "...#####.....#####..........");
    EXPECT_EQ(c.At(23, 0), kPaper);
    EXPECT_EQ(c.At(24, 0), kWhite);
}

TEST(TestFace, TextFollowsTheClipRegionAndWindowOrigin) {
    Canvas c(40, 20);
    IntersectClipRect(c.dc, 0, 0, 8, 20);
    c.Text(3, 4, "AB");
    EXPECT_EQ(c.Row(6, 0, 20), "....####............");
    SelectClipRgn(c.dc, 0);
    SetWindowOrgEx(c.dc, 10, 0, nullptr);
    c.Text(30, 4, "A"); // logical x 30 is surface x 20
    SetWindowOrgEx(c.dc, 0, 0, nullptr);
    EXPECT_EQ(c.Row(6, 20, 27), ".#####.");
}

TEST(TestFace, MonochromeSurfacesTakeTheNearerOfBlackAndWhite) {
    struct Case {
        COLORREF text;
        COLORREF want;
    } cases[] = {
        {RGB(128, 127, 127), kBlack}, // R + G + B = 382: black
        {RGB(128, 128, 127), kWhite}, // 383: white
        {RGB(255, 0, 128), kWhite},
        {RGB(0, 0, 255), kBlack},
    };
    for (const Case& k : cases) {
        Canvas c(20, 16, kTestFaceName, -13, 400, true);
        RECT all{0, 0, 20, 16};
        FillRect(c.dc, &all, HBRUSH(GetStockObject(k.want == kWhite ? BLACK_BRUSH : WHITE_BRUSH)));
        SetTextColor(c.dc, k.text);
        c.Text(0, 0, "A");
        EXPECT_EQ(c.At(1, 2), k.want) << std::hex << k.text;
        EXPECT_NE(c.At(3, 5), k.want); // inside the box: untouched
    }
}

TEST(TestFace, DrawTextLayout) {
    // All positions follow from 7-pixel characters and 13-pixel lines.
    struct Case {
        const char* what;
        RECT rect;
        UINT format;
        const char* text;
        int height;     // the return value
        RECT calc;      // the rectangle DT_CALCRECT leaves
        int drawn = -1; // the return value when drawn, if not `height`
    } cases[] = {
        {"single line", {10, 20, 90, 200}, DT_SINGLELINE, "abc", 13, {10, 20, 31, 33}},
        {"centred calc keeps left",
         {10, 20, 90, 200},
         DT_SINGLELINE | DT_CENTER,
         "ab",
         13,
         {10, 20, 24, 33}},
        {"empty text", {10, 20, 90, 200}, 0, "", 0, {10, 20, 90, 200}},
        {"line ends", {0, 0, 50, 100}, 0, "ab\ncde\r\nf\rg", 52, {0, 0, 21, 52}},
        {"a final line end opens no line", {0, 0, 50, 100}, 0, "ab\n\n", 26, {0, 0, 14, 26}},
        // Measuring counts the height from the top; drawing centres in 87 spare rows.
        {"vertical centring",
         {0, 0, 90, 100},
         DT_SINGLELINE | DT_VCENTER,
         "ab",
         13,
         {0, 0, 14, 13},
         44 + 13},
        {"single line ignores line ends",
         {0, 0, 90, 100},
         DT_SINGLELINE,
         "ab\ncd",
         13,
         {0, 0, 35, 13}},
        // "aaa bbb " is 56 wide and fits in 60; its trailing blank counts.
        {"word break", {0, 0, 60, 100}, DT_WORDBREAK, "aaa bbb ccc", 26, {0, 0, 56, 26}},
        // Centred lines are measured without the blanks at the break.
        {"word break centred",
         {0, 0, 60, 100},
         DT_WORDBREAK | DT_CENTER,
         "aaa bbb ccc",
         26,
         {0, 0, 49, 26}},
        // "aaa bbb " would be 56, wider than 55: the blank decides; "bbb ccc" then fits.
        {"word and blank must fit",
         {0, 0, 55, 100},
         DT_WORDBREAK,
         "aaa bbb ccc",
         26,
         {0, 0, 49, 26}},
        // A word wider than the line stands alone, measured without its blank.
        {"long word", {0, 0, 30, 100}, DT_WORDBREAK, "abcdefghij x", 26, {0, 0, 70, 26}},
        {"leading blanks break", {0, 0, 42, 100}, DT_WORDBREAK, "   abcde", 26, {0, 0, 35, 26}},
        {"empty paragraphs", {0, 0, 60, 100}, DT_WORDBREAK, "a\n\nb", 39, {0, 0, 7, 39}},
        // Measuring ignores the box's height; drawing stops below it at once.
        {"zero width box", {5, 5, 5, 5}, DT_WORDBREAK, "ab cd e", 39, {5, 5, 19, 44}, 0},
        // Tab stops every 8 x 7 = 56 pixels from the rectangle's left.
        {"tabs", {2, 0, 200, 100}, DT_EXPANDTABS | DT_SINGLELINE, "a\tb\t\tc", 13, {2, 0, 177, 13}},
        {"tab past a stop",
         {0, 0, 200, 100},
         DT_EXPANDTABS | DT_SINGLELINE,
         "abcdefgh\tx",
         13,
         {0, 0, 119, 13}},
        {"prefix taken out", {0, 0, 90, 100}, DT_SINGLELINE, "&File", 13, {0, 0, 28, 13}},
        {"double prefix", {0, 0, 90, 100}, DT_SINGLELINE, "A&&B", 13, {0, 0, 21, 13}},
        {"no prefix", {0, 0, 90, 100}, DT_SINGLELINE | DT_NOPREFIX, "A&&B", 13, {0, 0, 28, 13}},
        {"lone final prefix", {0, 0, 90, 100}, DT_SINGLELINE, "ab&", 13, {0, 0, 21, 13}},
    };
    for (const Case& k : cases) {
        Canvas c(8, 8);
        RECT got;
        EXPECT_EQ(c.Draw(k.rect, k.format | DT_CALCRECT, k.text, &got), k.height) << k.what;
        EXPECT_EQ(got, k.calc) << k.what;
        EXPECT_EQ(c.Draw(k.rect, k.format, k.text), k.drawn < 0 ? k.height : k.drawn)
            << k.what << " (drawn)";
    }
}

TEST(TestFace, DrawTextAlignsSingleLines) {
    struct Case {
        UINT format;
        int x;      // first glyph cell's left
        int y;      // cell top
        int result; // return value
    } cases[] = {
        // Rectangle 10..60 x 5..40: 35 rows, so a 13-row line leaves 22 to spare.
        {DT_LEFT | DT_TOP, 10, 5, 13},
        {DT_CENTER, 10 + (50 - 21) / 2, 5, 13},
        {DT_RIGHT, 60 - 21, 5, 13},
        {DT_VCENTER, 10, 5 + 11, 11 + 13},
        {DT_BOTTOM | DT_RIGHT, 60 - 21, 40 - 13, 22 + 13},
    };
    for (const Case& k : cases) {
        Canvas c(80, 50);
        EXPECT_EQ(c.Draw({10, 5, 60, 40}, DT_SINGLELINE | k.format, "abc"), k.result) << k.format;
        EXPECT_EQ(c.FirstInkColumn(0, 50, 80), k.x + 1) << k.format;
        EXPECT_EQ(c.Row(k.y + 2, k.x, k.x + 7), ".#####.") << k.format;
    }
}

TEST(TestFace, DrawTextCentresOddSpareHeightTowardsTheBottom) {
    // 13 spare rows: 7 above, 6 below. A line 6 rows taller than its rectangle starts 3
    // rows above it.
    Canvas c(8, 8);
    EXPECT_EQ(c.Draw({0, 0, 50, 26}, DT_SINGLELINE | DT_VCENTER, "a"), 7 + 13);
    EXPECT_EQ(c.Draw({0, 0, 50, 27}, DT_SINGLELINE | DT_VCENTER, "a"), 7 + 13);
    EXPECT_EQ(c.Draw({0, 0, 50, 7}, DT_SINGLELINE | DT_VCENTER, "a"), -3 + 13);
}

TEST(TestFace, DrawTextUnderlinesOnlyTheLastPrefix) {
    Canvas c(60, 20);
    c.Draw({2, 3, 60, 20}, DT_SINGLELINE, "&a&bc");
    // Shown "abc"; the underline is on row top + ascent + 1 under 'b' (x 9), 7 - 1 wide.
    EXPECT_EQ(c.Row(14, 0, 24), "........."
                                "######"
                                ".........");
    EXPECT_EQ(c.Row(14, 0, 9), std::string(9, '.'));
}

TEST(TestFace, DrawTextStopsBelowAClippingRectangle) {
    Canvas c(40, 60);
    // Lines at 0 and 13 start inside 20 rows; the third would start at 26 and is dropped.
    EXPECT_EQ(c.Draw({0, 0, 40, 20}, 0, "a\nb\nc"), 26);
    EXPECT_EQ(c.Row(15, 0, 7), ".#####."); // the second line, drawn up to row 19
    EXPECT_EQ(c.Row(22, 0, 7), "......."); // clipped below the rectangle
    EXPECT_EQ(c.Draw({0, 0, 40, 20}, DT_NOCLIP, "a\nb\nc"), 39);
    EXPECT_EQ(c.Row(28, 0, 7), ".#####."); // the third line, unclipped
}

TEST(TestFace, DrawTextExternalLeadingOnlyWhenAsked) {
    Canvas c(8, 8, "Liberation Sans", -16); // tmHeight 17, tmExternalLeading 1
    EXPECT_EQ(c.Draw({0, 0, 100, 100}, 0, "a\nb"), 34);
    EXPECT_EQ(c.Draw({0, 0, 100, 100}, DT_EXTERNALLEADING, "a\nb"), 36);
}

TEST(TestFace, BadInputIsRefused) {
    Canvas c(8, 8);
    SIZE s;
    TEXTMETRIC tm;
    RECT r{0, 0, 10, 10};
    EXPECT_FALSE(TextOut(0, 0, 0, "a", 1));
    EXPECT_FALSE(TextOut(c.dc, 0, 0, "a", -2));
    EXPECT_FALSE(TextOut(c.dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(GetTextMetrics(0x7FFF, &tm));
    EXPECT_FALSE(GetTextExtentPoint32(c.dc, "a", -1, &s));
    EXPECT_EQ(GetTextExtent(0, "a", 1), 0u);
    EXPECT_EQ(DrawText(0, "a", 1, &r, 0), 0);
    EXPECT_EQ(DrawText(c.dc, "a", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawText(c.dc, "abc", -1, &r, DT_CALCRECT), 13); // -1: up to the NUL
}

TEST(Fonts, FaceNamesMapToLiberationFiles) {
    struct Case {
        const char* face;
        int weight;
        bool italic;
        const char* file;
    } cases[] = {
        {"Arial", 400, false, "LiberationSans-Regular.ttf"},
        {"MS Sans Serif", 700, false, "LiberationSans-Bold.ttf"},
        {"helv", 600, true, "LiberationSans-BoldItalic.ttf"},
        {"Liberation Sans", 599, true, "LiberationSans-Italic.ttf"},
        {"Courier New", 400, false, "LiberationMono-Regular.ttf"},
        {"Courier", 800, false, "LiberationMono-Bold.ttf"},
        {"Liberation Mono", 400, true, "LiberationMono-Italic.ttf"},
        {"Times New Roman", 700, true, "LiberationSerif-BoldItalic.ttf"},
        {"Tms Rmn", 400, false, "LiberationSerif-Regular.ttf"},
        {"Liberation Serif", 700, false, "LiberationSerif-Bold.ttf"},
        {"No Such Face", 400, false, "LiberationSans-Regular.ttf"},
        {"", 700, false, "LiberationSans-Bold.ttf"},
    };
    for (const Case& k : cases) {
        std::string path = gdi::FontFileFor(k.face, k.weight, k.italic);
        EXPECT_EQ(path.substr(path.find_last_of('/') + 1), k.file) << k.face;
        EXPECT_NO_THROW(gdi::CheckFontFile(path, k.face, k.weight, k.italic)) << k.face;
    }
}

TEST(Fonts, AFileThatIsNotTheLiberationFaceIsRefusedLoudly) {
    std::string serif = gdi::FontFileFor("Liberation Serif", 400, false);
    std::string dir = serif.substr(0, serif.find_last_of('/') + 1);
    std::filesystem::path tmp = std::filesystem::path(PLX_BUILD_DIR) / "text-test-fonts";
    std::filesystem::create_directories(tmp);
    std::string disguised = (tmp / "LiberationSans-Regular.ttf").string();
    std::filesystem::copy_file(serif, disguised, std::filesystem::copy_options::overwrite_existing);
    struct Case {
        std::string path;
        const char* face;
        int weight;
    } cases[] = {
        {serif, "Liberation Sans", 400},                         // another file
        {dir + "LiberationSans-Regular.ttf", "Arial", 700},      // another style
        {dir + "missing/LiberationSans-Bold.ttf", "Arial", 700}, // no such file
        {serif.substr(0, serif.size() - 4), "Times New Roman", 400},
        {disguised, "Helv", 400}, // the right name, another face inside
    };
    for (const Case& k : cases) {
        try {
            gdi::CheckFontFile(k.path, k.face, k.weight, false);
            ADD_FAILURE() << k.path << " accepted";
        } catch (const EOutOfResources& e) {
            EXPECT_NE(e.Message().find("fonts-liberation"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("Liberation S"), std::string::npos) << e.Message();
        }
    }
}

TEST(Fonts, SystemIsOneSizeOfBoldSans) {
    // The reference's Liberation Sans 16 700 line: every request for "System" gives it.
    auto check = [](HDC dc, const char* what) {
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmHeight, 16) << what;
        EXPECT_EQ(tm.tmAscent, 13) << what;
        EXPECT_EQ(tm.tmAveCharWidth, 9) << what;
        EXPECT_EQ(tm.tmMaxCharWidth, 17) << what;
        EXPECT_EQ(tm.tmWeight, 700) << what;
        char face[LF_FACESIZE];
        GetTextFace(dc, LF_FACESIZE, face);
        EXPECT_STREQ(face, "System") << what;
    };
    Canvas plain(8, 8, nullptr); // a new DC holds the stock system font
    check(plain.dc, "new DC");
    for (int height : {-13, 8, 30}) {
        Canvas c(8, 8, "System", height, 400);
        check(c.dc, "System");
    }
}

TEST(Fonts, GetTextFaceNamesTheFace) {
    struct Case {
        const char* asked;
        const char* reported;
    } cases[] = {{"Arial", "Arial"},
                 {"times new roman", "Times New Roman"},
                 {"Wingdings", "Liberation Sans"},
                 {kTestFaceName, kTestFaceName}};
    for (const Case& k : cases) {
        Canvas c(8, 8, k.asked);
        char face[LF_FACESIZE] = {};
        EXPECT_EQ(GetTextFace(c.dc, LF_FACESIZE, face), int(std::string(k.reported).size()));
        EXPECT_STREQ(face, k.reported);
    }
    Canvas c(8, 8, "Arial");
    char small[4];
    EXPECT_EQ(GetTextFace(c.dc, 4, small), 3);
    EXPECT_STREQ(small, "Ari");
    EXPECT_EQ(GetTextFace(c.dc, 0, nullptr), 6); // the length with its NUL
}

TEST(Fonts, LiberationMetricsMatchTheReference) {
    // Lines of the oracle's metrics-all and text-* expected output.
    struct Case {
        const char* face;
        int height, weight;
        bool italic;
        int h, ascent, descent, intLeading, extLeading, ave, max;
    } cases[] = {
        {"Liberation Sans", -8, 400, false, 9, 7, 2, 1, 0, 5, 10},
        {"Liberation Sans", -16, 400, false, 17, 14, 3, 2, 1, 9, 20},
        {"Liberation Sans", 13, 400, false, 14, 11, 3, 1, 0, 7, 15},
        {"Liberation Sans", 24, 700, false, 23, 19, 4, 2, 1, 13, 26},
        {"Liberation Sans", -20, 400, true, 22, 18, 4, 2, 1, 12, 27},
        {"Liberation Serif", -13, 400, false, 15, 12, 3, 1, 1, 7, 15},
        {"Liberation Serif", 16, 400, false, 15, 12, 3, 2, 1, 8, 17},
        {"Liberation Serif", 20, 700, true, 20, 16, 4, 2, 1, 10, 24},
        {"Liberation Mono", -13, 400, false, 15, 11, 4, 2, 0, 8, 8},
        {"Liberation Mono", 16, 400, false, 16, 12, 4, 2, 0, 8, 9},
        {"Liberation Mono", -11, 700, true, 12, 9, 3, 1, 0, 7, 9},
    };
    for (const Case& k : cases) {
        Canvas c(8, 8, k.face, k.height, k.weight);
        c.Font(k.face, k.height, k.weight, k.italic);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
        std::vector<int> got{tm.tmHeight,          tm.tmAscent,          tm.tmDescent,
                             tm.tmInternalLeading, tm.tmExternalLeading, tm.tmAveCharWidth,
                             tm.tmMaxCharWidth};
        std::vector<int> want{k.h, k.ascent, k.descent, k.intLeading, k.extLeading, k.ave, k.max};
        EXPECT_EQ(got, want) << k.face << " " << k.height << " " << k.weight << " " << k.italic;
        EXPECT_EQ(tm.tmWeight, k.weight);
    }
}

TEST(Fonts, ExtentsUseTheMeasuringAdvanceNotTheDrawingOne) {
    struct Case {
        const char* face;
        int height, weight;
        bool italic;
        const char* text;
        int cx, cy;
    } cases[] = {
        {"Liberation Sans", -13, 400, false, "WWWW", 48, 15}, // drawn 52 pixels wide
        {"Liberation Sans", -13, 400, false, "iiii", 12, 15},
        {"Liberation Sans", -13, 400, false, "The quick brown fox jumps over the lazy dog", 260,
         15},
        {"Liberation Sans", 20, 400, false, "0123456789", 100, 20},
        {"Liberation Serif", -16, 700, true, "AVATAR To", 87, 17},
        {"Liberation Mono", 20, 400, false, "Hello, World", 132, 20},
    };
    for (const Case& k : cases) {
        Canvas c(8, 8);
        c.Font(k.face, k.height, k.weight, k.italic);
        SIZE s;
        ASSERT_TRUE(GetTextExtentPoint32(c.dc, k.text, int(std::string(k.text).size()), &s));
        EXPECT_EQ(s, (SIZE{k.cx, k.cy})) << k.text;
    }
    // Drawn, the pen moves by the hinted advance: 13 pixels for W at 13, where the extent
    // counts 12 (the reference draws "WWWW" 52 pixels wide).
    Canvas a(120, 20, "Liberation Sans", -13), b(120, 20, "Liberation Sans", -13);
    a.Text(2, 2, "WWWW");
    b.Text(2, 2, "W");
    auto lastInk = [](const Canvas& c) {
        for (int x = 119; x >= 0; --x)
            for (int y = 0; y < 20; ++y)
                if (c.Ink(x, y)) return x;
        return -1;
    };
    EXPECT_EQ(lastInk(a) - lastInk(b), 3 * 13);
}

TEST(Fonts, GlyphsAreLoadedOncePerFontAndCharacter) {
    Canvas c(200, 30, "Liberation Serif", -19);
    c.Text(0, 0, "cache me");
    size_t loads = gdi::GlyphLoadCount();
    c.Text(0, 10, "me cache");
    SIZE s;
    GetTextExtentPoint32(c.dc, "ache", 4, &s);
    EXPECT_EQ(gdi::GlyphLoadCount(), loads);
    c.Text(0, 10, "x");
    EXPECT_EQ(gdi::GlyphLoadCount(), loads + 1);
}

TEST(Fonts, SystemTextFitsItsOwnCalcRectBox) {
    // Every printable Windows-1252 character alone, and texts of the menus, the confirmation
    // box and labels, drawn into the box DT_CALCRECT measured for them: no ink right of it.
    std::vector<std::string> texts{"First customer", "Last customer",        "Delete record?",
                                   "Company name:",  "Quantity (kg), jpqy.", "WWWW.",
                                   "&Cancel"};
    for (int ch = 0x21; ch <= 0xFF; ++ch)
        if (ch != 0x7F && ch != 0x81 && ch != 0x8D && ch != 0x8F && ch != 0x90 && ch != 0x9D &&
            ch != 0xA0 && ch != '&')
            texts.push_back(std::string(1, char(ch)));
    for (const std::string& text : texts) {
        Canvas c(300, 40, "System", -13, 700);
        RECT box{10, 10, 10, 10};
        c.Draw(box, DT_CALCRECT | DT_SINGLELINE, text, &box);
        SIZE extent;
        GetTextExtentPoint32(c.dc, text.data(), int(text.size()), &extent);
        if (text[0] != '&') {
            EXPECT_EQ(box.right - box.left, extent.cx) << text;
        }
        c.Draw(box, DT_SINGLELINE | DT_NOCLIP, text);
        int leftmost = -1, rightmost = -1;
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 40; ++y)
                if (c.Ink(x, y)) {
                    if (leftmost < 0) leftmost = x;
                    rightmost = x;
                }
        EXPECT_GE(leftmost, box.left) << text;
        EXPECT_LT(rightmost, box.right)
            << "'" << text << "' (" << int(uint8_t(text[0])) << ") inks column " << rightmost
            << ", its box ends at " << box.right;
    }
}

TEST(Fonts, SystemMeasuresWithTheAdvanceItDraws) {
    // "Delete record?" draws 105 pixels wide in System: its extent, the sum of its character
    // widths, the OPAQUE box and a right-aligned DrawText all take that width.
    const std::string text = "Delete record?";
    Canvas c(300, 40, "System", -13, 700);
    SIZE extent;
    ASSERT_TRUE(GetTextExtentPoint32(c.dc, text.data(), int(text.size()), &extent));
    EXPECT_NE(extent.cx, 100); // the reference's unhinted measure, narrower than the ink
    int sum = 0;
    for (char ch : text) {
        int w = 0;
        ASSERT_TRUE(GetCharWidth(c.dc, uint8_t(ch), uint8_t(ch), &w));
        sum += w;
    }
    EXPECT_EQ(sum, extent.cx);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, kPaper);
    c.Text(10, 5, text);
    EXPECT_EQ(c.At(10 + extent.cx - 1, 5), kPaper);
    EXPECT_EQ(c.At(10 + extent.cx, 5), kWhite);
    for (int y = 0; y < 40; ++y) EXPECT_FALSE(c.Ink(10 + extent.cx, y)) << y;
    // Aligned right in a box, the text ends inside the box.
    Canvas r(300, 40, "System", -13, 700);
    r.Draw({0, 0, 150, 20}, DT_RIGHT | DT_SINGLELINE, text);
    for (int y = 0; y < 20; ++y) EXPECT_FALSE(r.Ink(150, y)) << y;
    EXPECT_TRUE([&] {
        for (int y = 0; y < 20; ++y)
            if (r.Ink(149, y) || r.Ink(148, y)) return true;
        return false;
    }());
    // Liberation keeps the reference's measured widths: W at -13 is 12 wide, drawn 13.
    c.Font("Liberation Sans", -13);
    int w = 0;
    ASSERT_TRUE(GetCharWidth(c.dc, 'W', 'W', &w));
    EXPECT_EQ(w, 12);
    int widths[3] = {};
    EXPECT_FALSE(GetCharWidth(c.dc, 'b', 'a', widths));
    EXPECT_FALSE(GetCharWidth(c.dc, 0xFE, 0x100, widths));
}
