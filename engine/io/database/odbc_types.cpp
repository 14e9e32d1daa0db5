/*
 * Maps an SQL or C type code to its buffer type in one switch. The server changes the answer for
 * codes 4, 5 and 93 alone, where Oracle differs.
 */
#include "engine/io/database/odbc_types.h"

#include "platform/odbc_calls.h"

namespace aeolyx_engine_lib {

std::int16_t GetCTypeForSQLType(std::int16_t type, EDatabaseServerType database) {
  namespace odbc = platform::odbc;
  const bool oracle = database == EDatabaseServerType::ORACLE;
  switch (type) {
    case 1: case 12: case -1:
      return odbc::kCChar;
    case 2: case 3: case 6: case 7: case 8:
      return odbc::kCDouble;
    case 4:
      // Outside Oracle this integer is widened to 64 bits, so it reaches the record set as
      // kCSBigInt, which GetBool and GetString accept; they refuse kCLong.
      return oracle ? odbc::kCLong : odbc::kCSBigInt;
    case 5:
      return oracle ? odbc::kCShort : odbc::kCSBigInt;
    case -5: case -6: case -7: case -15: case -16: case -25: case -26:
      return odbc::kCSBigInt;
    case -17: case -18: case -27: case -28:
      return odbc::kCUBigInt;
    case 11:
      return odbc::kCTimestamp;
    case 93:
      return oracle ? odbc::kCTypeTimestamp : odbc::kCTimestamp;
    case -8: case -9: case -10:
      return odbc::kCWChar;
    case -2: case -3: case -4:
      return odbc::kCBinary;
    case odbc::kSqlSsTable:
      return odbc::kCDefault;
    default:
      return odbc::kCUnsupported;
  }
}

}  // namespace aeolyx_engine_lib
