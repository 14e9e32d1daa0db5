#pragma once
// The database product behind an ODBC driver, which decides the call texts,
// the parameter numbering and a few conversions.

#include "engine/vocabulary/import/connection_enums.h"

#include <string>
#include <string_view>

namespace aeolyx_engine_lib {

// From the driver's product name, searched without regard to case for
// "mysql" (or "mariadb", which speaks its dialect), "postgresql",
// "sql server" and "oracle" in that order; UNKNOWN when none is there.
EDatabaseServerType DatabaseTypeFromProductName(std::string_view productName);

// A MySQL-type server whose driver's product name or version says
// "MariaDB" (without regard to case).
bool IsMariaDB(EDatabaseServerType type, std::string_view productName, std::string_view version);
// The server's name as the user knows it: "MariaDB" when the driver's
// product name or version says so (it shares MySQL's type), else the
// type's name.
std::string DatabaseServerTitle(EDatabaseServerType type, std::string_view productName, std::string_view version);

}  // namespace aeolyx_engine_lib
