#pragma once
// What a database tells about itself when the connection opens.

#include "engine/io/database/database_product.h"
#include "engine/vocabulary/import/reached_database.h"

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

struct SDatabaseDescription {
  std::uint64_t m_nInterfaceVersion = 0;
  // 0 one data column per call, 1 all columns in one result, 2 one column
  // per call with time-step numbers; -1 not read.
  std::int32_t m_iDataColumnQueryMethod = -1;
  std::int32_t m_iForceReviewerPopup = 0;
  bool m_bWriteAllDatapointsAtOnce = false;
  std::string m_strReviewerName;
  EDatabaseServerType m_eDBMSType = EDatabaseServerType::NA;
  // The driver's own product name ("MariaDB", "MySQL", ...).
  std::string m_strDBMSName;
  std::string m_strDBMSVersion;
  std::string m_strDatabaseName;
  SReachedDatabase m_reached;  // what the driver reports it reached
};

}  // namespace aeolyx_engine_lib
