// The check-box and radio images and the glyph cache, pixel by pixel on the grid's canvas:
// captions against the offset tables, glyphs against the 13 x 13 block of the cached glyph
// bitmap at the origin tables' cell, in every look and setting. Text is drawn in the built-in
// test face: cell 13 (ascent 10), every character 7 wide, a printable character a 5 x 8 box
// outline, so a character drawn at (X, Y) has its left column at X + 1 and its top row at Y + 2.
#include "tests/grid/GridFixture.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/System.h"

using namespace win;
using namespace gridtest;

namespace {

constexpr TColor kInk = clRed;
constexpr TColor kPaper = clYellow;
constexpr TColor kBefore = clLime;

TColor Rgb(TColor c) {
    return TColor(::ColorToRGB(c));
}

class TCheckGrid : public TTestGrid {
    PLX_CLASS(TCheckGrid, TTestGrid)
    explicit TCheckGrid(TComponent* owner) : TTestGrid(owner) {}
    using TkvDBPLX::DropCachedBitmaps;
    using TkvDBPLX::GetCheckBitmap;
};

// The glyph cells and caption offsets as the images' description gives them: the expected
// positions, so that a wrong entry in the published tables shows.
const TPoint kCheckCells[3][3][2] = {
    {{{0, 0}, {0, 0}}, {{14, 0}, {14, 0}}, {{14, 26}, {14, 26}}},
    {{{28, 0}, {0, 0}}, {{56, 0}, {14, 0}}, {{56, 26}, {14, 26}}},
    {{{26, 0}, {0, 0}}, {{39, 26}, {13, 0}}, {{39, 26}, {26, 26}}},
};
const TPoint kRadioCells[3][2][2] = {
    {{{0, 13}, {0, 13}}, {{14, 13}, {14, 13}}},
    {{{28, 13}, {0, 13}}, {{56, 13}, {14, 13}}},
    {{{26, 13}, {0, 13}}, {{0, 26}, {13, 13}}},
};
const int kCheckX[3][2] = {{1, 18}, {1, 18}, {2, 15}}; // [look][left, right]
const int kCheckY[3] = {2, 0, -1};
const int kRadioX[3] = {18, 18, 15};
const int kRadioY[3] = {2, 0, -1};

// The settings a look is painted under.
struct Setting {
    const char* name;
    WinVersion version;
    bool ctl3dLoaded, windowsNT;
    bool ctl3d; // the control's Ctl3D
    int look;
};
const Setting kSettings[] = {
    {"3.10 flat", WinVersion::V3_10, false, false, false, 0},
    {"3.10 Ctl3D without ctl3dv2", WinVersion::V3_10, false, false, true, 1},
    {"3.10 Ctl3D with ctl3dv2", WinVersion::V3_10, true, false, true, 1},
    {"3.10 Ctl3D on NT", WinVersion::V3_10, true, true, true, 1},
    {"3.95", WinVersion::V3_95, false, false, false, 2},
    {"3.95 Ctl3D", WinVersion::V3_95, true, false, true, 2},
};

class ChecksImageTest : public GridTest {
  protected:
    TCheckGrid* cg = nullptr;
    TDBCheckBox* box = nullptr;
    TDBRadioGroup* group = nullptr;

