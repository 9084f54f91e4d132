/*
 * Feeds a program queued input from a text, one command per Step. Load reads a file and hands it
 * to SetText, which splits it into lines and resets the run. Step takes the next line that is
 * neither blank nor a comment and converts it, and Run looks up its first word in commands_. The
 * built-in mouse and key commands queue events with the window system; a command reports trouble
 * by raising, which Run turns into a call of Fail. Both Fail and quit set stopped_, so Done turns
 * true and the remaining lines are not run.
 */
#include "platform/front/Script.h"
#include "platform/rtl/Charset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/image/Png.h"
#include "platform/win/user/WindowSystem.h"
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <strings.h>
#include <sys/stat.h>

namespace front {
namespace {

using win::user::Mouse;

struct KeyName {
    const char* name;
    win::UINT vk;
};
// ParseKey compares these names without regard to case. Several names may share one code, such as
// "Prior" and "PgUp".
constexpr KeyName kKeyNames[] = {
    {"Up", win::VK_UP},          {"Down", win::VK_DOWN},       {"Left", win::VK_LEFT},
    {"Right", win::VK_RIGHT},    {"Prior", win::VK_PRIOR},     {"PgUp", win::VK_PRIOR},
    {"Next", win::VK_NEXT},      {"PgDn", win::VK_NEXT},       {"Home", win::VK_HOME},
    {"End", win::VK_END},        {"Insert", win::VK_INSERT},   {"Delete", win::VK_DELETE},
    {"Tab", win::VK_TAB},        {"Return", win::VK_RETURN},   {"Enter", win::VK_RETURN},
    {"Escape", win::VK_ESCAPE},  {"Esc", win::VK_ESCAPE},      {"Back", win::VK_BACK},
    {"Backspace", win::VK_BACK}, {"Space", win::VK_SPACE},     {"Shift", win::VK_SHIFT},
    {"Ctrl", win::VK_CONTROL},   {"Control", win::VK_CONTROL}, {"Alt", win::VK_MENU},
    {"Menu", win::VK_MENU},      {"Pause", win::VK_PAUSE},     {"Capital", win::VK_CAPITAL},
};

// Modifiers go down before the key and come up after it in reverse order, so the key is pressed
// and released while they are held.
void Press(win::UINT vk, bool shift, bool ctrl, bool alt) {
    using win::user::QueueKey;
    if (shift) QueueKey(win::VK_SHIFT, true);
    if (ctrl) QueueKey(win::VK_CONTROL, true);
    if (alt) QueueKey(win::VK_MENU, true);
    QueueKey(vk, true);
    QueueKey(vk, false);
    if (alt) QueueKey(win::VK_MENU, false);
    if (ctrl) QueueKey(win::VK_CONTROL, false);
    if (shift) QueueKey(win::VK_SHIFT, false);
}

void NeedArgs(const Script::Args& a, size_t n, const char* usage) {
    if (a.size() != n) throw EConvertError(std::string("usage: ") + usage);
}

// The point is checked before anything is queued, so a bad point leaves no half-done click. The
// move comes first, to put the mouse at the point before the buttons change.
void Mice(const Script::Args& a, const char* usage, std::initializer_list<Mouse> events) {
    NeedArgs(a, 2, usage);
    win::POINT p = Script::ParsePoint(a, 0);
    win::user::QueueMouse(Mouse::Move, p.x, p.y);
    for (Mouse m : events) win::user::QueueMouse(m, p.x, p.y);
}

} // namespace

Script::Script() {
    commands_["move"] = [](const Args& a) { Mice(a, "move X Y", {}); };
    commands_["click"] = [](const Args& a) {
        Mice(a, "click X Y", {Mouse::LeftDown, Mouse::LeftUp});
    };
    commands_["dblclick"] = [](const Args& a) {
        Mice(a, "dblclick X Y", {Mouse::LeftDown, Mouse::LeftUp, Mouse::LeftDown, Mouse::LeftUp});
    };
    commands_["down"] = [](const Args& a) { Mice(a, "down X Y", {Mouse::LeftDown}); };
    commands_["up"] = [](const Args& a) { Mice(a, "up X Y", {Mouse::LeftUp}); };
    commands_["rclick"] = [](const Args& a) {
        Mice(a, "rclick X Y", {Mouse::RightDown, Mouse::RightUp});
    };
    commands_["key"] = [](const Args& a) {
        NeedArgs(a, 1, "key NAME");
        win::UINT vk;
        bool shift, ctrl, alt;
        if (!ParseKey(a[0], &vk, &shift, &ctrl, &alt))
            throw EConvertError("unknown key '" + a[0] + "'");
        Press(vk, shift, ctrl, alt);
    };
    // A character that KeyForChar can map is typed as a key press, with Shift if needed; any other
    // is queued as a character.
    commands_["type"] = [](const Args& a) {
        if (a.size() != 1 || a[0].empty()) throw EConvertError("usage: type TEXT");
        for (char c : a[0]) {
            win::UINT vk;
            bool shift;
            if (win::user::KeyForChar(c, &vk, &shift))
                Press(vk, shift, false, false);
            else
                win::user::QueueChar(c);
        }
    };
    // The handler is looked up when the command runs, so SetWaitHandler may be called after
    // construction. A negative time is refused because the cast to unsigned would make it a huge
    // one.
    commands_["wait"] = [this](const Args& a) {
        NeedArgs(a, 1, "wait MS");
        int ms = ParseInt(a[0]);
        if (ms < 0) throw EConvertError("a negative time");
        if (wait_)
            wait_(unsigned(ms));
        else
            win::user::AdvanceClock(win::DWORD(ms));
    };
    commands_["shot"] = [](const Args& a) {
        if (a.size() != 1 || a[0].empty()) throw EConvertError("usage: shot FILE.png");
        win::image::WritePng(win::gdi::Screen(), a[0]);
    };
    commands_["quit"] = [this](const Args& a) {
        NeedArgs(a, 0, "quit");
        // The exit code stays 0 here, unlike after Fail.
        stopped_ = true;
        win::PostQuitMessage(0);
    };
}

void Script::Load(const std::string& path) {
    struct stat st;
    // Opening a directory as a stream can succeed on some systems, so it is ruled out before the
    // open.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw EFilerError("cannot read the script " + path + ": it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFilerError("cannot read the script " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    SetText(path, ss.str());
}

// Starts the run afresh, clearing an earlier error or stop. The commands, the wait handler and the
// log are kept.
void Script::SetText(const std::string& name, const std::string& text) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(line);
    }
    next_ = 0;
    loaded_ = true;
    stopped_ = false;
    exitCode_ = 0;
    error_.clear();
}

