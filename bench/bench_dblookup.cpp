// A lookup combo and a lookup list following their dataset record by record, over a lookup
// table of 1,000,000 rows and over one of 50 rows, beside the raw SQLite queries of the same
// lookups; and the multi-record grid painting 10 rows of a record panel that holds a lookup
// combo over the sample ORDERS, its lookup table the sample CUSTOMER or the million-row one,
// each beside a FillRect of the grid's area (every image is one key search). Each move is one key
// search for the combo and one for the list (with a page of records around the key) and the repaint
// of both; the cost per move must not grow with the lookup table. The large table is the
// CUSTOMER-shaped one the database benchmarks make in the build tree (made here when missing); a
// smoke run (a tiny --benchmark_min_time) uses 2,000 rows, and PLX_BENCH_DB_ROWS sets any count.
#include "bench/BenchGridForm.h"
#include "bench/BenchPaint.h"
#include "bench/BenchRatio.h"
#include "bench/BenchTable.h"
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/WindowSystem.h"
#include "tools/mkdemodb/DemoDb.h"

#include <filesystem>
#include <memory>

using namespace win;

namespace {

constexpr int kKeys = 500;
int64_t g_rows = 1000000;
std::string g_bigPath;

// A form with a lookup combo and a lookup list bound to KEYS.CustNo, looking up in Lookup.
struct LookupForm {
    TForm* form = nullptr;
    TTable* keys = nullptr;
    TDBLookupCombo* combo = nullptr;
    TDBLookupList* list = nullptr;

    LookupForm(const std::string& dir, const std::string& lookupDir, const std::string& lookup,
               int64_t lookupRows) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dbe::TableDef def{
            "KEYS",
            {{"OrderNo", dbe::FieldType::Integer, 0, true}, {"CustNo", dbe::FieldType::Float, 0}},
            {{"", {"OrderNo"}, dbe::ixPrimary}}};
        dbe::Table::Create(dir + "/KEYS.DB", def);
        {
            auto t = dbe::Table::Open(dir, "KEYS.DB");
            for (int64_t i = 0; i < kKeys; ++i)
                t->Insert({i + 1, double(plxbench::StrideKey(i, lookupRows))});
        }
        form = new TForm(Application);
        form->SetBounds(0, 0, 400, 300);
        keys = Table(dir, "KEYS.DB");
        TTable* cust = Table(lookupDir, lookup);
        combo = new TDBLookupCombo(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 150, 25);
        list = new TDBLookupList(form);
        list->SetParent(form);
        list->SetBounds(10, 50, 150, 120);
        Bind(combo, cust);
        Bind(list, cust);
        form->Show();
        Application->ProcessMessages();
    }
    TTable* Table(const std::string& dir, const std::string& file) {
        auto* t = new TTable(form);
        t->SetDatabaseName(dir);
        t->SetTableName(file);
        t->SetReadOnly(true);
        t->Open();
        return t;
    }
    template <typename C> void Bind(C* c, TTable* cust) {
        auto* ks = new TDataSource(form);
        ks->SetDataSet(keys);
        auto* cs = new TDataSource(form);
        cs->SetDataSet(cust);
        c->SetDataSource(ks);
        c->SetDataField("CustNo");
        c->SetLookupSource(cs);
        c->SetLookupDisplay("Company");
        c->SetLookupField("CustNo");
    }
    void Move() {
        if (keys->MoveBy(1) == 0) keys->First();
        Application->ProcessMessages();
        benchmark::DoNotOptimize(combo->Text());
    }
};

LookupForm& Big() {
    static LookupForm f(std::string(PLX_BENCH_DATA_DIR) + "/lookup-big",
                        std::filesystem::path(g_bigPath).parent_path().string(),
                        std::filesystem::path(g_bigPath).filename().string(), g_rows);
    return f;
}

LookupForm& Small() {
    static LookupForm f = [] {
        std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/lookup-small-table";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        demodb::MakeCustomers(dir + "/CUST50.DB", 50);
        return LookupForm(std::string(PLX_BENCH_DATA_DIR) + "/lookup-small", dir, "CUST50.DB", 50);
    }();
    return f;
}

void BM_LookupMove_Million(benchmark::State& state) {
    LookupForm& f = Big();
    for (auto _ : state) f.Move();
}

void BM_LookupMove_Fifty(benchmark::State& state) {
    LookupForm& f = Small();
    for (auto _ : state) f.Move();
}

