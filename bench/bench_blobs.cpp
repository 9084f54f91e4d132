// The BLOB images: the multi-record grid painting its visible rows (3) of a record panel of the
// Blob Demo's shape (a memo with a vertical bar, a stretched picture, a data text and an edit),
// beside a FillRect of the same area in the same run: over the sample BIOLIFE table, then over
// copies whose notes are 4096 and 70,000 bytes long. A memo image reads and draws at most 4096
// bytes, so the last two cost the same.
#include "bench/BenchGridForm.h"
#include "bench/BenchPaint.h"
#include "bench/BenchRatio.h"
#include "platform/db/engine/Table.h"
#include "platform/dbctrls/DBCtrls.h"
#include "tools/mkdemodb/DemoDb.h"

#include <filesystem>

using namespace win;

namespace {

constexpr int kRowHeight = 185;

// A BIOLIFE-shaped table NAME.DB of 12 fish whose notes are `noteBytes` long.
void MakeBioCopy(const std::string& dir, const std::string& name, size_t noteBytes) {
    dbe::TableDef def = demodb::BioLifeDef();
    def.name = name;
    dbe::Table::Create(dir + "/" + name + ".DB", def);
    auto t = dbe::Table::Open(dir, name + ".DB");
    std::string words;
    while (words.size() < noteBytes) words += "The reef fish keeps to the shallow water. ";
    words.resize(noteBytes);
    for (int i = 0; i < 12; ++i)
        t->Insert({double(90010 + i * 10), std::string("Category"), "Fish " + std::to_string(i),
                   std::string("Species name"), 20.0, 7.87, words,
                   demodb::DrawFish(uint32_t(i + 1), 160, 100)});
}

struct BlobForm {
    TForm* form = nullptr;
    TkvDBPLX* grid = nullptr;
    TwwDataSource* source = nullptr;
    TTable* sample = nullptr;
    TTable* notes4k = nullptr;
    TTable* notes70k = nullptr;

    BlobForm() {
        plxbench::StartGridPlatform(WinVersion::V3_95);
        const std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/blobs";
        if (!std::filesystem::exists(dir + "/BIO70K.DB")) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            demodb::MakeDemoDatabase(dir);
            MakeBioCopy(dir, "BIO4K", 4096);
            MakeBioCopy(dir, "BIO70K", 70000);
        }

        form = new TForm(Application);
        form->SetBounds(0, 0, 700, 590);
        auto open = [&](const char* name) {
            auto* t = new TwwTable(form);
            t->SetDatabaseName(dir);
            t->SetTableName(name);
            t->Open();
            return t;
        };
        sample = open("BIOLIFE.DB");
        notes4k = open("BIO4K.DB");
        notes70k = open("BIO70K.DB");
        source = new TwwDataSource(form);
        source->SetDataSet(sample);

        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 380, kRowHeight);
        auto place = [&](TControl* c, int x, int y, int w, int h) {
            c->SetParent(panel);
            c->SetBounds(Integer(x), Integer(y), Integer(w), Integer(h));
        };
        auto* name = new TDBText(form);
        place(name, 192, 8, 105, 33);
        name->SetDataSource(source);
        name->SetDataField("Common_Name");
        auto* image = new TDBImage(form);
        place(image, 191, 40, 169, 137);
        image->SetStretch(true);
        image->SetDataSource(source);
        image->SetDataField("Graphic");
        auto* memo = new TDBMemo(form);
        place(memo, 11, 40, 169, 137);
        memo->SetScrollBars(ssVertical);
        memo->SetDataSource(source);
        memo->SetDataField("Notes");
        auto* edit = new TDBEdit(form);
        place(edit, 11, 8, 169, 24);
        edit->SetDataSource(source);
        edit->SetDataField("Species Name");

        grid = plxbench::ShowRecordGrid(form, source, panel, 420, 2 + 3 * kRowHeight);
    }
    ~BlobForm() { plxbench::StopGridPlatform(); }
    void Use(TTable* table) {
        if (source->DataSet() == table) return;
        source->SetDataSet(table);
        Application->ProcessMessages();
    }
};

BlobForm& Form() {
    static BlobForm f;
    return f;
}

void PaintRows(benchmark::State& state, TTable* table) {
    Form().Use(table);
    plxbench::RepaintEachIteration(state, Form().grid);
}

void BM_BlobImages_Sample(benchmark::State& state) {
    PaintRows(state, Form().sample);
}
BENCHMARK(BM_BlobImages_Sample);

void BM_BlobImages_Notes4096(benchmark::State& state) {
    PaintRows(state, Form().notes4k);
}
BENCHMARK(BM_BlobImages_Notes4096);

void BM_BlobImages_Notes70000(benchmark::State& state) {
    PaintRows(state, Form().notes70k);
}
BENCHMARK(BM_BlobImages_Notes70000);

void BM_BlobImages_FillRect(benchmark::State& state) {
    TkvDBPLX* g = Form().grid;
    plxbench::FillClientBaseline(state, g->Handle(), g->ClientWidth(), g->ClientHeight());
}
BENCHMARK(BM_BlobImages_FillRect);

PLX_BENCH_PAIR(BM_BlobImages_Sample, BM_BlobImages_FillRect);
PLX_BENCH_PAIR(BM_BlobImages_Notes4096, BM_BlobImages_FillRect);
PLX_BENCH_PAIR(BM_BlobImages_Notes70000, BM_BlobImages_FillRect);
// A memo image costs what 4096 bytes cost, whatever the BLOB: this ratio stays near 1.
PLX_BENCH_PAIR(BM_BlobImages_Notes70000, BM_BlobImages_Notes4096);

} // namespace

PLX_BENCH_MAIN();
