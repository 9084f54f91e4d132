// The images of the packs' combos (the combo pack's combo box and lookup combo, the grid
// pack's lookup combo) against their painters' rules, and the live controls' text, offsets and
// list operations beside them. Text is drawn in the built-in test face (cell 13, margin 3).
#include "tests/grid/GridFixture.h"

#include "platform/grids/wwDBLook.h"
#include "platform/packs/ComboPlus.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/Settings.h"

using namespace win;
using namespace gridtest;

namespace {

// PCUST: CustNo 1221, 1231 (float, primary), Company "Firm <key>", index ByCompany;
// PORD: OrderNo 1..3, CustNo 1221, 9999, 1231, ShipVIA "DHL", "dhl", "Mail", EmpNo 5, 7, 9;
// PEMP: EmpNo 5, 7, 9 (primary), LastName "Zed", "Young", "Xu", index byName.
void MakeTables(const std::string& dir) {
    // The index with the empty name is the primary one, so tests that expect IndexName() to be ""
    // mean the CustNo order. ByCompany exists so that a test can make another order current before
    // a lookup by CustNo.
    dbe::TableDef cust{
        "PCUST",
        {{"CustNo", dbe::FieldType::Float, 0, true}, {"Company", dbe::FieldType::String, 30}},
        {{"", {"CustNo"}, dbe::ixPrimary}, {"ByCompany", {"Company"}, 0}}};
    dbe::Table::Create(dir + "/PCUST.DB", cust);
    auto c = dbe::Table::Open(dir, "PCUST.DB");
    // The keys go in as doubles because CustNo is a float field. The name carries the key, so 1221
    // gives "Firm 1221" and a drawn text shows which record was found.
    for (int k : {1221, 1231}) c->Insert({double(k), "Firm " + std::to_string(k)});
    dbe::TableDef ord{"PORD",
                      {{"OrderNo", dbe::FieldType::Integer, 0, true},
                       {"CustNo", dbe::FieldType::Float, 0},
                       {"ShipVIA", dbe::FieldType::String, 7},
                       {"EmpNo", dbe::FieldType::Integer, 0}},
                      {{"", {"OrderNo"}, dbe::ixPrimary}}};
    dbe::Table::Create(dir + "/PORD.DB", ord);
    auto o = dbe::Table::Open(dir, "PORD.DB");
    o->Insert({int64_t(1), 1221.0, std::string("DHL"), int64_t(5)});
    // This record is meant to miss twice: PCUST has no customer 9999, and "dhl" differs from the
    // combo's code "DHL" only in case.
    o->Insert({int64_t(2), 9999.0, std::string("dhl"), int64_t(7)});
    o->Insert({int64_t(3), 1231.0, std::string("Mail"), int64_t(9)});
    dbe::TableDef emp{
        "PEMP",
        {{"EmpNo", dbe::FieldType::Integer, 0, true}, {"LastName", dbe::FieldType::String, 20}},
        {{"", {"EmpNo"}, dbe::ixPrimary}, {"byName", {"LastName"}, 0}}};
    dbe::Table::Create(dir + "/PEMP.DB", emp);
    auto e = dbe::Table::Open(dir, "PEMP.DB");
    // The names run against the keys: by EmpNo the order is 5, 7, 9, by name it is Xu, Young, Zed,
    // that is 9, 7, 5. A test can therefore tell from the order of keys which index was used.
    e->Insert({int64_t(5), std::string("Zed")});
    e->Insert({int64_t(7), std::string("Young")});
    e->Insert({int64_t(9), std::string("Xu")});
}

// The grid logging the text and frame primitives the painters call.
class TPackGrid : public TTestGrid {
    PLX_CLASS(TPackGrid, TTestGrid)
    explicit TPackGrid(TComponent* owner) : TTestGrid(owner) {}
    // One logged DrawCellText call. The text starts at the left and top of r plus dx and dy, so
    // both parts are needed to check where it lands.
    struct TextCall {
        bool enabled;
        int dx, dy;
        TRect r;
        String s;
    };
    std::vector<TextCall> Texts;
    std::vector<TBorderStyle> Frames;
    // Logs the call and still passes it on, because TheLiveCombosLookLikeTheirImages compares the
    // pixels that the inherited method puts on the canvas.
    void DrawCellText(TAlignment a, TColor c, bool e, TFont* f, int dx, int dy, const TRect& r,
                      const String& s) override {
        Texts.push_back({e, dx, dy, r, s});
        inherited::DrawCellText(a, c, e, f, dx, dy, r, s);
    }
    // Logs only the border style, one entry for each frame drawn, and then draws the frame as
    // usual.
    void DrawEditFrame(TBorderStyle b, bool ctl3d, const TRect& r) override {
        Frames.push_back(b);
        inherited::DrawEditFrame(b, ctl3d, r);
    }
};

// Builds three order-bound combos on the record panel and has the logging grid draw them one at a
// time. A test calls Make once, moves ord to the record it wants, changes the control and calls
// PaintImage, then reads Texts and Frames. The grid gets no data source or record panel here;
// DrawControl is called directly, so the current record of ord decides the value shown. The look
// is a system setting outside the form, which is why SetLook may run before Make and TearDown puts
// the setting back.
class PackImageTest : public GridTest {
  protected:
    TwwTable* ord = nullptr;
    TwwDataSource* ordSource = nullptr;
    TwwTable* cust = nullptr;
    TwwTable* emp = nullptr;
    TDataSource* empSource = nullptr;
    TDBComboBoxPlus* plus = nullptr;
    TDBLookupComboPlus* lplus = nullptr;
    TwwDBLookupCombo* ww = nullptr;
    TPackGrid* pg = nullptr;
    TFont face;
    // The record rectangle handed to DrawControl. As it starts at 0,0, a control's image lies on
    // the canvas at the control's own bounds, and expected positions can be written straight from
    // cr.
    const TRect origin{0, 0, 400, 200};
    // The bounds of all three combos: 145 wide and 25 high. The expected numbers in the geometry
    // tests are worked out from these edges.
    const TRect cr{100, 10, 245, 35};

