// The set-up and the measured step of the grid-painting benchmarks: the platform started in a
// look on an 800 x 600 screen with the grid's units, and one whole repaint of a window an
// iteration (invalidated, then painted at once).
#pragma once
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/Settings.h"
#include "platform/win/user/WindowSystem.h"

#include <benchmark/benchmark.h>

namespace plxbench {

inline void StartGridPlatform(win::WinVersion Version) {
    win::user::ResetWindowSystem();
    win::gdi::SetScreenSize(800, 600);
    win::SetWindowsVersion(Version);
    FormsInitialization();
    ControlsInitialization();
    InitDBTables();
    InitKvDBPLX();
}

inline void RepaintEachIteration(benchmark::State& state, TWinControl* Control) {
    for (auto _ : state) {
        Control->Invalidate();
        win::UpdateWindow(Control->Handle());
    }
}

} // namespace plxbench
