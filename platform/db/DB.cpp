/*
 * Gives data-aware controls a shared, editable view of a table: a small window of records around a
 * cursor, typed fields that read and write it, and the sources and links that carry changes to the
 * controls. A dataset holds the window in FBuffers; FCurrentRecord is the cursor's row and
 * FActiveRecord the row the fields read. Values written through a field go to the cursor's buffer,
 * or to the key buffer in key mode, and reach the table at Post. Events travel from the dataset
 * through its sources to their links, and each link keeps its own view, starting at FFirstRecord,
 * inside the common window. The descendant supplies the cursor work, such as InternalOpen,
 * GetNext, GetPrior and InternalPost. State changes are announced before data changes, because an
 * inactive source or link ignores data events.
 */
#include "platform/db/DB.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void DatabaseError(const String& msg) {
    throw EDatabaseError(msg);
}

constexpr const char* kNotEditing = "Dataset not in edit or insert mode";
constexpr const char* kReadOnly = "Cannot modify a read-only dataset";
constexpr const char* kClosed = "Cannot perform this operation on a closed dataset";
constexpr const char* kOpen = "Cannot perform this operation on an open dataset";
constexpr const char* kEmpty = "Cannot perform this operation on an empty dataset";

// Picks the kind of value a field type is stored as, which decides the conversions in
// TField::SetValue. Types not listed, the blobs among them, count as raw bytes.
dbe::Storage StorageOf(TFieldType t) {
    switch (t) {
    case ftString:
        return dbe::Storage::Text;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
        return dbe::Storage::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return dbe::Storage::Real;
    default:
        return dbe::Storage::Bytes;
    }
}

// DisplayText needs this to tell null blobs, which still show their placeholder, from other null
// fields, which show nothing.
bool IsBlob(TFieldType t) {
    return t == ftBlob || t == ftMemo || t == ftGraphic;
}

// The texts a boolean field takes, case ignored.
bool ParseBoolean(const String& s, bool& out) {
    static const char* const kTrue[] = {"TRUE", "T", "YES", "Y", "1"};
    static const char* const kFalse[] = {"FALSE", "F", "NO", "N", "0"};
    // Trimming and upper-casing first lets " yes " match "YES". When nothing matches, out keeps
    // its old value and the caller has to go by the result.
    String u = UpperCase(Trim(s));
    for (const char* t : kTrue)
        if (u == t) return out = true, true;
    for (const char* f : kFalse)
        if (u == f) return out = false, true;
    return false;
}

dbe::Record EmptyRecord(size_t fields) {
    dbe::Record r;
    r.values.assign(fields, dbe::Value{});
    return r;
}

} // namespace

// The map is indexed by the numeric value of the engine's type, so its order must follow that
// enumeration. A value beyond its end gives ftUnknown, for which CreateField makes no field.
TFieldType FieldTypeOf(dbe::FieldType t) {
    static constexpr TFieldType kMap[] = {ftString,   ftSmallint, ftInteger,  ftFloat,
                                          ftCurrency, ftDate,     ftDateTime, ftBoolean,
                                          ftMemo,     ftGraphic,  ftBlob};
    size_t i = size_t(t);
    return i < std::size(kMap) ? kMap[i] : ftUnknown;
}

// Takes one name from a list separated by semicolons and moves the 1-based Pos behind the
// separator. With "Name;City" and Pos 1 it returns "Name" and sets Pos to 6; the next call returns
// "City" and sets Pos to 10. A start beyond the text gives an empty name, and a Pos below 1 counts
// as 1.
String ExtractFieldName(const String& Fields, int& Pos) {
    int start = std::max(Pos, 1);
    int i = start;
    int len = int(Fields.size());
    while (i <= len && Fields[size_t(i - 1)] != ';') ++i;
    String name = start <= len ? Fields.substr(size_t(start - 1), size_t(i - start)) : String();
    if (i <= len && Fields[size_t(i - 1)] == ';') ++i;
    Pos = i;
    return name;
}

// --- TField ---------------------------------------------------------------------------------

TField::TField(TComponent* AOwner, TFieldType DataType) : TComponent(AOwner), FDataType(DataType) {}

// Takes itself out of the dataset's list, so deleting a field changes FFields; loops that delete
// fields therefore walk a copy of that list.
TField::~TField() {
    if (FDataSet) FDataSet->RemoveField(this);
}

// Neither the old nor the new dataset may be open, since field numbers are bound only while
// opening. RemoveField and AddField keep the list and the field's back pointer in step.
void TField::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    if ((FDataSet && FDataSet->Active()) || (Value && Value->Active())) DatabaseError(kOpen);
    if (FDataSet) FDataSet->RemoveField(this);
    if (Value) Value->AddField(this);
}

void TField::SetParentComponent(TComponent* Value) {
    if (auto* ds = dynamic_cast<TDataSet*>(Value)) SetDataSet(ds);
}

TComponent* TField::GetParentComponent() const {
    return FDataSet;
}

void TField::SetFieldName(const String& Value) {
    if (FDataSet && FDataSet->Active()) DatabaseError(kOpen);
    FFieldName = Value;
}

int TField::Index() const {
    if (!FDataSet) return -1;
    auto& l = FDataSet->FFields;
    return int(std::find(l.begin(), l.end(), this) - l.begin());
}

// Erasing first and inserting at Value makes Value the final position: with A B C D, moving A to 2
// leaves B C D and then B C A D. Values out of range are clamped to the ends of the list.
void TField::SetIndex(int Value) {
    if (!FDataSet) return;
    auto& l = FDataSet->FFields;
    int cur = Index();
    Value = std::clamp(Value, 0, int(l.size()) - 1);
    if (cur == Value) return;
    l.erase(l.begin() + cur);
    l.insert(l.begin() + Value, this);
    Changed();
}

void TField::SetSize(Integer Value) {
    if (FDataSet && FDataSet->Active()) DatabaseError(kOpen);
    FSize = Value;
}

void TField::SetDisplayLabel(const String& Value) {
    if (FDisplayLabel == Value) return;
    FDisplayLabel = Value;
    Changed();
}

// A stored width of zero or less means that none was set, and the class's default width applies.
Integer TField::DisplayWidth() const {
    return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth();
}

void TField::SetDisplayWidth(Integer Value) {
    if (FDisplayWidth == Value) return;
    FDisplayWidth = Value;
    Changed();
}

void TField::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Changed();
}

void TField::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    Changed();
}

// Only an open dataset has links to tell about a layout change; on a closed one the new property
// simply waits for the next open.
void TField::Changed() {
    if (FDataSet && FDataSet->Active()) FDataSet->DataEvent(deLayoutChange);
}

bool TField::CanModify() const {
    return !FReadOnly && FDataSet && FDataSet->CanModify();
}

// Reads the active row, which a link may have moved away from the cursor to show another record,
// or the key buffer in key mode. An unbound field, an empty dataset and a row outside the window
// all read as null.
dbe::Value TField::Value() const {
    if (!FDataSet || FFieldNo < 0) return {};
    const dbe::Record* r = FDataSet->ActiveBuffer();
    if (!r || size_t(FFieldNo) >= r->values.size()) return {};
    return r->values[size_t(FFieldNo)];
}

// Brings a value into the kind the field stores and hands it to the dataset, which decides where
// it goes. Null skips the conversion, so it can be set on a field of any type.
void TField::SetValue(dbe::Value v) {
    if (!FDataSet || FFieldNo < 0) AccessError("written");
    if (!dbe::IsNull(v)) {
        // The value in the kind this field stores.
        switch (StorageOf(FDataType)) {
        case dbe::Storage::Text:
        case dbe::Storage::Bytes:
            if (auto* i = std::get_if<int64_t>(&v)) v = IntToStr(*i);
            if (auto* d = std::get_if<double>(&v)) v = FloatToStr(*d);
            break;
        case dbe::Storage::Integer:
            if (auto* d = std::get_if<double>(&v)) {
                // The limit lies just below the largest 64-bit integer, about 9.22e18, so the
                // rounding that follows cannot overflow. Halves round away from zero: 2.5 is
                // stored as 3.
                if (!std::isfinite(*d) || std::fabs(*d) > 9.0e18)
                    ConvertError(FloatToStr(*d), "integer");
                v = int64_t(std::llround(*d));
            }
            // Text goes through the virtual ParseText, so the format and range checks of the
            // field's class apply to it as well.
            if (auto* s = std::get_if<std::string>(&v)) v = ParseText(*s);
            break;
        case dbe::Storage::Real:
            if (auto* i = std::get_if<int64_t>(&v)) v = double(*i);
            if (auto* s = std::get_if<std::string>(&v)) v = ParseText(*s);
            break;
        }
        CheckValueKind(v);
    }
    FDataSet->SetFieldValue(this, std::move(v));
}

