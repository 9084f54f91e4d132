/*
 * Runs the dbdump program as a child process and checks its printed text and exit status. The
 * tests write an alias file and, where records are wanted, a demo database into a scratch
 * directory. They expect 0 for a full listing, 1 for an unknown alias and 2 with the usage text.
 */
#include "tests/platform/db/engine/TestDir.h"
#include "tests/RunProgram.h"
#include "tools/mkdemodb/DemoDb.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs dbdump with the alias file `aliases`; returns its output and exit status.
std::pair<std::string, int> DbDump(const std::string& aliases, const std::string& args) {
    // The shell splits args into words, so a pattern in it needs its own quotes. Error output is
    // joined to the normal output, which lets the tests read both from one string.
    std::string cmd = "PLX_ALIASES='" + aliases + "' '" PLX_DBDUMP_EXE "' " + args + " 2>&1";
    ProgramRun run = RunProgram(cmd);
    return {run.out, run.status};
}

TEST(DbDump, PrintsTheAliasTablesFieldsAndFirstRecords) {
    std::string dir = FreshTestDir();
    demodb::MakeDemoDatabase(dir + "/db");
    std::ofstream(dir + "/aliases.txt") << "DBDEMOS = " << dir << "/db\n";
    auto [out, rc] = DbDump(dir + "/aliases.txt", "dbdemos");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("Alias dbdemos: " + dir + "/db\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Tables: BIOLIFE.DB CUSTOMER.DB EMPLOYEE.DB ORDERS.DB\n"),
              std::string::npos);
    for (const char* line :
         {"CUSTOMER.DB: table CUSTOMER, 50 records", "ORDERS.DB: table ORDERS, 200 records",
          "EMPLOYEE.DB: table EMPLOYEE, 40 records", "BIOLIFE.DB: table BIOLIFE, 25 records",
          "    Company          string     30", "    Notes            memo       50",
          "    byName           LastName;FirstName, case-insensitive",
          "  record 3:", "<bitmap after an 8-byte header"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    // The blank after "record" keeps the "50 records" of a table heading out of the count.
    size_t records = 0;
    for (size_t at = out.find("  record "); at != std::string::npos;
         at = out.find("  record ", at + 1))
        ++records;
    EXPECT_EQ(records, 12u); // three of each table

    auto [missing, rc2] = DbDump(dir + "/aliases.txt", "ELSEWHERE");
    EXPECT_EQ(rc2, 1);
    EXPECT_NE(missing.find("Unknown database alias 'ELSEWHERE'"), std::string::npos) << missing;
}

TEST(DbDump, HelpAnOptionOrExtraArgumentsPrintTheUsageAndExitWith2) {
    std::string dir = FreshTestDir();
    std::ofstream(dir + "/aliases.txt") << "DBDEMOS = " << dir << "\n";
    // The last case has three arguments, one more than the usage allows. Asking for help also
    // exits with 2.
    for (const char* args : {"--help", "-h", "DBDEMOS --verbose", "DBDEMOS '*.DB' extra"}) {
        auto [out, rc] = DbDump(dir + "/aliases.txt", args);
        EXPECT_EQ(rc, 2) << args;
        EXPECT_EQ(out, "usage: dbdump [ALIAS] [PATTERN]   (defaults: DBDEMOS, \"*.DB\")\n") << args;
    }
}

} // namespace
