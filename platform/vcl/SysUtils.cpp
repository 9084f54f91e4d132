// SysUtils: strings, numbers, Format and dates in the platform's US settings.
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

// Converts numbers, dates and times to text and back, along with the ASCII string helpers those
// conversions use. The globals below are shared mutable state: formatters and parsers read them at
// call time, so a changed setting affects the next call. Floating-point output goes through a
// Decimal digit string that is rounded first and laid out afterwards, and Format hands its float
// types to the same routines. Date output passes through toStamp to whole days and milliseconds,
// while date input passes through Scan and the TryEncode functions. Try functions report bad input
// with false; counterparts such as StrToInt turn that into EConvertError.
char DecimalSeparator = '.';
char ThousandSeparator = ',';
String CurrencyString = "$";
Byte CurrencyFormat = 0;
Byte NegCurrFormat = 0;
Byte CurrencyDecimals = 2;
char DateSeparator = '/';
// The first M, d or y here also sets the order in which scanDate reads its parts, so "3/4" is
// March 4 with this value and April 3 with "d/M/yy".
String ShortDateFormat = "M/d/yy";
String LongDateFormat = "dddd, MMMM d, yyyy";
char TimeSeparator = ':';
String TimeAMString = "AM";
String TimePMString = "PM";
// The mm means minutes because it follows h; without an hour before it, FormatDateTime prints a
// month.
String ShortTimeFormat = "h:mm AMPM";
String LongTimeFormat = "h:mm:ss AMPM";
// Indexed by month - 1, so January must stay first.
String ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
String LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
// Indexed by DayOfWeek - 1, so Sunday must stay first.
String ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
String LongDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                          "Thursday", "Friday", "Saturday"};
int TwoDigitYearCenturyWindow = 50;

// --- strings --------------------------------------------------------------------------------

namespace {
// Tests the plain ASCII range, so the result does not depend on the C locale and other bytes pass
// through unchanged.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}
// Without the unsigned cast, bytes above 127 would be negative where char is signed, and trimming
// would eat them as blanks.
bool blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

String UpperCase(const String& s) {
    String r = s;
    for (char& c : r) c = upper(c);
    return r;
}

String LowerCase(const String& s) {
    String r = s;
    for (char& c : r) c = lower(c);
    return r;
}

String AnsiUpperCase(const String& s) {
    return UpperCase(s);
}
String AnsiLowerCase(const String& s) {
    return LowerCase(s);
}

// The first differing byte decides, compared as unsigned so that bytes above 127 sort after ASCII.
// If one string is a prefix of the other, the shorter sorts first: "ab" against "abc" gives -1.
// Rely on the sign alone, since the size of the result varies.
int CompareStr(const String& s1, const String& s2) {
    size_t n = std::min(s1.size(), s2.size());
    for (size_t i = 0; i < n; ++i) {
        int a = static_cast<unsigned char>(s1[i]), b = static_cast<unsigned char>(s2[i]);
        if (a != b) return a - b;
    }
    return int(s1.size() > s2.size()) - int(s1.size() < s2.size());
}

// Folding to upper case rather than lower affects the order of the characters between 'Z' and 'a':
// '_' (95) sorts after 'B' (66), so "a_" comes after "ab".
int CompareText(const String& s1, const String& s2) {
    size_t n = std::min(s1.size(), s2.size());
    for (size_t i = 0; i < n; ++i) {
        int a = static_cast<unsigned char>(upper(s1[i]));
        int b = static_cast<unsigned char>(upper(s2[i]));
        if (a != b) return a - b;
    }
    return int(s1.size() > s2.size()) - int(s1.size() < s2.size());
}

int AnsiCompareText(const String& s1, const String& s2) {
    return CompareText(s1, s2);
}
bool SameText(const String& s1, const String& s2) {
    return CompareText(s1, s2) == 0;
}

String TrimLeft(const String& s) {
    size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

String TrimRight(const String& s) {
    size_t n = s.size();
    while (n > 0 && blank(s[n - 1])) --n;
    return s.substr(0, n);
}

String Trim(const String& s) {
    return TrimRight(TrimLeft(s));
}

// Doubles each embedded quote so that the text stays one literal: it's becomes 'it''s'.
String QuotedStr(const String& s) {
    String r = "'";
    for (char c : s) {
        r += c;
        if (c == '\'') r += c;
    }
    return r + "'";
}

// Accepts an ASCII letter or underscore followed by letters, digits or underscores; an empty
// string is rejected before s[0] is read.
bool IsValidIdent(const String& s) {
    auto alpha = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (s.empty() || !alpha(s[0])) return false;
    for (char c : s)
        if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// --- integers -------------------------------------------------------------------------------

String IntToStr(int64_t value) {
    return std::to_string(value);
}

String IntToHex(int64_t value, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    // Shifting an unsigned value brings in zeros, so the loop ends for negative input too; -1
    // gives sixteen F digits.
    uint64_t v = static_cast<uint64_t>(value);
    String r;
    // The body runs at least once, so zero yields "0". The padding afterwards sets a minimum width
    // and never cuts: 255 with 4 digits is "00FF".
    do {
        r.insert(r.begin(), hex[v & 15]);
        v >>= 4;
    } while (v != 0);
    while (static_cast<int>(r.size()) < digits) r.insert(r.begin(), '0');
    return r;
}

// Parses spaces, a sign, an optional '$' and then digits up to the very end, so trailing spaces
// make it fail. The output is written only on success.
bool TryStrToInt(const String& s, Longint& value) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && s[i] == '$') hex = true, ++i;
    // Rejects an empty string as well as a lone sign or '$', which would otherwise pass as zero.
    if (i >= s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && upper(c) >= 'A' && upper(c) <= 'F')
            d = upper(c) - 'A' + 10;
        else
            return false;
        v = v * (hex ? 16 : 10) + d;
        // Checking after every digit keeps v far below the 64-bit limit however long the input is.
        // The decimal bound is one above INT32_MAX so that "-2147483648" can get through to the
        // negation below.
        if (v > (hex ? int64_t{0xFFFFFFFF} : int64_t{INT32_MAX} + 1)) return false;
    }
    if (hex) v = static_cast<int32_t>(static_cast<uint32_t>(v)); // $FFFFFFFF is -1
    if (neg) v = -v;
    // Catches what the looser bound let in: "2147483648" without a minus, and "-$80000000", whose
    // negation no longer fits 32 bits.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<Longint>(v);
    return true;
}

