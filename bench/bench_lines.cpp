// Lines and rectangles beside baselines of the same pixels: memset of the pixels a line covers,
// and FillRect of the area a rectangle covers.
#include "BenchRatio.h"
#include "platform/win/gdi/Gdi.h"
#include <cstring>
#include <vector>

using namespace win;

namespace {

// A memory DC with a 1024 by 768 bitmap selected into it. The members are initialized in the order
// declared, so old must stay last: it needs both dc and bm.
struct Target {
    HDC dc = CreateCompatibleDC(0);
    // The bitmap is made to match the screen DC, not dc, because a new memory DC holds a
    // one-colour bitmap and would pass that format on.
    HBITMAP bm = CreateCompatibleBitmap(GetDC(0), 1024, 768);
    HGDIOBJ old = SelectObject(dc, bm);
    ~Target() {
        // The bitmap has to be out of the DC before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
};

void BM_LineTo_Horizontal(benchmark::State& state) {
    Target t;
    const int n = int(state.range(0));
    for (auto _ : state) {
        MoveToEx(t.dc, 0, 100, nullptr);
        // LineTo leaves out the end point, so pixels 0 to n - 1 are drawn: n in all, as many as
        // the memset writes.
        LineTo(t.dc, n, 100);
        benchmark::ClobberMemory();
    }
}

void BM_LineTo_Diagonal(benchmark::State& state) {
    Target t;
    const int n = int(state.range(0));
    for (auto _ : state) {
        MoveToEx(t.dc, 0, 0, nullptr);
        // The line is longer in x than in y, so it too covers n pixels; for n = 512 it ends at
        // (512, 384), within the bitmap.
        LineTo(t.dc, n, n * 3 / 4);
        benchmark::ClobberMemory();
    }
}

void BM_LineTo_Wide5(benchmark::State& state) {
    Target t;
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(200, 0, 0));
    HGDIOBJ old = SelectObject(t.dc, pen);
    const int n = int(state.range(0));
    for (auto _ : state) {
        // Starting at x = 4 leaves room on the bitmap for the rounded end of the 5-wide pen.
        MoveToEx(t.dc, 4, 100, nullptr);
        LineTo(t.dc, 4 + n, 100);
        benchmark::ClobberMemory();
    }
    SelectObject(t.dc, old);
    DeleteObject(pen);
}

// Baseline: writing the same number of 32-bit pixels, `rows` rows of n.
template <int rows> void BM_Line_memset(benchmark::State& state) {
    std::vector<uint32_t> px(size_t(1024) * 768);
    const size_t n = size_t(state.range(0));
    for (auto _ : state) {
        // Rows lie 1024 pixels apart, as in the bitmap. For n = 512 and five rows, each turn
        // writes 5 times 2,048 bytes.
        for (int r = 0; r < rows; ++r) std::memset(px.data() + size_t(r) * 1024, 0x40, n * 4);
        benchmark::ClobberMemory();
    }
}

void BM_Rectangle(benchmark::State& state) {
    Target t;
    const int n = int(state.range(0));
    for (auto _ : state) {
        // Draws the outline with the DC's default pen and fills the inside with its default white
        // brush, so the baseline of the same size fills with white.
        Rectangle(t.dc, 10, 10, 10 + n, 10 + n);
        benchmark::ClobberMemory();
    }
}

void BM_Rectangle_FillRect(benchmark::State& state) {
    Target t;
    const int n = int(state.range(0));
    const RECT r{10, 10, 10 + n, 10 + n};
    for (auto _ : state) {
        FillRect(t.dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_LineTo_Horizontal)->Arg(64)->Arg(512);
BENCHMARK(BM_LineTo_Diagonal)->Arg(64)->Arg(512);
BENCHMARK(BM_Line_memset<1>)->Arg(64)->Arg(512);
BENCHMARK(BM_LineTo_Wide5)->Arg(64)->Arg(512);
BENCHMARK(BM_Line_memset<5>)->Arg(64)->Arg(512);
BENCHMARK(BM_Rectangle)->Arg(32)->Arg(256);
BENCHMARK(BM_Rectangle_FillRect)->Arg(32)->Arg(256);
// Runs are matched by argument: BM_LineTo_Horizontal/64 is divided by BM_Line_memset<1>/64. Both
// sides need the same Arg values, or no ratio is printed for that size.
PLX_BENCH_PAIR(BM_LineTo_Horizontal, BM_Line_memset<1>);
PLX_BENCH_PAIR(BM_LineTo_Diagonal, BM_Line_memset<1>);
PLX_BENCH_PAIR(BM_LineTo_Wide5, BM_Line_memset<5>);
PLX_BENCH_PAIR(BM_Rectangle, BM_Rectangle_FillRect);
PLX_BENCH_MAIN();
