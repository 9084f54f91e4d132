// The combo-box image: the Part's example control (100, 10, 245, 35) painted on the grid's
// canvas in both looks, under a colour scheme in which every colour it uses differs, checked
// against the rectangles of the result table. Text is drawn in the built-in test face (a glyph
// drawn at (X, Y) has its left column at X + 1 and its top row at Y + 2; TextMargin is 3).
#include "tests/grid/GridFixture.h"
#include "tests/platform/vcl/DistinctScheme.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/SysColors.h"

using namespace win;
using namespace gridtest;

namespace {

constexpr TColor kInk = clRed;
constexpr TColor kBefore = clLime; // what lay on the canvas before the painter ran
constexpr TColor kFill = clAqua;   // the control's colour

struct Look {
    WinVersion version;
    const char* name;
};

class ComboImageTest : public GridTest, public ::testing::WithParamInterface<Look> {
  protected:
    TDBComboBox* cb = nullptr;

    void SetUp() override {
        GridTest::SetUp();
        SetWindowsVersion(GetParam().version);
        ControlsInitialization();
        vcltest::SetDistinctScheme();
        MakeForm();
        MakeGrid();
        // The control's own colour and font (UseColor and UseFont are tested with the grid).
        grid->SetUseColor(false);
        grid->SetUseFont(false);
        cb = new TDBComboBox(form);
        cb->SetName("Combo");
        cb->SetParent(panel);
        cb->SetBounds(100, 10, 145, 25);
        cb->SetCtl3D(false);
        cb->Font()->SetName(gdi::kTestFaceName);
        cb->Font()->SetHeight(13);
        cb->Font()->SetColor(kInk);
        cb->SetColor(kFill);
        cb->SetDataSource(source);
        cb->SetDataField("Company");
        form->Show();
        Pump();
        grid->FVScrollWidth = Integer(GetSystemMetrics(SM_CXVSCROLL));
    }
    void TearDown() override {
        GridTest::TearDown();
        SetWindowsVersion(WinVersion::V3_10);
        ControlsInitialization();
    }
    bool NewLook() const { return GetParam().version == WinVersion::V3_95; }
    TCanvas* C() { return grid->Canvas(); }
    TColor Px(int x, int y) { return C()->Pixels(x, y); }
    static TColor Sys(int i) { return TColor(GetSysColor(i)); }
    // Clears the canvas and paints the image with the control at its place.
    void Paint() {
        C()->Brush()->SetColor(kBefore);
        C()->FillRect({0, 0, 300, 60});
        before = win::gdi::G().bitmaps.Count();
        grid->DrawDBComboBox(cb, {0, 0, 300, 60});
    }
    size_t before = 0;
};

TEST_P(ComboImageTest, RectanglesOfTheResultTable) {
    Paint();
    EXPECT_EQ(win::gdi::G().bitmaps.Count(), before); // no bitmap outlives the image
    const TColor frame = Sys(COLOR_WINDOWFRAME);
    if (!NewLook()) {
        // The button's black border (228, 10, 245, 35) with its two-pixel shadow.
        for (TPoint p : {Point(228, 20), Point(244, 20), Point(236, 10), Point(236, 34)})
            EXPECT_EQ(Px(p.x, p.y), frame) << p.x << "," << p.y;
        EXPECT_EQ(Px(243, 14), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(Px(242, 14), Sys(COLOR_BTNSHADOW));
        // The black text frame (100, 10, 221, 35), the text rectangle (101, 11, 220, 34).
        for (TPoint p : {Point(100, 20), Point(220, 20), Point(150, 10), Point(150, 34)})
            EXPECT_EQ(Px(p.x, p.y), frame) << p.x << "," << p.y;
        EXPECT_EQ(Px(101, 12), kFill);
        EXPECT_EQ(Px(219, 33), kFill);
        // The seven columns between them keep what lay there.
        for (int x = 221; x <= 227; ++x) EXPECT_EQ(Px(x, 20), kBefore) << x;
        // The text from (L0 + TM, T0 + TM) = (103, 13).
        EXPECT_EQ(Px(104, 15), kInk);
        EXPECT_EQ(Px(103, 15), kFill);
        EXPECT_EQ(Px(104, 14), kFill);
    } else {
        // The single border on the whole control and the clWindow ring just inside it.
        for (TPoint p : {Point(100, 20), Point(244, 20), Point(150, 10), Point(150, 34)})
            EXPECT_EQ(Px(p.x, p.y), frame) << p.x << "," << p.y;
        for (TPoint p : {Point(101, 20), Point(243, 20), Point(150, 11), Point(150, 33)})
            EXPECT_EQ(Px(p.x, p.y), Sys(COLOR_WINDOW)) << p.x << "," << p.y;
        // The button's outer frame (227, 12, 243, 33), light at the top, and its face.
        EXPECT_EQ(Px(227, 20), Sys(COLOR_BTNFACE));
        EXPECT_EQ(Px(242, 20), frame);
        EXPECT_EQ(Px(235, 32), frame);
        EXPECT_EQ(Px(229, 15), Sys(COLOR_BTNFACE));
        // The text rectangle (103, 13, 226, 32); the ring two pixels in and the column before
        // the button keep what lay there.
        EXPECT_EQ(Px(103, 30), kFill);
        EXPECT_EQ(Px(225, 31), kFill);
        EXPECT_EQ(Px(102, 20), kBefore);
        EXPECT_EQ(Px(150, 12), kBefore);
        EXPECT_EQ(Px(150, 32), kBefore);
        EXPECT_EQ(Px(226, 20), kBefore);
        // The text from (L0 + 3, T0 + 3 + max(0, TM - 3)) = (103, 13).
        EXPECT_EQ(Px(104, 15), kInk);
        EXPECT_EQ(Px(103, 15), kFill);
    }
}

TEST_P(ComboImageTest, DisabledGreysTheTextAndTheArrow) {
    cb->SetEnabled(false);
    Paint();
    EXPECT_EQ(win::gdi::G().bitmaps.Count(), before);
    EXPECT_EQ(Px(104, 15), Sys(COLOR_GRAYTEXT));
    // The arrow's ink: the glyph's first black pixel, centred on the face.
    TBitmap g;
    g.SetHandle(LoadBitmap(0, OBM_COMBO));
    TPoint ink{-1, -1};
    for (int y = 0; y < g.Height() && ink.x < 0; ++y)
        for (int x = 0; x < g.Width() && ink.x < 0; ++x)
            if (g.Canvas()->Pixels(x, y) == clBlack) ink = {x, y};
    ASSERT_GE(ink.x, 0);
    int faceLeft = NewLook() ? 229 : 230, faceTop = NewLook() ? 14 : 12;
    int faceBottom = NewLook() ? 31 : 33, w = NewLook() ? 16 : 17;
    int ax = faceLeft + (w - 4 - g.Width()) / 2, ay = faceTop + (faceBottom - faceTop - g.Height()) / 2;
    EXPECT_EQ(Px(ax + ink.x, ay + ink.y),
              NewLook() ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_GRAYTEXT));
}

TEST_P(ComboImageTest, WithoutAFieldOrASourceTheImageIsDrawnEmpty) {
    cb->SetDataField("Missing");
    Paint();
    EXPECT_EQ(Px(104, 15), kFill);
    EXPECT_EQ(Px(100, 20), Sys(COLOR_WINDOWFRAME));
    cb->SetDataField("Company");
    table->Close();
    Paint();
    EXPECT_EQ(Px(104, 15), kFill);
    EXPECT_EQ(Px(100, 20), Sys(COLOR_WINDOWFRAME));
    // An invisible combo box draws nothing.
    table->Open();
    cb->SetVisible(false);
    Paint();
    for (TPoint p : {Point(100, 20), Point(104, 15), Point(236, 10)})
        EXPECT_EQ(Px(p.x, p.y), kBefore) << p.x << "," << p.y;
}

TEST_P(ComboImageTest, Ctl3DAddsTheSunkenRingOutsideOnBothLooks) {
    cb->SetCtl3D(true);
    Paint();
    EXPECT_EQ(Px(99, 20), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(Px(245, 20), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Px(100, 20), Sys(COLOR_WINDOWFRAME));
}

INSTANTIATE_TEST_SUITE_P(Looks, ComboImageTest,
                         ::testing::Values(Look{WinVersion::V3_10, "Old"},
                                           Look{WinVersion::V3_95, "New"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
