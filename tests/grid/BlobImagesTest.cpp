// The memo and picture images: the memo's frame, bars and text rectangle by look, border style
// and bars, what of its BLOB it draws (read back through the test face's boxes), its wrap rule;
// the picture's placement, stretch, failures and caption; in both looks.
#include "tests/grid/ImageFixture.h"

#include "platform/db/DBTables.h"
#include "tools/mkdemodb/DemoDb.h"

#include <functional>

using namespace win;
using namespace gridtest;

namespace {

const COLORREF kInk = RGB(255, 0, 0);    // the memo's font colour
const COLORREF kFill = RGB(255, 255, 0); // the controls' colour
const COLORREF kSentinel = RGB(1, 2, 3); // what lay on the canvas before
constexpr int kLine = 13;                // the test face's line height

// A 24-bit Windows bitmap whose pixel (x, y) is RGB(x, y, 99).
std::string Bmp(int w, int h) {
    const int stride = (w * 3 + 3) & ~3;
    std::string f;
    auto u16 = [&](uint32_t v) { f += char(v & 0xff), f += char((v >> 8) & 0xff); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    f += "BM";
    u32(uint32_t(54 + stride * h)), u32(0), u32(54);
    u32(40), u32(uint32_t(w)), u32(uint32_t(h)), u16(1), u16(24), u32(0);
    u32(uint32_t(stride * h)), u32(3780), u32(3780), u32(0), u32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) f += char(99), f += char(y), f += char(x); // B, G, R
        f.append(size_t(stride - w * 3), '\0');
    }
    return f;
}
COLORREF Pic(int x, int y) {
    return RGB(x, y, 99);
}

// BLOBS: Id, Notes (memo), Name, Pic (graphic); one record per row of Values.
struct BlobRow {
    dbe::Value notes, name, pic;
};
void MakeBlobs(const std::string& dir, const std::vector<BlobRow>& rows) {
    dbe::TableDef def{"BLOBS",
                      {{"Id", dbe::FieldType::Integer, 0, true},
                       {"Notes", dbe::FieldType::Memo, 50},
                       {"Name", dbe::FieldType::String, 20},
                       {"Pic", dbe::FieldType::Graphic}},
                      {{"", {"Id"}, dbe::ixPrimary}}};
    dbe::Table::Create(dir + "/BLOBS.DB", def);
    auto t = dbe::Table::Open(dir, "BLOBS.DB");
    int64_t id = 0;
    for (const BlobRow& r : rows) t->Insert({++id, r.notes, r.name, r.pic});
}

class BlobImagesTest : public ImageTest {
  protected:
    // The table over Rows, open on its first record, and its data source.
    void Open(const std::vector<BlobRow>& rows) {
        MakeBlobs(dir, rows);
        blobs = new TTable(form);
        blobs->SetDatabaseName(dir);
        blobs->SetTableName("BLOBS.DB");
        blobs->Open();
        source = new TDataSource(form);
        source->SetDataSet(blobs);
    }
    void GoTo(int id) { ASSERT_TRUE(blobs->FindKey({std::to_string(id)})); }
    TDBMemo* Memo(int w, int h) {
        auto* m = AddToPanel<TDBMemo>(w, h);
        m->SetDataSource(source);
        m->SetDataField("Notes");
        m->SetColor(TColor(kFill));
        m->Font()->SetColor(TColor(kInk));
        m->SetCtl3D(false);
        return m;
    }
    bool Ink(int x, int y) { return PixelAt(x, y) == kInk; }
    // Whether any text pixel lies in row Y between X0 and X1.
    bool InkInRow(int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (Ink(x, y)) return true;
        return false;
    }
    // From the right end X of a line at Y: blank cells, then boxes (each at most 20).
    std::pair<int, int> CellsFromRight(int x, int y) {
        int blank = 0, boxes = 0;
        while (blank < 20 && !Ink(x - 7 * (blank + 1) + 1, y + 5)) ++blank;
        while (boxes < 20 && Ink(x - 7 * (blank + boxes + 1) + 1, y + 5)) ++boxes;
        return {blank, boxes};
    }