Longint StrToInt(const String& s) {
    Longint v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
    return v;
}

Longint StrToIntDef(const String& s, Longint fallback) {
    Longint v;
    return TryStrToInt(s, v) ? v : fallback;
}

// --- floats ---------------------------------------------------------------------------------

namespace {

// |value| in decimal: value = 0.DIGITS x 10^exponent ("" for zero). Digits are rounded half away
// from zero, as the platform's conversions do, not to even.
struct Decimal {
    // Stays false for negative zero, so no "-0" is printed.
    bool negative = false;
    String digits;
    // Position of the decimal point relative to the start of the digits: 1234.5 is "12345" with
    // exponent 4, and 0.05 is "5" with exponent -1.
    int exponent = 0;
};

// The exact-enough expansion: 18 significant digits.
Decimal expand(double value) {
    Decimal d;
    d.negative = std::signbit(value) && value != 0;
    if (value == 0) return d;
    char buf[64];
    // One digit before the point and 17 after it make the 18. The sign is already stored, so the
    // absolute value is printed.
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    String s = buf;
    size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    // The printed form has one digit before the point while Decimal has none, hence the + 1:
    // 1234.5 prints as 1.2345...e+03 and gets exponent 4.
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    return d;
}

// Keeps the first `count` digits, rounding half up; trailing zeros are dropped.
void roundTo(Decimal& d, int count) {
    // A negative count means that even the first digit lies more than one place below the last
    // kept position, so the value rounds to zero: 0.05 with no decimals has count -1.
    if (count < 0) {
        d.digits.clear();
    } else if (count < static_cast<int>(d.digits.size())) {
        bool up = d.digits[static_cast<size_t>(count)] >= '5';
        d.digits.resize(static_cast<size_t>(count));
        if (up) {
            // Carries through trailing nines. With a count of 0 the loop has nothing to visit and
            // i is already -1, so 0.5 rounded to no decimals becomes "1" with exponent 1.
            int i = count - 1;
            while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[static_cast<size_t>(i)];
            } else {
                // The carry ran past the first digit, so the number gains a place: 9.96 kept to
                // two digits goes "99", "00", "100" with exponent 2, which is 10.
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has one form, empty digits with exponent 0, and callers test for it with
    // digits.empty().
    if (d.digits.empty()) d.exponent = 0;
}

// Here precision counts significant digits; fixedDigits works out its own count from the number of
// decimals instead.
Decimal toDecimal(double value, int precision) {
    Decimal d = expand(value);
    roundTo(d, precision);
    return d;
}

// Pads the exponent with zeros to minDigits; plus decides whether a non-negative exponent shows
// its sign. 3 with three digits and plus gives "E+003", and -5 with none gives "E-5".
String exponentText(int e, int minDigits, bool plus) {
    String r = e < 0 ? "-" : (plus ? "+" : "");
    String n = std::to_string(std::abs(e));
    while (static_cast<int>(n.size()) < minDigits) n.insert(n.begin(), '0');
    return "E" + r + n;
}

String generalText(double value, int precision, int digits) {
    Decimal d = toDecimal(value, precision);
    if (d.digits.empty()) return "0";
    String r = d.negative ? "-" : "";
    // Scientific notation is used when the whole part needs more digits than the precision, or
    // when more than three zeros would follow the point. 0.0001 has exponent -3 and stays fixed;
    // 0.00001 has -4 and becomes "1E-5".
    if (d.exponent > precision || d.exponent < -3) {
        r += d.digits[0];
        if (d.digits.size() > 1) r += DecimalSeparator + d.digits.substr(1);
        return r + exponentText(d.exponent - 1, digits, false);
    }
    // No whole part: a leading "0" and -exponent zeros come before the digits, so "1" with
    // exponent -3 becomes "0.0001".
    if (d.exponent <= 0) {
        r += "0";
        r += DecimalSeparator;
        r += String(static_cast<size_t>(-d.exponent), '0') + d.digits;
        return r;
    }
    String ds = d.digits;
    // Trailing zeros were dropped by roundTo, so the whole part must be filled up again: 1200
    // arrives as "12" with exponent 4.
    if (static_cast<int>(ds.size()) < d.exponent) ds.append(d.exponent - ds.size(), '0');
    r += ds.substr(0, d.exponent);
    if (static_cast<int>(ds.size()) > d.exponent) r += DecimalSeparator + ds.substr(d.exponent);
    return r;
}

String exponentFormat(double value, int precision, int digits) {
    Decimal d = toDecimal(value, precision);
    String ds = d.digits;
    // Puts back the zeros that roundTo dropped, so exactly precision digits show. This needs a
    // precision of at least 1, which FloatToStrF ensures; otherwise ds[0] below would not exist.
    ds.resize(static_cast<size_t>(precision), '0');
    String r = d.negative ? "-" : "";
    r += ds[0];
    if (precision > 1) r += DecimalSeparator + ds.substr(1);
    return r + exponentText(d.digits.empty() ? 0 : d.exponent - 1, digits, true);
}

// Fixed notation of |value| with `decimals` decimals and optional thousand separators; `zero`
// tells whether it rounded to zero.
String fixedDigits(double value, int decimals, bool thousands, bool& zero) {
    Decimal d = expand(value);
    // The digits to keep are those before the point plus the decimals: 1234.567 with 2 decimals
    // has exponent 4, keeps 6 digits and becomes "123457". Rounding can raise d.exponent, so the
    // code below reads it afresh.
    roundTo(d, d.exponent + decimals);
    zero = d.digits.empty();
    // Reads '0' outside the stored digits, which covers both dropped trailing zeros and the zeros
    // right after the point: 0.05 has exponent -1, so its decimals are digit(-1) and digit(0),
    // giving "05".
    auto digit = [&](int i) {
        return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)]
                                                               : '0';
    };
    String whole;
    for (int i = 0; i < d.exponent; ++i) whole += digit(i);
    // Values below 1 have no whole digits but still need the 0 before the point.
    if (whole.empty()) whole.push_back('0');
    // Inserting from right to left keeps the remaining positions valid, since they lie to the left
    // of each new separator.
    if (thousands)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<size_t>(i), 1, ThousandSeparator);
    if (decimals == 0) return whole;
    String frac;
    for (int i = 0; i < decimals; ++i) frac += digit(d.exponent + i);
    return whole + DecimalSeparator + frac;
}

