// The lookup combo and the lookup list on a small form: ORD (orders with a float key CustNo)
// bound to the controls, CUST (the lookup table) as their lookup source.
#include "platform/dbctrls/DBLookup.h"
#include "DBCtrlsFixture.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/user/User.h"
#include "tests/platform/db/engine/TestDir.h"
#include "tests/platform/vcl/VclFixture.h"

#include "platform/db/engine/Table.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace win;

namespace {

std::string Two(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

// CUST: CustNo 1010, 1020, ... (float, primary), Company "Firm 01".., City "City 01"...
void MakeCust(const std::string& dir, int count) {
    dbe::TableDef def{"CUST",
                      {{"CustNo", dbe::FieldType::Float, 0, true},
                       {"Company", dbe::FieldType::String, 30},
                       {"City", dbe::FieldType::String, 20}},
                      {{"", {"CustNo"}, dbe::ixPrimary}}};
    dbe::Table::Create(dir + "/CUST.DB", def);
    auto t = dbe::Table::Open(dir, "CUST.DB");
    for (int i = 1; i <= count; ++i)
        t->Insert(
            {double(1000 + 10 * i), std::string("Firm " + Two(i)), std::string("City " + Two(i))});
}

// ORD: OrderNo 1..n (integer, primary) with the customer keys given (NaN: null).
void MakeOrd(const std::string& dir, const std::vector<dbe::Value>& keys) {
    dbe::TableDef def{
        "ORD",
        {{"OrderNo", dbe::FieldType::Integer, 0, true}, {"CustNo", dbe::FieldType::Float, 0}},
        {{"", {"OrderNo"}, dbe::ixPrimary}}};
    dbe::Table::Create(dir + "/ORD.DB", def);
    auto t = dbe::Table::Open(dir, "ORD.DB");
    for (size_t i = 0; i < keys.size(); ++i) t->Insert({int64_t(i + 1), keys[i]});
}

class DBLookupTest : public vcltest::VclTest {
  protected:
    vcltest::TProbeForm* form = nullptr;
    TTable* ord = nullptr;
    TTable* cust = nullptr;
    TDataSource* ordSource = nullptr;
    TDataSource* custSource = nullptr;
    TDBLookupCombo* combo = nullptr;
    TDBLookupList* list = nullptr;
    std::string dir;

    void SetUp() override {
        VclTest::SetUp();
        InitDBTables();
        InitDBLookup();
        dir = FreshTestDir();
    }

    // Orders 1: 1030 (Firm 03), 2: 9999 (no such customer), 3: null, 4: 1200 (Firm 20).
    void MakeForm(int customers = 20, bool readOnly = false) {
        MakeCust(dir, customers);
        MakeOrd(dir, {1030.0, 9999.0, dbe::Value{}, 1200.0});
        form = MakeForm_();
        ord = MakeTable("Ord", "ORD.DB", readOnly);
        cust = MakeTable("Cust", "CUST.DB", false);
        ordSource = MakeSource("OrdSource", ord);
        custSource = MakeSource("CustSource", cust);
        combo = new TDBLookupCombo(form);
        combo->SetName("Combo");
        combo->SetParent(form);
        combo->SetBounds(10, 10, 120, 25);
        list = new TDBLookupList(form);
        list->SetName("List");
        list->SetParent(form);
        list->SetBounds(10, 50, 120, 100);
        Bind(combo);
        Bind(list);
        form->Show();
        Pump();
    }
    template <typename C> void Bind(C* c) {
        c->SetDataSource(ordSource);
        c->SetDataField("CustNo");
        c->SetLookupSource(custSource);
        c->SetLookupDisplay("Company");
        c->SetLookupField("CustNo");
    }
    vcltest::TProbeForm* MakeForm_() {
        auto* f = VclTest::MakeForm();
        f->SetBounds(0, 0, 400, 300);
        return f;
    }
    TTable* MakeTable(const char* name, const char* file, bool readOnly) {
        auto* t = new TTable(form);
        t->SetName(name);
        t->SetDatabaseName(dir);
        t->SetTableName(file);
        t->SetReadOnly(readOnly);
        t->Open();
        return t;
    }
    TDataSource* MakeSource(const char* name, TDataSet* ds) {
        auto* s = new TDataSource(form);
        s->SetName(name);
        s->SetDataSet(ds);
        return s;
    }
    void GotoOrder(int n) {
        ASSERT_TRUE(ord->FindKey({std::to_string(n)}));
        Pump();
    }
    String Highlighted() { return list->DisplayValue(); }
    double CustNoOf(int order) {
        ord->CheckBrowseMode();
        EXPECT_TRUE(ord->FindKey({std::to_string(order)}));
        return ord->FieldByName("CustNo")->AsFloat();
    }
    static void AltKey(UINT vk) {
        user::QueueKey(VK_MENU, true);
        user::QueueKey(vk, true);
        user::QueueKey(vk, false);
        user::QueueKey(VK_MENU, false);
        Pump();
    }
};

// ---- the stored form --------------------------------------------------------------------------

class LookupRegistration : public dbctrlstest::DBCtrlsTest {
  protected:
    void SetUp() override {
        DBCtrlsTest::SetUp();
        InitDBLookup();
        RegisterClass<vcltest::TProbeForm>();
    }
    template <typename T> T* Get(const char* name) { return As<T>(form->FindComponent(name)); }
};

TEST_F(LookupRegistration, ReadsTheStoredFormsPropertiesOverTheSampleTables) {
    String tables;
    for (const char* t : {"ORDERS", "CUSTOMER", "EMPLOYEE"})
        tables += String("object ") + t + ": TTable\n DatabaseName = '" + dir +
                  "'\n TableName = '" + t + ".DB'\n Active = True\n end\n object " + t +
                  "Source: TDataSource\n DataSet = " + t + "\n end\n";
    TReader::ReadRootComponent(
        form,
        "object Form: TProbeForm\n" + tables +
            "object DBLookupCombo1: TDBLookupCombo\n DataSource = ORDERSSource\n"
            " DataField = 'CustNo'\n LookupSource = CUSTOMERSource\n"
            " LookupDisplay = 'Company'\n LookupField = 'CustNo'\n end\n"
            "object DBLookupList1: TDBLookupList\n DataSource = ORDERSSource\n"
            " DataField = 'EmpNo'\n LookupSource = EMPLOYEESource\n"
            " LookupDisplay = 'LastName'\n LookupField = 'EmpNo'\n BorderStyle = bsNone\n"
            " Options = [loColLines, loTitles]\n ReadOnly = True\n end\n"
            "object C: TDBLookupCombo end\n object L: TDBLookupList end\n"
            "end\n",
        "lookup.dfm");
    auto* combo = Get<TDBLookupCombo>("DBLookupCombo1");
    auto* list = Get<TDBLookupList>("DBLookupList1");
    EXPECT_EQ(combo->DataSource(), Get<TDataSource>("ORDERSSource"));
    EXPECT_EQ(combo->DataField(), "CustNo");
    EXPECT_EQ(combo->LookupSource(), Get<TDataSource>("CUSTOMERSource"));
    EXPECT_EQ(combo->LookupDisplay(), "Company");
    EXPECT_EQ(combo->LookupField(), "CustNo");
    EXPECT_EQ(list->LookupSource(), Get<TDataSource>("EMPLOYEESource"));
    EXPECT_EQ(list->DataField(), "EmpNo");
    EXPECT_EQ(list->LookupDisplay(), "LastName");
    EXPECT_EQ(list->LookupField(), "EmpNo");
    EXPECT_EQ(list->BorderStyle(), bsNone);
    EXPECT_EQ(list->Options(), (TDBLookupListOptions{loColLines, loTitles}));
    EXPECT_TRUE(list->ReadOnly());
    // Defaults.
    auto* c = Get<TDBLookupCombo>("C");
    auto* l = Get<TDBLookupList>("L");
    EXPECT_EQ(c->DataSource(), nullptr);
    EXPECT_EQ(c->LookupSource(), nullptr);
    EXPECT_EQ(c->LookupDisplay(), "");
    EXPECT_TRUE(c->Options().Empty());
    EXPECT_EQ(c->DropDownCount(), 8);
    EXPECT_EQ(l->BorderStyle(), bsSingle);
    EXPECT_TRUE(l->Options().Empty());
    EXPECT_FALSE(l->ReadOnly());

    // After loading, the combo shows the company of the first order's customer (a float key).
    TTable* orders = Get<TTable>("ORDERS");
    String custNo = orders->FieldByName("CustNo")->AsString();
    TTable own(nullptr);
    own.SetDatabaseName(dir);
    own.SetTableName("CUSTOMER.DB");
    own.Open();
    ASSERT_TRUE(own.FindKey({custNo}));
    EXPECT_EQ(combo->Text(), own.FieldByName("Company")->DisplayText());
    EXPECT_NE(combo->Text(), custNo);
}

// ---- what both controls show -------------------------------------------------------------------

struct LookupCase {
    const char* name;
    int order;
    const char* display; // LookupDisplay
    bool lookupSource;
    const char* comboText;
    const char* listHighlight; // "" for none
    std::vector<String> listColumns;
};

TEST_F(DBLookupTest, BothControlsShowTheLookupRecordOfTheirKey) {
    const LookupCase cases[] = {
        {"key found", 1, "Company", true, "Firm 03", "Firm 03", {"Firm 03"}},
        {"key missing", 2, "Company", true, "9999", "", {}},
        {"null key", 3, "Company", true, "", "", {}},
        {"no lookup source", 1, "Company", false, "1030", "", {}},
        {"two names", 1, "Company;City", true, "Firm 03", "Firm 03", {"Firm 03", "City 03"}},
        {"empty display: the key field", 4, "", true, "1200", "1200", {"1200"}},
    };
    MakeForm();
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        combo->SetLookupSource(c.lookupSource ? custSource : nullptr);
        list->SetLookupSource(c.lookupSource ? custSource : nullptr);
        combo->SetLookupDisplay(c.display);
        list->SetLookupDisplay(c.display);
        GotoOrder(c.order);
        EXPECT_EQ(combo->Text(), c.comboText);
        EXPECT_EQ(Highlighted(), c.listHighlight);
        if (!c.listColumns.empty()) {
            ASSERT_GE(list->SelectedRow(), 0);
            EXPECT_EQ(list->Rows()[size_t(list->SelectedRow())].Displays, c.listColumns);
            EXPECT_EQ(list->ColCount(), Longint(c.listColumns.size()));
        } else {
            EXPECT_EQ(list->SelectedRow(), -1);
        }
    }
}

TEST_F(DBLookupTest, WithoutAnActiveSourceOrFieldTheyShowNothing) {
    MakeForm();
    GotoOrder(1);
    combo->SetDataField("NoSuchField");
    list->SetDataField("NoSuchField");
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(list->SelectedRow(), -1);
    combo->SetDataField("CustNo");
    list->SetDataField("CustNo");
    EXPECT_EQ(combo->Text(), "Firm 03");
    ord->Close();
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(list->SelectedRow(), -1);
    // No input either: a key changes nothing.
    combo->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(combo->Text(), "");
}

TEST_F(DBLookupTest, FollowsMovesOfItsDatasetMadeElsewhere) {
    MakeForm();
    GotoOrder(1);
    EXPECT_EQ(combo->Text(), "Firm 03");
    ord->Last();
    Pump();
    EXPECT_EQ(combo->Text(), "Firm 20");
    EXPECT_EQ(Highlighted(), "Firm 20");
    // A value written by code shows at once.
    ord->Edit();
    ord->FieldByName("CustNo")->SetAsString("1050");
    EXPECT_EQ(combo->Text(), "Firm 05");
    EXPECT_EQ(Highlighted(), "Firm 05");
    ord->Cancel();
    EXPECT_EQ(combo->Text(), "Firm 20");
}

// The record images move the lookup table at every paint; what the controls show stays.
TEST_F(DBLookupTest, MovingTheLookupTableChangesNothingShown) {
    MakeForm();
    GotoOrder(1);
    std::vector<String> before;
    for (const TLookupRow& r : list->Rows()) before.push_back(r.Key);
    ASSERT_TRUE(cust->FindKey({"1150"}));
    cust->Last();
    cust->Prior();
    Pump();
    EXPECT_EQ(combo->Text(), "Firm 03");
    EXPECT_EQ(Highlighted(), "Firm 03");
    std::vector<String> after;
    for (const TLookupRow& r : list->Rows()) after.push_back(r.Key);
    EXPECT_EQ(after, before);
    // The controls' own searches put the lookup table back where it stood.
    EXPECT_EQ(cust->FieldByName("CustNo")->AsString(), "1190");
    GotoOrder(4);
    EXPECT_EQ(combo->Text(), "Firm 20");
    EXPECT_EQ(cust->FieldByName("CustNo")->AsString(), "1190");
}

// ---- choosing ----------------------------------------------------------------------------------

TEST_F(DBLookupTest, TheComboDropsItsListByKeysAndButtonAndChoiceWritesTheKey) {
    MakeForm();
    GotoOrder(1);
    combo->SetFocus();
    AltKey(VK_DOWN);
    ASSERT_TRUE(combo->DroppedDown());
    TDBLookupList* drop = combo->ListWindow();
    // A child of the form, under the combo, its highlight on the combo's record.
    EXPECT_EQ(GetParent(drop->Handle()), form->Handle());
    EXPECT_EQ(drop->Top(), combo->Top() + combo->Height());
    EXPECT_EQ(drop->DisplayValue(), "Firm 03");
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(combo->Text(), "Firm 03"); // nothing written while the list is open
    Key(VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Firm 05");
    EXPECT_EQ(CustNoOf(1), 1050.0);

    // F4 opens, Escape closes without a choice.
    GotoOrder(1);
    combo->SetFocus();
    Key(VK_F1 + 3);
    ASSERT_TRUE(combo->DroppedDown());
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Firm 05");

    // The button is a child window no control owns, with the arrow; a click on it drops the
    // list, a click on a row of the list chooses it.
    HWND button = combo->ButtonHandle();
    ASSERT_NE(button, HWND(0));
    EXPECT_EQ(FindControl(button), nullptr);
    EXPECT_EQ(GetParent(button), combo->Handle());
    RECT br;
    GetWindowRect(button, &br);
    EXPECT_EQ(br.right - br.left, combo->ButtonWidth());
    user::QueueMouse(user::Mouse::Move, (br.left + br.right) / 2, (br.top + br.bottom) / 2);
    user::QueueMouse(user::Mouse::LeftDown, (br.left + br.right) / 2, (br.top + br.bottom) / 2);
    user::QueueMouse(user::Mouse::LeftUp, (br.left + br.right) / 2, (br.top + br.bottom) / 2);
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    combo->CloseUp(false);
    // A click posted to the button, as the grid forwards one, drops the list too.
    PostMessage(button, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
    PostMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    drop = combo->ListWindow();
    int r = drop->SelectedRow();
    ASSERT_GE(r, 0);
    ASSERT_LT(r + 1, int(drop->Rows().size()));
    String next = drop->Rows()[size_t(r + 1)].Displays.front();
    TRect cell = drop->CellRect(0, r + 1);
    POINT p = drop->ClientToScreen({cell.left + 5, (cell.top + cell.bottom) / 2});
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
    user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), next);
}

// A list closed and a combo freed before the queue is read: nothing is left behind (the test
// build checks for leaks).
TEST_F(DBLookupTest, AClosedListGoesWithItsCombo) {
    MakeForm();
    GotoOrder(1);
    combo->SetFocus();
    AltKey(VK_DOWN);
    ASSERT_TRUE(combo->DroppedDown());
    combo->CloseUp(true);
    combo->DropDown();
    combo->CloseUp(false);
    delete combo;
    Pump();
    EXPECT_EQ(ord->FieldByName("CustNo")->AsString(), "1030");
}

TEST_F(DBLookupTest, UpAndDownChooseTheNeighbouringLookupRecords) {
    MakeForm();
    GotoOrder(1);
    combo->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(combo->Text(), "Firm 04");
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(combo->Text(), "Firm 02");
    EXPECT_EQ(Highlighted(), "Firm 03"); // the choice is the combo's until it is written
    list->SetFocus();                    // leaving the combo writes it
    EXPECT_EQ(Highlighted(), "Firm 02");
    Key(VK_DOWN);
    EXPECT_EQ(Highlighted(), "Firm 03");
    EXPECT_EQ(CustNoOf(1), 1030.0); // the post asks the list for its choice
    EXPECT_EQ(combo->Text(), "Firm 03");
    // Escape drops a pending choice: the field's key shows again.
    GotoOrder(4);
    combo->SetFocus();
    Key(VK_UP);
    EXPECT_EQ(combo->Text(), "Firm 19");
    Key(VK_ESCAPE);
    EXPECT_EQ(combo->Text(), "Firm 20");
    list->SetFocus();
    Key(VK_UP);
    EXPECT_EQ(Highlighted(), "Firm 19");
    Key(VK_ESCAPE);
    EXPECT_EQ(Highlighted(), "Firm 20");
    combo->SetFocus();
    EXPECT_EQ(CustNoOf(4), 1200.0);
}

// On the old look the list has no WS_BORDER: it draws its border in its client area, and the
// bar's own outline is the border on its side, with the rows inside.
TEST_F(DBLookupTest, OnTheOldLookTheListDrawsItsBorderBesideTheBar) {
    MakeForm(20);
    ASSERT_FALSE(NewLookActive);
    HWND h = list->Handle();
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_BORDER);
    RECT c;
    GetClientRect(h, &c);
    EXPECT_EQ(c.right, list->Width() - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(c.bottom, list->Height());
    // Left, top, bottom in the client area; beside the up arrow the bar's left outline.
    for (POINT p :
         {POINT{0, 0}, POINT{0, 50}, POINT{50, 0}, POINT{50, c.bottom - 1}, POINT{c.right, 5}})
        EXPECT_EQ(vcltest::ScreenPixel(list->ClientToScreen(p)), RGB(0, 0, 0)) << p.x << "," << p.y;
    // The rows start below the top border: the first row's last pixel row is its own.
    const int row = list->DefaultRowHeight();
    for (auto [y, chosen] : {std::pair{row + 1, 1}, std::pair{row, 0}}) {
        PostMessage(h, WM_LBUTTONDOWN, 0, MAKELPARAM(5, y));
        PostMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(5, y));
        Pump();
        EXPECT_EQ(list->SelectedRow(), chosen) << "a click at " << y;
    }
}

