// The front ends through a program's message loop: options, the script and its errors, a
// scripted run that clicks and types into a small window and takes a screenshot, and a modal
// loop answered by the script.
#include "platform/front/FrontEnd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/image/Png.h"
#include "platform/win/system/System.h"
#include "platform/win/user/User.h"
#include "platform/win/user/WindowSystem.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace win;
using namespace front;

// The D-Bus library that SDL's X11 video opens keeps one buffer it never frees.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this hook up by name, hence the C linkage. It leaves out leaks whose
    // stack matches the pattern; leaks from other code are still reported.
    return "leak:libdbus-1.so\n";
}

namespace {

constexpr HINSTANCE kInstance = 0x0400;
constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0),
                   kBlue = RGB(0, 0, 255);

// A window that stamps a 6 x 6 square where it is clicked, in the colour last typed
// (r, g or b, either case).
struct Stamp {
    POINT at;
    COLORREF color;
};
// Holds what has to be painted, not only what was clicked: WM_PAINT draws the whole list again, so
// the squares survive any repaint. SetUp empties it.
std::vector<Stamp> g_stamps;
COLORREF g_ink = kRed;

// A click only records a stamp and invalidates the window. The drawing happens in WM_PAINT, so the
// message loop has to run on before a square can show in a screenshot.
LRESULT StampProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_LBUTTONDOWN:
        // The message carries client coordinates: a click at screen 30,30 on a window placed at
        // 10,10 is stored as 20,20.
        g_stamps.push_back({{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, g_ink});
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_CHAR:
        // Setting bit 0x20 folds an ASCII capital to its small letter: 'B' (0x42) becomes 'b'
        // (0x62), so "key Shift+B" and "type b" pick the same ink.
        switch (wp | 0x20) {
        case 'r':
            g_ink = kRed;
            break;
        case 'g':
            g_ink = kGreen;
            break;
        case 'b':
            g_ink = kBlue;
            break;
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming and
        // the loop would not go idle.
        HDC dc = BeginPaint(h, &ps);
        for (const Stamp& s : g_stamps) {
            // FillRect leaves out the right and bottom edges, so a stamp at client 20,20 fills 20
            // to 25 both ways.
            RECT r{s.at.x, s.at.y, s.at.x + 6, s.at.y + 6};
            HBRUSH b = CreateSolidBrush(s.color);
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
        EndPaint(h, &ps);
        return 0;
    }
    }
    return DefWindowProc(h, m, wp, lp);
}

// A main window whose first click runs a modal dialog; the dialog ends the loop with 7 when it
// is clicked.
HWND g_main = 0;
// Counts only the clicks that reach MainProc; one made while the window is disabled does not show
// up here.
int g_mainClicks = 0;
int g_modalResult = 0;
// Starts true, so a false value after the run proves that DialogProc took its click and read the
// state.
bool g_mainEnabledInLoop = true;

LRESULT DialogProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_LBUTTONDOWN) {
        // Read while the modal loop is still running, because the owner is enabled again once the
        // loop is over.
        g_mainEnabledInLoop = IsWindowEnabled(g_main);
        user::EndModalLoop(h, 7);
        DestroyWindow(h);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

// The counter sits behind the &&, so only button-down messages raise it. Click 1 opens the dialog;
// later clicks are counted and go on to DefWindowProc.
LRESULT MainProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_LBUTTONDOWN && ++g_mainClicks == 1) {
        // The dialog covers 50 to 99 both ways, so the scripted click at 60,60 hits it and the one
        // at 20,20 falls on the owner. Passing h as the owner ties the two windows together.
        HWND d = CreateWindow("Dialog", "", WS_POPUP | WS_VISIBLE, 50, 50, 50, 50, h, 0, kInstance,
                              nullptr);
        // This call blocks inside the handling of the main window's click. The script goes on
        // feeding input to the nested loop until DialogProc ends it, and the 7 given there comes
        // back here.
        g_modalResult = user::RunModalLoop(d);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

void Register(const char* name, WNDPROC proc) {
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = kInstance;
    // By Windows convention a class may name a system colour plus one instead of a brush; the one
    // keeps colour index 0 apart from "no brush".
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClass(&wc), 0);
}

