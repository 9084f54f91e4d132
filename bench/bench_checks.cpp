// The multi-record grid painting 10 visible rows of a record panel that holds a data-aware check
// box and a radio group of five buttons, in the old and the new look (argument 0 and 1), beside
// a FillRect of the same area in the same run: once with the glyph bitmaps cached, and once
// right after a colour change, when the first image loads them again.
#include "bench/BenchGridForm.h"
#include "bench/BenchPaint.h"
#include "bench/BenchRatio.h"
#include "platform/db/engine/Table.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/win/system/System.h"

using namespace win;

namespace {

const char* const kCarriers[] = {"DHL", "Emery", "FedEx", "UPS", "US Mail"};

struct ChecksForm {
    TForm* form = nullptr;
    TkvDBPLX* grid = nullptr;

    ChecksForm() {
        dbe::TableDef def{"ORDERS",
                          {{"OrderNo", dbe::FieldType::Integer, 0, true},
                           {"Paid", dbe::FieldType::String, 5},
                           {"ShipVia", dbe::FieldType::String, 7}},
                          {{"", {"OrderNo"}, dbe::ixPrimary}}};
        plxbench::BenchGridForm f =
            plxbench::StartGridBench("checks", def, 30, [](int i) -> std::vector<dbe::Value> {
                return {int64_t(i), std::string(i % 3 ? "True" : "False"),
                        std::string(kCarriers[i % 5])};
            });
        form = f.form;
        TwwDataSource* source = f.source;
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 400, 40);
        auto* box = new TDBCheckBox(form);
        box->SetParent(panel);
        box->SetBounds(5, 10, 80, 20);
        box->SetCaption("Paid");
        box->SetDataSource(source);
        box->SetDataField("Paid");
        box->SetValueChecked("True");
        box->SetValueUnchecked("False");
        auto* group = new TDBRadioGroup(form);
        group->SetParent(panel);
        static_cast<TControl*>(group)->SetBounds(90, 0, 300, 40);
        group->SetCaption("Ship via");
        for (const char* c : kCarriers) group->Items()->Add(c);
        group->SetDataSource(source);
        group->SetDataField("ShipVia");
        grid = plxbench::ShowRecordGrid(form, source, panel, 480, 2 + 10 * 40 + 20);
    }
    ~ChecksForm() { plxbench::StopGridPlatform(); }
};

ChecksForm& Form() {
    static ChecksForm f;
    return f;
}

// The look of argument 0 (3.10) or 1 (3.95), with the glyph bitmaps dropped once.
void UseLook(benchmark::State& state) {
    SetWindowsVersion(state.range(0) ? WinVersion::V3_95 : WinVersion::V3_10);
    ControlsInitialization();
    TkvDBPLX* g = Form().grid;
    g->SetColor(clWindow);
    g->SetColor(clBtnFace);
}

void BM_ChecksPaint(benchmark::State& state) {
    UseLook(state);
    TkvDBPLX* g = Form().grid;
    plxbench::RepaintEachIteration(state, g);
}
BENCHMARK(BM_ChecksPaint)->Arg(0)->Arg(1);

void BM_ChecksPaintAfterColourChange(benchmark::State& state) {
    UseLook(state);
    TkvDBPLX* g = Form().grid;
    bool flip = false;
    for (auto _ : state) {
        g->SetColor((flip = !flip) ? clWindow : clBtnFace); // drops the glyph bitmaps
        g->Invalidate();
        UpdateWindow(g->Handle());
    }
}
BENCHMARK(BM_ChecksPaintAfterColourChange)->Arg(0)->Arg(1);

void BM_ChecksFillRect(benchmark::State& state) {
    UseLook(state);
    TkvDBPLX* g = Form().grid;
    plxbench::FillClientBaseline(state, g->Handle(), g->ClientWidth(), g->ClientHeight());
}
BENCHMARK(BM_ChecksFillRect)->Arg(0)->Arg(1);

PLX_BENCH_PAIR(BM_ChecksPaint, BM_ChecksFillRect);
PLX_BENCH_PAIR(BM_ChecksPaintAfterColourChange, BM_ChecksFillRect);

} // namespace

PLX_BENCH_MAIN();
