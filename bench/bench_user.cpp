// The window system's paint cycle beside FillRect of the same pixels: an 800 x 600 window with
// 48 child windows in a grid, everything invalidated and painted through WM_PAINT (the update
// regions, visible regions, paint DCs and the erase with the class brush), against one FillRect
// per window of the same area. A second pair moves one child across the others and lets the
// damage repaint, against filling the child's rectangle twice. A third shows forms of 1,000 and
// 8,000 panels (made, shown, painted and freed) against one FillRect per panel, and prints the
// cost per control of each: showing N controls costs about N times one.
#include "bench/BenchRatio.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/gdi/Gdi.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/User.h"
#include "platform/win/user/WindowSystem.h"
#include <vector>

using namespace win;

namespace {

constexpr HINSTANCE kInstance = 0x0400;
constexpr int kCols = 8, kRows = 6, kCell = 100 - 4;

struct Scene {
    HWND top = 0;
    std::vector<HWND> kids;
    Scene() {
        user::ResetWindowSystem();
        gdi::SetScreenSize(800, 600);
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = kInstance;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "BenchWindow";
        RegisterClass(&wc);
        top = CreateWindow("BenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, 0, 0,
                           kInstance, nullptr);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                kids.push_back(CreateWindow("BenchWindow", "", WS_CHILD | WS_VISIBLE, c * 100 + 2,
                                            r * 100 + 2, kCell, kCell, top, 0, kInstance, nullptr));
        user::PumpUntilIdle();
    }
    ~Scene() { user::ResetWindowSystem(); }
};

void BM_PaintCycle(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        RedrawWindow(s.top, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        user::PumpUntilIdle();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (1 + int64_t(s.kids.size())));
}

void BM_PaintCycle_FillRect(benchmark::State& state) {
    Scene s;
    HDC dc = GetDC(0);
    HBRUSH b = GetSysColorBrush(COLOR_WINDOW);
    for (auto _ : state) {
        RECT all{0, 0, 800, 600};
        FillRect(dc, &all, b);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                RECT k{c * 100 + 2, r * 100 + 2, c * 100 + 2 + kCell, r * 100 + 2 + kCell};
                FillRect(dc, &k, b);
            }
    }
    ReleaseDC(0, dc);
    state.SetItemsProcessed(int64_t(state.iterations()) * (1 + kCols * kRows));
}

void BM_MoveChild(benchmark::State& state) {
    Scene s;
    HWND moving = s.kids.front();
    int x = 2;
    for (auto _ : state) {
        x = x == 2 ? 52 : 2;
        SetWindowPos(moving, HWND_TOP, x, 2, 0, 0, SWP_NOSIZE);
        user::PumpUntilIdle();
    }
}

void BM_MoveChild_FillRect(benchmark::State& state) {
    Scene s;
    HDC dc = GetDC(0);
    HBRUSH b = GetSysColorBrush(COLOR_WINDOW);
    for (auto _ : state) {
        RECT r{2, 2, 2 + kCell + 50, 2 + kCell};
        FillRect(dc, &r, b);
    }
    ReleaseDC(0, dc);
}

// A form of `count` small panels in rows across a 1200 x 600 screen.
constexpr int kPanelW = 12, kPanelH = 6, kPanelCols = 1200 / kPanelW;

struct FormScene {
    FormScene() {
        user::ResetWindowSystem();
        gdi::SetScreenSize(1200, 600);
        FormsInitialization();
    }
    ~FormScene() {
        FormsFinalization();
        user::ResetWindowSystem();
    }
};

void PerControl(benchmark::State& state, int count) {
    state.counters["per_control"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Shows a form of `count` panels built beforehand: the windows made, shown and painted until
// the queue is idle. Building and freeing the form are not counted. The panels have the form
// as parent and no owner: an owner tells every component it holds of each one that comes or
// goes (as the class library does), which is not what is measured here.
void BM_ShowPanels(benchmark::State& state) {
    int count = int(state.range(0));
    FormScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        auto* form = new TForm(Application);
        form->SetBounds(0, 0, 1200, 600);
        for (int i = 0; i < count; ++i) {
            auto* panel = new TPanel(nullptr);
            panel->SetParent(form);
            panel->SetBounds(Integer(i % kPanelCols * kPanelW),
                             Integer(i / kPanelCols % 90 * kPanelH), kPanelW, kPanelH);
        }
        state.ResumeTiming();
        form->Show();
        Application->ProcessMessages();
        state.PauseTiming();
        delete form;
        Application->ProcessMessages();
        state.ResumeTiming();
    }
    PerControl(state, count);
}

void BM_ShowPanels_FillRect(benchmark::State& state) {
    int count = int(state.range(0));
    FormScene scene;
    HDC dc = GetDC(0);
    HBRUSH b = GetSysColorBrush(COLOR_BTNFACE);
    for (auto _ : state)
        for (int i = 0; i < count; ++i) {
            RECT r{i % kPanelCols * kPanelW, i / kPanelCols % 90 * kPanelH, 0, 0};
            r.right = r.left + kPanelW;
            r.bottom = r.top + kPanelH;
            FillRect(dc, &r, b);
        }
    ReleaseDC(0, dc);
    PerControl(state, count);
}

} // namespace

BENCHMARK(BM_ShowPanels)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowPanels_FillRect)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);
PLX_BENCH_PAIR(BM_ShowPanels, BM_ShowPanels_FillRect);
BENCHMARK(BM_PaintCycle);
BENCHMARK(BM_PaintCycle_FillRect);
BENCHMARK(BM_MoveChild);
BENCHMARK(BM_MoveChild_FillRect);
PLX_BENCH_PAIR(BM_PaintCycle, BM_PaintCycle_FillRect);
PLX_BENCH_PAIR(BM_MoveChild, BM_MoveChild_FillRect);
PLX_BENCH_MAIN();
