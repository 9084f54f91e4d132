/*
 * Drives the table component over real files in a scratch directory: key searches, index switches,
 * opening by name or alias, session listings and tables streamed from form text. The fixture makes
 * a twelve-row NUMS table for each of its tests and hands it over open. The tests then move that
 * one cursor from step to step, so an expected row number depends on the calls before it. Refused
 * calls are mostly checked twice, for the exception and for the state they leave behind. The last
 * test builds the demo database instead and opens its tables read-only.
 */
#include "platform/db/engine/Aliases.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"
#include "tests/platform/db/DbFixture.h"
#include "tools/mkdemodb/DemoDb.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

class TTableTest : public DbTest {
  protected:
    void SetUp() override {
        // The base must run first: it sets dir, the directory in which OpenNums creates NUMS.DB.
        DbTest::SetUp();
        table = OpenNums(12);
    }
    // Reads from the current record, so it shows where the cursor stands.
    int Num() { return table->FieldByName("Num")->AsInteger(); }
    // Rewrites one row through the whole edit cycle and leaves the cursor on it. The search goes
    // through the current index, so call this while the table is still in primary order; under
    // ByName the number would be looked up as a name.
    void SetName(int num, const char* name, const char* code) {
        ASSERT_TRUE(table->FindKey({std::to_string(num)}));
        table->Edit();
        table->FieldByName("Name")->SetAsString(name);
        table->FieldByName("Code")->SetAsString(code);
        table->Post();
    }
    std::unique_ptr<TTable> table;
};

TEST_F(TTableTest, FindKeyOnThePrimaryIndex) {
    EXPECT_TRUE(table->FindKey({"7"}));
    EXPECT_EQ(Num(), 7);
    EXPECT_FALSE(table->Bof());
    EXPECT_FALSE(table->FindKey({"70"}));
    EXPECT_EQ(Num(), 7) << "a key not found leaves the record";
    EXPECT_EQ(table->State(), dsBrowse);
    // Key values arrive as text and are converted to the key field's type. "70" converts and is
    // simply not found, which gives false, while "seven" cannot be converted and throws.
    try {
        table->FindKey({"seven"});
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "'seven' is not a valid integer value for field 'Num'");
    }
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Num(), 7);
    EXPECT_THROW(table->FindKey({"1", "2"}), EDatabaseError) << "more values than key fields";

    // A pending edit is posted before the search.
    table->Edit();
    table->FieldByName("Name")->SetAsString("edited");
    // The first search leaves row 7, which forces the pending edit out; the second comes back, so
    // the name is read from the stored record and not from an edit buffer.
    EXPECT_TRUE(table->FindKey({"2"}));
    EXPECT_TRUE(table->FindKey({"7"}));
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "edited");

    // SetKey, GotoKey and GotoNearest.
    table->SetKey();
    EXPECT_EQ(table->State(), dsSetKey);
    // In dsSetKey an assignment to a field fills the search key and leaves the stored record
    // alone. GotoKey then searches for that key and returns to browsing.
    table->FieldByName("Num")->SetAsInteger(3);
    EXPECT_TRUE(table->GotoKey());
    EXPECT_EQ(Num(), 3);
    // A nearest search lands on the first key at or after the value: -5 lies below every key and
    // gives row 1. Nothing follows 99, so the cursor stops on row 12 with Eof set.
    table->FindNearest({"-5"});
    EXPECT_EQ(Num(), 1);
    table->FindNearest({"99"});
    EXPECT_EQ(Num(), 12);
    EXPECT_TRUE(table->Eof());
}

TEST_F(TTableTest, FindKeyOnSecondaryIndexesFollowsTheirCaseRule) {
    SetName(4, "delta", "Dx");
    SetName(9, "Delta", "dx");
    struct Case {
        const char* index;
        const char* key;
        int found; // 0: not found
    };
    // Rows 4 and 9 now hold the names "delta" and "Delta", equal under ByName, so either spelling
    // finds the first of the pair, row 4. Their codes "Dx" and "dx" stay distinct under ByCode,
    // and "DX" equals neither.
    const Case cases[] = {
        {"ByName", "N05", 5},   {"ByName", "n05", 5}, {"ByName", "DELTA", 4},
        {"ByName", "delta", 4}, {"ByCode", "Dx", 4},  {"ByCode", "dx", 9},
        {"ByCode", "DX", 0},    {"ByCode", "C05", 0}, {"ByCode", "c05", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + c.key);
        table->SetIndexName(c.index);
        // Starts each case from a known row, so that a miss can be seen to leave the cursor there.
        table->First();
        int before = Num();
        EXPECT_EQ(table->FindKey({c.key}), c.found != 0);
        EXPECT_EQ(Num(), c.found ? c.found : before);
    }
}