// GetMessage returns 0 on WM_QUIT, whose wParam is the exit code. The tests compare it: 0 after
// "quit" or the end of the script, 2 after a script error.
int RunLoop() {
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        // Makes WM_CHAR out of key messages; without it "key Shift+B" would never change the ink.
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return int(m.wParam);
}

class FrontTest : public ::testing::Test {
  protected:
    // The window system, the settings and the globals above outlive a single test, so each test
    // has to start by putting them back.
    void SetUp() override {
        user::ResetWindowSystem();
        ResetSettings();
        ResetSysColors();
        g_stamps.clear();
        g_ink = kRed;
        g_main = 0;
        g_mainClicks = 0;
        g_modalResult = 0;
        g_mainEnabledInLoop = true;
        // The test's name is part of the path, so tests do not overwrite each other's script and
        // screenshots.
        dir_ = std::filesystem::path(PLX_BUILD_DIR) / "front-test" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The window system is reset before the count, so a device context still open after that
        // was left behind by the test.
        user::ResetWindowSystem();
        EXPECT_EQ(gdi::OpenDCCount(), 0u);
    }
    std::string WriteScript(const std::string& text) {
        std::string path = (dir_ / "input.txt").string();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a front end opens the file. An earlier script of the same test is replaced.
        std::ofstream(path) << text;
        return path;
    }
    // Tests rely on this 200 x 150 screen: it puts the point 500,10 outside, and the centring
    // checks use its size.
    Options HeadlessWith(const std::string& script) {
        Options o;
        o.headless = true;
        o.width = 200;
        o.height = 150;
        o.script = WriteScript(script);
        return o;
    }
    std::filesystem::path dir_;
};

TEST(Options, ParseTheSharedOptionsAndLeaveTheRest) {
    const char* argv[] = {"prog",    "--screen",   "640x480",  "--winver", "3.95", "--winnt",
                          "--ctl3d", "--headless", "--script", "s.txt",    "extra"};
    Options o = ParseOptions(int(std::size(argv)), argv);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.version, WinVersion::V3_95);
    EXPECT_TRUE(o.windowsNT && o.ctl3d && o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.rest, std::vector<std::string>{"extra"});
    // With a count of 1 only the program name is seen, so the same array now yields the defaults.
    Options d = ParseOptions(1, argv);
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 600);
    EXPECT_FALSE(d.version.has_value());

    // In turn: a missing value, a size without its second half, a zero width, a height out of
    // range, a width that is no number, an unknown version and a missing script name.
    const std::vector<std::vector<const char*>> bad = {
        {"prog", "--screen"},         {"prog", "--screen", "640"},
        {"prog", "--screen", "0x10"}, {"prog", "--screen", "10x99999"},
        {"prog", "--screen", "ax10"}, {"prog", "--winver", "3.11"},
        {"prog", "--script"},
    };
    for (const auto& args : bad)
        EXPECT_THROW(ParseOptions(int(args.size()), args.data()), EConvertError) << args[1];
}

