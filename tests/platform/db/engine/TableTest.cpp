/*
 * Exercises tables stored in SQLite files through the Table class, from creating and opening them
 * to walking, seeking, bookmarking and writing. Most tests start from a fixture that makes a fresh
 * directory, creates PEOPLE.DB and inserts twelve known rows, so expected results are written as
 * row numbers in the order of the selected index. Moves start from a record the caller hands over,
 * and the index chosen last on a Table decides what comes next. Several tests open a second Table
 * or a raw SQLite connection on the same file to check what was really stored, damage the
 * description or hold locks. The last test builds its own table with one field of each type it
 * checks.
 */
#include "platform/db/engine/Table.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/engine/TestDir.h"
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace dbe;

namespace {

// Twelve people. Id is row number * 10; duplicates, case variants and nulls in the names make
// the orders of the two secondary indexes worth checking.
struct Person {
    // A null pointer in either name stands for a null field; Str turns it into a null Value.
    const char* last;
    const char* first;
};
const Person kPeople[] = {{"smith", "Anna"}, {"Brown", "Carl"},  {"Smith", "anna"},
                          {nullptr, "Zed"},  {"adams", nullptr}, {"Adams", "Bea"},
                          {"Cole", "Dan"},   {nullptr, nullptr}, {"brown", "Al"},
                          {"Zane", "Eve"},   {"Smith", "Bob"},   {"adams", "Ann"}};

// The rows (by number) in the order of each index.
const std::vector<int> kPrimaryOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Nulls come first and case is ignored. Row 8 (null, null) precedes row 4 (null, Zed), and row 5
// (adams, null) precedes row 12 (adams, Ann). Rows 1 and 3 have equal keys here, so they stay in
// the order they were inserted.
const std::vector<int> kByNameOrder = {8, 4, 5, 12, 6, 9, 2, 7, 1, 3, 11, 10};
// Only Last is compared, and upper case sorts before lower case, so Zane (10) comes before adams
// (5). Ties such as the nulls in rows 4 and 8, or Smith in rows 3 and 11, keep insertion order.
const std::vector<int> kByLastCaseOrder = {4, 8, 6, 2, 7, 3, 11, 10, 5, 12, 9, 1};

// Maps a null pointer to an empty Value, which the tables treat as null. Testing the pointer first
// matters because a std::string must not be built from null.
Value Str(const char* s) {
    return s ? Value(std::string(s)) : Value();
}

// Gives the values in the field order of PeopleDef, which Insert and Update rely on. Score is
// derived from the id, so id 10 gets 2.5; quarters are exact in binary, so they compare equal
// after a round trip.
std::vector<Value> PersonValues(int64_t id, Value last, Value first, Value note = {}) {
    return {id, std::move(last), std::move(first), double(id) / 4, std::move(note)};
}

// The field positions matter: Row reads position 0 as Id, and other tests reach Last and First by
// position 1 and 2. The primary index has no name, so selecting "" selects it. Returned by value,
// so a test can alter its copy freely.
TableDef PeopleDef() {
    return {"PEOPLE",
            {{"Id", FieldType::Integer, 0, true},
             {"Last", FieldType::String, 20},
             {"First", FieldType::String, 15},
             {"Score", FieldType::Float},
             {"Note", FieldType::Memo}},
            {{"", {"Id"}, ixPrimary},
             {"byName", {"Last", "First"}, ixCaseInsensitive},
             {"byLastCase", {"Last"}, 0}}};
}

// Each test gets its own instance and its own SetUp run, so writes made by one test do not change
// the rows another expects. Tests that need the file to themselves reset the table first.
class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshTestDir();
        Table::Create(dir + "/PEOPLE.DB", PeopleDef());
        // Create takes a full path, while Open takes the directory and a table name separately.
        table = Table::Open(dir, "PEOPLE.DB");
        // Inserting in order gives ids 10 to 120, and it also fixes the order of rows whose index
        // keys are equal.
        for (int i = 0; i < 12; ++i)
            table->Insert(PersonValues((i + 1) * 10, Str(kPeople[i].last), Str(kPeople[i].first)));
    }
    // Turns an Id back into a row number, so 70 gives 7. The division drops any remainder: Id 55
    // would also read as row 5, so tests that add such rows compare rowId instead.
    static int Row(const Record& r) { return int(std::get<int64_t>(r.values[0]) / 10); }
    static std::vector<int> Rows(const std::vector<Record>& rs) {
        std::vector<int> out;
        for (const Record& r : rs) out.push_back(Row(r));
        return out;
    }
    // Walks the whole table in windows of n, forwards then backwards.
    std::pair<std::vector<int>, std::vector<int>> Walk(int n) {
        std::vector<Record> all, window = table->First(n);
        while (!window.empty()) {
            all.insert(all.end(), window.begin(), window.end());
            // The last record collected is the starting point, and Next leaves it out of its
            // result; otherwise the walk would repeat records and not end.
            window = table->Next(all.back(), n);
        }
        std::vector<Record> back;
        // Last and Prior return the nearest record first, so this list builds up in descending
        // order and its back is the record to go on from.
        window = table->Last(n);
        while (!window.empty()) {
            back.insert(back.end(), window.begin(), window.end());
            window = table->Prior(back.back(), n);
        }
        std::vector<int> b = Rows(back);
        // Reversed so that both walks can be compared with the same expected order.
        std::reverse(b.begin(), b.end());
        return {Rows(all), b};
    }
    std::string dir;
    std::unique_ptr<Table> table;
};

