#pragma once
// What appending one file or data frame to a dataset came to: its status,
// the error or the warnings, the discrepancies found between master and
// appended data, and whether the master changed.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/flags/discrepancy_list.h"

namespace aeolyx_engine_lib {

// The aspects of an append that the caller can keep from counting as a
// change of the master (one switch each).
enum EAppendAspect : std::size_t {
  APPEND_ASPECT_TIME_SERIES_DATA = 1,
  APPEND_ASPECT_FLAGGED_SEGMENTS = 6,
  APPEND_ASPECT_CALIBRATION_EVENTS = 7,
  APPEND_ASPECT_COUNT = 8,
};

class CAppendResult {
 public:
  enum EStatus : std::int32_t {
    STATUS_NONE = 0,
    STATUS_APPENDED = 1,
    STATUS_APPENDED_WITH_WARNINGS = 2,
    STATUS_CANCELLED = 3,
    STATUS_SKIPPED = 4,
    STATUS_ERROR = 5,
  };

  // A key ("ERROR_..."): that key with no detail; any other text: the
  // detail of "ERROR_APPEND_PROCESS_FAILED". The status becomes 5 and the
  // warnings go.
  void SetError(const std::string& text);
  // The key and the column or object it concerns.
  void SetError(const std::string& key, const std::string& subject);
  // A key with no detail; any other text: the detail of
  // "WARNING_APPEND_UNKNOWN". A status below 2 becomes 2.
  void AddWarning(const std::string& text);
  void AddWarning(const std::string& key, const std::string& detail);

  std::string m_sFileName;
  std::int32_t m_eStatus = STATUS_NONE;  // EStatus
  std::int64_t m_nTimeSteps = 0;
  std::string m_sErrorKey;
  std::string m_sErrorDetail;  // for a merge error: the master column's ID
  std::vector<std::pair<std::string, std::string>> m_aWarnings;  // key and detail
  CDiscrepancyList m_discrepancies;
  bool m_bRequestDatabaseDisconnect = false;
  // Some aspect of the master changed that the caller did not exempt.
  bool m_bMasterChanged = false;
};

}  // namespace aeolyx_engine_lib
