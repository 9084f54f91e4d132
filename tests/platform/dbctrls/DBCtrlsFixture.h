// The data-aware controls' test form: a copy of the sample tables in the test's scratch
// directory, opened by TTables with data sources, and helpers that drive controls through the
// window system's messages and read the tables back.
#pragma once
#include "platform/db/DBTables.h"
#include "platform/dbctrls/DBCtrls.h"
#include "tests/platform/db/engine/TestDir.h"
#include "tests/platform/vcl/VclFixture.h"
#include "tools/mkdemodb/DemoDb.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace dbctrlstest {

// The sample tables, made once in the build tree for each build of the generator and copied
// into each test's directory. The folder is named after the generator library's time stamp, so
// tables an older generator made are never reused (and are removed once a newer set is in
// place). Test processes run side by side: each makes the tables in a directory of its own and
// renames it into place, so that none ever reads a half-made set.
inline const std::string& SampleDir() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const std::string base = std::string(PLX_BUILD_DIR) + "/dbtest";
        const auto built = std::chrono::file_clock::to_sys(fs::last_write_time(PLX_DEMODB_LIB));
        const auto stamp = built.time_since_epoch().count();
        const std::string name = "dbctrls-sample-" + std::to_string(stamp);
        const std::string d = base + "/" + name;
        if (demodb::DemoDatabaseExists(d)) return d;
        std::string mine = d + "." + std::to_string(getpid());
        fs::remove_all(mine);
        fs::create_directories(mine);
        demodb::MakeDemoDatabase(mine);
        std::error_code ec;
        fs::rename(mine, d, ec);
        if (ec) fs::remove_all(mine); // another process was first
        for (const fs::directory_entry& e : fs::directory_iterator(base, ec)) {
            std::string other = e.path().filename().string();
            if (other.rfind("dbctrls-sample", 0) == 0 && other.rfind(name, 0) != 0)
                fs::remove_all(e.path(), ec);
        }
        return d;
    }();
    return dir;
}

inline void CopySampleTables(const std::string& to) {
    for (const char* f : demodb::kTableFiles)
        std::filesystem::copy_file(SampleDir() + "/" + f, to + "/" + f,
                                   std::filesystem::copy_options::overwrite_existing);
}

class DBCtrlsTest : public vcltest::VclTest {
  protected:
    vcltest::TProbeForm* form = nullptr;
    std::string dir;

    void SetUp() override {
        VclTest::SetUp();
        InitDBTables();
        InitDBCtrls();
        dir = FreshTestDir();
        CopySampleTables(dir);
        form = MakeForm();
        form->SetBounds(0, 0, 600, 400);
    }

    // An open table of the copy with its data source, both owned by the form.
    TTable* OpenTable(const char* name, TDataSource** source = nullptr) {
        auto* t = new TTable(form);
        t->SetDatabaseName(dir);
        t->SetTableName(name);
        t->Open();
        if (source) {
            *source = new TDataSource(form);
            (*source)->SetDataSet(t);
        }
        return t;
    }
    // A control of class T on the form, bound to Field of Source.
    template <typename T>
    T* Bound(TDataSource* Source, const char* Field, int x = 10, int y = 10, int w = 120,
             int h = 24) {
        T* c = new T(form);
        c->SetParent(form);
        c->SetBounds(Integer(x), Integer(y), Integer(w), Integer(h));
        c->SetDataSource(Source);
        c->SetDataField(Field);
        return c;
    }
    void Show() {
        form->Show();
        Pump();
    }
    // The value of Field in the record of the table file whose first field is Key, read with a
    // table of its own (what is stored, not what a control shows).
    String Stored(const char* Table, const char* KeyField, double Key, const char* Field) {
        TTable t(nullptr);
        t.SetDatabaseName(dir);
        t.SetTableName(Table);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(KeyField)->AsFloat() == Key) return t.FieldByName(Field)->AsString();
        ADD_FAILURE() << "no record " << Key << " in " << Table;
        return "?";
    }
    // Posts a click at a client point of a window, as the grid forwards clicks.
    static void PostClick(win::HWND h, int x, int y) {
        win::LPARAM lp = win::MAKELPARAM(x, y);
        win::PostMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, lp);
        win::PostMessage(h, win::WM_LBUTTONUP, 0, lp);
        Pump();
    }
    static void Type(const std::string& s) {
        for (char ch : s) {
            win::user::QueueChar(ch);
        }
        Pump();
    }
};

} // namespace dbctrlstest