TEST_F(FrontTest, AScriptedRunClicksAndTypesIntoAWindowAndTakesAShot) {
    std::string shot = (dir_ / "shot.png").string();
    // The front end exists before the window does, yet the clicks land on it: the commands run
    // from the message loop, not on creation. The comment line and the blank line do nothing.
    auto fe = CreateHeadless(HeadlessWith("# stamps in three colours\n"
                                          "click 30 30\n"
                                          "type g\n"
                                          "click 50 30\n"
                                          "key Shift+B\n"
                                          "\n"
                                          "click 70 30\n"
                                          "shot " +
                                          shot +
                                          "\n"
                                          "quit\n"
                                          "click 90 30\n"));
    Register("Stamp", StampProc);
    CreateWindow("Stamp", "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, 0, 0, kInstance, nullptr);
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(fe->ExitCode(), 0);
    ASSERT_EQ(g_stamps.size(), 3u);             // nothing after quit
    EXPECT_EQ(g_stamps[0].at, (POINT{20, 20})); // client coordinates

    gdi::Surface png = image::ReadPng(shot);
    ASSERT_EQ(png.width, 200);
    ASSERT_EQ(png.height, 150);
    // The mask drops the pixel's top byte, which is no part of the colour.
    auto at = [&](int x, int y) { return gdi::ColorRefFromPixel(png.Row(y)[x] & 0xFFFFFF); };
    // The first stamp fills screen 30 to 35, so 35,35 is its last pixel, while 29,30 and 36,36 lie
    // just outside. The point 90,30 would be blue had the click after "quit" run.
    struct Case {
        int x, y;
        COLORREF color;
    } cases[] = {
        {30, 30, kRed},
        {35, 35, kRed},
        {36, 36, kWhite},
        {50, 30, kGreen},
        {72, 33, kBlue},
        {90, 30, kWhite},
        {29, 30, kWhite},
        {150, 100, GetSysColor(COLOR_BACKGROUND)}, // the desktop beside the window
    };
    for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST_F(FrontTest, AModalLoopIsAnsweredByTheScript) {
    auto fe = CreateHeadless(HeadlessWith("click 10 10\n" // opens the dialog
                                          "click 20 20\n" // the main window is disabled
                                          "click 60 60\n" // the dialog ends the loop
                                          "click 20 20\n" // the main window again
                                          "quit\n"));
    Register("Main", MainProc);
    Register("Dialog", DialogProc);
    g_main =
        CreateWindow("Main", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, 0, 0, kInstance, nullptr);
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(g_modalResult, 7);
    EXPECT_FALSE(g_mainEnabledInLoop);
    // The first and the last click. A count of 3 would mean that the disabled window had received
    // the one at 20,20 during the modal loop.
    EXPECT_EQ(g_mainClicks, 2);
    EXPECT_TRUE(IsWindowEnabled(g_main));
    EXPECT_EQ(user::ModalDepth(), 0);
    EXPECT_EQ(GetActiveWindow(), g_main); // the owner is active again and has the focus
    EXPECT_EQ(GetFocus(), g_main);
}

TEST_F(FrontTest, MessageBoxesAreAnsweredByTheScript) {
    // Buttons count from 0, so "press 1" on Yes, No, Cancel picks No. Tab moves from Yes to No,
    // and Shift+Tab from Abort, the first button, wraps round to Ignore, the last.
    struct Case {
        UINT type;
        const char* script;
        int expected;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, "key Return\n", IDOK},
        {MB_OK, "key Escape\n", IDOK},
        {MB_OKCANCEL, "key Escape\n", IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, "key Return\n", IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, "key Tab\nkey Return\n", IDNO},
        {MB_YESNO, "key Escape\ntype y\n", IDYES}, // no Cancel: Escape does nothing
        {MB_YESNOCANCEL, "press 1\n", IDNO},
        {MB_ABORTRETRYIGNORE, "key Shift+Tab\nkey Space\n", IDIGNORE},
        {MB_RETRYCANCEL, "press 0\n", IDRETRY},
    };
    for (const Case& c : cases) {
        // Each pass needs a clean window system, so that no window or queued input of the previous
        // box can affect the next answer.
        user::ResetWindowSystem();
        auto fe = CreateHeadless(HeadlessWith(c.script));
        HWND box = 0;
        // press N: a click in the middle of button N of the message box.
        fe->GetScript().AddCommand("press", [&](const Script::Args& a) {
            // The command runs inside the box's own modal loop, when the box is the active window.
            box = GetActiveWindow();
            RECT r;
            if (!user::MessageBoxButtonRect(box, Script::ParseInt(a.at(0)), &r))
                throw Exception("no such button");
            int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            // The events are only queued here; the box sees them when its loop reads on after the
            // command returns.
            user::QueueMouse(user::Mouse::Move, x, y);
            user::QueueMouse(user::Mouse::LeftDown, x, y);
            user::QueueMouse(user::Mouse::LeftUp, x, y);
        });
        // MessageBox pumps messages itself, so the script is played without RunLoop. Commands of
        // the test must be added before this call.
        EXPECT_EQ(MessageBox(0, "Delete record?", "Confirm", c.type), c.expected) << c.script;
        EXPECT_EQ(fe->ExitCode(), 0) << fe->GetScript().Error();
        EXPECT_EQ(user::ModalDepth(), 0);
        EXPECT_EQ(GetTopWindow(0), 0); // the box is gone
    }
    // This type names no known set of buttons, so the call returns 0 without opening a box. No
    // front end is left at this point to answer one.
    EXPECT_EQ(MessageBox(0, "bad", "", 0x0F), 0);
}

TEST_F(FrontTest, AMessageBoxIsCentredOnTheScreenAndDisablesItsOwner) {
    Register("Main", MainProc);
    g_main =
        CreateWindow("Main", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, 0, 0, kInstance, nullptr);
    auto fe = CreateHeadless(HeadlessWith("probe\nkey Return\n"));
    // The starting values all differ from what is expected below, so the checks fail if the probe
    // never runs.
    RECT r{};
    bool ownerEnabled = true;
    std::string text = "-";
    // These facts hold only while the box is up, so the probe copies them out from within its loop
    // and the test compares them afterwards.
    fe->GetScript().AddCommand("probe", [&](const Script::Args&) {
        GetWindowRect(GetActiveWindow(), &r);
        ownerEnabled = IsWindowEnabled(g_main);
        EXPECT_EQ(user::ModalLoopWindow(), GetActiveWindow());
        EXPECT_TRUE(user::ModalBoxText(&text));
    });
    EXPECT_FALSE(user::ModalBoxText(&text));
    EXPECT_EQ(MessageBox(g_main, "Saved \"all\".", "Note", MB_OK), IDOK);
    EXPECT_EQ(text, "Saved \"all\".");
    EXPECT_EQ(user::ModalLoopWindow(), 0);
    EXPECT_FALSE(user::ModalBoxText(&text));
    EXPECT_FALSE(ownerEnabled);
    // Left plus right is twice the centre, so a centred box gives 200. The 1 allows for an odd
    // width: 101 pixels at 49 end at 150, which makes 199.
    EXPECT_LE(std::abs((r.left + r.right) - 200), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - 150), 1);
    EXPECT_TRUE(IsWindowEnabled(g_main));
    EXPECT_EQ(GetActiveWindow(), g_main);
}

