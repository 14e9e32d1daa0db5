#pragma once
// The model's answers to the questions that span several datasets of a
// workbook (nicknames, colours, types, shared flags, time grids and periods,
// column keys, R-squared of two columns). Every answer is looked up at the
// moment of the call; nothing returned points into the object, which keeps
// nothing and is made where it is needed. IDs and keys that name nothing
// are skipped, never an error. The workbook's query view (CWorkbookSpy) adds
// the answers that need the analyses, the cache and the background work.
//
// No lock: worker threads may query while the workbook does not change.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocabulary/statistics/r_squared.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CColumnDisplaySettings;
class CDataColumn;
class CDataFrame;
class CDataset;
class CFilterCriteria;
class CFlag;
class CSegmentChain;
class CStatsDataColumn;
class CReferenceOption;
class CWorkbook;
class IWorkbookAdjustment;
class TriKey;
struct SColumnSelector;

// A named period, such as a measurement period between calibrations.
struct SNamedDateRange {
  std::string m_sName;
  CDateRange m_range;
};

class CWorkbookQuery {
 public:
  explicit CWorkbookQuery(const CWorkbook* workbook) : m_pWorkbook(workbook) {}



  // ---- Datasets (workbook_query.cpp) ----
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
  // The column display settings of every dataset's current frame (active
  // or not), in workbook order, each distinct one once.
  std::vector<CColumnDisplaySettings> GetColumnDisplaySettingsInUse() const;
  // The active datasets with visible mean columns of the type at two or
  // more height levels.
  std::vector<std::string> GetDatasetIDsWithSeveralHeights(std::int32_t type) const;
  // The types, first seen first over the active datasets, that a dataset's
  // primary-column settings list and whose primary column exists.
  std::vector<std::int32_t> GetTypesWithPrimaryColumn() const;
  // Where the data of the workbook stands: per dataset its run-time
  // identity, its active switch, its current frame's number and per column
  // its run-time identity and cache generation. Two equal stamps mean that
  // no dataset, frame, column, value or flag changed in between (every
  // change clears the caches of the columns it touches), so a result
  // computed at the first still holds.
  std::vector<std::int64_t> GetDataStamp() const;
  // Stable sort into the workbook's dataset order; IDs without a dataset
  // last.
  void SortDatasetIDsByWorkbookOrder(std::vector<std::string>& datasetIDs) const;

  // ---- Flags (workbook_query.cpp) ----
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

  // No frame of any dataset has a calculated column still to compute.
  bool AreCalculatedColumnsReady() const;

  // ---- Time grids and periods (workbook_query_time.cpp) ----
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
  // A grid every frame of the keys' datasets can be resampled onto: the
  // least common multiple of their steps, on the reference date of the
  // first frame with the largest step; the first dataset's grid when no
  // key names a dataset with a grid.
  CTimeContext GetCommonTimeContext(const std::vector<TriKey>& keys) const;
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

