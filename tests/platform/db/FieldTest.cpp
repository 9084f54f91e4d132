/*
 * Checks the field classes of a dataset: defaults, conversion to and from text, refused values,
 * display text, layout notices and blob streams. The fixture makes a table with one field of each
 * type and leaves its single record in edit state, so a test can set values straight away. Values
 * go in through the setters, come back through the typed getters, and in some tests are posted and
 * read again after reopening. Closing the table discards its field objects, so fields are looked
 * up by name again afterwards.
 */
#include "platform/db/engine/Types.h"
#include "platform/vcl/SysUtils.h"
#include "tests/platform/db/DbFixture.h"

namespace {

// One field of every type, in a table of one record.
dbe::TableDef AllTypesDef() {
    using T = dbe::FieldType;
    // Only Id is required, which lets the fixture post a record with nothing else set.
    // EachTypeHasItsClassAndDefaults lists the fields in this same order and compares their
    // indexes.
    return {"TYPES",
            {{"Id", T::Integer, 0, true},
             {"Str", T::String, 8},
             {"Small", T::Smallint},
             {"Flt", T::Float},
             {"Money", T::Currency},
             {"Day", T::Date},
             {"Stamp", T::DateTime},
             {"Flag", T::Boolean},
             {"Notes", T::Memo, 50},
             {"Pic", T::Graphic},
             {"Raw", T::Blob}},
            {{"", {"Id"}, dbe::ixPrimary}}};
}

class FieldTest : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        dbe::Table::Create(dir + "/TYPES.DB", AllTypesDef());
        table = Table("TYPES.DB");
        table->Open();
        // The record is stored first and then edited, so tests change an existing record whose
        // fields other than Id are null.
        table->Append();
        table->FieldByName("Id")->SetAsInteger(1);
        table->Post();
        table->Edit();
    }
    // Looks the field up on every call, so it stays valid after the table is closed and opened
    // again.
    TField* F(const char* name) { return table->FieldByName(name); }
    std::unique_ptr<TTable> table;
};

TEST_F(FieldTest, EachTypeHasItsClassAndDefaults) {
    struct Expect {
        const char* field;
        const TMetaClass* cls;
        TFieldType type;
        TAlignment align;
        Integer width;
    };
    const Expect expect[] = {
        {"Id", TIntegerField::StaticClass(), ftInteger, taRightJustify, 11},
        {"Str", TStringField::StaticClass(), ftString, taLeftJustify, 8},
        {"Small", TSmallintField::StaticClass(), ftSmallint, taRightJustify, 6},
        {"Flt", TFloatField::StaticClass(), ftFloat, taRightJustify, 10},
        {"Money", TCurrencyField::StaticClass(), ftCurrency, taRightJustify, 10},
        {"Day", TDateField::StaticClass(), ftDate, taLeftJustify, 10},
        {"Stamp", TDateTimeField::StaticClass(), ftDateTime, taLeftJustify, 18},
        {"Flag", TBooleanField::StaticClass(), ftBoolean, taLeftJustify, 5},
        {"Notes", TMemoField::StaticClass(), ftMemo, taLeftJustify, 10},
        {"Pic", TGraphicField::StaticClass(), ftGraphic, taLeftJustify, 10},
        {"Raw", TBlobField::StaticClass(), ftBlob, taLeftJustify, 10},
    };
    for (int i = 0; i < int(std::size(expect)); ++i) {
        const Expect& e = expect[i];
        SCOPED_TRACE(e.field);
        TField* f = F(e.field);
        EXPECT_EQ(f->ClassType(), e.cls);
        EXPECT_EQ(f->DataType(), e.type);
        EXPECT_EQ(f->Alignment(), e.align);
        EXPECT_EQ(f->DisplayWidth(), e.width);
        // Holds because the expectations stand in the order of the table definition.
        EXPECT_EQ(f->Index(), i);
        EXPECT_EQ(f->DisplayLabel(), e.field);
    }
    EXPECT_EQ(F("Str")->Size(), 8);
    EXPECT_TRUE(F("Id")->Required());
}

