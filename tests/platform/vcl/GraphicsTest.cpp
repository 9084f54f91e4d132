#include "platform/vcl/Graphics.h"

#include "platform/vcl/ExtCtrls.h"

#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"

#include <gtest/gtest.h>

using win::COLORREF;
using win::RGB;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255), kBlack = 0;

// Counts the live GDI objects of each kind, so that a test can show it left none behind.
std::vector<size_t> liveObjects() {
    const auto& g = win::gdi::G();
    return {g.pens.Count(),    g.brushes.Count(), g.fonts.Count(),
            g.bitmaps.Count(), g.regions.Count(), g.dcs.Count()};
}

class Graphics : public ::testing::Test {
  protected:
    void SetUp() override {
        win::ResetSysColors();
        before_ = liveObjects();
    }
    // Every pen, brush, font, bitmap and DC the objects of a test made is freed with them.
    void TearDown() override {
        EXPECT_EQ(liveObjects(), before_) << "pens, brushes, fonts, bitmaps, regions, DCs";
        win::ResetSysColors();
    }
    std::vector<size_t> before_;
    // A colour bitmap of the given pixels (one row each string of colours).
    static std::unique_ptr<TBitmap> colourBitmap(const std::vector<std::vector<TColor>>& rows) {
        auto b = std::make_unique<TBitmap>();
        b->SetWidth(static_cast<int>(rows[0].size()));
        b->SetHeight(static_cast<int>(rows.size()));
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                b->Canvas()->SetPixels(int(x), int(y), rows[y][x]);
        return b;
    }
    static std::vector<COLORREF> row(TCanvas* c, int y, int from, int to) {
        std::vector<COLORREF> v;
        for (int x = from; x < to; ++x) v.push_back(static_cast<COLORREF>(c->Pixels(x, y)));
        return v;
    }
};

TEST_F(Graphics, FontPenAndBrushProperties) {
    TFont f;
    EXPECT_EQ(f.Name(), "System");
    EXPECT_EQ(f.Height(), -13);
    EXPECT_EQ(f.Size(), 10);
    struct Case {
        Integer height, size;
    };
    for (Case c : {Case{-11, 8}, Case{-16, 12}, Case{-24, 18}, Case{-13, 10}}) {
        f.SetHeight(c.height);
        EXPECT_EQ(f.Size(), c.size) << c.height;
        f.SetSize(c.size);
        EXPECT_EQ(f.Height(), c.height) << c.size;
    }
    int changes = 0;
    struct Counter {
        int* n;
        void Hit(TObject*) { ++*n; }
    } counter{&changes};
    f.OnChange = TNotifyEvent(&counter, &Counter::Hit);
    f.SetColor(clRed);
    f.SetColor(clRed); // no change, no event
    f.SetStyle({fsBold});
    EXPECT_EQ(changes, 2);
    TFont g;
    g.Assign(&f);
    EXPECT_EQ(g.Color(), clRed);
    EXPECT_EQ(g.Style(), TFontStyles{fsBold});
    EXPECT_THROW(g.Assign(nullptr), EConvertError);

    TBrush b;
    b.SetStyle(bsClear);
    b.SetColor(clBtnFace); // a colour makes a clear brush solid
    EXPECT_EQ(b.Style(), bsSolid);
    b.SetStyle(bsClear);
    b.SetColor(clBtnFace); // the same colour does too
    EXPECT_EQ(b.Style(), bsSolid);

    EXPECT_EQ(ColorToRGB(clBtnFace), win::GetSysColor(win::COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clAqua), RGB(0, 255, 255));
}

