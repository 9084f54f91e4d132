// Tokens, constant names and argument kinds of the drawing-script language.
#include "tools/gdiscript/Parser.h"
#include <array>
#include <cstdio>

namespace gdiscript {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character IsHex has accepted, since anything outside the first two ranges is taken as
// 'A' to 'F'. Both callers test with IsHex first.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// A '#' at pos opens a colour token when six hex digits follow and then a blank or the end.
bool IsColorAt(std::string_view line, size_t pos) {
    // pos + 7 is the index just past the sixth digit, so this test keeps the reads below inside
    // the line. For "#12345" at position 0 the size is 6, the result is false, and Tokenize takes
    // the '#' as a comment.
    if (pos + 7 > line.size()) return false;
    for (size_t k = 1; k <= 6; ++k)
        if (!IsHex(line[pos + k])) return false;
    return pos + 7 == line.size() || IsBlank(line[pos + 7]);
}

// ConstantValue returns the first row whose name matches, so names must be unique within one
// table. Several names may share a value.
struct Named {
    std::string_view name;
    uint32_t value;
};

constexpr Named kRops[] = {
    {"SRCCOPY", 0x00CC0020},     {"SRCPAINT", 0x00EE0086},  {"SRCAND", 0x008800C6},
    {"SRCINVERT", 0x00660046},   {"SRCERASE", 0x00440328},  {"NOTSRCCOPY", 0x00330008},
    {"NOTSRCERASE", 0x001100A6}, {"MERGECOPY", 0x00C000CA}, {"MERGEPAINT", 0x00BB0226},
    {"PATCOPY", 0x00F00021},     {"PATPAINT", 0x00FB0A09},  {"PATINVERT", 0x005A0049},
    {"DSTINVERT", 0x00550009},   {"BLACKNESS", 0x00000042}, {"WHITENESS", 0x00FF0062},
};
// DT_TOP and DT_LEFT are 0: a script may write them, but they add no bits in Flags. The other
// values together make 0xF7F, the mask given in InfoOf, so a new flag here needs its bit there
// too.
constexpr Named kDrawText[] = {
    {"DT_TOP", 0},
    {"DT_LEFT", 0},
    {"DT_CENTER", 0x1},
    {"DT_RIGHT", 0x2},
    {"DT_VCENTER", 0x4},
    {"DT_BOTTOM", 0x8},
    {"DT_WORDBREAK", 0x10},
    {"DT_SINGLELINE", 0x20},
    {"DT_EXPANDTABS", 0x40},
    {"DT_NOCLIP", 0x100},
    {"DT_EXTERNALLEADING", 0x200},
    {"DT_CALCRECT", 0x400},
    {"DT_NOPREFIX", 0x800},
};
constexpr Named kExtTextOut[] = {{"ETO_OPAQUE", 2}, {"ETO_CLIPPED", 4}};
constexpr Named kRop2[] = {
    {"R2_BLACK", 1},      {"R2_NOTMERGEPEN", 2},  {"R2_MASKNOTPEN", 3}, {"R2_NOTCOPYPEN", 4},
    {"R2_MASKPENNOT", 5}, {"R2_NOT", 6},          {"R2_XORPEN", 7},     {"R2_NOTMASKPEN", 8},
    {"R2_MASKPEN", 9},    {"R2_NOTXORPEN", 10},   {"R2_NOP", 11},       {"R2_MERGENOTPEN", 12},
    {"R2_COPYPEN", 13},   {"R2_MERGEPENNOT", 14}, {"R2_MERGEPEN", 15},  {"R2_WHITE", 16},
};
constexpr Named kPenStyles[] = {{"solid", 0}, {"PS_SOLID", 0}, {"null", 5}, {"PS_NULL", 5}};
constexpr Named kBkModes[] = {{"TRANSPARENT", 1}, {"OPAQUE", 2}};
constexpr Named kStretchModes[] = {
    {"BLACKONWHITE", 1},    {"STRETCH_ANDSCANS", 1}, {"WHITEONBLACK", 2},
    {"STRETCH_ORSCANS", 2}, {"COLORONCOLOR", 3},     {"STRETCH_DELETESCANS", 3},
};

// Points at one of the constant tables above and owns nothing. The text in what is a singular
// noun, because Flags appends an "s" to it in its messages.
struct FamilyInfo {
    std::string_view what; // for messages
    const Named* names;
    size_t count;
    uint32_t allowedBits; // FLAGS: bits outside are an error (all bits allowed: ~0)
};

// Takes the row count from the array type, so a table can grow without a separate count to update.
template <size_t N>
constexpr FamilyInfo Info(std::string_view what, const Named (&t)[N], uint32_t bits = ~0u) {
    return {what, t, N, bits};
}

// The Family value is the index into this table, so the rows must stand in the order of the enum:
// Family::Rop2 is 3 and picks the fourth row. A new family needs its row at the matching place and
// a larger array size.
const FamilyInfo& InfoOf(Family f) {
    static const std::array<FamilyInfo, 7> table = {
        Info("raster operation", kRops),
        Info("DrawText flag", kDrawText, 0xF7F),
        Info("ExtTextOut flag", kExtTextOut, 0x6),
        Info("ROP2 mode", kRop2),
        Info("pen style", kPenStyles),
        Info("background mode", kBkModes),
        Info("stretch mode", kStretchModes),
    };
    return table[size_t(f)];
}

std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", unsigned(v));
    return buf;
}

} // namespace

