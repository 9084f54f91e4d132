// OvcDbFields: the picture and numeric masks of the entry fields, and their registration.
#include "platform/packs/OvcDbFields.h"

#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <cmath>

namespace {

// Function-local static, built on first use, so the defaults of TOvcNumericSettings hold until
// InitOvcDbFields overwrites them. One instance serves every numeric field.
TOvcNumericSettings& Settings() {
    static TOvcNumericSettings s;
    return s;
}

bool IsDigit(char C) {
    return C >= '0' && C <= '9';
}

} // namespace

const TOvcNumericSettings& OvcNumericSettings() {
    return Settings();
}

// ---- TOvcDbPictureField -------------------------------------------------------------------------

void TOvcDbPictureField::SetPictureMask(const String& Value) {
    FPictureMask = Value;
    // ShowValue leaves a pending change alone, so text being edited is not checked against the new
    // mask here.
    ShowValue();
}

void TOvcDbPictureField::SetRightJustify(bool Value) {
    if (Value == FRightJustify) return;
    FRightJustify = Value;
    Invalidate();
    // The alignment moves the text's origin, so the caret has to be placed again as well as the
    // text redrawn.
    UpdateCaret();
}

bool TOvcDbPictureField::AcceptChar(const String&, int Pos, char& C) {
    if (FPictureMask.empty()) return true;
    // A three-character mask takes positions 0 to 2. This test also keeps the index below in
    // range.
    if (size_t(Pos) >= FPictureMask.size()) return false; // beyond the mask
    // "!": any character, in upper case; the page's masks use no other.
    if (FPictureMask[size_t(Pos)] == '!') C = UpperCase(String(1, C))[0];
    return true;
}

TAlignment TOvcDbPictureField::LiveAlignment() {
    return FRightJustify ? taRightJustify : inherited::LiveAlignment();
}

// ---- TOvcDbNumericField -------------------------------------------------------------------------

TOvcDbNumericField::TOvcDbNumericField(TComponent* AOwner) : TOvcBaseEntryField(AOwner) {
    // Replaces the base's default of ftString.
    FFieldType = ftFloat;
}

void TOvcDbNumericField::SetPictureMask(const String& Value) {
    FPictureMask = Value;
    ShowValue();
}

// Counts the "#" before the point, or in the whole mask when it has none: "$##,###.##" gives 5. An
// empty mask allows 15.
int TOvcDbNumericField::IntegerDigits() const {
    const size_t dot = FPictureMask.find('.');
    const String head = FPictureMask.substr(0, dot);
    int n = int(std::count(head.begin(), head.end(), '#'));
    return FPictureMask.empty() ? 15 : n;
}

int TOvcDbNumericField::Decimals() const {
    const size_t dot = FPictureMask.find('.');
    if (FPictureMask.empty()) return 4;
    if (dot == String::npos) return 0;
    const String tail = FPictureMask.substr(dot + 1);
    return int(std::count(tail.begin(), tail.end(), '#'));
}

// Works on the digits of a scaled whole number, so rounding happens once and carries into the
// integer part. With the default settings and mask "$#,###.##", -1234.5 scales to 123450, splits
// into "1234" and "50", and comes out as "-$1,234.50".
String TOvcDbNumericField::FormatValue(double Value) const {
    const TOvcNumericSettings& s = Settings();
    const int decimals = Decimals();
    // Digits of the rounded absolute value, the decimals last.
    const double scaled = std::round(std::fabs(Value) * std::pow(10.0, decimals));
    // The zeros added next leave at least one integer digit: with two decimals, 0.05 gives "5",
    // padded to "005" and split into "0" and "05".
    String digits = FloatToStrF(scaled, ffFixed, 18, 0);
    while (int(digits.size()) <= decimals) digits.insert(0, 1, '0');
    const String intPart = digits.substr(0, digits.size() - size_t(decimals));
    const String decPart = digits.substr(digits.size() - size_t(decimals));
    String grouped;
    // A comma anywhere in the mask turns grouping on; its position does not matter.
    const bool group = FPictureMask.find(',') != String::npos;
    for (size_t i = 0; i < intPart.size(); ++i) {
        // Counts the digits still to come: "1234567" gets a separator before "2" (6 left) and
        // before "5" (3 left).
        if (group && i > 0 && (intPart.size() - i) % 3 == 0) grouped += s.ThousandSeparator;
        grouped += intPart[i];
    }
    // Testing scaled keeps a value that rounds to zero, such as -0.001 with two decimals, from
    // showing as "-0.00".
    String out = Value < 0 && scaled != 0 ? "-" : "";
    if (FPictureMask.find('$') != String::npos) out += s.CurrencyString;
    out += grouped;
    if (decimals > 0) out += s.DecimalSeparator + decPart;
    return out;
}

