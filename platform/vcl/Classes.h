// Classes: the root classes of the class library and its lists.
//
//   TObject      class name and class tests through a metaclass chain (PLX_CLASS), checked casts
//   TPersistent  Assign / AssignTo
//   TComponent   owner and owned components, names, notifications, component state, Loaded
//   TList        a list of pointers
//   TStrings     the abstract string list; TStringList its plain implementation
//   TStream      the abstract byte stream; TMemoryStream a stream in memory
//
// Ownership: a component belongs to its Owner, which frees the components it owns (last first,
// each once). A component freed by hand leaves its owner first. Every insertion into and removal
// from an owner is announced with Notification to the owner, which passes it on to each
// component it owns, so that references between components can be cleared (opRemove comes
// before the component is gone). FreeNotification links two components across owners.
// C++ destroys the derived parts of an owner before ~TComponent frees what it owns; a class
// whose owned components need it whole while they go (a form, a container of controls) calls
// DestroyComponents() first in its own destructor.
#pragma once
#include "platform/rtl/Event.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Set.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <vector>

// --- TObject --------------------------------------------------------------------------------

// A class's run-time description: its name and its base class. One static instance per class.
struct TMetaClass {
    const char* Name;
    const TMetaClass* Parent;
    bool InheritsFrom(const TMetaClass* base) const {
        for (const TMetaClass* c = this; c; c = c->Parent)
            if (c == base) return true;
        return false;
    }
};

// Declares a class's metaclass and `inherited`; put it first in the body of every class of the
// library (the access that follows is public).
#define PLX_CLASS(Cls, Base)                                                                       \
  public:                                                                                          \
    using inherited = Base;                                                                        \
    static const ::TMetaClass* StaticClass() {                                                     \
        static const ::TMetaClass meta{#Cls, Base::StaticClass()};                                 \
        return &meta;                                                                              \
    }                                                                                              \
    const ::TMetaClass* ClassType() const override {                                               \
        return StaticClass();                                                                      \
    }

class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TMetaClass* StaticClass() {
        static const TMetaClass meta{"TObject", nullptr};
        return &meta;
    }
    virtual const TMetaClass* ClassType() const { return StaticClass(); }
    String ClassName() const { return ClassType()->Name; }
    bool InheritsFrom(const TMetaClass* base) const { return ClassType()->InheritsFrom(base); }
    // By class name along the metaclass chain, case-insensitive as the platform's names are.
    bool InheritsFrom(const String& className) const;
    // The C++ class test ("is").
    template <typename T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

// The checked cast ("as"): nil stays nil; an object of another class raises EInvalidCast.
template <typename T> T* As(TObject* obj) {
    if (!obj) return nullptr;
    if (T* t = dynamic_cast<T*>(obj)) return t;
    throw EInvalidCast("Invalid class typecast: " + obj->ClassName() + " is not a " +
                       T::StaticClass()->Name);
}

using TNotifyEvent = Event<TObject*>;

// --- TPersistent ----------------------------------------------------------------------------

class TPersistent : public TObject {
    PLX_CLASS(TPersistent, TObject)
    // Copies Source into this object; by default asks Source to AssignTo this object, which
    // fails with EConvertError "Cannot assign a TSource to a TDest".
    virtual void Assign(TPersistent* Source);

  protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(TPersistent* Source);
};

// --- TComponent -----------------------------------------------------------------------------

enum TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = Set<TComponentStateItem>;
enum TOperation { opInsert, opRemove };

class TReader;
class TStream;

class TComponent : public TPersistent {
    PLX_CLASS(TComponent, TPersistent)
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    const String& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that another component of
    // the same owner already has ("A component named X already exists"); names compare without
    // case. An empty name is always allowed.
    virtual void SetName(const String& NewName);
    Longint Tag() const { return FTag; }
    void SetTag(Longint v) { FTag = v; }
    TComponentState ComponentState() const { return FComponentState; }
    // Design mode for this component and the components it owns.
    void SetDesigning(bool Value);

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises EListError for an index out of range.
    TComponent* Components(int Index) const;
    int ComponentIndex() const;
    TComponent* FindComponent(const String& AName) const;

    // Takes AComponent over (from its former owner, if any) and notifies with opInsert.
    void InsertComponent(TComponent* AComponent);
    // Notifies with opRemove, then lets AComponent go (it becomes unowned, not freed).
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, the last first.
    void DestroyComponents();
    // Marks this component and the ones it owns as being destroyed.
    void Destroying();

    // AComponent (of another owner, typically) is told with opRemove when this one is freed, and
    // the other way round.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Parent in the stored form's nesting (controls use it for Parent); nothing by default.
    virtual void SetParentComponent(TComponent* Value) {}
    virtual TComponent* GetParentComponent() const { return nullptr; }
    // The owner of components nested in this one in a stored form (nil: the root).
    virtual TComponent* GetChildOwner() { return nullptr; }

  protected:
    // Passed on to every owned component (and so through the whole owned tree).
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Called once after a stored form has been read; clears csLoading.
    virtual void Loaded();
    void SetComponentStateItem(TComponentStateItem Item, bool On);

  private:
    friend class TReader;
    class TStream;
    void validateRename(TComponent* AComponent, const String& NewName) const;

    TComponent* FOwner = nullptr;
    String FName;
    Longint FTag = 0;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};

// Horizontal alignment of a text (fields, labels, edits).
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// --- TList ----------------------------------------------------------------------------------

// A list of untyped pointers. Indexes out of range raise EListError
// "List index out of bounds (N)".
class TList : public TObject {
    PLX_CLASS(TList, TObject)
    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    // Removes the first occurrence; returns its former index or -1.
    int Remove(void* Item);
    int IndexOf(void* Item) const;
    void* Items(int Index) const;
    void SetItems(int Index, void* Item);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    // Drops the nil items.
    void Pack();
    int Count() const { return static_cast<int>(FList.size()); }
    void SetCount(int NewCount);
    void Clear() { FList.clear(); }

  private:
    void check(int Index) const;
    std::vector<void*> FList;
};

// --- TStrings -------------------------------------------------------------------------------

// The abstract string list: strings with an object each. Searching folds a to z only.
class TStrings : public TPersistent {
    PLX_CLASS(TStrings, TPersistent)
    virtual int Count() const = 0;
    virtual String Get(int Index) const = 0;
    virtual void Put(int Index, const String& S);
    virtual TObject* GetObject(int Index) const { return nullptr; }
    virtual void PutObject(int Index, TObject* AObject) {}
    virtual void Clear() = 0;
    virtual void Delete(int Index) = 0;
    virtual void Insert(int Index, const String& S) = 0;
    virtual int IndexOf(const String& S) const;

    String Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const String& S) { Put(Index, S); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }
    virtual int Add(const String& S);
    int AddObject(const String& S, TObject* AObject);
    void Append(const String& S) { Add(S); }
    void AddStrings(const TStrings& Strings);
    void InsertObject(int Index, const String& S, TObject* AObject);
    int IndexOfObject(TObject* AObject) const;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    bool Equals(const TStrings& Strings) const;

    // Each line followed by CR LF. The writer splits at CR LF, CR or LF.
    String Text() const;
    void SetText(const String& Value);
    // Comma separated; an item with a space, comma or quote is double-quoted.
    String CommaText() const;
    void SetCommaText(const String& Value);
    // "Name=Value" lines.
    String Names(int Index) const;
    String Values(const String& Name) const;
    void SetValues(const String& Name, const String& Value);
    int IndexOfName(const String& Name) const;

    // The whole stream or file as Text (lines split at CR LF, CR or LF); saving writes Text.
    // A file that cannot be read or written raises EFilerError.
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName) const;

    void BeginUpdate();
    void EndUpdate();
    void Assign(TPersistent* Source) override;

  protected:
    // Called with true when the first BeginUpdate starts a batch and false when it ends.
    virtual void SetUpdateState(bool Updating) {}
    int UpdateCount() const { return FUpdateCount; }
    [[noreturn]] void Error(const char* Msg, int Index) const;

  private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// The plain string list: sorted on request, with change events.