TEST_F(DBLookupTest, TheListScrollsOnlyAsFarAsTheHighlightNeeds) {
    MakeForm();
    GotoOrder(1);
    int page = list->PageRows();
    ASSERT_GT(page, 2);
    ASSERT_EQ(int(list->Rows().size()), page);
    list->SetFocus();
    Key(VK_HOME);
    EXPECT_EQ(Highlighted(), "Firm 01");
    EXPECT_EQ(list->SelectedRow(), 0);
    for (int i = 1; i < page; ++i) Key(VK_DOWN);
    EXPECT_EQ(list->SelectedRow(), page - 1);
    EXPECT_EQ(list->Rows().front().Displays.front(), "Firm 01");
    Key(VK_DOWN);
    EXPECT_EQ(list->SelectedRow(), page - 1);
    EXPECT_EQ(list->Rows().front().Displays.front(), "Firm 02");
    Key(VK_END);
    EXPECT_EQ(Highlighted(), "Firm 20");
    EXPECT_EQ(list->SelectedRow(), page - 1);
    // A click chooses the row under the mouse.
    TRect cell = list->CellRect(0, 0);
    POINT p = list->ClientToScreen({cell.left + 5, (cell.top + cell.bottom) / 2});
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
    user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
    Pump();
    EXPECT_EQ(list->SelectedRow(), 0);
    // So does a click posted to its window, as the grid forwards one.
    TRect second = list->CellRect(0, 1);
    PostMessage(list->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, second.top + 2));
    PostMessage(list->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, second.top + 2));
    Pump();
    EXPECT_EQ(list->SelectedRow(), 1);
    String chosen = list->Rows()[1].Displays.front();
    combo->SetFocus();
    EXPECT_EQ(combo->Text(), chosen);
}