    TTable* blobs = nullptr;
    TDataSource* source = nullptr;
};

// ---- memo: the text rectangle -------------------------------------------------------------------

TEST_P(BlobImagesTest, MemoTextRectangleFollowsLookBorderAndBars) {
    // Lines of "ab" down the memo, left- and right-justified: the first box's outline starts one
    // column into T and two rows below its top; the last ends two columns inside T.Right; a
    // line cut by T.Bottom keeps its rows above it.
    std::string lines;
    for (int i = 0; i < 12; ++i) lines += "ab\r\n";
    Open({{lines, "x", {}}});
    // The Part's table: T is C shrunk by Margin (old, single: 3), Margin - 1 (old, none: 2), by 1
    // on the new look with a single border, framed there and shrunk once more (2), or C itself
    // (new, none: 0); the bars take CXV - I (CYH - I) off: 17 old, 15 new.
    const int base = NewLook() ? 2 : 3, baseNone = NewLook() ? 0 : 2;
    const int bar = NewLook() ? 15 : 17;
    for (TBorderStyle border : {bsSingle, bsNone})
        for (TScrollStyle bars : {ssNone, ssHorizontal, ssVertical, ssBoth}) {
            SCOPED_TRACE(testing::Message() << "border " << int(border) << " bars " << int(bars));
            const bool v = bars == ssVertical || bars == ssBoth;
            const bool h = bars == ssHorizontal || bars == ssBoth;
            const int in = border == bsSingle ? base : baseNone;
            const TRect C{10, 20, 179, 157};
            const TRect T{C.left + in, C.top + in, C.right - in - (v ? bar : 0),
                          C.bottom - in - (h ? bar : 0)};
            TDBMemo* m = Memo(C.right - C.left, C.bottom - C.top);
            m->SetBorderStyle(border);
            m->SetScrollBars(bars);
            m->SetWordWrap(false);
            for (TAlignment a : {taLeftJustify, taRightJustify}) {
                m->SetAlignment(a);
                grid->Canvas()->Brush()->SetColor(TColor(kSentinel));
                grid->Canvas()->FillRect({0, 0, 200, 200});
                grid->DrawDBMemo(m, {C.left, C.top, 0, 0});
                if (a == taLeftJustify) {
                    EXPECT_TRUE(Ink(T.left + 1, T.top + 2));
                    EXPECT_FALSE(Ink(T.left, T.top + 2));
                    EXPECT_FALSE(Ink(T.left + 1, T.top + 1));
                    // Clipped at T.Bottom: the lines' first column has ink above it, none below.
                    int lastInk = -1;
                    for (int y = T.top; y < C.bottom; ++y)
                        if (Ink(T.left + 1, y)) lastInk = y;
                    const int phase = (T.bottom - 1 - T.top) % kLine;
                    if (phase >= 2 && phase <= 9) {
                        EXPECT_EQ(lastInk, T.bottom - 1);
                    } else {
                        EXPECT_LT(lastInk, T.bottom);
                    }
                } else {
                    EXPECT_TRUE(Ink(T.right - 2, T.top + 2));
                    EXPECT_FALSE(Ink(T.right - 1, T.top + 2));
                }
            }
            // On the new look a single border runs around the text area, one pixel off it: on
            // C's left edge and on the column just left of the vertical bar; the bars' box is C
            // grown by 1, so the top arrow starts on C's top row.
            if (NewLook() && border == bsSingle) {
                EXPECT_EQ(PixelAt(T.left - 2, T.top + 5), Sys(COLOR_WINDOWFRAME));
                EXPECT_EQ(PixelAt(T.left - 1, T.top + 5), kFill);
                EXPECT_EQ(PixelAt(T.right + 1, T.top + 5), Sys(COLOR_WINDOWFRAME));
                EXPECT_EQ(PixelAt(T.right, T.top + 5), kFill);
                if (bars == ssVertical) {
                    // The issue's numbers: text (12, 22, 162, 155), frame side on 163, bar from
                    // 164.
                    EXPECT_EQ(std::vector<int>({T.left, T.top, T.right, T.bottom}),
                              std::vector<int>({12, 22, 162, 155}));
                    EXPECT_EQ(PixelAt(163, 60), Sys(COLOR_WINDOWFRAME));
                    ExpectBar({9, 19, 180, 158}, 0, false);
                }
            }
            if (!NewLook() && border == bsSingle) {
                EXPECT_EQ(PixelAt(C.left, C.top + 5), Sys(COLOR_WINDOWFRAME));
            }
            if (v) {
                const int barLeft = NewLook() ? C.right + 1 - 16 : C.right - 17;
                TBitmap up;
                up.SetHandle(LoadBitmap(0, OBM_UPARROW));
                EXPECT_EQ(PixelAt(barLeft + 3, C.top), ::ColorToRGB(up.Canvas()->Pixels(3, 0)));
                EXPECT_EQ(PixelAt(barLeft + 8, C.top + 1), ::ColorToRGB(up.Canvas()->Pixels(8, 1)));
            }
            delete m;
        }
}