TEST_F(FrontTest, ALineThatCannotBeReadStopsTheRunWithItsLineNumber) {
    // The last two lines differ in kind: C5 82 is valid UTF-8 for a character the code page lacks,
    // while a lone E9 is not UTF-8 at all. Bytes count from 1 in the whole line, so E9 after "type
    // caf" is byte 9.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"click 10", "click: usage: click X Y"},
        {"click 10 x", "click: 'x' is not a number"},
        {"move 500 10", "move: the point 500 10 is outside the screen"},
        {"key Shift+Nope", "key: unknown key 'Shift+Nope'"},
        {"wait -5", "wait: a negative time"},
        {"type", "type: usage: type TEXT"},
        {"type ", "type: usage: type TEXT"},
        {"shot", "shot: usage: shot FILE.png"},
        {"type Zo\xC5\x82ty", "the character U+0142 has no Windows-1252 form"},
        {"type caf\xE9", "the text is not UTF-8 at byte 9"},
    };
    for (const Case& c : cases) {
        user::ResetWindowSystem();
        // A good command and a blank line come first, so the bad line is number 3 and blank lines
        // must be counted. Reaching the "quit" would give exit code 0 instead of 2.
        auto fe = CreateHeadless(HeadlessWith(std::string("move 1 1\n\n") + c.line + "\nquit\n"));
        std::ostringstream log;
        // The error is written while the loop runs, so the log has to be set before RunLoop.
        fe->GetScript().SetLog(&log);
        Register("Stamp", StampProc);
        CreateWindow("Stamp", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, kInstance, nullptr);
        EXPECT_EQ(RunLoop(), 2) << c.line;
        EXPECT_EQ(fe->ExitCode(), 2);
        std::string expected = (dir_ / "input.txt").string() + ":3: error: " + c.message;
        EXPECT_EQ(fe->GetScript().Error(), expected);
        EXPECT_EQ(log.str(), expected + "\n");
    }
    Options missing;
    missing.headless = true;
    // A script that does not exist and one that is a directory both fail on creation, before any
    // loop runs.
    for (std::string path : {(dir_ / "none.txt").string(), dir_.string()}) {
        missing.script = path;
        EXPECT_THROW(CreateHeadless(missing), EFilerError) << path;
    }
}

// Records the characters a window is sent.
std::string g_typed;
LRESULT TypedProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    // One byte per message, in Windows-1252, so the result can be compared with a plain byte
    // string.
    if (m == WM_CHAR) g_typed += char(wp);
    return DefWindowProc(h, m, wp, lp);
}