// Null shows as empty text, and WriteValue turns empty text back into null. The editing form
// leaves out currency and grouping, which AcceptChar would refuse.
String TOvcDbNumericField::TextOf(TField* Field, bool Editing) {
    if (!Field || Field->IsNull()) return String();
    const double v = Field->AsFloat();
    if (!Editing) return FormatValue(v);
    // The plain number: a sign, the digits, the decimal separator and the mask's decimals.
    String t = FloatToStrF(v, ffFixed, 18, Decimals());
    for (char& c : t)
        if (c == '.') c = Settings().DecimalSeparator;
    return t;
}

bool TOvcDbNumericField::AcceptChar(const String& Text, int Pos, char& C) {
    const char point = Settings().DecimalSeparator;
    const size_t dot = Text.find(point);
    if (C == '-') return Pos == 0 && Text.find('-') == String::npos;
    if (Pos == 0 && !Text.empty() && Text[0] == '-') return false; // nothing before the sign
    if (C == point || (C == '.' && point != '.')) {
        C = point;
        if (Decimals() == 0 || dot != String::npos) return false;
        // The characters after Pos would become decimals. With two decimals, a point typed into
        // "12345" is taken at position 3 but refused at 2.
        return int(Text.size()) - Pos <= Decimals();
    }
    if (!IsDigit(C)) return false;
    // A digit typed directly before the point still counts as an integer digit.
    if (dot == String::npos || size_t(Pos) <= dot) {
        const String head = Text.substr(0, dot);
        // Only digits are counted, so a leading sign uses up none of the mask's places.
        return int(std::count_if(head.begin(), head.end(), IsDigit)) < IntegerDigits();
    }
    return int(Text.size() - dot - 1) < Decimals();
}

void TOvcDbNumericField::WriteValue(TField* Field, const String& Text) {
    String t = Text;
    for (char& c : t)
        if (c == Settings().DecimalSeparator) c = '.';
    if (t.empty()) {
        Field->Clear();
        return;
    }
    double v = 0;
    // AcceptChar judges single characters, so an unfinished entry such as a lone "-" can get this
    // far. The message quotes Text, with the separator as typed.
    if (!TryStrToFloat(t, v)) throw EConvertError("'" + Text + "' is not a valid number");
    Field->SetAsFloat(v);
}

// ---- registration -------------------------------------------------------------------------------

namespace {

template <typename T> TClassBuilder<T> RegisterEntryField() {
    return RegisterClass<T>()
        .Component("DataSource", &T::DataSource, &T::SetDataSource)
        .Str("DataField", &T::DataField, &T::SetDataField)
        .Enum("FieldType",
              {"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
               "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
               "ftBlob", "ftMemo", "ftGraphic"},
              &T::FieldType, &T::SetFieldType);
}

template <typename T> TClassBuilder<T> RegisterPasswordField() {
    return RegisterEntryField<T>()
        .Boolean("PasswordMode", &T::PasswordMode, &T::SetPasswordMode)
        .Str(
            "PasswordChar", [](T* f) { return String(1, f->PasswordChar()); },
            [](T* f, const String& v) { f->SetPasswordChar(v.empty() ? '*' : v[0]); });
}

} // namespace

// The settings are copied before the registration guard, so each call refreshes them while the
// classes are registered only once.
void InitOvcDbFields() {
    InitDBCtrls();
    InitOvcBase();
    // The numeric mask's "$", "," and "." stand for the international settings.
    Settings().CurrencyString = CurrencyString;
    Settings().ThousandSeparator = ThousandSeparator;
    Settings().DecimalSeparator = DecimalSeparator;
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPasswordField<TOvcDbSimpleField>();
    RegisterPasswordField<TOvcDbPictureField>()
        .Str("PictureMask", &TOvcDbPictureField::PictureMask, &TOvcDbPictureField::SetPictureMask)
        .Boolean("RightJustify", &TOvcDbPictureField::RightJustify,
                 &TOvcDbPictureField::SetRightJustify);
    // Built on RegisterEntryField, so the numeric field publishes no password properties.
    RegisterEntryField<TOvcDbNumericField>().Str("PictureMask", &TOvcDbNumericField::PictureMask,
                                                 &TOvcDbNumericField::SetPictureMask);
}
