// The start of a benchmark of the multi-record grid: the window system on an 800 x 600 screen,
// the class library with the data units and the grid registered, and a fresh scratch directory
// under the benchmark data directory (PLX_BENCH_DATA_DIR of the including program).
#pragma once
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/WindowSystem.h"

#include <filesystem>
#include <string>

namespace plxbench {

// Starts the platform and returns the path of the empty directory `name`.
inline std::string StartGridBench(const std::string& name) {
    win::user::ResetWindowSystem();
    win::gdi::SetScreenSize(800, 600);
    FormsInitialization();
    InitDBTables();
    InitKvDBPLX();
    std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace plxbench