bool TField::IsNull() const {
    return dbe::IsNull(Value());
}

void TField::Clear() {
    SetValue(dbe::Value{});
}

// Does not return, which is why the callers have no path after it.
[[noreturn]] void TField::ConvertError(const String& s, const char* kind) const {
    DatabaseError("'" + s + "' is not a valid " + kind + " value for field '" + DisplayName() +
                  "'");
}

[[noreturn]] void TField::AccessError(const char* kind) const {
    DatabaseError("Field '" + DisplayName() + "' cannot be " + kind + " without an open dataset");
}

// The plain text of whatever kind the value holds, with null as an empty string. Descendants
// override this for their own types and fall back on it for the others.
String TField::GetText(const dbe::Value& v, bool Display) const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return IntToStr(*i);
    if (auto* d = std::get_if<double>(&v)) return FloatToStr(*d);
    return String();
}

dbe::Value TField::ParseText(const String& s) const {
    return s;
}

String TField::AsString() const {
    dbe::Value v = Value();
    if (dbe::IsNull(v)) return String();
    // A float field with FCurrency set would format to CurrencyDecimals places in GetText; going
    // round it keeps the further decimals in the string.
    if (auto* f = dynamic_cast<const TFloatField*>(this); f && std::holds_alternative<double>(v))
        return FloatToStr(std::get<double>(v)); // a number's string is its general form
    return GetText(v, false);
}

// An empty text means null for every field class, so ParseText is not asked about it and a string
// field gets null rather than an empty string by this route.
void TField::SetAsString(const String& Value) {
    if (Value.empty()) return SetValue(dbe::Value{});
    SetValue(ParseText(Value));
}

// The kind of the stored value decides what happens out of range: the integer 3000000000 is
// clamped to 2147483647, while the same number held as a double raises. Null reads as 0.
Longint TField::AsInteger() const {
    dbe::Value v = Value();
    if (auto* i = std::get_if<int64_t>(&v))
        return Longint(std::clamp<int64_t>(*i, INT32_MIN, INT32_MAX));
    if (auto* d = std::get_if<double>(&v)) {
        if (!std::isfinite(*d) || std::fabs(*d) > 2147483647.0)
            ConvertError(FloatToStr(*d), "integer");
        return Longint(std::lround(*d));
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        Longint n = 0;
        if (!TryStrToInt(*s, n)) ConvertError(*s, "integer");
        return n;
    }
    return 0;
}

void TField::SetAsInteger(Longint Value) {
    SetValue(int64_t(Value));
}

// Text that is no number raises, null reads as 0. AsDateTime and AsBoolean build on this for
// values that are not text.
double TField::AsFloat() const {
    dbe::Value v = Value();
    if (auto* i = std::get_if<int64_t>(&v)) return double(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) {
        double d = 0;
        if (!TryStrToFloat(*s, d)) ConvertError(*s, "floating point");
        return d;
    }
    return 0;
}

void TField::SetAsFloat(double Value) {
    SetValue(Value);
}

// A date is held as a number, so anything but text is returned as it is; null thus gives 0.
TDateTime TField::AsDateTime() const {
    dbe::Value v = Value();
    if (auto* s = std::get_if<std::string>(&v)) {
        try {
            return StrToDateTime(*s);
        } catch (const EConvertError&) {
            ConvertError(*s, "date and time");
        }
    }
    return AsFloat();
}

// A text field stores the formatted date, the other kinds take the number itself. SetAsBoolean
// makes the same split with "True" and "False" against 1 and 0.
void TField::SetAsDateTime(TDateTime Value) {
    if (StorageOf(FDataType) == dbe::Storage::Text) return SetAsString(DateTimeToStr(Value));
    SetValue(Value);
}

// Text must be one of the words ParseBoolean knows. For other values anything but 0 is true, so
// null is false.
bool TField::AsBoolean() const {
    dbe::Value v = Value();
    if (auto* s = std::get_if<std::string>(&v)) {
        bool b = false;
        if (!ParseBoolean(*s, b)) ConvertError(*s, "boolean");
        return b;
    }
    return AsFloat() != 0;
}

void TField::SetAsBoolean(bool Value) {
    if (StorageOf(FDataType) == dbe::Storage::Text) return SetAsString(Value ? "True" : "False");
    SetValue(int64_t(Value ? 1 : 0));
}

// A handler in OnGetText replaces the whole text, also for a null value. Without one, null gives
// an empty text except for blobs, whose placeholder does not depend on the value.
String TField::DisplayText() const {
    if (OnGetText) {
        String t;
        OnGetText(const_cast<TField*>(this), t, true);
        return ShortString(t);
    }
    dbe::Value v = Value();
    if (dbe::IsNull(v) && !IsBlob(FDataType)) return String();
    return ShortString(GetText(v, true));
}

// The form for editing: the handler and GetText are asked with Display false, so a memo gives its
// content here where DisplayText gives "(Memo)".
String TField::Text() const {
    if (OnGetText) {
        String t;
        OnGetText(const_cast<TField*>(this), t, false);
        return t;
    }
    dbe::Value v = Value();
    return dbe::IsNull(v) ? String() : GetText(v, false);
}

// A handler in OnSetText takes over completely: the field is not changed unless the handler does
// it.
void TField::SetText(const String& Value) {
    if (OnSetText)
        OnSetText(this, Value);
    else
        SetAsString(Value);
}

// --- field classes --------------------------------------------------------------------------

TStringField::TStringField(TComponent* AOwner) : TField(AOwner, ftString) {
    // A starting size only; BindFields puts the table's own size in its place when the dataset
    // opens.
    SetSize(20);
}

String TStringField::GetText(const dbe::Value& v, bool Display) const {
    return TField::GetText(v, Display);
}

// Text that is too long is cut without an error: with a size of 5, "Berlin" becomes "Berli". A
// size of 0 or less means no limit.
dbe::Value TStringField::ParseText(const String& s) const {
    return Size() > 0 && s.size() > size_t(Size()) ? s.substr(0, size_t(Size())) : s;
}

TNumericField::TNumericField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {
    SetAlignment(taRightJustify);
}

TIntegerField::TIntegerField(TComponent* AOwner, TFieldType DataType)
    : TNumericField(AOwner, DataType) {}

// A value that arrives as a real number is shown rounded, so an integer field has no decimals in
// its text.
String TIntegerField::GetText(const dbe::Value& v, bool Display) const {
    if (auto* d = std::get_if<double>(&v)) return IntToStr(std::llround(*d));
    return TField::GetText(v, Display);
}

// The text must first be an integer and then lie within MinValue and MaxValue, both of which are
// allowed values; each failure has its own message.
dbe::Value TIntegerField::ParseText(const String& s) const {
    Longint n = 0;
    if (!TryStrToInt(Trim(s), n)) ConvertError(s, "integer");
    if (n < MinValue() || n > MaxValue())
        DatabaseError(IntToStr(n) + " is not a valid value for field '" + DisplayName() +
                      "'. The allowed range is " + IntToStr(MinValue()) + " to " +
                      IntToStr(MaxValue()));
    return int64_t(n);
}

TFloatField::TFloatField(TComponent* AOwner, TFieldType DataType)
    : TNumericField(AOwner, DataType) {}

void TFloatField::SetCurrency(bool Value) {
    if (FCurrency == Value) return;
    FCurrency = Value;
    Changed();
}

// Money shows with the currency sign for display but as a plain fixed number for editing. Values
// that are not numbers fall back on the general text.
String TFloatField::GetText(const dbe::Value& v, bool Display) const {
    double d = 0;
    if (auto* p = std::get_if<double>(&v))
        d = *p;
    else if (auto* i = std::get_if<int64_t>(&v))
        d = double(*i);
    else
        return TField::GetText(v, Display);
    if (FCurrency) return FloatToStrF(d, Display ? ffCurrency : ffFixed, 15, CurrencyDecimals);
    return FloatToStrF(d, ffGeneral, 15, 0);
}