TEST_F(TTableTest, SwitchingTheIndexKeepsTheRecord) {
    // Gives row 5 the lowest name and the highest code, so its place in each order differs from
    // its number.
    SetName(5, "A first", "z");
    TDataSource source(nullptr);
    source.SetDataSet(table.get());
    TLogLink link;
    link.SetBufferCount(4);
    link.SetDataSource(&source);
    ASSERT_TRUE(table->FindKey({"8"}));
    table->Edit();
    table->FieldByName("Code")->SetAsString("c08!");
    // Drops the notices of the search and the edit, so the log below holds those of the index
    // switch alone.
    link.log.clear();

    table->SetIndexName("ByName");
    EXPECT_EQ(table->State(), dsBrowse) << "the edit was posted first";
    EXPECT_EQ(Num(), 8);
    EXPECT_EQ(table->IndexName(), "ByName");
    // The last notice has to be a data change: after a new order the rows around the current one
    // are different, and a link must read them again.
    EXPECT_EQ(link.log.back(), "change");
    table->Next();
    EXPECT_EQ(Num(), 9);
    table->First();
    EXPECT_EQ(Num(), 5) << "\"A first\" sorts first by name";

    // Choosing by field names and choosing by index name exclude each other, so this clears the
    // index name set above.
    table->SetIndexFieldNames("Code");
    EXPECT_EQ(table->IndexName(), "") << "chosen by field names";
    EXPECT_EQ(table->IndexFieldNames(), "Code");
    EXPECT_EQ(Num(), 5);
    table->Last();
    EXPECT_EQ(Num(), 5) << "\"z\" sorts last by code";

    link.log.clear();
    // A refused switch has no side effects: the earlier choice and the record stay, and no link is
    // told of a change.
    EXPECT_THROW(table->SetIndexName("NoSuchIndex"), EDatabaseError);
    EXPECT_EQ(table->IndexFieldNames(), "Code");
    EXPECT_EQ(Num(), 5);
    EXPECT_EQ(std::count(link.log.begin(), link.log.end(), "change"), 0);

    // An empty name goes back to the primary order, where row 1 is first again.
    table->SetIndexName("");
    table->First();
    EXPECT_EQ(Num(), 1);
    EXPECT_EQ(table->IndexDefs()->Count(), 3);
    // The lookup ignores case: "byname" finds ByName. The definitions keep the order of NumsDef,
    // so item 0 is the primary index.
    TIndexDef* byName = table->IndexDefs()->Items(table->IndexDefs()->IndexOf("byname"));
    EXPECT_EQ(byName->Fields(), "Name");
    EXPECT_TRUE(byName->Options().Contains(ixCaseInsensitive));
    EXPECT_TRUE(table->IndexDefs()->Items(0)->Options().Contains(ixPrimary));

    // Closed, the names are only stored; the table opens in that order.
    table->Close();
    table->SetIndexName("ByCode");
    table->Open();
    EXPECT_EQ(table->IndexName(), "ByCode");
    table->Last();
    EXPECT_EQ(Num(), 5);
}

TEST_F(TTableTest, AValueFullOfQuotesAndSemicolonsIsOnlyAValue) {
    const String nasty = "O'Br\"ien'); DROP TABLE \"NUMS\";--";
    table->Append();
    table->FieldByName("Num")->SetAsInteger(13);
    // Name takes 20 characters, so the text is cut to O'Br"ien'); DROP TAB, which still holds both
    // kinds of quote, a bracket and a semicolon.
    table->FieldByName("Name")->SetAsString(nasty.substr(0, 20));
    table->FieldByName("Code")->SetAsString("';--");
    table->Post();
    table->SetIndexName("ByName");
    EXPECT_TRUE(table->FindKey({nasty.substr(0, 20)}));
    EXPECT_EQ(Num(), 13);
    table->SetIndexName("ByCode");
    EXPECT_TRUE(table->FindKey({"';--"}));
    EXPECT_EQ(Num(), 13);
    // Read as a condition this text would hold for every row; as a value it equals no code. The
    // count of 13 is the twelve rows made by the fixture and the one appended.
    EXPECT_FALSE(table->FindKey({"' OR '1'='1"}));
    EXPECT_EQ(table->RecordCount(), 13);

    // Another writer's change shows after a refresh; the record stays current.
    auto other = Table("NUMS.DB");
    other->Open();
    ASSERT_TRUE(other->FindKey({"13"}));
    other->Edit();
    other->FieldByName("Code")->SetAsString("plain");
    other->Post();
    // Code is the key of the current index, so the other writer's edit also moves row 13 in the
    // order, from "';--" to "plain". The refresh has to find the record again at its new place.
    table->Refresh();
    EXPECT_EQ(Num(), 13);
    EXPECT_EQ(table->FieldByName("Code")->AsString(), "plain");
}