// ---- memo: what is drawn ------------------------------------------------------------------------

TEST_P(BlobImagesTest, MemoDrawsAtMostTheFirst4096BytesWithoutOneFinalZero) {
    // A right-justified single line: its last cells tell which byte ends the text.
    const std::string head = std::string(4095, 'a') + ' '; // byte 4096 is a blank
    struct Case {
        const char* name;
        dbe::Value notes;
        int blank, boxes; // cells from the right end; blank -1: no text at all
        bool thumb;       // thumbs at the start (else: no position)
    };
    const bool nl = NewLook();
    const std::vector<Case> cases = {
        {"4096 bytes", head, 1, 20, true},
        {"4097 bytes", head + "b", 1, 20, true},
        {"40,000 bytes", head + std::string(40000 - 4096, 'b'), 1, 20, true},
        {"70,000 bytes", head + std::string(70000 - 4096, 'b'), 1, 20, true},
        {"byte 4096 zero", std::string(4095, 'a') + '\0' + "bbb", 0, 20, true},
        {"one final zero dropped", std::string("ab\0\0", 4), 1, 2, true},
        {"one zero byte", std::string(1, '\0'), -1, 0, true},
        {"empty", std::string(), -1, 0, !nl},
        {"null", dbe::Value{}, -1, 0, !nl},
    };
    std::vector<BlobRow> rows;
    for (const Case& c : cases) rows.push_back({c.notes, "x", {}});
    Open(rows);
    TDBMemo* m = Memo(169, 80);
    m->SetBorderStyle(bsNone);
    m->SetScrollBars(ssVertical);
    m->SetWordWrap(false);
    m->SetAlignment(taRightJustify);
    const TRect C{10, 20, 179, 100};
    const int right = C.right - (NewLook() ? 15 : 2 + 17), top = C.top + (NewLook() ? 0 : 2);
    const TRect S = NewLook() ? TRect{9, 19, 180, 101} : C;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        GoTo(int(i + 1));
        grid->DrawDBMemo(m, {C.left, C.top, 0, 0});
        if (c.blank < 0) {
            EXPECT_FALSE(InkInRow(top + 5, C.left, right)) << "no text";
        } else {
            EXPECT_EQ(CellsFromRight(right, top), std::make_pair(c.blank, c.boxes));
        }
        ExpectBar(S, c.thumb ? 0 : -1, !c.thumb);
    }
}

