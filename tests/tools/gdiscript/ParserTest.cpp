// The script language alone: tokens, comments against colours, strings, and argument kinds.
#include "tools/gdiscript/Parser.h"
#include <functional>
#include <gtest/gtest.h>

using namespace gdiscript;

namespace {

// Tokens written compactly: "w:TEXT" a word, "s:TEXT" a string, "c:XXXXXXXX" a colour (hex
// COLORREF).
std::vector<std::string> Show(const std::vector<Token>& tokens) {
    // Kind, text and number of tokens all end up in one list of strings, so a single EXPECT_EQ
    // checks them together and prints a readable difference on failure.
    std::vector<std::string> out;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case TokenKind::Word:
            out.push_back("w:" + t.text);
            break;
        case TokenKind::String:
            out.push_back("s:" + t.text);
            break;
        case TokenKind::Color: {
            char buf[16];
            // Red is the low byte of a COLORREF, so the digits come out in blue, green, red order:
            // #12abEF shows as c:00EFAB12. The prefix, eight digits and the terminator take 11 of
            // the 16 bytes.
            std::snprintf(buf, sizeof buf, "c:%08X", unsigned(t.color));
            out.push_back(buf);
        }
        }
    }
    return out;
}

// The first token is the command name and does not count as an argument. In "c 0x4" the word "c"
// is a dummy command and index 0 reads "0x4".
Args ArgsOf(std::string_view line) {
    return Args(Tokenize(line));
}