TEST_F(FrontTest, TypeAndShotTakeTheRestOfTheLineInWindows1252) {
    // SetUp does not reset this global, so the test does.
    g_typed.clear();
    std::string shot = (dir_ / "a shot  with blanks.png").string();
    // One blank after the command is the separator and the rest is text: three blanks in the
    // script type two. The double blank in the file name must survive in the same way.
    auto fe = CreateHeadless(HeadlessWith("type   two blanks before\n"
                                          "type caf\xC3\xA9 \xE2\x82\xAC"
                                          "5 \xE2\x80\x9Cq\xE2\x80\x9D\n"
                                          "shot " +
                                          shot + "\nquit\n"));
    Register("Typed", TypedProc);
    HWND w =
        CreateWindow("Typed", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, kInstance, nullptr);
    // Characters go to the window with the focus, and this script types without clicking first.
    SetFocus(w);
    EXPECT_EQ(RunLoop(), 0) << fe->GetScript().Error();
    // The literal is split because a hex escape takes in every hex digit after it: "\x80" followed
    // directly by 5 would read as one escape.
    EXPECT_EQ(g_typed, "  two blanks before"
                       "caf\xE9 \x80"
                       "5 \x93q\x94");
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(FrontTest, AProgramAddsItsOwnCommandsAndTheRunEndsWithTheScript) {
    auto fe = CreateHeadless(HeadlessWith("state one two\nwait 250\nstate\n"));
    std::vector<std::string> seen;
    // The command is added after the script was loaded, which works because names are looked up
    // when their line runs.
    fe->GetScript().AddCommand("state", [&](const Script::Args& a) {
        seen.push_back(std::to_string(a.size()) + "@" + std::to_string(GetTickCount()));
    });
    EXPECT_EQ(RunLoop(), 0); // no quit: the end of the script ends the loop
    // Each entry is the argument count and the tick count. The match is exact, so the clock must
    // start at 0 and move by the 250 of "wait", not by real time.
    EXPECT_EQ(seen, (std::vector<std::string>{"2@0", "0@250"}));
}

TEST_F(FrontTest, KeyNames) {
    // Virtual keys for letters are the capitals, so "x" gives 'X' and Shift is set only when
    // named. Function keys count up from VK_F1, which makes F4 VK_F1 + 3.
    struct Case {
        const char* text;
        UINT vk;
        bool shift, ctrl, alt;
    } cases[] = {
        {"Down", VK_DOWN, false, false, false},
        {"Next", VK_NEXT, false, false, false},
        {"Home", VK_HOME, false, false, false},
        {"Delete", VK_DELETE, false, false, false},
        {"Tab", VK_TAB, false, false, false},
        {"Shift+Tab", VK_TAB, true, false, false},
        {"Return", VK_RETURN, false, false, false},
        {"Escape", VK_ESCAPE, false, false, false},
        {"F2", VK_F1 + 1, false, false, false},
        {"Ctrl+Home", VK_HOME, false, true, false},
        {"Alt+F4", VK_F1 + 3, false, false, true},
        {"Ctrl+Shift+x", 'X', true, true, false},
        {"7", '7', false, false, false},
    };
    for (const Case& c : cases) {
        UINT vk = 0;
        // The flags have no starting value, so ParseKey must set all three on success, the false
        // ones included.
        bool s, ct, a;
        ASSERT_TRUE(Script::ParseKey(c.text, &vk, &s, &ct, &a)) << c.text;
        EXPECT_EQ(vk, c.vk) << c.text;
        EXPECT_EQ(s, c.shift) << c.text;
        EXPECT_EQ(ct, c.ctrl) << c.text;
        EXPECT_EQ(a, c.alt) << c.text;
    }
    UINT vk;
    bool s, ct, a;
    for (const char* bad : {"F13", "Shift+", "Nothing", "F0"})
        EXPECT_FALSE(Script::ParseKey(bad, &vk, &s, &ct, &a)) << bad;
}

// An X server for the SDL front end: the one of DISPLAY, or an Xvfb this test starts on a free
// display number and stops again.
class XServer {
  public:
    XServer() {
        // An existing display is used as it is. pid_ stays 0, so Stop leaves that server and
        // DISPLAY alone.
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            ok_ = true;
            return;
        }
        for (int n = 90; n < 110 && !ok_; ++n) {
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            // Either file marks the number as taken, so the next one is tried.
            if (std::filesystem::exists(sock) || std::filesystem::exists(lock)) continue;
            std::string display = ":" + std::to_string(n);
            const char* argv[] = {"Xvfb",       display.c_str(), "-screen", "0",
                                  "640x480x24", "-nolisten",     "tcp",     nullptr};
            // A failed start ends the search, since another display number would not help. pid_ is
            // set back to 0 because its content is unspecified after a failure.
            if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) !=
                0) {
                pid_ = 0;
                return;
            }
            // The server needs time to create its socket; this waits up to 100 x 50 ms, about 5
            // seconds.
            for (int i = 0; i < 100 && !std::filesystem::exists(sock); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!std::filesystem::exists(sock)) {
                Stop();
                continue;
            }
            // DISPLAY is set only once the socket exists, so Ok() never reports a server that did
            // not come up.
            setenv("DISPLAY", display.c_str(), 1);
            ok_ = true;
        }
    }
    ~XServer() { Stop(); }
    bool Ok() const { return ok_; }

  private:
    // Does nothing unless this object started a server, and a second call does nothing either, so
    // the constructor may call it before the destructor does.
    void Stop() {
        if (!pid_) return;
        kill(pid_, SIGTERM);
        int status;
        // Waits until the server has really ended and collects its status, so no zombie process
        // stays behind.
        waitpid(pid_, &status, 0);
        pid_ = 0;
        // The display is gone, so later tests must not find its name in the environment.
        unsetenv("DISPLAY");
    }
    pid_t pid_ = 0;
    bool ok_ = false;
};