String currencyText(double value, int decimals) {
    bool zero;
    String num = fixedDigits(value, decimals, true, zero);
    // A negative amount that rounds to zero takes the positive pattern: -0.001 shows as "$0.00",
    // not "($0.00)".
    bool neg = value < 0 && !zero;
    static const char* pos[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* negs[] = {"($1)", "-$1", "$-1", "$1-"};
    // The remainder keeps the index inside the four patterns whatever the settings hold.
    String pattern = neg ? negs[NegCurrFormat % 4] : pos[CurrencyFormat % 4];
    String r;
    // Replaces '$' by the currency string and '1' by the number in a single pass, so a '1' or '$'
    // inside the inserted text is not replaced again.
    for (char c : pattern) {
        if (c == '$')
            r += CurrencyString;
        else if (c == '1')
            r += num;
        else
            r += c;
    }
    return r;
}

} // namespace

// The meaning of digits depends on the format: the number of decimals for the fixed kinds, the
// minimum number of exponent digits for general and exponent. NaN and infinities return early
// because they have no digits to expand.
String FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // 18 is the number of digits expand delivers; the lower bound keeps at least one digit for
    // exponentFormat.
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    // Fixed kinds fall back to the general format for numbers too large for the precision.
    bool tooLarge = toDecimal(value, precision).exponent > precision;
    switch (format) {
    case ffGeneral:
        return generalText(value, precision, std::min(digits, 4));
    case ffExponent:
        return exponentFormat(value, precision, std::min(digits, 4));
    case ffFixed:
    case ffNumber: {
        // The size test is made on the rounded value: 999.9 at precision 3 becomes 1000, needs
        // four whole digits and comes out as "1E3".
        if (tooLarge) return generalText(value, precision, 0);
        bool zero;
        String num = fixedDigits(value, digits, format == ffNumber, zero);
        return (value < 0 && !zero ? "-" : "") + num;
    }
    case ffCurrency:
        if (tooLarge) return generalText(value, precision, 0);
        return currencyText(value, digits);
    }
    return generalText(value, precision, digits);
}

