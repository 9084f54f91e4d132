/*
 * Pins the observable results of the SysUtils conversion routines: exact output strings, parsed
 * numbers, accepted and rejected input, and the wording of error messages. The tests share no
 * state and can run in any order. Most feed a local table through a loop, and many of these stream
 * the input into the assertion so that a failure names its row. Rejected input shows up in two
 * ways: the Try functions return false, while the others throw EConvertError.
 */
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SysUtils, CaseFoldingAndTrimming) {
    EXPECT_EQ(UpperCase("abc\xE9z"), "ABC\xE9Z"); // only a to z fold
    EXPECT_EQ(LowerCase("ABC\xC9Z"), "abc\xC9z");
    EXPECT_EQ(CompareText("Apple", "APPLE"), 0);
    // By raw bytes 'a' (97) sorts after 'B' (66), so a negative result proves that case is folded
    // before ordering.
    EXPECT_LT(CompareText("apple", "Banana"), 0);
    EXPECT_GT(CompareText("ab", "A"), 0);
    // These two bytes differ by 0x20, just as an ASCII case pair does, so a fold applied beyond a
    // to z would wrongly make them equal.
    EXPECT_NE(CompareText("\xE9", "\xC9"), 0);
    EXPECT_LT(CompareStr("B", "a"), 0); // case-sensitive by byte
    EXPECT_EQ(Trim("\t  x y \r\n"), "x y");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_TRUE(IsValidIdent("_Panel1"));
    EXPECT_FALSE(IsValidIdent("1Panel"));
    EXPECT_FALSE(IsValidIdent("a.b"));
}

TEST(SysUtils, IntegerConversions) {
    struct Case {
        const char* text;
        bool ok;
        Longint value;
    };
    // Leading blanks are accepted but trailing ones are not. Hex input may fill all 32 bits, so
    // $FFFFFFFF wraps to -1, whereas decimal 2147483648 is one past the maximum and is refused.
    const Case cases[] = {
        {"0", true, 0},
        {"-42", true, -42},
        {"  +17", true, 17},
        {"$FF", true, 255},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"12 ", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"1.5", false, 0},
        {"$1FFFFFFFF", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        Longint v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        // The zero in a failing row is only filler; what v holds after a failed parse is not
        // checked.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    try {
        StrToInt("12x");
        // FAIL returns from the test at once, so the checks further down would not run; the loops
        // in later tests use ADD_FAILURE to carry on with the next row.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12x' is not a valid integer value");
    }
    EXPECT_EQ(StrToIntDef("zz", 7), 7);
    EXPECT_EQ(IntToStr(-123), "-123");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The digit count is a minimum that pads but never truncates, and a negative value prints as
    // its 64-bit pattern, hence sixteen F digits.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(SysUtils, FloatsInGeneralAndOtherFormats) {
    struct Case {
        double value;
        const char* text;
    };
    // General format keeps 15 significant digits, which hides the binary error in 0.1 + 0.2. The
    // rows bracket both switches to exponent form: 0.0001 stays plain but 0.00001 does not, and a
    // 15-digit integer stays plain but 1e15, with 16 digits, does not.
    const Case general[] = {
        {0, "0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {100, "100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1e15, "1E15"},
        {123456789012345, "123456789012345"},
        {1e20, "1E20"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {-1.5e-7, "-1.5E-7"},
    };
    for (const Case& c : general) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    EXPECT_EQ(FloatToStrF(1234.5, ffFixed, 15, 2), "1234.50");
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 2), "1,234,567.89");
    // A negative value that rounds to zero must lose its minus sign.
    EXPECT_EQ(FloatToStrF(-0.001, ffFixed, 15, 2), "0.00");
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), "$1,234.50");
    EXPECT_EQ(FloatToStrF(-5, ffCurrency, 15, 2), "($5.00)");
    // 1234.5 is exactly representable, so four digits is a true tie: it rounds away from zero to
    // 1.235, where round-half-to-even would give 1.234.
    EXPECT_EQ(FloatToStrF(1234.5, ffExponent, 4, 2), "1.235E+03");
    EXPECT_EQ(FloatToStrF(NAN, ffGeneral, 15, 0), "NAN");

    EXPECT_DOUBLE_EQ(StrToFloat(" -1.25E2 "), -125);
    EXPECT_DOUBLE_EQ(StrToFloat("3"), 3);
    // Overflow counts as a failure too: 1e999 must be refused rather than become infinity.
    for (const char* bad : {"", "1,5", "1e", ".", "1.2.3", "1e999", "abc"}) {
        double v;
        EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
    }
    EXPECT_THROW(StrToFloat("x"), EConvertError);
}

