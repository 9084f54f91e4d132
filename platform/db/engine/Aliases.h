// Database aliases and table lists.
//
// An alias names a directory of table files. The aliases come from a small text file, one
// `NAME = directory` a line (blank lines and lines starting with '#' or ';' ignored; a relative
// directory is taken from the file's own directory; a UTF-8 byte-order mark skipped), named by the environment variable
// PLX_ALIASES. Without that setting the one alias "DBDEMOS" names the sample database the build
// made. Alias and table names are compared without regard to case.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dbe {

inline constexpr const char* kAliasFileVariable = "PLX_ALIASES";

struct Alias {
    std::string name;
    std::string directory;
};

class AliasList {
  public:
    // The aliases in force: the file PLX_ALIASES names, else the built-in DBDEMOS. A file that
    // cannot be read raises EDBEngineError saying why; a line it cannot parse, naming the file
    // and line.
    static AliasList Load();
    static AliasList FromFile(const std::string& path);
    static AliasList Builtin();

    std::vector<std::string> Names() const;
    std::optional<std::string> Find(std::string_view alias) const;
    // The alias's directory; an unknown alias raises EDBEngineError.
    std::string Directory(std::string_view alias) const;
    const std::vector<Alias>& Items() const { return items_; }

  private:
    std::vector<Alias> items_;
};

// The directory of the sample database this build makes.
const char* DemoDatabaseDirectory();

// `*` and `?` wildcards, case ignored: "*.DB" matches "customer.db" but not "CUSTOMER.DBX".
bool MatchPattern(std::string_view pattern, std::string_view name);

// The names of the regular files in `directory` that match `pattern`, sorted without regard to
// case, with or without their extension. A missing directory raises EDBEngineError.
std::vector<std::string> ListTables(const std::string& directory, std::string_view pattern,
                                    bool withExtensions);

// The session's two lists over the aliases in force.
std::vector<std::string> GetAliasNames();
std::vector<std::string> GetTableNames(std::string_view alias, std::string_view pattern,
                                       bool withExtensions);

} // namespace dbe