String FloatToStr(double value) {
    return FloatToStrF(value, ffGeneral, 15, 0);
}

// Copies the accepted characters into c in the form strtod expects, with '.' in place of
// DecimalSeparator. Thousand separators are not accepted, so "1,234" fails under the default
// settings. The output is written only on success.
bool TryStrToFloat(const String& s, double& value) {
    String t = Trim(s), c;
    if (t.empty()) return false;
    // Accept the platform's form only: digits, one decimal separator, an optional exponent.
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') c += t[i++];
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        char ch = t[i];
        if (ch >= '0' && ch <= '9')
            c += ch, digit = true;
        else if (ch == DecimalSeparator && !point)
            c += '.', point = true;
        else
            break;
    }
    // A digit is required on one side of the point: "5." and ".5" pass, "." and "-" do not.
    if (!digit) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
        bool expDigit = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) c += t[i], expDigit = true;
        if (!expDigit) return false;
    }
    if (i != t.size()) return false;
    double v = std::strtod(c.c_str(), nullptr);
    // An exponent that is too large, as in "1E999", makes strtod return infinity, which is
    // reported as a failure.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const String& s) {
    double v;
    if (!TryStrToFloat(s, v))
        throw EConvertError("'" + s + "' is not a valid floating point value");
    return v;
}

// --- Format ---------------------------------------------------------------------------------

String Format(const String& format, std::initializer_list<TVarRec> argList) {
    // Pointers give indexed access without copying the records; the list outlives them because it
    // belongs to the caller for the whole call.
    std::vector<const TVarRec*> args;
    for (const TVarRec& a : argList) args.push_back(&a);
    auto invalid = [&]() -> EConvertError {
        return EConvertError("Format '" + format + "' invalid or incompatible with argument");
    };
    String out;
    size_t next = 0, i = 0, n = format.size();
    // Reads a width, precision or index at i, either as digits or, for '*', from the next integer
    // argument. It returns false and leaves v alone when neither is there.
    auto number = [&](int& v) {
        if (i < n && format[i] == '*') {
            ++i;
            if (next >= args.size() || args[next]->VType != TVarRec::vtInteger) throw invalid();
            // A negative value taken from '*' acts as if it were absent: no padding for a width,
            // the type's default for a precision.
            v = static_cast<int>(std::clamp<int64_t>(args[next++]->VInteger, -4096, 4096));
            return true;
        }
        if (i >= n || format[i] < '0' || format[i] > '9') return false;
        v = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            // Capping at 4096 on each step prevents overflow on long digit runs and bounds the
            // padding.
            v = std::min(v * 10 + (format[i] - '0'), 4096);
            ++i;
        }
        return true;
    };
    while (i < n) {
        char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < n && format[i] == '%') {
            out += format[i++];
            continue;
        }
        bool left = false;
        int width = -1, prec = -1, v = 0;
        // An argument index: digits then ':'.
        size_t j = i;
        while (j < n && format[j] >= '0' && format[j] <= '9') ++j;
        // The digits count as an index only if ':' follows; otherwise they are read again below as
        // a width. The index is zero-based and moves the running position, so after "%1:s" a plain
        // "%s" takes argument 2.
        if (j > i && j < n && format[j] == ':') {
            number(v);
            next = static_cast<size_t>(v);
            i = j + 1;
        }
        if (i < n && format[i] == '-') left = true, ++i;
        if (number(v)) width = v;
        if (i < n && format[i] == '.') {
            ++i;
            if (!number(v)) throw invalid();
            prec = v;
        }
        // Covers a format that ends inside a specifier and one that asks for more arguments than
        // were given. Surplus arguments are ignored.
        if (i >= n || next >= args.size()) throw invalid();
        char type = lower(format[i++]);
        const TVarRec& a = *args[next++];
        String s;
        bool isInt = a.VType == TVarRec::vtInteger, isFloat = a.VType == TVarRec::vtFloat;
        switch (type) {
        case 'd':
        case 'u': {
            if (!isInt) throw invalid();
            int64_t x = a.VInteger;
            // Keeps the low 32 bits, so -1 prints as 4294967295.
            if (type == 'u') x = static_cast<uint32_t>(x);
            // Adding 1 before negating avoids overflow for the smallest 64-bit value, which has no
            // positive counterpart.
            String digits = std::to_string(x < 0 ? -(x + 1) + 1ull : static_cast<uint64_t>(x));
            // Precision is a minimum digit count that excludes the sign: "%.5d" turns -42 into
            // "-00042".
            if (prec > 0 && static_cast<int>(digits.size()) < prec)
                digits.insert(0, prec - digits.size(), '0');
            s = (x < 0 ? "-" : "") + digits;
            break;
        }
        case 'x':
            if (!isInt) throw invalid();
            // The 32-bit cast makes -1 print as "FFFFFFFF" instead of sixteen digits.
            s = IntToHex(static_cast<uint32_t>(a.VInteger), prec < 0 ? 0 : prec);
            break;
        case 'e':
            if (!isFloat) throw invalid();
            s = FloatToStrF(a.VFloat, ffExponent, prec < 0 ? 15 : prec, 3);
            break;
        case 'f':
            if (!isFloat) throw invalid();
            s = FloatToStrF(a.VFloat, ffFixed, 18, prec < 0 ? 2 : prec);
            break;
        case 'g':
            if (!isFloat) throw invalid();
            s = FloatToStrF(a.VFloat, ffGeneral, prec < 0 ? 15 : prec, 3);
            break;
        case 'n':
            if (!isFloat) throw invalid();
            s = FloatToStrF(a.VFloat, ffNumber, 18, prec < 0 ? 2 : prec);
            break;
        case 'm':
            if (!isFloat) throw invalid();
            s = FloatToStrF(a.VFloat, ffCurrency, 18, prec < 0 ? CurrencyDecimals : prec);
            break;
        case 'p':
            if (a.VType != TVarRec::vtPointer) throw invalid();
            s = IntToHex(static_cast<int64_t>(reinterpret_cast<uintptr_t>(a.VPointer)), 8);
            break;
        case 's':
            if (a.VType != TVarRec::vtString) throw invalid();
            s = a.VString;
            // For strings, precision is a maximum length: "%.2s" turns "abc" into "ab".
            if (prec >= 0 && static_cast<size_t>(prec) < s.size()) s.resize(prec);
            break;
        default:
            throw invalid();
        }
        // Width is a minimum; longer text is never cut.
        if (width > static_cast<int>(s.size())) {
            String pad(width - s.size(), ' ');
            s = left ? s + pad : pad + s;
        }
        out += s;
    }
    return out;
}

