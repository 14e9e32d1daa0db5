#pragma once
// The database product behind an ODBC driver, which decides the call texts,
// the parameter numbering and a few conversions.

#include <cstdint>
#include <string>
#include <string_view>

namespace aeolyx_engine_lib {

enum class EDatabaseType : std::int32_t {
  Undetermined = 0,
  Other = 1,
  SQLServer = 2,
  MySQL = 3,
  PostgreSQL = 4,
  Oracle = 5,
};

// "<na>", "Unknown", "SQL Server", "MySQL", "PostgreSQL", "Oracle".
std::string GetDatabaseTypeName(EDatabaseType type);

// From the driver's product name, searched without regard to case for
// "mysql" (or "mariadb", which speaks its dialect), "postgresql",
// "sql server" and "oracle" in that order; Other when none is there.
EDatabaseType DatabaseTypeFromProductName(std::string_view productName);

}  // namespace aeolyx_engine_lib