TEST_P(BlobImagesTest, MemoShowsLabelsDisplayTextsAndNothingWhenItCannotRead) {
    Open({{std::string("notes"), "abc", {}}});
    TDBMemo* m = Memo(169, 80);
    m->SetBorderStyle(bsNone);
    m->SetScrollBars(ssNone);
    m->SetAlignment(taRightJustify);
    const TRect C{10, 20, 179, 100};
    const int right = C.right - (NewLook() ? 0 : 2), top = C.top + (NewLook() ? 0 : 2);
    struct Case {
        const char* name;
        std::function<void()> set;
        int boxes; // -1: no text
    };
    const Case cases[] = {
        {"AutoDisplay off, no label: the field name", [&] { m->SetAutoDisplay(false); }, 7},
        {"AutoDisplay off, a label",
         [&] { blobs->FieldByName("Notes")->SetDisplayLabel("FishNotes"); }, 11},
        {"a field of another type: its display text",
         [&] {
             m->SetAutoDisplay(true);
             m->SetDataField("Name");
         },
         3},
        {"a missing field", [&] { m->SetDataField("Nope"); }, -1},
        {"a closed source",
         [&] {
             m->SetDataField("Notes");
             blobs->Close();
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        grid->DrawDBMemo(m, {C.left, C.top, 0, 0});
        if (c.boxes < 0)
            EXPECT_FALSE(InkInRow(top + 5, C.left, C.right));
        else
            EXPECT_EQ(CellsFromRight(right, top), std::make_pair(0, c.boxes));
    }
}

TEST_P(BlobImagesTest, MemoWrapsUnlessAHorizontalBarScrollsLeftJustifiedText) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += "aa ";
    Open({{words, "x", {}}});
    TDBMemo* m = Memo(169, 100);
    m->SetBorderStyle(bsNone);
    const TRect C{10, 20, 179, 120};
    const int top = C.top + (NewLook() ? 0 : 2);
    struct Case {
        bool wordWrap;
        TScrollStyle bars;
        TAlignment alignment;
        bool wraps;
    };
    const Case cases[] = {
        {false, ssNone, taLeftJustify, false},      {false, ssVertical, taRightJustify, false},
        {true, ssNone, taLeftJustify, true},        {true, ssVertical, taLeftJustify, true},
        {true, ssHorizontal, taLeftJustify, false}, {true, ssBoth, taLeftJustify, false},
        {true, ssHorizontal, taCenter, true},       {true, ssBoth, taRightJustify, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.wordWrap << " " << int(c.bars) << " " << int(c.alignment));
        m->SetWordWrap(c.wordWrap);
        m->SetScrollBars(c.bars);
        m->SetAlignment(c.alignment);
        grid->DrawDBMemo(m, {C.left, C.top, 0, 0});
        EXPECT_TRUE(InkInRow(top + 5, C.left, C.right - 20));
        EXPECT_EQ(InkInRow(top + kLine + 5, C.left, C.right - 20), c.wraps);
    }
}

// ---- picture ------------------------------------------------------------------------------------

TEST_P(BlobImagesTest, PictureIsCentredCutOrStretchedAndFailuresShowTheFill) {
    struct Case {
        const char* name;
        dbe::Value pic;
        bool stretch;
        // Where the picture's pixel (0, 0) would stand relative to R's corner; no picture when
        // none.
        bool shown;
        int dx, dy; // picture x = R x - dx
        int w, h;
    };
    const Case cases[] = {
        {"as large as R", Bmp(100, 80), false, true, 0, 0, 100, 80},
        {"smaller, even surplus", Bmp(60, 40), false, true, 20, 20, 60, 40},
        {"smaller, odd surplus", Bmp(61, 41), false, true, 19, 19, 61, 41},
        {"one pixel wider, shorter", Bmp(101, 50), false, true, 0, 15, 101, 50},
        {"larger both ways", Bmp(120, 90), false, true, -10, -5, 120, 90},
        {"larger, odd surplus", Bmp(121, 91), false, true, -10, -5, 121, 91},
        {"with the header", demodb::WithPictureHeader(Bmp(60, 40)), false, true, 20, 20, 60, 40},
        {"no bitmap", std::string("BM nonsense"), false, false, 0, 0, 0, 0},
        {"null", dbe::Value{}, false, false, 0, 0, 0, 0},
    };
    std::vector<BlobRow> rows;
    for (const Case& c : cases) rows.push_back({{}, "x", c.pic});
    rows.push_back({{}, "x", Bmp(50, 40)});
    Open(rows);
    auto* im = AddToPanel<TDBImage>(102, 82);
    im->SetDataSource(source);
    im->SetDataField("Pic");
    im->SetBorderStyle(bsSingle);
    im->SetCtl3D(false);
    im->SetColor(TColor(kFill));
    const TRect R{21, 11, 121, 91};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        GoTo(int(i + 1));
        grid->DrawDBImage(im, {20, 10, 0, 0}); // the canvas takes its handles
        const auto before = LiveGdiObjects();
        grid->DrawDBImage(im, {20, 10, 0, 0});
        EXPECT_EQ(LiveGdiObjects(), before) << "pens, brushes, fonts, bitmaps, DCs";
        EXPECT_EQ(PixelAt(R.left - 1, R.top + 5), Sys(COLOR_WINDOWFRAME));
        for (int y = 0; y < 80; y += 3)
            for (int x = 0; x < 100; x += 3) {
                const int px = x - c.dx, py = y - c.dy;
                const bool in = c.shown && px >= 0 && py >= 0 && px < c.w && py < c.h;
                ASSERT_EQ(PixelAt(R.left + x, R.top + y), in ? Pic(px, py) : kFill)
                    << x << "," << y;
            }
    }
    // Stretched: a 50 x 40 picture fills R, each of its pixels two by two.
    GoTo(int(std::size(cases)) + 1);
    im->SetStretch(true);
    grid->DrawDBImage(im, {20, 10, 0, 0});
    for (int y = 0; y < 80; y += 7)
        for (int x = 0; x < 100; x += 7)
            ASSERT_EQ(PixelAt(R.left + x, R.top + y), Pic(x / 2, y / 2)) << x << "," << y;
    // A field that is no picture field, a missing field, a closed source: the fill only.
    im->SetStretch(false);
    for (const char* field : {"Name", "Nope"}) {
        im->SetDataField(field);
        grid->DrawDBImage(im, {20, 10, 0, 0});
        EXPECT_EQ(PixelAt(R.left + 30, R.top + 30), kFill) << field;
    }
    im->SetDataField("Pic");
    blobs->Close();
    grid->DrawDBImage(im, {20, 10, 0, 0});
    EXPECT_EQ(PixelAt(R.left + 30, R.top + 30), kFill);
}