// --- dates and times ------------------------------------------------------------------------

namespace {

// The row is picked by IsLeapYear converted to 0 or 1, the column by month - 1.
const Word kMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Days since 1/1/0001 (day 1) and milliseconds of the day of a TDateTime.
void toStamp(TDateTime value, int32_t& days, int32_t& msecs) {
    // 12/31/9999 is day 2958465; anything beyond (or NaN) is not a date of the platform.
    if (!(std::fabs(value) < 2958466.0))
        throw EConvertError("Invalid date value " + FloatToStr(value));
    // Rounding to whole milliseconds before splitting keeps a binary fraction just under a time
    // from showing as one second earlier, and lets the day carry along with it.
    int64_t t = std::llround(value * MSecsPerDay);
    // Division truncates toward zero, which suits dates before 12/30/1899, where the fraction
    // still counts forward in the day: -1.25 is day -1 at 6:00, not day -2 at 18:00.
    days = static_cast<int32_t>(t / MSecsPerDay) + DateDelta;
    msecs = static_cast<int32_t>(std::llabs(t) % MSecsPerDay);
    // Day 1 is the earliest date there is; values before it pass the magnitude test above and are
    // stopped here.
    if (days <= 0) throw EConvertError("Invalid date value " + FloatToStr(value));
}

int currentYear() {
    Word y, m, d;
    DecodeDate(Date(), y, m, d);
    return y;
}

} // namespace

bool IsLeapYear(Word year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Returns 0 for a month outside 1 to 12, so no day can be valid in it.
Word DaysInMonth(Word year, Word month) {
    return month >= 1 && month <= 12 ? kMonthDays[IsLeapYear(year)][month - 1] : 0;
}

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    int32_t days = day;
    for (int m = 1; m < month; ++m) days += kMonthDays[IsLeapYear(year)][m - 1];
    int32_t y = year - 1;
    // Days in the full years before this one, leap days included, plus the day of the year, moved
    // to the 1899 origin. For 1/1/1900, y is 1899: 693135 + 474 - 18 + 4 + 1 - 693594 = 2.
    date = y * 365 + y / 4 - y / 100 + y / 400 + days - DateDelta;
    return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
    return d;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time) {
    if (hour >= 24 || min >= 60 || sec >= 60 || msec >= 1000) return false;
    // The factor 1000.0 turns the sum into floating point, so the division keeps its fraction:
    // 6:00 is 21600000 / 86400000 = 0.25. The result stays below 1.
    time = (((hour * 60 + min) * 60 + sec) * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t))
        throw EConvertError("Invalid argument to time encode");
    return t;
}