dbe::Value TFloatField::ParseText(const String& s) const {
    // Money may be typed as it is shown: the currency sign and the thousand separators go.
    String t = Trim(s);
    // With "$" as sign and "," as separator, "$1,234.50" becomes "1234.50" before it is converted.
    if (FCurrency) {
        // An empty sign must be kept out of the loop: it would be found at every pass and erasing
        // it removes nothing, so the loop would not end.
        if (!CurrencyString.empty())
            for (size_t p; (p = t.find(CurrencyString)) != String::npos;)
                t.erase(p, CurrencyString.size());
        t.erase(std::remove(t.begin(), t.end(), ThousandSeparator), t.end());
        // Removing the sign may bare a space next to it, as in "$ 5", hence the second trim.
        t = Trim(t);
    }
    double d = 0;
    if (!TryStrToFloat(t, d) || !std::isfinite(d)) ConvertError(s, "floating point");
    return d;
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner, ftCurrency) {
    SetCurrency(true);
}

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner, ftBoolean) {}

// Any integer other than 0 reads as "True"; ParseText writes just 1 and 0.
String TBooleanField::GetText(const dbe::Value& v, bool Display) const {
    if (auto* i = std::get_if<int64_t>(&v)) return *i ? "True" : "False";
    return TField::GetText(v, Display);
}

dbe::Value TBooleanField::ParseText(const String& s) const {
    bool b = false;
    if (!ParseBoolean(s, b)) ConvertError(s, "boolean");
    return int64_t(b ? 1 : 0);
}

TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType DataType)
    : TField(AOwner, DataType) {}

String TDateTimeField::GetText(const dbe::Value& v, bool Display) const {
    if (auto* d = std::get_if<double>(&v)) return DateTimeToStr(*d);
    return TField::GetText(v, Display);
}

// The conversion error is caught and raised again as a database error that names the field. The
// untrimmed text goes into the message, so the user sees what was typed.
dbe::Value TDateTimeField::ParseText(const String& s) const {
    try {
        return StrToDateTime(Trim(s));
    } catch (const EConvertError&) {
        ConvertError(s, "date and time");
    }
}

// Leaves out the time of day even if the stored number carries one.
String TDateField::GetText(const dbe::Value& v, bool Display) const {
    if (auto* d = std::get_if<double>(&v)) return DateToStr(*d);
    return TField::GetText(v, Display);
}

dbe::Value TDateField::ParseText(const String& s) const {
    try {
        return StrToDate(Trim(s));
    } catch (const EConvertError&) {
        ConvertError(s, "date");
    }
}

TBlobField::TBlobField(TComponent* AOwner, TFieldType DataType) : TField(AOwner, DataType) {}

String TBlobField::Bytes() const {
    dbe::Value v = Value();
    auto* s = std::get_if<std::string>(&v);
    return s ? *s : String();
}

// No bytes means null, so a blob that is emptied counts as missing for the required-field check.
void TBlobField::SetBytes(const String& Value) {
    SetValue(Value.empty() ? dbe::Value{} : dbe::Value(Value));
}

// Sizes beyond the 32-bit range are reported as its maximum rather than wrapping to a negative
// number.
Longint TBlobField::BlobSize() const {
    dbe::Value v = Value();
    auto* s = std::get_if<std::string>(&v);
    return s ? Longint(std::min<size_t>(s->size(), INT32_MAX)) : 0;
}

// For display the value is not looked at: a null memo shows "(Memo)" too. For editing the bytes
// themselves are the text.
String TBlobField::GetText(const dbe::Value& v, bool Display) const {
    if (!Display) return TField::GetText(v, Display);
    switch (DataType()) {
    case ftMemo:
        return "(Memo)";
    case ftGraphic:
        return "(Graphic)";
    default:
        return "(Blob)";
    }
}

dbe::Value TBlobField::ParseText(const String& s) const {
    return s;
}

// Returns the picture without its 8-byte header, if it has one. Both the four leading bytes and
// the length after them must fit; otherwise the bytes come back unchanged.
String TGraphicField::BitmapData() const {
    String b = Bytes();
    // Going through uint8_t keeps bytes of 128 and more from being sign-extended, which would
    // spoil the length put together below.
    auto byteAt = [&](size_t i) { return uint32_t(uint8_t(b[i])); };
    if (b.size() >= 8 && byteAt(0) == 1 && byteAt(1) == 0 && byteAt(2) == 0 && byteAt(3) == 1) {
        // The length is stored with its lowest byte first. In a blob of 108 bytes it must read
        // 100, that is 108 less the header, for the header to be cut off.
        uint32_t n = byteAt(4) | byteAt(5) << 8 | byteAt(6) << 16 | byteAt(7) << 24;
        if (n == b.size() - 8) return b.substr(8);
    }
    return b;
}

// The new field belongs to AOwner but is not yet in a dataset's list; the caller has to add it.
// Words share the integer class and times the date-time class. A type without a class gives null,
// which BindFields skips.
TField* CreateField(TComponent* AOwner, TFieldType DataType) {
    switch (DataType) {
    case ftString:
        return new TStringField(AOwner);
    case ftSmallint:
        return new TSmallintField(AOwner);
    case ftInteger:
    case ftWord:
        return new TIntegerField(AOwner);
    case ftBoolean:
        return new TBooleanField(AOwner);
    case ftFloat:
        return new TFloatField(AOwner);
    case ftCurrency:
        return new TCurrencyField(AOwner);
    case ftDate:
        return new TDateField(AOwner);
    case ftDateTime:
    case ftTime:
        return new TDateTimeField(AOwner);
    case ftMemo:
        return new TMemoField(AOwner);
    case ftGraphic:
        return new TGraphicField(AOwner);
    case ftBlob:
        return new TBlobField(AOwner);
    default:
        return nullptr;
    }
}

// --- TDataSet -------------------------------------------------------------------------------

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
    // Descendants close in their own destructors (the cursor is theirs); whatever is left
    // here is only unhooked.
    while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
    // The fields are detached, not deleted. Their own destructors then find no dataset and do not
    // call back into one that is already gone.
    for (TField* f : FFields) f->FDataSet = nullptr, f->FFieldNo = -1;
    FFields.clear();
}

// Walks the live lists without a copy, so f must not hook or unhook a source or link. It serves
// for arithmetic on the views and buffer counts, while events go through DataEvent.
template <typename F> void TDataSet::ForEachLink(F f) {
    for (TDataSource* ds : FDataSources)
        for (TDataLink* l : ds->FLinks) f(l);
}

// Opens the dataset if its stored Active was true; SetActive only noted the wish while the
// properties were still being read. The flag is cleared first, so a failed open is not tried again
// from here.
void TDataSet::Loaded() {
    inherited::Loaded();
    if (FStreamedActive) {
        FStreamedActive = false;
        SetActive(true);
    }
}

void TDataSet::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove)
        if (auto* ds = dynamic_cast<TDataSource*>(AComponent); ds && ds->FDataSet == this)
            ds->SetDataSet(nullptr);
}

// A call that changes nothing returns early, so the open and close handlers run only on a real
// change.
void TDataSet::SetActive(bool Value) {
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = Value;
        return;
    }
    if (Value == Active()) return;
    if (Value)
        DoOpen();
    else
        DoClose();
}

// The dataset stays inactive until the fields are bound and the first records are read, so no link
// sees a half-open one. A failure after InternalOpen is undone completely before it is raised
// again.
void TDataSet::DoOpen() {
    DoEvent(BeforeOpen);
    FFieldDefs.clear();
    InternalOpen();
    try {
        BindFields();
        // The state is still inactive here, so this only sets the size of the window; the records
        // come with the GetFirst that follows.
        UpdateBufferCount();
        FBuffers = GetFirst(FBufferCount);
    } catch (...) {
        // Undoes the binding, deletes the fields only if this open made them, and then closes the
        // cursor.
        for (TField* f : FFields) f->FFieldNo = -1;
        if (FDefaultFields) {
            std::vector<TField*> made = FFields;
            for (TField* f : made) delete f;
            FDefaultFields = false;
        }
        FBuffers.clear();
        InternalClose();
        throw;
    }
    FCurrentRecord = FActiveRecord = 0;
    FBOF = true;
    // A freshly opened table stands at its beginning; it also stands at its end only when it has
    // no records.
    FEOF = FBuffers.empty();
    ResetViews();
    // Must come before the change event: this is what makes the sources and links active, and
    // inactive ones would drop the event.
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    DoEvent(AfterOpen);
}