  // ---- Columns across datasets (workbook_query_columns.cpp) ----
  // The label of the key's column, with the dataset's name first when
  // `naming` is not 0; empty for a key without a column.
  std::string GetColumnLabel(const TriKey& key, std::int32_t naming) const;
  // The labels joined by " | ", with dataset names when the keys come from
  // several datasets; a key without a column gives an empty label.
  std::string GetColumnLabelsText(const std::vector<TriKey>& keys) const;
  // One colour per key: the column's own (255 without a column), or, with
  // `datasetColors` or keys from several datasets, the colour of each key's
  // dataset where there is one.
  std::vector<std::pair<TriKey, std::uint32_t>> GetColumnColors(const std::vector<TriKey>& keys,
                                                                bool datasetColors) const;
  // 2.0 for a key without a column.
  float GetColumnHeightInMetres(const TriKey& key) const;
  // Per dataset, its current frame's primary column of the type; datasets
  // without one are skipped.
  std::vector<CDataColumn*> GetPrimaryColumns(const std::vector<std::string>& datasetIDs, std::int32_t type) const;
  // An empty key when there is none.
  TriKey GetPrimaryColumnKey(const std::string& datasetID, std::int32_t type) const;
  // Per dataset, the keys of its visible columns of the pair in display
  // order.
  std::vector<TriKey> GetColumnKeysOfType(const std::vector<std::string>& datasetIDs,
                                          const STypeSubtypeKey& typeKey) const;
  // The mean columns of the type that the correlation of the active
  // datasets compares, per dataset in workbook order: choice 0 all of them
  // in display order, 1 the primary column, 2 the one nearest to the
  // height in metres.
  std::vector<TriKey> GetCorrelationColumnKeys(std::int32_t type, std::int32_t choice, float heightInMetres) const;
  // The columns of the type that a summary of the whole workbook shows:
  // with one active dataset all its visible mean columns of the type, with
  // several the primary column of the type of each.
  std::vector<TriKey> GetSummaryColumnKeys(std::int32_t type) const;
  // The keys whose column has the type (0: every key that names a column).
  std::vector<TriKey> FilterKeysByType(const std::vector<TriKey>& keys, std::int32_t type) const;
  // The keys whose column matches the pair (0 in a half matches any).
  std::vector<TriKey> FilterKeysByTypeKey(const std::vector<TriKey>& keys, const STypeSubtypeKey& typeKey) const;
  // The distinct types of the keys' columns, ascending.
  std::vector<std::int32_t> GetColumnTypesOfKeys(const std::vector<TriKey>& keys) const;
  // Per dataset, the keys of all its static columns.
  std::vector<TriKey> GetAllColumnKeys(const std::vector<std::string>& datasetIDs) const;
  // The IDs of the current frame's visible columns of the pair, in display
  // order.
  std::vector<std::string> GetColumnIDsOfTypeKey(const std::string& datasetID, const STypeSubtypeKey& typeKey) const;
  // Those of the first dataset that every other dataset has too, in the
  // first dataset's order.
  std::vector<std::string> GetCommonColumnIDsOfTypeKey(const std::vector<std::string>& datasetIDs,
                                                       const STypeSubtypeKey& typeKey) const;
  // Per dataset and column ID its current frame lacks, a list of that ID.
  std::vector<std::vector<std::string>> GetMissingColumnIDs(const std::vector<std::string>& columnIDs,
                                                            const std::vector<std::string>& datasetIDs) const;
  // The distinct IDs of existing datasets that the keys name, in workbook
  // order.
  std::vector<std::string> GetDatasetIDsOfColumns(const std::vector<TriKey>& keys) const;
  // Stable, by the position of each key's dataset; unknown datasets last.
  void SortKeysByWorkbookOrder(std::vector<TriKey>& keys) const;
  // Per key, the first of its column's statistic columns (link kind 2) of
  // the subtype; keys without one give nothing.
  std::vector<TriKey> GetAssociatedColumnKeys(const std::vector<TriKey>& keys, std::int32_t subtype) const;
  // Per key that names a column: the key, then its column's measured
  // turbulence-intensity partner, else its automatic one, when it has one.
  std::vector<TriKey> GetKeysWithPartnerColumns(const std::vector<TriKey>& keys) const;
  // Per active dataset, for each type of the keys' columns ascending, the
  // keys of its visible mean columns of that type in display order.
  std::vector<TriKey> GetMeanColumnKeysOfTypesInActiveDatasets(const std::vector<TriKey>& keys) const;
  // The same, per dataset the keys name (in workbook order), for the types
  // of the keys of that dataset's current frame.
  std::vector<TriKey> GetMeanColumnKeysOfTypesPerDataset(const std::vector<TriKey>& keys) const;
  // Per active dataset, its static mean columns of wind speed, direction
  // and temperature, highest first within each type.
  std::vector<TriKey> GetReconstructableColumnKeys() const;
  // Per dataset, the keys of the columns its current frame selects for the
  // pair (every visible one, the primary one or the one nearest a height).
  std::vector<TriKey> GetSelectedColumnKeys(const std::vector<std::string>& datasetIDs,
                                            const SColumnSelector& selector, const STypeSubtypeKey& typeKey) const;
  // Among the keys, the one standing for the dataset's primary column of
  // the type: the primary itself or a measured source of it, else the one
  // nearest its height; an empty key when nothing fits.
  TriKey ChooseColumnKeyOfType(const std::string& datasetID, std::int32_t type, const std::vector<TriKey>& keys) const;
  // The keys with the statistic columns a reconstruction fills beside them
  // (the standard deviation of a speed), as columns in display order;
  // keys without a column dropped, repeats kept.
  std::vector<TriKey> AddReconstructionCompanionKeys(const std::vector<TriKey>& keys) const;

