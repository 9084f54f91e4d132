// SysUtils: the class library's string, number and date helpers and the locale settings.
//
// The settings are the US ones of the platform (decimal point, thousand separator ',', currency
// "$", short date "M/d/yy") held in globals that a program may change, as the class library does.
// Case folding is the platform's: only the letters a to z fold; bytes above 127 are left alone.
// TDateTime counts days since 12/30/1899 in its integer part and the time of day in its fraction.
#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <initializer_list>

// --- locale settings (US) --------------------------------------------------------------------
extern char DecimalSeparator;
extern char ThousandSeparator;
extern String CurrencyString;
extern Byte CurrencyFormat; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
extern Byte NegCurrFormat;  // 0 "($1)", 1 "-$1", ... as the platform numbers them (0..3 kept)
extern Byte CurrencyDecimals;
extern char DateSeparator;
extern String ShortDateFormat;
extern String LongDateFormat;
extern char TimeSeparator;
extern String TimeAMString;
extern String TimePMString;
extern String ShortTimeFormat;
extern String LongTimeFormat;
extern String ShortMonthNames[12];
extern String LongMonthNames[12];
extern String ShortDayNames[7];
extern String LongDayNames[7];
// Two-digit years read by StrToDate fall within this many years before the current year (0:
// the current century).
extern int TwoDigitYearCenturyWindow;

// --- strings --------------------------------------------------------------------------------
String UpperCase(const String& s);
String LowerCase(const String& s);
String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);
// <0, 0 or >0 as s1 sorts before, equal to or after s2 (bytes, case-sensitive).
int CompareStr(const String& s1, const String& s2);
// As CompareStr with a to z folded to upper case.
int CompareText(const String& s1, const String& s2);
int AnsiCompareText(const String& s1, const String& s2);
bool SameText(const String& s1, const String& s2);
// Remove leading and trailing control characters and spaces (bytes up to ' ').
String Trim(const String& s);
String TrimLeft(const String& s);
String TrimRight(const String& s);
String QuotedStr(const String& s);
bool IsValidIdent(const String& s);

// --- integers -------------------------------------------------------------------------------
String IntToStr(int64_t value);
String IntToHex(int64_t value, int digits);
// Decimal with an optional sign, or hexadecimal with a leading '$'; leading spaces allowed.
// Raises EConvertError "'S' is not a valid integer value".
Longint StrToInt(const String& s);
Longint StrToIntDef(const String& s, Longint fallback);
bool TryStrToInt(const String& s, Longint& value);

// --- floats ---------------------------------------------------------------------------------
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
String FloatToStrF(double value, TFloatFormat format, int precision, int digits);
// General format with 15 significant digits: "1.5", "0.0001", "1E-5", "1E20".
String FloatToStr(double value);
double StrToFloat(const String& s);
bool TryStrToFloat(const String& s, double& value);

// --- Format ---------------------------------------------------------------------------------
// One argument of Format: an integer, a float, a string or a pointer.
struct TVarRec {
    enum Kind { vtInteger, vtFloat, vtString, vtPointer } VType;
    int64_t VInteger = 0;
    double VFloat = 0;
    String VString;
    const void* VPointer = nullptr;

    TVarRec(int v) : VType(vtInteger), VInteger(v) {}
    TVarRec(long v) : VType(vtInteger), VInteger(v) {}
    TVarRec(long long v) : VType(vtInteger), VInteger(v) {}
    TVarRec(unsigned v) : VType(vtInteger), VInteger(v) {}
    TVarRec(unsigned long v) : VType(vtInteger), VInteger(static_cast<int64_t>(v)) {}
    TVarRec(double v) : VType(vtFloat), VFloat(v) {}
    TVarRec(char c) : VType(vtString), VString(1, c) {}
    TVarRec(const char* s) : VType(vtString), VString(s ? s : "") {}
    TVarRec(const String& s) : VType(vtString), VString(s) {}
    TVarRec(const void* p) : VType(vtPointer), VPointer(p) {}
};
// The class library's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with the
// types d u x (upper-case hex) e f g n m p s and "%%"; width and precision may be '*'.
// Raises EConvertError "Format 'F' invalid or incompatible with argument".
String Format(const String& format, std::initializer_list<TVarRec> args);

// --- dates and times ------------------------------------------------------------------------
using TDateTime = double;
inline constexpr int32_t DateDelta = 693594; // days from 1/1/0001 to 12/30/1899
inline constexpr int32_t MSecsPerDay = 86400000;

bool IsLeapYear(Word year);
Word DaysInMonth(Word year, Word month);
// Raise EConvertError "Invalid argument to date encode" / "... time encode".
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time);
// Raise EConvertError for values outside 1/1/0001 .. 12/31/9999.
void DecodeDate(TDateTime date, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec);
// 1 for Sunday .. 7 for Saturday.
int DayOfWeek(TDateTime date);
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Format specifiers: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// t tt am/pm a/p ampm / : and quoted text; m right after h or hh means minutes.
String FormatDateTime(const String& format, TDateTime value);
String DateToStr(TDateTime date);
String TimeToStr(TDateTime time);
String DateTimeToStr(TDateTime value);
// Read in the order of ShortDateFormat with DateSeparator; a missing year is the current one.
// Raise EConvertError "'S' is not a valid date" / "... time" / "... date and time".
TDateTime StrToDate(const String& s);
TDateTime StrToTime(const String& s);
TDateTime StrToDateTime(const String& s);
