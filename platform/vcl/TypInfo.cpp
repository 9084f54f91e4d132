// TypInfo: the class registry's tables and lookups.
#include "platform/vcl/TypInfo.h"

#include "platform/vcl/SysUtils.h"

#include <map>

namespace {

// Keeps one entry per registered class and answers lookups by metaclass, by class name and by
// member name. The byMeta map owns the entries, and byName points at the same objects under
// upper-case keys, so both must be filled together. Registration goes through RegisterClassEntry,
// then AddProperty and AddMethod; the Find functions and GetPropList climb the metaclass chain to
// add what ancestors registered. The first use of the registry also registers the basic classes.
struct Registry {
    std::map<const TMetaClass*, std::unique_ptr<TClassEntry>> byMeta;
    std::map<String, TClassEntry*> byName; // upper-case names
};

void registerBuiltins();

Registry& registry() {
    static Registry r;
    static bool started = false;
    if (!started) {
        // Set before the call because registerBuiltins comes back here through RegisterClassEntry;
        // the nested call must get the registry instead of starting again.
        started = true;
        registerBuiltins();
    }
    return r;
}

// The classes of this library that stored forms name directly.
void registerBuiltins() {
    RegisterClass<TPersistent>();
    RegisterClass<TComponent>()
        .Str("Name", &TComponent::Name, &TComponent::SetName)
        .Integer("Tag", &TComponent::Tag, &TComponent::SetTag);
    RegisterClass<TStrings>().Strings(
        "Strings",
        [](TStrings* s) {
            std::vector<String> v;
            for (int i = 0; i < s->Count(); ++i) v.push_back(s->Get(i));
            return v;
        },
        [](TStrings* s, const std::vector<String>& v) {
            // Clear and the Adds are bracketed as one change. A listener such as
            // TTabSet::tabsChanged, run on the emptied list, would drop its index to -1.
            s->BeginUpdate();
            try {
                s->Clear();
                for (const String& line : v) s->Add(line);
            } catch (...) {
                // The update must be closed on failure too, or the list would stay in its updating
                // state.
                s->EndUpdate();
                throw;
            }
            s->EndUpdate();
        });
    // Needs no properties of its own, as lookups find Strings in the TStrings entry. Not being a
    // component, it gets no factory.
    RegisterClass<TStringList>();
}

} // namespace

TClassEntry& RegisterClassEntry(const TMetaClass* meta, TComponentFactory factory) {
    Registry& r = registry();
    auto it = r.byMeta.find(meta);
    if (it != r.byMeta.end()) {
        // Registering again without a factory keeps the one already there.
        if (factory) it->second->Factory = std::move(factory);
        return *it->second;
    }
    String key = UpperCase(meta->Name);
    // Reached just for a new metaclass, so a match means a different class whose name is equal
    // apart from case. Throwing before either insert leaves both maps unchanged.
    if (r.byName.count(key))
        throw EFilerError(String("A class named ") + meta->Name + " already exists");
    auto entry = std::make_unique<TClassEntry>();
    entry->Meta = meta;
    entry->Factory = std::move(factory);
    // Taken before the move below empties the unique_ptr. The entry stays at this address, so the
    // returned reference survives later registrations.
    TClassEntry* raw = entry.get();
    r.byMeta.emplace(meta, std::move(entry));
    r.byName.emplace(key, raw);
    return *raw;
}

namespace {

// Replaces the item of the same name (case ignored), else appends it.
template <typename T> void ReplaceOrAdd(std::vector<T>& list, T item) {
    for (T& existing : list)
        if (CompareText(existing.Name, item.Name) == 0) {
            existing = std::move(item);
            return;
        }
    list.push_back(std::move(item));
}

} // namespace

void AddProperty(TClassEntry& entry, TPropInfo prop) {
    ReplaceOrAdd(entry.Props, std::move(prop));
}

void AddMethod(TClassEntry& entry, TMethodInfo method) {
    ReplaceOrAdd(entry.Methods, std::move(method));
}