  // ---- Statistics and filtered steps of columns (workbook_query_filters.cpp) ----
  // The squared correlation of the two columns on the grid over the steps
  // that pass the filter there and at which both have a value (the
  // correlation of directions for two direction means); 0 from 0 pairs,
  // also when either column is missing.
  CRSquared GetRSquared(const TriKey& first, const TriKey& second, const CFilterCriteria& filter,
                        const ITimeContext& grid,
                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const;
  // The filtered steps over the primary column of the type of every active
  // dataset that has one, with each such dataset's primary columns of the
  // filter's concurrency types, on the filter's grid, else that of the
  // first of those datasets.
  CSegmentChain GetFilteredSegmentChainForPrimaryColumns(const CFilterCriteria& filter, std::int32_t type) const;
  // The same for the primary direction columns, each with its associated
  // column.
  CSegmentChain GetFilteredSegmentChainForDirections(const CFilterCriteria& filter) const;

  // ---- Long-term adjustments (workbook_query_adjustments.cpp) ----
  // The adjustment of the list with the ID; null when there is none.
  const IWorkbookAdjustment* FindAdjustment(std::int64_t adjustmentID) const;
  // Whether the reference can serve the target dataset: a dataset of the
  // workbook (kind 1), the target itself (kind 0), an adjustment of the
  // list whose target dataset exists (kind 2); no other kind.
  bool IsReferenceOptionValid(const CReferenceOption& option, const std::string& targetDatasetID) const;
  // The letters that tell apart the adjustments of the list with the same
  // target and reference, by ID: none for the first, then "B" .. "Z", "AA"
  // ..; empty for an adjustment alone.
  std::string GetAdjustmentNameSuffix(std::int64_t adjustmentID, const std::string& targetDatasetID,
                                      const CReferenceOption& option) const;
  // One dataset option per long-term reference dataset, in workbook order,
  // but the one of the ID.
  std::vector<CReferenceOption> GetReferenceOptions(const std::string& leftOutDatasetID) const;
  // The adjustments whose check box is on, and their IDs, in list order.
  std::vector<const IWorkbookAdjustment*> GetSelectedAdjustments() const;
  std::vector<std::int64_t> GetSelectedAdjustmentIDs() const;
  std::vector<std::int64_t> GetAdjustmentIDs() const;
  // The adjustments that take the one of the ID as their reference.
  std::vector<std::int64_t> GetAdjustmentIDsReferencing(std::int64_t adjustmentID) const;
  // The colour of the adjustment among those of the IDs: the shades of its
  // target dataset's colour, one per adjustment of the IDs with that
  // target, taken in the order of the IDs; 0 when the adjustment or its
  // target's frame is missing.
  std::uint32_t GetAdjustmentColor(const std::vector<std::int64_t>& adjustmentIDs, std::int64_t adjustmentID) const;

 protected:
  const CWorkbook* m_pWorkbook;  // never owned
};

}  // namespace aeolyx_engine_lib
