/*
 * Builds the demo database with its generator and reads it back through the table engine. The
 * first tests check the contents: field layouts, indexes, references between tables, and the bytes
 * of the stored pictures. Later ones check the generator itself, that it repeats its records,
 * fills in missing tables without touching present ones, and stops at a damaged file. The fixture
 * makes a new database for every one of its tests, so a test may edit or delete files freely.
 */
#include "tools/mkdemodb/DemoDb.h"
#include "platform/db/engine/Table.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/engine/TestDir.h"
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace dbe;

namespace {

// Each test makes its own copy (ctest runs the tests side by side).
class DemoDb : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = FreshTestDir();
        demodb::MakeDemoDatabase(dir_);
    }
    std::unique_ptr<Table> Open(const char* name) { return Table::Open(dir_, name, true); }
    // Asks for one record more than the table reports, so a walk that yields too many shows up as
    // a wrong size. The records come in the order of the selected index.
    static std::vector<Record> All(Table& t) { return t.First(int(t.RecordCount()) + 1); }
    std::string dir_;
};

TEST_F(DemoDb, TablesHaveTheFieldsTheMainFormBindsTo) {
    struct Expect {
        const char* table;
        const char* field;
        FieldType type;
        int size;
        bool required;
    };
    const Expect fields[] = {
        {"CUSTOMER.DB", "Company", FieldType::String, 30, false},
        {"CUSTOMER.DB", "CustNo", FieldType::Float, 0, true},
        {"CUSTOMER.DB", "Addr1", FieldType::String, 30, false},
        {"CUSTOMER.DB", "Addr2", FieldType::String, 30, false},
        {"CUSTOMER.DB", "City", FieldType::String, 15, false},
        {"CUSTOMER.DB", "State", FieldType::String, 20, false},
        {"CUSTOMER.DB", "Zip", FieldType::String, 10, false},
        {"CUSTOMER.DB", "Country", FieldType::String, 20, false},
        {"CUSTOMER.DB", "Phone", FieldType::String, 15, false},
        {"CUSTOMER.DB", "FAX", FieldType::String, 15, false},
        {"CUSTOMER.DB", "TaxRate", FieldType::Float, 0, false},
        {"CUSTOMER.DB", "Contact", FieldType::String, 20, false},
        {"CUSTOMER.DB", "LastInvoiceDate", FieldType::DateTime, 0, false},
        {"ORDERS.DB", "OrderNo", FieldType::Float, 0, true},
        {"ORDERS.DB", "CustNo", FieldType::Float, 0, true},
        {"ORDERS.DB", "SaleDate", FieldType::DateTime, 0, false},
        {"ORDERS.DB", "ShipDate", FieldType::DateTime, 0, false},
        {"ORDERS.DB", "EmpNo", FieldType::Integer, 0, true},
        {"ORDERS.DB", "ShipVIA", FieldType::String, 7, false},
        {"ORDERS.DB", "Terms", FieldType::String, 6, false},
        {"ORDERS.DB", "PaymentMethod", FieldType::String, 7, false},
        {"ORDERS.DB", "ShipToContact", FieldType::String, 20, false},
        {"ORDERS.DB", "AmountPaid", FieldType::Currency, 0, false},
        {"EMPLOYEE.DB", "EmpNo", FieldType::Integer, 0, true},
        {"EMPLOYEE.DB", "LastName", FieldType::String, 20, true},
        {"BIOLIFE.DB", "Species No", FieldType::Float, 0, true},
        {"BIOLIFE.DB", "Common_Name", FieldType::String, 30, false},
        {"BIOLIFE.DB", "Species Name", FieldType::String, 40, false},
        {"BIOLIFE.DB", "Notes", FieldType::Memo, 50, false},
        {"BIOLIFE.DB", "Graphic", FieldType::Graphic, 0, false},
    };
    for (const Expect& e : fields) {
        auto t = Open(e.table);
        int i = t->FieldIndex(e.field);
        // A missing field gives a negative position, so the test must stop here before using it as
        // an index.
        ASSERT_GE(i, 0) << e.table << " " << e.field;
        const FieldDef& f = t->Fields()[size_t(i)];
        EXPECT_EQ(f.name, e.field);
        EXPECT_EQ(f.type, e.type) << e.field;
        EXPECT_EQ(f.size, e.size) << e.field;
        EXPECT_EQ(f.required, e.required) << e.field;
    }
    struct Count {
        const char* table;
        int64_t n;
        const char* key;
    };
    for (Count c : {Count{"CUSTOMER.DB", 50, "CustNo"}, Count{"ORDERS.DB", 200, "OrderNo"},
                    Count{"EMPLOYEE.DB", 40, "EmpNo"}, Count{"BIOLIFE.DB", 25, "Species No"}}) {
        auto t = Open(c.table);
        EXPECT_EQ(t->RecordCount(), c.n) << c.table;
        // The reported count and a full walk have to agree.
        EXPECT_EQ(int64_t(All(*t).size()), c.n) << c.table;
        ASSERT_EQ(t->KeyFields().size(), 1u);
        // KeyFields holds positions in Fields, not names.
        EXPECT_EQ(t->Fields()[size_t(t->KeyFields()[0])].name, c.key);
    }
}