TEST_F(Graphics, EqualFontsBrushesAndPensShareOneGdiObject) {
    // More fonts than the GDI has font handles: all equal, they hold one handle between them.
    size_t fontsBefore = win::gdi::G().fonts.Count();
    std::vector<std::unique_ptr<TFont>> fonts;
    for (int i = 0; i < 20000; ++i) {
        fonts.push_back(std::make_unique<TFont>());
        fonts.back()->SetColor(i % 2 ? clRed : clBlue); // the colour is no part of the GDI font
        ASSERT_EQ(fonts.back()->Handle(), fonts.front()->Handle()) << i;
    }
    EXPECT_EQ(win::gdi::G().fonts.Count(), fontsBefore + 1);
    // A font that differs in face, height or style has a handle of its own; one that changes
    // leaves the others' handle as it was.
    TFont bold, arial, small;
    bold.SetStyle(TFontStyles{fsBold});
    arial.SetName("Arial");
    small.SetHeight(-8);
    win::HFONT shared = fonts.front()->Handle();
    for (TFont* f : {&bold, &arial, &small}) EXPECT_NE(f->Handle(), shared);
    EXPECT_NE(bold.Handle(), arial.Handle());
    fonts[5]->SetHeight(-8);
    EXPECT_EQ(fonts[5]->Handle(), small.Handle());
    EXPECT_EQ(fonts[6]->Handle(), shared);
    win::LOGFONT lf{};
    EXPECT_NE(win::GetObject(shared, sizeof lf, &lf), 0);
    // The last holder lets the handle go: TearDown sees no font left behind.
    fonts.clear();

    // Plain brushes and pens of one colour share theirs too; a clear brush stays the stock one.
    std::vector<std::unique_ptr<TBrush>> brushes;
    std::vector<std::unique_ptr<TPen>> pens;
    for (int i = 0; i < 10000; ++i) {
        brushes.push_back(std::make_unique<TBrush>());
        brushes.back()->SetColor(clBtnFace);
        pens.push_back(std::make_unique<TPen>());
        pens.back()->SetColor(clRed);
        ASSERT_EQ(brushes.back()->Handle(), brushes.front()->Handle()) << i;
        ASSERT_EQ(pens.back()->Handle(), pens.front()->Handle()) << i;
    }
    brushes[1]->SetColor(clRed);
    EXPECT_NE(brushes[1]->Handle(), brushes[0]->Handle());
    pens[1]->SetWidth(3);
    EXPECT_NE(pens[1]->Handle(), pens[0]->Handle());
    brushes[2]->SetStyle(bsClear);
    EXPECT_EQ(brushes[2]->Handle(), win::GetStockObject(win::NULL_BRUSH));
}

TEST_F(Graphics, CanvasHandleCarriesFontAndBrushColours) {
    TBitmap bmp;
    bmp.SetWidth(4);
    bmp.SetHeight(4);
    TCanvas* c = bmp.Canvas();
    c->Font()->SetColor(clBlue);
    c->Brush()->SetColor(clBtnFace);
    win::HDC dc = c->Handle();
    EXPECT_EQ(win::GetTextColor(dc), kBlue);
    EXPECT_EQ(win::GetBkColor(dc), win::GetSysColor(win::COLOR_BTNFACE));
    EXPECT_EQ(win::GetBkMode(dc), win::OPAQUE);
    c->Brush()->SetStyle(bsClear);
    EXPECT_EQ(win::GetBkMode(c->Handle()), win::TRANSPARENT);
    c->Font()->SetColor(clLime); // a change reaches the DC at once
    EXPECT_EQ(win::GetTextColor(c->Handle()), kGreen);
    EXPECT_EQ(c->ClipRect(), Rect(0, 0, 4, 4));

    TCanvas bare;
    try {
        bare.FillRect(Rect(0, 0, 1, 1));
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Canvas does not allow drawing");
    }
}