void Script::AddCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

bool Script::Step() {
    while (!Done()) {
        // next_ moves on before the line runs, so during the run it is the line's number counted
        // from 1, which Fail prints.
        const std::string& line = lines_[next_++];
        size_t first = line.find_first_not_of(" \t");
        // Comments are skipped before the conversion, so they may hold characters that
        // Windows-1252 lacks.
        if (first == std::string::npos || line[first] == '#') continue;
        std::string text;
        try {
            // The offset was found in the UTF-8 line but still fits the converted one: the blanks
            // before it are one byte in both.
            text = Utf8ToWindows1252(line).substr(first);
        } catch (const EConvertError& e) {
            Fail(e.Message());
            return true;
        }
        Run(text);
        return true;
    }
    return false;
}

void Script::Run(const std::string& line) {
    size_t end = line.find_first_of(" \t");
    std::string name = line.substr(0, end);
    Args args;
    if (end != std::string::npos) {
        // "type  a" with two blanks gives the argument " a", while "type " gives none and ends in
        // the usage error.
        if (name == "type" || name == "shot") {
            // Everything after the one blank that ends the command's name, blanks included.
            if (end + 1 < line.size()) args.push_back(line.substr(end + 1));
        } else {
            std::istringstream in(line.substr(end));
            for (std::string t; in >> t;) args.push_back(t);
        }
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) return Fail("unknown command '" + name + "'");
    try {
        it->second(args);
    } catch (const Exception& e) {
        // Catching here keeps a failing command, a program's own included, from raising out of
        // Step.
        Fail(name + ": " + e.Message());
    } catch (const std::exception& e) {
        Fail(name + ": " + e.what());
    }
}

