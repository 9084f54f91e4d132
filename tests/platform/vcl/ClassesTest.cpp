/*
 * Checks the ground the controls stand on: component ownership and notices, class tests and casts,
 * pointer lists, string lists and streams. The component tests share a probe component that writes
 * each notice and each death into a Log, so that order can be compared as plain text. Each of
 * these tests declares its Log first, because probes write to it from their destructors and locals
 * die in reverse order. Where only the kind of failure matters, EXPECT_THROW is enough; where the
 * message matters too, a try block ends in a failure that is reached only if nothing was thrown.
 */
#include "platform/vcl/Classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A component that logs what it is told and when it dies, and keeps a reference to another
// component that it must clear on removal.
struct Log {
    std::vector<std::string> lines;
    std::vector<std::string> deaths;
};

class TProbe : public TComponent {
    PLX_CLASS(TProbe, TComponent)
    // Named before it joins its owner, so that every notice names it.
    TProbe(TComponent* owner, Log* log, const char* name) : TComponent(nullptr), log_(log) {
        // The base gets a null owner because a notice sent from its constructor could not reach
        // the override below: until TProbe's own constructor runs, virtual calls stop at the base.
        SetName(name);
        if (owner) owner->InsertComponent(this);
    }
    // Frees its components while it is still whole, as containers do.
    ~TProbe() override {
        // Once this body ends, the override of Notification is out of reach, so the owned
        // components must go now. It also puts their deaths in the log before this one's.
        DestroyComponents();
        log_->deaths.push_back(Name());
    }
    TComponent* Ref = nullptr;

  protected:
    // A line reads receiver, sign, subject: "B -A" means that B was told of A's removal. Ref is
    // compared by address and cleared here, while the component leaving can still be asked for its
    // name.
    void Notification(TComponent* c, TOperation op) override {
        inherited::Notification(c, op);
        log_->lines.push_back(Name() + (op == opInsert ? " +" : " -") + c->Name());
        if (op == opRemove && c == Ref) Ref = nullptr;
    }

  private:
    // Not owned; it must outlive the probe, whose destructor still writes to it.
    Log* log_;
};

// Persistent but not a component, which makes it the wrong target for a cast and a source that a
// string list cannot assign from.
class TOther : public TPersistent {
    PLX_CLASS(TOther, TPersistent)
};

TEST(Component, OwnerListsAndNotifiesEveryOwnedComponent) {
    Log log;
    auto owner = std::make_unique<TProbe>(nullptr, &log, "Owner");
    auto* a = new TProbe(owner.get(), &log, "A");
    auto* b = new TProbe(owner.get(), &log, "B");
    b->Ref = a;
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(a->Owner(), owner.get());
    EXPECT_EQ(owner->FindComponent("b"), b); // names compare without case
    EXPECT_THROW(owner->Components(2), EListError);

    // Each insertion reached every owned component (the new one included), then the owner.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"A +A", "Owner +A", "A +B", "B +B", "Owner +B"}));
    // Drops the insertion notices, so that what follows is about the removal alone.
    log.lines.clear();

    // Freeing A by hand: it leaves its owner, B is told and drops its reference.
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(b->Ref, nullptr);
    EXPECT_EQ(log.deaths, (std::vector<std::string>{"A"}));
    // Searches for the one line that matters instead of comparing the whole log, so the test does
    // not fix who else hears of the removal.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "B -A"), log.lines.end());
}

TEST(Component, DestroyingTheOwnerFreesEachOwnedComponentOnceLastFirst) {
    Log log;
    {
        TProbe owner(nullptr, &log, "Owner");
        auto* a = new TProbe(&owner, &log, "A");
        new TProbe(&owner, &log, "B");
        auto* c = new TProbe(&owner, &log, "C");
        new TProbe(a, &log, "AChild"); // a grandchild, owned by A
        a->Ref = c;
        log.lines.clear();
    }
    // C was inserted last and goes first, then B. A's destructor frees AChild before it logs its
    // own name, hence "AChild" ahead of "A"; the owner logs itself after all of them.
    EXPECT_EQ(log.deaths, (std::vector<std::string>{"C", "B", "AChild", "A", "Owner"}));
    // A outlived C and was told before C died.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "A -C"), log.lines.end());
}

