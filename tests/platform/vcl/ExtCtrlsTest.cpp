// Panels, bevels and notebooks: their pixels in both looks, page switching, and reading them
// from a stored form.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/Settings.h"

#include "VclFixture.h"

using namespace win;
using namespace vcltest;

namespace {

class ExtCtrlsTest : public VclTest, public ::testing::WithParamInterface<WinVersion> {
  protected:
    void SetUp() override {
        VclTest::SetUp();
        SetWindowsVersion(GetParam());
        ControlsInitialization();
        ExtCtrlsInitialization();
    }
    void TearDown() override {
        VclTest::TearDown();
        ResetSettings();
    }
    static COLORREF Pixel(TControl* c, int x, int y) {
        // Relative to the control's outer corner.
        POINT o = c->Parent()->ClientToScreen({c->Left(), c->Top()});
        return ScreenPixel({o.x + x, o.y + y});
    }
};

const COLORREF kHighlight = RGB(255, 255, 255), kShadow = RGB(128, 128, 128);
const COLORREF kFrame = RGB(0, 0, 0), kAqua = RGB(0, 255, 255);

struct Probe {
    int x, y;
    COLORREF want;
};

// The pixels of a 40 x 30 panel with every frame: single border, raised outer bevel 2 wide, a
// border band of 1 in the panel's colour (aqua), lowered inner bevel 2 wide, then the fill.
std::vector<Probe> FullPanelProbes(COLORREF fill) {
    return {
        // The single border, one pixel all round.
        {0, 0, kFrame},
        {39, 29, kFrame},
        {0, 15, kFrame},
        {20, 29, kFrame},
        // Outer raised bevel: light left and top, dark right and bottom; the top-right and
        // bottom-left corners of each ring take the dark colour.
        {1, 1, kHighlight},
        {1, 15, kHighlight},
        {20, 1, kHighlight},
        {2, 2, kHighlight},
        {38, 1, kShadow},
        {1, 28, kShadow},
        {38, 15, kShadow},
        {20, 28, kShadow},
        {37, 2, kShadow},
        {2, 27, kShadow},
        {37, 27, kShadow},
        // The border band in the panel's colour.
        {3, 15, kAqua},
        {36, 15, kAqua},
        {20, 3, kAqua},
        {20, 26, kAqua},
        // Inner lowered bevel: dark left and top, light right and bottom.
        {4, 15, kShadow},
        {5, 15, kShadow},
        {20, 4, kShadow},
        {35, 5, kHighlight},
        {34, 15, kHighlight},
        {35, 15, kHighlight},
        {20, 25, kHighlight},
        {5, 24, kHighlight},
        // The fill.
        {6, 6, fill},
        {33, 23, fill},
        {20, 15, fill},
    };
}

// A 40 x 30 panel with every frame: single border, raised outer bevel 2 wide, a border band of
// 1 in the panel's colour, lowered inner bevel 2 wide, then the fill.
TEST_P(ExtCtrlsTest, PanelDrawsBorderBevelsBandAndFillInOrder) {
    TProbeForm* f = MakeForm();
    auto* p = new TPanel(f);
    p->SetParent(f);
    p->SetBounds(10, 10, 40, 30);
    p->SetColor(clAqua);
    p->SetBorderStyle(bsSingle);
    p->SetBevelOuter(bvRaised);
    p->SetBevelInner(bvLowered);
    p->SetBevelWidth(2);
    p->SetBorderWidth(1);
    f->Show();
    Pump();
    const std::vector<Probe> probes = FullPanelProbes(kAqua);
    for (const Probe& pr : probes) EXPECT_EQ(Pixel(p, pr.x, pr.y), pr.want) << pr.x << "," << pr.y;
    // Children stand one pixel inside a single border, whatever the bevels.
    EXPECT_EQ(p->ClientOrigin().x, p->Parent()->ClientToScreen({11, 11}).x);
    EXPECT_EQ(p->ClientOrigin().y, p->Parent()->ClientToScreen({11, 11}).y);
}

// The grid's image of the same panel, painted on a bitmap: the single border is drawn as a
// frame, the band keeps the panel's own colour, the fill takes the colour the painter gives.
TEST_P(ExtCtrlsTest, PanelImageOnABitmapMatchesTheLivePanel) {
    TProbeForm* f = MakeForm();
    auto* p = new TPanel(f);
    p->SetColor(clAqua);
    p->SetBorderStyle(bsSingle);
    p->SetBevelOuter(bvRaised);
    p->SetBevelInner(bvLowered);
    p->SetBevelWidth(2);
    p->SetBorderWidth(1);
    TBitmap bmp;
    bmp.SetWidth(40);
    bmp.SetHeight(30);
    TRect r{0, 0, 40, 30};
    TFont font;
    PaintPanelImage(bmp.Canvas(), p, r, clYellow, &font, true);
    EXPECT_EQ(r.left, 6);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 34);
    EXPECT_EQ(r.bottom, 24);
    for (const Probe& pr : FullPanelProbes(RGB(255, 255, 0)))
        EXPECT_EQ(COLORREF(bmp.Canvas()->Pixels(pr.x, pr.y)), pr.want) << pr.x << "," << pr.y;
}