// Runs f and hands back the text of its ScriptError. Another exception type is not caught here and
// fails the test. The fallback text contains none of the expected messages, so an error that fails
// to appear shows up as a mismatch.
std::string ErrorOf(auto&& f) {
    try {
        f();
    } catch (const ScriptError& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST(GdiScriptTokens, CommentsColoursStringsAndWords) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    // A '#' makes a colour only when exactly six hex digits follow it and then a blank or the end
    // of the line. In the other cases it starts a comment that swallows the rest, as "x #GG0000 y"
    // shows by losing its "y". Inside quotes it is plain text.
    const Case cases[] = {
        {"fillrect 0 0 8 8 # note", {"w:fillrect", "w:0", "w:0", "w:8", "w:8"}},
        {"fillrect 0 0 8 8 #note", {"w:fillrect", "w:0", "w:0", "w:8", "w:8"}},
        {"brush solid #00FF00", {"w:brush", "w:solid", "c:0000FF00"}},
        {"bkcolor #12abEF # comment", {"w:bkcolor", "c:00EFAB12"}},
        {"\tbkcolor\t#FF0000\t", {"w:bkcolor", "c:000000FF"}},
        {"x #FF00FF0", {"w:x"}},  // seven digits: a comment
        {"x #FF00", {"w:x"}},     // too few digits
        {"x #FF00FFz", {"w:x"}},  // no blank after the digits
        {"x #GG0000 y", {"w:x"}}, // not hex
        {"12#x", {"w:12"}},       // a '#' inside a word starts a comment
        {"   # indented comment", {}},
        {"", {}},
        {"print \"a # b\"", {"w:print", "s:a # b"}},
        {"print \"\"", {"w:print", "s:"}},
        {"print \"q\\\"q \\\\ t\\tn\\nr\\r\"", {"w:print", "s:q\"q \\ t\tn\nr\r"}},
        {"f DT_CENTER|0x4 -0x10", {"w:f", "w:DT_CENTER|0x4", "w:-0x10"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(Tokenize(c.line)), c.tokens) << c.line;
}

TEST(GdiScriptTokens, BadStringsAreErrors) {
    struct Case {
        const char* line;
        const char* message;
    };
    // These rows pass through C++ escaping first: "a\\q" reaches the tokenizer as a, backslash, q.
    // A closing quote must be followed by a blank, so even a colour may not touch it, and a quote
    // may not open in the middle of a word.
    const Case cases[] = {
        {"print \"abc", "unterminated string"},
        {"print \"abc\\", "unterminated string"},
        {"print \"a\\q\"", "bad escape '\\q' in string"},
        {"print \"a\\0\"", "bad escape '\\0' in string"},
        {"print \"a\"b", "a string must be followed by a blank"},
        {"print \"a\"#FF0000", "a string must be followed by a blank"},
        {"print ab\"c\"", "a quote inside the word 'ab'"},
    };
    // The message is searched for as a part of the whole text, so wording added around it does not
    // break a row. The lambda drops the tokens because only the error matters.
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf([&] { Tokenize(c.line); }).find(c.message), std::string::npos)
            << c.line << " -> " << ErrorOf([&] { Tokenize(c.line); });
}

TEST(GdiScriptTokens, QuoteIsTheInverseOfTheStringToken) {
    // The sample holds every character that has an escape (quote, backslash, tab, newline,
    // carriage return) and a '#', which needs none inside quotes.
    const std::string text = "say \"hi\"\t\\ and\nmore\r#1";
    EXPECT_EQ(Quote(text), "\"say \\\"hi\\\"\\t\\\\ and\\nmore\\r#1\"");
    std::vector<Token> t = Tokenize("print " + Quote(text));
    // This has to be an ASSERT, since the next line indexes t[1] and would read past the end of a
    // shorter vector.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].text, text);
}

TEST(GdiScriptArgs, Integers) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // An empty optional means the text is refused. The range is tested on the signed result, not
    // on the bit pattern: 0x80000000 is refused because it is 2147483648, while -0x80000000 fits
    // as INT32_MIN. Trailing characters refuse the whole text, so "12a" does not read as 12.
    const Case cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {"0x1F", 31},
        {"0x1f", 31},
        {"-0x10", -16},
        {"0", 0},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0x7FFFFFFF", INT32_MAX},
        {"-0x80000000", INT32_MIN},
        {"2147483648", {}},
        {"0x80000000", {}},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
        {"", {}},
        {"-", {}},
        {"0x", {}},
        {"12a", {}},
        {"0x1G", {}},
        {"1.5", {}},
        {"--1", {}},
        {"x12", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(GdiScriptArgs, ConstantsFlagsAndRops) {
    // Names and numbers may be mixed around '|', and the parts are combined by OR: DT_CENTER (0x1)
    // with DT_SINGLELINE (0x20) gives 0x21, and ETO_OPAQUE (2) with 0x4 gives 6.
    EXPECT_EQ(ArgsOf("c DT_CENTER|DT_SINGLELINE").Flags(0, Family::DrawText), 0x21u);
    EXPECT_EQ(ArgsOf("c 0|DT_CALCRECT").Flags(0, Family::DrawText), 0x400u);
    EXPECT_EQ(ArgsOf("c ETO_OPAQUE|0x4").Flags(0, Family::ExtTextOut), 6u);
    EXPECT_EQ(ArgsOf("c 0").Flags(0, Family::ExtTextOut), 0u);
    EXPECT_EQ(ArgsOf("c SRCCOPY").Rop(0), 0x00CC0020u);
    EXPECT_EQ(ArgsOf("c 0x00E20746").Rop(0), 0x00E20746u);
    EXPECT_EQ(ArgsOf("c R2_NOTXORPEN").Const(0, Family::Rop2), 10u);
    EXPECT_EQ(ArgsOf("c STRETCH_DELETESCANS").Const(0, Family::StretchMode), 3u);
    // Const passes a plain number through even when no name of the family stands for it, so a
    // command that cares about the value has to check it itself.
    EXPECT_EQ(ArgsOf("c 7").Const(0, Family::BkMode), 7u);

    struct Case {
        const char* line;
        std::function<void(const Args&)> read;
        const char* message;
    };
    // Flags refuses unknown bits as well as unknown names, so a number is no way round the list:
    // DT_TABSTOP fails by name and 0x80 by value. The empty part in "DT_CENTER||DT_LEFT" counts as
    // an unknown name. A name from another family is an error too, and names are case-sensitive.
    const Case cases[] = {
        {"c DT_TABSTOP", [](const Args& a) { a.Flags(0, Family::DrawText); },
         "unknown DrawText flag 'DT_TABSTOP'"},
        {"c 0x80", [](const Args& a) { a.Flags(0, Family::DrawText); }, "bits 0x80"},
        {"c ETO_OPAQUE|1", [](const Args& a) { a.Flags(0, Family::ExtTextOut); }, "bits 0x1"},
        {"c DT_CENTER||DT_LEFT", [](const Args& a) { a.Flags(0, Family::DrawText); },
         "unknown DrawText flag ''"},
        {"c DT_CENTER", [](const Args& a) { a.Flags(0, Family::ExtTextOut); },
         "unknown ExtTextOut flag"},
        {"c -1", [](const Args& a) { a.Flags(0, Family::DrawText); }, "unknown DrawText flag '-1'"},
        {"c -1", [](const Args& a) { a.Const(0, Family::Rop2); }, "expected a ROP2 mode"},
        {"c OPAQUE", [](const Args& a) { a.Const(0, Family::Rop2); }, "expected a ROP2 mode"},
        {"c srccopy", [](const Args& a) { a.Rop(0); }, "expected a raster operation"},
        {"c 12", [](const Args& a) { a.Color(0); }, "expected a colour #RRGGBB, got '12'"},
        {"c #FFFFFF", [](const Args& a) { a.Int(0); }, "expected an integer, got the colour"},
        {"c word", [](const Args& a) { a.Str(0); }, "expected a string in quotes, got 'word'"},
        {"c \"s\"", [](const Args& a) { a.Int(0); }, "expected an integer, got the string \"s\""},
        {"c \"s\"", [](const Args& a) { a.Name(0); }, "expected a name"},
        {"c a.b", [](const Args& a) { a.Name(0); }, "expected a name"},
        {"c 1 2", [](const Args& a) { a.Expect(3); },
         "wrong number of arguments for 'c': expected 3, got 2"},
        {"c 1 2", [](const Args& a) { a.ExpectBetween(3, 6); }, "expected 3 to 6, got 2"},
        {"c 1", [](const Args& a) { a.Int(1); }, "expected at least 2, got 1"},
    };
    for (const Case& c : cases) {
        // The line is tokenized outside ErrorOf, so a row with a bad token fails the test at once
        // instead of having its message compared.
        Args a = ArgsOf(c.line);
        std::string message = ErrorOf([&] { c.read(a); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.line << " -> " << message;
    }
}

TEST(GdiScriptArgs, NamesAreOneToSixtyOfTheAllowedCharacters) {
    EXPECT_EQ(ArgsOf("c Ab_9-z").Name(0), "Ab_9-z");
    // Sixty characters is the last length accepted and the next check takes one more. Names become
    // file names in the dump commands, which is why '/' matters here.
    EXPECT_EQ(ArgsOf("c " + std::string(60, 'n')).Name(0), std::string(60, 'n'));
    EXPECT_THROW(ArgsOf("c " + std::string(61, 'n')).Name(0), ScriptError);
    EXPECT_THROW(ArgsOf("c a/b").Name(0), ScriptError);
}

TEST(GdiScriptArgs, ColoursPrintAsRgbInUpperCase) {
    EXPECT_EQ(FormatColor(win::RGB(0x12, 0xAB, 0xFF)), "#12ABFF");
    EXPECT_EQ(FormatColor(0), "#000000");
    // CLR_INVALID has all 32 bits set. Printed from its low three bytes it would look like white,
    // #FFFFFF, so it has a text of its own.
    EXPECT_EQ(FormatColor(win::CLR_INVALID), "CLR_INVALID");
    EXPECT_EQ(FormatColor(Tokenize("#a0b1c2")[0].color), "#A0B1C2");
}
