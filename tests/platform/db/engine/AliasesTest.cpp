/*
 * Checks how an alias becomes a directory: the parser of the alias file, the environment variable
 * that selects the file, the built-in alias used without one, and the table listing with its
 * wildcard matcher. The tests write small files into a scratch directory and load them directly or
 * through the environment. That setting belongs to the whole process, so it is changed through a
 * scoped guard that puts it back.
 */
#include "platform/db/engine/Aliases.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/engine/TestDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace dbe;

namespace {

// Sets PLX_ALIASES for one scope and puts the old setting back.
class AliasFileSetting {
  public:
    // A null value removes the variable for the scope. The old value is copied before the change,
    // because setenv and unsetenv may invalidate the pointer from getenv.
    explicit AliasFileSetting(const char* value) {
        if (const char* old = std::getenv(kAliasFileVariable)) old_ = old;
        if (value)
            setenv(kAliasFileVariable, value, 1);
        else
            unsetenv(kAliasFileVariable);
    }
    ~AliasFileSetting() {
        if (old_)
            setenv(kAliasFileVariable, old_->c_str(), 1);
        else
            unsetenv(kAliasFileVariable);
    }

  private:
    // Empty when the variable was not set at all, which differs from being set to an empty string;
    // the destructor then removes it.
    std::optional<std::string> old_;
};

TEST(Aliases, AFileNamesDirectoriesWithCommentsAndRelativePaths) {
    std::string dir = FreshTestDir();
    std::ofstream(dir + "/aliases.txt") << "# test aliases\n"
                                        << "\n"
                                        << "  dbdemos = /data/demo  \n"
                                        << "; another comment\n"
                                        << "Work=tables/work\r\n"
                                        << "DBDEMOS = /data/other\n";
    AliasList l = AliasList::FromFile(dir + "/aliases.txt");
    // DBDEMOS repeats dbdemos without regard to case, so there are two names, not three. The first
    // spelling and place are kept while the directory is replaced.
    EXPECT_EQ(l.Names(), (std::vector<std::string>{"dbdemos", "Work"}));
    EXPECT_EQ(l.Directory("DBDemos"), "/data/other"); // the later line wins
    // A relative path starts from the alias file's directory, not from the working directory. The
    // carriage return at the end of that line is not part of it.
    EXPECT_EQ(l.Directory("WORK"), dir + "/tables/work");
    EXPECT_FALSE(l.Find("missing"));
    EXPECT_THROW(l.Directory("missing"), EDBEngineError);

    std::ofstream(dir + "/bad.txt") << "A = /a\n\nno equals sign here\n";
    try {
        AliasList::FromFile(dir + "/bad.txt");
        ADD_FAILURE() << "a bad line was taken";
    } catch (const EDBEngineError& e) {
        EXPECT_NE(e.Message().find("bad.txt:3"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(AliasList::FromFile(dir + "/none.txt"), EDBEngineError);
    std::ofstream(dir + "/empty-name.txt") << " = /a\n";
    EXPECT_THROW(AliasList::FromFile(dir + "/empty-name.txt"), EDBEngineError);
}

TEST(Aliases, AnAliasFileThatCannotBeReadSaysWhyAndAByteOrderMarkIsSkipped) {
    std::string dir = FreshTestDir();
    std::ofstream(dir + "/plain.txt") << "X = /x\n";
    struct Case {
        std::string path;
        std::string why;
    } cases[] = {
        {dir, "Is a directory"},
        {dir + "/none.txt", "No such file or directory"},
        {dir + "/plain.txt/inner.txt", "Not a directory"},
    };
    for (const Case& c : cases) {
        AliasFileSetting s(c.path.c_str());
        try {
            // DBDEMOS is also the built-in alias. A file that is named but cannot be read must be
            // reported, not quietly replaced by that default.
            AliasList::Load().Directory("DBDEMOS");
            ADD_FAILURE() << c.path;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Message(), "Cannot read the alias file '" + c.path + "': " + c.why);
        }
    }
    // The literal is split after the UTF-8 mark because a hex escape takes every hex digit that
    // follows, and the D and B of DBDEMOS are such digits.
    std::ofstream(dir + "/bom.txt") << "\xEF\xBB\xBF"
                                    << "DBDEMOS = /data/demo\n";
    AliasFileSetting s((dir + "/bom.txt").c_str());
    EXPECT_EQ(AliasList::Load().Directory("DBDEMOS"), "/data/demo");
}

TEST(Aliases, TheEnvironmentSettingChoosesTheFile) {
    std::string dir = FreshTestDir();
    std::ofstream(dir + "/a.txt") << "ONE = " << dir << "\nDBDEMOS = " << dir << "/missing\n";
    {
        AliasFileSetting s((dir + "/a.txt").c_str());
        EXPECT_EQ(GetAliasNames(), (std::vector<std::string>{"ONE", "DBDEMOS"}));
        EXPECT_THROW(GetTableNames("DBDEMOS", "*.DB", false), EDBEngineError); // no directory
    }
    {
        AliasFileSetting s((dir + "/missing.txt").c_str());
        EXPECT_THROW(GetAliasNames(), EDBEngineError);
    }
    {
        AliasFileSetting s(nullptr);
        EXPECT_EQ(GetAliasNames(), (std::vector<std::string>{"DBDEMOS"}));
        EXPECT_EQ(AliasList::Load().Directory("dbdemos"), DemoDatabaseDirectory());
    }
}

TEST(Aliases, TableNamesMatchThePatternWithoutRegardToCase) {
    std::string dir = FreshTestDir();
    for (const char* f : {"customer.db", "ORDERS.DB", "Employee.Db", "EMPLOYEE.DBX", "notes.txt",
                          "BIOLIFE.DB-journal"})
        std::ofstream(dir + "/" + f) << "x";
    // A directory whose name matches the pattern must not be listed as a table.
    std::filesystem::create_directory(dir + "/FOLDER.DB");
    std::ofstream(dir + "/aliases.txt") << "Here = " << dir << "\n";
    AliasFileSetting s((dir + "/aliases.txt").c_str());

    // Sorting ignores case as well; in plain byte order ORDERS would come before customer.
    EXPECT_EQ(GetTableNames("HERE", "*.DB", false),
              (std::vector<std::string>{"customer", "Employee", "ORDERS"}));
    EXPECT_EQ(GetTableNames("here", "*.db", true),
              (std::vector<std::string>{"customer.db", "Employee.Db", "ORDERS.DB"}));
    // An empty pattern asks for everything here: the six files above and aliases.txt make 7, and
    // the folder is left out. The matcher itself lets an empty pattern match only an empty name.
    EXPECT_EQ(GetTableNames("here", "", true).size(), 7u); // every file
    EXPECT_THROW(GetTableNames("elsewhere", "*.DB", false), EDBEngineError);
}

TEST(Aliases, Wildcards) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A star may stand for nothing, as in "CR.DB", and may have to run past an early match: in
    // "a.db.db" it must take "a.db" for the rest to fit. A question mark takes exactly one
    // character.
    const Case cases[] = {
        {"*.DB", "a.db", true},     {"*.DB", ".DB", true},           {"*.DB", "a.dbx", false},
        {"*.DB", "a.db.db", true},  {"C*R.DB", "Customer.DB", true}, {"C*R.DB", "CR.DB", true},
        {"?.DB", "ab.DB", false},   {"??.DB", "ab.db", true},        {"*", "", true},
        {"a*b*c", "aXbYbZc", true}, {"a*b*c", "aXbYbZ", false},      {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

} // namespace