// The default panel: raised outer bevel of 1, no border, no inner bevel, button-face fill.
TEST_P(ExtCtrlsTest, DefaultPanelHasOneRaisedBevel) {
    TProbeForm* f = MakeForm();
    auto* p = new TPanel(f);
    p->SetParent(f);
    p->SetBounds(5, 5, 20, 10);
    p->SetCaption("");
    f->Show();
    Pump();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Probe probes[] = {{0, 0, kHighlight}, {0, 8, kHighlight}, {18, 0, kHighlight},
                            {19, 0, kShadow},   {0, 9, kShadow},    {19, 9, kShadow},
                            {1, 1, face},       {18, 8, face}};
    for (const Probe& pr : probes) EXPECT_EQ(Pixel(p, pr.x, pr.y), pr.want) << pr.x << "," << pr.y;
    EXPECT_EQ(p->ClientOrigin().x, p->Parent()->ClientToScreen({5, 5}).x);
}

// The demonstration switches a record panel's border and bevels while it runs: the window is
// made again with its children, which move one pixel in with a single border, and the new
// frames show at once. A click on the bare panel fires OnClick.
TEST_P(ExtCtrlsTest, PanelChangesTakeEffectWhileShown) {
    TProbeForm* f = MakeForm();
    auto* p = new TPanel(f);
    p->SetParent(f);
    p->SetBounds(10, 10, 60, 40);
    p->SetCaption("");
    auto* child = f->Add<TProbeControl>("Child", p, 20, 20);
    f->Show();
    Pump();
    POINT before = child->ClientOrigin();
    EXPECT_EQ(Pixel(p, 0, 0), kHighlight);
    p->SetBorderStyle(bsSingle);
    p->SetBevelOuter(bvLowered);
    p->SetBorderWidth(2);
    Pump();
    ASSERT_TRUE(child->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(child->Handle()));
    POINT after = child->ClientOrigin();
    EXPECT_EQ(after.x, before.x + 1);
    EXPECT_EQ(after.y, before.y + 1);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Probe probes[] = {{0, 0, kFrame}, {1, 1, kShadow}, {58, 10, kHighlight},
                            {2, 2, face},   {3, 3, face},    {4, 4, face}};
    for (const Probe& pr : probes) EXPECT_EQ(Pixel(p, pr.x, pr.y), pr.want) << pr.x << "," << pr.y;

    struct Clicks {
        int n = 0;
        void Click(TObject*) { ++n; }
    } clicks;
    p->OnClick = TNotifyEvent(&clicks, &Clicks::Click);
    POINT s = p->ClientToScreen({5, 5});
    user::QueueMouse(user::Mouse::Move, s.x, s.y);
    user::QueueMouse(user::Mouse::LeftDown, s.x, s.y);
    user::QueueMouse(user::Mouse::LeftUp, s.x, s.y);
    Pump();
    EXPECT_EQ(clicks.n, 1);
}

