// The text primitives of the record images (edit frame, cell text, text margin cache) and the
// label, bevel and group-box painters, checked pixel by pixel on the grid's canvas against the
// positions and colours the painters' rules give. Text is drawn in the built-in test face: cell
// 13 (ascent 10), every character 7 wide, a printable character a 5 x 8 box outline one column
// in from its cell's left and standing on the baseline, so a glyph drawn at (X, Y) has its left
// column at X + 1, its right column at X + 5 and its top row at Y + 2.
#include "tests/grid/GridFixture.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/win/gdi/Fonts.h"

#include <new>
#include <set>

using namespace win;
using namespace gridtest;

namespace {

constexpr TColor kInk = clRed;
constexpr TColor kPaper = clYellow;
constexpr TColor kBefore = clLime; // what lay on the canvas before the painter ran

TColor Rgb(TColor c) {
    return TColor(::ColorToRGB(c));
}

// A logging grid: the origin each control was painted with.
class TOriginGrid : public TTestGrid {
    PLX_CLASS(TOriginGrid, TTestGrid)
    explicit TOriginGrid(TComponent* owner) : TTestGrid(owner) {}
    std::vector<std::pair<std::string, TRect>> Origins;
    void DrawControl(TControl* c, const TRect& o) override {
        Origins.push_back({c->Name(), o});
        inherited::DrawControl(c, o);
    }
};

class EditsImageTest : public GridTest {
  protected:
    TFont face; // the test face in kInk
    TOriginGrid* og = nullptr;

