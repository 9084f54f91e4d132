// The combo-box images: the multi-record grid painting its 10 visible rows, each a record
// panel of four bound TDBComboBox controls (two of them disabled), on both looks (argument 0
// the old look, 1 the new), beside a FillRect of the same area in the same run.
#include "bench/BenchGridForm.h"
#include "bench/BenchPaint.h"
#include "bench/BenchRatio.h"
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"

#include <filesystem>

using namespace win;

namespace {

struct ComboForm {
    TForm* form = nullptr;
    TkvDBPLX* grid = nullptr;

    ComboForm() {
        dbe::TableDef def{
            "ORD",
            {{"OrderNo", dbe::FieldType::Integer, 0, true}, {"Terms", dbe::FieldType::String, 10}},
            {{"", {"OrderNo"}, dbe::ixPrimary}}};
        // Rows alternate by OrderNo: odd ones get Net 30 and even ones COD, so record 1 shows Net
        // 30 and record 2 COD. Thirty records are more than the ten rows on view, so no painted
        // row is without data.
        auto f = plxbench::StartGridBench("combos", def, 30, [](int i) {
            return std::vector<dbe::Value>{int64_t(i), std::string(i % 2 ? "Net 30" : "COD")};
        });
        form = f.form;
        auto* source = f.source;
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 440, 40);
        for (int i = 0; i < 4; ++i) {
            auto* c = new TDBComboBox(form);
            c->SetParent(panel);
            // Left edges fall at 5, 113, 221 and 329. The last box ends at 429, inside the
            // 440-wide panel, with 8 pixels between neighbours.
            c->SetBounds(Integer(5 + 108 * i), 8, 100, 25);
            c->SetDataSource(source);
            c->SetDataField("Terms");
            c->SetEnabled(i < 2);
        }
        // The height comes to 422: ten rows of the panel's 40 pixels and 22 more. From a top of 10
        // the grid ends at 432, inside the form's 560.
        grid = plxbench::ShowRecordGrid(form, source, panel, 480, 2 + 10 * 40 + 20);
    }
    ~ComboForm() { plxbench::StopGridPlatform(); }
};

// Built on the first call and shared by the benchmarks after it; the static's destructor stops the
// platform when the program exits.
ComboForm& Form() {
    static ComboForm f;
    return f;
}

void UseLook(int look) {
    WinVersion v = look ? WinVersion::V3_95 : WinVersion::V3_10;
    SetWindowsVersion(v);
    ControlsInitialization();
}

void BM_ComboImages(benchmark::State& state) {
    UseLook(int(state.range(0)));
    TkvDBPLX* g = Form().grid;
    plxbench::RepaintEachIteration(state, g);
}
BENCHMARK(BM_ComboImages)->Arg(0)->Arg(1);

void BM_ComboImages_FillRect(benchmark::State& state) {
    UseLook(int(state.range(0)));
    TkvDBPLX* g = Form().grid;
    plxbench::FillClientBaseline(state, g->Handle(), g->ClientWidth(), g->ClientHeight());
}
BENCHMARK(BM_ComboImages_FillRect)->Arg(0)->Arg(1);

// RatioReporter joins runs by suffix, so BM_ComboImages/1 is divided by BM_ComboImages_FillRect/1.
// The baseline's own name also begins with BM_ComboImages, but is passed over because an
// underscore, not a slash, follows.
PLX_BENCH_PAIR(BM_ComboImages, BM_ComboImages_FillRect);

} // namespace

PLX_BENCH_MAIN();
