/*
 * Combines the statuses of single files into one for the imports or the appends, then those two
 * into one for adding data. The checks run in order of precedence, so moving one changes the
 * outcome of mixed lists. Messages are stored as a key and a detail behind a schema number.
 */
#include "engine/vocabulary/import/result_status.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"

namespace aeolyx_engine_lib {
namespace {

bool IsSuccess(EResultStatus status) {
  return status == RESULT_STATUS_SUCCESS || status == RESULT_STATUS_SUCCESS_WITH_WARNINGS;
}

}  // namespace

bool IsMessageKey(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_';
  });
}

void SErrorOrWarningMessage::save(cereal::BinaryOutputArchive& ar) const { ar(std::uint16_t{0}, m_sKey, m_sDetail); }

void SErrorOrWarningMessage::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SErrorOrWarningMessage");
  utilities::LoadArchiveText(ar, m_sKey);
  utilities::LoadArchiveText(ar, m_sDetail);
}

EResultStatus GetPartStatus(const std::vector<EResultStatus>& statuses, const std::string& errorKey) {
  if (statuses.empty()) {
    return RESULT_STATUS_NONE;
  }
  if (std::all_of(statuses.begin(), statuses.end(), [](EResultStatus s) { return s == RESULT_STATUS_SUCCESS; })) {
    return errorKey.empty() ? RESULT_STATUS_SUCCESS : RESULT_STATUS_SUCCESS_WITH_WARNINGS;
  }
  // Comes before the search for failures, so a cancelled last file wins over an earlier failed
  // one: {FAILED, CANCELLED} gives CANCELLED.
  if (statuses.back() == RESULT_STATUS_CANCELLED) {
    return RESULT_STATUS_CANCELLED;
  }
  if (std::all_of(statuses.begin(), statuses.end(), IsSuccess)) {
    return RESULT_STATUS_SUCCESS_WITH_WARNINGS;
  }
  // One failed file outweighs the successes beside it: {SUCCESS, FAILED} gives FAILED.
  if (std::find(statuses.begin(), statuses.end(), RESULT_STATUS_FAILED) != statuses.end()) {
    return RESULT_STATUS_FAILED;
  }
  // Left here are lists with skipped, unfinished or earlier cancelled files: {SUCCESS, SKIPPED}
  // gives SUCCESS_WITH_WARNINGS, {SKIPPED} alone FAILED.
  return std::any_of(statuses.begin(), statuses.end(), IsSuccess) ? RESULT_STATUS_SUCCESS_WITH_WARNINGS
                                                                  : RESULT_STATUS_FAILED;
}

EResultStatus GetAddDataStatus(const std::vector<EResultStatus>& importStatuses,
                               const std::vector<EResultStatus>& appendStatuses, const std::string& errorKey) {
  if (errorKey == "ERROR_IMPORT_CANCELLED" || errorKey == "ERROR_APPEND_PROCESS_CANCELLED") {
    return RESULT_STATUS_CANCELLED;
  }
  const EResultStatus importStatus = GetPartStatus(importStatuses, errorKey);
  const EResultStatus appendStatus = GetPartStatus(appendStatuses, errorKey);
  if (importStatus != RESULT_STATUS_NONE && appendStatus != RESULT_STATUS_NONE) {
    // A successful import hands over to the append status as it is: import FAILED with append
    // SUCCESS gives FAILED, import SUCCESS with append CANCELLED gives CANCELLED.
    return IsSuccess(importStatus) ? appendStatus : importStatus;
  }
  if (!importStatuses.empty()) {
    return importStatus;
  }
  return !appendStatuses.empty() ? appendStatus : RESULT_STATUS_NONE;
}

}  // namespace aeolyx_engine_lib