void DecodeDate(TDateTime date, Word& year, Word& month, Word& day) {
    int32_t t, ms;
    toStamp(date, t, ms);
    // Lengths in days of 1, 4, 100 and 400 years: 365, 1461, 36524 and 146097. The date is peeled
    // off in these cycles from the largest down.
    const int32_t D1 = 365, D4 = D1 * 4 + 1, D100 = D4 * 25 - 1, D400 = D100 * 4 + 1;
    // Makes the day zero-based, so that the divisions below count completed cycles.
    t -= 1;
    int32_t y = 1;
    y += (t / D400) * 400;
    t %= D400;
    int32_t i = t / D100, d = t % D100;
    // The last day of a 400-year cycle divides out as a fifth century, because the fourth has one
    // day more. It is put back as the final day of the fourth: 12/31/2000 would otherwise land in
    // 2001.
    if (i == 4) i = 3, d += D100;
    y += i * 100;
    i = d / D4;
    d %= D4;
    y += i * 4;
    i = d / D1;
    d %= D1;
    // The same correction for December 31 of a leap year, day 1460 of its four-year cycle, where
    // 1460 / 365 gives 4.
    if (i == 4) i = 3, d += D1;
    y += i;
    const Word* months = kMonthDays[IsLeapYear(static_cast<Word>(y))];
    int32_t m = 0;
    while (d >= months[m]) d -= months[m++];
    year = static_cast<Word>(y);
    month = static_cast<Word>(m + 1);
    day = static_cast<Word>(d + 1);
}

void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec) {
    int32_t days, ms;
    toStamp(time, days, ms);
    hour = static_cast<Word>(ms / 3600000);
    min = static_cast<Word>(ms / 60000 % 60);
    sec = static_cast<Word>(ms / 1000 % 60);
    msec = static_cast<Word>(ms % 1000);
}

// Works because day 1, 1/1/0001, is a Monday in this calendar. For 12/30/1899, 693594 % 7 is 6,
// which gives 7, Saturday.
int DayOfWeek(TDateTime date) {
    int32_t days, ms;
    toStamp(date, days, ms);
    return days % 7 + 1;
}

// Local time in whole seconds. tm_sec can be 60 in a leap second, which EncodeTime would reject,
// hence the limit of 59.
TDateTime Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return EncodeDate(static_cast<Word>(tm.tm_year + 1900), static_cast<Word>(tm.tm_mon + 1),
                      static_cast<Word>(tm.tm_mday)) +
           EncodeTime(static_cast<Word>(tm.tm_hour), static_cast<Word>(tm.tm_min),
                      static_cast<Word>(std::min(tm.tm_sec, 59)), 0);
}

TDateTime Date() {
    return std::floor(Now());
}
TDateTime Time() {
    return Now() - Date();
}