// A bevel width of 0 draws no bevel, live and in the panel image: the panel's band and fill
// reach its edge. Negative widths are taken as 0.
TEST_P(ExtCtrlsTest, BevelWidthZeroDrawsNoBevel) {
    TProbeForm* f = MakeForm();
    auto* p = new TPanel(f);
    p->SetParent(f);
    p->SetBounds(10, 10, 40, 30);
    p->SetCaption("");
    p->SetColor(clAqua);
    p->SetBevelInner(bvLowered);
    p->SetBorderWidth(1);
    p->SetBevelWidth(0);
    EXPECT_EQ(p->BevelWidth(), 0);
    f->Show();
    Pump();
    for (const Probe& pr :
         std::vector<Probe>{{0, 0, kAqua}, {39, 29, kAqua}, {1, 1, kAqua}, {20, 15, kAqua}})
        EXPECT_EQ(Pixel(p, pr.x, pr.y), pr.want) << pr.x << "," << pr.y;
    TBitmap bmp;
    bmp.SetWidth(40);
    bmp.SetHeight(30);
    TRect r{0, 0, 40, 30};
    TFont font;
    PaintPanelImage(bmp.Canvas(), p, r, clYellow, &font, true);
    EXPECT_EQ(r.left, 1); // only the band of 1
    EXPECT_EQ(r.bottom, 29);
    EXPECT_EQ(COLORREF(bmp.Canvas()->Pixels(0, 0)), kAqua);
    EXPECT_EQ(COLORREF(bmp.Canvas()->Pixels(1, 1)), RGB(255, 255, 0));
    p->SetBevelWidth(-3);
    EXPECT_EQ(p->BevelWidth(), 0);
}