TEST_F(FieldTest, TextConversionsInTheUSSettings) {
    struct Case {
        const char* field;
        const char* input;
        const char* asString;
        const char* display;
    };
    // All cases write to the same record, one after another. The third column is the plain value,
    // the fourth the text for showing: money accepts "$1,234.50", gives back "1234.5" and shows
    // the symbol and separators. "Harbour Rd" has ten characters and keeps eight, the trailing
    // space included.
    const Case cases[] = {
        {"Str", "Harbour Rd", "Harbour ", "Harbour "}, // cut to its size
        {"Small", "-32768", "-32768", "-32768"},
        {"Flt", "1234.5", "1234.5", "1234.5"},
        {"Flt", "0.0001", "0.0001", "0.0001"},
        {"Flt", "1E20", "1E20", "1E20"},
        {"Money", "1234.5", "1234.5", "$1,234.50"},
        {"Money", "$1,234.50", "1234.5", "$1,234.50"},
        {"Money", "-3", "-3", "($3.00)"},
        {"Day", "7/4/96", "7/4/96", "7/4/96"},
        {"Stamp", "12/31/99 13:45", "12/31/99 1:45:00 PM", "12/31/99 1:45:00 PM"},
        {"Flag", "t", "True", "True"},
        {"Flag", "No", "False", "False"},
        {"Notes", "line 1\r\nline 2", "line 1\r\nline 2", "(Memo)"},
        {"Str", "", "", ""}, // empty text: null
        {"Flt", "", "", ""},
        {"Day", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.input + "'");
        TField* f = F(c.field);
        f->SetAsString(c.input);
        EXPECT_EQ(f->AsString(), c.asString);
        EXPECT_EQ(f->DisplayText(), c.display);
        // Only the empty text makes a field null.
        EXPECT_EQ(f->IsNull(), *c.input == 0);
    }

    F("Flt")->SetAsFloat(2.5);
    // The half goes up to 3, not to the even neighbour 2.
    EXPECT_EQ(F("Flt")->AsInteger(), 3);
    F("Small")->SetAsString("42");
    EXPECT_DOUBLE_EQ(F("Small")->AsFloat(), 42);
    F("Day")->SetAsDateTime(EncodeDate(2001, 2, 3));
    EXPECT_EQ(F("Day")->AsString(), "2/3/01");
    EXPECT_DOUBLE_EQ(F("Day")->AsDateTime(), EncodeDate(2001, 2, 3));
    // A string field stores the number as the text "12" and parses it again when read as an
    // integer.
    F("Str")->SetAsInteger(12);
    EXPECT_EQ(F("Str")->AsInteger(), 12);
    F("Flag")->SetAsBoolean(true);
    EXPECT_TRUE(F("Flag")->AsBoolean());

    // Posted and read again, every value comes back.
    table->Post();
    // Closing and opening again makes the values come from the stored record and not from the edit
    // buffer.
    table->Close();
    table->Open();
    EXPECT_EQ(F("Str")->AsString(), "12");
    EXPECT_EQ(F("Small")->AsInteger(), 42);
    EXPECT_EQ(F("Day")->DisplayText(), "2/3/01");
    EXPECT_EQ(F("Flag")->DisplayText(), "True");
}