TEST_F(TTableTest, BadTableAndDatabaseNamesAreRefused) {
    // Two names carry a directory part, one has no file behind it and one is empty. A closed table
    // only stores its name, so the refusal comes from Open.
    const char* names[] = {"../NUMS.DB", "sub/NUMS.DB", "MISSING.DB", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto t = Table(name);
        EXPECT_THROW(t->Open(), EDatabaseError);
        EXPECT_FALSE(t->Active());
    }
    auto t = Table("NUMS.DB");
    t->SetDatabaseName("NO_SUCH_ALIAS");
    EXPECT_THROW(t->Open(), EDBEngineError);
    EXPECT_FALSE(t->Active());
    EXPECT_THROW(table->SetTableName("OTHER.DB"), EDatabaseError) << "refused while open";
}

TEST_F(TTableTest, SessionListsClearTheListAndMatchThePattern) {
    // More files beside NUMS.DB: another table in lower case, and names that must not count.
    dbe::Table::Create(dir + "/orders.db", NumsDef());
    // Two of these names contain ".DB" without ending in it, so the pattern has to cover the whole
    // name.
    for (const char* other : {"NOTES.TXT", "CUSTOMER.DBX", "CUSTOMER.DB-journal"})
        std::ofstream(dir + "/" + other) << "x";
    TStringList list;
    list.Add("stale");
    Session->GetTableNames(dir, "*.DB", false, false, &list);
    EXPECT_EQ(list.CommaText(), "NUMS,orders");
    // With extensions asked for, the names keep them in the spelling of the file: "orders" becomes
    // "orders.db".
    Session->GetTableNames(dir, "*.DB", true, true, &list);
    EXPECT_EQ(list.CommaText(), "NUMS.DB,orders.db");
    EXPECT_EQ(list.IndexOf("ORDERS.DB"), 1) << "found without regard to case";

    std::string aliases = dir + "/aliases.txt";
    std::ofstream(aliases) << "SCRATCH = " << dir << "\nOTHER = /nonexistent\n";
    // The alias file is looked up through the environment, so the variable must be set before the
    // session is asked. It holds for the whole process and is removed again at the end.
    setenv(dbe::kAliasFileVariable, aliases.c_str(), 1);
    list.Clear();
    list.Add("stale");
    Session->GetAliasNames(&list);
    EXPECT_EQ(list.CommaText(), "SCRATCH,OTHER");
    // Neither name is exact: the table lacks its extension and the alias is in lower case, yet
    // both lead to NUMS.DB.
    auto t = Table("NUMS");
    t->SetDatabaseName("scratch");
    t->Open();
    EXPECT_EQ(t->RecordCount(), 12);
    // The alias is known, but its directory does not exist, so the listing throws.
    EXPECT_THROW(Session->GetTableNames("OTHER", "*.DB", false, false, &list), EDatabaseError);
    unsetenv(dbe::kAliasFileVariable);
}

// A table stored in a form: Active = True opens it in Loaded, after its persistent fields
// exist; they replace the default field list.
class TStoredForm : public TComponent {
    PLX_CLASS(TStoredForm, TComponent)
    using TComponent::TComponent;
};

