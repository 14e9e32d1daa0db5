#pragma once
// One saved database connection, as a dataset's database link keeps it.

#include <cstdint>
#include <string>

#include "engine/vocabulary/import/connection_enums.h"

namespace aeolyx_engine_lib {

struct SDBConnectionProperties {
  EConnectionStringType m_eConnectionType = EConnectionStringType::NA;
  std::string m_sName;
  std::string m_sDescription;
  // An ODBC data source name, or the connection string the user typed.
  std::string m_sDatasource;
  std::string m_sUserName;
  std::string m_sPassword;  // the stored, enciphered form
  std::int32_t m_iVersion = 2;
  std::string m_sFilePath;  // where the record was read from; never stored

  friend bool operator==(const SDBConnectionProperties&, const SDBConnectionProperties&) = default;
};

}  // namespace aeolyx_engine_lib