// Makes one pass with i as the read position. Each branch either moves i past what it consumed or
// ends the scan, so a blank line or one with only a comment gives an empty list. Args later takes
// the first token as the command.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            if (!IsColorAt(line, i)) break; // a comment to the end of the line
            Token t{TokenKind::Color, std::string(line.substr(i, 7)), 0};
            int v[6];
            for (int k = 0; k < 6; ++k) v[k] = HexValue(line[i + 1 + k]);
            // Two hex digits make each channel: "#FF8000" gives 15 * 16 + 15 = 255 for red, 8 * 16
            // + 0 = 128 for green and 0 for blue.
            t.color = win::RGB(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
            tokens.push_back(std::move(t));
            i += 7;
            continue;
        }
        if (line[i] == '"') {
            Token t{TokenKind::String, {}, 0};
            ++i;
            bool closed = false;
            while (i < n) {
                // i moves on before the character is examined, so after the closing quote it
                // already stands on the character the check after the loop must see.
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    t.text += c;
                    continue;
                }
                if (i >= n) break; // a backslash at the end: unterminated
                char e = line[i++];
                switch (e) {
                case '"':
                    t.text += '"';
                    break;
                case '\\':
                    t.text += '\\';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'n':
                    t.text += '\n';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                // Quote writes just the five escapes accepted here, so whatever it produces can be
                // read back as the same text.
                default:
                    throw ScriptError(std::string("bad escape '\\") + e + "' in string");
                }
            }
            if (!closed) throw ScriptError("unterminated string");
            // Adjacent strings such as "a""b" are refused, and so is a comment that touches the
            // closing quote: it needs a blank before its '#'.
            if (i < n && !IsBlank(line[i]))
                throw ScriptError("a string must be followed by a blank or the end of the line");
            tokens.push_back(std::move(t));
            continue;
        }
        // A word runs to the next blank; a '#' inside it starts a comment.
        size_t start = i;
        // The first character is neither a blank, a '#' nor a quote, as the branches above have
        // dealt with those. A word therefore has at least one character.
        while (i < n && !IsBlank(line[i]) && line[i] != '#') {
            if (line[i] == '"')
                throw ScriptError("a quote inside the word '" +
                                  std::string(line.substr(start, i - start)) + "'");
            ++i;
        }
        tokens.push_back({TokenKind::Word, std::string(line.substr(start, i - start)), 0});
        // A colour is recognised only at the start of a token, so "pen#FF0000" gives the word
        // "pen" and the rest is a comment.
        if (i < n && line[i] == '#') break;
    }
    return tokens;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