TEST_F(FieldTest, TextsAFieldCannotTakeRaiseAndChangeNothing) {
    // A known value to compare with later: "40000" and "abc" are both refused for this field and
    // must leave the 7 in place.
    F("Small")->SetAsInteger(7);
    struct Case {
        const char* field;
        const char* input;
        const char* message;
    };
    // 40000 is a valid integer but above 32767, so it gets the range message instead of the one
    // for bad text. "1,5" fails because the comma is not the decimal point in these settings.
    const Case cases[] = {
        {"Id", "12x", "'12x' is not a valid integer value for field 'Id'"},
        {"Small", "40000",
         "40000 is not a valid value for field 'Small'. The allowed range is -32768 to 32767"},
        {"Small", "abc", "'abc' is not a valid integer value for field 'Small'"},
        {"Flt", "1,5", "'1,5' is not a valid floating point value for field 'Flt'"},
        {"Day", "31/31/99", "'31/31/99' is not a valid date value for field 'Day'"},
        {"Stamp", "soon", "'soon' is not a valid date and time value for field 'Stamp'"},
        {"Flag", "maybe", "'maybe' is not a valid boolean value for field 'Flag'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        try {
            F(c.field)->SetAsString(c.input);
            ADD_FAILURE() << "took '" << c.input << "'";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(F("Small")->AsInteger(), 7);
    EXPECT_FALSE(F("Small")->ReadOnly());
    F("Small")->SetReadOnly(true);
    // The field's own read-only flag refuses the write even though the record is in edit state.
    EXPECT_THROW(F("Small")->SetAsInteger(8), EDatabaseError);
    EXPECT_EQ(F("Small")->AsInteger(), 7);
}

TEST_F(FieldTest, GetTextHandlerAndTheDisplayLimit) {
    struct Handler {
        int calls = 0;
        bool lastDisplay = false;
        void GetText(TField* f, String& text, bool display) {
            ++calls;
            lastDisplay = display;
            // 300 characters exceed the display limit of 255, and the letter shows whether display
            // text or edit text was asked for.
            text = String(300, display ? 'd' : 'e');
        }
    } h;
    F("Str")->OnGetText = TFieldGetTextEvent(&h, &Handler::GetText);
    EXPECT_EQ(F("Str")->DisplayText(), String(255, 'd'));
    EXPECT_TRUE(h.lastDisplay);
    // The text for editing is not cut, since a shortened text written back would lose data.
    EXPECT_EQ(F("Str")->Text(), String(300, 'e'));
    EXPECT_FALSE(h.lastDisplay);
    // Each of the two reads called the handler exactly once.
    EXPECT_EQ(h.calls, 2);

    F("Notes")->SetAsString(String(400, 'x'));
    EXPECT_EQ(F("Notes")->AsString().size(), 400u) << "values are not cut, only display texts";
    F("Raw")->SetAsString(String(400, 'y'));
    EXPECT_EQ(F("Raw")->DisplayText(), "(Blob)");
}

TEST_F(FieldTest, LayoutPropertiesNotifyTheLinksOnlyWhenTheyChange) {
    TDataSource source(nullptr);
    source.SetDataSet(table.get());
    TLogLink link;
    link.SetDataSource(&source);
    link.log.clear();
    TField* f = F("Str");
    f->SetVisible(false);
    // Sets the value it already has, so it sends no notice. The three notices come from
    // visibility, width and alignment.
    f->SetVisible(false);
    f->SetDisplayWidth(30);
    f->SetAlignment(taCenter);
    f->SetRequired(true); // not a layout property
    EXPECT_EQ(link.log, (std::vector<std::string>{"layout", "layout", "layout"}));
    EXPECT_EQ(f->DisplayWidth(), 30);
}

TEST_F(FieldTest, BlobStreamsOfAnySize) {
    // Nothing at all, a small value, and one larger than a 16-bit length can hold.
    for (size_t size : {size_t(0), size_t(100), size_t(70000)}) {
        SCOPED_TRACE(size);
        String bytes(size, '\0');
        // The i / 256 part makes neighbouring blocks of 256 bytes differ: byte 0 is 0 and byte 256
        // is 1. A block stored twice or in the wrong place would show.
        for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + i / 256) & 0xff);
        auto* raw = static_cast<TBlobField*>(F("Raw"));
        {
            // The block around the writer ends its life before the record is posted.
            TBlobStream w(raw, bmWrite);
            // In two pieces, the second overlapping the end of the first.
            size_t half = size / 2;
            // The second write carries on at the byte where the first stopped: 100 bytes go in as
            // 50 and 50. For size 0 both writes have nothing to store.
            EXPECT_EQ(w.Write(bytes.data(), Longint(half)), Longint(half));
            EXPECT_EQ(w.Write(bytes.data() + half, Longint(size - half)), Longint(size - half));
        }
        table->Post();
        table->Close();
        table->Open();
        // The old pointer belongs to a field that went away with Close.
        raw = static_cast<TBlobField*>(F("Raw"));
        EXPECT_EQ(raw->BlobSize(), Longint(size));
        EXPECT_EQ(raw->IsNull(), size == 0);
        TBlobStream r(raw, bmRead);
        EXPECT_EQ(r.Size(), Longint(size));
        String back;
        char buf[4096];
        for (Longint n; (n = r.Read(buf, sizeof buf)) > 0;) back.append(buf, size_t(n));
        EXPECT_EQ(back, bytes);
        EXPECT_EQ(r.Read(buf, 1), 0);
        EXPECT_THROW(r.Write(buf, 1), EDatabaseError);
        // Post left the table browsing, and the next round's writer needs edit state again.
        table->Edit();
    }
    table->Cancel();
    EXPECT_THROW(TBlobStream(static_cast<TBlobField*>(F("Raw")), bmWrite), EDatabaseError)
        << "writing needs edit state";
}

