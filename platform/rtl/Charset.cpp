/*
 * Turns UTF-8 text into Windows-1252 bytes and maps single bytes of that set back to code points.
 * The conversion takes one code point at a time from Decode, copies it where both sets agree and
 * otherwise searches kHigh for it. Malformed input, or a character without a counterpart, ends in
 * an exception, so no partial result comes back.
 */
#include "platform/rtl/Charset.h"
#include "platform/rtl/Exceptions.h"
#include <cstdio>

namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F (0: unassigned).
constexpr uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

[[noreturn]] void BadUtf8(size_t at) {
    throw EConvertError("the text is not UTF-8 at byte " + std::to_string(at + 1));
}

// The code point of the UTF-8 sequence at `at`, moving `at` past it.
uint32_t Decode(std::string_view s, size_t& at) {
    const size_t start = at;
    uint8_t b = uint8_t(s[at++]);
    if (b < 0x80) return b;
    int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (more < 0 || b >= 0xF5) BadUtf8(start);
    // The lead byte keeps 6 - more bits of the value: 0xE2 with more = 2 leaves 2, and the bytes
    // 0x82 0xAC then make it 0x20AC.
    uint32_t cp = b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= s.size() || (uint8_t(s[at]) & 0xC0) != 0x80) BadUtf8(start);
        cp = cp << 6 | (uint8_t(s[at++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[more] || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) BadUtf8(start);
    return cp;
}

} // namespace

uint32_t Windows1252ToUnicode(uint8_t ch) {
    return ch >= 0x80 && ch < 0xA0 ? kHigh[ch - 0x80] : ch;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        uint32_t cp = Decode(utf8, at);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += char(cp);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i)
            if (kHigh[i] == cp) found = i;
        if (found < 0) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", unsigned(cp));
            throw EConvertError(std::string("the character ") + name + " has no Windows-1252 form");
        }
        // The index gives the byte: U+2019 is entry 18 and becomes 0x92. The zero entries cannot
        // match, since U+0000 was copied above.
        out += char(0x80 + found);
    }
    return out;
}
