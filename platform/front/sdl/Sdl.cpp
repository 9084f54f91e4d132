// The SDL2 front end: a window of the screen's size showing the screen surface, the real
// mouse and keyboard passed in with Windows virtual-key codes, the cursor in force shown as the
// nearest SDL system cursor, and the window's close box posting WM_CLOSE to the main window.
// The clock is the real time (SDL_GetTicks); the script's wait sleeps.
#include "platform/front/FrontEnd.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/User.h"
#include "platform/win/user/WindowSystem.h"
#include <SDL.h>
#include <algorithm>
#include <map>

namespace front {
namespace {

using win::user::CursorKind;

struct KeyMap {
    SDL_Keycode key;
    win::UINT vk;
};
// Keys whose SDL codes do not run in step with the Windows codes. Left and right Shift, Ctrl and
// Alt share one virtual key each, as do Return and the keypad's Enter.
constexpr KeyMap kKeys[] = {
    {SDLK_RETURN, win::VK_RETURN},
    {SDLK_KP_ENTER, win::VK_RETURN},
    {SDLK_ESCAPE, win::VK_ESCAPE},
    {SDLK_BACKSPACE, win::VK_BACK},
    {SDLK_TAB, win::VK_TAB},
    {SDLK_SPACE, win::VK_SPACE},
    {SDLK_UP, win::VK_UP},
    {SDLK_DOWN, win::VK_DOWN},
    {SDLK_LEFT, win::VK_LEFT},
    {SDLK_RIGHT, win::VK_RIGHT},
    {SDLK_PAGEUP, win::VK_PRIOR},
    {SDLK_PAGEDOWN, win::VK_NEXT},
    {SDLK_HOME, win::VK_HOME},
    {SDLK_END, win::VK_END},
    {SDLK_INSERT, win::VK_INSERT},
    {SDLK_DELETE, win::VK_DELETE},
    {SDLK_LSHIFT, win::VK_SHIFT},
    {SDLK_RSHIFT, win::VK_SHIFT},
    {SDLK_LCTRL, win::VK_CONTROL},
    {SDLK_RCTRL, win::VK_CONTROL},
    {SDLK_LALT, win::VK_MENU},
    {SDLK_RALT, win::VK_MENU},
    {SDLK_CAPSLOCK, win::VK_CAPITAL},
    {SDLK_PAUSE, win::VK_PAUSE},
    {SDLK_SEMICOLON, win::VK_OEM_1},
    {SDLK_EQUALS, win::VK_OEM_PLUS},
    {SDLK_COMMA, win::VK_OEM_COMMA},
    {SDLK_MINUS, win::VK_OEM_MINUS},
    {SDLK_PERIOD, win::VK_OEM_PERIOD},
    {SDLK_SLASH, win::VK_OEM_2},
    {SDLK_BACKQUOTE, win::VK_OEM_3},
    {SDLK_LEFTBRACKET, win::VK_OEM_4},
    {SDLK_BACKSLASH, win::VK_OEM_5},
    {SDLK_RIGHTBRACKET, win::VK_OEM_6},
    {SDLK_QUOTE, win::VK_OEM_7},
    {SDLK_KP_MULTIPLY, win::VK_MULTIPLY},
    {SDLK_KP_PLUS, win::VK_ADD},
    {SDLK_KP_MINUS, win::VK_SUBTRACT},
    {SDLK_KP_PERIOD, win::VK_DECIMAL},
    {SDLK_KP_DIVIDE, win::VK_DIVIDE},
};

// Runs of consecutive codes are mapped by offset, so SDLK_c gives 'A' + 2 = 'C'; the other keys
// are looked up in kKeys. A key found in neither gives 0, which Handle drops.
win::UINT VirtualKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return win::UINT('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return win::UINT('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return win::VK_F1 + win::UINT(k - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, Windows 0 to 9, so 0 has a test of its own.
    // SDLK_KP_5 gives VK_NUMPAD0 + 1 + 4, the numpad 5.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return win::VK_NUMPAD0 + 1 + win::UINT(k - SDLK_KP_1);
    if (k == SDLK_KP_0) return win::VK_NUMPAD0;
    for (const KeyMap& m : kKeys)
        if (m.key == k) return m.vk;
    return 0;
}

SDL_SystemCursor NearestCursor(CursorKind kind) {
    switch (kind) {
    case CursorKind::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorKind::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorKind::Size:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorKind::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorKind::SizeNS:
    case CursorKind::VSplit:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorKind::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorKind::SizeWE:
    case CursorKind::HSplit:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorKind::HourGlass:
        return SDL_SYSTEM_CURSOR_WAIT;
    case CursorKind::SQLWait:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    case CursorKind::NoDrop:
        return SDL_SYSTEM_CURSOR_NO;
    case CursorKind::Drag:
    case CursorKind::MultiDrag:
        return SDL_SYSTEM_CURSOR_HAND;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

class Sdl final : public FrontEnd {
  public:
    explicit Sdl(const Options& options) : FrontEnd(options) {
        script_.SetWaitHandler([this](unsigned ms) {
            SDL_Delay(ms);
            SyncClock();
        });
    }
    ~Sdl() override {
        // Open may have stopped halfway, hence the null tests. The texture goes before its
        // renderer, because destroying a renderer frees its textures too, and the window goes
        // last.
        for (auto& [kind, c] : cursors_) SDL_FreeCursor(c);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        // SDL stays initialised until the process ends: quitting it unloads the X11 and
        // D-Bus libraries it opened, with their allocations still live, and a later front end
        // would open them again.
    }

    bool Open() {
        // No screen-saver inhibition: it would bring a D-Bus connection in for nothing.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        const auto& s = win::gdi::Screen();
        // The window has the screen's size and cannot be resized, so mouse positions from SDL
        // serve as screen points without scaling.
        window_ = SDL_CreateWindow("plx", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, s.width,
                                   s.height, 0);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return false;
        // Despite its name this SDL format takes 32 bits a pixel, which matches the four bytes a
        // pixel Present passes as the row pitch.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     s.width, s.height);
        SyncClock();
        return texture_ != nullptr;
    }

    const char* Name() const override { return "SDL"; }

  protected:
    // One round of idle work: the clock, the picture and the cursor are refreshed first, then
    // either one script command runs or the real input is waited for. Returning false ends the
    // run.
    bool OnIdle() override {
        SyncClock();
        Present();
        ShowCursor();
        // Window events are taken before each command but not waited for, and only one command
        // runs a round, so the messages it causes are handled before the next one.
        if (script_.Loaded() && !script_.Done()) {
            Drain();
            script_.Step();
            return true;
        }
        // A script that failed ends the run; one that finished with exit code 0 leaves the window
        // open to the user.
        if (script_.ExitCode() != 0) return false;
        win::DWORD due = 0;
        int timeout = 50;
        // The signed difference survives the wrap of the 32-bit clock. A timer due at 1030 with
        // the clock at 1000 waits 30 ms, one due at 990 gives -10 and so 0; without a timer the
        // wait is 50 ms at most.
        if (win::user::NextTimerDue(&due))
            timeout = std::clamp(int(int32_t(due - win::GetTickCount())), 0, 50);
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, timeout)) {
            Handle(ev);
            Drain();
        }
        SyncClock();
        return true;
    }

  private:
    void SyncClock() { win::user::SetClock(SDL_GetTicks()); }

    void Drain() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) Handle(ev);
    }