// Closes without posting: a record still being edited or inserted is dropped unless a BeforeClose
// handler finishes it.
void TDataSet::DoClose() {
    // A dataset closed by its destructor runs no handlers: their owner may be going too.
    bool events = !ComponentState().Contains(csDestroying);
    if (events) DoEvent(BeforeClose);
    FAppending = false;
    // Links go first, while the fields still exist.
    SetState(dsInactive);
    FBuffers.clear();
    FCurrentRecord = FActiveRecord = 0;
    FBOF = FEOF = true;
    InternalClose();
    for (TField* f : FFields) f->FFieldNo = -1;
    if (FDefaultFields) {
        // Each deleted field removes itself from FFields, so the loop needs its own copy of the
        // list.
        std::vector<TField*> made = FFields;
        for (TField* f : made) delete f;
        FDefaultFields = false;
    }
    if (events) DoEvent(AfterClose);
}

// Ties each field to its place in the record. FFieldNo is the index into the record's values and
// need not equal the field's position in FFields, which the user can change and which lacks fields
// of unsupported types.
void TDataSet::BindFields() {
    auto defIndex = [&](const String& name) {
        for (size_t i = 0; i < FFieldDefs.size(); ++i)
            if (dbe::SameName(FFieldDefs[i].name, name)) return int(i);
        return -1;
    };
    if (!FFields.empty()) {
        // Persistent fields replace the default list; each must match a field of the table.
        for (TField* f : FFields) {
            // A failure in the middle leaves some fields bound already; DoOpen resets all the
            // numbers in that case.
            int i = defIndex(f->FFieldName);
            if (i < 0) DatabaseError("Field '" + f->FFieldName + "' not found");
            if (FieldTypeOf(FFieldDefs[size_t(i)].type) != f->FDataType)
                DatabaseError("Type mismatch for field '" + f->FFieldName + "'");
            f->FFieldNo = i;
            // A string field takes the table's size: a smaller stored one would cut values.
            if (f->FDataType == ftString) f->FSize = Integer(FFieldDefs[size_t(i)].size);
        }
        FDefaultFields = false;
        return;
    }
    FDefaultFields = true;
    for (size_t i = 0; i < FFieldDefs.size(); ++i) {
        const dbe::FieldDef& d = FFieldDefs[i];
        // The dataset owns the fields it makes, and FDefaultFields marks them for deletion at
        // close.
        TField* f = CreateField(this, FieldTypeOf(d.type));
        if (!f) continue;
        f->FFieldName = d.name;
        if (d.type == dbe::FieldType::String || dbe::IsBlobType(d.type)) f->FSize = Integer(d.size);
        f->FRequired = d.required;
        f->FFieldNo = int(i);
        AddField(f);
    }
}

void TDataSet::AddField(TField* f) {
    FFields.push_back(f);
    f->FDataSet = this;
}

// Clears the back pointer and the field number together, so a detached field reads as null.
void TDataSet::RemoveField(TField* f) {
    FFields.erase(std::remove(FFields.begin(), FFields.end(), f), FFields.end());
    f->FDataSet = nullptr;
    f->FFieldNo = -1;
}

// Returns null for an unknown name, where FieldByName raises. Field links use this form because a
// missing field is no error for them.
TField* TDataSet::FindField(const String& FieldName) const {
    for (TField* f : FFields)
        if (dbe::SameName(f->FFieldName, FieldName)) return f;
    return nullptr;
}

TField* TDataSet::FieldByName(const String& FieldName) const {
    TField* f = FindField(FieldName);
    if (!f) DatabaseError("Field '" + FieldName + "' not found");
    return f;
}

TField* TDataSet::Fields(int Index) const {
    if (Index < 0 || size_t(Index) >= FFields.size())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FFields[size_t(Index)];
}

Longint TDataSet::RecordCount() {
    CheckActive();
    return GetRecordCount();
}

void TDataSet::CheckActive() const {
    if (FState == dsInactive) DatabaseError(kClosed);
}

bool TDataSet::CanModify() const {
    return Active() && GetCanModify();
}

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError(kReadOnly);
}

// A real change of state clears FModified, so an edit starts unmodified and a finished one leaves
// nothing behind. Quiet key mode sets FState directly to keep the links from hearing of it.
void TDataSet::SetState(TDataSetState Value) {
    if (FState == Value) return;
    FState = Value;
    FModified = false;
    DataEvent(deUpdateState);
}

// The record the fields read: the key buffer in key mode, otherwise the active row, or null when
// that row is outside the window. The pointer holds only until the window changes.
dbe::Record* TDataSet::ActiveBuffer() {
    if (FState == dsSetKey) return &FKeyBuffer;
    if (FActiveRecord < 0 || size_t(FActiveRecord) >= FBuffers.size()) return nullptr;
    return &FBuffers[size_t(FActiveRecord)];
}

const dbe::Record* TDataSet::ActiveBuffer() const {
    return const_cast<TDataSet*>(this)->ActiveBuffer();
}

// The one place where field values enter a buffer. In key mode the value goes to the key buffer
// and is marked as given, without the read-only check, the modified flag or OnChange.
void TDataSet::SetFieldValue(TField* Field, dbe::Value v) {
    if (FState == dsSetKey) {
        FKeyBuffer.values[size_t(Field->FFieldNo)] = std::move(v);
        FKeyAssigned[size_t(Field->FFieldNo)] = true;
        if (!FQuietKey) DataEvent(deFieldChange, Field);
        return;
    }
    if (FState != dsEdit && FState != dsInsert) DatabaseError(kNotEditing);
    if (Field->ReadOnly()) DatabaseError("Field '" + Field->DisplayName() + "' cannot be modified");
    ResetActive();
    // The write goes to the cursor's row, whichever row a link had made active for reading.
    FBuffers[size_t(FCurrentRecord)].values[size_t(Field->FFieldNo)] = std::move(v);
    FModified = true;
    // The links hear of the change before the field's own OnChange handler runs.
    DataEvent(deFieldChange, Field);
    Field->OnChange(Field);
}

// Read-only fields are exempt, since the user has no way to fill them. The first missing value
// raises, before anything is written.
void TDataSet::CheckRequiredFields() {
    for (TField* f : FFields)
        if (f->Required() && !f->ReadOnly() && f->IsNull())
            DatabaseError("Field '" + f->DisplayName() + "' must have a value");
}

// --- the window and the links' views

void TDataSet::ShiftViews(int delta) {
    // Rows added in front of the window raise the index of the rows already there, so each view
    // moves along to stay on its records: after 3 rows in front, a view that began at row 2 begins
    // at row 5. A negative delta follows rows dropped from the front and may make FFirstRecord
    // negative until UpdateRange corrects it.
    ForEachLink([&](TDataLink* l) { l->FFirstRecord += delta; });
}

void TDataSet::ResetViews() {
    ForEachLink([](TDataLink* l) { l->FFirstRecord = 0; });
}

void TDataSet::UpdateViews() {
    ForEachLink([](TDataLink* l) {
        if (l->FActive) l->UpdateRange();
    });
}

void TDataSet::SetEmptyFlags() {
    if (FBuffers.empty()) FBOF = FEOF = true;
}

// The window is as large as the largest link wants and at least one row: links asking for 1, 10
// and 4 rows give a window of 10.
void TDataSet::UpdateBufferCount() {
    int n = 1;
    ForEachLink([&](TDataLink* l) { n = std::max<int>(n, l->FBufferCount); });
    if (n != FBufferCount) SetBufferCount(n);
}

void TDataSet::SetBufferCount(int Value) {
    // The upper bound is the largest value of the 16-bit Integer.
    FBufferCount = Integer(std::clamp(Value, 1, 32767));
    // Outside browse state only the number is stored. The buffers may hold an unposted record
    // then, and the window takes its new size at a later load.
    if (FState != dsBrowse || FBuffers.empty()) return;
    int cap = FBufferCount;
    int size = int(FBuffers.size());
    if (size < cap) {
        // More rows: those after the window first, then those before it.
        std::vector<dbe::Record> after = GetNext(FBuffers.back(), cap - size);
        for (auto& r : after) FBuffers.push_back(std::move(r));
        size = int(FBuffers.size());
        if (size < cap) {
            // GetPrior delivers the nearest record first, so the rows are put in reversed to keep
            // table order.
            std::vector<dbe::Record> before = GetPrior(FBuffers.front(), cap - size);
            int k = int(before.size());
            FBuffers.insert(FBuffers.begin(), std::make_move_iterator(before.rbegin()),
                            std::make_move_iterator(before.rend()));
            FCurrentRecord = Integer(FCurrentRecord + k);
            ShiftViews(k);
        }
    } else if (size > cap) {
        // Fewer rows: drop those farthest behind the cursor, then those before it.
        int dropEnd = std::min(size - cap, size - 1 - FCurrentRecord);
        FBuffers.erase(FBuffers.end() - dropEnd, FBuffers.end());
        int dropFront = int(FBuffers.size()) - cap;
        if (dropFront > 0) {
            FBuffers.erase(FBuffers.begin(), FBuffers.begin() + dropFront);
            FCurrentRecord = Integer(FCurrentRecord - dropFront);
            ShiftViews(-dropFront);
        }
    }
    ResetActive();
    UpdateViews();
}

