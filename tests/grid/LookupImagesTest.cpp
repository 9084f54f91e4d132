// The lookup-combo image: its display text (the host's handler, or the record's key looked up
// in the lookup table, which the paint leaves on the record found) and its geometry on both
// looks, checked against the rules of its painter; the live control's pixels beside it. Text
// is drawn in the built-in test face (cell 13, text margin 3, so M = 2).
#include "tests/grid/GridFixture.h"

#include "platform/dbctrls/DBLookup.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/Settings.h"

using namespace win;
using namespace gridtest;

namespace {

TColor Rgb(TColor c) {
    return TColor(::ColorToRGB(c));
}

// CUSTF: CustNo 1010, 1221, 1231, 1351 (float, primary), Company "Firm <key>", City
// "City <key>"; ORDF: OrderNo 1..4 (integer, primary), CustNo 1221, 9999, null, 1231 (float),
// CustText "abc", "", "", "" (string).
void MakeTables(const std::string& dir) {
    dbe::TableDef cust{"CUSTF",
                       {{"CustNo", dbe::FieldType::Float, 0, true},
                        {"Company", dbe::FieldType::String, 30},
                        {"City", dbe::FieldType::String, 20}},
                       {{"", {"CustNo"}, dbe::ixPrimary}, {"ByCompany", {"Company"}, 0}}};
    dbe::Table::Create(dir + "/CUSTF.DB", cust);
    auto c = dbe::Table::Open(dir, "CUSTF.DB");
    for (int k : {1010, 1221, 1231, 1351})
        c->Insert({double(k), "Firm " + std::to_string(k), "City " + std::to_string(k)});
    dbe::TableDef ord{"ORDF",
                      {{"OrderNo", dbe::FieldType::Integer, 0, true},
                       {"CustNo", dbe::FieldType::Float, 0},
                       {"CustText", dbe::FieldType::String, 10}},
                      {{"", {"OrderNo"}, dbe::ixPrimary}}};
    dbe::Table::Create(dir + "/ORDF.DB", ord);
    auto o = dbe::Table::Open(dir, "ORDF.DB");
    o->Insert({int64_t(1), 1221.0, std::string("abc")});
    o->Insert({int64_t(2), 9999.0, dbe::Value{}});
    o->Insert({int64_t(3), dbe::Value{}, dbe::Value{}});
    o->Insert({int64_t(4), 1231.0, dbe::Value{}});
}

// An open dataset that is no TTable: a query of the grid pack that opens with no records.
class TOtherDataSet : public TwwQueryBase {
    PLX_CLASS(TOtherDataSet, TwwQueryBase)
    explicit TOtherDataSet(TComponent* owner) : TwwQueryBase(owner) {}

  protected:
    void InternalOpen() override {}
};

// The grid logging the primitives the painter calls.
class TLookupGrid : public TTestGrid {
    PLX_CLASS(TLookupGrid, TTestGrid)
    explicit TLookupGrid(TComponent* owner) : TTestGrid(owner) {}
    struct TextCall {
        TAlignment align;
        TColor color;
        bool enabled;
        int dx, dy;
        TRect r;
        String s;
    };
    std::vector<TextCall> Texts;
    std::vector<TRect> Frames;
    int Prepared = 0;
    String PrepareText;
    bool PrepareRaises = false;
    void DrawCellText(TAlignment a, TColor c, bool e, TFont* f, int dx, int dy, const TRect& r,
                      const String& s) override {
        Texts.push_back({a, c, e, dx, dy, r, s});
        inherited::DrawCellText(a, c, e, f, dx, dy, r, s);
    }
    void DrawEditFrame(TBorderStyle b, bool ctl3d, const TRect& r) override {
        EXPECT_EQ(b, bsSingle);
        Frames.push_back(r);
        inherited::DrawEditFrame(b, ctl3d, r);
    }
    void Prepare(TObject* sender, TControl*, String& s) {
        EXPECT_EQ(sender, this);
        EXPECT_EQ(s, "");
        ++Prepared;
        if (PrepareRaises) throw EDatabaseError("from the handler");
        s = PrepareText;
    }
};

class LookupImageTest : public GridTest {
  protected:
    TwwTable* ord = nullptr;
    TwwDataSource* ordSource = nullptr;
    TwwTable* cust = nullptr;
    TDataSource* custSource = nullptr;
    TDBLookupCombo* combo = nullptr;
    TLookupGrid* lg = nullptr;
    TFont face;
    const TRect origin{0, 0, 300, 200};
    const TRect cr{100, 10, 205, 35};