// The caption: one line of text-height "W" centred vertically in the filled rectangle, placed
// across by Alignment, drawn transparently in the font's colour.
TEST_P(ExtCtrlsTest, PanelCaptionIsPlacedByAlignment) {
    TProbeForm* f = MakeForm();
    auto* p = new TPanel(f);
    p->SetParent(f);
    p->SetBounds(0, 0, 60, 30);
    p->Font()->SetName(gdi::kTestFaceName);
    p->Font()->SetHeight(13);
    p->Font()->SetColor(clRed);
    p->SetCaption("AB");
    f->Show();
    struct Case {
        TAlignment align;
        int left; // the text box, 14 wide
    };
    // Fill rectangle (1, 1, 59, 29): text top (1 + 29 - 13) / 2 = 8.
    const Case cases[] = {
        {taLeftJustify, 1}, {taRightJustify, 59 - 14}, {taCenter, (1 + 59 - 14) / 2}};
    for (const Case& c : cases) {
        p->SetAlignment(c.align);
        Pump();
        int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                if (Pixel(p, x, y) == RGB(255, 0, 0)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "no caption drawn for alignment " << c.align;
        EXPECT_GE(minX, c.left) << c.align;
        EXPECT_LT(maxX, c.left + 14) << c.align;
        EXPECT_LT(minX, c.left + 7) << c.align; // the first character starts in its cell
        EXPECT_GE(maxX, c.left + 7) << c.align; // the second one is drawn too
        EXPECT_GE(minY, 8);
        EXPECT_LT(maxY, 8 + 13);
        // Transparent: the fill shows between the strokes.
        EXPECT_EQ(Pixel(p, 30, 2), GetSysColor(COLOR_BTNFACE));
    }
}

// A 10 x 8 bevel at (10, 20) of its parent, every shape in both styles: which pixels carry the
// first colour (shadow when lowered) and which the second.
TEST_P(ExtCtrlsTest, BevelShapesDrawTheirEdges) {
    TProbeForm* f = MakeForm();
    f->SetColor(clAqua);
    auto* b = new TBevel(f);
    b->SetParent(f);
    b->SetBounds(10, 20, 10, 8);
    f->Show();
    enum Ink { N, F, S }; // none (parent's colour), first colour, second colour
    struct Case {
        TBevelShape shape;
        std::vector<std::pair<POINT, Ink>> probes;
    };
    const std::vector<Case> cases = {
        {bsBox,
         {{{0, 7}, F},
          {{0, 0}, F},
          {{8, 0}, F},
          {{9, 0}, S},
          {{9, 7}, S},
          {{1, 7}, S},
          {{0, 7}, F},
          {{5, 4}, N}}},
        // Inner rectangle (1, 1, 9, 7) all in the second colour, then (0, 0, 8, 6) in the first.
        {bsFrame,
         {{{0, 0}, F},
          {{8, 0}, F},
          {{8, 6}, F},
          {{0, 6}, F},
          {{1, 1}, S},
          {{9, 1}, S},
          {{9, 7}, S},
          {{1, 7}, S},
          {{5, 7}, S},
          {{4, 4}, N}}},
        {bsTopLine, {{{0, 0}, F}, {{9, 0}, F}, {{0, 1}, S}, {{9, 1}, S}, {{5, 2}, N}, {{5, 7}, N}}},
        {bsBottomLine,
         {{{0, 6}, F}, {{9, 6}, F}, {{0, 7}, S}, {{9, 7}, S}, {{5, 5}, N}, {{5, 0}, N}}},
        {bsLeftLine,
         {{{0, 0}, F}, {{0, 7}, F}, {{1, 0}, S}, {{1, 7}, S}, {{2, 4}, N}, {{9, 4}, N}}},
        {bsRightLine,
         {{{8, 0}, F}, {{8, 7}, F}, {{9, 0}, S}, {{9, 7}, S}, {{7, 4}, N}, {{0, 4}, N}}},
    };
    for (TBevelStyle style : {bsLowered, bsRaised}) {
        b->SetStyle(style);
        const COLORREF first = style == bsLowered ? kShadow : kHighlight;
        const COLORREF second = style == bsLowered ? kHighlight : kShadow;
        for (const Case& c : cases) {
            b->SetShape(c.shape);
            Pump();
            for (auto [pt, ink] : c.probes) {
                COLORREF want = ink == F ? first : ink == S ? second : kAqua;
                EXPECT_EQ(Pixel(b, pt.x, pt.y), want)
                    << "shape " << c.shape << " style " << style << " at " << pt.x << "," << pt.y;
            }
            // Nothing outside the bevel's rectangle.
            for (int x = -1; x <= 10; ++x) {
                EXPECT_EQ(Pixel(b, x, -1), kAqua) << c.shape;
                EXPECT_EQ(Pixel(b, x, 8), kAqua) << c.shape;
            }
            for (int y = 0; y < 8; ++y) {
                EXPECT_EQ(Pixel(b, -1, y), kAqua) << c.shape;
                EXPECT_EQ(Pixel(b, 10, y), kAqua) << c.shape;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLooks, ExtCtrlsTest,
                         ::testing::Values(WinVersion::V3_10, WinVersion::V3_95));

// ---- Notebook -----------------------------------------------------------------------------

class NotebookTest : public VclTest {
  protected:
    void SetUp() override {
        VclTest::SetUp();
        ControlsInitialization();
        ExtCtrlsInitialization();
    }
};

struct PageLog {
    std::vector<int> changes;
    void Changed(TObject* s) { changes.push_back(As<TNotebook>(s)->PageIndex()); }
};

TEST_F(NotebookTest, OnlyTheShownPageIsVisible) {
    TProbeForm* f = MakeForm();
    auto* nb = new TNotebook(f);
    nb->SetParent(f);
    nb->SetBounds(0, 0, 200, 100);
    nb->Pages()->Clear();
    EXPECT_EQ(nb->PageCount(), 0);
    EXPECT_EQ(nb->PageIndex(), -1);
    for (const char* name : {"One", "Two", "Three"}) nb->Pages()->Add(name);
    PageLog log;
    nb->OnPageChanged = TNotifyEvent(&log, &PageLog::Changed);
    f->Show();
    Pump();
    auto visible = [nb] {
        std::string v;
        for (int i = 0; i < nb->PageCount(); ++i) v += nb->Page(i)->Visible() ? '1' : '0';
        return v;
    };
    EXPECT_EQ(nb->PageIndex(), 0);
    EXPECT_EQ(visible(), "100");
    EXPECT_TRUE(IsWindowVisible(nb->Page(0)->Handle()));
    // A page fills the notebook.
    EXPECT_EQ(nb->Page(0)->Width(), 200);
    EXPECT_EQ(nb->Page(0)->Height(), 100);

    nb->SetPageIndex(2);
    EXPECT_EQ(visible(), "001");
    EXPECT_FALSE(IsWindowVisible(nb->Page(0)->Handle()));
    nb->SetActivePage("Two");
    EXPECT_EQ(visible(), "010");
    EXPECT_EQ(nb->ActivePage(), "Two");
    // Out of range and unchanged values change nothing and fire nothing.
    nb->SetPageIndex(3);
    nb->SetPageIndex(-1);
    nb->SetPageIndex(1);
    nb->SetActivePage("Nowhere");
    EXPECT_EQ(log.changes, (std::vector<int>{2, 1}));
    EXPECT_EQ(nb->Pages()->Strings(2), "Three");
    EXPECT_EQ(nb->Pages()->Objects(1), nb->Page(1));

    // Deleting the shown page shows a neighbour; deleting one before it keeps it shown.
    nb->Pages()->Delete(0);
    EXPECT_EQ(nb->PageCount(), 2);
    EXPECT_EQ(nb->ActivePage(), "Two");
    EXPECT_EQ(visible(), "10");
    nb->Pages()->Delete(0);
    EXPECT_EQ(nb->ActivePage(), "Three");
    EXPECT_EQ(visible(), "1");
    EXPECT_THROW(nb->Page(5), EListError);

    // A page placed by code joins the pages; moved elsewhere it leaves them.
    auto* extra = new TPage(f);
    extra->SetCaption("Extra");
    extra->SetParent(nb);
    EXPECT_EQ(nb->PageCount(), 2);
    EXPECT_EQ(nb->Pages()->IndexOf("Extra"), 1);
    EXPECT_FALSE(extra->Visible());
    extra->SetParent(f);
    EXPECT_EQ(nb->PageCount(), 1);
    EXPECT_EQ(nb->ActivePage(), "Three");
    delete extra;
}

TEST_F(NotebookTest, PagesComeFromAStoredFormWithTheirControls) {
    TProbeForm* f = MakeForm();
    const char* text =
        "object Form: TProbeForm\n"
        "  object Book: TNotebook\n"
        "    Left = 0\n    Top = 0\n    Width = 300\n    Height = 200\n"
        "    PageIndex = 1\n"
        "    object TPage\n      Caption = 'Introduction'\n"
        "      object IntroPanel: TPanel\n"
        "        Left = 16\n        Top = 8\n        Width = 100\n        Height = 40\n"
        "        BevelInner = bvRaised\n        BevelOuter = bvLowered\n"
        "        BorderStyle = bsSingle\n        BorderWidth = 2\n"
        "        Caption = 'TkvDBPLX 2.0'\n        Alignment = taLeftJustify\n"
        "        Font.Color = clBlue\n"
        "        object Box: TBevel\n          Shape = bsFrame\n"
        "          Style = bsRaised\n        end\n"
        "      end\n"
        "    end\n"
        "    object TPage\n      Caption = 'Main Demo'\n    end\n"
        "  end\n"
        "end\n";
    ::RegisterClass<TProbeForm>();
    TReader::ReadRootComponent(f, text, "book.dfm");
    auto* nb = As<TNotebook>(f->FindComponent("Book"));
    ASSERT_NE(nb, nullptr);
    ASSERT_EQ(nb->PageCount(), 2);
    EXPECT_EQ(nb->Pages()->Strings(0), "Introduction");
    EXPECT_EQ(nb->Pages()->Strings(1), "Main Demo");
    EXPECT_EQ(nb->PageIndex(), 1);
    EXPECT_FALSE(nb->Page(0)->Visible());
    EXPECT_TRUE(nb->Page(1)->Visible());
    auto* panel = As<TPanel>(f->FindComponent("IntroPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), nb->Page(0));
    EXPECT_EQ(panel->BevelInner(), bvRaised);
    EXPECT_EQ(panel->BevelOuter(), bvLowered);
    EXPECT_EQ(panel->BorderStyle(), bsSingle);
    EXPECT_EQ(panel->BorderWidth(), 2);
    EXPECT_EQ(panel->Alignment(), taLeftJustify);
    EXPECT_EQ(panel->Caption(), "TkvDBPLX 2.0");
    EXPECT_EQ(panel->Font()->Color(), clBlue);
    auto* box = As<TBevel>(f->FindComponent("Box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Shape(), bsFrame);
    EXPECT_EQ(box->Style(), bsRaised);
    EXPECT_EQ(box->Parent(), panel);
    // The pages belong to the notebook and go with it.
    EXPECT_EQ(nb->Page(0)->Owner(), nb);
    delete nb;
    EXPECT_EQ(f->FindComponent("Book"), nullptr);
}

} // namespace
