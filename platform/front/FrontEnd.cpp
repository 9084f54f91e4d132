/*
 * Picks the front end for a run and ties it to the message queue. The constructor applies the
 * options, loads the script and then installs the idle handler, which calls OnIdle; the destructor
 * takes the handler away. The main window is looked up afresh on each request.
 */
#include "platform/front/FrontEnd.h"
#include "platform/win/user/User.h"
#include "platform/win/user/WindowSystem.h"
#include <cstdlib>
#include <ostream>

namespace front {
namespace {

bool DisplayPresent() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

} // namespace

FrontEnd::FrontEnd(const Options& options) {
    ApplyOptions(options);
    if (!options.script.empty()) script_.Load(options.script);
    win::user::SetIdleHandler([this] { return OnIdle(); });
}

// Clears the handler, whose lambda holds this and would otherwise call a destroyed object.
FrontEnd::~FrontEnd() {
    win::user::SetIdleHandler(nullptr);
}

win::HWND FrontEnd::MainWindow() const {
    if (win::IsWindow(main_)) return main_;
    for (win::HWND h = win::GetTopWindow(0); h; h = win::GetWindow(h, win::GW_HWNDNEXT))
        if (win::IsWindowVisible(h)) return h;
    return 0;
}

std::unique_ptr<FrontEnd> CreateFrontEnd(const Options& options, std::ostream& log) {
    if (!options.headless && DisplayPresent()) {
        if (auto sdl = CreateSdl(options)) {
            log << "front end: SDL\n";
            sdl->GetScript().SetLog(&log);
            return sdl;
        }
        log << "front end: headless (SDL could not open the display)\n";
    } else {
        log << "front end: headless" << (options.headless ? "" : " (no display)") << "\n";
    }
    auto h = CreateHeadless(options);
    h->GetScript().SetLog(&log);
    return h;
}

} // namespace front
