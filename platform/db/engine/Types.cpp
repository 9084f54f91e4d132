/*
 * Answers questions about field types from one table and holds the name rules that go with them.
 * Names and storage kinds both come from that table, by position when the type is known and by a
 * search when only its name is. The search goes through SameName, so it ignores ASCII case.
 */
#include "platform/db/engine/Types.h"

namespace dbe {

namespace {
struct TypeInfo {
    FieldType type;
    const char* name;
    Storage storage;
};
// The rows must keep the order of FieldType, because FieldTypeName and StorageOf index with int(t)
// and never look at the type column: Date is 5 and has to be the sixth row.
constexpr TypeInfo kTypes[] = {
    {FieldType::String, "string", Storage::Text},
    {FieldType::Smallint, "smallint", Storage::Integer},
    {FieldType::Integer, "integer", Storage::Integer},
    {FieldType::Float, "float", Storage::Real},
    {FieldType::Currency, "currency", Storage::Real},
    {FieldType::Date, "date", Storage::Real},
    {FieldType::DateTime, "datetime", Storage::Real},
    {FieldType::Boolean, "boolean", Storage::Integer},
    {FieldType::Memo, "memo", Storage::Bytes},
    {FieldType::Graphic, "graphic", Storage::Bytes},
    {FieldType::Blob, "blob", Storage::Bytes},
};
} // namespace

const char* FieldTypeName(FieldType t) {
    return kTypes[int(t)].name;
}

bool ParseFieldType(std::string_view name, FieldType& out) {
    for (const TypeInfo& i : kTypes)
        if (SameName(name, i.name)) return out = i.type, true;
    return false;
}

Storage StorageOf(FieldType t) {
    return kTypes[int(t)].storage;
}

bool IsBlobType(FieldType t) {
    return t == FieldType::Memo || t == FieldType::Graphic || t == FieldType::Blob;
}

std::string IndexDef::FieldList() const {
    std::string s;
    for (const std::string& f : fields) s += (s.empty() ? "" : ";") + f;
    return s;
}

std::vector<std::string> SplitFieldList(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        size_t semi = list.find(';');
        std::string_view part = list.substr(0, semi);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) out.emplace_back(part);
        // With no semicolon left the part was the whole rest; going on would wrap npos + 1 to 0,
        // remove nothing and loop for ever.
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        // Only a to z are folded, so bytes above 127 must match exactly.
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

} // namespace dbe