// Reads the sign first, then the optional 0x prefix, then digits, so "-0x10" gives -16. Nothing
// may follow the digits; any other character yields nullopt.
std::optional<int32_t> ParseInt(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // Needs at least one character after the prefix. A bare "0x" stays decimal and is refused at
    // the 'x'.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Catches empty text and a sign with nothing behind it.
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        int d;
        if (base == 16 && IsHex(c))
            d = HexValue(c);
        else if (c >= '0' && c <= '9')
            d = c - '0';
        else
            return std::nullopt;
        v = v * base + d;
        // Checked at every digit so that a long number cannot overflow the 64-bit sum. The limit
        // is one above INT32_MAX because 2147483648 is valid with a minus sign; without one, the
        // range check after the loop refuses it.
        if (v > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return int32_t(v);
}

// The match is exact and respects case, so "srccopy" is not found.
std::optional<uint32_t> ConstantValue(Family family, std::string_view name) {
    const FamilyInfo& info = InfoOf(family);
    for (size_t k = 0; k < info.count; ++k)
        if (info.names[k].name == name) return info.names[k].value;
    return std::nullopt;
}

std::string FormatColor(win::COLORREF c) {
    // Must come first: CLR_INVALID has all bits set and would otherwise print as the ordinary
    // colour #FFFFFF.
    if (c == win::CLR_INVALID) return "CLR_INVALID";
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(win::GetRValue(c)),
                  unsigned(win::GetGValue(c)), unsigned(win::GetBValue(c)));
    return buf;
}

// ---- Args -----------------------------------------------------------------------------------

Args::Args(std::vector<Token> line) {
    // An empty line is refused here, which also keeps line.begin() + 1 valid below.
    if (line.empty() || line[0].kind != TokenKind::Word)
        throw ScriptError("a line must start with a command name");
    command_ = line[0].text;
    tokens_.assign(std::make_move_iterator(line.begin() + 1), std::make_move_iterator(line.end()));
}

void Args::ExpectBetween(size_t min, size_t max) const {
    if (tokens_.size() >= min && tokens_.size() <= max) return;
    std::string want = min == max        ? std::to_string(min)
                       : max == SIZE_MAX ? "at least " + std::to_string(min)
                                         : std::to_string(min) + " to " + std::to_string(max);
    throw ScriptError("wrong number of arguments for '" + command_ + "': expected " + want +
                      ", got " + std::to_string(tokens_.size()));
}

// Indexes count from 0 in the code but from 1 in the message, so a failure at index 0 is reported
// as argument 1.
void Args::Fail(size_t i, const std::string& what) const {
    throw ScriptError("argument " + std::to_string(i + 1) + " of '" + command_ + "': " + what);
}

const Token& Args::At(size_t i) const {
    // When i is past the end, the count is below i + 1, so this call always throws and the access
    // below is not reached. A read of index 2 with two arguments reports "expected at least 3, got
    // 2".
    if (i >= tokens_.size()) ExpectBetween(i + 1, SIZE_MAX);
    return tokens_[i];
}

namespace {
// Strings go through Quote so that tabs and line breaks in them appear as escapes and the error
// stays on one line.
std::string Shown(const Token& t) {
    switch (t.kind) {
    case TokenKind::String:
        return "the string " + Quote(t.text);
    case TokenKind::Color:
        return "the colour " + t.text;
    default:
        return "'" + t.text + "'";
    }
}
} // namespace

// A missing argument gives false instead of an error, so optional trailing words can be tested
// without checking Size first.
bool Args::IsWord(size_t i, std::string_view word) const {
    return i < tokens_.size() && tokens_[i].kind == TokenKind::Word && tokens_[i].text == word;
}