TEST_F(FrontTest, TheSdlFrontEndRunsUnderADisplayWithAClickAndAShot) {
    // Declared before the front end, so the server is stopped only after the front end has been
    // destroyed.
    XServer x;
    ASSERT_TRUE(x.Ok()) << "no DISPLAY and Xvfb could not be started";
    std::string shot = (dir_ / "sdl.png").string();
    Options o;
    o.width = 200;
    o.height = 150;
    o.script = WriteScript("click 30 30\nshot " + shot + "\nquit\n");
    std::ostringstream log;
    {
        auto fe = CreateFrontEnd(o, log);
        // CreateFrontEnd can also return the headless front end, which would pass the checks below
        // without touching SDL; the name rules that out.
        ASSERT_STREQ(fe->Name(), "SDL") << log.str();
        EXPECT_EQ(log.str(), "front end: SDL\n");
        Register("Stamp", StampProc);
        CreateWindow("Stamp", "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 50, 0, 0, kInstance, nullptr);
        EXPECT_EQ(RunLoop(), 0);
        EXPECT_EQ(fe->ExitCode(), 0);
    }
    ASSERT_FALSE(g_stamps.empty());
    EXPECT_EQ(g_stamps[0].at, (POINT{20, 20}));
    gdi::Surface png = image::ReadPng(shot);
    // The stamp fills 30 to 35, so 32,32 is inside it and 40,40 is plain window background.
    EXPECT_EQ(gdi::ColorRefFromPixel(png.Row(32)[32] & 0xFFFFFF), kRed);
    EXPECT_EQ(gdi::ColorRefFromPixel(png.Row(40)[40] & 0xFFFFFF), kWhite);
}

TEST_F(FrontTest, WithoutADisplayOrWithHeadlessTheFrontEndIsHeadless) {
    const char* saved = std::getenv("DISPLAY");
    // A copy, because the pointer from getenv may no longer be valid once the environment is
    // changed. Below, saved only tells whether DISPLAY was set at all.
    std::string keep = saved ? saved : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::ostringstream log;
    Options o;
    // The front end is a temporary that is gone after this statement; the screen size is read
    // after that.
    EXPECT_STREQ(CreateFrontEnd(o, log)->Name(), "headless");
    EXPECT_EQ(log.str(), "front end: headless (no display)\n");
    EXPECT_EQ(gdi::Screen().width, 800);
    EXPECT_EQ(gdi::Screen().height, 600);
    if (saved) setenv("DISPLAY", keep.c_str(), 1);
    std::ostringstream log2;
    // DISPLAY is back by now if it was set, so the option has to win over a usable display, and
    // the log no longer gives a missing display as the reason.
    o.headless = true;
    EXPECT_STREQ(CreateFrontEnd(o, log2)->Name(), "headless");
    EXPECT_EQ(log2.str(), "front end: headless\n");
}

} // namespace