    // An unbound grid on a shown form beside the open CUST table (record 1: City "City 01"):
    // the painters draw on its canvas.
    void MakeCanvas() {
        MakeForm(3);
        panel->SetVisible(false);
        cg = new TCheckGrid(form);
        grid = cg;
        grid->SetName("Grid");
        grid->SetParent(form);
        grid->SetBounds(10, 10, 300, 200);
        grid->SetUseFont(false); // the controls' own fonts and colours
        grid->SetUseColor(false);
        form->Show();
        Pump();
        box = new TDBCheckBox(form);
        box->SetName("Box");
        box->SetParent(panel);
        box->SetBounds(20, 30, 120, 20);
        box->SetCaption("A");
        box->Font()->SetName(gdi::kTestFaceName);
        box->Font()->SetColor(kInk);
        box->SetColor(kPaper);
        box->SetDataSource(source);
        box->SetDataField("City");
        box->SetValueChecked("city 01");
        box->SetValueUnchecked("City 02");
        Clear();
    }
    void MakeGroup() {
        group = new TDBRadioGroup(form);
        group->SetName("Group");
        group->SetParent(panel);
        static_cast<TControl*>(group)->SetBounds(20, 60, 150,
                                                 100); // the group re-arranges its buttons
        group->Font()->SetName(gdi::kTestFaceName);
        // Black: the new look's corners take the font colour for their clear bits, which
        // leaves the glyph as it is only in black.
        group->Font()->SetColor(clBlack);
        group->SetColor(kPaper);
        group->SetCaption("G");
        for (const char* item : {"A", "B", "C"}) group->Items()->Add(item);
        for (const char* value : {"", "City 01", ""}) group->Values()->Add(value);
        group->SetDataSource(source);
        group->SetDataField("City");
    }
    void Apply(const Setting& s) {
        SetWindowsVersion(s.version);
        SetCtl3dLoaded(s.ctl3dLoaded);
        SetWindowsNT(s.windowsNT);
        ControlsInitialization(); // NewLookActive from the version
        cg->DropCachedBitmaps();  // a loaded bitmap keeps the look it was loaded in
        box->SetCtl3D(s.ctl3d);
        if (group) group->SetCtl3D(s.ctl3d);
    }
    TCanvas* C() { return grid->Canvas(); }
    void Clear() {
        C()->Brush()->SetColor(kBefore);
        C()->FillRect({0, 0, 300, 200});
    }
    TColor Px(int x, int y) { return C()->Pixels(x, y); }
    // The bounding box of colour c inside [x0, x1) x [y0, y1); empty when there is none.
    TRect Box(int x0, int y0, int x1, int y1, TColor c) {
        TRect b{x1, y1, x0, y0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Px(x, y) == Rgb(c)) {
                    b.left = std::min(b.left, x), b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x + 1), b.bottom = std::max(b.bottom, y + 1);
                }
        return b;
    }
    // True when the 13 x 13 block at (x, y) of the canvas equals the block at p of the bitmap;
    // with `outsideCorners`, only where OBM_BTNCORNERS is clear (the corners have a test of
    // their own).
    ::testing::AssertionResult GlyphAt(int x, int y, TBitmap* b, TPoint p,
                                       bool outsideCorners = false) {
        if (!b) return ::testing::AssertionFailure() << "no glyph bitmap";
        std::unique_ptr<TBitmap> corners;
        if (outsideCorners) {
            corners = std::make_unique<TBitmap>();
            corners->SetHandle(LoadBitmap(0, OBM_BTNCORNERS));
        }
        for (int j = 0; j < 13; ++j)
            for (int i = 0; i < 13; ++i)
                if ((!corners || corners->Canvas()->Pixels(i, j) != clWhite) &&
                    Px(x + i, y + j) != b->Canvas()->Pixels(p.x + i, p.y + j))
                    return ::testing::AssertionFailure()
                           << "pixel " << i << "," << j << " of the glyph at " << x << "," << y
                           << " differs from cell " << p.x << "," << p.y;
        return ::testing::AssertionSuccess();
    }
    // The caption "A" drawn with DT_VCENTER into C (the text's top at half C's height less
    // half the cell's, each halved down): its ink box.
    static TRect CaptionInk(const TRect& c) {
        int y = c.top + (c.bottom - c.top) / 2 - 13 / 2;
        return {c.left + 1, y + 2, c.left + 6, y + 10};
    }
    void PaintBox() {
        Clear();
        grid->DrawDBCheckBox(box, {0, 0, 300, 200});
    }
    void SetCity(const char* v) {
        table->Edit();
        if (v)
            table->FieldByName("City")->SetAsString(v);
        else
            table->FieldByName("City")->Clear();
    }
};

// Every look, state and enabled state: the caption where the offsets put it, the glyph of the
// cached bitmap at the origin table's cell, at the glyph position rule.
TEST_F(ChecksImageTest, CheckBoxCaptionAndGlyphInEveryLookStateAndEnabledState) {
    MakeCanvas();
    struct Value {
        const char* city; // nullptr: null
        int state;
    };
    const Value values[] = {{"City 01", 1}, {"CITY 02", 0}, {nullptr, 2}, {"City 03", 2}};
    for (const Setting& s : kSettings)
        for (TLeftRight align : {taLeftJustify, taRightJustify})
            for (const Value& v : values)
                for (bool enabled : {true, false}) {
                    SCOPED_TRACE(std::string(s.name) +
                                 (align == taLeftJustify ? " left" : " right") + " " +
                                 (v.city ? v.city : "null") + (enabled ? "" : " disabled"));
                    Apply(s);
                    box->SetAlignment(align);
                    box->SetEnabled(enabled);
                    SetCity(v.city);
                    PaintBox();
                    table->Cancel();
                    const TRect r{20, 30, 140, 50};
                    int dx = kCheckX[s.look][align == taRightJustify ? 1 : 0];
                    if (s.look == 1 && !s.windowsNT) dx = 18;
                    const TRect c{r.left + dx, r.top + kCheckY[s.look], r.right, r.bottom};
                    if (enabled) {
                        EXPECT_EQ(Box(c.left, r.top - 2, c.left + 10, r.bottom, kInk),
                                  CaptionInk(c));
                    }
                    const int gx = dx > 2 ? r.left : r.right - 14;
                    EXPECT_TRUE(GlyphAt(gx, r.top + (20 - 13) / 2, cg->GetCheckBitmap(s.ctl3d),
                                        kCheckCells[s.look][v.state][enabled ? 1 : 0]));
                }
}

