// The program plxdemo run headless over test copies of the sample database: the start-up check
// and its boxes, read through the state command and the exit code; and the walk through every
// page, checked against the stored tables and the first records of the test tables.
#include "DemoFixture.h"

#include "platform/db/DBTables.h"

#include <cstdio>
#include <functional>
#include <sstream>
#include <sys/wait.h>

using namespace demotest;

namespace {

// The TEXT of modal="TEXT" in a state line.
std::string Modal(const std::string& line) {
    size_t at = line.find("modal=\"");
    if (at == std::string::npos) return "(no modal)";
    size_t end = line.find("\"", at + 7);
    return line.substr(at + 7, end - at - 7);
}

} // namespace

// One table of start-up cases: each answers every box with Return and asks for the state
// first and after each box.
TEST(DemoStartup, ChecksTheAliasAndTheFourTablesBeforeAnyWindow) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& db, const fs::path& aliases)> prepare;
        int status;
        std::vector<std::string> boxes; // the modal texts the state lines show, in order
    };
    auto remove = [](std::vector<std::string> files) {
        return [files](const fs::path& db, const fs::path&) {
            for (const std::string& f : files) fs::remove(db / f);
        };
    };
    const Case cases[] = {
        {"all present", [](const fs::path&, const fs::path&) {}, 0, {""}},
        {"alias missing",
         [](const fs::path&, const fs::path& a) { std::ofstream(a) << "OTHER = db\n"; },
         1,
         {"Could not find alias DBDEMOS"}},
        {"two tables missing",
         remove({"ORDERS.DB", "BIOLIFE.DB"}),
         1,
         {"Table ORDERS not found", "Table BIOLIFE not found"}},
        {"a table listed in lower case",
         [](const fs::path& db, const fs::path&) {
             fs::rename(db / "CUSTOMER.DB", db / "customer.db");
         },
         0,
         {""}},
        {"a table with another extension",
         [](const fs::path& db, const fs::path&) {
             fs::rename(db / "EMPLOYEE.DB", db / "EMPLOYEE.DBX");
         },
         1,
         {"Table EMPLOYEE not found"}},
        {"an alias whose directory is missing",
         [](const fs::path& db, const fs::path&) { fs::remove_all(db); },
         3,
         {"(engine)"}},
    };
    fs::path root = ScratchDir("startup");
    int n = 0;
    for (const Case& c : cases) {
        fs::path dir = root / std::to_string(n++);
        std::string aliases = MakeAliasedDatabase(dir);
        c.prepare(dir / "db", aliases);
        DemoRun r = RunDemo(dir, aliases, "state\nkey Return\nstate\nkey Return\nstate\nquit\n");
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.status == 0) {
            // No box: the main form is up at once, on its first page.
            ASSERT_GE(r.lines.size(), 1u) << c.name;
            EXPECT_EQ(r.lines[0].rfind("page=0 focus=", 0), 0u) << c.name << ": " << r.lines[0];
            EXPECT_EQ(Modal(r.lines[0]), "") << c.name;
            continue;
        }
        // One state line per box; the form never existed.
        ASSERT_EQ(r.lines.size(), c.boxes.size()) << c.name;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            EXPECT_EQ(r.lines[i].rfind("page=- focus=- modal=", 0), 0u) << c.name << r.lines[i];
            // The engine's own message, shown by the run time's report.
            std::string box = c.boxes[i] == "(engine)"
                                  ? "Directory '" + (dir / "db").string() + "' does not exist."
                                  : c.boxes[i];
            EXPECT_EQ(Modal(r.lines[i]), box) << c.name;
        }
    }
}

// The walk of the tests (every page through the tab strip, a picture and the state after
// each) against the stored tables, in creation order, and the first records of the test
// tables: CUSTOMER by CustNo, ORDERS by OrderNo, EMPLOYEE by EmpNo, and BIOLIFE, whose key has
// no field object, by its one visible field.
TEST(DemoStartup, TheWalkThroughEveryPageShowsTheStoredTablesOnTheirFirstRecords) {
    fs::path dir = ScratchDir("walk");
    std::string aliases = MakeAliasedDatabase(dir);
    std::ifstream in(std::string(PLX_FIXTURES_DIR) + "/demo/walk.txt");
    std::stringstream script;
    script << in.rdbuf();
    DemoRun r = RunDemo(dir, aliases, script.str());
    ASSERT_EQ(r.status, 0);

    // The first records, read straight from the test tables.
    setenv("PLX_ALIASES", aliases.c_str(), 1);
    InitDBTables();
    auto first = [](const char* table, const char* index, const char* field) {
        TTable t(nullptr);
        t.SetDatabaseName("DBDEMOS");
        t.SetTableName(table);
        if (*index) t.SetIndexFieldNames(index);
        t.Open();
        return t.FieldByName(field)->DisplayText();
    };
    std::string customer = " CustomerTable=browse:\"" + first("CUSTOMER.DB", "CustNo", "CustNo");
    std::string orders = "\" OrdersTable=browse:\"" + first("ORDERS.DB", "", "OrderNo");
    std::string employee = "\" EmployeeTable=browse:\"" + first("EMPLOYEE.DB", "", "EmpNo");
    std::string biolife =
        "\" BioLifeTable=browse:\"" + first("BIOLIFE.DB", "", "Common_Name") + "\"";
    std::string others = orders + employee + biolife;
    const std::string note =
        "This page is created at run time, so it draws a bit slowly when first viewed";
    std::vector<std::string> pages, modals;
    ASSERT_EQ(r.lines.size(), 7u);
    // The lookup-combo images of page 2 leave CUSTOMER on the customer of the lowest painted
    // order whose key they found; until page 2 has been shown it stands on its first record.
    // Page 4's combo-pack lookup images do the same with EMPLOYEE.
    bool boxShown = false, thirdShown = false;
    for (const std::string& line : r.lines) {
        pages.push_back(line.substr(0, line.find(' ')));
        modals.push_back(Modal(line));
        boxShown = boxShown || pages.back() == "page=2";
        thirdShown = thirdShown || pages.back() == "page=4";
        std::string state = line.substr(line.find(" CustomerTable="));
        if (!boxShown) {
            EXPECT_EQ(state, customer + others) << line;
        }
        EXPECT_EQ(state.substr(0, 23), customer.substr(0, 23)) << line; // browsing
        std::string rest = state.substr(state.find("\" OrdersTable="));
        if (!thirdShown) {
            EXPECT_EQ(rest, others) << line;
        }
        EXPECT_EQ(rest.substr(0, orders.size()), orders) << line;
        EXPECT_EQ(rest.substr(rest.find("\" BioLifeTable=")), biolife) << line;
        EXPECT_NE(rest.find("\" EmployeeTable=browse:\""), std::string::npos) << line;
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"page=0", "page=1", "page=2", "page=3", "page=4",
                                               "page=4", "page=0"}));
    EXPECT_EQ(modals, (std::vector<std::string>{"", "", "", "", note, "", ""}));
    for (int page = 0; page <= 4; ++page)
        EXPECT_TRUE(fs::exists(dir / ("page" + std::to_string(page) + ".png"))) << page;
}
