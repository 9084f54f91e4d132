// Record navigation by keys typed in the record panel (RecordKeyDown, FilterRecordKey) and the
// Tab out of the record (TabOutOfRecord), on the grid's test form over eight CUST records.
#include "tests/grid/GridFixture.h"

#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/grids/wwDBComb.h"
#include "platform/grids/wwDBLook.h"
#include "platform/packs/ComboPlus.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/user/WindowSystem.h"

#include <functional>

using namespace win;
using namespace gridtest;

namespace {

const TShiftState kNone{};
const TShiftState kCtrl = TShiftState{} + ssCtrl;
const TShiftState kShift = TShiftState{} + ssShift;

// Every test starts from a grid bound to eight records whose CustNo runs 1 to 8 in table order,
// with one edit inside the record panel to act as the sender of the keys. The grid, table, source,
// panel and form come from the base fixture. Tests call the grid's key handlers directly and then
// read three results: the key left in the variable, the table's state and the current CustNo.
class RecordKeysTest : public GridTest {
  protected:
    TDBEdit* company = nullptr; // on the record panel, bound to Company
    void SetUp() override {
        GridTest::SetUp();
        MakeBoundGrid(8);
        company = new TDBEdit(form);
        company->SetName("CompanyEdit");
        // The parent, not the owner, puts the edit inside the record panel. RecordKeyDown ignores
        // a control that lies elsewhere on the form.
        company->SetParent(panel);
        company->SetBounds(120, 8, 70, 20);
        company->SetDataSource(source);
        company->SetDataField("Company");
        // Appending by Down depends on this option; without it Down on the last record only
        // swallows the key.
        grid->SetOptions(grid->Options() + dgEditing);
        Pump();
    }
    int CustNo() { return table->FieldByName("CustNo")->AsInteger(); }
    // Works by position, so it holds only while the nth record has CustNo n: At(3) goes to the
    // first record and moves on by 2. After a delete the numbers and positions would no longer
    // agree.
    void At(int custNo) {
        table->First();
        table->MoveBy(custNo - 1);
    }
    // Answers the delete confirmation with Answer, logging its text.
    static int& Answer() {
        static int a = IDOK;
        return a;
    }
    static std::vector<std::string>& Boxes() {
        static std::vector<std::string> b;
        return b;
    }
    // Sets the answer and empties the log, so each step sees only its own boxes. The hook that was
    // there before is not kept; the caller has to save and restore it.
    void HookBoxes(int answer) {
        Answer() = answer;
        Boxes().clear();
        // The lambda captures nothing and reaches the log and the answer through the static
        // accessors, so it stays usable after HookBoxes has returned.
        TApplication::MessageBoxProc = [](HWND, const char* text, const char* caption, UINT) {
            Boxes().push_back(std::string(caption) + ": " + text);
            return Answer();
        };
    }
};

TEST_F(RecordKeysTest, KeysMoveInsertCancelAndDeleteByTheTable) {
    const int page = int(grid->VisibleRowCount());
    // With a single visible row, PgDn and PgUp would give the same result as Down and Up and prove
    // nothing.
    ASSERT_GE(page, 2);
    struct Case {
        const char* what;
        std::function<void()> start;
        Word key;
        TShiftState shift;
        int custNo;   // the current record afterwards (0: an inserted one)
        TDataSetState state;
        Longint count; // records afterwards
        Word keyAfter;
    };
    auto mid = [&] { At(3); };
    auto last = [&] { table->Last(); };
    auto appended = [&] { table->Append(); };
    // Insert opens the new record at record 3. Down there has to cancel and end on 3 itself, not
    // move on to 4.
    auto insertedMid = [&] {
        At(3);
        table->Insert();
    };
    // A keyAfter of 0 means the grid used the key; any other value means it was left for the
    // control. The page cases are clamped to the table: with four visible rows, PgDn from 3 gives
    // min(8, 7) = 7 and PgUp gives max(1, -1) = 1.
    const Case cases[] = {
        {"Down", mid, VK_DOWN, kNone, 4, dsBrowse, 8, 0},
        {"Up", mid, VK_UP, kNone, 2, dsBrowse, 8, 0},
        {"PgDn by the visible rows", mid, VK_NEXT, kNone, std::min(8, 3 + page), dsBrowse, 8, 0},
        {"PgUp by the visible rows", mid, VK_PRIOR, kNone, std::max(1, 3 - page), dsBrowse, 8, 0},
        {"Ctrl+Home", mid, VK_HOME, kCtrl, 1, dsBrowse, 8, 0},
        {"Ctrl+End", mid, VK_END, kCtrl, 8, dsBrowse, 8, 0},
        {"Down on the last record appends", last, VK_DOWN, kNone, 0, dsInsert, 8, 0},
        {"Up in the untouched appended record cancels it", appended, VK_UP, kNone, 8, dsBrowse, 8,
         0},
        {"Down in the untouched appended record appends no second", appended, VK_DOWN, kNone, 0,
         dsInsert, 8, 0},
        {"Down in an untouched insert in the middle cancels it", insertedMid, VK_DOWN, kNone, 3,
         dsBrowse, 8, 0},
        {"Shift+Down reaches the control", mid, VK_DOWN, kShift, 3, dsBrowse, 8, VK_DOWN},
        {"Ctrl+Up reaches the control", mid, VK_UP, kCtrl, 3, dsBrowse, 8, VK_UP},
        {"Home without Ctrl", mid, VK_HOME, kNone, 3, dsBrowse, 8, VK_HOME},
        {"Ctrl+Shift+End", mid, VK_END, kCtrl + ssShift, 3, dsBrowse, 8, VK_END},
        {"Del without Ctrl", mid, VK_DELETE, kNone, 3, dsBrowse, 8, VK_DELETE},
        {"another key", mid, VK_LEFT, kNone, 3, dsBrowse, 8, VK_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears an insert or edit that an earlier case may have left open, so that a failure
        // there does not spill into this one.
        if (table->State() != dsBrowse) table->Cancel();
        c.start();
        // The handler changes the key through a reference, so it works on a copy and the table of
        // cases stays constant.
        Word key = c.key;
        grid->RecordKeyDown(company, key, c.shift);
        EXPECT_EQ(key, c.keyAfter);
        EXPECT_EQ(table->State(), c.state);
        if (c.custNo) {
            EXPECT_EQ(CustNo(), c.custNo);
        }
        // Cancelled before counting, so the expected 8 means that nothing was posted by the key.
        if (table->State() == dsInsert) table->Cancel();
        EXPECT_EQ(table->RecordCount(), c.count);
    }
}

TEST_F(RecordKeysTest, ReadOnlyOrNoEditingOnlyMovesAndCtrlDelAsksFirst) {
    // Down on the last record of a read-only grid, or without dgEditing, appends nothing.
    for (int k = 0; k < 2; ++k) {
        // Each round leaves just one obstacle: first read-only with dgEditing on, then writable
        // with dgEditing off. Either alone must stop the append, though the key is still used up.
        grid->SetReadOnly(k == 0);
        grid->SetOptions(k == 0 ? grid->Options() + dgEditing : grid->Options() - dgEditing);
        table->Last();
        Word key = VK_DOWN;
        grid->RecordKeyDown(company, key, kNone);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(table->State(), dsBrowse);
        EXPECT_EQ(CustNo(), 8);
    }
    grid->SetOptions(grid->Options() + dgEditing);
    grid->SetReadOnly(true);

    // Taken before the first HookBoxes call, which overwrites the hook, and put back at the end of
    // the test.
    auto saved = TApplication::MessageBoxProc;
    // Read-only: the key is swallowed, nothing is asked or deleted.
    HookBoxes(IDOK);
    At(2);
    Word key = VK_DELETE;
    grid->RecordKeyDown(company, key, kCtrl);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(table->RecordCount(), 8);
    grid->SetReadOnly(false);
    // Cancel deletes nothing and clears the key; OK deletes.
    HookBoxes(IDCANCEL);
    // Set again before each call, because the previous one left it at 0.
    key = VK_DELETE;
    grid->RecordKeyDown(company, key, kCtrl);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Confirm: Delete record?"}));
    EXPECT_EQ(table->RecordCount(), 8);
    HookBoxes(IDOK);
    key = VK_DELETE;
    grid->RecordKeyDown(company, key, kCtrl);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(table->RecordCount(), 7);
    // Without dgConfirmDelete: at once.
    grid->SetOptions(grid->Options() - dgConfirmDelete);
    // Cancel is the answer here on purpose: if a box did appear, the delete would be refused and
    // the count would stay at 7. Reaching 6 with an empty log shows that nothing was asked.
    HookBoxes(IDCANCEL);
    key = VK_DELETE;
    grid->RecordKeyDown(company, key, kCtrl);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(table->RecordCount(), 6);
    TApplication::MessageBoxProc = saved;
}

TEST_F(RecordKeysTest, OnlyKeysFromInsideTheRecordPanelAndAnOpenDataSetCount) {
    At(3);
    auto* outside = new TEdit(form);
    outside->SetParent(form);
    // One variable serves the first three calls: the two ignored ones must leave it as VK_DOWN for
    // the panel's call to use.
    Word key = VK_DOWN;
    grid->RecordKeyDown(outside, key, kNone); // the grid's sibling
    EXPECT_EQ(key, VK_DOWN);
    grid->RecordKeyDown(nullptr, key, kNone); // nil is no control of the panel
    EXPECT_EQ(key, VK_DOWN);
    grid->RecordKeyDown(panel, key, kNone); // the record panel itself counts
    EXPECT_EQ(key, 0);
    EXPECT_EQ(CustNo(), 4);
    key = VK_DOWN;
    // Unlike nil, a sender that is not a control at all raises an exception. The key is not reset
    // afterwards, so the last check also shows that the exception left it unchanged.
    EXPECT_THROW(grid->RecordKeyDown(table, key, kNone), EInvalidCast);
    table->Close();
    grid->RecordKeyDown(company, key, kNone);
    EXPECT_EQ(key, VK_DOWN);
}

TEST_F(RecordKeysTest, TypedTextCountsBeforeUpAndAFailingPostKeepsUpsKey) {
    // Typed into an appended record (the key field), then Up: the record is posted, not
    // cancelled as untouched.
    auto* number = new TDBEdit(form);
    number->SetParent(panel);
    number->SetBounds(10, 8, 40, 20);
    number->SetDataSource(source);
    number->SetDataField("CustNo");
    table->Append();
    number->SetFocus();
    Pump();
    // Confirms the starting point: the appended record still counts as untouched, so Up would
    // cancel it if nothing were typed.
    ASSERT_FALSE(table->Modified());
    // Queued characters go to the focused control when the queue is pumped, which is why the edit
    // takes the focus first.
    for (char ch : std::string("99")) user::QueueChar(ch);
    Pump();
    ASSERT_EQ(number->Text(), "99");
    Word key = VK_UP;
    grid->RecordKeyDown(number, key, kNone);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(table->State(), dsBrowse);
    // Eight records plus the posted one; a cancel would have left 8.
    EXPECT_EQ(table->RecordCount(), 9);
    // 99 is above the keys 1 to 8, so the new record is the last one, whichever record Up made
    // current.
    table->Last();
    EXPECT_EQ(CustNo(), 99);

    // A post that fails: Up's key stays, Down's is already 0.
    struct Refuse {
        void BeforePost(TDataSet*) { throw EDatabaseError("refused"); }
    } refuse;
    table->BeforePost = TDataSetNotifyEvent(&refuse, &Refuse::BeforePost);
    for (Word k : {Word(VK_UP), Word(VK_DOWN)}) {
        At(3);
        table->Edit();
        // The changed field makes leaving the record require a post, which the handler then
        // refuses.
        table->FieldByName("City")->SetAsString("Elsewhere");
        key = k;
        EXPECT_THROW(grid->RecordKeyDown(company, key, kNone), EDatabaseError);
        EXPECT_EQ(key, k == VK_UP ? Word(VK_UP) : Word(0));
        // Drops the refused change; otherwise At(3) in the next round would try to post it and
        // raise outside the expected place.
        table->Cancel();
    }
    // The handler points at a local object, so it must be removed before that object goes out of
    // scope.
    table->BeforePost = nullptr;
}

TEST_F(RecordKeysTest, FilterLeavesTheKeysOfListsCombosLookupsAndMemos) {
    struct Case {
        const char* cls;
        bool moves;
    };
    // False marks classes whose Down stays with the control, leaving record 3 current; true marks
    // those where the grid takes it and moves to 4. Similar names do not decide it:
    // TDBLookupComboPlus keeps its key, TDBComboBoxPlus does not.
    const Case cases[] = {
        {"TDBComboBox", false},      {"TwwDBComboBox", false},     {"TDBLookupCombo", false},
        {"TDBListBox", false},       {"TDBLookupList", false},     {"TwwDBLookupCombo", false},
        {"TDBLookupComboPlus", false}, {"TDBMemo", false},         {"TDBEdit", true},
        {"TDBCheckBox", true},       {"TDBComboBoxPlus", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // Controls are created by class name through the registry, so a class that is not
        // registered stops the test here.
        const TClassEntry* entry = FindClassEntry(c.cls);
        ASSERT_TRUE(entry && entry->Factory);
        auto* control = dynamic_cast<TWinControl*>(entry->Factory(form));
        ASSERT_NE(control, nullptr);
        control->SetParent(panel);
        At(3);
        Word key = VK_DOWN;
        grid->FilterRecordKey(control, key, kNone);
        EXPECT_EQ(key, c.moves ? Word(0) : Word(VK_DOWN));
        EXPECT_EQ(CustNo(), c.moves ? 4 : 3);
        delete control;
    }
    // Nil and non-windowed senders are ignored.
    auto* label = new TLabel(form);
    // The label sits inside the record panel, so it is ignored for having no window, not for its
    // place.
    label->SetParent(panel);
    Word key = VK_DOWN;
    grid->FilterRecordKey(label, key, kNone);
    grid->FilterRecordKey(nullptr, key, kNone);
    EXPECT_EQ(key, VK_DOWN);
}

TEST_F(RecordKeysTest, TabOutOfTheRecordMovesOnlyFromTheBoundaryWithoutAClick) {
    auto* sentinel = new TEdit(form);
    sentinel->SetParent(form);
    sentinel->SetBounds(300, 300, 40, 20);
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(350, 300, 40, 20);
    Pump();
    struct Case {
        const char* what;
        std::function<void()> start;
        TWinControl* active;
        bool forward;
        int custNo;
        bool focused; // the focus control got the focus
    };
    // A move needs the active control to be the sentinel, which stands for the boundary. At either
    // end of the table the record stays but the focus still goes to the company edit. Going back
    // from an untouched insert at 3 only cancels it, so the result is 3, not 2.
    const Case cases[] = {
        {"forward", [&] { At(3); }, sentinel, true, 4, true},
        {"forward from the last record appends nothing", [&] { table->Last(); }, sentinel, true, 8,
         true},
        {"backward", [&] { At(3); }, sentinel, false, 2, true},
        {"backward on the first record", [&] { table->First(); }, sentinel, false, 1, true},
        {"not at the boundary", [&] { At(3); }, other, true, 3, false},
        {"backward in an untouched insert cancels it", [&] { At(3), table->Insert(); }, sentinel,
         false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (table->State() != dsBrowse) table->Cancel();
        // Moves the focus away from the company edit, so finding it there afterwards can only be
        // the work of the call.
        other->SetFocus();
        c.start();
        grid->TabOutOfRecord(c.active, sentinel, company, c.forward);
        EXPECT_EQ(table->State(), dsBrowse);
        EXPECT_EQ(CustNo(), c.custNo);
        EXPECT_EQ(GetFocus() == company->Handle(), c.focused);
    }
    // A left click on the host sets the flag: no move. Only setting an active control other
    // than the grid clears it.
    At(3);
    other->SetFocus();
    grid->NotifyParentEvent(WM_LBUTTONDOWN);
    for (Word code : {Word(WM_RBUTTONDOWN), Word(WM_CREATE)}) grid->NotifyParentEvent(code);
    grid->TabOutOfRecord(sentinel, sentinel, company, true);
    EXPECT_EQ(CustNo(), 3);
    grid->SetTabStop(true);
    grid->SetFocus();
    // The next WM_SETFOCUS must arrive while the grid itself is the active control, the case in
    // which the click flag has to survive.
    ASSERT_EQ(Screen->ActiveControl(), grid);
    grid->NotifyParentEvent(WM_SETFOCUS);
    grid->TabOutOfRecord(sentinel, sentinel, company, true);
    EXPECT_EQ(CustNo(), 3);
    other->SetFocus();
    grid->NotifyParentEvent(WM_SETFOCUS);
    grid->TabOutOfRecord(sentinel, sentinel, company, true);
    // With another control active, the same notification clears the flag, and the call that twice
    // left record 3 in place now moves to 4.
    EXPECT_EQ(CustNo(), 4);
}

} // namespace
