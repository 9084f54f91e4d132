// The entry-field images on the grid's canvas in both looks: the text positions of the pack's
// rule for both border styles and the three alignments, the frames, grey text, and what the
// three painters read (the field's alignment, password mode, not RightJustify). Text is drawn
// in the built-in test face (cell 13, every character 7 wide; a glyph drawn at (X, Y) has its
// left column at X + 1 and its top row at Y + 2); the pack's margin of it is 3 on the old look,
// 1 on the new.
#include "tests/grid/GridFixture.h"
#include "tests/platform/vcl/DistinctScheme.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/packs/OvcDbFields.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/SysColors.h"

#include <algorithm>

using namespace win;
using namespace gridtest;

namespace {

constexpr TColor kInk = clRed;
constexpr TColor kBefore = clLime; // what lay on the canvas before the painter ran
constexpr TColor kFill = clAqua;   // the field's colour

struct Look {
    WinVersion version;
    const char* name;
};

// The image rectangle of every case: L 20, T 30, Rt 149 (the page's 129 x 21 fields).
constexpr TRect kR{20, 30, 149, 51};

class EntryFieldImageTest : public GridTest, public ::testing::WithParamInterface<Look> {
  protected:
    TFont face;

    void SetUp() override {
        GridTest::SetUp();
        SetWindowsVersion(GetParam().version);
        ControlsInitialization();
        vcltest::SetDistinctScheme();
        MakeForm(3);
        panel->SetVisible(false);
        MakeGrid();
        grid->SetUseColor(false);
        grid->SetUseFont(false);
        form->Show();
        Pump();
        face.SetName(gdi::kTestFaceName);
        face.SetHeight(13);
        face.SetColor(kInk);
    }
    void TearDown() override {
        GridTest::TearDown();
        SetWindowsVersion(WinVersion::V3_10);
        ControlsInitialization();
    }
    bool NewLook() const { return GetParam().version == WinVersion::V3_95; }
    int OM() const { return NewLook() ? 1 : 3; }
    TCanvas* C() { return grid->Canvas(); }
    TColor Px(int x, int y) { return C()->Pixels(x, y); }
    static TColor Sys(int i) { return TColor(GetSysColor(i)); }
    void Clear() {
        C()->Brush()->SetColor(kBefore);
        C()->FillRect({0, 0, 300, 100});
    }
    // The leftmost and rightmost columns and the top row of colour c inside R (-1: none).
    struct Ink {
        int left = -1, right = -1, top = -1;
    };
    Ink InkOf(TColor c, const TRect& r) {
        Ink k;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Px(x, y) == c) {
                    if (k.top < 0) k.top = y;
                    if (k.left < 0 || x < k.left) k.left = x;
                    if (x > k.right) k.right = x;
                }
        return k;
    }
    template <typename T> T* Field(const char* dataField) {
        auto* f = new T(form);
        f->SetParent(panel);
        f->SetBounds(20, 30, 129, 21);
        f->SetFont(&face);
        f->SetColor(kFill);
        f->SetCtl3D(false);
        f->SetDataSource(source);
        f->SetDataField(dataField);
        return f;
    }
};

