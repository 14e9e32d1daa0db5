#pragma once
// Writes one dataset of the workbook into the database, as a new dataset
// or as an update of the copy it came from, in one transaction: committed
// only when every step succeeded, rolled back otherwise, so that a failed
// export leaves the database as it was. After the commit the dataset keeps
// the database's IDs of itself, its columns and its flags, so that its
// next export is an update. Every call binds its values; the procedures are
// those of the catalogue.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/model/append/append_settings.h"

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CDataColumn;
class CDataFrame;
class CDataset;
class CDateRange;
class CFlag;
class IRecordConfirmation;
struct SDBColumnProperties;
struct SSpecialPurposeFlagIDs;

// The column roster of an update: one entry a column of the dataset, its
// column ID as the appended column; for a column the database holds, the
// database's label as the master column and its database column ID in
// `m_sMasterColumnText`.
using ColumnRoster = std::vector<SDataColumnLink>;
ColumnRoster BuildColumnRoster(const CDataFrame& frame, const std::vector<SDBColumnProperties>& records);

// What one transaction learns and carries from step to step.
struct SDatasetExportState {
  std::string m_strReturnMessage;
  std::string m_strDatabaseID;
  // Information, numeric data, column properties, fourth, data structure,
  // flag properties, flagged segments, calibration constants, ninth.
  bool m_abPermissions[9] = {true, true, true, true, true, true, true, true, true};
  std::map<std::string, std::string> m_mapFlagDatabaseIDs;  // flag ID -> database ID
  std::map<std::string, std::string> m_mapColumnDatabaseIDs;  // column ID -> database ID
  // The rows the time series step wrote, by column database ID: a row a
  // step of the frame's period, a missing value as NULL.
  std::map<std::string, std::int64_t> m_mapRowsWritten;
  // The columns (IDs) whose values the record holds as the dataset has
  // them once committed: written, or left out as unchanged.
  std::set<std::string> m_asValuesExchanged;
};

class CDatabaseExporter {
 public:
  enum EResult : std::int32_t { EXPORTED = 1, EXPORTED_WITH_WARNINGS = 2, FAILED = 5 };

  CDatabaseExporter(CDatabaseConnection& connection, std::string userName)
      : m_pConnection(&connection), m_strUserName(std::move(userName)) {}
  virtual ~CDatabaseExporter() = default;

  // Never throws.
  std::int32_t ExportDataset(CDataset& dataset);
  // Throws callbacks::general_exception for the refusals before and after
  // a transaction.
  std::int32_t ExportOrUpdateDataset(CDataset& dataset);
  // The failure that ended the export may pass: trying again may work.
  bool HadTemporaryProblem() const { return m_bTemporaryProblem; }
  // How the wait before giving up on a dataset the list lacks passes;
  // tests shorten it.
  void SetWaitFunction(std::function<void(std::chrono::milliseconds)> wait) { m_fnWait = std::move(wait); }
  // Who says whether the record a link of an older release reaches is the
  // dataset's own; without one such a link is never updated.
  void SetRecordConfirmation(IRecordConfirmation* confirmation) { m_pConfirmation = confirmation; }

  bool AddNewDataset(CDataset& dataset);
  // `periodOfRecord` is the period of the database's copy.
  bool UpdateExistingDataset(const CDateRange& periodOfRecord, CDataset& dataset);

  bool UpdateDatasetProperties(const CDataset& dataset, SDatasetExportState& state);
  // Rebuilds the roster from the database's columns and adds the columns
  // the database does not hold yet.
  bool UpdateColumnRoster(const CDataset& dataset, ColumnRoster& roster, SDatasetExportState& state);
  bool UpdateColumnProperties(const CDataset& dataset, const ColumnRoster& roster, SDatasetExportState& state);
  // Changed flags rewritten, flags the dataset no longer has removed, new
  // ones added, and the flagged segments written again.
  bool UpdateFlags(const CDataset& dataset, const CDateRange& periodOfRecord, SDatasetExportState& state);
  bool UpdateCalibrationEvents(const CDataFrame& frame, SDatasetExportState& state);

