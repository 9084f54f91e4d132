// The input script of the front ends: one command a line, fed one at a time when the program
// is idle, so that a modal loop is answered as a person would answer it.
//
//   move X Y | click X Y | dblclick X Y | down X Y | up X Y | rclick X Y   (screen points)
//   key NAME          Windows key names (Down, Next, Home, Delete, Tab, Return, Escape, F2,
//                     letters, digits) with Shift+, Ctrl+, Alt+ in front
//   type TEXT         the rest of the line after the blank that ends "type" (leading blanks
//                     included), typed key by key
//   wait MS           the clock moves on (headless) or the front end sleeps (SDL)
//   shot FILE.png     the screen as a PNG; the file name is the rest of the line, as for type
//   quit              ends the run
// A script is UTF-8 text; each line is converted to Windows-1252, the platform's character set,
// before it runs, and a character without a Windows-1252 form stops the run at its line.
// Blank lines and lines starting with # are skipped. A program adds commands of its own with
// AddCommand. A line that cannot be read stops the run: "SCRIPT:LINE: error: MESSAGE" on the
// log, a WM_QUIT with exit code 2.
#pragma once
#include "platform/win/WinTypes.h"
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace front {

class Script {
  public:
    using Args = std::vector<std::string>;
    // Raises an Exception whose message says what is wrong with the arguments.
    using Command = std::function<void(const Args&)>;

    Script();
    // Raises EFilerError when the file cannot be read (missing, a directory).
    void Load(const std::string& path);
    void SetText(const std::string& name, const std::string& text);
    void AddCommand(const std::string& name, Command command);
    void SetWaitHandler(std::function<void(unsigned)> wait) { wait_ = std::move(wait); }
    void SetLog(std::ostream* log) { log_ = log; }

    bool Loaded() const { return loaded_; }
    bool Done() const { return next_ >= lines_.size() || stopped_; }
    // Runs the next command; false when none is left.
    bool Step();
    int ExitCode() const { return exitCode_; }
    const std::string& Error() const { return error_; }
    size_t Line() const { return next_; } // the line number of the last command run

    // Key names and points, for the program's own commands.
    static bool ParseKey(const std::string& text, win::UINT* vk, bool* shift, bool* ctrl,
                         bool* alt);
    static int ParseInt(const std::string& text);              // raises EConvertError
    static win::POINT ParsePoint(const Args& args, size_t at); // two numbers on the screen

  private:
    void Run(const std::string& line);
    void Fail(const std::string& message);

    std::string name_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    bool loaded_ = false;
    bool stopped_ = false;
    int exitCode_ = 0;
    std::string error_;
    std::map<std::string, Command> commands_;
    std::function<void(unsigned)> wait_;
    std::ostream* log_ = nullptr;
};

} // namespace front
