// TypInfo: the class registry.
//
// Each registered class has an entry: a factory (components only) and its published properties
// (name, kind, typed reader and writer), and, for classes that are roots of stored forms, their
// published methods (name -> a maker of the Event bound to a given root object) and published
// fields (name -> a member of the root that the form reader sets to the component of that name,
// of the member's class or a descendant). Entries hang off
// the classes' metaclasses; a lookup walks the metaclass chain, so a class inherits the
// properties and methods of every registered ancestor. A class is registered once; registering
// it again extends its entry (a property of the same name is replaced). Names compare without
// case, as the platform's identifiers do.
//
//   RegisterClass<TMyPanel>()
//       .Integer("Left", &TMyPanel::Left, &TMyPanel::SetLeft)
//       .Enum("Align", {"alNone", "alTop"}, &TMyPanel::Align, &TMyPanel::SetAlign)
//       .Event("OnClick", &TMyPanel::OnClick);
//   RegisterClass<TForm1>()
//       .Field("Panel1", &TForm1::Panel1)
//       .Method("Panel1Click", &TForm1::Panel1Click);
#pragma once
#include "platform/vcl/Classes.h"

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeindex>

enum TPropKind {
    pkInteger,
    pkFloat,
    pkString,
    pkBoolean,
    pkEnumeration,
    pkSet,
    pkColor,
    pkCursor,
    pkComponent, // a reference to another component, of RefClass or a descendant
    pkEvent,     // an Event of EventType, bound to a method of the form's root
    pkObject,    // a nested persistent object (Font), read through its own class's properties
    pkStringList,
    pkBinary,
};

struct TPropInfo {
    String Name;
    TPropKind Kind = pkInteger;
    int64_t Min = 0, Max = 0;      // range of integer kinds
    std::vector<String> EnumNames; // enumeration and set: the value names in ordinal order
    const TMetaClass* RefClass = nullptr;
    std::type_index EventType = typeid(void);