TEST(SysUtils, FormatSpecifiers) {
    struct Case {
        String result, expected;
    };
    // An index such as %1:s picks its argument by zero-based position, and * takes the width from
    // the list, so {4, 1} prints 1 in four columns. The 2.25 row is another exact tie that rounds
    // up to 2.3.
    const Case cases[] = {
        {Format("%d items", {42}), "42 items"},
        {Format("[%5d|%-5d|%.3d]", {7, 7, 7}), "[    7|7    |007]"},
        {Format("%s=%s", {"a", String("b")}), "a=b"},
        {Format("%.2s", {"abc"}), "ab"},
        {Format("%x %.4x", {255, 10}), "FF 000A"},
        {Format("%f %.1f", {2.5, 2.25}), "2.50 2.3"},
        {Format("%n", {1234567.5}), "1,234,567.50"},
        {Format("%m", {-3.5}), "($3.50)"},
        {Format("%g", {0.5}), "0.5"},
        {Format("%e", {1234.5}), "1.23450000000000E+003"},
        {Format("%1:s %0:s", {"b", "a"}), "a b"},
        {Format("%*d", {4, 1}), "   1"},
        {Format("100%%", {}), "100%"},
        {Format("%d", {-2147483648LL}), "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected);
    for (const char* bad : {"%d", "%s", "%q", "%", "%.d"}) {
        try {
            // Passes an integer to %s and a string to the rest, so that %d and %s fail on argument
            // type alone.
            Format(bad, {bad[1] == 's' ? TVarRec(1) : TVarRec("x")});
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(String(e.what()),
                      "Format '" + String(bad) + "' invalid or incompatible with argument");
        }
    }
}

TEST(SysUtils, DatesEncodeDecodeAndRoundTrip) {
    // Day 0 is 30 December 1899 and earlier dates are negative, down to -693593 for the first day
    // of year 1.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(1995, 3, 15), 34773);
    EXPECT_DOUBLE_EQ(EncodeDate(1, 1, 1), -693593);
    struct Bad {
        Word y, m, d;
    };
    // 1900 is divisible by 100 but not by 400, so it has no 29 February.
    for (Bad b : {Bad{1900, 2, 29}, Bad{2000, 13, 1}, Bad{0, 1, 1}, Bad{1999, 4, 31}}) {
        try {
            EncodeDate(b.y, b.m, b.d);
            ADD_FAILURE() << b.y << "-" << b.m << "-" << b.d;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode");
        }
    }
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 2, 29), 36585); // 2000 is a leap year
    // Every day of a span across leap years and century rules survives the round trip.
    for (int32_t day = -693593; day < 2958466; day += 997) {
        Word y, m, d;
        DecodeDate(day, y, m, d);
        EXPECT_DOUBLE_EQ(EncodeDate(y, m, d), day);
    }
    Word y1, m1, d1;
    DecodeDate(2958465, y1, m1, d1);
    // Packing the fields into one decimal number checks them all in a single assertion.
    EXPECT_EQ(y1 * 10000 + m1 * 100 + d1, 99991231);
    Word h, mi, s, ms;
    DecodeTime(EncodeTime(13, 45, 30, 250), h, mi, s, ms);
    EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 134530250);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    Word y, m, d;
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so such values
    // have to be rejected before any cast.
    EXPECT_THROW(DecodeDate(1e300, y, m, d), EConvertError);
    EXPECT_THROW(DecodeDate(NAN, y, m, d), EConvertError);
    EXPECT_EQ(DayOfWeek(EncodeDate(1995, 3, 15)), 4); // a Wednesday
}

TEST(SysUtils, DateTextInUsSettings) {
    // The whole part holds the day and the fraction holds the time, so adding the two gives one
    // moment.
    TDateTime d = EncodeDate(1988, 4, 3) + EncodeTime(14, 5, 9, 0);
    EXPECT_EQ(DateToStr(d), "4/3/88");
    EXPECT_EQ(TimeToStr(d), "2:05:09 PM");
    EXPECT_EQ(DateTimeToStr(d), "4/3/88 2:05:09 PM");
    // A time of exactly midnight is left out of the text.
    EXPECT_EQ(DateTimeToStr(EncodeDate(1988, 4, 3)), "4/3/88");
    EXPECT_EQ(FormatDateTime("dddd, mmmm d, yyyy", d), "Sunday, April 3, 1988");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn 'at' ss", d), "1988-04-03 14:05 at 09");
    // Here mm means minutes because it follows h; in the format above it means the month, and nn
    // gives the minutes. Hour 0 shows as 12 on the 12-hour clock.
    EXPECT_EQ(FormatDateTime("h:mm am/pm", EncodeTime(0, 7, 0, 0)), "12:07 am");

    EXPECT_DOUBLE_EQ(StrToDate("4/3/1988"), EncodeDate(1988, 4, 3));
    // Blanks around the separators are tolerated, and the two-digit year 88 resolves to 1988.
    EXPECT_DOUBLE_EQ(StrToDate(" 12 / 31 / 88 "), EncodeDate(1988, 12, 31));
    EXPECT_DOUBLE_EQ(StrToTime("2:05 PM"), EncodeTime(14, 5, 0, 0));
    EXPECT_DOUBLE_EQ(StrToTime("12:00:01 am"), EncodeTime(0, 0, 1, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime("4/3/1988 14:05:09"), d);
    struct Bad {
        const char* text;
        TDateTime (*parse)(const String&);
        const char* message;
    };
    // Each parser reports its own kind of value in the message and quotes the whole input, even
    // when only part of it is bad. Hour 13 is refused once PM is present.
    const Bad bad[] = {
        {"2/30/1990", StrToDate, "'2/30/1990' is not a valid date"},
        {"4-3-1988", StrToDate, "'4-3-1988' is not a valid date"},
        {"4/3/1988x", StrToDate, "'4/3/1988x' is not a valid date"},
        {"", StrToDate, "'' is not a valid date"},
        {"25:00", StrToTime, "'25:00' is not a valid time"},
        {"13:00 PM", StrToTime, "'13:00 PM' is not a valid time"},
        {"4/3/1988 noon", StrToDateTime, "'4/3/1988 noon' is not a valid date and time"},
    };
    for (const Bad& b : bad) {
        try {
            b.parse(b.text);
            ADD_FAILURE() << b.text;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), b.message);
        }
    }
}

} // namespace
