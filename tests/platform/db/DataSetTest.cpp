/*
 * Moves, edits, inserts and deletes through a TTable over a small scratch table, and checks both
 * the record it stands on and what attached data links see and hear. A link reaches the table
 * through a TDataSource and shows a window of its buffered rows, so many checks pair the current
 * Num with the link's rows and active row. The fixture opens twelve records with a link of five
 * rows, and its log starts empty. Later tests use one buffer, handlers that call back into the
 * dataset, a writer process that is killed, and a field link.
 */
#include "tests/platform/db/DbFixture.h"

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Rows = std::vector<int>;

class DataSetTest : public DbTest {
  protected:
    // NUMS with twelve records, a source and a link of five buffers.
    void SetUp() override {
        // Creates the scratch directory that OpenNums writes into, so it has to run first.
        DbTest::SetUp();
        table = OpenNums(12);
        source.SetDataSet(table.get());
        link.SetBufferCount(5);
        link.SetDataSource(&source);
        // Drops the notices caused by attaching, so that a test sees only those of its own steps.
        link.log.clear();
    }
    int Num() { return table->FieldByName("Num")->AsInteger(); }
    // Every Num of the table in the order of the index in use, read by a second table.
    Rows Stored() {
        // A second table has a cursor of its own, so reading everything here moves neither the
        // tested table nor its link.
        auto t = Table("NUMS.DB");
        t->Open();
        Rows r;
        for (t->First(); !t->Eof(); t->Next()) r.push_back(t->FieldByName("Num")->AsInteger());
        return r;
    }

    // Members are destroyed in reverse order: link, source, table. Neither the link nor the source
    // outlives what it is attached to.
    std::unique_ptr<TTable> table;
    TDataSource source{nullptr};
    TLogLink link;
};

TEST_F(DataSetTest, MovesAcrossBufferWindowsAndBothEnds) {
    // Each step: the move, then Num, Bof, Eof, the link's active row and the rows it shows.
    struct Step {
        const char* what;
        Longint distance; // MoveBy distance; 100 = Last, -100 = First
        Longint moved;
        int num;
        bool bof, eof;
        Integer active;
        Rows rows;
    };
    // The steps build on each other, each starting where the one above ended. The window shifts
    // only as far as it must: from Num 5 on the bottom row of 1..5, one step shows 2..6, and from
    // Num 10 in 8..12, five steps back put Num 5 on the top row of 5..9. Landing on the last
    // record does not set Eof. Only the next move, which gets nowhere and returns 0, does.
    const Step steps[] = {
        {"open", 0, 0, 1, true, false, 0, {1, 2, 3, 4, 5}},
        {"next", 1, 1, 2, false, false, 1, {1, 2, 3, 4, 5}},
        {"to the window's end", 3, 3, 5, false, false, 4, {1, 2, 3, 4, 5}},
        {"past the window", 1, 1, 6, false, false, 4, {2, 3, 4, 5, 6}},
        {"to the last record", 6, 6, 12, false, false, 4, {8, 9, 10, 11, 12}},
        {"past the end", 1, 0, 12, false, true, 4, {8, 9, 10, 11, 12}},
        {"back inside", -2, -2, 10, false, false, 2, {8, 9, 10, 11, 12}},
        {"back past the window", -5, -5, 5, false, false, 0, {5, 6, 7, 8, 9}},
        {"far past the start", -50, -4, 1, true, false, 0, {1, 2, 3, 4, 5}},
        {"far past the end", 50, 11, 12, false, true, 4, {8, 9, 10, 11, 12}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.distance != 0) {
            // The result is the signed distance really covered: -50 from Num 5 gives -4, and 50
            // from Num 1 gives 11.
            EXPECT_EQ(table->MoveBy(s.distance), s.moved);
        }
        EXPECT_EQ(Num(), s.num);
        EXPECT_EQ(table->Bof(), s.bof);
        EXPECT_EQ(table->Eof(), s.eof);
        EXPECT_EQ(link.ActiveRecord(), s.active);
        EXPECT_EQ(link.Rows(), s.rows);
        // Rows walks the active record through the whole view and puts it back, so the value is
        // read a second time.
        EXPECT_EQ(Num(), s.num) << "reading the rows moved the cursor";
    }

    // Unlike a MoveBy that just reaches an end, First and Last set their flag at once.
    table->First();
    EXPECT_TRUE(table->Bof());
    EXPECT_EQ(link.Rows(), (Rows{1, 2, 3, 4, 5}));
    table->Last();
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(Num(), 12);
    EXPECT_EQ(link.ActiveRecord(), 4);
    // Steps from 12 to 11, which is enough to clear Eof.
    table->Prior();
    EXPECT_FALSE(table->Eof());
    EXPECT_FALSE(table->Bof());
}

