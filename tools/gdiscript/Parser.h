// The drawing-script language below the commands: tokens of a line and the kinds of argument.
//
// A line is split into words, strings (decoded) and colours (#RRGGBB). A '#' outside a string
// starts a comment unless it opens a colour token. Args reads the arguments of one command by
// kind (INT, COLOR, STR, NAME, ROP, FLAGS, CONST); each mistake raises ScriptError with the
// message the player reports for that line.
#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/win/WinTypes.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gdiscript {

// A mistake in the script; the player reports it with the script's name and line.
class ScriptError : public Exception {
  public:
    using Exception::Exception;
};

enum class TokenKind { Word, String, Color };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;        // the word, or the decoded string
    win::COLORREF color = 0; // Color tokens: RGB(RR, GG, BB)
};

// Splits one line (without its line end) into tokens; raises ScriptError for a bad escape, an
// unterminated string or a quote where none may be.
std::vector<Token> Tokenize(std::string_view line);

// The string in the script's quoted form: quotes, backslash, tab, LF and CR escaped.
std::string Quote(std::string_view text);

// An INT token: decimal or 0x hexadecimal with an optional sign, within 32-bit signed range.
std::optional<int32_t> ParseInt(std::string_view text);

// Families of constant names.
enum class Family { Rop, DrawText, ExtTextOut, Rop2, PenStyle, BkMode, StretchMode };

// The value of a constant name of a family, if it is one.
std::optional<uint32_t> ConstantValue(Family family, std::string_view name);

// "#RRGGBB" for a COLORREF, or "CLR_INVALID".
std::string FormatColor(win::COLORREF color);

// The arguments of one command (the tokens after the command name).
class Args {
  public:
    // line[0] is the command word; argument 0 is line[1].
    explicit Args(std::vector<Token> line);

    const std::string& Command() const { return command_; }
    size_t Size() const { return tokens_.size(); }

    // Raise "wrong number of arguments" unless the count fits.
    void Expect(size_t count) const { ExpectBetween(count, count); }
    void ExpectBetween(size_t min, size_t max) const;

    bool IsWord(size_t i, std::string_view word) const;
    int32_t Int(size_t i) const;
    win::COLORREF Color(size_t i) const;
    const std::string& Str(size_t i) const;
    const std::string& Word(size_t i) const;
    const std::string& Name(size_t i) const; // 1 to 60 of A-Z a-z 0-9 _ -
    win::DWORD Rop(size_t i) const;
    uint32_t Flags(size_t i, Family family) const;
    uint32_t Const(size_t i, Family family) const;

    // Raises ScriptError about argument i.
    [[noreturn]] void Fail(size_t i, const std::string& what) const;

  private:
    const Token& At(size_t i) const;
    std::string command_;
    std::vector<Token> tokens_;
};

} // namespace gdiscript