TEST_F(TTableTest, PersistentFieldsOfAStoredFormReplaceTheDefaultFields) {
    // The reader finds the class named in the text among the registered ones, so this must come
    // before the read.
    RegisterClass<TStoredForm>();
    table->Close();
    std::string text = "object Form1: TStoredForm\n"
                       "  object NumsTable: TTable\n"
                       "    DatabaseName = '" +
                       dir +
                       "'\n"
                       "    TableName = 'NUMS.DB'\n"
                       "    IndexName = 'ByName'\n"
                       "    Active = True\n"
                       "    object NumsTableName: TStringField\n"
                       "      FieldName = 'Name'\n"
                       "      DisplayWidth = 54\n"
                       "      Size = 4\n"
                       "    end\n"
                       "    object NumsTableNum: TIntegerField\n"
                       "      FieldName = 'Num'\n"
                       "      Visible = False\n"
                       "      Required = True\n"
                       "    end\n"
                       "  end\n"
                       "  object NumsSource: TDataSource\n"
                       "    DataSet = NumsTable\n"
                       "  end\n"
                       "end\n";
    std::unique_ptr<TComponent> form = TReader::ReadComponent(text, "stored.dfm");
    auto* t = As<TTable>(form->FindComponent("NumsTable"));
    ASSERT_TRUE(t->Active());
    // NUMS has three fields but the form stores two, and no default field is added for the third.
    // That is why Code is not found below.
    EXPECT_EQ(t->FieldCount(), 2);
    EXPECT_EQ(t->Fields(0), form->FindComponent("NumsTableName"));
    EXPECT_EQ(t->Fields(0)->DisplayWidth(), 54);
    EXPECT_EQ(t->Fields(0)->Size(), 20) << "the table's size, not a smaller stored one";
    EXPECT_FALSE(t->FieldByName("Num")->Visible());
    EXPECT_EQ(t->FindField("Code"), nullptr);
    // The stored index orders by name, and "N01" belongs to row 1.
    EXPECT_EQ(t->FieldByName("Num")->AsInteger(), 1);
    EXPECT_EQ(As<TDataSource>(form->FindComponent("NumsSource"))->State(), dsBrowse);

    // A persistent field that the table lacks, or of another type, fails the open.
    for (const char* field : {"object F: TStringField\n FieldName = 'Nope'\n end\n",
                              "object F: TFloatField\n FieldName = 'Num'\n end\n"}) {
        std::string bad = "object Form1: TStoredForm\n object T: TTable\n DatabaseName = '" + dir +
                          "'\n TableName = 'NUMS.DB'\n Active = True\n" + field + " end\nend\n";
        // A new root for each text: both texts create a component named T, and nothing of the
        // first failed read may remain for the second.
        TStoredForm root(nullptr);
        EXPECT_THROW(TReader::ReadRootComponent(&root, bad, "bad.dfm"), Exception) << field;
    }
}

// A stored table that cannot open reports the form's file and the table's line with the
// engine's text.
TEST_F(TTableTest, AStoredTableThatCannotOpenNamesTheFormFileAndLine) {
    RegisterClass<TStoredForm>();
    // An empty message means that the full text is not fixed; the error then only has to contain
    // the index name.
    struct Case {
        std::string database, table, index, message;
    } cases[] = {
        {"NOALIAS", "NUMS.DB", "", "Unknown database alias 'NOALIAS'"},
        {dir, "NONE.DB", "", "Table 'NONE.DB' does not exist in '" + dir + "'"},
        {dir, "NUMS.DB", "NoSuchIndex", ""},
    };
    for (const Case& c : cases) {
        std::string text = "object Form1: TStoredForm\n  object Source: TDataSource\n  end\n"
                           "  object T: TTable\n    DatabaseName = '" +
                           c.database + "'\n    TableName = '" + c.table + "'\n" +
                           (c.index.empty() ? "" : "    IndexName = '" + c.index + "'\n") +
                           "    Active = True\n  end\nend\n";
        TStoredForm root(nullptr);
        try {
            TReader::ReadRootComponent(&root, text, "stored.dfm");
            ADD_FAILURE() << c.table << " opened";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().rfind("stored.dfm:4: ", 0), 0u) << e.Message();
            if (!c.message.empty())
                EXPECT_EQ(e.Message(), "stored.dfm:4: " + c.message);
            else
                EXPECT_NE(e.Message().find("NoSuchIndex"), std::string::npos) << e.Message();
        }
    }
}

TEST(SampleDatabase, TheFourTablesOpen) {
    InitDBTables();
    std::string dir = FreshTestDir();
    demodb::MakeDemoDatabase(dir);
    TStringList names;
    Session->GetTableNames(dir, "*.DB", false, false, &names);
    // The listing above was made without extensions, so ".DB" is put back on each name to open the
    // table.
    for (const char* name : {"CUSTOMER", "ORDERS", "EMPLOYEE", "BIOLIFE"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(names.IndexOf(name), 0);
        TTable t(nullptr);
        t.SetDatabaseName(dir);
        t.SetTableName(std::string(name) + ".DB");
        t.SetReadOnly(true);
        t.Open();
        EXPECT_GT(t.RecordCount(), 0);
        EXPECT_FALSE(t.FieldByName(t.Fields(0)->FieldName())->DisplayText().empty());
    }
    TTable customers(nullptr);
    customers.SetDatabaseName(dir);
    customers.SetTableName("CUSTOMER.DB");
    customers.SetIndexFieldNames("CustNo");
    customers.Open();
    customers.Last();
    // CustNo is a floating-point field, so the key goes out as text and is converted back by
    // FindKey. The round trip must give the same number, or the last customer would not be found.
    String last = customers.FieldByName("CustNo")->AsString();
    customers.First();
    EXPECT_TRUE(customers.FindKey({last}));
    EXPECT_EQ(customers.FieldByName("CustNo")->AsString(), last);
}

} // namespace