// Rebuilds the window around r, with r as near to row pos as the table allows. It sets the cursor
// and the active row; the begin and end flags, the views and the events are left to the callers.
void TDataSet::LoadAround(const dbe::Record& r, int pos) {
    int cap = FBufferCount;
    pos = std::clamp(pos, 0, cap - 1);
    std::vector<dbe::Record> before = cap > 1 ? GetPrior(r, cap - 1) : std::vector<dbe::Record>{};
    std::vector<dbe::Record> after = cap > 1 ? GetNext(r, cap - 1) : std::vector<dbe::Record>{};
    // Rows missing on one side are made up from the other. With 5 buffers and pos 2, one record
    // before r gives 1 row above and 3 below; with one record after r, the 2 rows above grow to 3,
    // so the window is full both times.
    int p = std::min<int>(int(before.size()), pos);
    int n = std::min<int>(int(after.size()), cap - 1 - p);
    if (p + n + 1 < cap) p = std::min<int>(int(before.size()), cap - 1 - n);
    std::vector<dbe::Record> w;
    w.reserve(size_t(p + n + 1));
    for (int i = p - 1; i >= 0; --i) w.push_back(std::move(before[size_t(i)]));
    w.push_back(r);
    for (int i = 0; i < n; ++i) w.push_back(std::move(after[size_t(i)]));
    FBuffers = std::move(w);
    FCurrentRecord = FActiveRecord = Integer(p);
}

// Reads the window again in place: the cursor's record is fetched anew by its bookmark, so changed
// values show, and its neighbours are loaded around it. An empty window is filled from the start
// of the table.
void TDataSet::Resync() {
    if (FBuffers.empty()) {
        FBuffers = GetFirst(FBufferCount);
        FCurrentRecord = FActiveRecord = 0;
        return;
    }
    int cur = std::clamp<int>(FCurrentRecord, 0, int(FBuffers.size()) - 1);
    dbe::Record r = FBuffers[size_t(cur)];
    if (auto fresh = GetBookmarked(BookmarkOf(r))) r = std::move(*fresh);
    LoadAround(r, cur);
}

// Puts the record in the middle of the window, row 4 of 10. The begin and end flags are cleared
// without looking for neighbours.
void TDataSet::PositionOn(const dbe::Record& r) {
    LoadAround(r, (FBufferCount - 1) / 2);
    FBOF = FEOF = false;
    ResetViews();
    DataEvent(deDataSetChange);
    DoEvent(AfterScroll);
}

// The cursor's record, as opposed to ActiveBuffer, which follows the row a link selected for
// reading. Null when the dataset is empty.
const dbe::Record* TDataSet::CurrentBuffer() const {
    if (FCurrentRecord < 0 || size_t(FCurrentRecord) >= FBuffers.size()) return nullptr;
    return &FBuffers[size_t(FCurrentRecord)];
}

// Settles a pending edit first, then switches reading and writing to the key buffer. Without Clear
// the values of the last key stay, unless their number no longer fits the table's fields.
void TDataSet::EnterKeyMode(bool Clear, bool Quiet) {
    CheckBrowseMode();
    if (Clear || FKeyBuffer.values.size() != FFieldDefs.size()) {
        FKeyBuffer = EmptyRecord(FFieldDefs.size());
        FKeyAssigned.assign(FFieldDefs.size(), false);
    }
    // The quiet form changes the state behind the links' backs. It must be ended with
    // LeaveKeyMode, which puts the state back just as silently.
    if (Quiet) {
        FQuietKey = true;
        FState = dsSetKey;
        return;
    }
    SetState(dsSetKey);
    DataEvent(deDataSetChange);
}

// Leaves the key buffer filled, so a later EnterKeyMode without Clear can go on from it.
void TDataSet::LeaveKeyMode() {
    if (FState != dsSetKey) return;
    if (FQuietKey) {
        FQuietKey = false;
        FState = dsBrowse;
        return;
    }
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
}

void TDataSet::DataEvent(TDataEvent Event, TField* Field) {
    // With the controls disabled no event gets out, but the views still follow the window.
    // EnableControls makes up for the missed state and data changes.
    if (FDisableCount > 0) {
        UpdateViews();
        return;
    }
    std::vector<TDataSource*> sources = FDataSources; // a handler may unhook a source
    for (TDataSource* ds : sources)
        if (std::find(FDataSources.begin(), FDataSources.end(), ds) != FDataSources.end())
            ds->DataEvent(Event, Field);
}

// Calls can be nested; only the outermost one remembers the state, for EnableControls to compare
// with.
void TDataSet::DisableControls() {
    if (FDisableCount == 0) FDisableState = FState;
    ++FDisableCount;
}

// A call too many is ignored. The state goes out before the data change, so links that become
// active now also get the refresh. A dataset closed both before and after sends nothing.
void TDataSet::EnableControls() {
    if (FDisableCount == 0) return;
    if (--FDisableCount > 0) return;
    if (FDisableState != FState) DataEvent(deUpdateState);
    if (FDisableState != dsInactive || FState != dsInactive) DataEvent(deDataSetChange);
}

// The links of the new source may need a larger window than those already there.
void TDataSet::AddDataSource(TDataSource* ds) {
    FDataSources.push_back(ds);
    ds->FDataSet = this;
    UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* ds) {
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), ds),
                       FDataSources.end());
    ds->FDataSet = nullptr;
    UpdateBufferCount();
}

// --- moves

void TDataSet::First() {
    // A pending edit is posted before the cursor moves; if that fails, the exception leaves the
    // cursor where it was.
    CheckBrowseMode();
    FBuffers = GetFirst(FBufferCount);
    FCurrentRecord = FActiveRecord = 0;
    FBOF = true;
    FEOF = FBuffers.empty();
    ResetViews();
    DataEvent(deDataSetChange);
    DoEvent(AfterScroll);
}

void TDataSet::Last() {
    CheckBrowseMode();
    std::vector<dbe::Record> last = GetLast(FBufferCount);
    // GetLast delivers the last record first, so the rows go in reversed and the cursor lands on
    // the bottom one.
    FBuffers.assign(std::make_move_iterator(last.rbegin()), std::make_move_iterator(last.rend()));
    FCurrentRecord = FActiveRecord = Integer(std::max<int>(0, int(FBuffers.size()) - 1));
    FEOF = true;
    FBOF = FBuffers.empty();
    ResetViews();
    DataEvent(deDataSetChange);
    DoEvent(AfterScroll);
}