TEST_F(FieldTest, BlobStreamIsAStreamForTheClassLibrary) {
    auto* raw = static_cast<TBlobField*>(F("Raw"));
    {
        TStringList lines;
        lines.Add("first");
        lines.Add("second");
        TBlobStream w(raw, bmWrite);
        lines.SaveToStream(w);
    }
    table->Post();
    TBlobStream r(raw, bmRead);
    // Used through the base class from here on, as library code would use it.
    TStream& s = r;
    TStringList back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Strings(1), "second");

    Longint size = s.Size();
    // The stream holds 7 bytes for "first" and 8 for "second", 15 in all. This seek lands on 6,
    // the LF of the first line, and one step further is 7, where "second" begins.
    EXPECT_EQ(s.Seek(-9, soFromEnd), size - 9); // lines end in CR LF
    EXPECT_EQ(s.Seek(1, soFromCurrent), size - 8);
    TMemoryStream tail;
    EXPECT_EQ(tail.CopyFrom(s, 6), 6);
    EXPECT_EQ(String(tail.Memory().begin(), tail.Memory().end()).substr(0, 6), "second");
    EXPECT_THROW(s.Seek(-1, soFromBeginning), EFilerError);
    // Copying six bytes from 7 ended at 13, which is the size less the last CR LF.
    EXPECT_EQ(s.Position(), size - 2) << "a refused seek leaves the position";
    // A position beyond the end is accepted, and reading there returns 0 bytes.
    s.SetPosition(size + 10);
    char c;
    EXPECT_EQ(s.Read(&c, 1), 0);
}

TEST_F(FieldTest, GraphicDataWithoutItsHeader) {
    String bmp = "BM" + String(30, 'p');
    // Eight bytes in front of the picture, the last four being its length with the low byte first:
    // 32 here, which fits one char. The explicit 4 is needed because the literal contains zero
    // bytes.
    String header = String("\x01\x00\x00\x01", 4) + char(bmp.size()) + String(3, '\0');
    auto* pic = static_cast<TGraphicField*>(F("Pic"));
    pic->SetBytes(header + bmp);
    EXPECT_EQ(pic->BitmapData(), bmp);
    pic->SetBytes(bmp);
    EXPECT_EQ(pic->BitmapData(), bmp);
    // Says 33 for a picture of 32 bytes, so nothing is stripped and the whole value comes back.
    String wrongCount = String("\x01\x00\x00\x01", 4) + char(bmp.size() + 1) + String(3, '\0');
    pic->SetBytes(wrongCount + bmp);
    EXPECT_EQ(pic->BitmapData(), wrongCount + bmp) << "a count that does not fit is no header";
}

TEST(ExtractFieldName, TakesOneNameAndMovesPastTheSemicolon) {
    String list = "Last Name;First; Extra";
    int pos = 1;
    EXPECT_EQ(ExtractFieldName(list, pos), "Last Name");
    // Positions count from 1: the name fills 1 to 9, the semicolon is at 10, and the next name
    // starts at 11.
    EXPECT_EQ(pos, 11);
    EXPECT_EQ(ExtractFieldName(list, pos), "First");
    // Blanks around a name are kept, so a list written with spaces after the semicolons gives
    // names that begin with one.
    EXPECT_EQ(ExtractFieldName(list, pos), " Extra");
    // Past the end the result is an empty name, which a caller's loop can stop on.
    EXPECT_EQ(ExtractFieldName(list, pos), "");
    pos = 1;
    EXPECT_EQ(ExtractFieldName("", pos), "");
}

} // namespace
