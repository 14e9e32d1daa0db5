#pragma once
// The stored procedures of the database interface: which interface
// revisions have each of them and how it is called. This system implements
// revision 8; a caller picks the procedure whose range holds the
// revision the database reports.

#include "engine/io/database/database_product.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aeolyx_engine_lib {

inline constexpr std::uint64_t kOpenRevision = std::numeric_limits<std::uint64_t>::max();

// What the database tells of itself: its interface revision and how its
// data columns are queried. Every revision has it.
inline constexpr const char* kReadInterfaceDescriptionProcedure = "aeolyx_ReadInterfaceDescription";

struct SStoredProcedureEntry {
  std::string m_strName;
  // The call's parameters; a read procedure counts its return value, which
  // SQL Server and Oracle report and MySQL and PostgreSQL do not.
  std::int64_t m_nParameters = -1;
  std::uint64_t m_nFirstRevision = 0;
  std::uint64_t m_nLastRevision = 0;  // kOpenRevision: no upper bound
  // A read procedure: it answers with rows, without status and message.
  bool m_bReturnsRecordset = false;
  // Prepared once and executed repeatedly (the write procedures that run
  // once per value); otherwise executed directly.
  bool m_bPrepareOnce = false;
  // The first parameter the driver reports is the return value.
  bool m_bHasReturnValue = false;

  // How many more parameters than m_nParameters the database may report:
  // the output message of a write procedure, and on MySQL one more for
  // "aeolyx_WriteDataFollowUp".
  std::int16_t GetExtraParameterCount(EDatabaseServerType type) const;
};

// The entries in their fixed order.
const std::vector<SStoredProcedureEntry>& StoredProcedureCatalogue();

// The entry of exactly that name whose range holds the revision.
std::optional<SStoredProcedureEntry> FindStoredProcedure(std::uint64_t revision, std::string_view name);
std::vector<SStoredProcedureEntry> GetStoredProceduresForRevision(std::uint64_t revision);

// The name as the database lists it: on Oracle "_" becomes "." (package and
// procedure) and the text is upper-cased; on PostgreSQL it is lower-cased.
std::string DatabaseNameOfProcedure(std::string_view name, EDatabaseServerType type);

}  // namespace aeolyx_engine_lib