TEST_F(ChecksImageTest, CheckBoxValuesCompareWholeAndFoldOnlyAToZ) {
    MakeCanvas();
    Apply(kSettings[0]);
    struct Case {
        const char* checked;
        const char* unchecked;
        const char* field; // the data field
        const char* value; // nullptr: the record's own
        int state;
    } cases[] = {
        {"city 01", "City 02", "City", nullptr, 1},
        {"CITY 01", "", "City", nullptr, 1},
        {"\xC7ity", "x", "City", "\xE7ity", 2}, // C-cedilla is not folded
        {"City 0", "x", "City", nullptr, 2},    // whole strings only
        {"City 01", "x", "NoSuchField", nullptr, 2},
        {"", "x", "NoSuchField", nullptr, 1}, // unreadable: the empty text
        {"a", "b", "City", "", 2},            // null, whatever AllowGrayed says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.checked) + " / " + c.field);
        box->SetValueChecked(c.checked);
        box->SetValueUnchecked(c.unchecked);
        box->SetDataField(c.field);
        box->SetAllowGrayed(false);
        if (c.value) SetCity(c.value);
        PaintBox();
        table->Cancel();
        EXPECT_TRUE(GlyphAt(20, 33, cg->GetCheckBitmap(false), kCheckCells[0][c.state][1]));
    }
    // An inactive dataset: the empty text too.
    box->SetDataField("City");
    box->SetValueChecked("x");
    table->Close();
    PaintBox();
    EXPECT_TRUE(GlyphAt(20, 33, cg->GetCheckBitmap(false), kCheckCells[0][2][1]));
}

TEST_F(ChecksImageTest, ATenPixelControlHasItsGlyphOnePixelAboveItsTop) {
    MakeCanvas();
    Apply(kSettings[0]);
    box->SetBounds(20, 30, 120, 10);
    PaintBox();
    EXPECT_TRUE(GlyphAt(20, 29, cg->GetCheckBitmap(false), kCheckCells[0][1][1]));
}

// Disabled captions: on the old look grey text, in clBtnShadow where the grey equals the
// brush; on the new look embossed at the top of the caption box, a radio button's two pixels
// lower.
TEST_F(ChecksImageTest, DisabledCaptions) {
    MakeCanvas();
    const int index[] = {COLOR_GRAYTEXT};
    const COLORREF grey[] = {RGB(100, 100, 100)};
    SetSysColors(1, index, grey); // differs from clBtnShadow
    ASSERT_NE(GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_BTNSHADOW));
    Apply(kSettings[0]);
    box->SetEnabled(false);
    box->SetAlignment(taLeftJustify);
    const TRect c{21, 32, 140, 50};
    for (TColor paper : {kPaper, TColor(RGB(100, 100, 100))}) {
        box->SetColor(paper);
        PaintBox();
        TColor ink = paper == kPaper ? clGrayText : clBtnShadow;

        EXPECT_EQ(Box(c.left, 28, c.left + 10, 50, ink), CaptionInk(c)) << paper;
    }

    MakeGroup();
    Apply(kSettings[4]);
    box->SetColor(kPaper);
    box->SetAlignment(taRightJustify);
    group->SetEnabled(false);
    TRadioButton* button = group->Buttons(0);
    button->SetBounds(box->Left(), box->Top(), box->Width(), box->Height());
    auto topOfText = [&] {
        TRect b = Box(20 + 15, 20, 20 + 25, 50, clWhite); // the emboss's highlight
        return b.top;
    };
    PaintBox();
    int checkTop = topOfText();
    Clear();
    grid->DrawRadioButton(button, {0, 0, 300, 200}, false);
    EXPECT_EQ(topOfText(), checkTop + 2);
    EXPECT_EQ(checkTop, 30 - 1 + 1 + 2 + 1); // C.Top = R.Top - 1, one down, row 2, highlight +1
}