TEST_F(DataSetTest, ScrollNoticesCarryTheDistanceTheViewMoved) {
    // Puts the cursor on Num 5, the bottom row of 1..5, so that the next moves down have to shift
    // the view.
    table->MoveBy(4);
    link.log.clear();
    table->Next();
    table->MoveBy(3);
    table->Prior();
    table->Last();
    std::erase(link.log, "checkbrowse"); // every move asks the links first
    // Next goes to Num 6 and shifts the view by 1, and MoveBy(3) goes to 9 and shifts it by 3.
    // Prior goes to 8 inside the view 5..9, so it reports 0. Last rebuilds the view and is heard
    // as a change, not as a scroll.
    EXPECT_EQ(link.log, (std::vector<std::string>{"scroll 1", "scroll 3", "scroll 0", "change"}));
}

TEST_F(DataSetTest, AWiderLinkGetsMoreRowsAndTheEmptyTableHasBothFlags) {
    TLogLink wide;
    wide.SetBufferCount(8);
    table->MoveBy(10); // Num 11, window 7..11
    wide.SetDataSource(&source);
    // The widest attached link decides the number of buffers: eight now, and five again once it is
    // detached.
    EXPECT_EQ(table->BufferCount(), 8);
    EXPECT_EQ(Num(), 11);
    EXPECT_EQ(wide.RecordCount(), 8);
    // Only Num 12 lies below the cursor, so the other added rows come from above: 7..11 grows to
    // 5..12.
    EXPECT_EQ(wide.Rows(), (Rows{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(link.Rows().back(), 11) << "the narrow link keeps the cursor in view";
    wide.SetDataSource(nullptr);
    EXPECT_EQ(table->BufferCount(), 5);
    EXPECT_EQ(Num(), 11);

    // The same layout with no records: both flags are set, moves cover 0, fields read as null and
    // there is no bookmark to take.
    dbe::Table::Create(dir + "/EMPTY.DB", NumsDef());
    auto empty = Table("EMPTY.DB");
    empty->Open();
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->MoveBy(1), 0);
    EXPECT_TRUE(empty->FieldByName("Num")->IsNull());
    EXPECT_EQ(empty->FieldByName("Name")->AsString(), "");
    EXPECT_EQ(empty->GetBookmark(), nullptr);
}

TEST_F(DataSetTest, CheckBrowseModePostsAChangeAndCancelsNoChange) {
    table->MoveBy(2); // Num 3
    table->Edit();
    EXPECT_EQ(table->State(), dsEdit);
    table->FieldByName("Name")->SetAsString("Changed");
    EXPECT_TRUE(table->Modified());
    table->Next(); // posts first
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Num(), 4);
    // Goes back to the edited record to see that the change was stored and not merely dropped by
    // the move.
    table->Prior();
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Changed");

    table->Edit();
    table->Next(); // nothing changed: cancelled
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Num(), 4);

    // A field link's pending text is written when the record is posted.
    TFieldDataLink fl;
    // Stands in for an edit control: it holds typed text and hands it to the field only when the
    // link asks.
    struct Control {
        TFieldDataLink* l;
        String text;
        void UpdateData(TObject*) { l->Field()->SetAsString(text); }
    } control{&fl, "From control"};
    fl.OnUpdateData = TNotifyEvent(&control, &Control::UpdateData);
    fl.SetDataSource(&source);
    fl.SetFieldName("Name");
    ASSERT_NE(fl.Field(), nullptr);
    EXPECT_TRUE(fl.Edit());
    // Marks the typed text as pending. The field itself is still unchanged here.
    fl.SetModified();
    // The text has to be fetched before the choice between post and cancel. Otherwise the record
    // would look unchanged and the edit would be cancelled, as in the step above.
    table->CheckBrowseMode();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "From control");
    EXPECT_FALSE(fl.Modified());
}

