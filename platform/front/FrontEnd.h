// A front end shows the screen surface and feeds the message queue. Both kinds run the input
// script of --script, one command each time the program is idle; the SDL front end also passes
// a real window's mouse and keys in, and its close box closes the program's main window.
//
// A program makes one with CreateFrontEnd before its message loop and keeps it alive while the
// loop runs; GetMessage calls the front end whenever the queue is empty.
#pragma once
#include "platform/front/Options.h"
#include "platform/front/Script.h"
#include "platform/win/WinTypes.h"
#include <iosfwd>
#include <memory>

namespace front {

class FrontEnd {
  public:
    explicit FrontEnd(const Options& options);
    virtual ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    virtual const char* Name() const = 0;
    Script& GetScript() { return script_; }
    // The window that a close of the front end's window closes; 0: the first visible
    // top-level window.
    void SetMainWindow(win::HWND window) { main_ = window; }
    win::HWND MainWindow() const;
    // 0, or 2 after a script line that could not be read.
    int ExitCode() const { return script_.ExitCode(); }

  protected:
    // Called when GetMessage finds nothing; false when nothing can come any more.
    virtual bool OnIdle() = 0;
    Script script_;

  private:
    win::HWND main_ = 0;
};

// The SDL front end when a display is there and --headless is not given, else the headless
// one; says which on log. Applies the options (screen size, settings) and loads the script
// (raises EFilerError when it cannot be read).
std::unique_ptr<FrontEnd> CreateFrontEnd(const Options& options, std::ostream& log);
std::unique_ptr<FrontEnd> CreateHeadless(const Options& options);
// Null when SDL cannot open a display.
std::unique_ptr<FrontEnd> CreateSdl(const Options& options);

} // namespace front