    void SetUp() override {
        GridTest::SetUp();
        face.SetName(gdi::kTestFaceName);
        face.SetColor(clRed);
    }
    void TearDown() override {
        SetWindowsVersion(WinVersion::V3_10);
        ControlsInitialization();
        GridTest::TearDown();
    }
    void SetLook(bool newLook) {
        SetWindowsVersion(newLook ? WinVersion::V3_95 : WinVersion::V3_10);
        ControlsInitialization();
    }
    // The form with ORDF and CUSTF open and a lookup combo over them at CR in the record
    // panel; Bound: the grid shows ORDF with that panel, else it only lends its canvas.
    void Make(bool bound) {
        MakeForm(3);
        MakeTables(dir);
        ord = new TwwTable(form);
        ord->SetDatabaseName(dir);
        ord->SetTableName("ORDF.DB");
        ord->Open();
        ordSource = new TwwDataSource(form);
        ordSource->SetDataSet(ord);
        cust = new TwwTable(form);
        cust->SetDatabaseName(dir);
        cust->SetTableName("CUSTF.DB");
        cust->Open();
        custSource = new TDataSource(form);
        custSource->SetDataSet(cust);
        panel->SetBounds(0, 0, 220, 45);
        nested->SetVisible(false);
        edit->SetVisible(false);
        combo = new TDBLookupCombo(form);
        combo->SetName("Combo");
        combo->SetParent(panel);
        combo->SetBounds(Integer(cr.left), Integer(cr.top), Integer(cr.right - cr.left),
                         Integer(cr.bottom - cr.top));
        combo->Font()->Assign(&face);
        combo->SetColor(clAqua);
        combo->SetDataSource(ordSource);
        combo->SetDataField("CustNo");
        combo->SetLookupSource(custSource);
        combo->SetLookupDisplay("Company");
        lg = new TLookupGrid(form);
        grid = lg;
        grid->SetName("Grid");
        grid->SetParent(form);
        grid->SetBounds(10, 10, 300, 200);
        grid->SetUseColor(false);
        grid->SetUseFont(false);
        if (bound) {
            grid->SetDataSource(ordSource);
            grid->SetRecordPanel(panel);
        } else {
            panel->SetVisible(false);
        }
        form->Show();
        Pump();
    }
    // Paints once (the metric fields), then the image alone on a cleared canvas.
    void PaintImage() {
        PaintAll();
        lg->Texts.clear();
        lg->Frames.clear();
        grid->Canvas()->Brush()->SetColor(clLime);
        grid->Canvas()->FillRect(origin);
        grid->DrawDBLookupCombo(combo, origin);
    }
    String CustKey() { return cust->FieldByName("CustNo")->AsString(); }
    TColor Px(int x, int y) { return grid->Canvas()->Pixels(x, y); }
};

// ---- the display text ---------------------------------------------------------------------------

TEST_F(LookupImageTest, DisplayTextByCase) {
    Make(false);
    auto* other = new TOtherDataSet(form);
    other->Open();
    auto* otherSource = new TDataSource(form);
    otherSource->SetDataSet(other);
    struct Case {
        const char* what;
        int order;
        std::function<void()> setup;
        const char* text;
        const char* custAfter; // the lookup table's record after the paint
    };
    const Case cases[] = {
        {"a float key found", 1, [] {}, "Firm 1221", "1221"},
        {"two names: the first", 1, [&] { combo->SetLookupDisplay("Company;City"); }, "Firm 1221",
         "1221"},
        {"a key not found", 2, [] {}, "9999", "1010"},
        {"a null key", 3, [] {}, "", "1010"},
        {"found, LookupDisplay no field: key shown, table moved", 1,
         [&] { combo->SetLookupDisplay("Nope"); }, "1221", "1221"},
        {"found, LookupDisplay empty", 1, [&] { combo->SetLookupDisplay(""); }, "1221", "1221"},
        {"no lookup source", 1, [&] { combo->SetLookupSource(nullptr); }, "1221", "1010"},
        {"a lookup source that is no TTable", 1, [&] { combo->SetLookupSource(otherSource); },
         "1221", "1010"},
        {"a key text the key field cannot take", 1, [&] { combo->SetDataField("CustText"); }, "abc",
         "1010"},
        {"a missing field", 1, [&] { combo->SetDataField("Nope"); }, "", "1010"},
        {"no open dataset", 1, [&] { ord->Close(); }, "", "1010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!ord->Active()) ord->Open();
        ASSERT_TRUE(ord->FindKey({std::to_string(c.order)}));
        cust->First();
        combo->SetDataField("CustNo");
        combo->SetLookupSource(custSource);
        combo->SetLookupDisplay("Company");
        c.setup();
        PaintImage();
        ASSERT_EQ(lg->Texts.size(), 1u);
        EXPECT_EQ(lg->Texts[0].s, c.text);
        ASSERT_EQ(lg->Frames.size(), 1u); // the border, drawn whatever the text
        EXPECT_EQ(CustKey(), c.custAfter);
        EXPECT_EQ(cust->State(), dsBrowse);
        EXPECT_EQ(cust->IndexName(), "");
    }
    // A lookup table in edit state is brought to browse mode first: a change is posted, an
    // unchanged edit cancelled.
    ord->Open();
    ASSERT_TRUE(ord->FindKey({"1"}));
    cust->First();
    cust->Edit();
    cust->FieldByName("City")->SetAsString("Changed");
    PaintImage();
    EXPECT_EQ(lg->Texts[0].s, "Firm 1221");
    EXPECT_EQ(cust->State(), dsBrowse);
    ASSERT_TRUE(cust->FindKey({"1010"}));
    EXPECT_EQ(cust->FieldByName("City")->AsString(), "Changed");
    cust->Edit();
    PaintImage();
    EXPECT_EQ(cust->State(), dsBrowse);
    EXPECT_EQ(CustKey(), "1221");
}

TEST_F(LookupImageTest, TheHostsHandlerReplacesTheLookup) {
    Make(false);
    lg->OnPrepareLookup() = TPLXPrepareEvent(lg, &TLookupGrid::Prepare);
    ASSERT_TRUE(ord->FindKey({"1"}));
    cust->First();
    lg->PrepareText = "From the host";
    ord->Close(); // no data is read, whatever the sources
    PaintImage();
    EXPECT_EQ(lg->Prepared, 1);
    ASSERT_EQ(lg->Texts.size(), 1u);
    EXPECT_EQ(lg->Texts[0].s, "From the host");
    EXPECT_EQ(CustKey(), "1010");
    // An empty text is drawn with the border and the button.
    ord->Open();
    lg->PrepareText = "";
    PaintImage();
    ASSERT_EQ(lg->Texts.size(), 1u);
    EXPECT_EQ(lg->Texts[0].s, "");
    EXPECT_EQ(lg->Frames.size(), 1u);
    EXPECT_EQ(CustKey(), "1010");
    // What the handler raises leaves the painter before anything is drawn, a database error
    // too.
    lg->PrepareRaises = true;
    lg->Texts.clear();
    lg->Frames.clear();
    EXPECT_THROW(grid->DrawDBLookupCombo(combo, origin), EDatabaseError);
    EXPECT_TRUE(lg->Texts.empty());
    EXPECT_TRUE(lg->Frames.empty());
    // An invisible control: no call, nothing drawn.
    lg->PrepareRaises = false;
    lg->Prepared = 0;
    combo->SetVisible(false);
    grid->DrawDBLookupCombo(combo, origin);
    EXPECT_EQ(lg->Prepared, 0);
    EXPECT_TRUE(lg->Texts.empty());
}

// Rows paint from the top down: the lookup table ends on the record of the lowest image whose
// key was found; the handler is called once per image.
TEST_F(LookupImageTest, APaintLeavesTheLookupTableOnTheLowestKeyFound) {
    Make(true);
    ASSERT_TRUE(ord->FindKey({"3"})); // the live panel on the null key: rows 1, 2, 4 painted
    PaintAll();
    cust->First();
    lg->Texts.clear();
    PaintAll();
    std::vector<String> shown;
    for (const auto& t : lg->Texts) shown.push_back(t.s);
    EXPECT_EQ(shown, (std::vector<String>{"Firm 1221", "9999", "Firm 1231"}));
    EXPECT_EQ(CustKey(), "1231");
    lg->OnPrepareLookup() = TPLXPrepareEvent(lg, &TLookupGrid::Prepare);
    lg->PrepareText = "x";
    cust->First();
    lg->Prepared = 0;
    PaintAll();
    EXPECT_EQ(lg->Prepared, 3);
    EXPECT_EQ(CustKey(), "1010");
}

// The images move the lookup table at every paint; the live controls of the record panel keep
// what they show for their own record.
TEST_F(LookupImageTest, APaintThatMovesTheLookupTableLeavesTheLiveControlsAsTheyWere) {
    Make(true);
    auto* list = new TDBLookupList(form);
    list->SetParent(panel);
    list->SetBounds(5, 2, 90, 40);
    list->SetDataSource(ordSource);
    list->SetDataField("CustNo");
    list->SetLookupSource(custSource);
    list->SetLookupDisplay("Company");
    list->SetLookupField("CustNo");
    ASSERT_TRUE(ord->FindKey({"1"})); // the live panel on 1221; rows 2 to 4 painted
    PaintAll();
    ASSERT_EQ(combo->Text(), "Firm 1221");
    ASSERT_EQ(list->DisplayValue(), "Firm 1221");
    std::vector<String> rows;
    for (const TLookupRow& r : list->Rows()) rows.push_back(r.Key);
    cust->First();
    PaintAll();
    EXPECT_EQ(CustKey(), "1231"); // moved by the images
    EXPECT_EQ(combo->Text(), "Firm 1221");
    EXPECT_EQ(list->DisplayValue(), "Firm 1221");
    std::vector<String> after;
    for (const TLookupRow& r : list->Rows()) after.push_back(r.Key);
    EXPECT_EQ(after, rows);
}

// ---- the geometry -------------------------------------------------------------------------------

TEST_F(LookupImageTest, FrameTextAndButtonOnBothLooks) {
    struct Case {
        bool newLook;
        TPLXFlags flags;
        int bw, inset;
    };
    const Case cases[] = {
        {false, kAllPLXFlags, 17, 0}, {true, kAllPLXFlags, 17, 1}, {true, TPLXFlags{}, 16, 1}};
    Make(false);
    ASSERT_TRUE(ord->FindKey({"1"}));
    combo->SetEnabled(false); // the text is never grey
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "new look " << c.newLook << ", button " << c.bw);
        SetLook(c.newLook);
        grid->SetFlags(c.flags);
        PaintImage();
        ASSERT_EQ(lg->Frames.size(), 1u);
        EXPECT_EQ(lg->Frames[0], cr);
        ASSERT_EQ(lg->Texts.size(), 1u);
        const auto& t = lg->Texts[0];
        EXPECT_EQ(t.align, taLeftJustify);
        EXPECT_EQ(t.color, clAqua);
        EXPECT_TRUE(t.enabled);
        EXPECT_EQ(t.dx, 2);
        EXPECT_EQ(t.dy, 2);
        EXPECT_EQ(t.r, (TRect{cr.left + 1, cr.top + 1, cr.right - c.bw + c.inset, cr.bottom - 1}));
        // The first glyph's left column at T.Left + M + 1, in the font colour.
        EXPECT_EQ(Px(cr.left + 1 + 2 + 1, cr.top + 1 + 2 + 4), Rgb(clRed));
        const int left = cr.right - c.bw; // the button's left edge before the look's shift
        if (!c.newLook) {
            // A black border one row beyond the inner area above and below, a raised face.
            for (int y = cr.top; y < cr.bottom; ++y)
                EXPECT_EQ(Px(left, y), Rgb(clWindowFrame)) << y;
            EXPECT_EQ(Px(left + 1, cr.top + 2), Rgb(clBtnHighlight));
            EXPECT_EQ(Px(left + 3, cr.top + 3), Rgb(clBtnFace));
            EXPECT_EQ(Px(left - 1, cr.top + 12), Rgb(clAqua)); // the text's fill
        } else {
            // Shifted two to the left inside an outline in the control's colour.
            EXPECT_EQ(Px(left, cr.top + 1), Rgb(clAqua));
            EXPECT_EQ(Px(cr.right - 2, cr.top + 12), Rgb(clAqua));
            EXPECT_EQ(Px(left - 2, cr.top + 12), Rgb(clWindowFrame));
            EXPECT_EQ(Px(left - 1, cr.top + 12), Rgb(clBtnHighlight));
            EXPECT_EQ(Px(cr.right - 1, cr.top + 12), Rgb(clWindowFrame)); // the single border
        }
    }
}

