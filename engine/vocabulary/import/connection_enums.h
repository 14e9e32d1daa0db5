#pragma once
// Kinds of database connection strings and of database servers.

#include <cstdint>

namespace aeolyx_engine_lib {

enum class EConnectionStringType : std::int32_t { NA = -1, ODBC = 0, USER_DEFINED = 1 };
enum class EDatabaseServerType : std::int32_t {
  NA = 0,
  UNKNOWN = 1,
  SQL_SERVER = 2,
  MYSQL = 3,
  POSTGRESQL = 4,
  ORACLE = 5,
};

}  // namespace aeolyx_engine_lib