TEST_P(EntryFieldImageTest, TextPositionsByBorderStyleAndAlignment) {
    struct Case {
        TBorderStyle border;
        TAlignment align;
        const char* s;
        int x;         // the text's pen x
        int inkRight;  // its last ink column (right alignment: 2 or 3 left of Rt, blanks gone)
        const char* what;
    };
    // W: "Firm 01" 49; "AB  " 28 with its blanks, 14 without.
    const Case cases[] = {
        {bsNone, taLeftJustify, "Firm 01", 22, 22 + 47, "none, left: L + 2"},
        {bsNone, taRightJustify, "Firm 01", 149 - 49 - 2, 149 - 2 - 2, "none, right: Rt - W - 2"},
        {bsNone, taCenter, "Firm 01", 20 + (129 - 49) / 2, 60 + 47, "none, centre"},
        {bsSingle, taLeftJustify, "Firm 01", 23, 23 + 47, "single, left: L + 3"},
        {bsSingle, taRightJustify, "Firm 01", 149 - 49 - 3, 149 - 3 - 2, "single, right"},
        {bsSingle, taCenter, "Firm 01", 60, 60 + 47, "single, centre"},
        {bsSingle, taRightJustify, "AB  ", 149 - 14 - 3, 149 - 3 - 2, "right: blanks removed"},
        {bsSingle, taLeftJustify, "AB  ", 23, 23 + 12, "left: blanks kept (nothing to see)"},
        // Centred on the whole text, blanks included: (129 - 28) / 2 = 50.
        {bsSingle, taCenter, "AB  ", 70, 70 + 12, "centre: blanks count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        String s = c.s;
        grid->DrawEntryField(c.border, kFill, &face, kR, false, true, c.align, s);
        const int y = kR.top + OM() + (c.border == bsSingle ? 1 : 0);
        const Ink k = InkOf(kInk, kR);
        EXPECT_EQ(k.left, c.x + 1);
        EXPECT_EQ(k.top, y + 2);
        EXPECT_EQ(k.right, c.inkRight);
        EXPECT_EQ(s, c.align == taRightJustify ? TrimTrailingBlanks(c.s) : String(c.s));
        EXPECT_EQ(Px(c.x, y + 4), kFill);
    }
}

TEST_P(EntryFieldImageTest, ACentredTextWiderThanItsRectangleIsTruncatedTowardZero) {
    // 21 characters, W 147 in a rectangle 129 wide: X = 20 + (129 - 147) / 2 = 11; 22
    // characters, W 154: 20 + (-25) / 2 = 20 - 12 = 8, where the edit image's floor gives 7.
    for (int n : {21, 22}) {
        SCOPED_TRACE(n);
        Clear();
        String s(size_t(n), 'A');
        grid->DrawEntryField(bsNone, kFill, &face, kR, false, true, taCenter, s);
        const int w = 7 * n, x = 20 + (129 - w) / 2;
        // Clipped on both sides: the first glyph side that lies inside R, nothing left of R.
        EXPECT_EQ(Px(19, 40), kBefore);
        EXPECT_EQ(Px(149, 40), kBefore);
        int firstSide = 1000;
        for (int k = 0; k < n; ++k)
            for (int side : {x + 1 + 7 * k, x + 5 + 7 * k})
                if (side >= kR.left) firstSide = std::min(firstSide, side);
        // In a middle row of the glyphs only their side columns hold ink.
        const int mid = kR.top + OM() + 5;
        EXPECT_EQ(InkOf(kInk, {kR.left, mid, kR.right, mid + 1}).left, firstSide);
        EXPECT_EQ(x, n == 21 ? 11 : 8);
    }
}

TEST_P(EntryFieldImageTest, DisabledTextIsGreyInEveryAlignment) {
    for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
        Clear();
        String s = "Firm 01";
        grid->DrawEntryField(bsSingle, kFill, &face, kR, false, false, a, s);
        EXPECT_EQ(InkOf(kInk, kR).left, -1) << int(a);
        EXPECT_GE(InkOf(Sys(COLOR_GRAYTEXT), kR).left, kR.left + 3) << int(a);
    }
}

TEST_P(EntryFieldImageTest, FramesByBorderStyleCtl3DAndLook) {
    const TColor frame = Sys(COLOR_WINDOWFRAME);
    String s;
    // bsNone with Ctl3D: no border, the sunken frame just outside R.
    Clear();
    grid->DrawEntryField(bsNone, kFill, &face, kR, true, true, taLeftJustify, s);
    EXPECT_EQ(Px(20, 40), kFill);
    EXPECT_EQ(Px(148, 40), kFill);
    EXPECT_EQ(Px(19, 40), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Px(80, 29), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Px(149, 40), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Px(80, 51), Sys(COLOR_BTNHIGHLIGHT));
    // bsSingle without Ctl3D: the outer ring, on the old look a second one inside it.
    Clear();
    grid->DrawEntryField(bsSingle, kFill, &face, kR, false, true, taLeftJustify, s);
    for (TPoint p : {Point(20, 40), Point(148, 40), Point(80, 30), Point(80, 50)})
        EXPECT_EQ(Px(p.x, p.y), frame) << p.x << "," << p.y;
    const TColor second = NewLook() ? kFill : frame;
    for (TPoint p : {Point(21, 40), Point(147, 40), Point(80, 31), Point(80, 49)})
        EXPECT_EQ(Px(p.x, p.y), second) << p.x << "," << p.y;
    EXPECT_EQ(Px(22, 40), kFill);
    EXPECT_EQ(Px(19, 40), kBefore);
}