// The live control and its image agree inside the control's rectangle on both looks when it
// has no focus: frame, text and button.
TEST_F(LookupImageTest, TheLiveComboLooksLikeItsImage) {
    Make(false);
    ASSERT_TRUE(ord->FindKey({"1"}));
    auto* live = new TDBLookupCombo(form);
    live->SetParent(form);
    live->SetBounds(20, 240, Integer(cr.right - cr.left), Integer(cr.bottom - cr.top));
    live->Font()->Assign(&face);
    live->SetColor(clAqua);
    live->SetDataSource(ordSource);
    live->SetDataField("CustNo");
    live->SetLookupSource(custSource);
    live->SetLookupDisplay("Company");
    for (bool newLook : {false, true}) {
        SCOPED_TRACE(newLook ? "new look" : "old look");
        SetLook(newLook);
        live->Invalidate();
        Pump();
        PaintImage(); // paints the grid first, then the image alone, with the live one shown
        EXPECT_EQ(live->Text(), "Firm 1221");
        HDC screen = GetDC(0);
        POINT o = live->ClientToScreen({0, 0});
        int differ = 0;
        for (int y = 0; y < cr.bottom - cr.top; ++y)
            for (int x = 0; x < cr.right - cr.left; ++x)
                if (COLORREF(Px(cr.left + x, cr.top + y)) != GetPixel(screen, o.x + x, o.y + y))
                    ++differ;
        ReleaseDC(0, screen);
        EXPECT_EQ(differ, 0);
    }
}

} // namespace