int32_t Args::Int(size_t i) const {
    const Token& t = At(i);
    std::optional<int32_t> v;
    if (t.kind == TokenKind::Word) v = ParseInt(t.text);
    // Fail never returns, so v holds a value when it is dereferenced.
    if (!v) Fail(i, "expected an integer, got " + Shown(t));
    return *v;
}

win::COLORREF Args::Color(size_t i) const {
    const Token& t = At(i);
    if (t.kind != TokenKind::Color) Fail(i, "expected a colour #RRGGBB, got " + Shown(t));
    return t.color;
}

const std::string& Args::Str(size_t i) const {
    const Token& t = At(i);
    if (t.kind != TokenKind::String) Fail(i, "expected a string in quotes, got " + Shown(t));
    return t.text;
}

const std::string& Args::Word(size_t i) const {
    const Token& t = At(i);
    if (t.kind != TokenKind::Word) Fail(i, "expected a word, got " + Shown(t));
    return t.text;
}

// The allowed set has no '/', '.' or blank, so a name cannot contain a path separator or an
// extension.
const std::string& Args::Name(size_t i) const {
    const Token& t = At(i);
    bool ok = t.kind == TokenKind::Word && !t.text.empty() && t.text.size() <= 60;
    for (char c : t.text)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-');
    if (!ok) Fail(i, "expected a name (1 to 60 of A-Z a-z 0-9 _ -), got " + Shown(t));
    return t.text;
}

// Names are tried before numbers. Negative integers are accepted and keep their bit pattern, so -1
// becomes 0xFFFFFFFF; Const and Flags refuse them.
win::DWORD Args::Rop(size_t i) const {
    const Token& t = At(i);
    if (t.kind == TokenKind::Word) {
        if (auto v = ConstantValue(Family::Rop, t.text)) return *v;
        if (auto v = ParseInt(t.text)) return win::DWORD(uint32_t(*v));
    }
    Fail(i, "expected a raster operation, got " + Shown(t));
}

uint32_t Args::Const(size_t i, Family family) const {
    const Token& t = At(i);
    if (t.kind == TokenKind::Word) {
        if (auto v = ConstantValue(family, t.text)) return *v;
        if (auto v = ParseInt(t.text); v && *v >= 0) return uint32_t(*v);
    }
    Fail(i, "expected a " + std::string(InfoOf(family).what) + ", got " + Shown(t));
}

// Splits the word at each '|' and ORs the parts, which may be names or non-negative integers:
// "DT_CENTER|0x20" gives 0x1 | 0x20 = 0x21. Blanks around the bar would split the word into
// several tokens.
uint32_t Args::Flags(size_t i, Family family) const {
    const Token& t = At(i);
    const FamilyInfo& info = InfoOf(family);
    if (t.kind != TokenKind::Word)
        Fail(i, "expected " + std::string(info.what) + "s, got " + Shown(t));
    uint32_t bits = 0;
    std::string_view rest = t.text;
    while (true) {
        size_t bar = rest.find('|');
        // Without a further bar, find returns npos and substr takes all that is left. An empty
        // part, as in "DT_LEFT|", is neither a name nor a number and raises an error.
        std::string_view part = rest.substr(0, bar);
        std::optional<uint32_t> v = ConstantValue(family, part);
        if (!v)
            if (auto n = ParseInt(part); n && *n >= 0) v = uint32_t(*n);
        if (!v) Fail(i, "unknown " + std::string(info.what) + " '" + std::string(part) + "'");
        bits |= *v;
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    // Mostly catches numbers, since the names lie within the mask: 0x10 for ExtTextOut is outside
    // 0x6 and is reported as bits 0x10. Families with the default mask pass everything.
    if (bits & ~info.allowedBits)
        Fail(i,
             "bits " + Hex(bits & ~info.allowedBits) + " are not " + std::string(info.what) + "s");
    return bits;
}

} // namespace gdiscript