TEST_F(DemoDb, EmployeesHaveTheByNameIndex) {
    auto t = Open("EMPLOYEE.DB");
    t->SelectIndex("byName");
    EXPECT_EQ(t->Indexes()[size_t(t->CurrentIndex())].FieldList(), "LastName;FirstName");
    std::vector<Record> rows = All(*t);
    // Joins last and first name with a comma, which sorts before any letter. A short last name
    // thus stays ahead of a longer one that begins with it: "Lee,Z" comes before "Leeds,A".
    auto name = [&](const Record& r) {
        return std::get<std::string>(r.values[1]) + "," + std::get<std::string>(r.values[2]);
    };
    // Strictly increasing, so no two employees may share both names, even in different case.
    // Starting at 1 gives each row a predecessor.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(strcasecmp(name(rows[i - 1]).c_str(), name(rows[i]).c_str()), 0);
    // Some last names repeat, so the first name decides.
    std::set<std::string> last;
    for (const Record& r : rows) last.insert(std::get<std::string>(r.values[1]));
    // Fewer distinct last names than rows proves that some repeat; otherwise the order by first
    // name would go untested.
    EXPECT_LT(last.size(), rows.size());
}

TEST_F(DemoDb, OrdersReferToCustomersAndEmployeesAndUseTheFormsChoices) {
    auto orders = Open("ORDERS.DB"), customers = Open("CUSTOMER.DB"), staff = Open("EMPLOYEE.DB");
    const std::set<std::string> shipVia = {"DHL", "Emery", "FedEx", "UPS", "US Mail"};
    const std::set<std::string> terms = {"FOB", "Net 30"};
    const std::set<std::string> payment = {"AmEx", "Check", "COD", "Credit", "MC", "Visa"};
    std::set<std::string> contacts;
    for (const Record& r : All(*orders)) {
        Value cust = r.values[size_t(orders->FieldIndex("CustNo"))];
        Value emp = r.values[size_t(orders->FieldIndex("EmpNo"))];
        // Seek takes a span of key values, and each of these primary keys has one field, so the
        // span covers a single value.
        EXPECT_TRUE(customers->Seek(std::span(&cust, 1), SeekMode::Exact));
        EXPECT_TRUE(staff->Seek(std::span(&emp, 1), SeekMode::Exact));
        auto text = [&](const char* f) {
            return std::get<std::string>(r.values[size_t(orders->FieldIndex(f))]);
        };
        EXPECT_TRUE(shipVia.count(text("ShipVIA")));
        EXPECT_TRUE(terms.count(text("Terms")));
        EXPECT_TRUE(payment.count(text("PaymentMethod")));
        contacts.insert(text("ShipToContact"));
        // Dates are held as doubles that grow with time, so a plain comparison shows that shipping
        // follows the sale.
        double sale = std::get<double>(r.values[size_t(orders->FieldIndex("SaleDate"))]);
        double ship = std::get<double>(r.values[size_t(orders->FieldIndex("ShipDate"))]);
        EXPECT_GT(ship, sale);
    }
    EXPECT_TRUE(contacts.count("Tomas Brunwald"));
    EXPECT_TRUE(contacts.count("False"));
    EXPECT_GT(contacts.size(), 2u);
}

