// The raster core beside memset/memcpy of the same bytes: solid fills, plain copies, the
// masked copy 0x00E20746 and mono-to-colour expansion, on a 1024 x 768 colour surface.
#include "bench/BenchRatio.h"
#include "platform/win/gdi/Gdi.h"
#include <cstring>
#include <vector>

using namespace win;

namespace {

// Times drawing calls that cover a whole colour surface against memset or memcpy of the same
// number of bytes. Each benchmark prepares its contexts, brushes and buffers before the loop, so
// only the drawing or copying is timed, and then reports through Finish. The three blits run
// through BlitBench with a different source depth or raster operation, and all three are paired
// with the one memcpy baseline.
constexpr int kW = 1024, kH = 768;
constexpr size_t kBytes = size_t(kW) * kH * 4;

struct Dc {
    HDC dc;
    HBITMAP bmp, old;
    explicit Dc(bool mono) {
        dc = CreateCompatibleDC(0);
        // A new memory context holds a monochrome bitmap, so the colour bitmap is matched to the
        // screen instead.
        bmp = mono ? CreateBitmap(kW, kH, 1, 1, nullptr) : CreateCompatibleBitmap(GetDC(0), kW, kH);
        old = HBITMAP(SelectObject(dc, bmp));
    }
    ~Dc() {
        // The bitmap leaves the context first, because a bitmap that is still selected cannot be
        // deleted.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
};

void Finish(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
    state.SetItemsProcessed(int64_t(state.iterations()) * kW * kH);
}

void BM_FillRect(benchmark::State& state) {
    Dc d(false);
    HBRUSH b = CreateSolidBrush(RGB(0x30, 0x70, 0xB0));
    RECT r{0, 0, kW, kH};
    for (auto _ : state) {
        FillRect(d.dc, &r, b);
        benchmark::ClobberMemory();
    }
    DeleteObject(b);
    Finish(state);
}

void BM_FillRect_memset(benchmark::State& state) {
    std::vector<uint32_t> px(size_t(kW) * kH);
    for (auto _ : state) {
        std::memset(px.data(), 0x5A, kBytes);
        benchmark::DoNotOptimize(px.data());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

void BlitBench(benchmark::State& state, bool monoSource, DWORD rop) {
    Dc src(monoSource), dst(false);
    // White is all ones in the source. DSPDxax computes D ^ (S & (P ^ D)), so ones take the brush
    // and zeros keep the destination; the left 512 columns turn brush-coloured in the masked run.
    PatBlt(src.dc, 0, 0, kW / 2, kH, WHITENESS);
    HGDIOBJ old = SelectObject(dst.dc, CreateSolidBrush(RGB(0xF0, 0xC0, 0x00)));
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kW, kH, src.dc, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    // Putting the old brush back returns the solid one, which can then be deleted.
    DeleteObject(SelectObject(dst.dc, old));
    Finish(state);
}

void BM_BitBlt_SRCCOPY(benchmark::State& state) {
    BlitBench(state, false, SRCCOPY);
}
void BM_BitBlt_DSPDxax(benchmark::State& state) {
    BlitBench(state, false, DSPDxax);
}
void BM_BitBlt_MonoToColor(benchmark::State& state) {
    BlitBench(state, true, SRCCOPY);
}

void BM_Blit_memcpy(benchmark::State& state) {
    std::vector<uint32_t> a(size_t(kW) * kH, 1), b(size_t(kW) * kH);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    Finish(state);
}

} // namespace

BENCHMARK(BM_FillRect);
BENCHMARK(BM_FillRect_memset);
BENCHMARK(BM_BitBlt_SRCCOPY);
BENCHMARK(BM_BitBlt_DSPDxax);
BENCHMARK(BM_BitBlt_MonoToColor);
BENCHMARK(BM_Blit_memcpy);
PLX_BENCH_PAIR(BM_FillRect, BM_FillRect_memset);
PLX_BENCH_PAIR(BM_BitBlt_SRCCOPY, BM_Blit_memcpy);
PLX_BENCH_PAIR(BM_BitBlt_DSPDxax, BM_Blit_memcpy);
PLX_BENCH_PAIR(BM_BitBlt_MonoToColor, BM_Blit_memcpy);
PLX_BENCH_MAIN();
