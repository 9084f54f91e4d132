// Text output beside memcpy of the same pixels: TextOut of a 40-character line (glyphs per
// second, the glyphs already cached) against copying the text's box, extent x tmHeight x 4
// bytes, in transparent and opaque background modes; and DrawText with word breaking.
#include "bench/BenchRatio.h"
#include "platform/win/gdi/Gdi.h"
#include <cstring>
#include <string>
#include <vector>

using namespace win;

namespace {

// Measures how fast a fixed line of text is drawn, with a memory copy of the same pixel box as the
// yardstick. TextDc holds the bitmap and font that the drawing runs use and that BoxBytes
// measures, so both sides of a pair report the same byte count. The word-break run stands alone
// and reports characters only.
const std::string kLine = "The quick brown fox jumps over lazy dogs"; // 40 characters

struct TextDc {
    HDC dc;
    HBITMAP bmp, oldBmp;
    HFONT font;
    HGDIOBJ oldFont;
    TextDc() {
        dc = CreateCompatibleDC(0);
        bmp = CreateCompatibleBitmap(GetDC(0), 640, 64);
        oldBmp = HBITMAP(SelectObject(dc, bmp));
        // The negative height asks for 13 pixels of character height without internal leading; a
        // positive one would mean the whole cell.
        font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                          NONANTIALIASED_QUALITY, 0, "Arial");
        oldFont = SelectObject(dc, font);
    }
    ~TextDc() {
        SelectObject(dc, oldFont);
        DeleteObject(font);
        SelectObject(dc, oldBmp);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    // Measures with the font now selected, so it needs the finished context. An extent of 200 x 16
    // would give 12,800 bytes.
    size_t BoxBytes() const {
        SIZE s;
        GetTextExtentPoint32(dc, kLine.data(), int(kLine.size()), &s);
        return size_t(s.cx) * size_t(s.cy) * 4;
    }
};

// Items are characters, 40 a pass, which makes the item rate glyphs per second.
void Finish(benchmark::State& state, size_t bytes) {
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kLine.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void TextOutBench(benchmark::State& state, int mode) {
    TextDc t;
    SetBkMode(t.dc, mode);
    TextOut(t.dc, 4, 4, kLine.data(), int(kLine.size())); // loads the glyphs once
    for (auto _ : state) {
        TextOut(t.dc, 4, 4, kLine.data(), int(kLine.size()));
        benchmark::ClobberMemory();
    }
    Finish(state, t.BoxBytes());
}

void BM_TextOut(benchmark::State& state) {
    TextOutBench(state, TRANSPARENT);
}
void BM_TextOutOpaque(benchmark::State& state) {
    TextOutBench(state, OPAQUE);
}

void BM_TextOut_memcpy(benchmark::State& state) {
    // The temporary context is gone by the end of this statement, so no GDI objects are alive
    // during the copy.
    size_t bytes = TextDc().BoxBytes();
    std::vector<uint8_t> src(bytes, 0x5A), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    Finish(state, bytes);
}
// The background mode does not change the box, so the same copy serves; the second name gives the
// opaque pair its own measurement.
void BM_TextOutOpaque_memcpy(benchmark::State& state) {
    BM_TextOut_memcpy(state);
}

void BM_DrawTextWordBreak(benchmark::State& state) {
    TextDc t;
    std::string text = kLine + " " + kLine + " " + kLine;
    for (auto _ : state) {
        // A fresh rectangle each pass keeps the wrapping width at 200 whatever the call does to
        // it.
        RECT r{0, 0, 200, 64};
        DrawText(t.dc, text.data(), int(text.size()), &r, DT_WORDBREAK);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

} // namespace

BENCHMARK(BM_TextOut);
BENCHMARK(BM_TextOut_memcpy);
BENCHMARK(BM_TextOutOpaque);
BENCHMARK(BM_TextOutOpaque_memcpy);
BENCHMARK(BM_DrawTextWordBreak);
PLX_BENCH_PAIR(BM_TextOut, BM_TextOut_memcpy);
PLX_BENCH_PAIR(BM_TextOutOpaque, BM_TextOutOpaque_memcpy);
PLX_BENCH_MAIN();
