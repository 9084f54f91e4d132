// Small tables made by a test in its own scratch directory, and a data link that records what
// it is told.
#pragma once
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "tests/platform/db/engine/TestDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// NUMS: Num 1..count (integer, primary), Name "N01".. (string 20, case-insensitive index
// "ByName"), Code "c01".. (string 10, case-sensitive index "ByCode").
inline dbe::TableDef NumsDef() {
    return {"NUMS",
            {{"Num", dbe::FieldType::Integer, 0, true},
             {"Name", dbe::FieldType::String, 20},
             {"Code", dbe::FieldType::String, 10}},
            {{"", {"Num"}, dbe::ixPrimary},
             {"ByName", {"Name"}, dbe::ixCaseInsensitive},
             {"ByCode", {"Code"}, 0}}};
}

inline std::string Two(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

inline void MakeNums(const std::string& dir, int count) {
    dbe::Table::Create(dir + "/NUMS.DB", NumsDef());
    auto t = dbe::Table::Open(dir, "NUMS.DB");
    for (int i = 1; i <= count; ++i)
        t->Insert({int64_t(i), std::string("N" + Two(i)), std::string("c" + Two(i))});
}

// Records every notice, one word each ("change", "scroll 1", "state", ...).
class TLogLink : public TDataLink {
  public:
    std::vector<std::string> log;
    int Num() { return DataSet()->FieldByName("Num")->AsInteger(); }
    // The Num of every row of the view, read through ActiveRecord and put back.
    std::vector<int> Rows() {
        std::vector<int> rows;
        Integer saved = ActiveRecord();
        for (Integer i = 0; i < RecordCount(); ++i) {
            SetActiveRecord(i);
            rows.push_back(Num());
        }
        SetActiveRecord(saved);
        return rows;
    }

  protected:
    void ActiveChanged() override { log.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { log.push_back("change"); }
    void DataSetScrolled(int d) override { log.push_back("scroll " + std::to_string(d)); }
    void EditingChanged() override { log.push_back(Editing() ? "editing" : "browsing"); }
    void LayoutChanged() override { log.push_back("layout"); }
    void RecordChanged(TField*) override { log.push_back("record"); }
    void CheckBrowseMode() override { log.push_back("checkbrowse"); }
};

class DbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitDBTables();
        dir = FreshTestDir();
    }
    // A closed table of the scratch directory.
    std::unique_ptr<TTable> Table(const char* name) {
        auto t = std::make_unique<TTable>(nullptr);
        t->SetDatabaseName(dir);
        t->SetTableName(name);
        return t;
    }
    std::unique_ptr<TTable> OpenNums(int count) {
        MakeNums(dir, count);
        auto t = Table("NUMS.DB");
        t->Open();
        return t;
    }
    std::string dir;
};
