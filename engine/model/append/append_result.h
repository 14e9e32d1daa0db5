#pragma once
// What appending one file or data frame to a dataset came to: its status,
// the error or the warnings, the discrepancies found between master and
// appended data, and whether the master changed; and the list of those
// results of an append of several files.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/import/result_status.h"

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
  static constexpr std::int32_t kRecordVersion = 3;

  // A success of unknown length, before anything is known of the file.
  CAppendResult() { Reset(); }
  explicit CAppendResult(std::string fileName) : m_sFileName(std::move(fileName)) { Reset(); }
  CAppendResult(const CAppendResult&) = default;
  CAppendResult& operator=(const CAppendResult&) = default;
  virtual ~CAppendResult();

  // Success again, without error, warnings or discrepancies; the file name,
  // the time steps and the master-changed flag stay.
  void Reset();
  // Status 5 with the error; the warnings go, as a failed file keeps none.
  void SetError(const std::string& key, const std::string& detail);
  // A message key: the error. Any other text is kept as the warning
  // "ERROR_APPEND_PROCESS_FAILED" with the text as its detail.
  void SetErrorFromText(const std::string& text);
  // Nothing on a failed result. Statuses 0 and 1 become 2. A detail's tabs
  // are removed; a second warning of one key adds its detail to the first,
  // after a tab.
  void AddWarning(const std::string& key, const std::string& detail);
  // A message key: the warning with no detail; any other text: the detail
  // of "WARNING_APPEND_UNKNOWN".
  void AddWarningFromText(const std::string& text);

  // Binary: u16 version 3, file name, status (i32), time steps (i32), error
  // key, error detail, the discrepancies, u64 warning count and each key and
  // detail, the master-changed flag (u8). Versions 0 to 2 are read too.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_iVersion = kRecordVersion;
  std::string m_sFileName;
  EResultStatus m_eStatus = RESULT_STATUS_SUCCESS;
  // Time steps of the appended frame, set when the merge starts; -1 before.
  std::int32_t m_nTimeSteps = -1;
  std::string m_sErrorKey;
  std::string m_sErrorDetail;  // for a merge error: the master column's ID
  CDiscrepancyList m_discrepancies;
  std::vector<SErrorOrWarningMessage> m_aWarnings;  // at most one per key
  // The merge changed data or properties the master already had.
  bool m_bMasterChanged = false;
  // The append changed what the master's database may not store; not
  // stored.
  bool m_bExceedsDatabasePermissions = false;

 private:
  void LoadVersion0(cereal::BinaryInputArchive& ar);
  void LoadVersion1(cereal::BinaryInputArchive& ar);
};

// The results of an append of files, one per file in file order, and
// whether the append changed what the master already held.
class CAppendFileResultList {
 public:
  // 5 without results; 1 when every file succeeded cleanly; 3 for one
  // cancelled file alone; 2 when some file succeeded; otherwise 5.
  EResultStatus GetStatus() const;
  // The append took effect: status 1 or 2.
  bool TookEffect() const;
  // Data or properties of the master changed.
  bool ChangedExistingData() const;
  // The error (a key, or a text kept as a warning) on the last file's
  // result, made first when there is none.
  void SetErrorOnLastFile(const std::string& text);
  // One cancelled result in place of all.
  void SetCancelled();

  // u64 count and each result; reading replaces the list.
  void SaveFileResults(cereal::BinaryOutputArchive& ar) const;
  void LoadFileResults(cereal::BinaryInputArchive& ar);

  std::vector<CAppendResult> m_aFileResults;
  bool m_bMasterChanged = false;  // set while files are appended; not stored
};

}  // namespace aeolyx_engine_lib
