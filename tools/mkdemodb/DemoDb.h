// The sample database: four tables of invented data, the same on every run (a fixed seed),
// and a CUSTOMER-shaped table of any size for benchmarks.
#pragma once
#include "platform/db/engine/Types.h"
#include <cstdint>
#include <functional>
#include <string>

namespace demodb {

inline constexpr const char* kTableFiles[] = {"CUSTOMER.DB", "ORDERS.DB", "EMPLOYEE.DB",
                                              "BIOLIFE.DB"};

dbe::TableDef CustomerDef();
dbe::TableDef OrdersDef();
dbe::TableDef EmployeeDef();
dbe::TableDef BioLifeDef();

// Which of the table files (named as in kTableFiles) to write.
using TableFilter = std::function<bool(const std::string& file)>;

// Makes the four tables in `dir` (created when missing), replacing any that exist.
void MakeDemoDatabase(const std::string& dir);
// Makes the tables `wanted` names; the others are skipped but drawn, so every table made holds
// the records a full remake writes.
void MakeTables(const std::string& dir, const TableFilter& wanted);
// Makes only the tables whose files are missing in `dir`, leaving the present ones and their
// edits alone. A present file that is not a readable table raises EDBEngineError naming it,
// before anything is written.
void MakeMissingTables(const std::string& dir);
// True when all four table files exist in `dir`.
bool DemoDatabaseExists(const std::string& dir);
// A CUSTOMER-shaped table of `rows` records at `path`, CustNo 1, 2, 3 ...
void MakeCustomers(const std::string& path, int64_t rows);

// A picture of a fish, a Windows bitmap file (8 bits a pixel), drawn from `seed`.
std::string DrawFish(uint32_t seed, int width, int height);
// The 8-byte header some stored pictures carry before the bitmap: the 16-bit words 1 and 256,
// then the 32-bit size of the rest.
std::string WithPictureHeader(const std::string& bitmap);

} // namespace demodb