TEST_F(Graphics, FillFrameAndLines) {
    TBitmap bmp;
    bmp.SetWidth(6);
    bmp.SetHeight(3);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 6, 3));
    c->Brush()->SetColor(clRed);
    c->FrameRect(Rect(0, 0, 3, 3));
    EXPECT_EQ(row(c, 1, 0, 4), (std::vector<COLORREF>{kRed, kWhite, kRed, kWhite}));
    c->Pen()->SetColor(clBlue);
    c->MoveTo(3, 1);
    c->LineTo(6, 1); // the end point stays out
    EXPECT_EQ(row(c, 1, 3, 6), (std::vector<COLORREF>{kBlue, kBlue, kBlue}));
    EXPECT_EQ(c->PenPos(), Point(6, 1));
    c->Polyline({Point(3, 2), Point(5, 2)});
    EXPECT_EQ(row(c, 2, 3, 6), (std::vector<COLORREF>{kBlue, kBlue, kWhite}));
}

TEST_F(Graphics, TextInTheTestFace) {
    TBitmap bmp;
    bmp.SetWidth(30);
    bmp.SetHeight(20);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 30, 20));
    c->Font()->SetName(win::gdi::kTestFaceName);
    c->Font()->SetColor(clBlack);
    EXPECT_EQ(c->TextWidth("abc"), 3 * win::gdi::kTestFaceCharWidth);
    EXPECT_EQ(c->TextHeight("abc"), win::gdi::kTestFaceAscent + win::gdi::kTestFaceDescent);
    // A blank is an empty cell: opaque text paints just the cell in the brush colour.
    c->Brush()->SetColor(clLime);
    c->TextOut(2, 3, " ");
    EXPECT_EQ(c->PenPos(), Point(9, 3));
    EXPECT_EQ(row(c, 3, 1, 10), (std::vector<COLORREF>{kWhite, kGreen, kGreen, kGreen, kGreen,
                                                       kGreen, kGreen, kGreen, kWhite}));
    EXPECT_EQ(static_cast<COLORREF>(c->Pixels(2, 15)), kGreen);
    EXPECT_EQ(static_cast<COLORREF>(c->Pixels(2, 16)), kWhite);
    // TextRect fills its rectangle and clips the text to it.
    c->Brush()->SetColor(clRed);
    c->TextRect(Rect(20, 0, 24, 2), 20, 0, "   ");
    EXPECT_EQ(row(c, 1, 19, 25), (std::vector<COLORREF>{kWhite, kRed, kRed, kRed, kRed, kWhite}));
}

TEST_F(Graphics, MonochromeConversionsFollowBrushAndFontColours) {
    auto b = colourBitmap({{clWhite, clRed, clBlack, clWhite}});
    // On: the brush colour (white by default) becomes set bits, every other colour clear bits.
    b->SetMonochrome(true);
    ASSERT_TRUE(b->Monochrome());
    EXPECT_EQ(row(b->Canvas(), 0, 0, 4), (std::vector<COLORREF>{kWhite, kBlack, kBlack, kWhite}));
    // Off: clear bits take the font colour, set bits the brush colour.
    b->Canvas()->Font()->SetColor(clBlue);
    b->Canvas()->Brush()->SetColor(clLime);
    b->SetMonochrome(false);
    EXPECT_FALSE(b->Monochrome());
    EXPECT_EQ(row(b->Canvas(), 0, 0, 4), (std::vector<COLORREF>{kGreen, kBlue, kBlue, kGreen}));
    // With another brush colour, that colour is what becomes white.
    auto c = colourBitmap({{clRed, clWhite}});
    c->Canvas()->Brush()->SetColor(clRed);
    c->SetMonochrome(true);
    EXPECT_EQ(row(c->Canvas(), 0, 0, 2), (std::vector<COLORREF>{kWhite, kBlack}));
}