void AddField(TClassEntry& entry, TFieldInfo field) {
    ReplaceOrAdd(entry.Fields, std::move(field));
}

const TClassEntry* FindClassEntry(const String& className) {
    Registry& r = registry();
    auto it = r.byName.find(UpperCase(className));
    return it == r.byName.end() ? nullptr : it->second;
}

// Finds this exact class and does not climb to an ancestor; callers that want inheritance walk the
// chain themselves.
const TClassEntry* GetClassEntry(const TMetaClass* meta) {
    Registry& r = registry();
    auto it = r.byMeta.find(meta);
    return it == r.byMeta.end() ? nullptr : it->second.get();
}

namespace {

// The entry named `name` in the list `member` of the class's entry or its nearest registered
// ancestor's; nil when none has it.
template <typename T>
const T* FindInChain(const TMetaClass* meta, const String& name,
                     std::vector<T> TClassEntry::*member) {
    for (const TMetaClass* c = meta; c; c = c->Parent)
        if (const TClassEntry* e = GetClassEntry(c))
            for (const T& item : e->*member)
                if (CompareText(item.Name, name) == 0) return &item;
    return nullptr;
}

// The registered entries of the class and its ancestors, the root's first.
std::vector<const TClassEntry*> EntryChain(const TMetaClass* meta) {
    std::vector<const TClassEntry*> chain;
    for (const TMetaClass* c = meta; c; c = c->Parent)
        if (const TClassEntry* e = GetClassEntry(c)) chain.insert(chain.begin(), e);
    return chain;
}

} // namespace

const TPropInfo* FindPropInfo(const TMetaClass* meta, const String& name) {
    return FindInChain(meta, name, &TClassEntry::Props);
}

const TMethodInfo* FindMethodInfo(const TMetaClass* meta, const String& name) {
    return FindInChain(meta, name, &TClassEntry::Methods);
}

const TFieldInfo* FindFieldInfo(const TMetaClass* meta, const String& name) {
    return FindInChain(meta, name, &TClassEntry::Fields);
}

std::vector<const TFieldInfo*> GetFieldList(const TMetaClass* meta) {
    std::vector<const TFieldInfo*> out;
    for (const TClassEntry* e : EntryChain(meta))
        for (const TFieldInfo& f : e->Fields) out.push_back(&f);
    return out;
}

std::vector<const TPropInfo*> GetPropList(const TMetaClass* meta) {
    std::vector<const TPropInfo*> out;
    for (const TClassEntry* e : EntryChain(meta))
        for (const TPropInfo& p : e->Props) {
            // A descendant's property of the same name replaces the ancestor's.
            bool replaced = false;
            for (const TPropInfo*& q : out)
                if (CompareText(q->Name, p.Name) == 0) q = &p, replaced = true;
            if (!replaced) out.push_back(&p);
        }
    return out;
}

TComponent* CreateComponentByName(const String& className, TComponent* owner) {
    const TClassEntry* e = FindClassEntry(className);
    if (!e) throw EFilerError("Class " + className + " not found");
    // Known classes without a factory, such as TStrings, end here with a different message from
    // unknown ones.
    if (!e->Factory) throw EFilerError("Class " + className + " cannot be created by name");
    return e->Factory(owner);
}

String GetEnumName(const TPropInfo& prop, int64_t ordinal) {
    // With the names alNone and alTop, ordinal 1 gives alTop, while -1 and 2 give an empty string.
    // For a set, pass one element's ordinal, not the combined bits.
    if (ordinal < 0 || ordinal >= static_cast<int64_t>(prop.EnumNames.size())) return String();
    return prop.EnumNames[static_cast<size_t>(ordinal)];
}

int GetEnumValue(const TPropInfo& prop, const String& name) {
    for (size_t i = 0; i < prop.EnumNames.size(); ++i)
        if (CompareText(prop.EnumNames[i], name) == 0) return static_cast<int>(i);
    return -1;
}