    // Ordinal kinds (integer, boolean, enumeration, set as bits, colour, cursor).
    std::function<int64_t(TObject*)> GetOrd;
    std::function<void(TObject*, int64_t)> SetOrd;
    std::function<double(TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<String(TObject*)> GetStr;
    std::function<void(TObject*, const String&)> SetStr;
    // Component (read and write) and nested object (read only).
    std::function<TObject*(TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    std::function<std::vector<String>(TObject*)> GetList;
    std::function<void(TObject*, const std::vector<String>&)> SetList;
    std::function<std::vector<uint8_t>(TObject*)> GetBytes;
    std::function<void(TObject*, const std::vector<uint8_t>&)> SetBytes;
    // The std::any holds an Event of EventType.
    std::function<std::any(TObject*)> GetEvent;
    std::function<void(TObject*, const std::any&)> SetEvent;
};

struct TMethodInfo {
    String Name;
    std::type_index EventType = typeid(void);
    std::function<std::any(TObject* root)> Make;
};

// A published field of a root class: the reader stores the component of that name in it.
struct TFieldInfo {
    String Name;
    const TMetaClass* FieldClass = nullptr; // the component must be of it or a descendant
    std::function<TComponent*(TObject* root)> Get;
    std::function<void(TObject* root, TComponent* value)> Set;
};

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct TClassEntry {
    const TMetaClass* Meta = nullptr;
    TComponentFactory Factory; // empty for classes that are not made by name
    std::vector<TPropInfo> Props;
    std::vector<TMethodInfo> Methods;
    std::vector<TFieldInfo> Fields;
};

// Adds or extends the entry of a class. Raises EFilerError "A class named X already exists" when
// another class has the same name.
TClassEntry& RegisterClassEntry(const TMetaClass* meta, TComponentFactory factory);
void AddProperty(TClassEntry& entry, TPropInfo prop);
void AddMethod(TClassEntry& entry, TMethodInfo method);
void AddField(TClassEntry& entry, TFieldInfo field);

const TClassEntry* FindClassEntry(const String& className);
const TClassEntry* GetClassEntry(const TMetaClass* meta);
// Walk the metaclass chain; nil when no registered ancestor has it.
const TPropInfo* FindPropInfo(const TMetaClass* meta, const String& name);
const TMethodInfo* FindMethodInfo(const TMetaClass* meta, const String& name);
const TFieldInfo* FindFieldInfo(const TMetaClass* meta, const String& name);
// All published fields of a class, its ancestors' first.
std::vector<const TFieldInfo*> GetFieldList(const TMetaClass* meta);
// All properties of a class, its ancestors' first.
std::vector<const TPropInfo*> GetPropList(const TMetaClass* meta);
// Makes a registered component class by name; raises EFilerError "Class X not found" or
// "Class X cannot be created by name".
TComponent* CreateComponentByName(const String& className, TComponent* owner);

String GetEnumName(const TPropInfo& prop, int64_t ordinal);
// -1 when the name is not one of the property's values.
int GetEnumValue(const TPropInfo& prop, const String& name);

// The typed front of RegisterClassEntry.
template <typename T> class TClassBuilder {
  public:
    explicit TClassBuilder(TClassEntry& e) : entry_(&e) {}
    TClassEntry& Entry() const { return *entry_; }

    template <typename G, typename S> TClassBuilder& Integer(const String& name, G get, S set) {
        using V = value_t<G>;
        static_assert(std::is_integral_v<V>, "Integer properties read an integral type");
        TPropInfo p = ordinal<V>(name, pkInteger, get, set);
        p.Min = std::numeric_limits<V>::min();
        p.Max = std::numeric_limits<V>::max();
        return add(std::move(p));
    }
    template <typename G, typename S> TClassBuilder& Boolean(const String& name, G get, S set) {
        return add(ordinal<bool>(name, pkBoolean, get, set));
    }
    template <typename G, typename S> TClassBuilder& Color(const String& name, G get, S set) {
        return add(ordinal<TColor>(name, pkColor, get, set));
    }
    template <typename G, typename S> TClassBuilder& Cursor(const String& name, G get, S set) {
        TPropInfo p = ordinal<value_t<G>>(name, pkCursor, get, set);
        p.Min = std::numeric_limits<value_t<G>>::min();
        p.Max = std::numeric_limits<value_t<G>>::max();
        return add(std::move(p));
    }
    template <typename G, typename S>
    TClassBuilder& Enum(const String& name, std::initializer_list<const char*> names, G get,
                        S set) {
        using E = value_t<G>;
        TPropInfo p = ordinal<E>(name, pkEnumeration, get, set);
        for (const char* n : names) p.EnumNames.push_back(n);
        return add(std::move(p));
    }
    // A Set<E> property; names are those of E in ordinal order.
    template <typename G, typename S>
    TClassBuilder& SetOf(const String& name, std::initializer_list<const char*> names, G get,
                         S set) {
        using V = value_t<G>;
        TPropInfo p = make(name, pkSet);
        for (const char* n : names) p.EnumNames.push_back(n);
        p.GetOrd = [get](TObject* o) {
            return static_cast<int64_t>(std::invoke(get, self(o)).Bits());
        };
        p.SetOrd = [set](TObject* o, int64_t v) {
            std::invoke(set, self(o), V::FromBits(static_cast<uint64_t>(v)));
        };
        return add(std::move(p));
    }
    template <typename G, typename S> TClassBuilder& Float(const String& name, G get, S set) {
        TPropInfo p = make(name, pkFloat);
        p.GetFloat = [get](TObject* o) { return static_cast<double>(std::invoke(get, self(o))); };
        p.SetFloat = [set](TObject* o, double v) { std::invoke(set, self(o), v); };
        return add(std::move(p));
    }
    template <typename G, typename S> TClassBuilder& Str(const String& name, G get, S set) {
        TPropInfo p = make(name, pkString);
        p.GetStr = [get](TObject* o) { return String(std::invoke(get, self(o))); };
        p.SetStr = [set](TObject* o, const String& v) { std::invoke(set, self(o), v); };
        return add(std::move(p));
    }
    // A reference to a component; the class it must have is the getter's pointee.
    template <typename G, typename S> TClassBuilder& Component(const String& name, G get, S set) {
        using R = std::remove_cv_t<std::remove_pointer_t<value_t<G>>>;
        TPropInfo p = make(name, pkComponent);
        p.RefClass = R::StaticClass();
        p.GetObj = [get](TObject* o) -> TObject* { return std::invoke(get, self(o)); };
        p.SetObj = [set](TObject* o, TObject* v) {
            std::invoke(set, self(o), v ? As<R>(v) : static_cast<R*>(nullptr));
        };
        return add(std::move(p));
    }
    // A nested persistent object that this object owns (a font, a string list, a picture).
    template <typename G> TClassBuilder& Object(const String& name, G get) {
        TPropInfo p = make(name, pkObject);
        p.RefClass = std::remove_pointer_t<value_t<G>>::StaticClass();
        p.GetObj = [get](TObject* o) -> TObject* { return std::invoke(get, self(o)); };
        return add(std::move(p));
    }
    template <typename G, typename S> TClassBuilder& Strings(const String& name, G get, S set) {
        TPropInfo p = make(name, pkStringList);
        p.GetList = [get](TObject* o) { return std::vector<String>(std::invoke(get, self(o))); };
        p.SetList = [set](TObject* o, const std::vector<String>& v) {
            std::invoke(set, self(o), v);
        };
        return add(std::move(p));
    }
    template <typename G, typename S> TClassBuilder& Binary(const String& name, G get, S set) {
        TPropInfo p = make(name, pkBinary);
        p.GetBytes = [get](TObject* o) { return std::vector<uint8_t>(std::invoke(get, self(o))); };
        p.SetBytes = [set](TObject* o, const std::vector<uint8_t>& v) {
            std::invoke(set, self(o), v);
        };
        return add(std::move(p));
    }
    // Binary data that is only read from forms (no reader of its own).
    template <typename S> TClassBuilder& Binary(const String& name, S set) {
        TPropInfo p = make(name, pkBinary);
        p.SetBytes = [set](TObject* o, const std::vector<uint8_t>& v) {
            std::invoke(set, self(o), v);
        };
        return add(std::move(p));
    }
    // An event held in a public field of Event type.
    template <typename C, typename E> TClassBuilder& Event(const String& name, E C::*field) {
        return Event<E>(
            name, [field](T* o) { return o->*field; },
            [field](T* o, const E& e) { o->*field = e; });
    }
    template <typename E, typename G, typename S>
    TClassBuilder& Event(const String& name, G get, S set) {
        TPropInfo p = make(name, pkEvent);
        p.EventType = typeid(E);
        p.GetEvent = [get](TObject* o) { return std::any(E(std::invoke(get, self(o)))); };
        p.SetEvent = [set](TObject* o, const std::any& e) {
            std::invoke(set, self(o), std::any_cast<const E&>(e));
        };
        return add(std::move(p));
    }
    // A published method of a root class, bound by name to the root object.
    template <typename C, typename... A>
    TClassBuilder& Method(const String& name, void (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        TMethodInfo m;
        m.Name = name;
        m.EventType = typeid(::Event<A...>);
        m.Make = [method](TObject* root) {
            return std::any(::Event<A...>(static_cast<C*>(self(root)), method));
        };
        AddMethod(*entry_, std::move(m));
        return *this;
    }

    // A published field of a root class: a pointer member to a component class.
    template <typename C, typename R> TClassBuilder& Field(const String& name, R* C::*member) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<TComponent, R>);
        TFieldInfo f;
        f.Name = name;
        f.FieldClass = R::StaticClass();
        f.Get = [member](TObject* root) -> TComponent* {
            return static_cast<C*>(self(root))->*member;
        };
        f.Set = [member](TObject* root, TComponent* value) {
            static_cast<C*>(self(root))->*member = value ? As<R>(value) : nullptr;
        };
        AddField(*entry_, std::move(f));
        return *this;
    }

  private:
    template <typename G> using value_t = std::decay_t<std::invoke_result_t<G, T*>>;
    static T* self(TObject* o) { return As<T>(o); }
    static TPropInfo make(const String& name, TPropKind kind) {
        TPropInfo p;
        p.Name = name;
        p.Kind = kind;
        return p;
    }
    TClassBuilder& add(TPropInfo p) {
        AddProperty(*entry_, std::move(p));
        return *this;
    }
    template <typename V, typename G, typename S>
    static TPropInfo ordinal(const String& name, TPropKind kind, G get, S set) {
        TPropInfo p = make(name, kind);
        p.GetOrd = [get](TObject* o) { return static_cast<int64_t>(std::invoke(get, self(o))); };
        p.SetOrd = [set](TObject* o, int64_t v) { std::invoke(set, self(o), static_cast<V>(v)); };
        return p;
    }
    TClassEntry* entry_;
};

// Registers T (a component class with a constructor taking its owner gets a factory).
template <typename T> TClassBuilder<T> RegisterClass() {
    TComponentFactory factory;
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>)
        factory = [](TComponent* owner) -> TComponent* { return new T(owner); };
    return TClassBuilder<T>(RegisterClassEntry(T::StaticClass(), std::move(factory)));
}
