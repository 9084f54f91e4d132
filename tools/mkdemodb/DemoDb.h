// The sample database: four tables of invented data, the same on every run (a fixed seed),
// and a CUSTOMER-shaped table of any size for benchmarks.
#pragma once
#include "platform/db/engine/Types.h"
#include <cstdint>
#include <string>

namespace demodb {

inline constexpr const char* kTableFiles[] = {"CUSTOMER.DB", "ORDERS.DB", "EMPLOYEE.DB",
                                              "BIOLIFE.DB"};

dbe::TableDef CustomerDef();
dbe::TableDef OrdersDef();
dbe::TableDef EmployeeDef();
dbe::TableDef BioLifeDef();

// Makes the four tables in `dir` (created when missing), replacing any that exist.
void MakeDemoDatabase(const std::string& dir);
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