TEST_P(EntryFieldImageTest, ThePaintersReadTheFieldsTextAndAlignment) {
    // Record 1: CustNo 1 (an integer field, right-aligned), Company "Firm 01".
    auto* simple = Field<TOvcDbSimpleField>("Company");
    auto* picture = Field<TOvcDbPictureField>("Company");
    picture->SetRightJustify(true); // not read: the field is left-aligned
    picture->SetPictureMask("!!!!!!!!!!");
    auto* numeric = Field<TOvcDbNumericField>("CustNo");
    numeric->SetPictureMask("$###,###.##");
    struct Case {
        TOvcBaseEntryField* f;
        void (TkvDBPLX::*paint)(TControl*, const TRect&);
        int x;
        const char* what;
    };
    const Case cases[] = {
        {simple, &TkvDBPLX::DrawOvcDbSimpleField, 23, "simple: the display text, left"},
        {picture, &TkvDBPLX::DrawOvcDbPictureField, 23, "picture: RightJustify ignored"},
        {numeric, &TkvDBPLX::DrawOvcDbNumericField, 149 - 7 - 3, "numeric: \"1\" on the right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        (grid->*c.paint)(c.f, {0, 0, 200, 40});
        EXPECT_EQ(InkOf(kInk, kR).left, c.x + 1);
        EXPECT_EQ(InkOf(kInk, kR).top, 30 + OM() + 1 + 2);
    }
    // Password mode: one PasswordChar per character ("Firm 01": seven).
    simple->SetPasswordMode(true);
    simple->SetPasswordChar('#');
    Clear();
    grid->DrawOvcDbSimpleField(simple, {0, 0, 200, 40});
    EXPECT_EQ(InkOf(kInk, kR).right, 23 + 7 * 6 + 5);
}

TEST_P(EntryFieldImageTest, NoSourceAMissingFieldOrAnInvisibleField) {
    auto* f = Field<TOvcDbSimpleField>("Company");
    // A field that does not exist: the database error is absorbed, the image drawn empty.
    f->SetDataField("NoSuchField");
    Clear();
    grid->DrawOvcDbSimpleField(f, {0, 0, 200, 40});
    EXPECT_EQ(InkOf(kInk, kR).left, -1);
    EXPECT_EQ(Px(80, 40), kFill);
    EXPECT_EQ(Px(20, 40), Sys(COLOR_WINDOWFRAME));
    // A closed source: the same.
    f->SetDataField("Company");
    table->Close();
    Clear();
    grid->DrawOvcDbSimpleField(f, {0, 0, 200, 40});
    EXPECT_EQ(InkOf(kInk, kR).left, -1);
    EXPECT_EQ(Px(80, 40), kFill);
    // Invisible: nothing at all.
    table->Open();
    f->SetVisible(false);
    Clear();
    grid->DrawOvcDbSimpleField(f, {0, 0, 200, 40});
    EXPECT_EQ(Px(80, 40), kBefore);
    EXPECT_EQ(Px(20, 40), kBefore);
}

INSTANTIATE_TEST_SUITE_P(Looks, EntryFieldImageTest,
                         ::testing::Values(Look{WinVersion::V3_10, "old"},
                                           Look{WinVersion::V3_95, "new"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pack's margin is measured at every image: a font made larger without the font-changed
// message moves the entry field's text by the margin's change, while the edit image keeps the
// margin its cache holds.
class EntryFieldMarginTest : public GridTest {};

TEST_F(EntryFieldMarginTest, MeasuredAtEveryImageWhileTheEditImageKeepsItsCachedMargin) {
    SetWindowsVersion(WinVersion::V3_10);
    ControlsInitialization();
    MakeForm(3);
    panel->SetVisible(false);
    MakeGrid();
    grid->SetUseFont(false);
    form->Show();
    Pump();
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-11);
    font.SetColor(clRed);
    auto* edit = new TDBEdit(form);
    edit->SetParent(panel);
    edit->SetBounds(20, 60, 129, 25);
    edit->SetFont(&font);
    edit->SetCtl3D(false);
    edit->SetDataSource(source);
    edit->SetDataField("Company");
    TCanvas* c = grid->Canvas();
    // The top ink row of "F" drawn at y = 0 in a font (what the GDI draws, not the painter).
    auto inkTop = [](TFont* f) {
        TBitmap b;
        b.SetWidth(60);
        b.SetHeight(60);
        b.Canvas()->Brush()->SetColor(clWhite);
        b.Canvas()->FillRect({0, 0, 60, 60});
        b.Canvas()->SetFont(f);
        b.Canvas()->TextOut(5, 0, "F");
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (b.Canvas()->Pixels(x, y) == clRed) return y;
        return -1;
    };
    auto topIn = [&](const TRect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (c->Pixels(x, y) == clRed) return y;
        return -1;
    };
    auto paint = [&] {
        c->Brush()->SetColor(clWhite);
        c->FillRect({0, 0, 300, 100});
        String s = "F";
        grid->DrawEntryField(bsSingle, clWhite, edit->Font(), kR, false, true, taLeftJustify, s);
        grid->DrawDBEdit(edit, {0, 0, 300, 100});
    };
    ASSERT_EQ(ComputeTextMargin(edit->Font()), 3);
    paint();
    const int small = inkTop(edit->Font());
    EXPECT_EQ(topIn(kR), 30 + 3 + 1 + small);
    // The edit image: R shrunk by 1, then TextMargin - 1.
    EXPECT_EQ(topIn({20, 60, 149, 85}), 60 + 1 + 2 + small);
    edit->Font()->SetHeight(-24);
    ASSERT_EQ(ComputeTextMargin(edit->Font()), 4);
    paint();
    const int large = inkTop(edit->Font());
    EXPECT_EQ(topIn(kR), 30 + 4 + 1 + large);
    EXPECT_EQ(topIn({20, 60, 149, 85}), 60 + 1 + 2 + large); // the cached 3
}

} // namespace
