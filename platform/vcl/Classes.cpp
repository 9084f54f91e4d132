// Classes: components, ownership and notifications; pointer and string lists.
#include "platform/vcl/Classes.h"

#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

// --- TObject --------------------------------------------------------------------------------

bool TObject::InheritsFrom(const String& className) const {
    // The chain runs from the object's own class up to TObject, whose Parent is nil and so ends
    // the loop. A name that matches no class on the way yields false.
    for (const TMetaClass* c = ClassType(); c; c = c->Parent)
        if (CompareText(c->Name, className) == 0) return true;
    return false;
}

// --- TPersistent ----------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* Source) {
    // Assignment is tried from both sides. A class that knows how to read Source overrides Assign
    // and falls back to this one for the rest; this one then lets Source write itself through
    // AssignTo. A nil Source has no AssignTo to call, so it fails at once, with "nil" as the class
    // in the message.
    if (Source)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) {
    // The error is raised on Dest, not on this object, because AssignError takes its own
    // ClassName() as the target: the message then reads "Cannot assign a <source> to a
    // <destination>".
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* Source) {
    String from = Source ? Source->ClassName() : String("nil");
    throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

// --- TComponent -----------------------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) {
    // This runs before the constructors of derived classes. Handlers that get the opInsert
    // therefore see a plain TComponent: class tests and virtual calls on it do not reach the
    // derived class yet. The name is still empty at this point, so no name clash can occur here.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Marks the whole owned tree first, so that the handlers called by the steps below can already
    // see csDestroying.
    Destroying();
    // Tell the components linked by FreeNotification, unlinking each first.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // The link is held in both lists, and both entries go before the handler runs. The loop is
        // thus sure to advance, and if the handler frees the other component, that component's
        // destructor no longer finds this one in its list.
        FFreeNotifies.pop_back();
        auto& back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    // When the owner frees this component through DestroyComponents, RemoveComponent has already
    // set FOwner to nil and this is skipped. It acts for a component that is freed directly, and
    // keeps the owner from holding a dangling pointer.
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
    // The flag doubles as a stop: a component already marked has passed the mark on to what it
    // owned then, so its subtree is not walked again.
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState += csDestroying;
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::SetComponentStateItem(TComponentStateItem Item, bool On) {
    if (On)
        FComponentState += Item;
    else
        FComponentState -= Item;
}

void TComponent::SetDesigning(bool Value) {
    SetComponentStateItem(csDesigning, Value);
    // The flag reaches the components owned at this moment. InsertComponent does not copy it to
    // those added later.
    for (TComponent* c : FComponents) c->SetDesigning(Value);
}

// Called on the owner, both for a rename and for a component about to be inserted. An empty name
// passes, so many unnamed components can share an owner. AComponent itself does not count as a
// clash, which allows a change of case alone, such as "edit1" to "Edit1".
void TComponent::validateRename(TComponent* AComponent, const String& NewName) const {
    if (NewName.empty()) return;
    TComponent* other = FindComponent(NewName);
    if (other && other != AComponent)
        throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetName(const String& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    // The checks come before the assignment, so a refused name leaves the old one in place.
    // Without an owner there are no siblings to clash with.
    if (FOwner) FOwner->validateRename(this, NewName);
    FName = NewName;
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

// A linear search in the owner's list; the index is not stored, so it shifts when an earlier
// sibling is removed. Gives -1 for a component without an owner.
int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
    // Unnamed components hold an empty FName, so without this test an empty name would find the
    // first of them.
    if (AName.empty()) return nullptr;
    // Looks at directly owned components, not at what those own in turn.
    for (TComponent* c : FComponents)
        if (CompareText(c->FName, AName) == 0) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent) throw EComponentError("Cannot insert a nil component");
    if (AComponent->FOwner == this) return;
    // Walks from this component up through its owners. Meeting AComponent on the way means that it
    // is this component or owns it, directly or not; accepting it would close a ring in which the
    // recursive walks over owned components would not end.
    for (const TComponent* c = this; c; c = c->FOwner)
        if (c == AComponent) throw EComponentError("A component cannot own itself or its owner");
    // Must come before the removal from the former owner: a name clash then raises while the
    // component still belongs where it was.
    validateRename(AComponent, AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    // Sent after the component has joined the list, so the component is among the receivers of its
    // own opInsert.
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    // Sent while AComponent is still in the list and still has its owner, so handlers can examine
    // it, and it receives the notice itself. The erase and the cleared FOwner follow.
    Notification(AComponent, opRemove);
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent),
                      FComponents.end());
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // The last entry is read afresh on each turn, since a handler or a destructor may remove
    // further components from the list meanwhile.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Removing before deleting lets the opRemove go out while the component is whole, derived
        // parts included. It also clears FOwner, so the destructor does not announce the removal
        // to this owner a second time.
        RemoveComponent(last);
        delete last;
    }
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Checking one side is enough, as the two lists are written and cleared together. A repeated
    // call adds no second link, so each side is told once.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
        return;
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    auto drop = [](std::vector<TComponent*>& v, TComponent* c) {
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    };
    drop(FFreeNotifies, AComponent);
    drop(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // The component being removed needs no later notice to this one, so a link between the two is
    // dropped here. An override has to call the inherited method, or both this and the passing on
    // to owned components are lost.
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // By index: a handler may change the list (a component freeing another) without harm.
    for (size_t i = 0; i < FComponents.size(); ++i)
        FComponents[i]->Notification(AComponent, Operation);
}