TEST(Component, NamesAreUniqueAmongTheOwnersComponents) {
    Log log;
    TProbe owner(nullptr, &log, "Owner");
    auto* a = new TProbe(&owner, &log, "Panel1");
    auto* b = new TProbe(&owner, &log, "");
    try {
        b->SetName("PANEL1");
        FAIL() << "duplicate name accepted";
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "A component named PANEL1 already exists");
    }
    // The refused name left the old one, here the empty one, in place.
    EXPECT_EQ(b->Name(), "");
    a->SetName("Panel1"); // renaming to its own name is fine
    b->SetName("Panel2");
    // A name may not start with a digit, and again the earlier name survives the failure.
    EXPECT_THROW(b->SetName("2Bad"), EComponentError);
    EXPECT_EQ(b->Name(), "Panel2");
    // Unnamed components do not clash; another owner's names do not matter.
    new TProbe(&owner, &log, "");
    TProbe other(nullptr, &log, "Other");
    new TProbe(&other, &log, "Panel1");
    // Taking over a component whose name is taken in the new owner fails and changes nothing.
    auto* clash = other.Components(0);
    EXPECT_THROW(owner.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &other);
    // A component cannot own its owner.
    EXPECT_THROW(a->InsertComponent(&owner), EComponentError);
}

TEST(Component, FreeNotificationTellsAComponentOfAnotherOwner) {
    Log log;
    auto source = std::make_unique<TProbe>(nullptr, &log, "Source");
    auto user = std::make_unique<TProbe>(nullptr, &log, "User");
    user->Ref = source.get();
    // Notices travel among the components of one owner, and these two have none in common. Without
    // this call the user would keep a pointer to a freed source.
    source->FreeNotification(user.get());
    source.reset();
    EXPECT_EQ(user->Ref, nullptr);
    // The link is gone on both sides: freeing the user later touches nothing freed.
    user.reset();
    EXPECT_EQ(log.deaths, (std::vector<std::string>{"Source", "User"}));
}

TEST(Component, StateFlags) {
    Log log;
    TProbe owner(nullptr, &log, "Owner");
    auto* a = new TProbe(&owner, &log, "A");
    EXPECT_TRUE(owner.ComponentState().Empty());
    owner.SetDesigning(true);
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
    // Marks the owner and what it owns but frees nothing, so the component can still be read on
    // the next line.
    owner.Destroying();
    EXPECT_TRUE(a->ComponentState().Contains(csDestroying));
}

TEST(Object, ClassNamesTestsAndCheckedCasts) {
    Log log;
    TProbe p(nullptr, &log, "P");
    TObject* o = &p;
    EXPECT_EQ(o->ClassName(), "TProbe");
    EXPECT_TRUE(o->InheritsFrom(TComponent::StaticClass()));
    // The test by name ignores case and climbs the ancestors: TProbe, TComponent, TPersistent.
    EXPECT_TRUE(o->InheritsFrom("tpersistent"));
    EXPECT_FALSE(o->InheritsFrom("TOther"));
    EXPECT_TRUE(o->Is<TComponent>());
    EXPECT_EQ(As<TComponent>(o), &p);
    // A null pointer passes through the checked cast as null; only a live object of the wrong
    // class throws.
    EXPECT_EQ(As<TComponent>(nullptr), nullptr);
    try {
        As<TOther>(o);
        FAIL();
    } catch (const EInvalidCast& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast: TProbe is not a TOther");
    }
}

TEST(Persistent, AssignWithoutSupportNamesBothClasses) {
    TOther a;
    TStringList list;
    try {
        list.Assign(&a);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TOther to a TStringList");
    }
    try {
        // With no source object there is no class name to report, so the message says "nil".
        a.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a nil to a TOther");
    }
}