void Script::Fail(const std::string& message) {
    std::ostringstream out;
    out << name_ << ":" << next_ << ": error: " << message;
    error_ = out.str();
    if (log_) *log_ << error_ << "\n";
    stopped_ = true;
    exitCode_ = 2;
    win::PostQuitMessage(2);
}

// Strips modifier prefixes in any order, then tries the named keys, F1 to F12 and single
// characters. For "Ctrl+Shift+F2" the first pass takes "Ctrl+", the second "Shift+", and "F2"
// gives VK_F1 + 1. The flags may be set even when the result is false.
bool Script::ParseKey(const std::string& text, win::UINT* vk, bool* shift, bool* ctrl, bool* alt) {
    *shift = *ctrl = *alt = false;
    std::string rest = text;
    struct Mod {
        const char* prefix;
        bool* flag;
    } mods[] = {{"Shift+", shift}, {"Ctrl+", ctrl}, {"Alt+", alt}};
    for (bool again = true; again;) {
        again = false;
        for (const Mod& m : mods) {
            size_t n = std::char_traits<char>::length(m.prefix);
            // The text must be longer than the prefix, so a key is left over after it is cut off.
            if (rest.size() > n && strncasecmp(rest.c_str(), m.prefix, n) == 0) {
                *m.flag = true;
                rest = rest.substr(n);
                again = true;
            }
        }
    }
    for (const KeyName& k : kKeyNames) {
        if (strcasecmp(rest.c_str(), k.name) == 0) {
            *vk = k.vk;
            return true;
        }
    }
    if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() >= 2 && rest.size() <= 3) {
        int n = 0;
        auto [p, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
        // The number must reach the end of the text, so "F1x" is refused, as are "F0" and "F13". A
        // lone "F" is too short for this test and is taken as a letter below.
        if (ec == std::errc() && p == rest.data() + rest.size() && n >= 1 && n <= 12) {
            *vk = win::VK_F1 + win::UINT(n - 1);
            return true;
        }
    }
    if (rest.size() == 1) {
        char c = rest[0];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        bool s;
        // A letter whose capital needs Shift falls through to its own code below, so "a" and "A"
        // both mean the plain key. Other characters that need Shift are refused.
        if (win::user::KeyForChar(c, vk, &s) && !s) return true;
        if ((c >= 'A' && c <= 'Z')) {
            *vk = win::UINT(c);
            return true;
        }
    }
    return false;
}

int Script::ParseInt(const std::string& text) {
    int v = 0;
    // The whole text must be one decimal number that fits an int: "12x", "+5" and an empty text
    // all raise.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size())
        throw EConvertError("'" + text + "' is not a number");
    return v;
}

win::POINT Script::ParsePoint(const Args& args, size_t at) {
    if (args.size() < at + 2) throw EConvertError("a point needs X and Y");
    win::POINT p{ParseInt(args[at]), ParseInt(args[at + 1])};
    const auto& s = win::gdi::Screen();
    // The far edges are outside: on a screen 800 wide, X runs from 0 to 799.
    if (p.x < 0 || p.y < 0 || p.x >= s.width || p.y >= s.height)
        throw EConvertError("the point " + args[at] + " " + args[at + 1] +
                            " is outside the screen");
    return p;
}

} // namespace front