// The group's frame and caption are the group box's; the checked button is the first whose
// value equals the field's, Values[k] when given and Items[k] where Values[k] is empty.
TEST_F(ChecksImageTest, RadioGroupChecksTheButtonOfTheFieldsValue) {
    MakeCanvas();
    MakeGroup();
    struct Case {
        const char* city; // nullptr: null
        int checked;      // -1: none
    } cases[] = {{"City 01", 1}, {"c", 2}, {"A", 0}, {"B", -1}, {nullptr, -1}, {"City 09", -1}};
    for (const Setting& s : kSettings)
        for (bool enabled : {true, false})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(s.name) + " " + (c.city ? c.city : "null") +
                             (enabled ? "" : " disabled"));
                Apply(s);
                group->SetEnabled(enabled);
                SetCity(c.city);
                Clear();
                grid->DrawDBRadioGroup(group, {0, 0, 300, 200});
                table->Cancel();
                for (int k = 0; k < 3; ++k) {
                    TRadioButton* b = group->Buttons(k);
                    const TRect r{20 + b->Left(), 60 + b->Top(), 20 + b->Left() + b->Width(),
                                  60 + b->Top() + b->Height()};
                    EXPECT_TRUE(GlyphAt(
                        r.left, r.top + (r.bottom - r.top - 13) / 2, cg->GetCheckBitmap(s.ctl3d),
                        kRadioCells[s.look][k == c.checked ? 1 : 0][enabled ? 1 : 0], s.look == 2))
                        << "button " << k;
                    if (enabled) {
                        const TRect cap{r.left + kRadioX[s.look], r.top + kRadioY[s.look], r.right,
                                        r.bottom};
                        TRect ink = Box(cap.left, r.top - 2, cap.left + 10, r.bottom, clBlack);
                        TRect want = CaptionInk(cap);
                        EXPECT_EQ(ink, want) << "caption of button " << k;
                    }
                }
                EXPECT_EQ(C()->CopyMode(), SRCCOPY);
            }
    // An invisible group paints nothing, its buttons neither.
    Clear();
    group->SetVisible(false);
    grid->DrawDBRadioGroup(group, {0, 0, 300, 200});
    EXPECT_EQ(Box(20, 60, 170, 160, kBefore), (TRect{20, 60, 170, 160}));
}

// The new look rounds a radio button's glyph off: where OBM_BTNCORNERS is set the button's
// colour, elsewhere the glyph. The monochrome corners take the brush and font colours for their
// set and clear bits, so with a white button and black text 0x00E20746 writes exactly that.
TEST_F(ChecksImageTest, TheNewLookDrawsTheCornersInTheButtonsColour) {
    MakeCanvas();
    MakeGroup();
    Apply(kSettings[4]);
    TRadioButton* button = group->Buttons(0);
    button->SetColor(clWhite);
    button->Font()->SetColor(clBlack);
    Clear();
    grid->DrawRadioButton(button, {0, 0, 300, 200}, true);
    EXPECT_EQ(C()->CopyMode(), SRCCOPY);
    const int x = button->Left(), y = button->Top() + (button->Height() - 13) / 2;
    HBITMAP corners = LoadBitmap(0, OBM_BTNCORNERS);
    ASSERT_NE(corners, 0);
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, corners);
    TBitmap* glyphs = cg->GetCheckBitmap(false);
    const TPoint cell = kRadioCells[2][1][1];
    int set = 0;
    for (int j = 0; j < 13; ++j)
        for (int i = 0; i < 13; ++i) {
            bool corner = GetPixel(mem, i, j) == RGB(255, 255, 255);
            set += corner;
            TColor want = corner ? Rgb(clWhite) : glyphs->Canvas()->Pixels(cell.x + i, cell.y + j);
            EXPECT_EQ(Px(x + i, y + j), want) << i << "," << j;
        }
    EXPECT_GT(set, 0);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(corners);
}

// The glyph bitmaps load once until a colour change; the three-dimensional look without
// ctl3dv2.dll shares the system bitmap, which a colour change frees once.
TEST_F(ChecksImageTest, TheGlyphBitmapsAreCachedSharedAndDroppedByAColourChange) {
    MakeCanvas();
    Apply(kSettings[1]);
    PaintBox();
    TBitmap* shared = cg->FCheck3DBitmap;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(cg->FCheckBitmap, shared);
    PaintBox();
    EXPECT_EQ(cg->FCheck3DBitmap, shared);
    EXPECT_EQ(cg->GetCheckBitmap(false), shared);
    grid->SetColor(clAqua); // frees the shared bitmap once (the sanitizer sees a second free)
    EXPECT_EQ(cg->FCheckBitmap, nullptr);
    EXPECT_EQ(cg->FCheck3DBitmap, nullptr);

    // With ctl3dv2.dll its own bitmap, apart from the system one.
    Apply(kSettings[2]);
    PaintBox();
    ASSERT_NE(cg->FCheck3DBitmap, nullptr);
    EXPECT_EQ(cg->FCheckBitmap, nullptr);
    EXPECT_NE(cg->GetCheckBitmap(false), cg->FCheck3DBitmap);

    // A system colour change drops them; the next image loads them in the new colours.
    const int index[] = {COLOR_WINDOW};
    const COLORREF green[] = {RGB(0, 255, 0)};
    SetSysColors(1, index, green);
    Pump();
    EXPECT_EQ(cg->FCheckBitmap, nullptr);
    EXPECT_EQ(cg->FCheck3DBitmap, nullptr);
}

} // namespace