TEST_F(DemoDb, FishHaveLongNotesAndBitmapPictures) {
    auto t = Open("BIOLIFE.DB");
    int notes = t->FieldIndex("Notes"), graphic = t->FieldIndex("Graphic");
    int longNotes = 0, headers = 0, plain = 0;
    size_t longest = 0;
    for (const Record& r : All(*t)) {
        const std::string& note = std::get<std::string>(r.values[size_t(notes)]);
        // The comparison adds 1 or 0, so this counts the notes longer than 4096 bytes.
        longNotes += note.size() > 4096;
        longest = std::max(longest, note.size());
        const std::string& g = std::get<std::string>(r.values[size_t(graphic)]);
        size_t at = 0;
        // 62 is the 8-byte header, the 14-byte bitmap file header and the 40-byte info header
        // together. The fixed offsets read below all lie within that size.
        ASSERT_GE(g.size(), 62u);
        if (std::memcmp(g.data(), "\x01\x00\x00\x01", 4) == 0) {
            // The header: words 1 and 256, then the size of the rest.
            uint32_t rest;
            std::memcpy(&rest, g.data() + 4, 4);
            EXPECT_EQ(rest, g.size() - 8);
            at = 8, ++headers;
        } else {
            ++plain;
        }
        ASSERT_EQ(g.compare(at, 2, "BM"), 0);
        // The fields are copied out with memcpy because their offsets in the string need not be
        // aligned for their types.
        uint32_t fileSize, bitsAt, infoSize;
        int32_t w, h;
        uint16_t bpp;
        std::memcpy(&fileSize, g.data() + at + 2, 4);
        std::memcpy(&bitsAt, g.data() + at + 10, 4);
        std::memcpy(&infoSize, g.data() + at + 14, 4);
        std::memcpy(&w, g.data() + at + 18, 4);
        std::memcpy(&h, g.data() + at + 22, 4);
        std::memcpy(&bpp, g.data() + at + 28, 2);
        // The size in the bitmap counts from "BM", so the 8 bytes in front are left out where they
        // exist.
        EXPECT_EQ(fileSize, g.size() - at);
        EXPECT_EQ(infoSize, 40u);
        EXPECT_EQ(bpp, 8);
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        // At 8 bits a pixel takes one byte, and each row is padded to a multiple of four: a width
        // of 5 gives (5 + 3) & ~3 = 8 bytes. The pixel rows must end exactly where the file does.
        EXPECT_EQ(bitsAt + uint32_t((w + 3) & ~3) * uint32_t(h), fileSize);
    }
    EXPECT_GE(longNotes, 3);
    // Longer than 65535, so at least one note has a length that would not fit in 16 bits.
    EXPECT_GT(longest, 70000u);
    // Both forms of picture must occur, or one branch of the loop would have checked nothing.
    EXPECT_GT(headers, 0);
    EXPECT_GT(plain, 0);
}

TEST_F(DemoDb, TheSameSeedMakesTheSameRecords) {
    std::string again = dir_ + "/again";
    demodb::MakeDemoDatabase(again);
    for (const char* name : demodb::kTableFiles) {
        auto a = Open(name);
        auto b = Table::Open(again, name, true);
        std::vector<Record> ra = All(*a), rb = All(*b);
        ASSERT_EQ(ra.size(), rb.size()) << name;
        // Compares the field values alone; row ids and the bytes of the files are not part of the
        // promise.
        for (size_t i = 0; i < ra.size(); ++i) EXPECT_EQ(ra[i].values, rb[i].values) << name << i;
    }
    EXPECT_TRUE(demodb::DemoDatabaseExists(again));
    // One missing table is enough for the database not to count as present.
    std::filesystem::remove(again + "/ORDERS.DB");
    EXPECT_FALSE(demodb::DemoDatabaseExists(again));
}