TEST_P(BlobImagesTest, PictureCaptionIsCentredWithItsOddPixelsLeftAndBelowAndCutTo60) {
    Open({{{}, "x", Bmp(10, 10)}});
    auto* im = AddToPanel<TDBImage>(102, 82);
    im->SetDataSource(source);
    im->SetDataField("Pic");
    im->SetBorderStyle(bsSingle);
    im->SetColor(TColor(kFill));
    im->Font()->SetColor(TColor(kInk));
    im->SetAutoDisplay(false);
    const TRect R{21, 11, 121, 91};
    grid->DrawDBImage(im, {20, 10, 0, 0});
    // "(Pic)": 35 wide in 100, 13 high in 80: X = R.Left + 33 (33 left, 32 right), Y = R.Top +
    // 33 (33 above, 34 below).
    const int x = R.left + 33, y = R.top + 33;
    EXPECT_TRUE(Ink(x + 1, y + 2));
    EXPECT_FALSE(Ink(x, y + 2));
    EXPECT_FALSE(Ink(x + 1, y + 1));
    EXPECT_TRUE(Ink(x + 4 * 7 + 5, y + 9)); // the last box's corner
    EXPECT_FALSE(Ink(x + 4 * 7 + 6, y + 9));
    // A label of 69 letters: cut to 60 characters (420 wide) before it is centred, so the text
    // starts 160 left of R and a box begins one column into R.
    blobs->FieldByName("Pic")->SetDisplayLabel(std::string(69, 'x'));
    grid->DrawDBImage(im, {20, 10, 0, 0});
    const int cy = R.top + (80 - 13) / 2;
    EXPECT_TRUE(Ink(R.left + 2, cy + 5));
    EXPECT_FALSE(Ink(R.left + 1, cy + 5));
    EXPECT_FALSE(Ink(R.left - 1, cy + 5)) << "clipped to R";
    // A closed source: no caption.
    blobs->Close();
    grid->DrawDBImage(im, {20, 10, 0, 0});
    EXPECT_FALSE(InkInRow(cy + 2, R.left, R.right));
}

PLX_IMAGE_TEST_LOOKS(BlobImagesTest);

} // namespace