String FormatDateTime(const String& format, TDateTime value) {
    Word y, mo, d, h, mi, s, ms;
    // Decoding comes first, so an out-of-range value raises even if the format holds nothing but
    // literal text.
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    auto two = [](int v) {
        String t = std::to_string(v);
        if (v < 10) t.insert(t.begin(), '0');
        return t;
    };
    // Whether an am/pm specifier follows, which makes the hours run 1..12.
    auto twelveHour = [&](size_t from) {
        // Searches from the hour specifier onward, so a marker placed before the hour does not
        // switch it to the 12-hour clock.
        String u = UpperCase(format.substr(from));
        return u.find("AMPM") != String::npos || u.find("AM/PM") != String::npos ||
               u.find("A/P") != String::npos;
    };
    String out;
    // True from an hour specifier until some other specifier or literal follows; it decides
    // whether m or mm means minutes.
    bool afterHour = false;
    size_t i = 0, n = format.size();
    // Length of the run of one letter at i, ignoring case. This and starts read i by reference and
    // so follow the main loop.
    auto count = [&](char c) {
        size_t k = 0;
        while (i + k < n && upper(format[i + k]) == c) ++k;
        return k;
    };
    auto starts = [&](const char* w) {
        String u = UpperCase(format.substr(i, std::strlen(w)));
        return u == w;
    };
    while (i < n) {
        char c = upper(format[i]);
        if (c == '\'' || c == '"') {
            size_t e = format.find(format[i], i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            if (e == String::npos) e = n;
            out += format.substr(i + 1, e - i - 1);
            i = std::min(e + 1, n);
            continue;
        }
        // The three markers are tested before the switch because they are whole words, not runs of
        // one letter. This one prints the locale strings; the other two print fixed letters in the
        // case of the marker's first letter.
        if (starts("AMPM")) {
            out += h < 12 ? TimeAMString : TimePMString;
            i += 4;
            continue;
        }
        if (starts("AM/PM")) {
            bool lowerCase = format[i] == 'a';
            out += h < 12 ? (lowerCase ? "am" : "AM") : (lowerCase ? "pm" : "PM");
            i += 5;
            continue;
        }
        if (starts("A/P")) {
            bool lowerCase = format[i] == 'a';
            out += h < 12 ? (lowerCase ? "a" : "A") : (lowerCase ? "p" : "P");
            i += 3;
            continue;
        }
        size_t k = count(c);
        switch (c) {
        case 'C':
            out += FormatDateTime(ShortDateFormat, value);
            // The time is left out at midnight, so DateTimeToStr gives just the date for a value
            // without a time.
            if (h || mi || s) {
                out += ' ';
                out += FormatDateTime(LongTimeFormat, value);
            }
            i += 1;
            continue;
        case 'D':
            // Longer runs are cut to the longest known specifier, and the rest of the run is
            // handled as a new one on the next pass.
            k = std::min<size_t>(k, 6);
            if (k == 1)
                out += std::to_string(d);
            else if (k == 2)
                out += two(d);
            else if (k == 3)
                out += ShortDayNames[DayOfWeek(value) - 1];
            else if (k == 4)
                out += LongDayNames[DayOfWeek(value) - 1];
            else if (k == 5)
                out += FormatDateTime(ShortDateFormat, value);
            else
                out += FormatDateTime(LongDateFormat, value);
            break;
        case 'M':
            k = std::min<size_t>(k, 4);
            if (afterHour && k <= 2)
                out += k == 1 ? std::to_string(mi) : two(mi);
            else if (k == 1)
                out += std::to_string(mo);
            else if (k == 2)
                out += two(mo);
            else if (k == 3)
                out += ShortMonthNames[mo - 1];
            else
                out += LongMonthNames[mo - 1];
            break;
        case 'Y':
            out += k <= 2 ? two(y % 100) : std::to_string(y);
            break;
        case 'H': {
            k = std::min<size_t>(k, 2);
            int hh = h;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelveHour(i)) hh = h % 12 == 0 ? 12 : h % 12;
            out += k == 1 ? std::to_string(hh) : two(hh);
            i += k;
            afterHour = true;
            continue;
        }
        case 'N':
            k = std::min<size_t>(k, 2);
            out += k == 1 ? std::to_string(mi) : two(mi);
            break;
        case 'S':
            k = std::min<size_t>(k, 2);
            out += k == 1 ? std::to_string(s) : two(s);
            break;
        case 'Z': {
            k = std::min<size_t>(k, 3);
            String z = std::to_string(ms);
            // zzz pads to three digits: 7 ms prints "007", while z prints "7".
            if (k == 3) z.insert(0, 3 - z.size(), '0');
            out += z;
            break;
        }
        case 'T':
            k = std::min<size_t>(k, 2);
            out += FormatDateTime(k == 1 ? ShortTimeFormat : LongTimeFormat, value);
            break;
        case '/':
            out += DateSeparator;
            break;
        case ':':
            out += TimeSeparator;
            break;
        default:
            out += format[i];
            // Copies one character per pass, keeping its original case; k held the length of the
            // run.
            k = 1;
        }
        // Blanks and separators may stand between the hour and the minutes. In "h:mm:ss" the ':'
        // keeps the flag, and mm then clears it.
        if (c != ' ' && c != ':' && c != '/') afterHour = false;
        i += k;
    }
    return out;
}

String DateToStr(TDateTime date) {
    return FormatDateTime(ShortDateFormat, date);
}
String TimeToStr(TDateTime time) {
    return FormatDateTime(LongTimeFormat, time);
}
String DateTimeToStr(TDateTime value) {
    return FormatDateTime("c", value);
}

