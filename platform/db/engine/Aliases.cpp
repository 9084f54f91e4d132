/*
 * Turns alias names into directories and lists the table files found there. An alias list is built
 * from the file the environment names or from one built-in entry, and look-ups then walk it in
 * order. The two session functions at the end load the list afresh on each call, so a changed
 * setting or alias file takes effect at the next call. Failures to read, parse or resolve reach
 * the caller as EDBEngineError.
 */
#include "platform/db/engine/Aliases.h"
#include "platform/db/engine/Types.h"
#include "platform/rtl/Exceptions.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#ifndef PLX_DEMODB_DIR
#define PLX_DEMODB_DIR "demodb"
#endif

namespace dbe {

namespace {
// A carriage return is taken off the end as well, because getline leaves the '\r' of a CRLF line
// in place.
std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// Folds ASCII letters only; other bytes, such as those of UTF-8 sequences, pass unchanged.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The whole alias file without a UTF-8 byte-order mark. A file that cannot be opened or read
// (missing, a directory, a read error) raises, saying why.
std::string ReadAliasFile(const std::string& path) {
    // Declared to return a string so that the error branches can be written as "return fail(...)",
    // although it throws.
    auto fail = [&](const std::string& why) -> std::string {
        throw EDBEngineError("Cannot read the alias file '" + path + "': " + why);
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return fail(std::strerror(errno));
    struct stat st;
    // On Linux fopen can open a directory for reading, so that case is caught here, before the
    // first read.
    if (fstat(fileno(f.get()), &st) == 0 && S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;) text.append(buf, n);
    // fread returns 0 both at the end of the file and on an error, so the two are told apart after
    // the loop.
    if (std::ferror(f.get())) return fail(std::strerror(errno));
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}
} // namespace

const char* DemoDatabaseDirectory() {
    return PLX_DEMODB_DIR;
}

AliasList AliasList::Builtin() {
    AliasList l;
    l.items_.push_back({"DBDEMOS", DemoDatabaseDirectory()});
    return l;
}

AliasList AliasList::Load() {
    const char* file = std::getenv(kAliasFileVariable);
    // A variable that is set but empty counts as not set.
    if (file && *file) return FromFile(file);
    return Builtin();
}

AliasList AliasList::FromFile(const std::string& path) {
    std::istringstream in(ReadAliasFile(path));
    // "conf/aliases.txt" gives the base "conf", so the directory "data" becomes "conf/data"; a
    // path without a slash gives ".".
    std::string base = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    AliasList l;
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#' || t[0] == ';') continue;
        // The first '=' splits the line, so a directory may itself hold one: "A = /x=y" gives
        // "/x=y". Without any '=' both parts stay empty and the check below rejects the line.
        size_t eq = t.find('=');
        std::string name = eq == std::string::npos ? "" : Trim(t.substr(0, eq));
        std::string dir = eq == std::string::npos ? "" : Trim(t.substr(eq + 1));
        if (name.empty() || dir.empty())
            throw EDBEngineError(path + ":" + std::to_string(number) +
                                 ": expected 'NAME = directory'");
        if (dir[0] != '/') dir = base + "/" + dir;
        auto same = [&](const Alias& a) { return SameName(a.name, name); };
        // A repeated name keeps its first place and spelling: "Data = /a" followed by "DATA = /b"
        // leaves one entry, "Data" with "/b".
        auto it = std::find_if(l.items_.begin(), l.items_.end(), same);
        if (it != l.items_.end())
            it->directory = dir; // a later line replaces an earlier one
        else
            l.items_.push_back({name, dir});
    }
    return l;
}

std::vector<std::string> AliasList::Names() const {
    std::vector<std::string> n;
    for (const Alias& a : items_) n.push_back(a.name);
    return n;
}

std::optional<std::string> AliasList::Find(std::string_view alias) const {
    for (const Alias& a : items_)
        if (SameName(a.name, alias)) return a.directory;
    return std::nullopt;
}

std::string AliasList::Directory(std::string_view alias) const {
    if (auto d = Find(alias)) return *d;
    throw EDBEngineError("Unknown database alias '" + std::string(alias) + "'");
}

bool MatchPattern(std::string_view p, std::string_view s) {
    // Iterative wildcard match with one back-tracking point for the last '*'.
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || Upper(p[pi]) == Upper(s[si]))) {
            ++pi, ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++, mark = si;
        } else if (star != std::string_view::npos) {
            // After a mismatch the last '*' takes in one more character and matching resumes
            // behind it. For "*.DB" and "a.db.db" the first ".db" uses up the pattern too early,
            // so the star grows until it covers "a.db".
            pi = star + 1, si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // Stars left at the end may stand for nothing, so "a*" matches "a"; any other rest of the
    // pattern is a failure.
    return pi == p.size();
}

std::vector<std::string> ListTables(const std::string& directory, std::string_view pattern,
                                    bool withExtensions) {
    DIR* d = opendir(directory.c_str());
    if (!d) throw EDBEngineError("Directory '" + directory + "' does not exist");
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed; an entry that cannot
        // be examined is skipped without an error.
        if (stat((directory + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!MatchPattern(pattern.empty() ? "*" : pattern, name)) continue;
        // The pattern has already been matched against the full name. Only the last extension
        // goes, and a leading dot stays: "a.b.db" becomes "a.b", ".db" is kept. Files that differ
        // just in extension yield the same name twice.
        if (!withExtensions && name.rfind('.') != std::string::npos && name.rfind('.') > 0)
            name.erase(name.rfind('.'));
        names.push_back(name);
    }
    closedir(d);
    // readdir gives entries in no useful order, so they are sorted here.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Upper(x) < Upper(y); });
    });
    return names;
}

std::vector<std::string> GetAliasNames() {
    return AliasList::Load().Names();
}

std::vector<std::string> GetTableNames(std::string_view alias, std::string_view pattern,
                                       bool withExtensions) {
    return ListTables(AliasList::Load().Directory(alias), pattern, withExtensions);
}

} // namespace dbe