    void SetUp() override {
        GridTest::SetUp();
        face.SetName(gdi::kTestFaceName);
        face.SetColor(kInk);
    }
    // An unbound grid on a shown form beside the open CUST table (record 1: CustNo 1,
    // Company "Firm 01", City "City 01"): the painters draw on its canvas, nothing over it.
    void MakeCanvas() {
        MakeForm(3);
        panel->SetVisible(false);
        og = new TOriginGrid(form);
        grid = og;
        grid->SetName("Grid");
        grid->SetParent(form);
        grid->SetBounds(10, 10, 300, 200);
        form->Show();
        Pump();
        Clear();
    }
    TCanvas* C() { return grid->Canvas(); }
    void Clear() {
        C()->Brush()->SetColor(kBefore);
        C()->FillRect({0, 0, 300, 200});
    }
    TColor Px(int x, int y) { return C()->Pixels(x, y); }
    // The columns of row y in [x0, x1) that hold colour c.
    std::set<int> Columns(int y, int x0, int x1, TColor c) {
        std::set<int> s;
        for (int x = x0; x < x1; ++x)
            if (Px(x, y) == Rgb(c)) s.insert(x);
        return s;
    }
    // The ink columns of the middle rows of n glyphs drawn at X (the boxes' side columns), kept
    // to [x0, x1).
    static std::set<int> GlyphSides(int X, int n, int x0, int x1) {
        return TextSides(X, std::string(size_t(n), 'A'), x0, x1);
    }
    // The same for a text whose blanks draw nothing.
    static std::set<int> TextSides(int X, const std::string& text, int x0, int x1) {
        std::set<int> s;
        for (size_t k = 0; k < text.size(); ++k)
            if (text[k] != ' ')
                for (int x : {X + 1 + 7 * int(k), X + 5 + 7 * int(k)})
                    if (x >= x0 && x < x1) s.insert(x);
        return s;
    }
    template <typename T> T* Make(const char* name, int l, int t, int w, int h) {
        T* c = new T(form);
        c->SetName(name);
        c->SetBounds(Integer(l), Integer(t), Integer(w), Integer(h));
        return c;
    }
};

// ---- DrawCellText -------------------------------------------------------------------------------

TEST_F(EditsImageTest, CellTextPlacesByAlignmentAndClipsToItsRectangle) {
    MakeCanvas();
    struct Case {
        TAlignment align;
        TRect r;
        const char* s;
        int x; // the expected pen x
        const char* what;
    };
    const Case cases[] = {
        {taLeftJustify, {20, 30, 120, 50}, "ABC", 20 + 3, "left: R.Left + DX"},
        {taRightJustify, {20, 30, 120, 50}, "ABC", 120 - 21 - 3 - 1, "right: one pixel further"},
        {taCenter, {20, 30, 121, 50}, "ABC", (20 + 121 - 21) / 2, "centre, DX unused"},
        {taCenter, {21, 30, 121, 50}, "ABC", 60, "centre of an odd sum rounds down"},
        // -49 + 30 - 56 = -75: rounded down to -38, not truncated to -37.
        {taCenter, {-49, 30, 30, 50}, "ABCDEFGH", -38, "centre of a negative sum"},
        // Wider than its rectangle: starts left of it, clipped on both sides.
        {taCenter, {20, 30, 40, 50}, "ABCDEFGH", 2, "centre, wider than R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        grid->DrawCellText(c.align, kPaper, true, &face, 3, 2, c.r, c.s);
        const int n = int(std::strlen(c.s));
        const int y = c.r.top + 2; // Y = R.Top + DY for every alignment
        const int x0 = std::max(0, int(c.r.left)), x1 = c.r.right;
        EXPECT_EQ(Columns(y + 5, x0, x1, kInk), GlyphSides(c.x, n, x0, x1));
        // The top row of the boxes lies at Y + 2; R is filled, nothing outside it.
        EXPECT_EQ(Px(x1 - 1, y + 1), Rgb(kPaper));
        EXPECT_EQ(Px(x0, c.r.bottom - 1), Rgb(kPaper));
        EXPECT_EQ(Px(x1, y + 5), Rgb(kBefore));
        EXPECT_EQ(Px(x0, c.r.bottom), Rgb(kBefore));
        if (c.r.left > 0) {
            EXPECT_EQ(Px(c.r.left - 1, y + 5), Rgb(kBefore));
        }
    }
}

TEST_F(EditsImageTest, CellTextDisabledTurnsOnlyTheTextGrey) {
    MakeCanvas();
    grid->DrawCellText(taLeftJustify, kPaper, false, &face, 0, 0, {20, 30, 120, 50}, "  AB");
    // Blanks are drawn unchanged: the first box is at 2 characters in.
    EXPECT_EQ(Columns(35, 20, 120, clGrayText), GlyphSides(20 + 14, 2, 20, 120));
    EXPECT_EQ(Px(21, 35), Rgb(kPaper));
    EXPECT_EQ(face.Color(), kInk); // the canvas took a copy
}

// ---- DrawEditFrame -------------------------------------------------------------------------------

TEST_F(EditsImageTest, EditFrameBorderAndSunkenRing) {
    MakeCanvas();
    const TColor frame = clWindowFrame, dark = clBtnShadow, light = clBtnHighlight;
    const TRect r{20, 30, 60, 50};
    struct Px_ {
        int x, y;
        TColor single3D, none3D, singleFlat;
    };
    // The ring lies on R grown by 1: top and left dark, right and bottom light, the top-right
    // and bottom-left corners light; the single border on R's own outermost pixels.
    const Px_ pixels[] = {
        {19, 29, dark, dark, kBefore},     {40, 29, dark, dark, kBefore},
        {60, 29, light, light, kBefore},   {19, 40, dark, dark, kBefore},
        {19, 50, light, light, kBefore},   {60, 40, light, light, kBefore},
        {40, 50, light, light, kBefore},   {60, 50, light, light, kBefore},
        {20, 30, frame, kBefore, frame},   {59, 49, frame, kBefore, frame},
        {59, 30, frame, kBefore, frame},   {21, 31, kBefore, kBefore, kBefore},
        {61, 51, kBefore, kBefore, kBefore}, {18, 28, kBefore, kBefore, kBefore},
    };
    for (int k = 0; k < 3; ++k) {
        Clear();
        TBorderStyle bs = k == 1 ? bsNone : bsSingle;
        grid->DrawEditFrame(bs, k != 2, r);
        for (const Px_& p : pixels) {
            TColor want = k == 0 ? p.single3D : k == 1 ? p.none3D : p.singleFlat;
            EXPECT_EQ(Px(p.x, p.y), Rgb(want)) << "case " << k << " at " << p.x << "," << p.y;
        }
    }
}

// ---- TextMargin ------------------------------------------------------------------------------------

TEST_F(EditsImageTest, TextMarginIsTheSmallerHeightOverFourAndCachedPerFont) {
    MakeCanvas();
    // The test face's 13 beside the system font's 16.
    const size_t dcs = gdi::OpenDCCount(); // the grid canvas's own
    EXPECT_EQ(grid->TextMargin(&face), 3);
    TFont tiny;
    tiny.SetName("Arial");
    tiny.SetHeight(2);
    TFont large;
    large.SetName("Arial");
    large.SetHeight(-40);
    EXPECT_EQ(grid->TextMargin(&tiny), 0);  // a font under 4 pixels (tmHeight 2)
    EXPECT_EQ(grid->TextMargin(&large), 4); // the system font's 16 is the smaller
    EXPECT_EQ(gdi::OpenDCCount(), dcs);     // every screen DC was released
    EXPECT_EQ(grid->FMarginFonts->Count(), 3);
    EXPECT_EQ(grid->FMargins->Count(), 3);

    // A second look-up finds the entry: a font changed in place keeps its margin.
    face.SetName("Arial");
    face.SetHeight(2);
    EXPECT_EQ(grid->TextMargin(&face), 3);
    EXPECT_EQ(grid->FMarginFonts->Count(), 3);
    // A font assigned from another keeps its own key.
    tiny.Assign(&large);
    EXPECT_EQ(grid->TextMargin(&tiny), 0);
    EXPECT_EQ(grid->FMarginFonts->Count(), 3);

    // The font-changed notification empties the cache: the new size counts.
    grid->Font()->SetSize(12);
    EXPECT_EQ(grid->FMarginFonts->Count(), 0);
    EXPECT_EQ(grid->TextMargin(&face), 0);
    EXPECT_EQ(grid->FMarginFonts->Count(), 1);
}

TEST_F(EditsImageTest, TextMarginSharedFontsAndTheRecordPanelsRemoval) {
    MakeBoundGrid();
    auto* a = new TEdit(form);
    auto* b = new TEdit(form);
    a->SetParent(panel);
    b->SetParent(panel);
    a->Font()->SetName(gdi::kTestFaceName);
    // Controls that share one font object add one entry.
    EXPECT_EQ(grid->TextMargin(a->Font()), 3);
    EXPECT_EQ(grid->TextMargin(a->Font()), 3);
    EXPECT_EQ(grid->TextMargin(b->Font()), 4); // "System" at 16
    EXPECT_EQ(grid->FMarginFonts->Count(), 2);
    a->Font()->SetHeight(2);
    EXPECT_EQ(grid->TextMargin(a->Font()), 3); // kept until a font change or the removal
    delete panel;
    panel = nullptr;
    EXPECT_EQ(grid->FMarginFonts->Count(), 0);
    EXPECT_EQ(grid->FMargins->Count(), 0);
}

TEST_F(EditsImageTest, TextMarginInDesignModeComputesAndCachesNothing) {
    MakeCanvas();
    grid->SetDesigning(true);
    EXPECT_EQ(grid->TextMargin(&face), 3);
    face.SetName("Arial");
    face.SetHeight(2);
    EXPECT_EQ(grid->TextMargin(&face), 0); // the new size at once
    EXPECT_EQ(grid->FMarginFonts->Count(), 0);
    grid->SetDesigning(false);
}

TEST_F(EditsImageTest, AFontMadeInAFreedFontsStorageIsMeasuredAfresh) {
    MakeCanvas();
    alignas(TFont) unsigned char storage[sizeof(TFont)];
    auto* first = new (storage) TFont();
    first->SetName(gdi::kTestFaceName);
    EXPECT_EQ(grid->TextMargin(first), 3);
    first->~TFont();
    auto* second = new (storage) TFont();
    second->SetName("Arial");
    second->SetHeight(2);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(grid->TextMargin(second), 0);
    EXPECT_EQ(grid->FMarginFonts->Count(), 2);
    second->~TFont();
}

// ---- DrawDBEdit ---------------------------------------------------------------------------------

class DBEditImageTest : public EditsImageTest {
  protected:
    TDBEdit* dbedit = nullptr;
    const TRect origin{0, 0, 300, 200};
    void MakeEdit() {
        MakeCanvas();
        table->FieldByName("City")->SetAlignment(taCenter);
        dbedit = Make<TDBEdit>("DBEdit", 20, 30, 100, 20); // image (20, 30, 120, 50)
        dbedit->SetAutoSize(false);
        dbedit->SetBounds(20, 30, 100, 20);
        dbedit->SetCtl3D(false);
        dbedit->Font()->Assign(&face);
        dbedit->SetColor(kPaper);
        dbedit->SetDataSource(source);
        grid->SetUseColor(false);
        grid->SetUseFont(false);
    }
    void TearDown() override {
        NewLookActive = false;
        EditsImageTest::TearDown();
    }
};

TEST_F(DBEditImageTest, TextPositionsByBorderLookAndAlignment) {
    MakeEdit();
    const int L = 20, T = 30, Rt = 120, TM = 3;
    struct Case {
        TBorderStyle border;
        bool newLook;
        const char* field; // Company left, CustNo right, City centred
        int x, y;
        bool margin; // whether the margin cache was asked
    };
    const int Wr = 7, Wc = 49; // "1", "City 01"
    const Case cases[] = {
        {bsNone, false, "Company", L, T, false},
        {bsNone, true, "CustNo", Rt - Wr - 1, T, false},
        {bsNone, false, "City", (L + Rt - Wc) / 2, T, false},
        {bsSingle, false, "Company", L + TM, T + TM, true},
        {bsSingle, false, "CustNo", Rt - Wr - TM - 1, T + TM, true},
        {bsSingle, false, "City", (L + Rt - Wc) / 2, T + TM, true},
        {bsSingle, true, "Company", L + 2, T + 2, false},
        {bsSingle, true, "CustNo", Rt - Wr - TM - 1, T + TM, true},
        {bsSingle, true, "City", (L + Rt - Wc) / 2, T + 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " border " << c.border << " new look "
                                        << c.newLook);
        Clear();
        grid->FMarginFonts->Clear();
        grid->FMargins->Clear();
        NewLookActive = c.newLook;
        dbedit->SetBorderStyle(c.border);
        dbedit->SetDataField(c.field);
        grid->DrawDBEdit(dbedit, origin);
        const std::string text = table->FieldByName(c.field)->DisplayText();
        const bool single = c.border == bsSingle;
        const int x0 = single ? L + 1 : L, x1 = single ? Rt - 1 : Rt;
        EXPECT_EQ(Columns(c.y + 2 + 3, x0, x1, kInk), TextSides(c.x, text, x0, x1));
        EXPECT_EQ(Px(c.x + 1, c.y + 2), Rgb(kInk)); // the top row of the first box
        EXPECT_EQ(Px(c.x + 1, c.y + 1), Rgb(kPaper));
        // The area filled: the whole rectangle, or inside the single border.
        EXPECT_EQ(Px(L, T), Rgb(single ? clWindowFrame : kPaper));
        EXPECT_EQ(Px(Rt - 1, 49), Rgb(single ? clWindowFrame : kPaper));
        EXPECT_EQ(Px(L + 1, T + 1), Rgb(kPaper));
        EXPECT_EQ(Px(Rt, T + 5), Rgb(kBefore));
        EXPECT_EQ(grid->FMarginFonts->Count(), c.margin ? 1 : 0);
    }
}

TEST_F(DBEditImageTest, DisabledPasswordMissingFieldAndNoDataSource) {
    MakeEdit();
    dbedit->SetBorderStyle(bsNone);
    dbedit->SetEnabled(false);
    struct Case {
        const char* field;
        char password;
        bool active;
        TColor ink;
        std::string shown;
        const char* what;
    };
    const Case cases[] = {
        {"Company", 0, true, clGrayText, "Firm 01", "disabled, left-aligned: grey"},
        {"CustNo", 0, true, kInk, "1", "disabled, right-aligned: never grey"},
        {"City", 0, true, kInk, "City 01", "disabled, centred: never grey"},
        {"Company", '*', true, clGrayText, "*******", "password"},
        {"NoSuchField", 0, true, clGrayText, "", "missing field"},
        {"Company", 0, false, clGrayText, "", "no data source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        dbedit->SetDataSource(c.active ? source : nullptr);
        dbedit->SetDataField(c.field);
        dbedit->SetPasswordChar(c.password);
        grid->DrawDBEdit(dbedit, origin);
        const int w = int(c.shown.size()) * 7;
        const TAlignment a = c.active && c.field != std::string("NoSuchField")
                                 ? table->FieldByName(c.field)->Alignment()
                                 : taLeftJustify;
        const int x = a == taLeftJustify ? 20 : a == taRightJustify ? 120 - w - 1 : (140 - w) / 2;
        EXPECT_EQ(Columns(35, 20, 120, c.ink), TextSides(x, c.shown, 20, 120));
        EXPECT_EQ(Px(20, 30), Rgb(kPaper)); // filled in every case
    }
    dbedit->SetVisible(false);
    Clear();
    grid->DrawDBEdit(dbedit, origin);
    EXPECT_EQ(Px(20, 30), Rgb(kBefore));
}

TEST_F(DBEditImageTest, ABsNoneEditWithCtl3DGetsOnlyTheRing) {
    MakeEdit();
    dbedit->SetBorderStyle(bsNone);
    dbedit->SetCtl3D(true);
    dbedit->SetDataField("Company");
    grid->DrawDBEdit(dbedit, origin);
    EXPECT_EQ(Px(19, 29), Rgb(clBtnShadow));
    EXPECT_EQ(Px(120, 50), Rgb(clBtnHighlight));
    EXPECT_EQ(Px(120, 29), Rgb(clBtnHighlight));
    EXPECT_EQ(Px(20, 30), Rgb(kPaper));
    // The text at the top-left corner of the rectangle.
    EXPECT_EQ(Px(21, 32), Rgb(kInk));
}

// ---- DrawDBText -----------------------------------------------------------------------------------

TEST_F(EditsImageTest, DataTextWrapsExpandsTabsAndTakesPrefixes) {
    MakeCanvas();
    table->Edit();
    table->FieldByName("Company")->SetAsString("A&B\tC");
    table->FieldByName("City")->SetAsString("ABCDEFGHIJ KLMN");
    table->Post();
    auto* text = Make<TDBText>("DBText", 20, 30, 100, 40);
    text->SetAutoSize(false);
    text->SetBounds(20, 30, 100, 40);
    text->Font()->Assign(&face);
    text->SetColor(kPaper);
    text->SetDataSource(source);
    grid->SetUseColor(false);
    grid->SetUseFont(false);
    const TRect origin{0, 0, 300, 200};
    struct Case {
        const char* field;
        bool transparent;
        std::set<int> line1, line2;
        bool underline;
        const char* what;
    };
    const Case cases[] = {
        // "&B" underlines B; the tab runs to the stop at 8 characters (56 pixels).
        {"Company", false, TextSides(20, "AB", 0, 300), {}, true, "prefix and tab"},
        {"City", true, GlyphSides(20, 10, 0, 300), GlyphSides(20, 4, 0, 300), false, "wraps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        text->SetDataField(c.field);
        text->SetTransparent(c.transparent);
        grid->DrawDBText(text, origin);
        std::set<int> line1 = c.line1;
        if (std::string(c.field) == "Company")
            for (int x : TextSides(20 + 56, "C", 0, 300)) line1.insert(x);
        EXPECT_EQ(Columns(35, 0, 300, kInk), line1);
        EXPECT_EQ(Columns(48, 0, 300, kInk), c.line2);
        EXPECT_EQ(Px(28, 41) == Rgb(kInk), c.underline);
        EXPECT_EQ(Px(23, 35), Rgb(c.transparent ? kBefore : kPaper));
        EXPECT_EQ(Px(119, 69), Rgb(c.transparent ? kBefore : kPaper));
    }
    text->SetTransparent(false);
    text->SetEnabled(false);
    text->SetDataField("Company");
    Clear();
    grid->DrawDBText(text, origin);
    EXPECT_EQ(Px(21, 35), Rgb(clGrayText));
    text->SetDataField("NoSuchField");
    Clear();
    grid->DrawDBText(text, origin);
    EXPECT_TRUE(Columns(35, 0, 300, clGrayText).empty());
    EXPECT_EQ(Px(21, 35), Rgb(kPaper));
}

// ---- DrawLabel --------------------------------------------------------------------------------------

TEST_F(EditsImageTest, LabelImageFlags) {
    MakeCanvas();
    auto* label = Make<TLabel>("Label", 20, 30, 100, 40);
    label->SetAutoSize(false);
    label->SetBounds(20, 30, 100, 40);
    label->Font()->Assign(&face);
    label->SetColor(kPaper);
    grid->SetUseColor(false);
    grid->SetUseFont(false);
    const TRect origin{0, 0, 300, 200};
    struct Case {
        const char* caption;
        bool accel, transparent, enabled;
        TAlignment align;
        std::set<int> line1, line2; // glyph side columns in the two lines' middle rows
        bool underline;             // under the second glyph
        const char* what;
    };
    const Case cases[] = {
        {"A&B", true, false, true, taLeftJustify, GlyphSides(20, 2, 0, 300), {}, true,
         "prefix underlines"},
        {"A&B", false, false, true, taLeftJustify, GlyphSides(20, 3, 0, 300), {}, false,
         "ShowAccelChar off shows the ampersand"},
        // No DT_EXPANDTABS: the tab takes one character cell.
        {"A\tB", true, false, true, taLeftJustify, {21, 25, 35, 39}, {}, false, "tab kept"},
        // 15 characters do not fit in 100 pixels: the image breaks at the blank even with
        // WordWrap off.
        {"ABCDEFGHIJ KLMN", true, true, true, taLeftJustify, GlyphSides(20, 10, 0, 300),
         GlyphSides(20, 4, 0, 300), false, "always wraps"},
        {"AB", true, false, false, taRightJustify, GlyphSides(120 - 14, 2, 0, 300), {}, false,
         "disabled, right-aligned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        label->SetCaption(c.caption);
        label->SetShowAccelChar(c.accel);
        label->SetTransparent(c.transparent);
        label->SetEnabled(c.enabled);
        label->SetAlignment(c.align);
        grid->DrawLabel(label, origin);
        TColor ink = c.enabled ? kInk : clGrayText;
        TColor back = c.transparent ? kBefore : kPaper;
        EXPECT_EQ(Columns(30 + 5, 0, 300, ink), c.line1);
        EXPECT_EQ(Columns(30 + 13 + 5, 0, 300, ink), c.line2);
        EXPECT_EQ(Px(28, 30 + 11) == Rgb(ink), c.underline);
        // Between the glyphs and around them: the fill, or what lay there when transparent.
        EXPECT_EQ(Px(23, 35), Rgb(back));
        EXPECT_EQ(Px(119, 69), Rgb(back));
        EXPECT_EQ(Px(120, 35), Rgb(kBefore));
    }
    label->SetVisible(false);
    Clear();
    grid->DrawLabel(label, origin);
    EXPECT_EQ(Px(21, 35), Rgb(kBefore));
}

// ---- DrawBevel ---------------------------------------------------------------------------------------

TEST_F(EditsImageTest, BevelShapesStayInsideTheirRectangle) {
    MakeCanvas();
    auto* bevel = Make<TBevel>("Bevel", 10, 20, 100, 50);
    const TRect origin{0, 0, 300, 200};
    // 1: the first colour, 2: the second; L, T, Rt, B = 10, 20, 110, 70.
    struct Px_ {
        int x, y, which;
    };
    struct Case {
        TBevelShape shape;
        std::vector<Px_> pixels;
    };
    const Case cases[] = {
        {bsBox, {{10, 69, 1}, {10, 20, 1}, {60, 20, 1}, {109, 20, 2}, {109, 69, 2}, {60, 69, 2},
                 {11, 69, 2}, {11, 21, 0}}},
        {bsFrame, {{11, 21, 2}, {109, 21, 2}, {108, 21, 1}, {109, 69, 2}, {11, 69, 2}, {10, 20, 1},
                   {108, 20, 1}, {10, 68, 1}, {108, 68, 1}, {60, 68, 1}, {109, 20, 0},
                   {12, 22, 0}}},
        {bsTopLine, {{10, 20, 1}, {109, 20, 1}, {10, 21, 2}, {109, 21, 2}, {10, 22, 0}}},
        {bsBottomLine, {{10, 68, 1}, {109, 68, 1}, {10, 69, 2}, {109, 69, 2}, {10, 67, 0}}},
        {bsLeftLine, {{10, 20, 1}, {10, 69, 1}, {11, 20, 2}, {11, 69, 2}, {12, 20, 0}}},
        {bsRightLine, {{108, 20, 1}, {108, 69, 1}, {109, 20, 2}, {109, 69, 2}, {107, 20, 0}}},
    };
    for (TBevelStyle style : {bsLowered, bsRaised}) {
        const TColor first = style == bsLowered ? clBtnShadow : clBtnHighlight;
        const TColor second = style == bsLowered ? clBtnHighlight : clBtnShadow;
        bevel->SetStyle(style);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "shape " << c.shape << " style " << style);
            Clear();
            bevel->SetShape(c.shape);
            grid->DrawBevel(bevel, origin);
            for (const Px_& p : c.pixels) {
                TColor want = p.which == 1 ? first : p.which == 2 ? second : kBefore;
                EXPECT_EQ(Px(p.x, p.y), Rgb(want)) << p.x << "," << p.y;
            }
            // Nothing outside the bevel's rectangle.
            for (int x = 9; x <= 110; ++x) {
                EXPECT_EQ(Px(x, 19), Rgb(kBefore)) << x;
                EXPECT_EQ(Px(x, 70), Rgb(kBefore)) << x;
            }
            for (int y = 19; y <= 70; ++y) {
                EXPECT_EQ(Px(9, y), Rgb(kBefore)) << y;
                EXPECT_EQ(Px(110, y), Rgb(kBefore)) << y;
            }
        }
    }
    bevel->SetVisible(false);
    Clear();
    grid->DrawBevel(bevel, origin);
    EXPECT_EQ(Px(10, 20), Rgb(kBefore));
}

// ---- DrawGroupBox ------------------------------------------------------------------------------------

class GroupBoxImageTest : public EditsImageTest {
  protected:
    TGroupBox* box = nullptr;
    const TRect origin{5, 6, 300, 200};
    void MakeBox() {
        MakeCanvas();
        box = Make<TGroupBox>("Box", 20, 30, 120, 60); // image at (25, 36, 145, 96)
        box->SetColor(kPaper);
        box->Font()->Assign(&face);
        grid->SetUseColor(false);
        grid->SetUseFont(false);
    }
};

TEST_F(GroupBoxImageTest, FrameTopsForATextHeightOf16) {
    MakeBox();
    box->Font()->SetName("System"); // tmHeight 16
    box->SetCaption("");
    struct Px_ {
        int x, y;
        TColor flat, sunken;
    };
    const int L = 25, T = 36, R = 145, B = 96;
    const Px_ pixels[] = {
        {L + 30, T + 6, kPaper, kPaper},
        {L + 30, T + 7, clWindowFrame, clBtnShadow},
        {L + 30, T + 8, kPaper, clBtnHighlight}, // an empty caption leaves the line whole
        {L, T + 20, clWindowFrame, clBtnShadow},
        {L + 1, T + 20, kPaper, clBtnHighlight},
        {R - 1, T + 20, clWindowFrame, clBtnHighlight},
        {R - 2, T + 20, kPaper, clBtnShadow},
        {L + 30, B - 1, clWindowFrame, clBtnHighlight},
        {L + 30, B - 2, kPaper, clBtnShadow},
        {L + 30, T, kPaper, kPaper}, // the whole box is filled
        {R, T + 20, kBefore, kBefore},
    };
    for (bool ctl3d : {false, true}) {
        Clear();
        box->SetCtl3D(ctl3d);
        grid->DrawGroupBox(box, origin);
        for (const Px_& p : pixels)
            EXPECT_EQ(Px(p.x, p.y), Rgb(ctl3d ? p.sunken : p.flat))
                << "Ctl3D " << ctl3d << " at " << p.x << "," << p.y;
    }
}

TEST_F(GroupBoxImageTest, CaptionBoxIsMeasuredOnTheStoredCaption) {
    MakeBox();
    box->SetCtl3D(false);
    const int L = 25, T = 36, frameRow = T + 13 / 2 - 1;
    box->SetCaption("A&&B");
    for (bool enabled : {true, false}) {
        Clear();
        box->SetEnabled(enabled); // a disabled box is drawn alike
        grid->DrawGroupBox(box, origin);
        // One ampersand, no underline, in the font colour on the fill.
        EXPECT_EQ(Columns(T + 5, L, L + 60, kInk), GlyphSides(L + 8, 3, 0, 300));
        EXPECT_TRUE(Columns(T + 11, L, L + 60, kInk).empty());
        // The opaque text hides the frame behind the drawn text, not behind the rest.
        EXPECT_EQ(Px(L + 8, frameRow), Rgb(kPaper));
        EXPECT_EQ(Px(L + 8 + 20, frameRow), Rgb(kPaper));
        EXPECT_EQ(Px(L + 8 + 21, frameRow), Rgb(clWindowFrame));
        EXPECT_EQ(Px(L + 7, frameRow), Rgb(clWindowFrame));
    }
    // A caption wider than the box runs past its right edge.
    Clear();
    box->SetCaption("ABCDEFGHIJKLMNOPQRS"); // 8 + 19 x 7 = 141 > 120
    grid->DrawGroupBox(box, origin);
    EXPECT_EQ(Px(L + 8 + 18 * 7 + 5, T + 5), Rgb(kInk));
}

TEST_F(GroupBoxImageTest, UseColorAndUseFontChangeFillCaptionAndFontButNotTheFrames) {
    MakeBox();
    box->SetCtl3D(true);
    box->SetCaption("AB");
    box->Font()->SetName("System");
    grid->SetColor(clAqua);
    grid->Font()->Assign(&face);
    grid->Font()->SetColor(clBlue);
    grid->SetUseColor(true);
    grid->SetUseFont(true);
    Clear();
    grid->DrawGroupBox(box, origin);
    const int L = 25, T = 36;
    // The grid's test face: text height 13, so the shadow frame at T + 5.
    EXPECT_EQ(Px(L + 60, T + 5), Rgb(clBtnShadow));
    EXPECT_EQ(Px(L + 60, T + 6), Rgb(clBtnHighlight));
    EXPECT_EQ(Px(L + 60, T + 20), Rgb(clAqua));
    EXPECT_EQ(Columns(T + 5, L, L + 40, clBlue), GlyphSides(L + 8, 2, 0, 300));
    EXPECT_EQ(Px(L + 10, T + 5), Rgb(clAqua)); // the caption's background
    EXPECT_EQ(Px(L, T + 20), Rgb(clBtnShadow));
}

TEST_F(GroupBoxImageTest, ChildrenTakeTheBoxsRectangleAndAnInvisibleBoxHidesThem) {
    MakeBox();
    auto* inner = Make<TGroupBox>("InnerBox", 10, 15, 80, 40);
    inner->SetParent(box);
    auto* bevel = Make<TBevel>("Bevel", 3, 20, 20, 10);
    bevel->SetParent(inner);
    auto* label = Make<TLabel>("Label", 90, 20, 20, 14);
    label->SetParent(box);
    og->Origins.clear();
    grid->DrawGroupBox(box, origin);
    // Non-windowed children first; a nested box gives its children its own image rectangle.
    ASSERT_EQ(og->Origins.size(), 3u);
    EXPECT_EQ(og->Origins[0].first, "Label");
    EXPECT_EQ(og->Origins[0].second, TRect(25, 36, 145, 96));
    EXPECT_EQ(og->Origins[1].first, "InnerBox");
    EXPECT_EQ(og->Origins[2].first, "Bevel");
    EXPECT_EQ(og->Origins[2].second, TRect(35, 51, 115, 91));
    EXPECT_EQ(Px(35 + 3, 51 + 20), Rgb(clBtnShadow)); // the bevel's corner

    // With OnDrawControl every child goes to the handler with the box's rectangle.
    struct Log {
        std::vector<std::string> names;
        std::vector<TRect> rects;
        bool fail = false;
        void Control(TObject*, TControl* c, const TRect& r) {
            if (fail) throw EConvertError("handler failed");
            names.push_back(c->Name());
            rects.push_back(r);
        }
    } log;
    grid->OnDrawControl() = TPLXDrawEvent(&log, &Log::Control);
    og->Origins.clear();
    grid->DrawGroupBox(box, origin);
    EXPECT_TRUE(og->Origins.empty());
    EXPECT_EQ(log.names, (std::vector<std::string>{"Label", "InnerBox"}));
    EXPECT_EQ(log.rects, (std::vector<TRect>(2, TRect(25, 36, 145, 96))));
    // An exception of the handler passes on.
    log.fail = true;
    EXPECT_THROW(grid->DrawGroupBox(box, origin), EConvertError);
    grid->OnDrawControl() = nullptr;

    // An invisible box draws nothing, not even its visible children.
    box->SetVisible(false);
    Clear();
    og->Origins.clear();
    grid->DrawGroupBox(box, origin);
    EXPECT_TRUE(og->Origins.empty());
    EXPECT_EQ(Px(30, 60), Rgb(kBefore));
}

} // namespace