    void Present() {
        const auto& s = win::gdi::Screen();
        int w = 0, h = 0;
        SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
        // The texture keeps the size it had in Open. With another screen size SDL_UpdateTexture
        // would read rows of the wrong length, perhaps past the end of the pixels, so nothing is
        // drawn.
        if (w != s.width || h != s.height) return;
        SDL_UpdateTexture(texture_, nullptr, s.px.data(), s.width * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void ShowCursor() {
        CursorKind kind = win::user::KindOfCursor(win::GetCursor());
        if (kind == shown_) return;
        shown_ = kind;
        // The reference is into the map, so a cursor made here is kept for the next time its kind
        // comes up, and freed only in the destructor.
        SDL_Cursor*& c = cursors_[kind];
        if (!c) c = SDL_CreateSystemCursor(NearestCursor(kind));
        if (c) SDL_SetCursor(c);
    }

    void Handle(const SDL_Event& ev) {
        using win::user::Mouse;
        switch (ev.type) {
        case SDL_MOUSEMOTION:
            win::user::QueueMouse(Mouse::Move, ev.motion.x, ev.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            Mouse m;
            if (ev.button.button == SDL_BUTTON_LEFT)
                m = down ? Mouse::LeftDown : Mouse::LeftUp;
            else if (ev.button.button == SDL_BUTTON_RIGHT)
                m = down ? Mouse::RightDown : Mouse::RightUp;
            else
                break;
            win::user::QueueMouse(Mouse::Move, ev.button.x, ev.button.y);
            win::user::QueueMouse(m, ev.button.x, ev.button.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (win::UINT vk = VirtualKey(ev.key.keysym.sym))
                win::user::QueueKey(vk, ev.type == SDL_KEYDOWN);
            break;
        case SDL_QUIT:
        case SDL_WINDOWEVENT:
            if (ev.type == SDL_QUIT || ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                // WM_CLOSE is only a request, which the main window may answer with a question or
                // refuse; without a main window the message loop is told to quit.
                if (win::HWND main = MainWindow())
                    win::PostMessage(main, win::WM_CLOSE, 0, 0);
                else
                    win::PostQuitMessage(0);
            }
            break;
        default:
            break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::map<CursorKind, SDL_Cursor*> cursors_;
    CursorKind shown_ = CursorKind::None;
};

} // namespace

std::unique_ptr<FrontEnd> CreateSdl(const Options& options) {
    auto sdl = std::make_unique<Sdl>(options);
    // A failed Open drops the object, whose destructor frees what was made; the caller gets null.
    if (!sdl->Open()) return nullptr;
    return sdl;
}

} // namespace front