TEST_F(TableTest, WindowsAtBothEndsOfThePrimaryIndex) {
    EXPECT_EQ(Rows(table->First(5)), (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<Record> w = table->First(10);
    EXPECT_EQ(Rows(table->Next(w.back(), 5)), (std::vector<int>{11, 12})); // short at the end
    // Moving on from the last record gives an empty window, not an error; Walk uses this to stop.
    EXPECT_TRUE(table->Next(table->Last(1).front(), 5).empty());
    EXPECT_EQ(Rows(table->Last(3)), (std::vector<int>{12, 11, 10})); // nearest first
    // Last(3) ends at row 10, so the next four going back are 9, 8, 7 and 6.
    EXPECT_EQ(Rows(table->Prior(table->Last(3).back(), 4)), (std::vector<int>{9, 8, 7, 6}));
    // Five are asked for before row 2, but only row 1 exists, so the window comes back short.
    EXPECT_EQ(Rows(table->Prior(table->First(2).back(), 5)), (std::vector<int>{1}));
    EXPECT_TRUE(table->Prior(table->First(1).front(), 5).empty());
    EXPECT_EQ(table->RecordCount(), 12);
}

TEST_F(TableTest, EveryIndexWalksInItsOrderInAnyWindowSize) {
    struct Case {
        const char* index;
        const std::vector<int>* order;
    };
    // "BYNAME" is spelled in another case than its declaration to show that index names ignore
    // case.
    for (const Case& c : {Case{"", &kPrimaryOrder}, Case{"BYNAME", &kByNameOrder},
                          Case{"byLastCase", &kByLastCaseOrder}}) {
        table->SelectIndex(c.index);
        // With a window of 1 each step starts from the record just read, so rows with equal keys,
        // such as 1 and 3 in byName, must be neither skipped nor repeated. A window of 12 fits the
        // table exactly, and 20 is larger than it.
        for (int n : {1, 3, 5, 12, 20}) {
            auto [forwards, backwards] = Walk(n);
            EXPECT_EQ(forwards, *c.order) << c.index << " window " << n;
            EXPECT_EQ(backwards, *c.order) << c.index << " window " << n;
        }
    }
}

TEST_F(TableTest, EveryMoveRunsOnAnIndexRange) {
    // Moves, seeks, bookmarks and writes on every index: no full scan, no sort, no index made
    // on the fly, so each costs the same on a large table as on this one. (First and Last
    // walk an index from one end; they run before the counters are read.)
    const char* indexes[] = {"", "byName", "byLastCase"};
    // Holds the first and last record of each index, so the measured part can walk from both ends
    // without calling First or Last.
    std::vector<std::pair<Record, Record>> ends;
    for (const char* index : indexes) {
        table->SelectIndex(index);
        ends.emplace_back(table->First(1).front(), table->Last(1).front());
    }
    ScanCounters before = table->Counters();
    for (size_t i = 0; i < 3; ++i) {
        table->SelectIndex(indexes[i]);
        // Starts at 2 for the two end records already in hand. Each walk then adds the other
        // eleven: 2 + 11 + 11 = 24.
        size_t seen = 2;
        // The step expression adds the size of the window just fetched, and the empty one that
        // ends the loop adds nothing.
        for (std::vector<Record> w{ends[i].first}; !w.empty(); seen += w.size())
            w = table->Next(w.back(), 2);
        for (std::vector<Record> w{ends[i].second}; !w.empty(); seen += w.size())
            w = table->Prior(w.back(), 3);
        EXPECT_EQ(seen, 24u); // all twelve each way
        // The keys have two values, but the primary index and byLastCase have one key field, so
        // the span below is cut to the index's length. A longer key would make Seek throw.
        for (const std::vector<Value>& key :
             {std::vector<Value>{Str("Smith"), Str("B")}, std::vector<Value>{Value(), Str("Z")}})
            for (SeekMode mode : {SeekMode::Exact, SeekMode::Nearest})
                table->Seek(std::span(key).first(std::min(key.size(), table->KeyFields().size())),
                            mode);
        Record r = table->Insert(PersonValues(999, Str("Mid"), Str("Way")));
        table->GotoBookmark(table->GetBookmark(r));
        // Changes Id from 999 to 998, yet the same rowId still finds the record for the delete.
        // That delete brings the table back to twelve rows, which the count of 24 needs in the
        // next pass.
        table->Update(r.rowId, PersonValues(998, Str("Mid"), Str("Road")));
        table->Delete(r.rowId);
        table->RecordCount();
    }
    ScanCounters after = table->Counters();
    // Full scan steps are compared with the earlier reading because First and Last may add some.
    // Sorts and automatic indexes must be zero outright.
    EXPECT_EQ(after.fullScanSteps, before.fullScanSteps);
    EXPECT_EQ(after.sorts, 0);
    EXPECT_EQ(after.autoIndexes, 0);
}

TEST_F(TableTest, SelectingIndexes) {
    // The field list ignores case and the space after the semicolon.
    table->SelectIndexForFields("last; first");
    EXPECT_EQ(table->Indexes()[size_t(table->CurrentIndex())].name, "byName");
    table->SelectIndexForFields("Last"); // exact match preferred over a longer index
    EXPECT_EQ(table->Indexes()[size_t(table->CurrentIndex())].name, "byLastCase");
    table->SelectIndexForFields("Id");
    EXPECT_TRUE(table->Indexes()[size_t(table->CurrentIndex())].Primary());
    EXPECT_THROW(table->SelectIndex("nope"), EDBEngineError);
    // First is a key field of byName but not its leading one, so no index serves it alone.
    EXPECT_THROW(table->SelectIndexForFields("First"), EDBEngineError);
    EXPECT_TRUE(table->Indexes()[size_t(table->CurrentIndex())].Primary()); // unchanged
}

TEST_F(TableTest, SeeksExactAndNearestWithTheIndexCaseRule) {
    struct Case {
        const char* index;
        std::vector<Value> key;
        SeekMode mode;
        int row; // 0: none
    };
    // Nearest gives the first record at or after the key in index order: id 75 lands on 80 (row
    // 8), and 121 lies past the last id, 120, so nothing is found. A key may be shorter than the
    // index. In byName, (Smith, B) passes both Annas and stops at Bob (row 11), while (Smith, C)
    // passes Bob too and reaches Zane (row 10). An empty key gives the first record.
    const Case cases[] = {
        {"", {int64_t(70)}, SeekMode::Exact, 7},
        {"", {int64_t(75)}, SeekMode::Exact, 0},
        {"", {int64_t(75)}, SeekMode::Nearest, 8},
        {"", {int64_t(-5)}, SeekMode::Nearest, 1},
        {"", {int64_t(121)}, SeekMode::Nearest, 0},
        {"byName", {Str("SMITH")}, SeekMode::Exact, 1},
        {"byName", {Str("smith"), Str("BOB")}, SeekMode::Exact, 11},
        {"byName", {Str("Smyth")}, SeekMode::Exact, 0},
        {"byName", {Str("sm")}, SeekMode::Nearest, 1},
        {"byName", {Str("B")}, SeekMode::Nearest, 9},
        {"byName", {Str("Smith"), Str("B")}, SeekMode::Nearest, 11},
        {"byName", {Str("Smith"), Str("C")}, SeekMode::Nearest, 10},
        {"byName", {Str("zz")}, SeekMode::Nearest, 0},
        {"byName", {Value()}, SeekMode::Exact, 8},
        {"byName", {Value(), Str("Z")}, SeekMode::Nearest, 4},
        {"byName", {}, SeekMode::Nearest, 8},
        {"byLastCase", {Str("smith")}, SeekMode::Exact, 1},
        {"byLastCase", {Str("SMITH")}, SeekMode::Exact, 0},
        {"byLastCase", {Str("a")}, SeekMode::Nearest, 5},
        {"byLastCase", {Str("B")}, SeekMode::Nearest, 2},
    };
    for (const Case& c : cases) {
        table->SelectIndex(c.index);
        std::optional<Record> r = table->Seek(c.key, c.mode);
        // The pointer difference is the position of the case in the array, printed to identify a
        // failure.
        EXPECT_EQ(r ? Row(*r) : 0, c.row) << "index '" << c.index << "' case " << (&c - cases);
    }
    // This index has one key field, so a key of two values is refused.
    table->SelectIndex("byLastCase");
    std::vector<Value> tooMany = {Str("a"), Str("b")};
    EXPECT_THROW(table->Seek(tooMany, SeekMode::Exact), EDBEngineError);
}

TEST_F(TableTest, BookmarksSurviveMovesAndIndexChanges) {
    table->SelectIndex("byName");
    Record r = table->First(9).back(); // row 1
    Bookmark b = table->GetBookmark(r);
    // The bookmark holds both key values of byName, the index in use when it was made.
    EXPECT_EQ(b.key.size(), 2u);
    // The bookmark is used under the primary index although it was taken under byName, and must
    // still lead to the same record.
    table->SelectIndex("");
    table->Last(3);
    std::optional<Record> back = table->GotoBookmark(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->values, r.values);
    EXPECT_EQ(Rows(table->Next(*back, 2)), (std::vector<int>{2, 3})); // in the new order
    table->Delete(r.rowId);
    // A bookmark to a deleted record yields an empty result and does not throw.
    EXPECT_FALSE(table->GotoBookmark(b));
}

TEST_F(TableTest, WritesKeepTheCountAndTheOrder) {
    table->SelectIndex("byName");
    Record added = table->Insert(PersonValues(55, Str("COLE"), Str("Ava")));
    EXPECT_EQ(table->RecordCount(), 13);
    // COLE and Cole are equal in this index, so the seek on Last alone finds two matches and must
    // return the first by first name.
    std::optional<Record> cole = table->Seek(std::vector<Value>{Str("cole")}, SeekMode::Exact);
    ASSERT_TRUE(cole);
    EXPECT_EQ(cole->rowId, added.rowId); // "Ava" sorts before "Dan"

    // An update that changes the key moves the record in the index.
    std::vector<Value> v = added.values;
    v[1] = Str("Zz");
    table->Update(added.rowId, v);
    // Zz sorts after Zane, so the record moves from the middle of the index to its end and keeps
    // its rowId.
    EXPECT_EQ(table->Last(1).front().rowId, added.rowId);
    EXPECT_EQ(table->RecordCount(), 13);

    // A deleted record still has neighbours: the dataset moves on from it.
    Record gone = table->First(1).front();
    // Removes row 8 (null, null), the first in byName, which leaves row 4 (null, Zed) at the
    // front.
    table->Delete(gone.rowId);
    EXPECT_EQ(table->RecordCount(), 12);
    EXPECT_EQ(Row(table->First(1).front()), 4);
    // The old copy of the record is enough to find the place in the index, even though its row no
    // longer exists.
    EXPECT_EQ(Rows(table->Next(gone, 2)), (std::vector<int>{4, 5}));
    EXPECT_TRUE(table->Prior(gone, 2).empty());

    // The count is kept in the file, and another connection sees the change.
    auto other = Table::Open(dir, "people");
    EXPECT_EQ(other->RecordCount(), 12);
    table->Insert(PersonValues(500, Str("New"), Str("One")));
    EXPECT_EQ(other->RecordCount(), 13);
    // The last record in byName is the one renamed to Zz. Its rowId comes from one connection and
    // is used on another, so row ids must mean the same in both.
    other->Delete(table->Last(1).front().rowId);
    EXPECT_EQ(table->RecordCount(), 12);
}

TEST_F(TableTest, BadWritesChangeNothing) {
    // Returns its argument, so a row can be written out in place as a list of values.
    auto bad = [&](std::vector<Value> v) { return v; };
    // Id 10 is already taken by row 1, and the primary index allows no duplicates.
    EXPECT_THROW(table->Insert(PersonValues(10, Str("Dup"), Str("Key"))), EDBEngineError);
    try {
        table->Insert(bad({Value(), Str("x"), Str("y"), 1.0, Value()}));
        ADD_FAILURE() << "a null required field was taken";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Id' must have a value");
    }
    // The name has 25 characters and the field takes 20. It must be refused, not cut short.
    EXPECT_THROW(table->Insert(PersonValues(900, Str("a name longer than twenty"), Value())),
                 EDatabaseError);
    // A real number is not accepted for the String field Last.
    EXPECT_THROW(table->Insert(bad({int64_t(901), 2.5, Value(), 1.0, Value()})), EDatabaseError);
    // One value is given for five fields.
    EXPECT_THROW(table->Insert(bad({int64_t(902)})), EDBEngineError);
    // The values would be accepted, so the unknown row id is the one reason to refuse.
    EXPECT_THROW(table->Update(9999, PersonValues(903, Value(), Value())), EDBEngineError);
    EXPECT_THROW(table->Delete(9999), EDBEngineError);
    EXPECT_EQ(table->RecordCount(), 12);
    // A fresh connection reads the count from the file, so this also rules out a change that the
    // first connection did not notice.
    EXPECT_EQ(Table::Open(dir, "PEOPLE.DB")->RecordCount(), 12);
    EXPECT_EQ(Rows(table->Last(1)), (std::vector<int>{12}));

    // The third argument opens the table read-only. Id 904 is unused and the names may be null, so
    // nothing but the mode can cause the refusal.
    auto readOnly = Table::Open(dir, "PEOPLE.DB", true);
    EXPECT_THROW(readOnly->Insert(PersonValues(904, Value(), Value())), EDBEngineError);
    EXPECT_THROW(readOnly->Delete(table->First(1).front().rowId), EDBEngineError);
    EXPECT_EQ(readOnly->RecordCount(), 12);
}

TEST_F(TableTest, QuotesAndSemicolonsAreValuesAndNames) {
    // The first 20 characters, up to the space after TABLE, fit the Last field and still hold a
    // single quote, a double quote and a semicolon.
    const std::string nasty = "O'Hara\"; DROP TABLE \"PEOPLE\"; --";
    table->SelectIndex("byName");
    Record r =
        table->Insert(PersonValues(130, Value(nasty.substr(0, 20)), Value(std::string("';\";"))));
    std::optional<Record> found =
        table->Seek(std::vector<Value>{Value(nasty.substr(0, 20))}, SeekMode::Exact);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rowId, r.rowId);
    EXPECT_EQ(std::get<std::string>(found->values[2]), "';\";");
    EXPECT_EQ(Table::Open(dir, "PEOPLE.DB")->RecordCount(), 13);

    // Table, field and index names with quotes and semicolons are quoted, never pasted.
    TableDef odd = {"Odd\"; name",
                    {{"Key\"x", FieldType::Integer, 0, true}, {"Val'ue", FieldType::String, 10}},
                    {{"", {"Key\"x"}, ixPrimary}, {"ix\"; 1", {"Val'ue"}, ixCaseInsensitive}}};
    Table::Create(dir + "/ODD.DB", odd);
    // The file was created as ODD.DB; the name is matched without regard to case.
    auto t = Table::Open(dir, "odd.db");
    t->Insert({int64_t(1), Value(std::string("b"))});
    t->Insert({int64_t(2), Value(std::string("A"))});
    t->SelectIndex("IX\"; 1");
    // "A" was inserted second but sorts before "b", so getting Id 2 shows that the oddly named
    // index is really in use.
    EXPECT_EQ(std::get<int64_t>(t->First(1).front().values[0]), 2);
    EXPECT_EQ(t->Fields()[1].name, "Val'ue");
}

TEST_F(TableTest, TableNamesAreCheckedBeforeAnyFileIsOpened) {
    for (const char* name : {"../PEOPLE.DB", "..", "sub/PEOPLE.DB", "..\\PEOPLE.DB", "/etc/passwd",
                             "", "MISSING.DB", "PEOPLE.DBX"})
        EXPECT_THROW(Table::Open(dir, name), EDBEngineError) << name;
    EXPECT_THROW(Table::Open(dir + "/none", "PEOPLE.DB"), EDBEngineError);
    EXPECT_EQ(Table::Open(dir, "people")->Name(), "PEOPLE"); // no extension, case ignored

    // Files that are not tables of ours.
    std::ofstream(dir + "/JUNK.DB") << "this is not a database";
    EXPECT_THROW(Table::Open(dir, "JUNK.DB"), EDBEngineError);
    sqlite3* raw = nullptr;
    sqlite3_open((dir + "/PLAIN.DB").c_str(), &raw);
    sqlite3_exec(raw, "CREATE TABLE t(a)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // A valid SQLite database, but without the description that Create stores beside the data.
    EXPECT_THROW(Table::Open(dir, "PLAIN.DB"), EDBEngineError);

    // A description that names a column the table lacks.
    sqlite3_open((dir + "/PEOPLE.DB").c_str(), &raw);
    // Only the description changes; the data table still calls its column Score, so the two no
    // longer agree.
    sqlite3_exec(raw, "UPDATE _plx_fields SET name = 'Gone' WHERE name = 'Score'", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);
    EXPECT_THROW(Table::Open(dir, "PEOPLE.DB"), EDBEngineError);
}

TEST_F(TableTest, BadDeclarationsAreRefused) {
    auto make = [&](TableDef d) { Table::Create(dir + "/BAD.DB", d); };
    // Each case below starts again from a valid declaration and spoils one thing, so a refusal has
    // one possible cause.
    TableDef d = PeopleDef();
    d.fields.push_back({"LAST", FieldType::String, 5}); // repeated, case ignored
    EXPECT_THROW(make(d), EDBEngineError);
    d = PeopleDef();
    d.indexes.push_back({"byNote", {"Note"}, 0}); // a memo cannot be a key
    EXPECT_THROW(make(d), EDBEngineError);
    d = PeopleDef();
    d.indexes.push_back({"byNothing", {"Missing"}, 0});
    EXPECT_THROW(make(d), EDBEngineError);
    d = PeopleDef();
    d.fields.push_back({"A;B", FieldType::Integer}); // ';' separates field lists
    EXPECT_THROW(make(d), EDBEngineError);
    d = PeopleDef();
    // Field 1 is Last, a String, which needs a size of at least 1.
    d.fields[1].size = 0;
    EXPECT_THROW(make(d), EDBEngineError);
}

TEST_F(TableTest, FieldSizesOutsideOneTo255InTheFileAreRefusedAtOpenNamingTheField) {
    // Closes the fixture's connection before the description is altered behind it.
    table.reset();
    // The values lie just outside both ends of the range, or far beyond them. 4294967297 is 2^32 +
    // 1, which would become a valid 1 if it were cut to 32 bits before the check.
    for (const char* size : {"-5", "0", "256", "4294967297"}) {
        sqlite3* raw = nullptr;
        sqlite3_open((dir + "/PEOPLE.DB").c_str(), &raw);
        sqlite3_exec(
            raw,
            (std::string("UPDATE _plx_fields SET size = ") + size + " WHERE name = 'First'")
                .c_str(),
            nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        try {
            Table::Open(dir, "PEOPLE.DB");
            ADD_FAILURE() << size << " accepted";
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Message(), "'" + dir +
                                       "/PEOPLE.DB' is not a readable table: Field "
                                       "'First' needs a size from 1 to 255")
                << size;
        }
    }
}

TEST_F(TableTest, ALockHeldByAnotherProgramIsWaitedForThenReportedAsALock) {
    table.reset();
    // Another program writing: it holds the file exclusively for `holdMs`.
    auto holdLock = [&](int holdMs, std::promise<void>& locked) {
        // The writer opens its own connection on its own thread, because SQLite locks keep
        // separate connections apart.
        sqlite3* raw = nullptr;
        sqlite3_open((dir + "/PEOPLE.DB").c_str(), &raw);
        sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        // Signalled after the lock is taken, so the main thread cannot open the table too early
        // and pass without waiting.
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    };
    {
        std::promise<void> locked;
        std::thread writer(holdLock, 400, std::ref(locked));
        locked.get_future().wait();
        EXPECT_EQ(Table::Open(dir, "PEOPLE.DB")->RecordCount(), 12); // waited for the writer
        // The thread must be joined before it goes out of scope, since destroying a joinable
        // std::thread ends the program.
        writer.join();
    }
    {
        std::promise<void> locked;
        // Three seconds outlasts the time Open is prepared to wait, while the 400 milliseconds
        // above do not.
        std::thread writer(holdLock, 3000, std::ref(locked));
        locked.get_future().wait();
        try {
            Table::Open(dir, "PEOPLE.DB");
            ADD_FAILURE() << "opened under a lock";
        } catch (const EDBEngineError& e) {
            // The message must name the lock, not claim that the file is unreadable.
            EXPECT_EQ(e.Message(), "Table PEOPLE.DB is locked by another program");
        }
        // The writer holds a reference to the promise, so it has to finish before this block ends.
        writer.join();
    }
}

TEST_F(TableTest, AFailedCommitLeavesNothingWritten) {
    // Another connection holding a read lock keeps our commit from finishing.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/PEOPLE.DB").c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(raw, "SELECT * FROM PEOPLE", -1, &s, nullptr);
    // BEGIN alone takes no lock in SQLite. Stepping to the first row does, and leaving the
    // statement unfinished keeps the read lock in place.
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);

    EXPECT_THROW(table->Insert(PersonValues(200, Str("Late"), Str("Comer"))), EDBEngineError);
    // Reading still works beside the other reader, so First succeeds and it is the delete that
    // throws.
    EXPECT_THROW(table->Delete(table->First(1).front().rowId), EDBEngineError);
    EXPECT_EQ(table->RecordCount(), 12);

    // The statement has to be finalized before sqlite3_close, which otherwise refuses to close the
    // connection.
    sqlite3_finalize(s);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    auto reopened = Table::Open(dir, "PEOPLE.DB");
    EXPECT_EQ(reopened->RecordCount(), 12);
    EXPECT_EQ(Rows(reopened->First(20)), kPrimaryOrder);
    // The table works on after the failure.
    table->Insert(PersonValues(200, Str("Late"), Str("Comer")));
    // Id 200 could be inserted this time, so the failed attempt left no key behind; the other
    // connection sees the new row.
    EXPECT_EQ(reopened->RecordCount(), 13);
}

TEST_F(TableTest, ARowWrittenSurvivesTheWriterBeingKilled) {
    // A SQLite connection must not be carried across a fork, so it is closed here and each process
    // opens its own.
    table.reset();
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto t = Table::Open(dir, "PEOPLE.DB");
        t->Insert(PersonValues(777, Str("Killed"), Str("Writer"), Value(std::string(5000, 'n'))));
        // The byte is sent after Insert has returned, so the parent cannot kill the child before
        // the write is complete.
        char ok = 'k';
        (void)!write(pipeFd[1], &ok, 1);
        pause(); // the parent kills us here, before any destructor runs
        // Should pause return, this ends the child without destructors and without running the
        // rest of the tests a second time.
        _exit(0);
    }
    char got = 0;
    // Blocks until the child reports that its row is written.
    ASSERT_EQ(read(pipeFd[0], &got, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFd[0]);
    close(pipeFd[1]);
    // Confirms that the child died from a signal and did not exit normally, so no orderly close
    // helped the row to survive.
    EXPECT_TRUE(WIFSIGNALED(status));

    auto t = Table::Open(dir, "PEOPLE.DB");
    EXPECT_EQ(t->RecordCount(), 13);
    std::optional<Record> r = t->Seek(std::vector<Value>{int64_t(777)}, SeekMode::Exact);
    ASSERT_TRUE(r);
    EXPECT_EQ(std::get<std::string>(r->values[1]), "Killed");
    // The long memo must be there in full, not just the short fields.
    EXPECT_EQ(std::get<std::string>(r->values[4]).size(), 5000u);
}

TEST(TableValues, EveryTypeReadsBackAsWritten) {
    std::string dir = FreshTestDir();
    TableDef d = {"ALL",
                  {{"S", FieldType::String, 8},
                   {"Sm", FieldType::Smallint},
                   {"I", FieldType::Integer},
                   {"F", FieldType::Float},
                   {"C", FieldType::Currency},
                   {"D", FieldType::Date},
                   {"Dt", FieldType::DateTime},
                   {"B", FieldType::Boolean},
                   {"M", FieldType::Memo},
                   {"G", FieldType::Graphic},
                   {"Bl", FieldType::Blob}},
                  {}};
    Table::Create(dir + "/ALL.DB", d);
    auto t = Table::Open(dir, "ALL.DB");
    // The length is given because the first byte is zero; without it the string would end there.
    std::string bytes("\0\x01\xff\x80zero", 8);
    // One value per field in declaration order. The text holds bytes above 127, and the integers
    // sit at the lowest Smallint and the highest 32-bit Integer, so a narrowing or a change of
    // encoding would show.
    std::vector<Value> v = {Value(std::string("\xe9t\xe9")),
                            int64_t(-32768),
                            int64_t(2147483647),
                            0.1,
                            1234.5,
                            36526.0,
                            36526.75,
                            int64_t(1),
                            Value(std::string(70000, 'm')),
                            Value(bytes),
                            Value(std::string())};
    t->Insert(v);
    // A row of default values, all null, which is accepted because no field here is required.
    t->Insert(std::vector<Value>(d.fields.size()));
    EXPECT_EQ(t->CurrentIndex(), -1); // no primary index: row id order
    std::vector<Record> rows = t->First(5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values, v);
    for (const Value& x : rows[1].values) EXPECT_TRUE(IsNull(x));
    // Integers given for a real field are taken as reals; ranges are checked.
    v[3] = int64_t(3);
    // Insert returns the record with converted values, so the integer 3 comes back as the double
    // 3.0.
    EXPECT_EQ(std::get<double>(t->Insert(v).values[3]), 3.0);
    // Smallint ends at 32767, so 40000 is refused, not wrapped round.
    v[1] = int64_t(40000);
    EXPECT_THROW(t->Insert(v), EDatabaseError);
    // The Smallint is made valid again first, so the refusal can come only from the Boolean, which
    // takes no 2.
    v[1] = int64_t(1), v[7] = int64_t(2);
    EXPECT_THROW(t->Insert(v), EDatabaseError);
}

} // namespace
