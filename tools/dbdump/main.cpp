// dbdump: prints an alias's directory, its tables, each table's fields and indexes and its
// first three records.   dbdump [ALIAS] [PATTERN]   (defaults: DBDEMOS, "*.DB")
#include "platform/db/engine/Aliases.h"
#include "platform/db/engine/Table.h"
#include "platform/rtl/Exceptions.h"
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A day count since 1899-12-30 as "yyyy-mm-dd hh:mm" (the civil calendar from day numbers).
std::string DateText(double days, bool withTime) {
    // 25569 is the day number of 1970-01-01 and 719468 the days from 0000-03-01 to it. Starting
    // years in March puts the leap day last. Day 32143 gives z 726042, era 4, doe 141654, yoe 387,
    // doy 306 and mp 10, hence 1988-01-01.
    long z = long(std::floor(days)) - 25569 + 719468; // to days since 0000-03-01
    // Integer division truncates toward zero, so a negative z is shifted first to round down; doe
    // then stays within 0 to 146096, the days of a 400-year cycle.
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    long d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next civil year.
    long y = yoe + era * 400 + (m <= 2);
    int minutes = int(std::lround((days - std::floor(days)) * 1440));
    char buf[96];
    if (withTime)
        std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld %02d:%02d", y, m, d, minutes / 60,
                      minutes % 60);
    else
        std::snprintf(buf, sizeof buf, "%04ld-%02ld-%02ld", y, m, d);
    return buf;
}

std::string Show(const dbe::FieldDef& f, const dbe::Value& v) {
    using dbe::FieldType;
    // Nulls must be handled first: std::get throws when the variant holds another alternative.
    // Each case below has to ask for the alternative its field type is stored as; Boolean, for
    // one, is an int64_t.
    if (dbe::IsNull(v)) return "(null)";
    char buf[64];
    switch (f.type) {
    case FieldType::String:
        return "'" + std::get<std::string>(v) + "'";
    case FieldType::Smallint:
    case FieldType::Integer:
        return std::to_string(std::get<int64_t>(v));
    case FieldType::Boolean:
        return std::get<int64_t>(v) ? "True" : "False";
    case FieldType::Float:
        std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(v));
        return buf;
    case FieldType::Currency:
        std::snprintf(buf, sizeof buf, "%.2f", std::get<double>(v));
        return buf;
    case FieldType::Date:
    case FieldType::DateTime:
        return DateText(std::get<double>(v), f.type == FieldType::DateTime);
    case FieldType::Memo: {
        const std::string& s = std::get<std::string>(v);
        // Only the first 40 bytes are shown, with line breaks blanked so that the value stays on
        // one output line; the byte count is that of the whole memo.
        std::string head = s.substr(0, 40);
        for (char& c : head)
            if (c == '\r' || c == '\n') c = ' ';
        return "'" + head + (s.size() > 40 ? "...'" : "'") + " (" + std::to_string(s.size()) +
               " bytes)";
    }
    case FieldType::Graphic:
    case FieldType::Blob: {
        const std::string& s = std::get<std::string>(v);
        // The explicit length 4 is needed since the literal contains NUL bytes. The size test also
        // keeps offset 8 within the string for the next compare, which would throw beyond its end;
        // an empty value is compared at 0 and comes out as data.
        bool header = s.size() >= 8 && s.compare(0, 4, "\x01\x00\x00\x01", 4) == 0;
        const char* kind = s.compare(header ? 8 : 0, 2, "BM") == 0 ? "bitmap" : "data";
        return std::string("<") + kind + (header ? " after an 8-byte header" : "") + ", " +
               std::to_string(s.size()) + " bytes>";
    }
    }
    return "?";
}

void DumpTable(const std::string& dir, const std::string& name) {
    auto t = dbe::Table::Open(dir, name, true);
    std::printf("\n%s: table %s, %lld records\n", name.c_str(), t->Name().c_str(),
                static_cast<long long>(t->RecordCount()));
    std::printf("  fields:\n");
    for (const dbe::FieldDef& f : t->Fields())
        std::printf("    %-16s %-9s %3d%s\n", f.name.c_str(), dbe::FieldTypeName(f.type), f.size,
                    f.required ? "  required" : "");
    std::printf("  indexes:\n");
    for (const dbe::IndexDef& d : t->Indexes())
        std::printf("    %-16s %s%s%s\n", d.Primary() ? "(primary)" : d.name.c_str(),
                    d.FieldList().c_str(), d.Unique() && !d.Primary() ? ", unique" : "",
                    d.CaseInsensitive() ? ", case-insensitive" : "");
    int n = 0;
    for (const dbe::Record& r : t->First(3)) {
        std::printf("  record %d:\n", ++n);
        // Values and field definitions are paired by position.
        for (size_t i = 0; i < r.values.size(); ++i)
            std::printf("    %-16s %s\n", t->Fields()[i].name.c_str(),
                        Show(t->Fields()[i], r.values[i]).c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    // At most two arguments, neither an option: anything else (--help included) gets the usage.
    bool option = (argc > 1 && argv[1][0] == '-') || (argc > 2 && argv[2][0] == '-');
    if (argc > 3 || option) {
        std::fprintf(stderr, "usage: dbdump [ALIAS] [PATTERN]   (defaults: DBDEMOS, \"*.DB\")\n");
        return 2;
    }
    std::string alias = argc > 1 ? argv[1] : "DBDEMOS";
    std::string pattern = argc > 2 ? argv[2] : "*.DB";
    try {
        dbe::AliasList aliases = dbe::AliasList::Load();
        std::string dir = aliases.Directory(alias);
        std::printf("Alias %s: %s\n", alias.c_str(), dir.c_str());
        std::vector<std::string> tables = dbe::ListTables(dir, pattern, true);
        std::printf("Tables:");
        for (const std::string& t : tables) std::printf(" %s", t.c_str());
        std::printf("\n");
        int failures = 0;
        for (const std::string& t : tables) {
            // Caught per table, so one that fails leaves its message among the output and the loop
            // goes on to the next; an Exception from the alias lookup or the table listing ends
            // the run in the outer handler.
            try {
                DumpTable(dir, t);
            } catch (const Exception& e) {
                std::printf("\n%s: %s\n", t.c_str(), e.Message().c_str());
                ++failures;
            }
        }
        // Exit status: 0 when no table failed, 1 after a failure, 2 for wrong usage.
        return failures ? 1 : 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "dbdump: %s\n", e.Message().c_str());
        return 1;
    }
}
