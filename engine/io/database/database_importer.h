#pragma once
// Reads one dataset of the database into a new, empty dataset: properties,
// columns and their families, time series by the database's query method,
// flags and flagged segments, calibration events, reviewer events and
// history. Every reader calls stored procedures of the catalogue with bound
// parameters only; everything read is outside input and bounded before use.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CDataFrame;
class CDataset;
class CDateRange;
class CFlag;
class CRecordSet;
class CSegmentChain;
class IDataFrameChangerBase;
class ITimeSeries;
struct SDatasetParameters;
struct SDBColumnProperties;
struct SSpecialPurposeFlagIDs;

// Column database ID -> flag database ID -> the steps flagged.
using FlaggedSegmentMap = std::unordered_map<std::string, std::unordered_map<std::string, CSegmentChain>>;

class CDatabaseImporter {
 public:
  enum EResult : std::int32_t { IMPORTED = 1, CANCELLED = 3, FAILED = 5 };

  explicit CDatabaseImporter(CDatabaseConnection& connection) : m_pConnection(&connection) {}
  virtual ~CDatabaseImporter() = default;

  // Never throws. `databaseRange` receives the dataset's period.
  std::int32_t ImportDataset(const SDatasetParameters& record, const std::string& userName, CDataset& dataset,
                             CDateRange& databaseRange);

  bool TransferDatasetProperties(const std::string& userName, const SDatasetParameters& record, CDataset& dataset,
                                 CDateRange& databaseRange);
  void ApplyDatasetParameters(const SDatasetParameters& values, const SDatasetParameters& requested,
                              CDataset& dataset, CDateRange& databaseRange);

  bool ReadColumnProperties(const std::string& datasetID, std::vector<SDBColumnProperties>& columns);
  bool AddColumnsAndRelationships(std::vector<SDBColumnProperties>& columns, CDataFrame& frame);

  bool RetrieveNumericData(const SDatasetParameters& record, const CDateRange& databaseRange, CDataFrame& frame);
  bool SetDataFramePeriod(const SDatasetParameters& record, const CDateRange& databaseRange, CDataFrame& frame);
  // Methods 0 and 2: one call a column.
  bool RetrieveNumericDataByColumn(const std::string& datasetID, CDataFrame& frame, bool withStepNumbers);
  // Method 1: one call for every column.
  bool RetrieveNumericDataByRecordset(const SDatasetParameters& record, CDataFrame& frame);

  // The flags of the dataset and the three special-purpose IDs; the first
  // flag with a mark wins it.
  static bool ReadFlagProperties(CDatabaseConnection& connection, const std::string& datasetID,
                                 std::vector<CFlag>& flags, SSpecialPurposeFlagIDs& special);
  bool ImportFlags(const std::string& datasetID, CDataFrame& frame);
  bool ReadFlaggedSegments(const std::string& datasetID, const ITimeSeries& series, FlaggedSegmentMap& segments);
  bool ApplyFlaggedSegments(const std::string& datasetID, CDataFrame& frame);

  bool ImportCalibrationEvents(const SDatasetParameters& record, const CDateRange& databaseRange, CDataFrame& frame);
  bool ImportReviewerEvents(const SDatasetParameters& record, const CDateRange& databaseRange, CDataset& dataset);
  // Each row becomes a revision; the stack is then marked as saved.
  bool ImportDatasetHistory(const SDatasetParameters& record, CDataset& dataset);
  // The automatic calculated columns as a file's import makes them, each
  // in the place of its stored copy of values where the two agree;
  // "WARNING_DB_STORED_COLUMN_DIFFERS_FROM_ITS_CALCULATION" names a stored
  // copy that differs, which stays as a plain column;
  // "WARNING_DB_STORED_COLUMN_RENAMED_AS_ITS_CALCULATION" one whose
  // calculation goes by another name now (its speed's name cut at a NUL).
  void RebuildAutomaticColumns(CDataFrame& frame);
  // (ID, ID while aside) of each stored candidate.
  void SettleStoredCopies(IDataFrameChangerBase& changer, CDataFrame& frame,
                          const std::vector<std::pair<std::string, std::string>>& aside);

 private:
  // The failure of a reader's call: its status text with the last error.
  void ReportCallFailure(const std::string& text) const;
  // "ERROR_DB_TIMEOUT_EXPIRED_IMPORTING" (with the detail) when a call of
  // this import waited past its limit, "ERROR_DB_CONNECTION_LOST_IMPORTING"
  // when one lost the link sooner, each with its sentence as the status;
  // false, with nothing reported, otherwise.
  bool ReportTimeOutIfAny(const std::string& detail) const;
  void LinkQualityColumn(IDataFrameChangerBase& changer, const SDBColumnProperties& quality,
                         const std::vector<SDBColumnProperties>& columns) const;
  // The vane's associated speed is the column its family names besides
  // itself, when it names one; true, setting nothing, when the family names
  // no speed for it; false, setting nothing, otherwise.
  bool NameVanesSpeed(IDataFrameChangerBase& changer, const SDBColumnProperties& vane,
                      const std::vector<SDBColumnProperties>& columns) const;

  CDatabaseConnection* m_pConnection;  // not owned
  // The rows each column's read gave over the frame's period (column
  // database ID -> rows), so that the record's facts count them without
  // a second read; a read by recordset cannot tell a row without a value
  // from no row, and counts none.
  std::map<std::string, std::int64_t> m_mapRowsRead;
  // Flag database ID -> the frame's flag ID, kept from the flags step for
  // the segments step: two database flags of one name both keep theirs.
  std::unordered_map<std::string, std::string> m_mapFlagIDs;
};

}  // namespace aeolyx_engine_lib