TEST(List, EditsAndBounds) {
    // Only the addresses serve, as four distinct pointers; the values are never read.
    int x[4];
    TList l;
    EXPECT_EQ(l.Add(&x[0]), 0);
    EXPECT_EQ(l.Add(&x[2]), 1);
    // The list goes from x0, x2 to x0, x1, x2. The next insertion is at index 3, equal to the
    // count, which is allowed and appends.
    l.Insert(1, &x[1]);
    l.Insert(3, &x[3]); // at the end
    EXPECT_EQ(l.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.Items(i), &x[i]);
    // Remove returns the index the item had, or -1 when it is absent, as on the next line.
    EXPECT_EQ(l.Remove(&x[1]), 1);
    EXPECT_EQ(l.Remove(&x[1]), -1);
    EXPECT_EQ(l.IndexOf(&x[3]), 2);
    // From x0, x2, x3 the move gives x3, x0, x2. Deleting the first leaves x0, x2; nulling index 0
    // and packing then leaves x2 alone.
    l.Move(2, 0);
    EXPECT_EQ(l.First(), &x[3]);
    l.Delete(0);
    EXPECT_EQ(l.Last(), &x[2]);
    l.SetItems(0, nullptr);
    l.Pack();
    EXPECT_EQ(l.Count(), 1);
    struct Case {
        const char* what;
        void (*op)(TList&);
        const char* message;
    };
    // All cases run on the same list of one item, so each must fail without changing it. Index 1
    // is already out of range for reading, while an insertion would accept it and is tried at 3.
    const Case cases[] = {
        {"Items(-1)", [](TList& t) { t.Items(-1); }, "List index out of bounds (-1)"},
        {"Items(Count)", [](TList& t) { t.Items(1); }, "List index out of bounds (1)"},
        {"Delete(5)", [](TList& t) { t.Delete(5); }, "List index out of bounds (5)"},
        {"Insert(3)", [](TList& t) { t.Insert(3, nullptr); }, "List index out of bounds (3)"},
    };
    for (const Case& c : cases) {
        try {
            c.op(l);
            ADD_FAILURE() << c.what << " did not fail";
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

// Counts change events; the event binds this object together with its method, so the object must
// outlive the list's last change.
class Changes {
  public:
    void Changed(TObject*) { ++count; }
    int count = 0;
};

TEST(StringList, EditsSearchAndObjects) {
    TStringList s;
    TOther tag;
    s.Add("alpha");
    s.AddObject("Beta", &tag);
    s.Insert(0, "gamma");
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.Strings(0), "gamma");
    EXPECT_EQ(s.Objects(2), &tag);
    // Case folding covers a to z only: a byte above 127 must match exactly.
    s.Add("\xE9t\xE9");
    EXPECT_EQ(s.IndexOf("BETA"), 2);
    // Only the T differs in case from the stored string, so it is found. The next line changes the
    // bytes around it as well and finds nothing.
    EXPECT_EQ(s.IndexOf("\xE9T\xE9"), 3);
    EXPECT_EQ(s.IndexOf("\xC9T\xC9"), -1);
    EXPECT_EQ(s.IndexOfObject(&tag), 2);
    s.Delete(3);
    s.SetStrings(1, "delta");
    EXPECT_EQ(s.Text(), "gamma\r\ndelta\r\nBeta\r\n");
    // Swapping moves the objects along with their strings, so the tag goes from index 2 to 0.
    s.Exchange(0, 2);
    EXPECT_EQ(s.Objects(0), &tag);
    try {
        s.Strings(3);
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

TEST(StringList, TextAndCommaText) {
    TStringList s;
    s.SetText("one\r\ntwo\nthree\rfour");
    ASSERT_EQ(s.Count(), 4);
    EXPECT_EQ(s.Strings(3), "four");
    s.SetText("a\r\n\r\nb\r\n");
    ASSERT_EQ(s.Count(), 3); // an empty line stays; the final line break adds none
    EXPECT_EQ(s.Strings(1), "");
    s.SetText("");
    EXPECT_EQ(s.Count(), 0);

    // The blank after the first comma is skipped, a doubled quote inside quotes stands for one,
    // and two commas in a row give an empty string. Writing the list back quotes only the items
    // that need it, the empty one included.
    s.SetCommaText("a, \"b c\",\"say \"\"hi\"\"\",,d");
    ASSERT_EQ(s.Count(), 5);
    EXPECT_EQ(s.Strings(1), "b c");
    EXPECT_EQ(s.Strings(2), "say \"hi\"");
    EXPECT_EQ(s.Strings(3), "");
    EXPECT_EQ(s.CommaText(), "a,\"b c\",\"say \"\"hi\"\"\",\"\",d");

    s.SetText("Name=Value\r\nother=2");
    EXPECT_EQ(s.Values("NAME"), "Value");
    EXPECT_EQ(s.Names(1), "other");
    // Writing an empty value removes the whole line, so two lines become one.
    s.SetValues("other", "");
    EXPECT_EQ(s.Count(), 1);
}

TEST(StringList, SortedListsAndChangeEvents) {
    TStringList s;
    Changes changes;
    s.OnChange = TNotifyEvent(&changes, &Changes::Changed);
    s.SetSorted(true);
    for (const char* w : {"pear", "Apple", "fig", "apple"}) s.Add(w);
    EXPECT_EQ(s.Count(), 3); // duplicates (case-insensitive) ignored by default
    EXPECT_EQ(s.Text(), "Apple\r\nfig\r\npear\r\n");
    EXPECT_EQ(s.IndexOf("PEAR"), 2);
    int at;
    // A failed search still sets the position where the string would go: "grape" belongs after
    // "fig" at 1, so at 2, where "pear" stands.
    EXPECT_FALSE(s.Find("grape", at));
    EXPECT_EQ(at, 2);
    EXPECT_THROW(s.Insert(0, "x"), EStringListError);
    s.SetDuplicates(dupError);
    EXPECT_THROW(s.Add("FIG"), EStringListError);
    // One change each for pear, Apple and fig. The ignored duplicate and the two refused edits
    // fired none.
    EXPECT_EQ(changes.count, 3);

    // A batch fires one change; Assign copies strings and objects.
    TStringList copy;
    Changes copyChanges;
    copy.OnChange = TNotifyEvent(&copyChanges, &Changes::Changed);
    copy.Add("old");
    copyChanges.count = 0;
    copy.Assign(&s);
    EXPECT_EQ(copyChanges.count, 1);
    EXPECT_TRUE(copy.Equals(s));
}

TEST(Stream, MemoryStreamReadsWritesSeeksAndRefusesShortReads) {
    TMemoryStream m;
    m.WriteBuffer("abcdef", 6);
    EXPECT_EQ(m.Size(), 6);
    m.SetPosition(2);
    char buf[8] = {};
    // From position 2 only four of the six bytes are left, and Read returns that shorter count.
    // The zeroed buffer ends the string for the comparison below.
    EXPECT_EQ(m.Read(buf, 10), 4);
    EXPECT_STREQ(buf, "cdef");
    EXPECT_EQ(m.Seek(-1, soFromEnd), 5);
    try {
        // The position is 5 of 6, so one byte is left where two are asked for; unlike Read,
        // ReadBuffer throws on a short read.
        m.ReadBuffer(buf, 2);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    EXPECT_THROW(m.Seek(-7, soFromEnd), EFilerError);
    TMemoryStream copy;
    // A count of 0 means the whole source, wherever its position stands: all six bytes arrive
    // although the source was last moved close to its end.
    EXPECT_EQ(copy.CopyFrom(m, 0), 6);
    EXPECT_EQ(copy.Memory(), m.Memory());
    EXPECT_THROW(copy.LoadFromFile("/nonexistent/file"), EFilerError);
}

TEST(StringList, FilesRoundTripAsText) {
    const String path = String(PLX_BUILD_DIR) + "/stringlist-roundtrip.txt";
    TStringList s;
    // The blanks around the equals signs are part of the lines and must survive the trip through
    // the file.
    s.SetText("DBDEMOS = /data/demo\r\nOTHER = x");
    s.SaveToFile(path);
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_TRUE(back.Equals(s));
    EXPECT_EQ(back.Strings(1), "OTHER = x");
    EXPECT_THROW(back.LoadFromFile(path + ".missing"), EFilerError);
}

} // namespace