// Moves the cursor by up to Distance records and returns the signed number really passed, which is
// smaller at either end of the table. A distance of 0 changes nothing, not even the begin and end
// flags of a table with records.
Longint TDataSet::MoveBy(Longint Distance) {
    CheckBrowseMode();
    ResetActive();
    if (FBuffers.empty()) {
        SetEmptyFlags();
        return 0;
    }
    if (Distance == 0) return 0;
    // Both flags are cleared here and set again only when the move runs out of records, not when
    // it just reaches the last or first one.
    FBOF = FEOF = false;
    const int cap = FBufferCount;
    // Records beyond the window come in chunks; only the last `cap` of them stay.
    constexpr int kChunk = 256;
    Longint moved = 0;
    if (Distance > 0) {
        // Rows already in the window are used first. With 10 buffers, the cursor on row 8 and a
        // distance of 5, one step stays inside and 4 records are fetched; then 4 rows drop from
        // the front and the cursor ends on row 9. If just 2 records come, the result is 3 and FEOF
        // is set.
        Longint inWindow =
            std::min<Longint>(Distance, Longint(FBuffers.size()) - 1 - FCurrentRecord);
        FCurrentRecord = Integer(FCurrentRecord + inWindow);
        moved = inWindow;
        while (moved < Distance) {
            int want = int(std::min<Longint>(Distance - moved, kChunk));
            std::vector<dbe::Record> recs = GetNext(FBuffers.back(), want);
            for (auto& r : recs) FBuffers.push_back(std::move(r));
            moved += Longint(recs.size());
            FCurrentRecord = Integer(FBuffers.size() - 1);
            int drop = int(FBuffers.size()) - cap;
            if (drop > 0) {
                FBuffers.erase(FBuffers.begin(), FBuffers.begin() + drop);
                FCurrentRecord = Integer(FCurrentRecord - drop);
                // The views move with the dropped rows, so that UpdateRange can report afterwards
                // how far each link really scrolled.
                ShiftViews(-drop);
            }
            if (int(recs.size()) < want) {
                FEOF = true;
                break;
            }
        }
    } else {
        // The way back mirrors the way forward: the rows above the cursor come first, then fetched
        // rows go in front, and the surplus is cut from the end of the window.
        Longint inWindow = std::min<Longint>(-Distance, FCurrentRecord);
        FCurrentRecord = Integer(FCurrentRecord - inWindow);
        moved = -inWindow;
        while (moved > Distance) {
            int want = int(std::min<Longint>(moved - Distance, kChunk));
            std::vector<dbe::Record> recs = GetPrior(FBuffers.front(), want);
            int k = int(recs.size());
            FBuffers.insert(FBuffers.begin(), std::make_move_iterator(recs.rbegin()),
                            std::make_move_iterator(recs.rend()));
            ShiftViews(k);
            moved -= k;
            FCurrentRecord = 0;
            if (int(FBuffers.size()) > cap) FBuffers.resize(size_t(cap));
            if (k < want) {
                FBOF = true;
                break;
            }
        }
    }
    ResetActive();
    // A move that goes nowhere sends no scroll event and does not run AfterScroll.
    if (moved != 0) {
        DataEvent(deDataSetScroll);
        DoEvent(AfterScroll);
    }
    return moved;
}

// --- edits

void TDataSet::CheckBrowseMode() {
    CheckActive();
    // Goes out in browse state too, so a link with something unfinished can settle it first.
    DataEvent(deCheckBrowseMode);
    switch (FState) {
    case dsEdit:
    case dsInsert:
        // Must come before the test of FModified: this is when the controls write their pending
        // text into the fields, and that sets the flag. A record nobody changed is cancelled, so
        // an untouched new one is not stored.
        UpdateRecord();
        if (FModified)
            Post();
        else
            Cancel();
        break;
    case dsSetKey:
        Post();
        break;
    default:
        break;
    }
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    Resync();
    if (FBuffers.empty()) FBOF = FEOF = true;
    DataEvent(deDataSetChange);
}

// Asks the links to write what their controls hold into the record. It raises in browse state,
// where there is no buffer to take the values.
void TDataSet::UpdateRecord() {
    if (FState != dsEdit && FState != dsInsert && FState != dsSetKey) DatabaseError(kNotEditing);
    DataEvent(deUpdateRecord);
}

void TDataSet::Edit() {
    CheckActive();
    if (FState == dsEdit || FState == dsInsert) return;
    // There is no record to change, so editing an empty dataset starts a new one.
    if (FBuffers.empty()) return Insert();
    CheckBrowseMode();
    CheckCanModify();
    DoEvent(BeforeEdit);
    // The handler may have changed the state or removed the last record; the edit is then given
    // up.
    if (FState != dsBrowse || FBuffers.empty()) return;
    ResetActive();
    // Kept for Cancel, which puts it back, and for Delete, which needs the record as it was read.
    FOldRecord = FBuffers[size_t(FCurrentRecord)];
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoEvent(AfterEdit);
}

void TDataSet::BeginInsertAppend() {
    CheckBrowseMode();
    CheckCanModify();
    DoEvent(BeforeInsert);
    CheckBrowseMode(); // the handler may have left a record pending
}

// The second half that Insert and Append share, run once the empty record is in the window. If
// OnNewRecord raises, the record is taken out again and the dataset returns to browse state.
void TDataSet::EndInsertAppend() {
    SetState(dsInsert);
    try {
        DoEvent(OnNewRecord);
    } catch (...) {
        SetState(dsBrowse);
        DropInsertBuffer();
        DataEvent(deDataSetChange);
        throw;
    }
    // Values filled in by OnNewRecord do not count as changes, so a record left with just those is
    // cancelled rather than posted.
    FModified = false;
    DataEvent(deDataSetChange);
    DoEvent(AfterInsert);
}

void TDataSet::DropInsertBuffer() {
    bool appending = FAppending;
    FAppending = false;
    // With rows A B C and an insert on C, the window held A B and the new record. Erasing that
    // leaves A B with the cursor on row 2, beyond the end, so the kept C is put back there.
    FBuffers.erase(FBuffers.begin() + FCurrentRecord);
    // An insert on the last row of a full window pushed the record it started from out of it
    // (with a window of one buffer, the only one): it comes back on the cursor's row.
    if (FAnchor && (FBuffers.empty() || (!appending && FCurrentRecord >= Integer(FBuffers.size()))))
        FBuffers.push_back(*FAnchor);
    if (!FBuffers.empty() && (appending || FCurrentRecord >= Integer(FBuffers.size())))
        FCurrentRecord = Integer(FBuffers.size() - 1);
    FAnchor.reset();
    Resync();
    FBOF = FEOF = false;
    SetEmptyFlags();
    ResetActive();
}

void TDataSet::Insert() {
    BeginInsertAppend();
    ResetActive();
    bool wasEmpty = FBuffers.empty();
    FAnchor.reset();
    // This copy lets DropInsertBuffer restore the starting record if it falls out of the window.
    if (!wasEmpty) FAnchor = FBuffers[size_t(FCurrentRecord)];
    dbe::Record r = EmptyRecord(FFieldDefs.size());
    if (wasEmpty) {
        FBuffers.push_back(std::move(r));
        FCurrentRecord = 0;
    } else {
        // The new buffer takes the cursor's row; the rows below move down by one.
        FBuffers.insert(FBuffers.begin() + FCurrentRecord, std::move(r));
        // Drops the bottom row when the window was full. If the cursor stood there, that is the
        // very record the insert started from.
        if (int(FBuffers.size()) > FBufferCount) FBuffers.pop_back();
    }
    ResetActive();
    FAppending = false;
    FBOF = false;
    FEOF = wasEmpty;
    EndInsertAppend();
}

void TDataSet::Append() {
    BeginInsertAppend();
    // The last records above the new one; with a window of one buffer only the last record
    // is kept aside, for a cancel.
    std::vector<dbe::Record> last = GetLast(std::max(1, FBufferCount - 1));
    FAnchor.reset();
    // GetLast begins with the last record, so its front is the one a cancel should return to.
    if (!last.empty()) FAnchor = last.front();
    if (FBufferCount == 1) last.clear();
    FBuffers.assign(std::make_move_iterator(last.rbegin()), std::make_move_iterator(last.rend()));
    FBuffers.push_back(EmptyRecord(FFieldDefs.size()));
    FCurrentRecord = FActiveRecord = Integer(FBuffers.size() - 1);
    FAppending = true;
    FBOF = false;
    FEOF = true;
    ResetViews();
    EndInsertAppend();
}

// Writes the pending record: the controls' values are collected, BeforePost runs, required fields
// are checked, and only then does the table see the record. In key mode it just ends that mode,
// and in browse state it does nothing.
void TDataSet::Post() {
    CheckActive();
    if (FState == dsSetKey) return LeaveKeyMode();
    if (FState != dsEdit && FState != dsInsert) return;
    UpdateRecord();
    DataEvent(deCheckBrowseMode);
    DoEvent(BeforePost);
    // The handler may have finished the record itself (posted, cancelled or deleted it).
    if (FState != dsEdit && FState != dsInsert) return;
    CheckRequiredFields();
    ResetActive();
    bool inserting = FState == dsInsert;
    // A failed write raises here and leaves the record in its state with the user's values.
    dbe::Record stored = InternalPost(FBuffers[size_t(FCurrentRecord)], inserting);
    FAppending = false;
    FAnchor.reset();
    SetState(dsBrowse);
    // The window is built around the record as InternalPost returned it, so changed values show
    // and the neighbours are those of its place in the table now.
    LoadAround(stored, FCurrentRecord);
    FBOF = FEOF = false;
    DataEvent(deDataSetChange);
    DoEvent(AfterPost);
}

