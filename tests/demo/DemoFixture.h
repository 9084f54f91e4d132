// The demonstration's test material: a fresh sample database per test process under an alias
// file of its own (edits reach neither the build's database nor a later test), and the main
// form made in the test process the way the program makes it, its message boxes recorded.
#pragma once
#include "demo/PLXUnitA.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"
#include "tests/RunProgram.h"
#include "tools/mkdemodb/DemoDb.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace demotest {

namespace fs = std::filesystem;

// A scratch directory of this process under the build tree.
inline fs::path ScratchDir(const std::string& name) {
    fs::path dir =
        fs::path(PLX_BUILD_DIR) / "test-out" / "demo" / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A fresh sample database in DIR/db and the alias file DIR/aliases.txt naming it DBDEMOS.
inline std::string MakeAliasedDatabase(const fs::path& dir) {
    fs::create_directories(dir / "db");
    demodb::MakeDemoDatabase((dir / "db").string());
    std::ofstream(dir / "aliases.txt") << "DBDEMOS = db\n";
    return (dir / "aliases.txt").string();
}

// ---- plxdemo run headless ----

struct DemoRun {
    int status;
    std::vector<std::string> lines; // standard output, a line each
};

// Runs plxdemo headless in `dir` with the alias file and the script.
inline DemoRun RunDemo(const fs::path& dir, const std::string& aliases, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    std::string command = "cd '" + dir.string() + "' && PLX_ALIASES='" + aliases + "' " +
                          PLX_DEMO_EXE + " --headless --script script.txt 2>stderr.txt";
    const ProgramRun run = RunProgram(command);
    const std::string& out = run.out;
    DemoRun r{run.status, {}};
    for (size_t at = 0; at < out.size();) {
        size_t nl = out.find('\n', at);
        if (nl == std::string::npos) nl = out.size();
        r.lines.push_back(out.substr(at, nl - at));
        at = nl + 1;
    }
    return r;
}

// ---- the form in the test process ----

// The boxes the application showed, their texts in order; each is answered with OK.
inline std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
}
inline int RecordBox(win::HWND, const char* text, const char*, win::UINT) {
    Boxes().push_back(text ? text : "");
    return win::IDOK;
}

// The units' start-up of the program, in its order, the form unit last.
inline bool StartDemoUnits() {
    InitPlatformUnits();
    return InitPLXUnitA();
}

// The main form over a fresh database, made as the program makes it, on an 800 x 600 screen.
class DemoFormTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static const std::string aliases = MakeAliasedDatabase(ScratchDir("form"));
        setenv("PLX_ALIASES", aliases.c_str(), 1);
    }
    void SetUp() override {
        win::user::ResetWindowSystem();
        win::ResetSysColors();
        win::ResetSettings();
        ChooseSettings();
        win::gdi::SetScreenSize(800, 600);
        Boxes().clear();
        savedBoxProc_ = TApplication::MessageBoxProc;
        TApplication::MessageBoxProc = RecordBox;
        savedNote_ = RunTimePageNote;
        ASSERT_TRUE(StartDemoUnits());
        Application->SetTitle("PLX Demo");
        Application->CreateForm(Form1);
        Form1->Show();
        Pump();
    }
    void TearDown() override {
        FormsFinalization();
        Form1 = nullptr;
        TApplication::MessageBoxProc = savedBoxProc_;
        RunTimePageNote = savedNote_;
        win::user::ResetWindowSystem();
    }
    // The system settings the units start under (a test of another look sets its own here).
    virtual void ChooseSettings() {}
    static void Pump() { Application->ProcessMessages(); }
    // A page change as the user makes it: the tab strip's tab.
    static void ShowPage(int Page) {
        Form1->TabSet1->SetTabIndex(Page);
        Pump();
    }

  private:
    TApplication::TMessageBoxProc savedBoxProc_ = nullptr;
    String savedNote_;
};

// The form worked through the window system's input: clicks, keys, modal dialogs answered.
class DemoInputTest : public DemoFormTest {
  protected:
    void TearDown() override {
        win::user::SetIdleHandler(nullptr);
        DemoFormTest::TearDown();
    }
    // A click, a second after the last one (two quick clicks at one place would be a double
    // click).
    static void QueueClick(win::POINT p) {
        win::user::AdvanceClock(1000);
        win::user::QueueMouse(win::user::Mouse::Move, p.x, p.y);
        win::user::QueueMouse(win::user::Mouse::LeftDown, p.x, p.y);
        win::user::QueueMouse(win::user::Mouse::LeftUp, p.x, p.y);
    }
    // A click at a point of the control (its middle by default).
    static void Click(TControl* c, int x = -1, int y = -1) {
        QueueClick(c->ClientToScreen({x < 0 ? c->Width() / 2 : x, y < 0 ? c->Height() / 2 : y}));
        Pump();
    }
    // A key press, with Shift held about it when shift.
    static void Key(win::UINT vk, bool shift = false) {
        if (shift) win::user::QueueKey(win::VK_SHIFT, true);
        win::user::QueueKey(vk, true);
        win::user::QueueKey(vk, false);
        if (shift) win::user::QueueKey(win::VK_SHIFT, false);
        Pump();
    }
    // Answers the next modal dialog, once it is up, with Key (Return: OK, Escape: Cancel),
    // after the keys of Before.
    static void AnswerDialog(std::vector<win::UINT> Before, win::UINT Key) {
        auto done = std::make_shared<bool>(false);
        win::user::SetIdleHandler([Before, Key, done] {
            if (*done || !win::user::Idle()) return false;
            win::HWND box = win::GetActiveWindow();
            if (!box || box == Form1->Handle()) return false;
            for (win::UINT k : Before) win::user::QueueKey(k, true), win::user::QueueKey(k, false);
            win::user::QueueKey(Key, true);
            win::user::QueueKey(Key, false);
            *done = true;
            return true;
        });
    }
};

} // namespace demotest
