// OvcDbFields: the entry-field pack's data-aware fields.
//
//   TOvcDbSimpleField   a field edited as plain text, up to MaxLength characters
//   TOvcDbPictureField  a field edited through a picture mask, one mask character a position
//                       ("!" any character in upper case; other mask characters take any
//                       character as it is typed), no longer than the mask
//   TOvcDbNumericField  a number edited through a numeric mask ("#" a digit, "." the decimal
//                       point, "," a thousand separator, "$" the currency string): digits, one
//                       decimal point and a leading sign are typed; unfocused the value shows
//                       formatted by the mask with the SysUtils settings the unit took at its
//                       start-up
//
// The fields draw themselves, so they stand on TCustomControl (through TOvcBase) rather than on
// the edit; their record images are the grid's DrawOvcDb...Field painters.
#pragma once
#include "platform/packs/OvcBase.h"

class TOvcDbSimpleField : public TOvcBaseEntryField {
    PLX_CLASS(TOvcDbSimpleField, TOvcBaseEntryField)
    explicit TOvcDbSimpleField(TComponent* AOwner) : TOvcBaseEntryField(AOwner) {}
};

class TOvcDbPictureField : public TOvcBaseEntryField {
    PLX_CLASS(TOvcDbPictureField, TOvcBaseEntryField)
    explicit TOvcDbPictureField(TComponent* AOwner) : TOvcBaseEntryField(AOwner) {}
    const String& PictureMask() const { return FPictureMask; }
    void SetPictureMask(const String& Value);
    // Right-aligns the live text (the record image keeps the field's alignment).
    bool RightJustify() const { return FRightJustify; }
    void SetRightJustify(bool Value);

  protected:
    bool AcceptChar(const String& Text, int Pos, char& C) override;
    TAlignment LiveAlignment() override;

  private:
    String FPictureMask;
    bool FRightJustify = false;
};

class TOvcDbNumericField : public TOvcBaseEntryField {
    PLX_CLASS(TOvcDbNumericField, TOvcBaseEntryField)
    explicit TOvcDbNumericField(TComponent* AOwner);
    const String& PictureMask() const { return FPictureMask; }
    void SetPictureMask(const String& Value);
    // Value formatted by the mask: the currency string for "$", grouped digits for "#" and ",",
    // the decimals after "." (rounded), a leading "-" for a negative value.
    String FormatValue(double Value) const;

  protected:
    String TextOf(TField* Field, bool Editing) override;
    bool AcceptChar(const String& Text, int Pos, char& C) override;
    void WriteValue(TField* Field, const String& Text) override;

  private:
    int IntegerDigits() const;
    int Decimals() const;
    String FPictureMask;
};

// The numeric mask's settings as the unit's start-up took them from SysUtils.
struct TOvcNumericSettings {
    String CurrencyString = "$";
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';
};
const TOvcNumericSettings& OvcNumericSettings();

// Registers the unit's classes (once) and what they stand on, and takes the numeric mask's
// settings from SysUtils.
void InitOvcDbFields();
