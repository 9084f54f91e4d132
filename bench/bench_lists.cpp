// The list images: the multi-record grid painting its 10 visible rows of a record panel that
// holds a TDBListBox of six items and a TDBLookupList, on the new look with the dithered track,
// beside a FillRect of the same area in the same run. The lookup list reads the sample EMPLOYEE
// table, then a generated CUSTOMER-shaped table of a million rows: an image costs one key
// search and up to one and a half times its rows of reads either way.
#include "bench/BenchGridForm.h"
#include "bench/BenchPaint.h"
#include "bench/BenchRatio.h"
#include "bench/BenchTable.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "tools/mkdemodb/DemoDb.h"

#include <filesystem>

using namespace win;

namespace {

plxbench::BenchTable gBig;

struct ListsForm {
    TForm* form = nullptr;
    TkvDBPLX* grid = nullptr;
    TDBLookupList* lookup = nullptr;
    TDataSource* employees = nullptr;
    TDataSource* customers = nullptr;

    ListsForm() {
        plxbench::StartGridPlatform(WinVersion::V3_95);
        const std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/lists";
        if (!std::filesystem::exists(dir + "/EMPLOYEE.DB")) demodb::MakeDemoDatabase(dir);
        form = new TForm(Application);
        form->SetBounds(0, 0, 700, 580);
        auto open = [&](const std::string& d, const std::string& name) {
            auto* t = new TwwTable(form);
            t->SetDatabaseName(d);
            t->SetTableName(name);
            t->Open();
            auto* s = new TwwDataSource(form);
            s->SetDataSet(t);
            return s;
        };
        TwwDataSource* orders = open(dir, "ORDERS.DB");
        employees = open(dir, "EMPLOYEE.DB");
        customers = open(gBig.dir, gBig.file);

        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 400, 50);
        auto* list = new TDBListBox(form);
        list->SetParent(panel);
        list->SetBounds(4, 2, 110, 46);
        for (const char* s : {"AmEx", "Check", "COD", "Credit", "MC", "Visa"})
            list->Items()->Add(s);
        list->SetDataSource(orders);
        list->SetDataField("PaymentMethod");
        lookup = new TDBLookupList(form);
        lookup->SetParent(panel);
        lookup->SetBounds(120, 2, 200, 46);
        lookup->SetDataSource(orders);
        UseEmployees();

        grid = plxbench::ShowRecordGrid(form, orders, panel, 480, 2 + 10 * 50);
    }
    ~ListsForm() { plxbench::StopGridPlatform(); }
    void UseEmployees() {
        lookup->SetLookupSource(employees);
        lookup->SetLookupField("EmpNo");
        lookup->SetLookupDisplay("LastName;FirstName");
        lookup->SetDataField("EmpNo");
    }
    void UseMillion() {
        lookup->SetLookupSource(customers);
        lookup->SetLookupField("CustNo");
        lookup->SetLookupDisplay("Company");
        lookup->SetDataField("CustNo");
    }
};

ListsForm& Form() {
    static ListsForm f;
    return f;
}

void PaintRows(benchmark::State& state) {
    plxbench::RepaintEachIteration(state, Form().grid);
}

void BM_ListImages_Employee(benchmark::State& state) {
    Form().UseEmployees();
    PaintRows(state);
}
BENCHMARK(BM_ListImages_Employee);

void BM_ListImages_MillionRows(benchmark::State& state) {
    Form().UseMillion();
    PaintRows(state);
    Form().UseEmployees();
}
BENCHMARK(BM_ListImages_MillionRows);

void BM_ListImages_FillRect(benchmark::State& state) {
    TkvDBPLX* g = Form().grid;
    plxbench::FillClientBaseline(state, g->Handle(), g->ClientWidth(), g->ClientHeight());
}
BENCHMARK(BM_ListImages_FillRect);

PLX_BENCH_PAIR(BM_ListImages_Employee, BM_ListImages_FillRect);
PLX_BENCH_PAIR(BM_ListImages_MillionRows, BM_ListImages_FillRect);
// The cost per image must not grow with the lookup table: this ratio stays near 1.
PLX_BENCH_PAIR(BM_ListImages_MillionRows, BM_ListImages_Employee);

} // namespace

int main(int argc, char** argv) {
    gBig = plxbench::PrepareCustomers(argc, argv, "CUST");
    return plxbench::Main(argc, argv);
}