namespace {

// A small scanner over the text of a date or time.
struct Scan {
    // A reference, so the scanned string must outlive the scanner.
    const String& s;
    size_t i = 0;
    void blanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    // Skips blanks and reads up to five digits, reporting how many so that scanDate can tell "05"
    // from "2005". A sixth digit stays unread, and the separator or end check that follows then
    // fails.
    bool number(int& v, int& digits) {
        blanks();
        v = 0;
        digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 5) {
            v = v * 10 + (s[i++] - '0');
            ++digits;
        }
        return digits > 0;
    }
    // Consumes c only if it comes next, apart from the blanks before it, so callers can probe for
    // an optional part.
    bool sep(char c) {
        blanks();
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    bool end() {
        blanks();
        return i == s.size();
    }
};

bool scanDate(Scan& sc, TDateTime& date) {
    // The order of the parts comes from the short date format's first letter.
    char first = 'M';
    for (char c : ShortDateFormat) {
        char u = upper(c);
        if (u == 'M' || u == 'D' || u == 'Y') {
            first = u;
            break;
        }
    }
    int n[3], digits[3], count = 0;
    if (!sc.number(n[0], digits[0])) return false;
    count = 1;
    if (!sc.sep(DateSeparator) || !sc.number(n[1], digits[1])) return false;
    count = 2;
    if (sc.sep(DateSeparator)) {
        if (!sc.number(n[2], digits[2])) return false;
        count = 3;
    }
    int y, m, d, yearDigits = 4;
    if (count == 2) {
        // With no year given, the format's first letter still decides between day and month; a
        // format starting with the year reads the month first.
        y = currentYear();
        if (first == 'D')
            d = n[0], m = n[1];
        else
            m = n[0], d = n[1];
    } else if (first == 'Y') {
        y = n[0], yearDigits = digits[0], m = n[1], d = n[2];
    } else {
        y = n[2], yearDigits = digits[2];
        if (first == 'D')
            d = n[0], m = n[1];
        else
            m = n[0], d = n[1];
    }
    // The count of typed digits decides, not the value: "99" is expanded, while "0099" is the year
    // 99.
    if (yearDigits <= 2) {
        int now = currentYear();
        if (TwoDigitYearCenturyWindow > 0) {
            // Places the year in the hundred years starting at base. If the current year is 2024
            // and the window 50, base is 1974: 80 becomes 1980, while 30 becomes 1930, falls below
            // base and moves to 2030.
            int base = now - TwoDigitYearCenturyWindow;
            y += base / 100 * 100;
            if (y < base) y += 100;
        } else {
            y += now / 100 * 100;
        }
    }
    if (y > 9999) return false;
    return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), date);
}

// Minutes, seconds and the am/pm mark are optional, so "5 PM" is enough; a separator must be
// followed by a number. Without a mark the hour is on the 24-hour clock.
bool scanTime(Scan& sc, TDateTime& time) {
    int h, m = 0, s = 0, digits;
    if (!sc.number(h, digits)) return false;
    if (sc.sep(TimeSeparator)) {
        if (!sc.number(m, digits)) return false;
        if (sc.sep(TimeSeparator) && !sc.number(s, digits)) return false;
    }
    sc.blanks();
    String rest = UpperCase(sc.s.substr(sc.i));
    struct Mark {
        String text;
        bool pm;
    };
    // The locale strings are tried before the plain AM and PM, which stay valid when the settings
    // are changed.
    for (const Mark& mk :
         {Mark{UpperCase(TimeAMString), false}, Mark{UpperCase(TimePMString), true},
          Mark{"AM", false}, Mark{"PM", true}}) {
        // An empty setting has to be skipped, since an empty prefix matches anything and would
        // force the 12-hour rules.
        if (mk.text.empty() || rest.compare(0, mk.text.size(), mk.text) != 0) continue;
        if (h < 1 || h > 12) return false;
        // The remainder maps 12 to 0 first, so 12 AM is hour 0, 12 PM is 12 and 3 PM is 15.
        h = h % 12 + (mk.pm ? 12 : 0);
        sc.i += mk.text.size();
        break;
    }
    return TryEncodeTime(static_cast<Word>(std::min(h, 99)), static_cast<Word>(m),
                         static_cast<Word>(s), 0, time);
}

} // namespace

TDateTime StrToDate(const String& s) {
    Scan sc{s};
    TDateTime d;
    // The end check rejects leftover text that scanDate did not consume.
    if (!scanDate(sc, d) || !sc.end()) throw EConvertError("'" + s + "' is not a valid date");
    return d;
}

TDateTime StrToTime(const String& s) {
    Scan sc{s};
    TDateTime t;
    if (!scanTime(sc, t) || !sc.end()) throw EConvertError("'" + s + "' is not a valid time");
    return t;
}

TDateTime StrToDateTime(const String& s) {
    Scan sc{s};
    TDateTime d, t = 0;
    bool ok = scanDate(sc, d);
    // The time is optional: if the text ends after the date, t stays 0 and the result is midnight.
    if (ok && !sc.end()) ok = scanTime(sc, t) && sc.end();
    if (!ok) throw EConvertError("'" + s + "' is not a valid date and time");
    // Before 12/30/1899 the time is subtracted, matching how toStamp reads the fraction:
    // 12/29/1899 6:00 is -1 - 0.25 = -1.25.
    return d < 0 ? d - t : d + t;
}
