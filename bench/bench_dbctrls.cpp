// The data-aware controls following their dataset: ORDERS moved record by record with a record
// panel holding one of each data-aware control bound to it (the lookup ones over CUSTOMER and
// EMPLOYEE) (each shows the new record and
// repaints), beside the same moves with nothing bound, in the same run. The sample tables are
// made in the build tree when missing.
#include "bench/BenchRatio.h"
#include "platform/db/DBTables.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBLookup.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/WindowSystem.h"
#include "tools/mkdemodb/DemoDb.h"

#include <filesystem>

using namespace win;

namespace {

// Everything is built in the constructor and torn down in the destructor, so one object is one
// complete window system with its form. The tables, sources and controls are all made with the
// form as owner, which is why the raw pointers here are never deleted one by one.
struct OrdersForm {
    TForm* form = nullptr;
    TTable* table = nullptr;
    TDataSource* source = nullptr;
    TDataSource* customers = nullptr;
    TDataSource* employees = nullptr;

    explicit OrdersForm(bool bound) {
        user::ResetWindowSystem();
        gdi::SetScreenSize(800, 600);
        FormsInitialization();
        InitDBTables();
        InitDBCtrls();
        InitDBLookup();
        std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/dbctrls";
        // The sample tables are made only when missing, so later runs reuse them and skip the
        // cost.
        if (!demodb::DemoDatabaseExists(dir)) {
            std::filesystem::create_directories(dir);
            demodb::MakeDemoDatabase(dir);
        }
        form = new TForm(Application);
        form->SetBounds(0, 0, 700, 500);
        table = new TTable(form);
        table->SetDatabaseName(dir);
        table->SetTableName("ORDERS.DB");
        table->SetReadOnly(true);
        table->Open();
        source = new TDataSource(form);
        source->SetDataSet(table);
        // Both lookup tables are opened even when nothing is bound, so the two runs differ only in
        // the controls on the panel.
        customers = OpenLookup(dir, "CUSTOMER.DB");
        employees = OpenLookup(dir, "EMPLOYEE.DB");
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 600, 200);
        if (bound) BindControls(panel);
        form->Show();
        // The first paint happens here, before any timed loop starts.
        Application->ProcessMessages();
    }
    ~OrdersForm() {
        // The form goes first, while the forms layer and the window system its controls live in
        // still exist.
        delete form;
        FormsFinalization();
        user::ResetWindowSystem();
    }
    TDataSource* OpenLookup(const std::string& dir, const char* name) {
        auto* t = new TTable(form);
        t->SetDatabaseName(dir);
        t->SetTableName(name);
        t->SetReadOnly(true);
        t->Open();
        auto* s = new TDataSource(form);
        s->SetDataSet(t);
        return s;
    }
    // Returns the concrete control type so the caller can chain settings of its own, such as
    // Items. It binds to the source member, which must be set before the first call.
    template <typename T> T* Add(TPanel* panel, const char* field, int x, int y, int w, int h) {
        T* c = new T(form);
        c->SetParent(panel);
        c->SetBounds(Integer(x), Integer(y), Integer(w), Integer(h));
        c->SetDataSource(source);
        c->SetDataField(field);
        return c;
    }
    void BindControls(TPanel* panel) {
        Add<TDBEdit>(panel, "OrderNo", 8, 8, 80, 23);
        Add<TDBText>(panel, "AmountPaid", 100, 8, 90, 17);
        Add<TDBMemo>(panel, "ShipToContact", 8, 40, 120, 60);
        Add<TDBImage>(panel, "Terms", 140, 40, 60, 60);
        Add<TDBListBox>(panel, "PaymentMethod", 210, 8, 70, 100)
            ->Items()
            ->SetCommaText("AmEx,Check,COD,Credit,MC,Visa");
        // The quotes keep "Net 30" a single item, since a bare space also separates items in comma
        // text.
        Add<TDBComboBox>(panel, "Terms", 290, 8, 90, 23)->Items()->SetCommaText("FOB,\"Net 30\"");
        Add<TDBCheckBox>(panel, "ShipToContact", 290, 40, 150, 17)
            ->SetValueChecked("Tomas Brunwald");
        Add<TDBRadioGroup>(panel, "ShipVIA", 450, 8, 100, 130)
            ->Items()
            ->SetCommaText("DHL,Emery,FedEx,UPS,\"US Mail\"");
        auto* combo = Add<TDBLookupCombo>(panel, "CustNo", 8, 110, 120, 23);
        combo->SetLookupSource(customers);
        combo->SetLookupField("CustNo");
        combo->SetLookupDisplay("Company");
        auto* list = Add<TDBLookupList>(panel, "EmpNo", 290, 70, 150, 70);
        list->SetLookupSource(employees);
        list->SetLookupField("EmpNo");
        list->SetLookupDisplay("LastName");
        // The navigator acts on the whole dataset and has no data field, so it can't go through
        // Add.
        auto* nav = new TDBNavigator(form);
        nav->SetParent(panel);
        nav->SetBounds(8, 150, 240, 25);
        nav->SetDataSource(source);
    }
    // One move forward (back to the first record at the end), and the repaint it causes.
    void Step() {
        table->Next();
        // Eof turns true when Next finds no further record: with 3 records the third step starting
        // from record 1 fails to advance and lands on record 1 again.
        if (table->Eof()) table->First();
        // Handling the messages inside the step puts the repaint in the measured time and keeps
        // repaints of several moves from merging into one.
        Application->ProcessMessages();
    }
};

void BM_MoveWithControls(benchmark::State& state) {
    // Built outside the loop, so setup isn't timed; it's destroyed on return, before another
    // benchmark builds its own.
    OrdersForm f(true);
    for (auto _ : state) f.Step();
}

void BM_MoveWithoutControls(benchmark::State& state) {
    OrdersForm f(false);
    for (auto _ : state) f.Step();
}

} // namespace

BENCHMARK(BM_MoveWithControls);
BENCHMARK(BM_MoveWithoutControls);
// Both sides make the same moves over the same table, so what separates them is the cost of the
// bound controls.
PLX_BENCH_PAIR(BM_MoveWithControls, BM_MoveWithoutControls);
PLX_BENCH_MAIN();
