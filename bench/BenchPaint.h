// The baseline of the painting benchmarks: a FillRect of a window's whole client area with a
// solid brush, the least work a paint of that area can do.
#pragma once
#include "platform/win/gdi/Gdi.h"
#include "platform/win/user/User.h"

#include <benchmark/benchmark.h>

namespace plxbench {

inline void FillClientBaseline(benchmark::State& state, win::HWND wnd, int width, int height) {
    win::HDC dc = win::GetDC(wnd);
    win::RECT r{0, 0, width, height};
    win::HBRUSH brush = win::CreateSolidBrush(win::RGB(192, 192, 192));
    for (auto _ : state) {
        win::FillRect(dc, &r, brush);
        benchmark::ClobberMemory();
    }
    win::DeleteObject(brush);
    win::ReleaseDC(wnd, dc);
}

} // namespace plxbench
