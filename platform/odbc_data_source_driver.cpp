/*
 * Reads and writes entries of odbc.ini through the ODBC installer library.
 */
#include "platform/odbc_data_source_driver.h"

#include <odbcinst.h>

#include <array>
#include <cstring>

namespace platform {

std::string DataSourceDriver(const std::string& dataSourceName) {
  if (dataSourceName.empty()) return {};
  std::array<char, 1024> buffer{};
  const int length = SQLGetPrivateProfileString(dataSourceName.c_str(), "Driver", "", buffer.data(),
                                                static_cast<int>(buffer.size()), "odbc.ini");
  // The returned count serves as a test for a result; the text itself is measured within the
  // 1024-byte buffer, so reading cannot run past it.
  if (length <= 0) return {};
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

bool SetDataSourceEntry(const std::string& dataSourceName, const std::string& key, const std::string& value) {
  return SQLWritePrivateProfileString(dataSourceName.c_str(), key.c_str(), value.c_str(), "odbc.ini") != 0;
}

}  // namespace platform