// The same lookups straight from SQLite: the combo's record by its key, and the list's page
// from the key on.
void BM_LookupMove_sqlite(benchmark::State& state) {
    plxbench::RawSqlite r(g_bigPath);
    sqlite3_stmt* at = r.Prepare("SELECT rowid, * FROM CUSTOMER WHERE CustNo = ?1 LIMIT 1");
    sqlite3_stmt* page =
        r.Prepare("SELECT rowid, * FROM CUSTOMER WHERE CustNo >= ?1 ORDER BY CustNo LIMIT 7");
    int64_t i = 0;
    for (auto _ : state) {
        double key = double(plxbench::StrideKey(i++ % kKeys, g_rows)), k;
        for (sqlite3_stmt* s : {at, at, page}) {
            sqlite3_bind_double(s, 1, key);
            benchmark::DoNotOptimize(plxbench::ReadRows(s, k));
        }
    }
    sqlite3_finalize(at);
    sqlite3_finalize(page);
}

// ---- the lookup-combo image
// ----------------------------------------------------------------------

// A grid over the sample ORDERS whose record panel (30 high, 10 rows shown) holds a lookup
// combo of CustNo.
struct ImageForm {
    TForm* form = nullptr;
    TkvDBPLX* grid = nullptr;

    ImageForm(const std::string& lookupDir, const std::string& lookup) {
        std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/lookup-image";
        if (!demodb::DemoDatabaseExists(dir)) {
            std::filesystem::create_directories(dir);
            demodb::MakeDemoDatabase(dir);
        }
        form = new TForm(Application);
        form->SetBounds(0, 0, 500, 420);
        auto* orders = new TwwTable(form);
        orders->SetDatabaseName(dir);
        orders->SetTableName("ORDERS.DB");
        orders->SetReadOnly(true);
        orders->Open();
        auto* os = new TwwDataSource(form);
        os->SetDataSet(orders);
        auto* cust = new TTable(form);
        cust->SetDatabaseName(lookupDir.empty() ? dir : lookupDir);
        cust->SetTableName(lookup);
        cust->SetReadOnly(true);
        cust->Open();
        auto* cs = new TDataSource(form);
        cs->SetDataSet(cust);
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 300, 30);
        auto* combo = new TDBLookupCombo(form);
        combo->SetParent(panel);
        combo->SetBounds(5, 3, 200, 24);
        combo->SetDataSource(os);
        combo->SetDataField("CustNo");
        combo->SetLookupSource(cs);
        combo->SetLookupDisplay("Company");
        grid = plxbench::ShowRecordGrid(form, os, panel, 340, 2 + 10 * 30 + 20);
    }
};

ImageForm& SampleImages() {
    static ImageForm f("", "CUSTOMER.DB");
    return f;
}

ImageForm& MillionImages() {
    static ImageForm f(std::filesystem::path(g_bigPath).parent_path().string(),
                       std::filesystem::path(g_bigPath).filename().string());
    return f;
}

void FillGridArea(benchmark::State& state, TkvDBPLX* g) {
    plxbench::FillClientBaseline(state, g->Handle(), g->ClientWidth(), g->ClientHeight());
}

void BM_LookupImages_Sample(benchmark::State& state) {
    plxbench::RepaintEachIteration(state, SampleImages().grid);
}
void BM_LookupImages_Sample_FillRect(benchmark::State& state) {
    FillGridArea(state, SampleImages().grid);
}
void BM_LookupImages_Million(benchmark::State& state) {
    plxbench::RepaintEachIteration(state, MillionImages().grid);
}
void BM_LookupImages_Million_FillRect(benchmark::State& state) {
    FillGridArea(state, MillionImages().grid);
}

} // namespace

BENCHMARK(BM_LookupImages_Sample);
BENCHMARK(BM_LookupImages_Sample_FillRect);
BENCHMARK(BM_LookupImages_Million);
BENCHMARK(BM_LookupImages_Million_FillRect);
PLX_BENCH_PAIR(BM_LookupImages_Sample, BM_LookupImages_Sample_FillRect);
PLX_BENCH_PAIR(BM_LookupImages_Million, BM_LookupImages_Million_FillRect);
PLX_BENCH_PAIR(BM_LookupImages_Million, BM_LookupImages_Sample);
BENCHMARK(BM_LookupMove_Million);
BENCHMARK(BM_LookupMove_Fifty);
BENCHMARK(BM_LookupMove_sqlite);
PLX_BENCH_PAIR(BM_LookupMove_Million, BM_LookupMove_Fifty);
PLX_BENCH_PAIR(BM_LookupMove_Million, BM_LookupMove_sqlite);

int main(int argc, char** argv) {
    user::ResetWindowSystem();
    gdi::SetScreenSize(800, 600);
    FormsInitialization();
    InitDBTables();
    InitDBLookup();
    InitKvDBPLX();
    plxbench::BenchTable t = plxbench::PrepareCustomers(argc, argv, "CUST");
    g_rows = t.rows;
    g_bigPath = t.path;
    std::printf("lookup table %s, %lld rows\n", g_bigPath.c_str(), static_cast<long long>(g_rows));
    int rc = plxbench::Main(argc, argv);
    plxbench::StopGridPlatform();
    return rc;
}
