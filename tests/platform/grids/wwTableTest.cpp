/*
 * Creates a small PEOPLE table on disk through the engine, then opens it through TwwTable to check
 * how an index is picked for a field and how a key search positions the record. The fixture
 * rebuilds the table for each of its tests, so index switches and moves in one do not reach the
 * next. A last test, without the fixture, checks the ancestry and failing Open of the query
 * classes.
 */
#include "platform/grids/wwTable.h"
#include "platform/db/engine/Table.h"
#include "platform/vcl/TypInfo.h"
#include "tests/platform/db/engine/TestDir.h"

#include <gtest/gtest.h>

namespace {

// Indexes whose field lists begin alike: the index selection must take whole names and
// prefer the case-insensitive ones.
dbe::TableDef PeopleDef() {
    using T = dbe::FieldType;
    // The order of the indexes matters: BySound precedes both name indexes, so a prefix match
    // would stop there, and ByNameCase precedes ByName, so taking the first whole-name match would
    // miss the case-insensitive one.
    return {"PEOPLE",
            {{"Id", T::Integer, 0, true},
             {"LastNameSound", T::String, 20},
             {"LastName", T::String, 20},
             {"FirstName", T::String, 20}},
            {{"", {"Id"}, dbe::ixPrimary},
             {"BySound", {"LastNameSound"}, dbe::ixCaseInsensitive},
             {"ByNameCase", {"LastName", "FirstName"}, 0},
             {"ByName", {"LastName", "FirstName"}, dbe::ixCaseInsensitive},
             {"ByFirst", {"FirstName"}, 0}}};
}

struct ScrollCounter {
    int n = 0;
    void Count(TDataSet*) { ++n; }
};

class WwTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitWwTable();
        dir = FreshTestDir();
        dbe::Table::Create(dir + "/PEOPLE.DB", PeopleDef());
        auto t = dbe::Table::Open(dir, "PEOPLE.DB");
        const char* names[][2] = {
            {"Zeller", "Ada"}, {"adler", "Bo"}, {"Moss", "Cy"}, {"Berg", "Di"}, {"moss", "Ed"}};
        // Ids run from 1 in insertion order, which differs from name order: ignoring case, ByName
        // gives 2, 4, 3, 5, 1.
        for (int i = 0; i < 5; ++i)
            t->Insert({int64_t(i + 1), std::string("S") + names[i][0], std::string(names[i][0]),
                       std::string(names[i][1])});
        table.SetDatabaseName(dir);
        table.SetTableName("PEOPLE");
        table.Open();
        // Hooked up after Open, so the count covers only later scrolls.
        table.AfterScroll = TDataSetNotifyEvent(&scrolls, &ScrollCounter::Count);
    }
    int Id() { return table.FieldByName("Id")->AsInteger(); }

    std::string dir;
    TwwTable table{nullptr};
    ScrollCounter scrolls;
};

TEST_F(WwTableTest, IndexForAFieldTakesWholeNamesAndCaseInsensitiveIndexesFirst) {
    struct Case {
        const char* field;
        bool found;
        const char* index; // IndexName afterwards
    };
    const Case cases[] = {
        {"lastname", true, "ByName"},   // not BySound ("LastNameSound"), not ByNameCase
        {"FirstName", true, "ByFirst"}, // no case-insensitive one: any index
        {"Id", true, ""},               // the primary index
        {"Last", false, ""},            // a prefix of a name is no name
        {"LastNameSound", true, "BySound"},
    };
    // Must run before the loop, while the primary index is still active, so that "3" is matched
    // against Id.
    table.FindKey({"3"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(table.SelectIndexForField(c.field), c.found);
        // A refused field has no expected index name, but its record is still checked below.
        if (c.found) {
            EXPECT_EQ(table.IndexName(), c.index);
        }
        EXPECT_EQ(Id(), 3) << "the record is kept";
    }
    // Already on that index: nothing is switched (an order chosen by field names stays).
    table.SetIndexFieldNames("FirstName");
    EXPECT_TRUE(table.SelectIndexForField("FirstName"));
    EXPECT_EQ(table.IndexFieldNames(), "FirstName");
}

TEST_F(WwTableTest, KeySearchDoesNotMoveWhenTheRecordHoldsTheKey) {
    table.SetIndexName("ByName");
    // Only the first field of the two-field index is given; FirstName breaks the tie, so Cy (3)
    // comes before Ed (5).
    ASSERT_TRUE(table.KeySearch("moss"));
    EXPECT_EQ(Id(), 3) << "the first of the two in the index";
    int before = scrolls.n;
    EXPECT_TRUE(table.KeySearch("MOSS"));
    EXPECT_EQ(scrolls.n, before) << "the current record already holds the key";
    EXPECT_TRUE(table.KeySearch("berg"));
    EXPECT_EQ(Id(), 4);
    EXPECT_FALSE(table.KeySearch("Nobody"));
    EXPECT_EQ(Id(), 4);

    table.SetIndexName("ByNameCase");
    // This index compares case, so only the stored spelling "adler" matches.
    EXPECT_FALSE(table.KeySearch("ADLER"));
    EXPECT_TRUE(table.KeySearch("adler"));
    EXPECT_EQ(Id(), 2);
}

TEST(WwDatasetClasses, TheQueryClassesAreDatasetsThatRunNoQueries) {
    InitWwTable();
    TwwQuery q(nullptr);
    TwwQBE qbe(nullptr);
    TwwDataSource ds(nullptr);
    EXPECT_TRUE(q.InheritsFrom(TDataSet::StaticClass()));
    EXPECT_FALSE(q.InheritsFrom(TTable::StaticClass()));
    EXPECT_TRUE(qbe.InheritsFrom(TDBDataSet::StaticClass()));
    EXPECT_TRUE(ds.InheritsFrom(TDataSource::StaticClass()));
    q.SQL()->Add("SELECT * FROM CUSTOMER");
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
    ds.SetDataSet(&q);
    EXPECT_EQ(ds.State(), dsInactive);
    // Created without an owner, so the unique_ptr has to free it.
    std::unique_ptr<TComponent> made(CreateComponentByName("TwwTable", nullptr));
    EXPECT_TRUE(made->Is<TwwTable>());
}

} // namespace