    void SetUp() override {
        GridTest::SetUp();
        face.SetName(gdi::kTestFaceName);
    }
    // Puts back the old look with NT off, whatever the test chose, so the next test does not
    // inherit its settings. ControlsInitialization has to come after the version is set, as in
    // SetLook.
    void TearDown() override {
        SetWindowsNT(false);
        SetWindowsVersion(WinVersion::V3_10);
        ControlsInitialization();
        GridTest::TearDown();
    }
    // Switches between the two looks by the Windows version reported. The version comes first and
    // ControlsInitialization second, so that the controls' set-up runs with the new version in
    // force.
    void SetLook(bool newLook) {
        SetWindowsVersion(newLook ? WinVersion::V3_95 : WinVersion::V3_10);
        ControlsInitialization();
    }
    // Returns the table already open and owned by the form. The file must exist in dir by then, so
    // MakeTables runs before the first call.
    TwwTable* OpenTable(const char* name) {
        auto* t = new TwwTable(form);
        t->SetDatabaseName(dir);
        t->SetTableName(name);
        t->Open();
        return t;
    }
    // Puts a control on the record panel at cr with the test face. The three combos lie on top of
    // one another, which does no harm to the images since PaintImage draws a single control.
    template <typename T> T* Place(T* c) {
        c->SetParent(panel);
        c->SetBounds(Integer(cr.left), Integer(cr.top), Integer(cr.right - cr.left),
                     Integer(cr.bottom - cr.top));
        c->Font()->Assign(&face);
        return c;
    }
    // Creates the files, then the tables and sources, then the combos bound to them, and last the
    // grid. The window is shown at the end with the record panel hidden.
    void Make() {
        MakeForm(3);
        MakeTables(dir);
        ord = OpenTable("PORD.DB");
        ordSource = new TwwDataSource(form);
        ordSource->SetDataSet(ord);
        cust = OpenTable("PCUST.DB");
        emp = OpenTable("PEMP.DB");
        empSource = new TDataSource(form);
        empSource->SetDataSet(emp);
        panel->SetBounds(0, 0, 260, 45);
        nested->SetVisible(false);
        edit->SetVisible(false);
        plus = Place(new TDBComboBoxPlus(form));
        plus->SetDataSource(ordSource);
        plus->SetDataField("ShipVIA");
        // With the lookup active the combo shows column 1 of the row whose column 0 equals the
        // field's value. The second "Mail" row and the row with an empty code serve the duplicate
        // and no-field cases.
        plus->SetLookupActive(true);
        plus->SetColCount(2);
        plus->AddRow({"DHL", "DHL Worldwide Express"});
        plus->AddRow({"Mail", "Mail 1"});
        plus->AddRow({"Mail", "Mail 2"});
        plus->AddRow({"", "No value"});
        lplus = Place(new TDBLookupComboPlus(form));
        lplus->SetDataSource(ordSource);
        lplus->SetDataField("EmpNo");
        lplus->SetLookupSource(empSource);
        lplus->SetLookupDisplay("LastName");
        lplus->SetLookupField("EmpNo");
        // Only the live list follows this index. The image searches whatever index emp has
        // current, which PlusLookupSearchesTheTablesCurrentIndex relies on.
        lplus->SetLookupIndex("byName");
        ww = Place(new TwwDBLookupCombo(form));
        ww->SetDataSource(ordSource);
        ww->SetDataField("CustNo");
        ww->SetLookupTable(cust);
        ww->SetLookupField("CustNo");
        // The field name stands before the first TAB. An entry without a TAB gives no lookup, and
        // the image then falls back to the key.
        ww->Selected()->Add("Company\t30\tCompany");
        pg = new TPackGrid(form);
        // The fixture's grid and pg are the same object: the inherited helpers work through grid,
        // the logs are read through pg.
        grid = pg;
        grid->SetParent(form);
        grid->SetBounds(10, 10, 400, 200);
        grid->SetUseColor(false);
        grid->SetUseFont(false);
        // Images are drawn although the panel is hidden. A test that gives a combo the focus must
        // show the panel first and pump.
        panel->SetVisible(false);
        form->Show();
        Pump();
    }
    // The logs are emptied after PaintAll, so they hold just what DrawControl drew for c. That is
    // why tests can demand exactly one text.
    void PaintImage(TControl* c) {
        PaintAll();
        pg->Texts.clear();
        pg->Frames.clear();
        grid->DrawControl(c, origin);
    }
};

// ---- DrawDBComboBoxPlus
// --------------------------------------------------------------------------

TEST_F(PackImageTest, PlusComboShowsColumnOneOfTheFirstMatchingRow) {
    Make();
    // setup changes one thing from the standard state that the loop restores, and text is what the
    // image must then show. For example, with cell 0,0 changed to "UPS", order 1's "DHL" matches
    // no row and is shown itself.
    struct Case {
        const char* what;
        int order;
        std::function<void()> setup;
        const char* text;
    };
    const Case cases[] = {
        {"found", 1, [] {}, "DHL Worldwide Express"},
        {"differently cased: the value itself", 2, [] {}, "dhl"},
        {"duplicate rows: the first", 3, [] {}, "Mail 1"},
        {"unknown code", 1, [&] { plus->SetCell(0, 0, "UPS"); }, "DHL"},
        {"LookupActive off", 1, [&] { plus->SetLookupActive(false); }, "DHL"},
        {"no data source: the row of an empty code", 1, [&] { plus->SetDataSource(nullptr); },
         "No value"},
        {"a missing field", 1, [&] { plus->SetDataField("Nope"); }, "No value"},
        {"one column: the missing cell reads empty", 1, [&] { plus->SetColCount(1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves to the record before setup runs, then restores every property and the first row
        // that a case may have changed. Only row 0's cells are written back, so a case that
        // touches another row needs its own reset here.
        ASSERT_TRUE(ord->FindKey({std::to_string(c.order)}));
        plus->SetDataSource(ordSource);
        plus->SetDataField("ShipVIA");
        plus->SetLookupActive(true);
        plus->SetColCount(2);
        plus->SetCell(0, 0, "DHL");
        plus->SetCell(1, 0, "DHL Worldwide Express");
        c.setup();
        PaintImage(plus);
        ASSERT_EQ(pg->Texts.size(), 1u);
        EXPECT_EQ(pg->Texts[0].s, c.text);
        // The live control shows what its image shows.
        if (plus->DataSource() && plus->Field()) {
            EXPECT_EQ(plus->Text(), c.text);
        }
    }
}

// Checks both Plus combos against one table, with the live edit rectangle and the image measured
// in the same round. The controls are made once and reused, so each round sets look, NT, border,
// enabled state and button afresh.
TEST_F(PackImageTest, PlusImagesPlaceTheirTextAtTheControlsOffsets) {
    struct Case {
        bool newLook;
        TBorderStyle bs;
        bool button;
        bool disabled, nt;
        TRect text;   // the text rectangle
        int x, y;     // where the text starts, DX and DY added to its left and top
        bool enabled; // text drawn enabled
    };
    // Old look: the test face's margin 3, so the offsets are 1 + 2; new look 1 + 1; none 0.
    SetLook(false);
    // The scroll bar width is read once under each look because the button's width follows it. The
    // look left behind does not matter, as the loop sets its own.
    const int w = GetSystemMetrics(SM_CXVSCROLL);
    SetLook(true);
    const int nw = GetSystemMetrics(SM_CXVSCROLL);
    const Case cases[] = {
        {false, bsSingle, true, false, false, {101, 11, 244 - (w - 1), 34}, 103, 13, true},
        {true, bsSingle, true, false, false, {101, 11, 244 - (nw - 2), 34}, 102, 12, true},
        {false, bsNone, true, false, false, {100, 10, 245 - (w - 1), 35}, 100, 10, true},
        {false, bsSingle, false, false, false, {101, 11, 244, 34}, 103, 13, true},
        {false, bsSingle, true, true, false, {101, 11, 244 - (w - 1), 34}, 103, 13, true},
        {false, bsSingle, true, true, true, {101, 11, 244 - (w - 1), 34}, 103, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "new " << c.newLook << " bs " << c.bs << " button " << c.button
                     << " disabled " << c.disabled << " nt " << c.nt);
        SetLook(c.newLook);
        SetWindowsNT(c.nt);
        // The controls are made in the first round only, after that round's look and NT setting
        // are in force.
        if (!pg) Make();
        for (TCustomEdit* ctl : std::initializer_list<TCustomEdit*>{plus, lplus}) {
            ctl->SetBorderStyle(c.bs);
            ctl->SetEnabled(!c.disabled);
            if (ctl == plus)
                plus->SetShowSpeedButton(c.button);
            else
                lplus->SetShowSpeedButton(c.button);
            // A size message refreshes the offsets, as a resize or font change does.
            ctl->SetBounds(ctl->Left(), ctl->Top(), Integer(ctl->Width() + 1), ctl->Height());
            ctl->SetBounds(ctl->Left(), ctl->Top(), Integer(ctl->Width() - 1), ctl->Height());
            RECT er{};
            ctl->Perform(EM_GETRECT, 0, LPARAM(&er));
            // EM_GETRECT answers in the control's client coordinates, the table holds canvas ones,
            // so cr's corner is taken off: 103 - 100 = 3 pixels in the old look.
            EXPECT_EQ(er.left, c.x - cr.left);
            EXPECT_EQ(er.top, c.y - cr.top);
            PaintImage(ctl);
            ASSERT_EQ(pg->Texts.size(), 1u);
            const auto& t = pg->Texts[0];
            EXPECT_EQ(t.r, c.text);
            EXPECT_EQ(t.r.left + t.dx, c.x);
            EXPECT_EQ(t.r.top + t.dy, c.y);
            // Disabled text is drawn as disabled only with NT on: the last two cases differ in nt
            // alone.
            EXPECT_EQ(t.enabled, c.enabled);
            ASSERT_EQ(pg->Frames.size(), 1u);
            EXPECT_EQ(pg->Frames[0], c.bs);
        }
    }
}

// Cells are addressed column first, then row. Reading outside the list gives an empty string,
// while writing outside the columns raises EListError.
TEST_F(PackImageTest, PlusComboListOperations) {
    Make();
    plus->ClearRows();
    EXPECT_EQ(plus->RowsInUse(), 0);
    EXPECT_EQ(plus->Cell(1, 0), "");
    plus->SetRowCount(6);
    plus->SetColCount(2);
    for (auto [a, b] : {std::pair{"DHL", "DHL Worldwide Express"},
                        {"Emery", "Emery Worldwide"},
                        {"FedEx", "Federal Express"},
                        {"UPS", "United Parcel Service"},
                        {"US Mail", "United States Mail"}})
        plus->AddRow({a, b});
    // AddRow fills unused rows before it grows the list: five additions to six rows leave the
    // count at six. FitList then drops the empty sixth row.
    EXPECT_EQ(plus->RowCount(), 6);
    plus->FitList();
    EXPECT_EQ(plus->RowCount(), 5);
    EXPECT_EQ(plus->Cell(1, 4), "United States Mail");
    EXPECT_EQ(plus->Cell(2, 0), "");
    EXPECT_EQ(plus->Cell(0, 5), "");
    EXPECT_GT(plus->ColWidth(1), plus->ColWidth(0));
    // Appending with no unused row left adds one.
    plus->AddRow({"X", "Y"});
    EXPECT_EQ(plus->RowCount(), 6);
    EXPECT_THROW(plus->SetCell(3, 0, "no"), EListError);
}

// A list fitted to texts wider than the control opens wide enough for every column (inside its
// one-pixel border); a narrow one keeps the control's width.
TEST_F(PackImageTest, PlusComboListOpensWideEnoughForItsFittedColumns) {
    Make();
    panel->SetVisible(true);
    Pump();
    plus->SetFocus();
    Pump();
    for (const char* second : {"United Parcel Service of the seven seas", "U"}) {
        SCOPED_TRACE(second);
        plus->ClearRows();
        plus->SetColCount(2);
        plus->AddRow({"UPS", second});
        plus->FitList();
        // Taken after FitList, which sets the column widths from the texts. The next round clears
        // and refits the list, so the sum must be read again.
        const int columns = plus->ColWidth(0) + plus->ColWidth(1);
        // VK_F1 + 3 is the F4 key. Perform hands the message straight to the control, so the list
        // is open when the call returns and no Pump is needed before the check.
        plus->Perform(WM_KEYDOWN, VK_F1 + 3, 0);
        ASSERT_TRUE(plus->PlusDroppedDown());
        // The 2 is the border, one pixel on either side. Columns of 200 together would need 202,
        // while columns of 100 would leave the list at the combo's 145.
        EXPECT_EQ(plus->DropList()->Width(), std::max(int(plus->Width()), columns + 2));
        plus->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_FALSE(plus->PlusDroppedDown());
    }
    Pump();
}

TEST_F(PackImageTest, PlusComboChoosesAndTypesIntoItsField) {
    Make();
    panel->SetVisible(true);
    Pump();
    ASSERT_TRUE(ord->FindKey({"3"}));
    plus->SetStyle(csIncSearch);
    plus->SetFocus();
    Pump();
    // Typed characters choose the first row whose shown text begins with them.
    char k = 'd';
    // The search ignores case, unlike the matching of a code to its row: a small "d" finds "DHL
    // Worldwide Express", and the field receives the code "DHL".
    plus->Perform(WM_CHAR, WPARAM(k), 0);
    EXPECT_EQ(plus->Value(), "DHL");
    EXPECT_EQ(plus->Text(), "DHL Worldwide Express");
    // Choosing a row puts the dataset into edit state but does not post, so the test posts before
    // it reads the record as stored.
    EXPECT_EQ(ord->State(), dsEdit);
    ord->Post();
    EXPECT_EQ(ord->FieldByName("ShipVIA")->AsString(), "DHL");
    // The list: F4 opens it, Down and Enter choose.
    plus->Perform(WM_KEYDOWN, VK_F1 + 3, 0);
    ASSERT_TRUE(plus->PlusDroppedDown());
    // The list opens on the current row, DHL, so one Down reaches the first "Mail" row.
    plus->Perform(WM_KEYDOWN, VK_DOWN, 0);
    plus->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(plus->PlusDroppedDown());
    EXPECT_EQ(plus->Value(), "Mail");
    ord->Post();
    // Closing and reopening reads the record anew, which shows that the choice reached the table.
    // The position is lost with it, hence the second FindKey.
    ord->Close();
    ord->Open();
    ASSERT_TRUE(ord->FindKey({"3"}));
    EXPECT_EQ(ord->FieldByName("ShipVIA")->AsString(), "Mail");
    EXPECT_EQ(plus->Text(), "Mail 1");
    // Escape closes the list without a change.
    plus->Perform(WM_KEYDOWN, VK_F1 + 3, 0);
    plus->Perform(WM_KEYDOWN, VK_UP, 0);
    plus->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(plus->Value(), "Mail");
    Pump();
}

// ---- DrawDBLookupComboPlus
// -------------------------------------------------------------------------

TEST_F(PackImageTest, PlusLookupSearchesTheTablesCurrentIndex) {
    Make();
    panel->SetVisible(true);
    Pump();
    ASSERT_TRUE(ord->FindKey({"2"}));
    PaintImage(lplus);
    ASSERT_EQ(pg->Texts.size(), 1u);
    EXPECT_EQ(pg->Texts[0].s, "Young");
    EXPECT_EQ(lplus->Text(), "Young");
    EXPECT_EQ(emp->FieldByName("EmpNo")->AsInteger(), 7); // left on the record found
    EXPECT_EQ(emp->IndexName(), "");                      // LookupIndex not applied to it
    // On "byName" the image's search finds nothing: the key; the live control still finds it.
    emp->SetIndexName("byName");
    // The image now looks for 7 among last names, finds none and falls back to the key's text.
    PaintImage(lplus);
    EXPECT_EQ(pg->Texts[0].s, "7");
    EXPECT_EQ(lplus->Text(), "Young");
    // Its list is in LookupIndex order; choosing writes the key.
    lplus->SetFocus();
    Pump();
    lplus->Perform(WM_KEYDOWN, VK_F1 + 3, 0);
    ASSERT_TRUE(lplus->DroppedDown());
    ASSERT_EQ(lplus->ListKeys(), (std::vector<String>{"9", "7", "5"}));
    // Home goes to the first row in name order, Xu, whose key 9 is written on Enter. The index
    // that emp had before stays current.
    lplus->Perform(WM_KEYDOWN, VK_HOME, 0);
    lplus->Perform(WM_KEYDOWN, VK_RETURN, 0);
    ord->Post();
    EXPECT_EQ(ord->FieldByName("EmpNo")->AsInteger(), 9);
    EXPECT_EQ(lplus->Text(), "Xu");
    EXPECT_EQ(emp->IndexName(), "byName");
    Pump();
}

// Closed, Up and Down step to the neighbouring record of the list's order (the grid leaves
// these keys to the control); at either end they change nothing.
TEST_F(PackImageTest, PlusLookupArrowsStepThroughTheClosedList) {
    Make();
    panel->SetVisible(true);
    Pump();
    ASSERT_TRUE(ord->FindKey({"2"})); // EmpNo 7, in the middle of the list's 9, 7, 5
    lplus->SetFocus();
    Pump();
    const struct {
        Word key;
        const char* value;
        const char* text;
    } steps[] = {{VK_DOWN, "5", "Zed"},
                 {VK_DOWN, "5", "Zed"},
                 {VK_UP, "7", "Young"},
                 {VK_UP, "9", "Xu"},
                 {VK_UP, "9", "Xu"}};
    // Each step starts from the value the step before it left. The repeated rows test the two
    // ends: Down on 5 and Up on 9 must leave the text as it is.
    for (const auto& s : steps) {
        lplus->Perform(WM_KEYDOWN, s.key, 0);
        EXPECT_FALSE(lplus->DroppedDown());
        EXPECT_EQ(lplus->Text(), s.text) << s.value;
    }
    // The steps wrote the field without posting, so one Post at the end stores the last value, 9.
    EXPECT_EQ(ord->State(), dsEdit);
    ord->Post();
    EXPECT_EQ(ord->FieldByName("EmpNo")->AsInteger(), 9);
    Pump();
}

// The host's handler replaces the lookup of both lookup images: called once per image with S
// empty, its text drawn, the lookup tables untouched; an invisible control is not asked.
TEST_F(PackImageTest, TheHostsHandlerReplacesBothPackLookups) {
    Make();
    int calls = 0;
    // Takes the place of a host form's handler. It counts through a pointer to the test's local,
    // so both must outlive the paints below.
    struct THost {
        int* calls;
        void Prepare(TObject*, TControl*, String& S) {
            EXPECT_EQ(S, "");
            ++*calls;
            S = "From the host";
        }
    } host{&calls};
    pg->OnPrepareLookup() = TPLXPrepareEvent(&host, &THost::Prepare);
    cust->SetIndexName("ByCompany");
    // Puts emp on EmpNo 9 while the current order holds 5. A lookup that ran in spite of the
    // handler would leave emp on 5 and fail the check below.
    emp->Last();
    for (TControl* c : std::initializer_list<TControl*>{lplus, ww}) {
        PaintImage(c);
        ASSERT_EQ(pg->Texts.size(), 1u);
        EXPECT_EQ(pg->Texts[0].s, "From the host");
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(cust->IndexName(), "ByCompany");
    EXPECT_EQ(emp->FieldByName("EmpNo")->AsInteger(), 9);
    // The control's own Visible counts here, not its parent's: the panel has been hidden all along
    // and the images above were still drawn.
    ww->SetVisible(false);
    PaintImage(ww);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(pg->Texts.empty());
}

// ---- DrawWwDBLookupCombo
// -------------------------------------------------------------------------

TEST_F(PackImageTest, GridPackLookupByCase) {
    Make();
    struct Case {
        const char* what;
        int order;
        std::function<void()> setup;
        const char* text;
        const char* index; // the lookup table's index name after the paint
    };
    const Case cases[] = {
        {"a float key found", 1, [] {}, "Firm 1221", "ByCompany"},
        {"a key not found", 2, [] {}, "9999", "ByCompany"},
        {"no lookup table", 1, [&] { ww->SetLookupTable(nullptr); }, "1221", "ByCompany"},
        {"a closed lookup table", 1, [&] { cust->Close(); }, "1221", "ByCompany"},
        {"Selected empty", 1, [&] { ww->Selected()->Clear(); }, "1221", "ByCompany"},
        {"Selected without a TAB", 1,
         [&] {
             ww->Selected()->Clear();
             ww->Selected()->Add("Company");
         },
         "1221", "ByCompany"},
        {"Selected naming no field: a database error, index back", 1,
         [&] {
             ww->Selected()->Clear();
             ww->Selected()->Add("Nope\t10\tNope");
         },
         "1221", "ByCompany"},
        {"empty LookupField: the current index", 1, [&] { ww->SetLookupField(""); }, "1221",
         "ByCompany"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have closed the table, and it has to be open again before the index
        // is set and the image drawn.
        if (!cust->Active()) cust->Open();
        ww->SetLookupTable(cust);
        ww->SetLookupField("CustNo");
        ww->Selected()->Clear();
        ww->Selected()->Add("Company\t30\tCompany");
        cust->SetIndexName("ByCompany");
        ASSERT_TRUE(ord->FindKey({std::to_string(c.order)}));
        c.setup();
        PaintImage(ww);
        ASSERT_EQ(pg->Texts.size(), 1u);
        EXPECT_EQ(pg->Texts[0].s, c.text);
        EXPECT_TRUE(pg->Texts[0].enabled);
        if (cust->Active()) {
            EXPECT_EQ(cust->IndexName(), c.index);
        }
        // The live text is compared only while a lookup table is attached and open.
        if (ww->LookupTable() && cust->Active()) {
            EXPECT_EQ(ww->Text(), c.text);
        }
    }
    // An index chosen by field names reads empty: after the image the primary index.
    cust->SetIndexFieldNames("Company");
    PaintImage(ww);
    EXPECT_EQ(cust->IndexName(), "");
    EXPECT_EQ(cust->IndexFieldNames(), "");
}

TEST_F(PackImageTest, GridPackLookupGeometry) {
    struct Case {
        bool newLook;
        bool button;
        bool disabled;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, true, false},
                          Case{false, false, false}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.newLook << c.button << c.disabled);
        SetLook(c.newLook);
        // NT stays on for every case, because that is the setting in which the Plus combos draw
        // disabled text as disabled. This combo must not do so.
        SetWindowsNT(true);
        if (!pg) Make();
        ww->SetShowButton(c.button);
        ww->SetEnabled(!c.disabled);
        PaintImage(ww);
        ASSERT_EQ(pg->Texts.size(), 1u);
        const auto& t = pg->Texts[0];
        // The offsets count from inside the one-pixel frame: 101 + 2 = 103 in the old look and 101
        // + 1 = 102 in the new, the same start as in the Plus combos.
        const int m = c.newLook ? 1 : 2;
        EXPECT_EQ(t.dx, m);
        EXPECT_EQ(t.dy, m);
        const int bw = pg->FButtonWidth;
        // With a button the text ends at its left edge plus the inset, without one at the frame,
        // 245 - 1 = 244. A button 17 wide with an inset of 1 would give 245 - 17 + 1 = 229.
        EXPECT_EQ(t.r, (TRect{101, 11, c.button ? 245 - bw + pg->FButtonInset : 244, 34}));
        EXPECT_TRUE(t.enabled); // never grey
        EXPECT_EQ(pg->Frames, std::vector<TBorderStyle>{bsSingle});
    }
}

TEST_F(PackImageTest, GridPackLookupListWritesTheChosenKey) {
    Make();
    panel->SetVisible(true);
    Pump();
    ASSERT_TRUE(ord->FindKey({"1"}));
    EXPECT_EQ(ww->Text(), "Firm 1221");
    ww->SetFocus();
    Pump();
    ww->Perform(WM_KEYDOWN, VK_DOWN, MAKELPARAM(0, 0)); // Alt not held: the list stays shut
    EXPECT_FALSE(ww->DroppedDown());
    ww->Perform(WM_KEYDOWN, VK_F1 + 3, 0);
    ASSERT_TRUE(ww->DroppedDown());
    TColumnDropList* list = ww->DropList();
    ASSERT_EQ(list->Rows.size(), 2u);
    EXPECT_EQ(list->Titles, std::vector<String>{"Company"});
    // The list opens on the row of the current key, 1221, so a single Down and Enter choose 1231.
    EXPECT_EQ(list->ItemIndex(), 0);
    ww->Perform(WM_KEYDOWN, VK_DOWN, 0);
    ww->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(ww->DroppedDown());
    EXPECT_EQ(ww->Text(), "Firm 1231");
    ord->Post();
    EXPECT_EQ(ord->FieldByName("CustNo")->AsString(), "1231");
    // Freeing the lookup table drops the reference.
    delete cust;
    cust = nullptr;
    EXPECT_EQ(ww->LookupTable(), nullptr);
    Pump();
}

// The live controls look like their images inside the control's rectangle when they have no
// focus: frame, text at the offsets, button; both looks, both border styles of the Plus combos.
TEST_F(PackImageTest, TheLiveCombosLookLikeTheirImages) {
    Make();
    ASSERT_TRUE(ord->FindKey({"1"}));
    auto* livePlus = new TDBComboBoxPlus(form);
    auto* liveLookup = new TDBLookupComboPlus(form);
    auto* liveWw = new TwwDBLookupCombo(form);
    const std::pair<TCustomEdit*, TCustomEdit*> pairs[] = {
        {plus, livePlus}, {lplus, liveLookup}, {ww, liveWw}};
    // The live controls sit on the form, as the panel is hidden. The grid ends at 210, so rows
    // starting at 240 and 40 apart keep the 25-pixel controls clear of it and of each other.
    int y = 240;
    for (auto [image, live] : pairs) {
        live->SetParent(form);
        live->SetBounds(20, Integer(y), Integer(cr.right - cr.left), Integer(cr.bottom - cr.top));
        live->Font()->Assign(&face);
        y += 40;
    }
    livePlus->SetDataSource(ordSource);
    livePlus->SetDataField("ShipVIA");
    livePlus->SetLookupActive(true);
    livePlus->SetColCount(2);
    // One row is enough, since the test stays on order 1 with its code "DHL".
    livePlus->AddRow({"DHL", "DHL Worldwide Express"});
    liveLookup->SetDataSource(ordSource);
    liveLookup->SetDataField("EmpNo");
    liveLookup->SetLookupSource(empSource);
    liveLookup->SetLookupDisplay("LastName");
    liveLookup->SetLookupField("EmpNo");
    liveWw->SetDataSource(ordSource);
    liveWw->SetDataField("CustNo");
    liveWw->SetLookupTable(cust);
    liveWw->SetLookupField("CustNo");
    liveWw->Selected()->Add("Company\t30\tCompany");
    for (bool newLook : {false, true})
        for (TBorderStyle bs : {bsSingle, bsNone}) {
            SetLook(newLook);
            for (auto [image, live] : pairs) {
                if (bs == bsNone && image == ww) continue; // always single
                SCOPED_TRACE(testing::Message()
                             << image->ClassName() << " new " << newLook << " bs " << bs);
                for (TCustomEdit* c : {image, live}) {
                    // Image and live control get the same colour, border style and look, so any
                    // pixel that differs comes from the drawing itself.
                    c->SetColor(clAqua);
                    if (image != ww) {
                        if (auto* p = dynamic_cast<TComboBoxPlus*>(c)) p->SetBorderStyle(bs);
                        if (auto* p = dynamic_cast<TDBLookupComboPlus*>(c)) p->SetBorderStyle(bs);
                    }
                }
                live->Invalidate();
                // The live control must have painted itself before its pixels are read from the
                // screen.
                Pump();
                PaintImage(image);
                ASSERT_EQ(pg->Texts.size(), 1u);
                EXPECT_EQ(live->Text(), pg->Texts[0].s);
                HDC screen = GetDC(0);
                POINT o = live->ClientToScreen({0, 0});
                int differ = 0;
                // Compares all 145 x 25 pixels. The image is read from the grid's canvas at cr,
                // the live control from the screen at its client origin, and a single mismatch
                // fails the test.
                for (int yy = 0; yy < cr.bottom - cr.top; ++yy)
                    for (int x = 0; x < cr.right - cr.left; ++x)
                        if (COLORREF(grid->Canvas()->Pixels(cr.left + x, cr.top + yy)) !=
                            GetPixel(screen, o.x + x, o.y + yy))
                            ++differ;
                ReleaseDC(0, screen);
                EXPECT_EQ(differ, 0);
            }
        }
}

} // namespace