TEST_F(Graphics, DrawingATwoColourBitmapUsesBrushForSetAndFontForClearBits) {
    auto glyph = colourBitmap({{clWhite, clBlack, clWhite}});
    glyph->SetMonochrome(true);
    TBitmap dest;
    dest.SetWidth(5);
    dest.SetHeight(1);
    TCanvas* c = dest.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 5, 1));
    c->Brush()->SetColor(clLime);
    c->Font()->SetColor(clRed);
    c->Draw(1, 0, glyph.get());
    EXPECT_EQ(row(c, 0, 0, 5), (std::vector<COLORREF>{kWhite, kGreen, kRed, kGreen, kWhite}));
    // The copy mode applies: SRCAND keeps only what both have.
    c->SetCopyMode(win::SRCAND);
    c->Brush()->SetColor(clWhite);
    c->Font()->SetColor(clBlack);
    c->Draw(2, 0, glyph.get()); // white, black, white at 2..4
    EXPECT_EQ(row(c, 0, 0, 5), (std::vector<COLORREF>{kWhite, kGreen, kRed, kBlack, kWhite}));
    TBitmap empty;
    c->Draw(0, 0, &empty); // nothing for an empty graphic
    c->Draw(0, 0, nullptr);
    EXPECT_EQ(static_cast<COLORREF>(c->Pixels(0, 0)), kWhite);
}

TEST_F(Graphics, StretchDrawAndCopyRectScaleIntoTheDestination) {
    auto src = colourBitmap({{clRed, clLime}, {clBlue, clWhite}});
    TBitmap dest;
    dest.SetWidth(6);
    dest.SetHeight(4);
    TCanvas* c = dest.Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(Rect(0, 0, 6, 4));
    // Each source pixel becomes two by two; column 4.. stays black.
    c->StretchDraw(Rect(0, 0, 4, 4), src.get());
    EXPECT_EQ(row(c, 0, 0, 6), (std::vector<COLORREF>{kRed, kRed, kGreen, kGreen, kBlack, kBlack}));
    EXPECT_EQ(row(c, 3, 0, 6),
              (std::vector<COLORREF>{kBlue, kBlue, kWhite, kWhite, kBlack, kBlack}));
    // CopyRect takes a part of another canvas, halved, with the copy mode: the bottom row of
    // the source (blue, white) inverted into column 4..5 of row 0.
    c->SetCopyMode(win::NOTSRCCOPY);
    c->CopyRect(Rect(4, 0, 6, 1), src->Canvas(), Rect(0, 1, 2, 2));
    EXPECT_EQ(row(c, 0, 4, 6), (std::vector<COLORREF>{RGB(255, 255, 0), kBlack}));
    c->SetCopyMode(win::SRCCOPY);
    c->CopyRect(Rect(4, 2, 5, 4), src->Canvas(), Rect(1, 0, 2, 2));
    EXPECT_EQ(row(c, 2, 4, 5), (std::vector<COLORREF>{kGreen}));
    EXPECT_EQ(row(c, 3, 4, 5), (std::vector<COLORREF>{kWhite}));
    c->CopyRect(Rect(0, 0, 6, 4), nullptr, Rect(0, 0, 1, 1)); // nothing from no canvas
    EXPECT_EQ(static_cast<COLORREF>(c->Pixels(0, 0)), kRed);
}

