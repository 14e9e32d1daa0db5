#pragma once
// Calls of the value procedure in one compound statement of MariaDB's
// ("BEGIN NOT ATOMIC ... END"), so that a batch of rows costs one round trip
// where each call costs several. The dataset and column reach the calls
// through session variables that a statement of bound parameters sets; the
// batch's text holds only the program's own time stamps and numbers. A call
// that fails or answers a message selects its row (from 0 in the batch),
// status and message; a failed call ends the batch, as it ends the export.
#include "platform/odbc_calls.h"

#include <optional>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

struct SWriteDataPointRow {
  platform::SOdbcTimestamp m_stamp;
  std::optional<double> m_value;  // none is NULL
};

// Sets the session variables of the batches from two bound parameters.
std::string WriteDataPointTargetText();
// One batch of calls of `procedure` (the catalogue's name, quoted here).
std::string WriteDataPointBatchText(const std::string& procedure, const std::vector<SWriteDataPointRow>& rows);

}  // namespace aeolyx_engine_lib