void TComponent::Loaded() {
    FComponentState -= csLoading;
}

// --- TList ----------------------------------------------------------------------------------

void TList::check(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

int TList::Add(void* Item) {
    FList.push_back(Item);
    return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
    // Index equal to Count is allowed and appends; any other index has to name an existing item.
    if (Index != Count()) check(Index);
    FList.insert(FList.begin() + Index, Item);
}

// Drops the pointer only. The list does not own what its items point to and frees none of it, here
// or elsewhere.
void TList::Delete(int Index) {
    check(Index);
    FList.erase(FList.begin() + Index);
}

int TList::Remove(void* Item) {
    int i = IndexOf(Item);
    if (i >= 0) Delete(i);
    return i;
}

int TList::IndexOf(void* Item) const {
    auto it = std::find(FList.begin(), FList.end(), Item);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void* TList::Items(int Index) const {
    check(Index);
    return FList[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
    check(Index);
    FList[static_cast<size_t>(Index)] = Item;
}

void TList::Exchange(int Index1, int Index2) {
    check(Index1);
    check(Index2);
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    check(CurIndex);
    // NewIndex is the item's final position, counted after it has been taken out. Moving index 0
    // to 2 in a, b, c, d first leaves b, c, d and then gives b, c, a, d. The check against the
    // full count still holds for the insertion: the largest index allowed is then the end of the
    // shortened list.
    check(NewIndex);
    void* item = FList[static_cast<size_t>(CurIndex)];
    FList.erase(FList.begin() + CurIndex);
    FList.insert(FList.begin() + NewIndex, item);
}

void TList::Pack() {
    FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end());
}

void TList::SetCount(int NewCount) {
    if (NewCount < 0) throw EListError("List count out of bounds (" + IntToStr(NewCount) + ")");
    // Growing fills the new places with nil; shrinking cuts items off the end.
    FList.resize(static_cast<size_t>(NewCount), nullptr);
}

// --- TStrings -------------------------------------------------------------------------------

void TStrings::Error(const char* Msg, int Index) const {
    String m = Msg;
    size_t at = m.find("%d");
    if (at != String::npos) m.replace(at, 2, IntToStr(Index));
    throw EStringListError(m);
}

void TStrings::Put(int Index, const String& S) {
    // The object has to be fetched before Delete, which drops it together with the string; it is
    // then attached to the new string. A list with direct access to its items overrides this.
    TObject* obj = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, obj);
}

int TStrings::Add(const String& S) {
    int i = Count();
    Insert(i, S);
    return i;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
    int i = Add(S);
    // Uses the index that Add returned, which need not be the end. If a sorted TStringList ignores
    // a duplicate, that is the index of the existing item, whose object is then replaced.
    PutObject(i, AObject);
    return i;
}

void TStrings::AddStrings(const TStrings& Strings) {
    BeginUpdate();
    try {
        for (int i = 0; i < Strings.Count(); ++i) AddObject(Strings.Get(i), Strings.GetObject(i));
    } catch (...) {
        // Add may raise, for instance on a duplicate under dupError. The batch has to be closed
        // before the exception goes on, or the update count would stay raised and OnChange would
        // remain silent.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

int TStrings::IndexOf(const String& S) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareText(Get(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
    for (int i = 0; i < Count(); ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

void TStrings::Exchange(int Index1, int Index2) {
    BeginUpdate();
    String s = Get(Index1);
    TObject* o = GetObject(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, s);
    PutObject(Index2, o);
    EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    BeginUpdate();
    String s = Get(CurIndex);
    TObject* o = GetObject(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, s, o);
    EndUpdate();
}

// Compares exactly, with case, unlike IndexOf, and in order. The attached objects are not
// compared.
bool TStrings::Equals(const TStrings& Strings) const {
    if (Count() != Strings.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Strings.Get(i)) return false;
    return true;
}

String TStrings::Text() const {
    String r;
    for (int i = 0; i < Count(); ++i) r += Get(i) + "\r\n";
    return r;
}

// A line break ends a line and does not start a new one, so "a" CR LF gives one item, not two. For
// "a" CR LF CR LF "b" the items are "a", an empty string and "b". An empty Value leaves the list
// empty.
void TStrings::SetText(const String& Value) {
    BeginUpdate();
    Clear();
    size_t i = 0, n = Value.size();
    while (i < n) {
        size_t e = Value.find_first_of("\r\n", i);
        if (e == String::npos) e = n;
        Add(Value.substr(i, e - i));
        i = e;
        // Takes a CR and a directly following LF as one break, while a lone CR or a lone LF counts
        // as one too.
        if (i < n && Value[i] == '\r') ++i;
        if (i < n && Value[i] == '\n') ++i;
    }
    EndUpdate();
}

String TStrings::CommaText() const {
    String r;
    for (int i = 0; i < Count(); ++i) {
        String s = Get(i);
        bool quote = s.empty() && Count() > 1;
        // The cast to unsigned matters: characters from 128 up could be negative as plain char,
        // and would then pass for blanks and force quotes.
        for (char c : s)
            if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') quote = true;
        if (i) r += ',';
        if (quote) {
            r += '"';
            for (char c : s) {
                r += c;
                // A quote inside an item is doubled. The items a b, say "x" and c give "a b","say
                // ""x""",c as the text.
                if (c == '"') r += c;
            }
            r += '"';
        } else {
            r += s;
        }
    }
    return r;
}

// Blanks separate items just as commas do, outside quotes: a b,c gives the three items a, b and c.
// Every character up to the space counts as a blank, line breaks included.
void TStrings::SetCommaText(const String& Value) {
    BeginUpdate();
    Clear();
    size_t i = 0, n = Value.size();
    auto blanks = [&] {
        while (i < n && static_cast<unsigned char>(Value[i]) <= ' ') ++i;
    };
    blanks();
    while (i < n) {
        String item;
        if (Value[i] == '"') {
            ++i;
            while (i < n) {
                if (Value[i] == '"') {
                    // Two quotes in a row stand for one quote in the item; a single one closes it.
                    // Text that ends without a closing quote ends the item there.
                    if (i + 1 < n && Value[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += Value[i++];
            }
        } else {
            while (i < n && Value[i] != ',' && static_cast<unsigned char>(Value[i]) > ' ')
                item += Value[i++];
        }
        Add(item);
        blanks();
        if (i < n && Value[i] == ',') {
            ++i;
            blanks();
            // A comma at the very end announces one more item, which the loop would not reach:
            // "a," gives "a" and an empty string.
            if (i == n) Add("");
        }
    }
    EndUpdate();
}

String TStrings::Names(int Index) const {
    String s = Get(Index);
    size_t eq = s.find('=');
    return eq == String::npos ? String() : s.substr(0, eq);
}

// Finds the first line whose part before the first "=" matches, without case. A line that has no
// "=" is passed over, even if its whole text equals Name.
int TStrings::IndexOfName(const String& Name) const {
    for (int i = 0; i < Count(); ++i) {
        String s = Get(i);
        size_t eq = s.find('=');
        if (eq != String::npos && CompareText(s.substr(0, eq), Name) == 0) return i;
    }
    return -1;
}

String TStrings::Values(const String& Name) const {
    int i = IndexOfName(Name);
    // The matched name is as long as Name, so skipping that length and the "=" leaves the value:
    // for "Width=80" and the name "width" the value starts at offset 6 and is "80". A missing name
    // and an empty value both give an empty string.
    return i < 0 ? String() : Get(i).substr(Name.size() + 1);
}

// An empty Value removes the line instead of storing "Name=". An existing line is rewritten in
// place and takes the spelling of Name passed here; its object stays.
void TStrings::SetValues(const String& Name, const String& Value) {
    int i = IndexOfName(Name);
    if (Value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(Name + "=" + Value);
    } else {
        Put(i, Name + "=" + Value);
    }
}

void TStrings::LoadFromStream(TStream& Stream) {
    // Reads from the current position, not from the start. A position beyond the end gives a
    // negative difference, which is raised to zero below and loads as empty text.
    Longint size = Stream.Size() - Stream.Position();
    String text(static_cast<size_t>(std::max<Longint>(size, 0)), '\0');
    // A failed read raises here, before SetText clears the list, so the old lines survive it.
    if (!text.empty()) Stream.ReadBuffer(text.data(), static_cast<Longint>(text.size()));
    SetText(text);
}

void TStrings::SaveToStream(TStream& Stream) const {
    String text = Text();
    Stream.WriteBuffer(text.data(), static_cast<Longint>(text.size()));
}

void TStrings::LoadFromFile(const String& FileName) {
    TMemoryStream s;
    s.LoadFromFile(FileName);
    LoadFromStream(s);
}

void TStrings::SaveToFile(const String& FileName) const {
    TMemoryStream s;
    SaveToStream(s);
    s.SaveToFile(FileName);
}

void TStrings::BeginUpdate() {
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
    // Calls nest, and only the outermost EndUpdate reports. The count is already back to zero at
    // that point, which lets TStringList raise the OnChange held back during the batch. A surplus
    // call is ignored.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* Source) {
    if (auto* src = dynamic_cast<TStrings*>(Source)) {
        // Clear would otherwise empty the source before it is copied.
        if (src == this) return;
        BeginUpdate();
        try {
            Clear();
            // AddStrings opens its own batch inside this one, so the clearing and the copying end
            // in a single change report. Strings and objects are copied; settings such as Sorted
            // and Duplicates are not. The objects are shared pointers to the same instances, not
            // copies.
            AddStrings(*src);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(Source);
}

// --- TStringList ----------------------------------------------------------------------------

void TStringList::check(int Index) const {
    if (Index < 0 || Index >= Count()) Error("List index out of bounds (%d)", Index);
}

void TStringList::Changing() {
    if (UpdateCount() == 0) OnChanging(this);
}

void TStringList::Changed() {
    // Silent during a batch, however many items change; the closing EndUpdate calls this again
    // with the count at zero.
    if (UpdateCount() == 0) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating)
        Changing();
    else
        Changed();
}

String TStringList::Get(int Index) const {
    check(Index);
    return FList[static_cast<size_t>(Index)].S;
}

void TStringList::Put(int Index, const String& S) {
    // Writing a string at a chosen place could break the order that Find relies on. PutObject has
    // no such test, as objects play no part in the order.
    if (FSorted) Error("Operation not allowed on sorted string list", 0);
    check(Index);
    Changing();
    FList[static_cast<size_t>(Index)].S = S;
    Changed();
}

TObject* TStringList::GetObject(int Index) const {
    check(Index);
    return FList[static_cast<size_t>(Index)].Obj;
}

void TStringList::PutObject(int Index, TObject* AObject) {
    check(Index);
    Changing();
    FList[static_cast<size_t>(Index)].Obj = AObject;
    Changed();
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Delete(int Index) {
    check(Index);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

// The step shared by Add and Insert. It checks neither the index nor the sorting, so callers must
// pass an index from 0 to Count.
void TStringList::insertItem(int Index, const String& S) {
    Changing();
    FList.insert(FList.begin() + Index, Item{S, nullptr});
    Changed();
}

void TStringList::Insert(int Index, const String& S) {
    if (FSorted) Error("Operation not allowed on sorted string list", 0);
    if (Index != Count()) check(Index);
    insertItem(Index, S);
}

int TStringList::Add(const String& S) {
    if (!FSorted) {
        insertItem(Count(), S);
        return Count() - 1;
    }
    int i;
    // Find sets i even when it fails, to the place that keeps the order. With dupAccept a
    // duplicate goes in at i too, which is in front of the equal items already there. With
    // dupIgnore nothing is inserted and the existing index comes back.
    if (Find(S, i)) {
        if (FDuplicates == dupIgnore) return i;
        if (FDuplicates == dupError) Error("String list does not allow duplicates", 0);
    }
    insertItem(i, S);
    return i;
}

int TStringList::IndexOf(const String& S) const {
    if (!FSorted) return TStrings::IndexOf(S);
    int i;
    return Find(S, i) ? i : -1;
}

void TStringList::Exchange(int Index1, int Index2) {
    check(Index1);
    check(Index2);
    Changing();
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
    Changed();
}

// Valid only while the list is ordered by CompareText. In b, d, d, f a search for "d" gives index
// 1 and true; a search for "e" gives 3 and false, and inserting there keeps the order. Past the
// last item Index equals Count, so it must not be used to read an item when the result is false.
bool TStringList::Find(const String& S, int& Index) const {
    // Lower bound, so that with duplicates the first match is found.
    int lo = 0, hi = Count();
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (CompareText(FList[static_cast<size_t>(mid)].S, S) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    Index = lo;
    return lo < Count() && CompareText(FList[static_cast<size_t>(lo)].S, S) == 0;
}

void TStringList::Sort() {
    if (Count() < 2) return;
    Changing();
    // The sort is stable: strings that differ only in case compare as equal and keep their former
    // order. Whole items move, so each object stays with its string.
    std::stable_sort(FList.begin(), FList.end(),
                     [](const Item& a, const Item& b) { return CompareText(a.S, b.S) < 0; });
    Changed();
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    // The list has to be in order before the flag is set, because Add and IndexOf switch to binary
    // search as soon as it is. Clearing the flag leaves the items as they stand.
    if (Value) Sort();
    FSorted = Value;
}

// --- TStream --------------------------------------------------------------------------------

Longint TStream::Size() {
    // Measures by seeking to the end, then returns to the remembered position, so the caller's
    // position is unchanged.
    Longint pos = Seek(0, soFromCurrent);
    Longint size = Seek(0, soFromEnd);
    Seek(pos, soFromBeginning);
    return size;
}

void TStream::ReadBuffer(void* Buffer, Longint Count) {
    if (Count < 0 || Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Longint Count) {
    if (Count < 0 || Write(Buffer, Count) != Count) throw EFilerError("Stream write error");
}

Longint TStream::CopyFrom(TStream& Source, Longint Count) {
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    uint8_t buf[8192];
    Longint left = Count;
    // Moves at most 8192 bytes at a time: 20000 bytes go as 8192, 8192 and 3616. If Source runs
    // short, ReadBuffer raises, and the blocks copied before that stay written.
    while (left > 0) {
        Longint n = std::min<Longint>(left, sizeof buf);
        Source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        left -= n;
    }
    return Count;
}

Longint TMemoryStream::Read(void* Buffer, Longint Count) {
    // A position at or beyond the end is allowed by Seek and reads nothing; the test also keeps
    // the difference below from being negative.
    if (Count <= 0 || FPosition >= Size()) return 0;
    Longint n = std::min(Count, Size() - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

Longint TMemoryStream::Write(const void* Buffer, Longint Count) {
    if (Count <= 0) return 0;
    // Adds in 64 bits, since the sum could overflow a Longint. A write that would pass the limit
    // is refused whole with 0, which WriteBuffer turns into an exception.
    if (static_cast<int64_t>(FPosition) + Count > INT32_MAX) return 0;
    size_t end = static_cast<size_t>(FPosition) + static_cast<size_t>(Count);
    // Grows the data only when the write passes its end. After a seek beyond the end the gap is
    // filled with zeros: writing 2 bytes at position 10 of a 4-byte stream makes it 12 bytes long,
    // with bytes 4 to 9 zero.
    if (end > FData.size()) FData.resize(end);
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition += Count;
    return Count;
}

Longint TMemoryStream::Seek(Longint Offset, TSeekOrigin Origin) {
    int64_t base = Origin == soFromBeginning ? 0 : Origin == soFromCurrent ? FPosition : Size();
    int64_t pos = base + Offset;
    // Seeking past the end is accepted and does not change the size. A refused seek leaves the
    // position as it was.
    if (pos < 0 || pos > INT32_MAX) throw EFilerError("Stream seek error");
    FPosition = static_cast<Longint>(pos);
    return FPosition;
}

void TMemoryStream::SetSize(Longint NewSize) {
    if (NewSize < 0) throw EFilerError("Stream size error");
    FData.resize(static_cast<size_t>(NewSize));
    // Shrinking pulls the position back to the new end; growing leaves it alone and adds zero
    // bytes.
    FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw EFilerError("Cannot open file " + FileName);
    // Reads into a separate buffer, so that a file that is too large raises without touching the
    // stream's present content.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (data.size() > static_cast<size_t>(INT32_MAX))
        throw EFilerError("File too large: " + FileName);
    FData = std::move(data);
    FPosition = 0;
}

void TMemoryStream::SaveToFile(const String& FileName) const {
    std::ofstream out(FileName, std::ios::binary);
    if (!out) throw EFilerError("Cannot create file " + FileName);
    out.write(reinterpret_cast<const char*>(FData.data()),
              static_cast<std::streamsize>(FData.size()));
    if (!out) throw EFilerError("Cannot write file " + FileName);
}