TEST_F(DataSetTest, AppendAtTheEndThenCancelOrPost) {
    table->MoveBy(3);
    table->Append();
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_TRUE(table->Eof());
    // A new record counts as unmodified until a field is set, so leaving it untouched stores
    // nothing.
    EXPECT_FALSE(table->Modified());
    EXPECT_EQ(link.ActiveRecord(), 4);
    // The new record takes one of the five rows, so the view does not grow.
    EXPECT_EQ(link.Rows().size(), 5u);
    EXPECT_TRUE(table->FieldByName("Num")->IsNull());
    table->Cancel();
    EXPECT_EQ(table->State(), dsBrowse);
    // Append had gone to the end, so Cancel leaves the cursor on the last record, not on Num 4
    // where it stood before.
    EXPECT_EQ(Num(), 12);
    EXPECT_EQ(link.Rows(), (Rows{8, 9, 10, 11, 12}));
    EXPECT_EQ(table->RecordCount(), 12);

    table->Append();
    // 50 is above the twelve stored numbers, so the record sorts last and the view ends with it.
    table->FieldByName("Num")->SetAsInteger(50);
    table->Post();
    EXPECT_EQ(Num(), 50);
    EXPECT_EQ(table->RecordCount(), 13);
    EXPECT_EQ(link.Rows(), (Rows{9, 10, 11, 12, 50}));
}

TEST_F(DataSetTest, InsertInTheMiddleThenPostFindsItsPlace) {
    table->MoveBy(5); // Num 6, row 4 of the view 2..6
    table->Prior();   // Num 5, row 3
    // The empty record takes row 3, where Num 5 stood. Num 5 slides to row 4, and Num 6 falls out
    // of the five-row view.
    table->Insert();
    EXPECT_FALSE(table->Bof());
    EXPECT_FALSE(table->Eof());
    EXPECT_EQ(link.ActiveRecord(), 3);
    EXPECT_TRUE(table->FieldByName("Num")->IsNull());
    link.SetActiveRecord(4);
    EXPECT_EQ(link.Num(), 5) << "the rows below moved down by one";
    // Fields read through the active row, so it must be put back on the new record before going
    // on.
    link.SetActiveRecord(3);

    // Cancelled: back on the record it was inserted before.
    table->Cancel();
    EXPECT_EQ(Num(), 5);

    table->Insert();
    // Although inserted before Num 5, the record is placed by its key: 100 goes behind 12, and the
    // cursor follows it there.
    table->FieldByName("Num")->SetAsInteger(100);
    table->FieldByName("Name")->SetAsString("Hundred");
    table->Post();
    EXPECT_EQ(Num(), 100);
    EXPECT_EQ(table->RecordCount(), 13);
    // Reads the file through another table, so the order is checked apart from this table's own
    // buffers.
    Rows all = Stored();
    EXPECT_EQ(all.size(), 13u);
    EXPECT_EQ(all.back(), 100);
}

TEST_F(DataSetTest, DeleteMovesToTheNextOrThePriorRecord) {
    table->MoveBy(4); // Num 5
    table->Delete();
    EXPECT_EQ(Num(), 6);
    EXPECT_EQ(table->RecordCount(), 11);
    // Num 12 has no record after it, so the cursor falls back to 11.
    table->Last();
    table->Delete();
    EXPECT_EQ(Num(), 11);
    EXPECT_EQ(Stored(), (Rows{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));

    // Deleting while inserting drops the new record only.
    table->Insert();
    table->Delete();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecordCount(), 10);
}

