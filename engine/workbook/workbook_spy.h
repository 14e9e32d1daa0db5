#pragma once
// The read-only query view of a workbook: the questions that span several
// datasets (nicknames, colours, types, shared flags, time grids and
// periods). Every answer is looked up at the moment of the call; nothing
// returned points into the view. IDs and keys that name nothing are
// skipped, never an error. Every workbook holds exactly one.
//
// No lock: worker threads may query while the workbook does not change.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/timeseries/date_range.h"
#include "engine/timeseries/time_context.h"
#include "engine/workbook/workbook_cache.h"

namespace aeolyx_engine_lib {

class CColumnDisplaySettings;
class CDataFrame;
class CFilterCriteria;
class CFlag;
class CWorkbook;
class TriKey;

// A named period, such as a measurement period between calibrations.
struct SNamedDateRange {
  std::string m_sName;
  CDateRange m_range;
};

class CWorkbookSpy {
 public:
  explicit CWorkbookSpy(const CWorkbook* workbook) : m_pWorkbook(workbook), m_cache(workbook) {}
  CWorkbookSpy(const CWorkbookSpy&) = delete;
  CWorkbookSpy& operator=(const CWorkbookSpy&) = delete;
  virtual ~CWorkbookSpy();

  // Drops every cached result; workbook changers call it when they finish.
  void ResetCache() { m_cache.Reset(); }
  CWorkbookCache& GetCache() { return m_cache; }

  // ---- Datasets (workbook_spy.cpp) ----
  // Empty text (colour 0) for an ID without a dataset or frame.
  std::string GetDatasetNickname(const std::string& datasetID) const;
  // One per ID, in the given order.
  std::vector<std::string> GetDatasetNicknames(const std::vector<std::string>& datasetIDs) const;
  // The proposal, counted up with the next-name rule until no dataset
  // carries it; after 101 candidates the last one.
  std::string MakeUniqueNickname(const std::string& proposal) const;
  std::uint32_t GetDatasetColor(const std::string& datasetID) const;
  // One per dataset, in workbook order.
  std::vector<std::uint32_t> GetDatasetColors() const;
  // The colours the user chose (not assigned automatically or by a change).
  std::vector<std::uint32_t> GetUserChosenDatasetColors() const;
  std::vector<std::string> GetExistingDatasetIDs(const std::vector<std::string>& datasetIDs) const;
  // Empty when no active dataset is of one of the types.
  std::string GetFirstActiveDatasetIDOfTypes(const std::vector<std::int32_t>& datasetTypes) const;
  // An ID without a dataset or frame counts as type 7 (other).
  std::vector<std::string> GetDatasetIDsOfSameType(const std::string& datasetID) const;
  // The active datasets whose record touches at least that many calendar
  // years.
  std::vector<std::string> GetActiveDatasetIDsSpanningYears(std::uint64_t years) const;
  // Masts, met stations, lidars and sodars (types 0 to 4).
  std::vector<std::string> GetActiveMeasurementDatasetIDs() const;
  // A speed standard-deviation column, or a visible measured mean
  // turbulence-intensity column.
  std::vector<std::string> GetActiveDatasetIDsWithTurbulenceData() const;
  std::vector<CColumnDisplaySettings> GetDistinctColumnDisplaySettings() const;
  // The active datasets with visible mean columns of the type at two or
  // more height levels.
  std::vector<std::string> GetDatasetIDsWithSeveralHeights(std::int32_t type) const;
  // The types, first seen first over the active datasets, that a dataset's
  // primary-column settings list and whose primary column exists.
  std::vector<std::int32_t> GetTypesWithPrimaryColumn() const;
  // Stable sort into the workbook's dataset order; IDs without a dataset
  // last.
  void SortDatasetIDsByWorkbookOrder(std::vector<std::string>& datasetIDs) const;

