// StdCtrls: the pixels of live controls against the rules of the grid's record images (frames,
// text origins, glyph cells, caption offsets, buttons and scroll bars), in both looks.
#include "VclFixture.h"

#include "platform/vcl/StdCtrls.h"
#include "platform/win/gdi/Fonts.h"

using namespace win;
using namespace vcltest;

namespace {

struct Look {
    WinVersion version;
    const char* name;
};

class StdCtrlsPaintTest : public VclTest, public ::testing::WithParamInterface<Look> {
  protected:
    void SetUp() override {
        VclTest::SetUp();
        SetWindowsVersion(GetParam().version);
        ControlsInitialization();
        StdCtrlsInitialization();
        form = MakeForm();
        form->Font()->SetName(gdi::kTestFaceName);
        form->Font()->SetHeight(13);
        form->Show();
        Pump();
    }
    void TearDown() override {
        SetWindowsVersion(WinVersion::V3_10);
        ControlsInitialization();
        VclTest::TearDown();
    }
    bool NewLook() const { return GetParam().version == WinVersion::V3_95; }
    template <typename T> T* Add(int x, int y, int w, int h, TWinControl* parent = nullptr) {
        TWinControl* p = parent ? parent : form;
        T* c = new T(p);
        c->SetParent(p);
        c->SetBounds(Integer(x), Integer(y), Integer(w), Integer(h));
        Pump();
        return c;
    }
    // The screen pixel at a point of a control's client area (which may lie outside it).
    static COLORREF At(TControl* c, int x, int y) {
        POINT p = c->ClientToScreen({x, y});
        HDC dc = GetDC(0);
        COLORREF v = GetPixel(dc, p.x, p.y);
        ReleaseDC(0, dc);
        return v;
    }
    static COLORREF Sys(int index) { return GetSysColor(index); }
    TProbeForm* form = nullptr;
};

const COLORREF kBlack = RGB(0, 0, 0);

// Where the platform's DrawText puts the top of a one-line text in the test face centred
// vertically in (top, bottom): found on a bitmap of our own, the glyph's ink starting 2 below.
int VCenterTop(int top, int bottom) {
    TBitmap b;
    b.SetWidth(20);
    b.SetHeight(60);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect({0, 0, 20, 60});
    c->Font()->SetName(gdi::kTestFaceName);
    c->Font()->SetHeight(13);
    c->Font()->SetColor(clBlack);
    RECT r{0, top + 20, 20, bottom + 20};
    DrawText(c->Handle(), "X", 1, &r, DT_SINGLELINE | DT_VCENTER);
    for (int y = 0; y < 60; ++y)
        if (c->Pixels(1, y) == clBlack) return y - 2 - 20;
    return -100;
}

// ---- Edit -------------------------------------------------------------------------------------

TEST_P(StdCtrlsPaintTest, EditFrameLiesOnTheEdgeAndTheSunkenFrameJustOutside) {
    auto* e = Add<TEdit>(20, 20, 100, 21);
    e->SetText("X");
    Pump();
    EXPECT_EQ(At(e, 0, 0), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(At(e, 99, 20), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(At(e, 1, 1), Sys(COLOR_WINDOW));
    // The sunken frame: shadow on the left and top, highlight on the right and bottom, the
    // top-right and bottom-left corners in the bottom colour.
    EXPECT_EQ(At(e, -1, -1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(e, -1, 10), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(e, 50, -1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(e, 100, 10), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(e, 50, 21), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(e, 100, -1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(e, -1, 21), Sys(COLOR_BTNHIGHLIGHT));
    // Without Ctl3D the parent shows around the edit.
    e->SetCtl3D(false);
    Pump();
    EXPECT_EQ(At(e, -1, -1), Sys(COLOR_BTNFACE));
}

TEST_P(StdCtrlsPaintTest, SunkenFrameSurvivesARepaintOfTheParentAlone) {
    auto* e = Add<TEdit>(20, 20, 100, 21);
    Pump();
    // Repaint only a band of the form around the edit's top-left corner, not the edit.
    RECT band{10, 10, 130, 20};
    InvalidateRect(form->Handle(), &band, TRUE);
    UpdateWindow(form->Handle());
    EXPECT_EQ(At(e, -1, -1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(e, 50, -1), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(e, 100, -1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(e, 50, -2), Sys(COLOR_BTNFACE));
}

TEST_P(StdCtrlsPaintTest, EditTextStartsAtTheMarginOfItsBorderAndLook) {
    // The test face's glyph is a box whose top-left ink pixel lies at (1, 2) of its cell.
    struct Case {
        TBorderStyle border;
        int oldOrigin, newOrigin; // X = Y of the text's top-left corner
    } cases[] = {
        {bsSingle, 3, 2}, // old look: the font's margin 3; new look: 2
        {bsNone, 0, 0},
    };
    for (const Case& c : cases) {
        auto* e = Add<TEdit>(20, 20, 100, 21);
        e->SetCtl3D(false);
        e->SetBorderStyle(c.border);
        e->SetText("X");
        Pump();
        int o = NewLook() ? c.newOrigin : c.oldOrigin;
        EXPECT_EQ(At(e, o + 1, o + 2), kBlack) << c.border;
        EXPECT_EQ(At(e, o, o + 2), Sys(COLOR_WINDOW)) << c.border;
        EXPECT_EQ(At(e, o + 1, o + 1), Sys(COLOR_WINDOW)) << c.border;
        delete e;
    }
}

// ---- Label ------------------------------------------------------------------------------------

TEST_P(StdCtrlsPaintTest, LabelDrawsFromTheTopByItsAlignment) {
    form->SetColor(clWhite);
    auto* l = Add<TLabel>(20, 20, 70, 30);
    l->SetAutoSize(false);
    l->SetCaption("AB");
    l->SetColor(clAqua);
    l->SetAlignment(taRightJustify);
    Pump();
    EXPECT_EQ(At(l, 70 - 14 + 1, 2), kBlack); // right-aligned, first glyph of two
    EXPECT_EQ(At(l, 0, 29), RGB(0, 255, 255));
    l->SetTransparent(true);
    l->SetAlignment(taCenter);
    Pump();
    EXPECT_EQ(At(l, (70 - 14) / 2 + 1, 2), kBlack);
    EXPECT_EQ(At(l, 0, 29), RGB(255, 255, 255)); // the form shows through
    l->SetEnabled(false);
    Pump();
    EXPECT_EQ(At(l, (70 - 14) / 2 + 1, 2), Sys(COLOR_GRAYTEXT));
}

// ---- Check boxes and radio buttons --------------------------------------------------------------

// The pixels of a 13 x 13 cell of the system check-box bitmap, design colours replaced.
std::vector<COLORREF> Cell(int cx, int cy) {
    TBitmap b;
    b.SetHandle(LoadBitmap(0, OBM_CHECKBOXES));
    std::vector<COLORREF> v;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            COLORREF p = ::ColorToRGB(b.Canvas()->Pixels(cx + x, cy + y));
            const std::pair<COLORREF, int> map[] = {{RGB(255, 255, 0), COLOR_WINDOW},
                                                    {RGB(0, 255, 0), COLOR_WINDOWFRAME},
                                                    {RGB(0, 0, 0), COLOR_WINDOWTEXT},
                                                    {RGB(192, 192, 192), COLOR_BTNFACE}};
            for (auto [design, index] : map)
                if (p == design) {
                    p = GetSysColor(index);
                    break;
                }
            v.push_back(p);
        }
    return v;
}

std::vector<COLORREF> Shown(TControl* c, int gx, int gy) {
    std::vector<COLORREF> v;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            POINT p = c->ClientToScreen({gx + x, gy + y});
            HDC dc = GetDC(0);
            v.push_back(GetPixel(dc, p.x, p.y));
            ReleaseDC(0, dc);
        }
    return v;
}

TEST_P(StdCtrlsPaintTest, CheckBoxGlyphCellAndCaptionByLookStateAndAlignment) {
    struct Case {
        TCheckBoxState state;
        bool enabled, ctl3d;
        TAlignment alignment;
        POINT cell; // in the look under test
        POINT newCell;
    } cases[] = {
        {cbUnchecked, true, false, taRightJustify, {0, 0}, {0, 0}},
        {cbChecked, true, false, taRightJustify, {14, 0}, {13, 0}},
        {cbGrayed, true, false, taLeftJustify, {14, 26}, {26, 26}},
        {cbChecked, false, false, taRightJustify, {14, 0}, {39, 26}},
        {cbChecked, false, true, taRightJustify, {56, 0}, {39, 26}},
        {cbUnchecked, false, true, taRightJustify, {28, 0}, {26, 0}},
    };
    for (const Case& c : cases) {
        auto* cb = Add<TCheckBox>(20, 20, 100, 17);
        cb->SetCtl3D(c.ctl3d);
        cb->SetState(c.state);
        cb->SetEnabled(c.enabled);
        cb->SetAlignment(c.alignment);
        cb->SetCaption("X");
        Pump();
        POINT cell = NewLook() ? c.newCell : c.cell;
        // On the old three-dimensional look under Windows 3.1 the caption is always right of
        // the box; otherwise a left-aligned caption puts the box one pixel in from the right.
        bool boxLeft = c.alignment == taRightJustify || (c.ctl3d && !NewLook());
        int gx = boxLeft ? 0 : 100 - 14;
        EXPECT_EQ(Shown(cb, gx, (17 - 13) / 2), Cell(cell.x, cell.y))
            << c.state << " " << c.enabled << " " << c.ctl3d;
        // The caption: offsets by look; one line centred vertically below the top offset.
        int look = NewLook() ? 2 : c.ctl3d ? 1 : 0;
        int dx = boxLeft ? (look == 2 ? 15 : 18) : (look == 2 ? 2 : 1);
        int dy = look == 2 ? -1 : look == 1 ? 0 : 2;
        int top = VCenterTop(dy, 17);
        if (c.enabled) {
            EXPECT_EQ(At(cb, dx + 1, top + 2), kBlack) << c.state << " " << c.ctl3d;
        } else if (!NewLook()) {
            EXPECT_EQ(At(cb, dx + 1, top + 2), Sys(COLOR_GRAYTEXT)) << c.state;
        }
        delete cb;
    }
}

TEST_P(StdCtrlsPaintTest, RadioButtonGlyphAlwaysLeftAndItsCaptionOffset) {
    auto* r = Add<TRadioButton>(20, 20, 100, 17);
    r->SetCtl3D(false);
    r->SetCaption("X");
    for (bool checked : {false, true}) {
        r->SetChecked(checked);
        Pump();
        POINT cell = NewLook() ? (checked ? POINT{13, 13} : POINT{0, 13})
                               : (checked ? POINT{14, 13} : POINT{0, 13});
        std::vector<COLORREF> want = Cell(cell.x, cell.y), got = Shown(r, 0, 2);
        if (NewLook()) {
            // The corners bitmap paints the face colour over the cell's corners: compare the
            // middle cross only.
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 13; ++x)
                    if ((x < 3 || x > 9) && (y < 3 || y > 9))
                        want[size_t(y * 13 + x)] = got[size_t(y * 13 + x)];
        }
        EXPECT_EQ(got, want) << checked;
        int dx = NewLook() ? 15 : 18, dy = NewLook() ? -1 : 2;
        EXPECT_EQ(At(r, dx + 1, VCenterTop(dy, 17) + 2), kBlack);
        EXPECT_EQ(At(r, dx, VCenterTop(dy, 17) + 2), Sys(COLOR_BTNFACE));
    }
}

TEST_P(StdCtrlsPaintTest, DisabledCaptionIsEmbossedOnTheNewLookOnly) {
    auto* c = Add<TCheckBox>(20, 20, 100, 17);
    c->SetCaption("X");
    c->SetEnabled(false);
    Pump();
    if (NewLook()) {
        // Caption rectangle from (15, -1); the embossed text starts one pixel lower, at (15, 0).
        EXPECT_EQ(At(c, 15 + 1, 0 + 2), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(At(c, 15 + 2, 0 + 3), Sys(COLOR_BTNHIGHLIGHT));
    } else {
        EXPECT_EQ(At(c, 18 + 1, VCenterTop(2, 17) + 2), Sys(COLOR_GRAYTEXT));
    }
}

// ---- Group box --------------------------------------------------------------------------------

TEST_P(StdCtrlsPaintTest, GroupBoxFrameStartsHalfATextHeightDownAndTheCaptionBreaksIt) {
    auto* g = Add<TGroupBox>(20, 20, 120, 80);
    g->SetCaption("Ab");
    Pump();
    // Text height 13: the shadow frame's top at 13 / 2 - 1 = 5, the highlight one below and
    // right of it.
    EXPECT_EQ(At(g, 4, 5), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(g, 5, 6), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(g, 0, 40), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(g, 1, 40), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(g, 118, 40), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(g, 119, 40), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(g, 4, 4), Sys(COLOR_BTNFACE));
    // The caption box (8, 0, 8 + 14, 13) is filled, so the line stops under it.
    EXPECT_EQ(At(g, 7, 5), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(g, 8, 5), Sys(COLOR_BTNFACE));
    EXPECT_EQ(At(g, 9, 5), kBlack); // the first glyph's left side
    EXPECT_EQ(At(g, 22, 5), Sys(COLOR_BTNSHADOW));
    // Flat: one frame in the window-frame colour; no caption, no break.
    g->SetCtl3D(false);
    g->SetCaption("");
    Pump();
    EXPECT_EQ(At(g, 8, 5), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(At(g, 119, 79), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(At(g, 5, 6), Sys(COLOR_BTNFACE));
}

// ---- Combo box --------------------------------------------------------------------------------

TEST_P(StdCtrlsPaintTest, ComboBoxButtonTextFrameAndTextOrigin) {
    auto* c = Add<TComboBox>(100, 10, 145, 25);
    c->SetCtl3D(false);
    c->Items()->Add("X");
    c->SetItemIndex(0);
    Pump();
    int w = GetSystemMetrics(SM_CXVSCROLL);
    if (!NewLook()) {
        // Black button border (R - W, 0, R, B); black text frame (0, 0, R - W - 7, B); the seven
        // columns between them are not the combo's.
        EXPECT_EQ(At(c, 145 - w, 0), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(c, 144, 24), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(c, 145 - w + 1, 1), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(At(c, 145 - w - 8, 12), Sys(COLOR_WINDOWFRAME));
        for (int x = 145 - w - 7; x < 145 - w; ++x)
            EXPECT_EQ(At(c, x, 12), Sys(COLOR_BTNFACE)) << x;
        // The face's bottom row and right column double the shadow.
        EXPECT_EQ(At(c, 143, 12), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(At(c, 142, 12), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(At(c, 141, 12), Sys(COLOR_BTNFACE));
    } else {
        // The clWindow ring one pixel in; the button's outer frame (R - W - 2, 2, R - 2, B - 2).
        EXPECT_EQ(At(c, 0, 0), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(c, 1, 1), Sys(COLOR_WINDOW));
        EXPECT_EQ(At(c, 143, 23), Sys(COLOR_WINDOW));
        EXPECT_EQ(At(c, 145 - w - 2, 2), Sys(COLOR_BTNFACE));
        EXPECT_EQ(At(c, 145 - 3, 25 - 3), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(At(c, 145 - w - 1, 3), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(At(c, 145 - 4, 25 - 4), Sys(COLOR_BTNSHADOW));
    }
    // The text: old look at (TM, TM) = (3, 3); new look at (3, 3 + max(0, TM - 3)) = (3, 3).
    EXPECT_EQ(At(c, 3 + 1, 3 + 2), kBlack);
    EXPECT_EQ(At(c, 3, 3 + 2), Sys(COLOR_WINDOW));
}

// ---- List box ---------------------------------------------------------------------------------

TEST_P(StdCtrlsPaintTest, ListBoxRowsHighlightAndScrollBar) {
    auto* l = Add<TListBox>(20, 20, 120, 13 * 4 + 2);
    l->SetCtl3D(false);
    for (const char* s : {"A", "B", "C", "D", "E", "F"}) l->Items()->Add(s);
    l->SetItemIndex(1);
    Pump();
    // Rows of the text height inside the border, text two pixels in.
    EXPECT_EQ(At(l, 1 + 2 + 1, 1 + 2), kBlack);
    EXPECT_EQ(At(l, 2, 1 + 13), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(l, 1 + 2 + 1, 1 + 13 + 2), Sys(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(At(l, 2, 1 + 26), Sys(COLOR_WINDOW));
    EXPECT_EQ(At(l, 0, 0), Sys(COLOR_WINDOWFRAME));
    // The window system's bar stands against the right edge, outside the client area: its up
    // arrow at (R - CXV, 0) in both looks.
    int cxv = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_TRUE(GetWindowLong(l->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(l->ClientRect().right, 120 - cxv);
    TBitmap up;
    up.SetHandle(LoadBitmap(0, OBM_UPARROW));
    // (Its last rows lie under the track, which starts CYV below the top.)
    for (int y = 0; y < up.Height() && y < GetSystemMetrics(SM_CYVSCROLL); y += 3)
        for (int x = 0; x < up.Width(); x += 3)
            EXPECT_EQ(At(l, 120 - cxv + x, y), ::ColorToRGB(up.Canvas()->Pixels(x, y)))
                << x << "," << y;
    // Old look: the bar's own outline is the list's right border; new look: the border runs
    // along the client area's right edge too.
    EXPECT_EQ(At(l, 120 - cxv - 1, 1 + 26 + 5),
              NewLook() ? Sys(COLOR_WINDOWFRAME) : Sys(COLOR_WINDOW));
    // Rows stop short of the bar.
    EXPECT_NE(At(l, 120 - cxv + 1, 1 + 14), Sys(COLOR_HIGHLIGHT));
}

// ---- Scroll bar -------------------------------------------------------------------------------

TEST_P(StdCtrlsPaintTest, ScrollBarThumbTravelsFromTheTrackStartToItsEnd) {
    int cxh = GetSystemMetrics(SM_CXHSCROLL), cyh = GetSystemMetrics(SM_CYHSCROLL);
    auto* s = Add<TScrollBar>(20, 100, 200, cyh);
    s->SetParams(0, 0, 10);
    Pump();
    int inset = NewLook() ? 1 : 0;
    // Position 0: the thumb rectangle starts at the track's left end.
    EXPECT_EQ(At(s, cxh, NewLook() ? 0 : 1),
              NewLook() ? Sys(COLOR_BTNFACE) : Sys(COLOR_BTNHIGHLIGHT));
    if (!NewLook()) {
        EXPECT_EQ(At(s, cxh - 1, 5), Sys(COLOR_WINDOWFRAME)); // the outline lies outside it
    }
    s->SetPosition(10);
    Pump();
    // Position 1: it ends at the track's right end (R - CXH).
    int n = cxh - inset;
    int right = 200 - cxh;
    EXPECT_EQ(At(s, right - 1, 5), NewLook() ? Sys(COLOR_WINDOWFRAME) : Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(At(s, right - n + 2, NewLook() ? 0 : 1),
              NewLook() ? Sys(COLOR_BTNFACE) : Sys(COLOR_BTNHIGHLIGHT));
}

TEST(StdCtrlsEmboss, ShapePixelsTakeTheShadowWithAWhiteEdgeInsideTheBitmap) {
    TBitmap src;
    src.Canvas()->Brush()->SetColor(clSilver);
    src.SetWidth(4);
    src.SetHeight(3);
    src.Canvas()->FillRect({0, 0, 4, 3});
    src.Canvas()->SetPixels(0, 0, clBlack);
    src.Canvas()->SetPixels(1, 1, clBlack); // its own edge pixel is a shape pixel
    src.Canvas()->SetPixels(3, 2, clBlack); // last column and row: no edge
    auto e = CreateEmbossedBitmap(&src);
    ASSERT_EQ(e->Width(), 4);
    ASSERT_EQ(e->Height(), 3);
    const TColor shadow = TColor(GetSysColor(COLOR_BTNSHADOW));
    const TColor expected[3][4] = {{shadow, clSilver, clSilver, clSilver},
                                   {clSilver, shadow, clSilver, clSilver},
                                   {clSilver, clSilver, clWhite, shadow}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(e->Canvas()->Pixels(x, y), expected[y][x]) << x << "," << y;
    // No black pixel: the brush colour only.
    TBitmap plain;
    plain.Canvas()->Brush()->SetColor(clSilver);
    plain.SetWidth(2);
    plain.SetHeight(2);
    plain.Canvas()->FillRect({0, 0, 2, 2});
    auto p = CreateEmbossedBitmap(&plain);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(p->Canvas()->Pixels(x, y), clSilver);
}

TEST_P(StdCtrlsPaintTest, ComboListOpensOnTheItemEqualToTheText) {
    // The text was written before the items were there (as a stored form reads them), so no
    // item index is kept: opening the list marks the item equal to the text all the same.
    auto* c = Add<TComboBox>(10, 10, 145, 21);
    c->SetText("medium");
    for (const char* s : {"Small", "Medium", "Large"}) c->Items()->Add(s);
    ASSERT_EQ(c->ItemIndex(), -1);
    c->SetDroppedDown(true);
    Pump();
    TComboListWindow* list = c->ListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemIndex(), 1);
    // The second row (13 high, below a 1-pixel frame) is filled in the highlight colour.
    EXPECT_EQ(At(list, 3, 13 + 6), Sys(COLOR_HIGHLIGHT));
    EXPECT_NE(At(list, 3, 6), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(c->ItemIndex(), -1); // nothing is chosen by opening
    c->SetDroppedDown(false);
    Pump(); // the closed list is freed once the messages in hand are done
}

INSTANTIATE_TEST_SUITE_P(Looks, StdCtrlsPaintTest,
                         ::testing::Values(Look{WinVersion::V3_10, "Old"},
                                           Look{WinVersion::V3_95, "New"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