TEST_F(DataSetTest, BookmarksReturnToTheirRecord) {
    table->MoveBy(6); // Num 7
    // The caller owns the bookmark and gives it back with FreeBookmark.
    TBookmark b = table->GetBookmark();
    ASSERT_NE(b, nullptr);
    table->First();
    table->GotoBookmark(b);
    EXPECT_EQ(Num(), 7);
    // First had set Bof, and the jump to the bookmark clears it.
    EXPECT_FALSE(table->Bof());
    EXPECT_FALSE(table->Eof());
    table->FreeBookmark(b);

    table->GotoBookmark(nullptr); // ignored
    table->FreeBookmark(nullptr);
    EXPECT_EQ(Num(), 7);

    table->Edit();
    EXPECT_EQ(table->GetBookmark(), nullptr) << "no bookmark while editing";
    table->Cancel();

    TBookmark gone = table->GetBookmark();
    // Removes the record the bookmark stands for. Going to it then raises, but the bookmark itself
    // still has to be freed.
    table->Delete();
    EXPECT_THROW(table->GotoBookmark(gone), EDatabaseError);
    table->FreeBookmark(gone);
}

TEST_F(DataSetTest, RequiredFieldsAndReadOnlyTablesRefuseAndChangeNothing) {
    table->Append();
    table->FieldByName("Name")->SetAsString("No number");
    try {
        table->Post();
        FAIL() << "posted without the required field";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Num' must have a value");
    }
    // The refused post leaves the new record open with its values, so a user could fill in the
    // number and post again.
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "No number");
    table->Cancel();
    EXPECT_EQ(table->RecordCount(), 12);

    // The read-only setting is changed while the table is closed.
    table->Close();
    table->SetReadOnly(true);
    table->Open();
    int before = 0;
    // Counts the Before events. The count must stay 0, since a refused operation is not announced
    // to handlers.
    struct Counter {
        int* n;
        void Count(TDataSet*) { ++*n; }
    } counter{&before};
    table->BeforeEdit = TDataSetNotifyEvent(&counter, &Counter::Count);
    table->BeforeInsert = TDataSetNotifyEvent(&counter, &Counter::Count);
    table->BeforeDelete = TDataSetNotifyEvent(&counter, &Counter::Count);
    EXPECT_FALSE(table->CanModify());
    // Pointers to the four methods let one loop check that each raises the same message and leaves
    // the table browsing.
    const std::pair<const char*, void (TDataSet::*)()> refused[] = {{"Edit", &TDataSet::Edit},
                                                                    {"Insert", &TDataSet::Insert},
                                                                    {"Append", &TDataSet::Append},
                                                                    {"Delete", &TDataSet::Delete}};
    for (auto [name, op] : refused) {
        SCOPED_TRACE(name);
        try {
            (table.get()->*op)();
            ADD_FAILURE() << "a read-only table took " << name;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Cannot modify a read-only dataset");
        }
        EXPECT_EQ(table->State(), dsBrowse);
    }
    EXPECT_EQ(before, 0) << "the refusal comes before the events";
    EXPECT_EQ(table->RecordCount(), 12);
    // The table is not in edit state, so writing a field directly is refused as well.
    EXPECT_THROW(table->FieldByName("Name")->SetAsString("x"), EDatabaseError);
}

// A handler object for the events of the next test.
struct Handlers {
    std::vector<std::string> log;
    // Runs while Insert is still on the stack, so Insert returns with the dataset in edit state
    // rather than insert state.
    void AfterInsert(TDataSet* d) {
        log.push_back("AfterInsert");
        // Store the new record at once, then leave it in edit state with a change pending.
        d->Post();
        d->Edit();
        d->FieldByName("Name")->SetAsString(" ");
        // The field ends up null again, but the record counts as modified, so a later Post really
        // runs.
        d->FieldByName("Name")->Clear();
    }
    void BeforePost(TDataSet* d) {
        log.push_back("BeforePost");
        // The post made from AfterInsert arrives in insert state and passes untouched. Without
        // this test the new record would be refused before it was ever stored.
        if (d->State() != dsEdit) return;
        for (int i = 0; i < d->FieldCount(); ++i)
            if (!d->Fields(i)->IsNull()) return;
        // An edited record with nothing but nulls is deleted instead of stored. Abort then raises
        // EAbort to stop the outer Post, whose record no longer exists.
        d->Delete();
        Abort();
    }
};