// Gives up the pending record: an edit gets the saved copy back, an insert loses its row. Key mode
// is simply left.
void TDataSet::Cancel() {
    CheckActive();
    if (FState == dsSetKey) return LeaveKeyMode();
    if (FState != dsEdit && FState != dsInsert) return;
    DataEvent(deCheckBrowseMode);
    DoEvent(BeforeCancel);
    if (FState != dsEdit && FState != dsInsert) return;
    ResetActive();
    if (FState == dsEdit) {
        FBuffers[size_t(FCurrentRecord)] = FOldRecord;
        SetState(dsBrowse);
    } else {
        SetState(dsBrowse);
        DropInsertBuffer();
    }
    ResetActive();
    DataEvent(deDataSetChange);
    DoEvent(AfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    // A new record is not in the table yet, so deleting it is the same as cancelling it.
    if (FState == dsInsert || FState == dsSetKey) return Cancel();
    if (FBuffers.empty()) DatabaseError(kEmpty);
    CheckCanModify();
    DataEvent(deCheckBrowseMode);
    DoEvent(BeforeDelete);
    if (FState != dsBrowse && FState != dsEdit) return;
    if (FBuffers.empty()) return;
    ResetActive();
    // In edit state the buffer may hold a changed key; the record stands where it was read.
    dbe::Record r = FState == dsEdit ? FOldRecord : FBuffers[size_t(FCurrentRecord)];
    InternalDelete(r);
    SetState(dsBrowse);
    // The cursor goes to the record that followed the deleted one or, if that was the last, to the
    // one before it. With neither, the dataset is empty.
    std::vector<dbe::Record> next = GetNext(r, 1);
    if (next.empty()) next = GetPrior(r, 1);
    if (next.empty()) {
        FBuffers.clear();
        FCurrentRecord = FActiveRecord = 0;
    } else {
        LoadAround(next.front(), FCurrentRecord);
    }
    FBOF = FEOF = false;
    SetEmptyFlags();
    DataEvent(deDataSetChange);
    DoEvent(AfterDelete);
}

// --- bookmarks

TBookmark TDataSet::GetBookmark() {
    // Gives null outside browse state and for an empty dataset. The caller owns the result and
    // gives it back through FreeBookmark.
    if (FState != dsBrowse) return nullptr;
    const dbe::Record* r = ActiveBuffer();
    if (!r) return nullptr;
    return new TBookmarkData{BookmarkOf(*r)};
}

// A null bookmark is ignored, one whose record is not found raises. A pending edit is posted first
// in either of the other cases.
void TDataSet::GotoBookmark(TBookmark Bookmark) {
    if (!Bookmark) return;
    CheckBrowseMode();
    std::optional<dbe::Record> r = GetBookmarked(Bookmark->Mark);
    if (!r) DatabaseError("Record not found");
    PositionOn(*r);
}

void TDataSet::FreeBookmark(TBookmark Bookmark) {
    delete Bookmark;
}

// --- TDataSource ----------------------------------------------------------------------------

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

// The links go first, while the source is whole, so each still hears that it became inactive.
// Every call takes its link off the list, which ends the loop.
TDataSource::~TDataSource() {
    while (!FLinks.empty()) FLinks.back()->SetDataSource(nullptr);
    SetDataSet(nullptr);
}

void TDataSource::SetDataSet(TDataSet* Value) {
    if (Value == FDataSet) return;
    if (FDataSet) {
        FDataSet->RemoveFreeNotification(this);
        FDataSet->RemoveDataSource(this);
        // The step through dsInactive matters when one open dataset replaces another: from browse
        // to browse SetState would tell nobody, and field links would keep the fields of the old
        // dataset.
        SetState(dsInactive);
    }
    if (Value) {
        Value->AddDataSource(this);
        Value->FreeNotification(this);
        SetState(FEnabled ? Value->State() : dsInactive);
        if (FState != dsInactive) NotifyLinks(deDataSetChange, nullptr);
    }
}

void TDataSource::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    // A disabled source looks closed to its links, whatever state its dataset is in.
    SetState(FEnabled && FDataSet ? FDataSet->State() : dsInactive);
}

void TDataSource::Edit() {
    // Starts an edit only from browse state and with AutoEdit on; otherwise a control's request
    // has no effect and its link stays out of editing.
    if (FAutoEdit && FState == dsBrowse && FDataSet) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataSet) SetDataSet(nullptr);
}

void TDataSource::SetState(TDataSetState Value) {
    if (FState == Value) return;
    FState = Value;
    // The links are up to date before the OnStateChange handler looks at the controls.
    NotifyLinks(deUpdateState, nullptr);
    OnStateChange(this);
}

void TDataSource::NotifyLinks(TDataEvent Event, TField* Field) {
    std::vector<TDataLink*> links = FLinks; // a handler may unhook a link
    for (TDataLink* l : links)
        if (std::find(FLinks.begin(), FLinks.end(), l) != FLinks.end()) l->DataEvent(Event, Field);
}

void TDataSource::DataEvent(TDataEvent Event, TField* Field) {
    if (Event == deUpdateState) {
        SetState(FEnabled && FDataSet ? FDataSet->State() : dsInactive);
        return;
    }
    // State changes were dealt with above, so a source can still wake up; everything else is
    // dropped while it is inactive.
    if (FState == dsInactive) return;
    NotifyLinks(Event, Field);
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        // The handler gets a field only when a single one changed; null means that the whole
        // record or the layout may differ.
        OnDataChange(this, Event == deFieldChange ? Field : nullptr);
        break;
    case deUpdateRecord:
        OnUpdateData(this);
        break;
    default:
        break;
    }
}

void TDataSource::AddLink(TDataLink* l) {
    FLinks.push_back(l);
    l->FDataSource = this;
    // The window must have its size before the link becomes active, since the link works out its
    // view from it at once.
    if (FDataSet) FDataSet->UpdateBufferCount();
    l->UpdateState();
}

// The source pointer is cleared first, so UpdateState finds none and turns the link off. Only then
// may the window shrink.
void TDataSource::RemoveLink(TDataLink* l) {
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), l), FLinks.end());
    l->FDataSource = nullptr;
    l->UpdateState();
    if (FDataSet) FDataSet->UpdateBufferCount();
}

// --- TDataLink ------------------------------------------------------------------------------

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
    // Unhooked quietly: the descendant's handlers are gone already.
    if (FDataSource) {
        TDataSource* ds = FDataSource;
        ds->FLinks.erase(std::remove(ds->FLinks.begin(), ds->FLinks.end(), this), ds->FLinks.end());
        FDataSource = nullptr;
        if (ds->FDataSet) ds->FDataSet->UpdateBufferCount();
    }
}

void TDataLink::SetDataSource(TDataSource* Value) {
    if (Value == FDataSource) return;
    if (FDataSource) FDataSource->RemoveLink(this);
    if (Value) Value->AddLink(this);
}

TDataSet* TDataLink::DataSet() const {
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    UpdateState();
}

void TDataLink::SetBufferCount(Integer Value) {
    Value = std::max<Integer>(Value, 1);
    if (FBufferCount == Value) return;
    FBufferCount = Value;
    if (TDataSet* ds = DataSet()) {
        ds->UpdateBufferCount();
        // The dataset changes its window only when the largest demand changes, so the link's own
        // view has to be worked out again in any case.
        if (FActive) UpdateRange();
    }
}

// The active row counted from the top of this link's view: row 7 of the window is row 2 for a view
// that starts at 5.
Integer TDataLink::ActiveRecord() const {
    TDataSet* ds = DataSet();
    if (!FActive || !ds || ds->State() == dsSetKey) return 0;
    return Integer(ds->FActiveRecord - FFirstRecord);
}

// Chooses the row the fields read without moving the cursor, so a control can show several
// records. A caller that changes it has to put the old value back afterwards.
void TDataLink::SetActiveRecord(Integer Value) {
    TDataSet* ds = DataSet();
    if (!FActive || !ds || ds->State() == dsSetKey) return;
    ds->FActiveRecord = Integer(FFirstRecord + Value);
}

// The rows this link can show, not the size of the table: with 10 rows in the window, a view
// starting at 6 and 5 buffers it gives 4. Key mode has the key buffer as its one row.
Integer TDataLink::RecordCount() const {
    TDataSet* ds = DataSet();
    if (!FActive || !ds) return 0;
    if (ds->State() == dsSetKey) return 1;
    int n = int(ds->FBuffers.size()) - FFirstRecord;
    return Integer(std::clamp(n, 0, int(FBufferCount)));
}