TEST_F(DemoDb, TheBuildStepMakesOnlyTheMissingTablesAndKeepsTheEditsOfTheOthers) {
    {
        // The block closes the table before the build step runs, so the edit is stored and the
        // file released.
        auto customers = Table::Open(dir_, "CUSTOMER.DB");
        Record first = customers->First(1).front();
        // Update is given a value for every field, so the whole record is copied and one entry
        // replaced.
        std::vector<Value> v = first.values;
        v[size_t(customers->FieldIndex("Company"))] = Value(std::string("Edited Company"));
        customers->Update(first.rowId, v);
    }
    // Read into memory before the file goes, to compare with the remade table.
    std::vector<Record> orders = All(*Open("ORDERS.DB"));
    std::filesystem::remove(dir_ + "/ORDERS.DB");

    demodb::MakeMissingTables(dir_);
    auto customers = Open("CUSTOMER.DB");
    EXPECT_EQ(std::get<std::string>(
                  customers->First(1).front().values[size_t(customers->FieldIndex("Company"))]),
              "Edited Company");
    std::vector<Record> remade = All(*Open("ORDERS.DB"));
    ASSERT_EQ(remade.size(), orders.size());
    // The orders come out the same although the other three tables were not made in this run, so
    // their content must not depend on that.
    for (size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(remade[i].values, orders[i].values) << i;
}

TEST_F(DemoDb, APresentFileThatIsNotATableStopsTheBuildStepAndIsLeftAlone) {
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"zero length", ""},
        {"another format", "NAME = directory\n"},
        {"damaged", std::string(4096, '\x5a')},
    };
    for (const Case& c : cases) {
        // Leaves one table for the step to make. In later rounds the file is already gone, and
        // remove then only returns false.
        std::filesystem::remove(dir_ + "/ORDERS.DB");
        std::ofstream(dir_ + "/EMPLOYEE.DB", std::ios::binary | std::ios::trunc) << c.content;
        try {
            demodb::MakeMissingTables(dir_);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const EDBEngineError& e) {
            EXPECT_NE(e.Message().find(dir_ + "/EMPLOYEE.DB"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("'mkdemodb " + dir_ + "' remakes the database"),
                      std::string::npos)
                << e.Message();
        }
        // The size shows that the refused file was not rewritten. ORDERS.DB must still be missing,
        // so present files have to be examined before any new one is made.
        EXPECT_EQ(std::filesystem::file_size(dir_ + "/EMPLOYEE.DB"), c.content.size()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/ORDERS.DB")) << c.what;
    }
}

TEST(DemoCustomers, AnySizeOfCustomerTable) {
    std::string dir = FreshTestDir();
    demodb::MakeCustomers(dir + "/BIG.DB", 1500);
    auto t = Table::Open(dir, "BIG.DB");
    EXPECT_EQ(t->RecordCount(), 1500);
    EXPECT_EQ(t->Fields().size(), demodb::CustomerDef().fields.size());
    // Customers are numbered from 1 in the first field, so the last key equals the number asked
    // for.
    EXPECT_EQ(std::get<double>(t->Last(1).front().values[0]), 1500.0);
    Value key = 750.0;
    std::optional<Record> r = t->Seek(std::span(&key, 1), SeekMode::Exact);
    ASSERT_TRUE(r);
    // The record found through one table object serves as the starting point in a second one. Row
    // 750 has 749 before it, so all three are there.
    EXPECT_EQ(Table::Open(dir, "BIG.DB")->Prior(*r, 3).size(), 3u);

    // Positions for a scroll bar: near the truth on evenly spread keys, and never decreasing
    // along a walk on a text index.
    EXPECT_NEAR(t->ApproxPosition(*r), 0.5, 0.01);
    EXPECT_EQ(t->ApproxPosition(t->First(1).front()), 0.0);
    EXPECT_EQ(t->ApproxPosition(t->Last(1).front()), 1.0);
    t->SelectIndex("ByCompany");
    double previous = 0;
    for (const Record& x : t->First(1500)) {
        double p = t->ApproxPosition(x);
        // Neighbours may share a position, as it is only approximate, but a step forward must not
        // move the scroll bar back. After the walk, previous holds the last record's position,
        // which must be exactly 1.
        EXPECT_GE(p, previous);
        previous = p;
    }
    EXPECT_EQ(previous, 1.0);
}

} // namespace
