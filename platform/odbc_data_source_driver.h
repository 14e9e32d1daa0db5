#pragma once
// The driver that a data source of the driver manager's configuration
// names, for a caller that must know it before connecting: the "Driver"
// entry of the source's section in the user's or the system's odbc.ini, a
// driver's name or its library's path.

#include <string>

namespace platform {

// Empty when no data source of that name is configured.
std::string DataSourceDriver(const std::string& dataSourceName);

// Writes the entry `key` of the data source's section as an ODBC
// administrator does; the driver manager then reads its files again (it
// keeps what it read for some seconds otherwise). False where it could not.
bool SetDataSourceEntry(const std::string& dataSourceName, const std::string& key, const std::string& value);

}  // namespace platform