// Moves the view just far enough to contain the cursor and returns by how many rows. With 5
// buffers, a start of 0 and the cursor on row 7 of 8, the start becomes 3 and the result is 3. A
// start made negative by ShiftViews counts too: from -4 to 0 is a scroll of 4 rows.
int TDataLink::UpdateRange() {
    TDataSet* ds = DataSet();
    if (!ds) return 0;
    int old = FFirstRecord, first = old;
    int cur = ds->FCurrentRecord, size = int(ds->FBuffers.size()), bc = FBufferCount;
    if (cur > first + bc - 1) first = cur - bc + 1;
    if (cur < first) first = cur;
    // Keep the view full when the window holds enough rows.
    if (first > 0 && size - first < bc) first = std::max(0, std::min(first, size - bc));
    if (first < 0) first = 0;
    FFirstRecord = first;
    return first - old;
}

void TDataLink::UpdateState() {
    SetActive(FDataSource && FDataSource->State() != dsInactive);
    // Read again after SetActive, because the handlers that run there may have changed the source.
    // A read-only link does not count as editing in any state.
    TDataSetState s = FDataSource ? FDataSource->State() : dsInactive;
    SetEditing((s == dsEdit || s == dsInsert || s == dsSetKey) && !FReadOnly);
}

void TDataLink::SetActive(bool Value) {
    if (FActive == Value) return;
    FActive = Value;
    if (Value) {
        FFirstRecord = 0;
        // The view must be right before ActiveChanged runs, since the control may read records
        // there.
        UpdateRange();
    } else {
        FFirstRecord = 0;
    }
    ActiveChanged();
}

void TDataLink::SetEditing(bool Value) {
    if (FEditing == Value) return;
    FEditing = Value;
    EditingChanged();
}

// The new state comes back through the source's events during the call, so FEditing already tells
// whether the edit began.
bool TDataLink::Edit() {
    if (!FReadOnly && FDataSource) FDataSource->Edit();
    return FEditing;
}

void TDataLink::UpdateRecord() {
    // While the control writes its value, the resulting field change must not make it reload
    // itself. The flag is also cleared when UpdateData raises, or the link would stay deaf to
    // record changes.
    FUpdating = true;
    try {
        UpdateData();
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

void TDataLink::DataEvent(TDataEvent Event, TField* Field) {
    // Has to come before the test of FActive, because this event is what makes an inactive link
    // active.
    if (Event == deUpdateState) return UpdateState();
    if (!FActive) return;
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
        if (!FUpdating) RecordChanged(Field);
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
        // Key mode shows a single row that is not part of the window, so the view stays where it
        // is.
        int distance = DataSet()->State() == dsSetKey ? 0 : UpdateRange();
        if (Event == deDataSetChange)
            DataSetChanged();
        else if (Event == deDataSetScroll)
            DataSetScrolled(distance);
        else
            LayoutChanged();
        break;
    }
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        FocusControl(Field);
        break;
    default:
        break;
    }
}

// --- TFieldDataLink -------------------------------------------------------------------------

void TFieldDataLink::SetFieldName(const String& Value) {
    if (FFieldName == Value) return;
    FFieldName = Value;
    UpdateField();
}

void TFieldDataLink::UpdateField() {
    // A name the dataset lacks leaves the link without a field (the control shows nothing)
    // rather than failing the open of the dataset.
    FField = Active() && !FFieldName.empty() ? DataSet()->FindField(FFieldName) : nullptr;
    RecordChanged(nullptr);
}

// The link, the field and the dataset must all allow changes; TField::CanModify covers the last
// two.
bool TFieldDataLink::CanModify() const {
    return !ReadOnly() && FField && FField->CanModify();
}

// The result may be true without a new edit, when the dataset is being edited already.
bool TFieldDataLink::Edit() {
    if (CanModify()) TDataLink::Edit();
    return Editing();
}

// Throws away what the user typed: the modified mark is cleared and the control loads the field's
// value again.
void TFieldDataLink::Reset() {
    RecordChanged(nullptr);
}

void TFieldDataLink::UpdateRecord() {
    TDataLink::UpdateRecord();
}

void TFieldDataLink::ActiveChanged() {
    UpdateField();
    OnActiveChange(this);
}

void TFieldDataLink::EditingChanged() {
    OnEditingChange(this);
}

// The field is looked up again by name, because a layout change may have replaced it.
void TFieldDataLink::LayoutChanged() {
    UpdateField();
}

void TFieldDataLink::RecordChanged(TField* Field) {
    // Null stands for the whole record; a change of some other field does not concern this link.
    if (Field == nullptr || Field == FField) {
        FModified = false;
        OnDataChange(this);
    }
}

void TFieldDataLink::UpdateData() {
    // A control without changes leaves its field alone, so the record is not marked as modified
    // for nothing. If the handler raises, FModified stays set and the typed text is still pending.
    if (!FModified) return;
    if (FField) OnUpdateData(this);
    FModified = false;
}

// --- registration ---------------------------------------------------------------------------

namespace {

// A template because the property accessors are bound through T itself, while the events are taken
// from TField.
template <typename T> TClassBuilder<T> RegisterField() {
    return RegisterClass<T>()
        .Str("FieldName", &T::FieldName, &T::SetFieldName)
        .Str("DisplayLabel", &T::DisplayLabel, &T::SetDisplayLabel)
        .Integer("DisplayWidth", &T::DisplayWidth, &T::SetDisplayWidth)
        .Enum("Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, &T::Alignment,
              &T::SetAlignment)
        .Boolean("Visible", &T::Visible, &T::SetVisible)
        .Boolean("Required", &T::Required, &T::SetRequired)
        .Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly)
        .Event("OnGetText", &TField::OnGetText)
        .Event("OnSetText", &TField::OnSetText)
        .Event("OnChange", &TField::OnChange);
}

} // namespace

// Makes the classes and their stored properties known to the streaming system. Later calls return
// at once, and TField is registered before the classes that derive from it.
void RegisterDBClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterField<TField>();
    RegisterClass<TStringField>().Integer("Size", &TStringField::Size, &TStringField::SetSize);
    RegisterClass<TNumericField>();
    RegisterClass<TIntegerField>();
    RegisterClass<TSmallintField>();
    RegisterClass<TFloatField>().Boolean("Currency", &TFloatField::Currency,
                                         &TFloatField::SetCurrency);
    RegisterClass<TCurrencyField>();
    RegisterClass<TBooleanField>();
    RegisterClass<TDateTimeField>();
    RegisterClass<TDateField>();
    RegisterClass<TBlobField>().Integer("Size", &TBlobField::Size, &TBlobField::SetSize);
    RegisterClass<TMemoField>();
    RegisterClass<TGraphicField>();

    // Active is set through SetActive, so a stored true is only noted during loading and carried
    // out in Loaded.
    RegisterClass<TDataSet>()
        .Boolean("Active", &TDataSet::Active, &TDataSet::SetActive)
        .Event("BeforeOpen", &TDataSet::BeforeOpen)
        .Event("AfterOpen", &TDataSet::AfterOpen)
        .Event("BeforeClose", &TDataSet::BeforeClose)
        .Event("AfterClose", &TDataSet::AfterClose)
        .Event("BeforeInsert", &TDataSet::BeforeInsert)
        .Event("AfterInsert", &TDataSet::AfterInsert)
        .Event("BeforeEdit", &TDataSet::BeforeEdit)
        .Event("AfterEdit", &TDataSet::AfterEdit)
        .Event("BeforePost", &TDataSet::BeforePost)
        .Event("AfterPost", &TDataSet::AfterPost)
        .Event("BeforeCancel", &TDataSet::BeforeCancel)
        .Event("AfterCancel", &TDataSet::AfterCancel)
        .Event("BeforeDelete", &TDataSet::BeforeDelete)
        .Event("AfterDelete", &TDataSet::AfterDelete)
        .Event("AfterScroll", &TDataSet::AfterScroll)
        .Event("OnNewRecord", &TDataSet::OnNewRecord);

    RegisterClass<TDataSource>()
        .Component("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)
        .Boolean("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled)
        .Boolean("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit)
        .Event("OnStateChange", &TDataSource::OnStateChange)
        .Event("OnDataChange", &TDataSource::OnDataChange)
        .Event("OnUpdateData", &TDataSource::OnUpdateData);
}
