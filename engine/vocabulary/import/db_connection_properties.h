#pragma once
// One saved database connection, as a dataset's database link keeps it.

#include <cstdint>
#include <string>

#include "engine/vocabulary/import/connection_enums.h"

namespace aeolyx_engine_lib {

struct SDBConnectionProperties {
  EConnectionStringType m_eConnectionType = EConnectionStringType::ODBC;
  std::string m_sName;
  std::string m_sDescription;
  // An ODBC data source name, or the connection string the user typed.
  std::string m_sDatasource;
  std::string m_sUserName;
  std::string m_sPassword;  // the stored, enciphered form
  // 0 in a new record, else the form it was read in; never written.
  std::int32_t m_iVersion = 0;
  std::string m_sFilePath;  // where the record was read from; never stored

  // The same connection, wherever and in whichever form it was read.
  friend bool operator==(const SDBConnectionProperties& a, const SDBConnectionProperties& b) {
    return a.m_eConnectionType == b.m_eConnectionType && a.m_sName == b.m_sName &&
           a.m_sDescription == b.m_sDescription && a.m_sDatasource == b.m_sDatasource &&
           a.m_sUserName == b.m_sUserName && a.m_sPassword == b.m_sPassword;
  }
};

// The same connection whatever password either holds: a dataset's link
// keeps none, so that a workbook carries no password to whoever receives it.
inline bool IsSameConnectionIgnoringPassword(const SDBConnectionProperties& a, const SDBConnectionProperties& b) {
  SDBConnectionProperties left = a;
  left.m_sPassword = b.m_sPassword;
  return left == b;
}

}  // namespace aeolyx_engine_lib