TEST_F(Graphics, ABrushWithABitmapFillsWithItsPatternTiled) {
    std::vector<std::vector<TColor>> rows(8, std::vector<TColor>(8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows[size_t(y)][size_t(x)] = (x + y) % 2 ? clBlue : clRed;
    auto pattern = colourBitmap(rows);
    TBitmap dest;
    dest.SetWidth(12);
    dest.SetHeight(2);
    TCanvas* c = dest.Canvas();
    c->Brush()->SetColor(clLime);
    c->Brush()->SetBitmap(pattern.get());
    c->FillRect(Rect(0, 0, 12, 2));
    EXPECT_EQ(row(c, 0, 6, 11), (std::vector<COLORREF>{kRed, kBlue, kRed, kBlue, kRed}));
    EXPECT_EQ(row(c, 1, 6, 11), (std::vector<COLORREF>{kBlue, kRed, kBlue, kRed, kBlue}));
    // Without the bitmap the brush colour paints again.
    c->Brush()->SetBitmap(nullptr);
    c->FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(static_cast<COLORREF>(c->Pixels(0, 0)), kGreen);
}

TEST_F(Graphics, BrushCopyReplacesOneColourByTheBrush) {
    auto src = colourBitmap({{clRed, clLime, clRed}, {clLime, clRed, clLime}});
    TBitmap dest;
    dest.SetWidth(3);
    dest.SetHeight(2);
    TCanvas* c = dest.Canvas();
    c->Brush()->SetColor(clBlue);
    c->BrushCopy(Rect(0, 0, 3, 2), src.get(), Rect(0, 0, 3, 2), clRed);
    EXPECT_EQ(row(c, 0, 0, 3), (std::vector<COLORREF>{kBlue, kGreen, kBlue}));
    EXPECT_EQ(row(c, 1, 0, 3), (std::vector<COLORREF>{kGreen, kBlue, kGreen}));
    // The canvas's colours are its own again afterwards.
    EXPECT_EQ(win::GetBkColor(c->Handle()), kBlue);
}

TEST_F(Graphics, ACopiedBitmapSharesItsPictureUntilWritten) {
    auto a = colourBitmap({{clRed, clRed}});
    TBitmap b;
    b.Assign(a.get());
    EXPECT_TRUE(b.SharesImageWith(*a));
    EXPECT_EQ(static_cast<COLORREF>(b.Canvas()->Pixels(1, 0)), kRed);
    b.Canvas()->SetPixels(0, 0, clBlue);
    EXPECT_FALSE(b.SharesImageWith(*a));
    EXPECT_EQ(static_cast<COLORREF>(a->Canvas()->Pixels(0, 0)), kRed);
    EXPECT_EQ(static_cast<COLORREF>(b.Canvas()->Pixels(0, 0)), kBlue);
    // Freeing the original leaves the copy whole.
    TBitmap c;
    c.Assign(&b);
    b.Assign(nullptr);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(static_cast<COLORREF>(c.Canvas()->Pixels(0, 0)), kBlue);
}

TEST_F(Graphics, ResizingKeepsThePictureAndFillsWithTheBrush) {
    auto b = colourBitmap({{clRed}});
    b->Canvas()->Brush()->SetColor(clLime);
    b->SetWidth(3);
    EXPECT_EQ(b->Width(), 3);
    EXPECT_EQ(row(b->Canvas(), 0, 0, 3), (std::vector<COLORREF>{kRed, kGreen, kGreen}));
    b->SetHeight(0);
    EXPECT_TRUE(b->Empty());
    b->Canvas()->FillRect(Rect(0, 0, 1, 1)); // an empty bitmap draws nowhere, harmlessly
}

TEST_F(Graphics, ANewPictureStartsWhiteBeforeItHasACanvas) {
    // Sized before its canvas exists: colour and two-colour pictures start white.
    for (bool mono : {false, true}) {
        TBitmap b;
        b.SetMonochrome(mono);
        b.SetHeight(2);
        b.SetWidth(3);
        EXPECT_EQ(b.Monochrome(), mono);
        EXPECT_EQ(row(b.Canvas(), 1, 0, 3), (std::vector<COLORREF>{kWhite, kWhite, kWhite}))
            << mono;
    }
    // So does the area a later size adds.
    TBitmap grown;
    grown.SetWidth(1);
    grown.SetHeight(1);
    grown.SetWidth(2);
    EXPECT_EQ(row(grown.Canvas(), 0, 0, 2), (std::vector<COLORREF>{kWhite, kWhite}));
}

TEST_F(Graphics, HandlesAreTakenOverAndGivenAway) {
    TBitmap b;
    win::HBITMAP h = win::CreateBitmap(5, 2, 1, 1, nullptr);
    b.SetHandle(h);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_TRUE(b.Monochrome());
    EXPECT_EQ(b.Handle(), h);
    win::HBITMAP given = b.ReleaseHandle();
    EXPECT_EQ(given, h);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(win::GetObjectType(given), win::OBJ_BITMAP);
    EXPECT_TRUE(win::DeleteObject(given)); // not selected anywhere any more
    EXPECT_THROW(b.SetHandle(given), EInvalidGraphic);
}

// A 2 x 2 24-bit Windows bitmap file: bottom row blue, red; top row white, green.
std::vector<uint8_t> tinyBmp() {
    return {'B', 'M', 70,  0, 0,   0,   0, 0, 0, 0, 54, 0, 0, 0,        // file header
            40,  0,   0,   0, 2,   0,   0, 0, 2, 0, 0,  0, 1, 0, 24, 0, // 2 x 2, 24 bits
            0,   0,   0,   0, 16,  0,   0, 0, 0, 0, 0,  0, 0, 0, 0,  0, // no compression
            0,   0,   0,   0, 0,   0,   0, 0,                           // no palette entries
            255, 0,   0,   0, 0,   255, 0, 0,                           // bottom: blue, red, pad
            255, 255, 255, 0, 255, 0,   0, 0};                          // top: white, green, pad
}

TEST_F(Graphics, LoadsWindowsBitmapsFromStreamsAndStoredData) {
    TBitmap b;
    TMemoryStream s(tinyBmp());
    b.LoadFromStream(s);
    ASSERT_EQ(b.Width(), 2);
    EXPECT_EQ(row(b.Canvas(), 0, 0, 2), (std::vector<COLORREF>{kWhite, kGreen}));
    EXPECT_EQ(row(b.Canvas(), 1, 0, 2), (std::vector<COLORREF>{kBlue, kRed}));
    std::vector<uint8_t> broken = tinyBmp();
    broken.resize(60);
    TMemoryStream bs(broken);
    EXPECT_THROW(b.LoadFromStream(bs), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 2); // a failed load leaves the picture

    // The stored form of a picture: class name, byte count, file.
    RegisterGraphicsClasses();
    std::vector<uint8_t> data = {7, 'T', 'B', 'i', 't', 'm', 'a', 'p', 70, 0, 0, 0};
    std::vector<uint8_t> file = tinyBmp();
    data.insert(data.end(), file.begin(), file.end());
    TPicture pic;
    const TPropInfo* p = FindPropInfo(TPicture::StaticClass(), "Data");
    ASSERT_NE(p, nullptr);
    p->SetBytes(&pic, data);
    EXPECT_EQ(pic.Width(), 2);
    EXPECT_EQ(static_cast<COLORREF>(pic.Bitmap()->Canvas()->Pixels(1, 1)), kRed);
    data[8] = 200; // a count past the end
    EXPECT_THROW(p->SetBytes(&pic, data), EInvalidGraphic);
    data[1] = 'X';
    EXPECT_THROW(p->SetBytes(&pic, data), EInvalidGraphic);
}

} // namespace

namespace {

TEST_F(Graphics, Frame3DDrawsNestedFramesAndShrinksTheRectangle) {
    TBitmap bmp;
    bmp.SetWidth(6);
    bmp.SetHeight(6);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 6, 6));
    TRect r = Rect(0, 0, 6, 6);
    Frame3D(c, r, clRed, clBlue, 2);
    EXPECT_EQ(r, Rect(2, 2, 4, 4));
    // T: top colour, B: bottom colour, W: untouched. Corners top-right and bottom-left are B.
    const char* expected[] = {"TTTTTB", "TTTTBB", "TTWWBB", "TTWWBB", "TBBBBB", "BBBBBB"};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            COLORREF want = expected[y][x] == 'T' ? kRed : expected[y][x] == 'B' ? kBlue : kWhite;
            EXPECT_EQ(static_cast<COLORREF>(c->Pixels(x, y)), want) << x << "," << y;
        }
    TRect same = Rect(1, 1, 3, 3);
    Frame3D(c, same, clRed, clBlue, 0);
    EXPECT_EQ(same, Rect(1, 1, 3, 3));
}

} // namespace