  // ---- Flags (workbook_spy.cpp) ----
  // Over the flags the datasets' columns carry: 0 no flag ID shared, 1
  // shared IDs name equal flags, 2 some differ but agree on calculations,
  // 3 some disagree on calculations.
  std::int32_t CompareFlagsOfDatasets(const std::vector<std::string>& datasetIDs) const;
  std::set<std::string> GetFlagIDsUsedInDatasets(const std::vector<std::string>& datasetIDs) const;
  // Per ID, the flag of the first dataset (in workbook order) that has it;
  // "<Unflagged data>" gives that dataset's pseudo-flag.
  std::vector<CFlag> GetFlagsByID(const std::set<std::string>& flagIDs) const;
  // The IDs of flags that count in calculations in every active dataset.
  std::set<std::string> GetFlagIDsCommonToActiveDatasets() const;
  // Of those, the one most datasets use as their synthesized-data flag;
  // empty when there is none.
  std::string GetPreferredSynthesizedDataFlagID() const;

  // ---- Background statistics of the datasets' frames (workbook_spy.cpp) ----
  // Asks the job of every dataset's frame to stop, without waiting.
  void RaiseBackgroundStopFlags();
  // Stops the job of every dataset's frame, waiting for each in turn.
  void StopBackgroundWork();
  // Starts the job of every active dataset's frame anew.
  void RestartBackgroundWork();
  // No frame of any dataset has a calculated column still to compute.
  bool AreCalculatedColumnsReady() const;

  // ---- Time grids and periods (workbook_spy_time.cpp) ----
  // The offset of the dataset's reference date, else the first dataset's;
  // no offset without one.
  std::optional<std::int32_t> GetDatasetTimeZone(const std::string& datasetID) const;
  // The grid of the frame of the key's revision; empty when it is missing.
  CTimeContext GetTimeContextOfColumn(const TriKey& key) const;
  // The grid of the first dataset's current frame; empty when there is none.
  CTimeContext GetFirstDatasetTimeContext() const;
  // The grid of the first dataset, in workbook order, that the list names;
  // the first dataset's when it names none.
  CTimeContext GetTimeContextOfDatasets(const std::vector<std::string>& datasetIDs) const;
  // The grid of the largest step among the keys' columns (the first of
  // equal steps); the first dataset's when no key names one.
  CTimeContext GetCoarsestTimeContext(const std::vector<TriKey>& keys) const;
  // Earliest start to latest end of the named datasets' frames that have a
  // grid (every dataset for an empty list); unset when there are none.
  CDateRange GetOverallDateRange(const std::vector<std::string>& datasetIDs) const;
  CDateRange GetOverallDateRangeOfWorkbook(bool activeOnly) const;
  CDateRange GetOverallDateRangeOfColumns(const std::vector<TriKey>& keys) const;
  // The period that the named datasets share, each widened to the common
  // grid first; unset when they share none or none is named.
  CDateRange GetCommonDateRange(const std::vector<std::string>& datasetIDs) const;
  CDateRange GetCommonDateRangeOnGrid(const std::vector<std::string>& datasetIDs, const ITimeContext& grid) const;
  CDateRange GetCommonDateRangeOfColumns(const std::vector<TriKey>& keys) const;
  // The measurement periods "MP1", "MP2", ... between the starts and ends
  // of the keys' datasets and the calibration events of the keys' columns,
  // on the wall clock of the first dataset's offset.
  std::vector<SNamedDateRange> GetCalibrationPeriods(const std::vector<TriKey>& keys) const;
  // The overall range of all datasets, narrowed (never widened) to the
  // given ends, which are read on its offset.
  CDateRange GetRestrictedOverallDateRange(const STimePoint& start, const STimePoint& end) const;
  // The frame's range; for a long-term reference dataset narrowed to the
  // workbook's long-term period and widened to whole steps.
  CDateRange GetEffectiveDateRange(const CDataFrame& frame) const;
  // The frame's default filter, limited to the effective range for a
  // long-term reference dataset.
  CFilterCriteria GetFilterCriteriaForDataFrame(const CDataFrame& frame) const;

 private:
  const CWorkbook* m_pWorkbook;  // the owner; never owned
  CWorkbookCache m_cache;
};

}  // namespace aeolyx_engine_lib
