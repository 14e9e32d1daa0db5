#pragma once
// Writes one dataset of the workbook into the database as a new dataset,
// in one transaction: committed only when every step succeeded, rolled
// back otherwise, so that a failed export leaves the database as it was.
// After the commit the dataset keeps the database's IDs of itself, its
// columns and its flags. Every call binds its values; the procedures are
// those of the catalogue.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CDataFrame;
class CDataset;

// What one transaction learns and carries from step to step.
struct SDatasetExportState {
  std::string m_strReturnMessage;
  std::string m_strDatabaseID;
  // Information, numeric data, column properties, fourth, data structure,
  // flag properties, flagged segments, calibration constants, ninth.
  bool m_abPermissions[9] = {true, true, true, true, true, true, true, true, true};
  std::map<std::string, std::string> m_mapFlagDatabaseIDs;  // flag ID -> database ID
  std::map<std::string, std::string> m_mapColumnDatabaseIDs;  // column ID -> database ID
};

class CDatabaseExporter {
 public:
  enum EResult : std::int32_t { EXPORTED = 1, EXPORTED_WITH_WARNINGS = 2, FAILED = 5 };

  CDatabaseExporter(CDatabaseConnection& connection, std::string userName)
      : m_pConnection(&connection), m_strUserName(std::move(userName)) {}
  virtual ~CDatabaseExporter() = default;

  // Never throws.
  std::int32_t ExportDataset(CDataset& dataset);
  // The failure that ended the export may pass: trying again may work.
  bool HadTemporaryProblem() const { return m_bTemporaryProblem; }

  bool AddNewDataset(CDataset& dataset);

  bool ExportDatasetProperties(const CDataset& dataset, SDatasetExportState& state);
  // Parents first, then their children, quality columns last.
  bool ExportColumnProperties(const CDataFrame& frame, SDatasetExportState& state);
  bool ExportNumericData(const CDataFrame& frame, SDatasetExportState& state);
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

  CDatabaseConnection* m_pConnection;  // not owned
  std::string m_strUserName;
  bool m_bTemporaryProblem = false;
};

}  // namespace aeolyx_engine_lib