TEST(DataSetEvents, HandlersThatCallTheDatasetAgainLeaveItConsistent) {
    // This test does not use the fixture, so it does the setup of DbTest itself.
    InitDBTables();
    std::string dir = FreshTestDir();
    dbe::TableDef def = NumsDef();
    def.fields[0].required = false;
    def.indexes.erase(def.indexes.begin()); // row order: an all-null record is allowed
    dbe::Table::Create(dir + "/LOOSE.DB", def);
    TTable t(nullptr);
    t.SetDatabaseName(dir);
    t.SetTableName("LOOSE");
    t.Open();
    Handlers h;
    t.AfterInsert = TDataSetNotifyEvent(&h, &Handlers::AfterInsert);
    t.BeforePost = TDataSetNotifyEvent(&h, &Handlers::BeforePost);

    // AfterInsert posts the empty record, which logs the first BeforePost, and opens it for
    // editing: one record, edit state, a change pending.
    t.Insert();
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_TRUE(t.Modified());
    EXPECT_EQ(t.RecordCount(), 1);
    // The second BeforePost finds only nulls and deletes the record, so the count goes from 1 to 0
    // and EAbort reaches the caller.
    EXPECT_THROW(t.Post(), EAbort);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(h.log, (std::vector<std::string>{"AfterInsert", "BeforePost", "BeforePost"}));

    // A record that holds data posts normally.
    t.Insert();
    // One field with data is enough for BeforePost to let the record through.
    t.FieldByName("Name")->SetAsString("kept");
    t.Post();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("Name")->AsString(), "kept");
}

TEST_F(DataSetTest, DisabledControlsHearOneChangeAtTheEnd) {
    table->DisableControls();
    table->Next();
    table->Edit();
    table->FieldByName("Name")->SetAsString("x");
    table->Post();
    table->Last();
    // While controls are disabled the log stays empty even of "checkbrowse", which moves send
    // otherwise.
    EXPECT_TRUE(link.log.empty());
    table->EnableControls();
    EXPECT_EQ(link.log, (std::vector<std::string>{"change"}));
    EXPECT_EQ(link.Rows(), (Rows{8, 9, 10, 11, 12}));
}

TEST_F(DataSetTest, FieldsByNameAndClosingUnbindsTheLinks) {
    EXPECT_EQ(table->FieldCount(), 3);
    // Field names are matched without regard to case. FindField answers nullptr for an unknown
    // name, where FieldByName raises.
    EXPECT_EQ(table->FindField("NAME"), table->Fields(1));
    EXPECT_EQ(table->FindField("Nope"), nullptr);
    try {
        table->FieldByName("Nope");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Nope' not found");
    }
    TFieldDataLink fl;
    fl.SetDataSource(&source);
    fl.SetFieldName("Name");
    EXPECT_NE(fl.Field(), nullptr);
    table->Close();
    EXPECT_FALSE(link.Active());
    // Closing takes the dataset's fields away, so the link must let go of its pointer. It keeps
    // the name and finds the field again when the table reopens.
    EXPECT_EQ(fl.Field(), nullptr);
    EXPECT_EQ(source.State(), dsInactive);
    EXPECT_EQ(table->FieldCount(), 0);
    EXPECT_THROW(table->Next(), EDatabaseError);
    table->Open();
    EXPECT_TRUE(link.Active());
    EXPECT_EQ(fl.Field(), table->FieldByName("Name"));
}

} // namespace