  bool ExportDatasetProperties(const CDataset& dataset, SDatasetExportState& state);
  // Parents first, then their children, quality columns last; only the
  // columns without a database ID in the state.
  bool ExportColumnProperties(const CDataFrame& frame, SDatasetExportState& state);
  // Every column of the state's but those (IDs) left out.
  bool ExportNumericData(const CDataFrame& frame, SDatasetExportState& state,
                         const std::set<std::string>& leftOut = {});
  // The columns (IDs) of an update whose values and time steps are those
  // of the dataset's last exchange, over a record whose period is still
  // the dataset's: the update leaves their values out.
  std::set<std::string> ColumnsUnchangedSinceExchange(const CDataset& dataset, const CDateRange& periodOfRecord,
                                                      const SDatasetExportState& state) const;
  bool ExportFlags(const CDataFrame& frame, SDatasetExportState& state);
  bool ExportCalibrationEvents(const CDataFrame& frame, SDatasetExportState& state);
  bool ExportDatasetHistory(const CDataset& dataset, SDatasetExportState& state);
  bool ExportUserNotes(const CDataset& dataset, SDatasetExportState& state);
  bool ExportReviewerInfo(const CDataset& dataset, SDatasetExportState& state);
  // The user concludes the review, where the interface offers it.
  bool CallWriteConclusion(SDatasetExportState& state);

 private:
  // A failed call: whether it may pass on a later try.
  bool Failed();
  void StoreDatabaseIDs(CDataset& dataset, const SDatasetExportState& state);
  struct STransactionTexts;
  using ExportSteps = std::vector<std::pair<const char*, std::function<bool()>>>;
  // Runs the named steps and then the history, notes, reviewers and
  // conclusion, while none failed and the user did not cancel; then commits
  // and stores the IDs, or rolls back and reports.
  bool RunTransaction(CDataset& dataset, SDatasetExportState& state, const ExportSteps& steps,
                      const STransactionTexts& texts);
  // The dataset record; the state learns the database ID and permissions.
  bool AddOrUpdateDataset(const CDataset& dataset, SDatasetExportState& state, const std::string& databaseID);
  bool AddOrUpdateColumn(const CDataColumn& column, const std::string& columnDatabaseID, const std::string& parents,
                         SDatasetExportState& state, std::string* newDatabaseID);
  // Every flagged segment of the state's columns and flags.
  bool ExportFlaggedSegments(const CDataFrame& frame, SDatasetExportState& state, std::size_t& written);
  bool AddOrUpdateFlag(const CFlag& flag, const SSpecialPurposeFlagIDs& special, SDatasetExportState& state,
                       std::string& databaseFlagID);
  // From the event in effect at `first` through the later ones, each
  // limited to [first, end).
  bool WriteCalibrationEvents(const CDataColumn& column, const std::string& columnDatabaseID, std::int64_t first,
                              std::int64_t end, SDatasetExportState& state);

  CDatabaseConnection* m_pConnection;  // not owned
  IRecordConfirmation* m_pConfirmation = nullptr;  // not owned
  // What the update read of its record before writing: each column's rows
  // and the period they were counted over, for the columns it writes not.
  std::map<std::string, std::int64_t> m_mapRowsBefore;
  std::int64_t m_iStartBefore = 0;
  std::int64_t m_iEndBefore = 0;
  std::string m_strUserName;
  bool m_bTemporaryProblem = false;
  // The commit was sent and its answer never came: the server may have
  // stored the dataset all the same.
  bool m_bCommitUnanswered = false;
  std::function<void(std::chrono::milliseconds)> m_fnWait = [](std::chrono::milliseconds span) {
    std::this_thread::sleep_for(span);
  };
};

}  // namespace aeolyx_engine_lib