TEST_F(DBLookupTest, AReadOnlyDatasetTakesNoChoice) {
    MakeForm(20, true);
    GotoOrder(1);
    combo->SetFocus();
    Key(VK_DOWN);
    AltKey(VK_DOWN);
    if (combo->DroppedDown()) {
        Key(VK_DOWN);
        Key(VK_RETURN);
    }
    list->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(combo->Text(), "Firm 03");
    EXPECT_EQ(Highlighted(), "Firm 03");
    EXPECT_EQ(ord->State(), dsBrowse);
    EXPECT_EQ(CustNoOf(1), 1030.0);
    // The control's own ReadOnly does the same on a table that can be written.
}

TEST_F(DBLookupTest, ControlReadOnlyTakesNoChoice) {
    MakeForm();
    GotoOrder(1);
    combo->SetReadOnly(true);
    list->SetReadOnly(true);
    combo->SetFocus();
    Key(VK_DOWN);
    list->SetFocus();
    Key(VK_DOWN);
    EXPECT_EQ(combo->Text(), "Firm 03");
    EXPECT_EQ(ord->State(), dsBrowse);
}

// ---- windows -----------------------------------------------------------------------------------

TEST_F(DBLookupTest, WindowClassesCursorsAndTheListsScrollRange) {
    MakeForm(20);
    char name[60];
    WNDCLASS wc;
    ASSERT_GT(GetClassName(combo->Handle(), name, sizeof name), 0);
    EXPECT_STREQ(name, "TDBLookupCombo");
    ASSERT_TRUE(GetClassInfo(HInstance, name, &wc));
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_IBEAM));
    ASSERT_GT(GetClassName(combo->ButtonHandle(), name, sizeof name), 0);
    ASSERT_TRUE(GetClassInfo(HInstance, name, &wc)); // a system class, found under 0
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
    ASSERT_GT(GetClassName(list->Handle(), name, sizeof name), 0);
    EXPECT_STREQ(name, "TDBLookupList");
    ASSERT_TRUE(GetClassInfo(HInstance, name, &wc));
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));

    EXPECT_TRUE(GetWindowLong(list->Handle(), GWL_STYLE) & WS_VSCROLL);
    int lo = 0, hi = 0;
    GetScrollRange(list->Handle(), SB_VERT, &lo, &hi);
    EXPECT_NE(lo, hi); // twenty records do not fit
    // Three records fit: no range, and a drop-down list as long as the table.
    std::string small = dir + "/small";
    std::filesystem::create_directories(small);
    MakeCust(small, 3);
    auto* t = new TTable(form);
    t->SetDatabaseName(small);
    t->SetTableName("CUST.DB");
    t->Open();
    list->SetLookupSource(MakeSource("Small", t));
    GetScrollRange(list->Handle(), SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, hi);
    EXPECT_EQ(list->Rows().size(), 3u);
    combo->SetLookupSource(list->LookupSource());
    combo->SetFocus();
    AltKey(VK_DOWN);
    ASSERT_TRUE(combo->DroppedDown());
    TDBLookupList* drop = combo->ListWindow();
    EXPECT_EQ(drop->Rows().size(), 3u);
    EXPECT_EQ(drop->PageRows(), 3);
    RECT c;
    GetClientRect(drop->Handle(), &c);
    EXPECT_EQ(c.bottom, 3 * drop->DefaultRowHeight());
    GetScrollRange(drop->Handle(), SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, hi);
}

} // namespace