namespace {

// Without links a dataset holds one buffer: a cancelled new record must still find the record
// beside it.
TEST_F(DbTest, AWindowOfOneBufferCancelsBackToTheRecordBeside) {
    auto t = OpenNums(6);
    ASSERT_EQ(t->BufferCount(), 1);
    t->MoveBy(3);
    t->Insert();
    // Back on Num 4, the record Insert was called on, although the only buffer had been holding
    // the new one.
    t->Cancel();
    EXPECT_EQ(t->FieldByName("Num")->AsInteger(), 4);
    t->Append();
    t->Cancel();
    // Append went to the end first, so cancelling it lands on Num 6 and not on 4.
    EXPECT_EQ(t->FieldByName("Num")->AsInteger(), 6);
    t->First();
    t->Edit();
    // Changing the key from 1 to 60 moves the record behind 6. The cursor goes with it, which is
    // why Prior then reads 6.
    t->FieldByName("Num")->SetAsInteger(60);
    t->Post();
    EXPECT_EQ(t->FieldByName("Num")->AsInteger(), 60);
    t->Prior();
    EXPECT_EQ(t->FieldByName("Num")->AsInteger(), 6);
}

// Post commits before it returns: a writer killed right after a post loses nothing.
TEST_F(DbTest, APostedRecordSurvivesTheWriterBeingKilled) {
    // The table is made and closed before the fork, so parent and child share no open table. Each
    // opens its own.
    MakeNums(dir, 3);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto t = Table("NUMS.DB");
        t->Open();
        t->Append();
        t->FieldByName("Num")->SetAsInteger(77);
        t->FieldByName("Name")->SetAsString("survivor");
        t->Post();
        t->Edit();
        t->FieldByName("Name")->SetAsString("never posted");
        // SIGKILL cannot be caught, so no destructor runs and nothing buffered in the process is
        // written. It also keeps the child from returning into the test runner.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child got as far as the kill and did not end in some other way.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto t = Table("NUMS.DB");
    t->Open();
    // The three original records and the posted one. The later edit was never posted, so the name
    // is still "survivor".
    EXPECT_EQ(t->RecordCount(), 4);
    ASSERT_TRUE(t->FindKey({"77"}));
    EXPECT_EQ(t->FieldByName("Name")->AsString(), "survivor");
}

} // namespace

namespace {

struct FieldLinkLog {
    std::vector<std::string> log;
    TFieldDataLink* link = nullptr;
    void DataChange(TObject*) {
        log.push_back("data " + (link->Field() ? link->Field()->AsString() : std::string("-")));
    }
    void EditingChange(TObject*) { log.push_back(link->Editing() ? "editing" : "browsing"); }
};

TEST_F(DbTest, AFieldLinkFollowsItsFieldAndTheEditingState) {
    auto t = OpenNums(3);
    TDataSource source(nullptr);
    source.SetDataSet(t.get());
    TFieldDataLink fl;
    FieldLinkLog h;
    // Set before the events are connected, because both handlers read through this pointer.
    h.link = &fl;
    fl.OnDataChange = TNotifyEvent(&h, &FieldLinkLog::DataChange);
    fl.OnEditingChange = TNotifyEvent(&h, &FieldLinkLog::EditingChange);
    fl.SetFieldName("Name");
    fl.SetDataSource(&source);
    ASSERT_EQ(fl.Field(), t->FieldByName("Name"));
    h.log.clear();

    t->Next();
    EXPECT_TRUE(fl.Edit());
    t->FieldByName("Code")->SetAsString("other field"); // not this link's field
    t->FieldByName("Name")->SetAsString("typed");
    t->Post();
    // Next gives "data N02", the edit gives "editing" and "data N02", and the change of Code gives
    // nothing. Typing into Name gives "data typed", and Post gives "browsing" and "data typed".
    EXPECT_EQ(h.log, (std::vector<std::string>{"data N02", "editing", "data N02", "data typed",
                                               "browsing", "data typed"}));

    // Without AutoEdit, or on a read-only field, the link does not start an edit.
    source.SetAutoEdit(false);
    EXPECT_FALSE(fl.Edit());
    EXPECT_EQ(t->State(), dsBrowse);
    // Switched on again so that the next refusal can only come from the read-only field.
    source.SetAutoEdit(true);
    t->FieldByName("Name")->SetReadOnly(true);
    EXPECT_FALSE(fl.CanModify());
    EXPECT_FALSE(fl.Edit());
    EXPECT_EQ(t->State(), dsBrowse);

    // A disabled source shuts its links off.
    source.SetEnabled(false);
    EXPECT_EQ(source.State(), dsInactive);
    EXPECT_FALSE(fl.Active());
    EXPECT_EQ(fl.Field(), nullptr);
    // The table moves from record 2 to 3 unheard. On enabling, the link finds its field again and
    // reads the current record, not the one it last showed.
    t->Next();
    source.SetEnabled(true);
    EXPECT_EQ(fl.Field()->AsString(), "N03");

    // A name the dataset lacks leaves the link without a field.
    fl.SetFieldName("Missing");
    EXPECT_EQ(fl.Field(), nullptr);
}

} // namespace
