#pragma once
// The status of importing a file, appending a file and adding data to a
// workbook, the errors and warnings those results keep, and the rules that
// combine statuses into the status of a whole operation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

// Shown through IEngineLibUserPreferences::GetTaskOutcomeName.
enum EResultStatus : std::int32_t {
  RESULT_STATUS_NONE = 0,
  RESULT_STATUS_SUCCESS = 1,
  RESULT_STATUS_SUCCESS_WITH_WARNINGS = 2,
  RESULT_STATUS_CANCELLED = 3,
  RESULT_STATUS_SKIPPED = 4,
  RESULT_STATUS_FAILED = 5,
  RESULT_STATUS_IN_PROGRESS = 6,
};

// A message key: one or more digits, upper-case letters and underscores.
// The user interface turns keys into sentences.
bool IsMessageKey(std::string_view text);

// One error or warning: a message key and a text that completes it.
struct SErrorOrWarningMessage {
  std::string m_sKey;
  std::string m_sDetail;

  friend bool operator==(const SErrorOrWarningMessage&, const SErrorOrWarningMessage&) = default;

  // Binary: u16 schema 0 ("SErrorOrWarningMessage"), key, detail.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// The status of one part (the imports or the appends) of adding data to a
// workbook, from the statuses of its files and the operation's error key:
// 0 for no files; all successes give 1, or 2 when there is an error key; a
// cancelled last file 3; otherwise 2 while some file succeeded, else 5.
EResultStatus GetPartStatus(const std::vector<EResultStatus>& statuses, const std::string& errorKey);
// The status of adding data to a workbook: 3 for the cancel keys
// "ERROR_IMPORT_CANCELLED" and "ERROR_APPEND_PROCESS_CANCELLED"; with both
// parts the import status unless it is a success, then the append status;
// otherwise the status of the part that has files, else 0.
EResultStatus GetAddDataStatus(const std::vector<EResultStatus>& importStatuses,
                               const std::vector<EResultStatus>& appendStatuses, const std::string& errorKey);

}  // namespace aeolyx_engine_lib