class TStringList : public TStrings {
    PLX_CLASS(TStringList, TStrings)
    int Count() const override { return static_cast<int>(FList.size()); }
    String Get(int Index) const override;
    void Put(int Index, const String& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Clear() override;
    void Delete(int Index) override;
    void Insert(int Index, const String& S) override;
    int Add(const String& S) override;
    int IndexOf(const String& S) const override;
    void Exchange(int Index1, int Index2) override;

    // Binary search of a sorted list: true when found; Index is the match or the insertion point.
    bool Find(const String& S, int& Index) const;
    void Sort();
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

  protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool Updating) override;

  private:
    struct Item {
        String S;
        TObject* Obj = nullptr;
    };
    void check(int Index) const;
    void insertItem(int Index, const String& S);
    std::vector<Item> FList;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
};

// --- TStream --------------------------------------------------------------------------------

enum TSeekOrigin { soFromBeginning, soFromCurrent, soFromEnd };

// A byte stream. Read and Write move as far as they can and return the count; ReadBuffer and
// WriteBuffer move all or raise (EReadError "Stream read error", EFilerError "Stream write
// error").
class TStream : public TObject {
    PLX_CLASS(TStream, TObject)
    virtual Longint Read(void* Buffer, Longint Count) = 0;
    virtual Longint Write(const void* Buffer, Longint Count) = 0;
    // The new position; a position before the start is refused with EFilerError.
    virtual Longint Seek(Longint Offset, TSeekOrigin Origin) = 0;
    Longint Position() { return Seek(0, soFromCurrent); }
    void SetPosition(Longint Pos) { Seek(Pos, soFromBeginning); }
    virtual Longint Size();
    void ReadBuffer(void* Buffer, Longint Count);
    void WriteBuffer(const void* Buffer, Longint Count);
    // Copies Count bytes from Source's position (0: all of Source from its start).
    Longint CopyFrom(TStream& Source, Longint Count);
};

class TMemoryStream : public TStream {
    PLX_CLASS(TMemoryStream, TStream)
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<uint8_t> Data) : FData(std::move(Data)) {}
    Longint Read(void* Buffer, Longint Count) override;
    Longint Write(const void* Buffer, Longint Count) override;
    Longint Seek(Longint Offset, TSeekOrigin Origin) override;
    Longint Size() override { return static_cast<Longint>(FData.size()); }
    void SetSize(Longint NewSize);
    void Clear();
    const std::vector<uint8_t>& Memory() const { return FData; }
    // Raise EFilerError naming the file when it cannot be read or written.
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName) const;

  private:
    std::vector<uint8_t> FData;
    Longint FPosition = 0;
};
