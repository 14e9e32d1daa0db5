#pragma once
// The model's answers about one data frame's columns: keys, types, names,
// units, colours, heights, height levels, sensor pairs, primary columns,
// flags, the record's properties and the frame's calendar chains. Layers
// below the views ask it directly (it keeps nothing, so it is made where it
// is needed); the frame's query view (CDataFrameSpy) adds the answers that
// need the analyses, and its state.
//
// The queries are split over files by topic: data_frame_query_columns.cpp
// (look-ups by key, type and kind), data_frame_query_texts.cpp (names, units,
// colours, flags, dates), data_frame_query_heights.cpp (heights, levels and
// pairs) and data_frame_query_primary.cpp (primary columns and the record's
// properties).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/append/append_settings.h"
#include "engine/model/frame/column_selector.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinition;
class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CTimeSeriesHelper;
struct SDateTime;

// The types whose columns stand at a height of a mast: speeds, direction,
// temperature, pressure, humidity, turbulence intensity, air density, wind
// power density and energy-weighted air density.
bool IsHeightLevelType(std::int32_t type);

// Columns whose heights agree within a tolerance, and their mean height.
template <typename TColumnPointer>
struct SHeightLevel {
  std::vector<TColumnPointer> m_apColumns;  // in the order they joined
  float m_fMeanHeightInMetres = 0.0f;
};

// Each column, in list order, joins the first level whose mean height (in
// metres, summed in single precision) it matches within the tolerance, or
// opens a new one; with `heightLevelTypesOnly` other types are skipped. A
// height that cannot be converted to metres opens a level of its own.
template <typename TColumnPointer>
std::vector<SHeightLevel<TColumnPointer>> GroupColumnsByHeight(const std::vector<TColumnPointer>& columns,
                                                               float tolerance, bool heightLevelTypesOnly);
extern template std::vector<SHeightLevel<CDataColumn*>> GroupColumnsByHeight(const std::vector<CDataColumn*>&, float,
                                                                             bool);
extern template std::vector<SHeightLevel<const CDataColumn*>> GroupColumnsByHeight(
    const std::vector<const CDataColumn*>&, float, bool);

// The IDs of the non-null columns of the key's type (0: any) and, unless 0,
// subtype.
std::vector<std::string> GetColumnIDsOfType(const std::vector<CDataColumn*>& columns, const STypeSubtypeKey& key);
// The columns whose height in metres h lies in [low, high).
std::vector<CDataColumn*> GetColumnsInHeightRange(const std::vector<CDataColumn*>& columns, float lowInMetres,
                                                  float highInMetres);
// A column's data recovery in percent under the filter: its count of
// values over its possible steps (GetPossibleStepsChain); 0 without steps.
float GetDataRecovery(const CDataColumn& column, const CFilterCriteria& filter);
// The column with the highest recovery under the filter (the earlier on a
// tie); null for an empty list.
CDataColumn* PickColumnWithHighestRecovery(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter);
// The list, then the input columns of its calculated columns that have the
// calculated column's type and subtype, each once.
std::vector<CDataColumn*> AddSameTypeSourceColumns(const std::vector<CDataColumn*>& columns);

class CDataFrameQuery {
 public:
  // A group of column IDs of one type and subtype.
  struct SColumnGroup {
    std::vector<std::string> m_asColumnIDs;
    std::int32_t m_iType = 0;
    std::int32_t m_iSubtype = 0;
  };
  // Columns that carry one flag over the same steps.
  struct SFlaggedColumns {
    std::vector<std::string> m_asColumnIDs;
    CSegmentChain m_chain;
  };
  // The most height-pair combinations GetTwoHeightColumnCombinations makes:
  // each level of n columns gives 2^n - 1 subsets.
  static constexpr std::size_t MaximumHeightPairCombinations = 100000;

  explicit CDataFrameQuery(const CDataFrame* frame) : m_pDataFrame(frame) {}


  // ---- Keys and IDs (data_frame_query_columns.cpp) ----
  // An empty key when no column has the ID.
  TriKey GetColumnKey(const std::string& columnID) const;
  std::vector<TriKey> GetColumnKeysFromIDs(const std::vector<std::string>& columnIDs) const;
  // The frame's dataset ID and revision, and a column of the frame.
  bool IsKeyOfThisDataFrame(const TriKey& key) const;
  std::vector<CDataColumn*> GetColumnsByKeys(const std::vector<TriKey>& keys) const;
  std::vector<std::string> GetColumnIDsOfKeys(const std::vector<TriKey>& keys) const;
  // By (type, subtype), groups in the order of their first columns.
  std::vector<SColumnGroup> GroupColumnIDsByTypeAndSubtype(const std::vector<std::string>& columnIDs) const;
  std::vector<std::string> GetExistingColumnIDs(const std::vector<std::string>& columnIDs) const;
  // For each column, its first statistic column of the subtype.
  std::vector<std::string> GetChildColumnIDsWithSubtype(const std::vector<std::string>& columnIDs,
                                                        std::int32_t subtype) const;
  bool IsKeyOfThisDataset(const TriKey& key) const;
  // Every key names the frame's dataset (empty without one); true for none.
  bool AreKeysOfThisDataset(const std::vector<TriKey>& keys) const;
  // The IDs name every static column of the frame (calculated ones may be
  // named beside them).
  bool AreAllStaticColumns(const std::vector<std::string>& columnIDs) const;
  // The workbook has an active dataset other than the frame's.
  bool HasOtherActiveDatasets() const;
  // The static columns, in column order.
  std::vector<std::string> GetAllColumnIDs() const;
  // The first column, in column order, that the database knows by the ID;
  // null when there is none.
  CDataColumn* FindColumnByDatabaseID(const std::string& databaseID) const;

  // ---- Columns by type, kind and visibility (data_frame_query_columns.cpp) ----
  bool HasColumnOfType(std::int32_t type) const;
  // Visible columns of the key, in column order.
  std::vector<CDataColumn*> GetColumnsOfType(const STypeSubtypeKey& key) const;
  std::vector<CDataColumn*> GetColumnsOfTypeAndSubtype(std::int32_t type, std::int32_t subtype,
                                                       EColumnSortOrder order) const;
  std::vector<std::string> GetVisibleColumnIDs() const;
  std::vector<std::string> GetVisibleColumnIDsOfType(const STypeSubtypeKey& key) const;
  std::vector<std::string> GetVisibleMeanColumnIDsOfType(std::int32_t type, EColumnSortOrder order) const;
  std::vector<CDataColumn*> GetCalculatedDirectionColumns() const;
  CDataColumn* FindCalculatedColumnOfKind(std::int32_t kind) const;
  CDataColumn* FindAutogeneratedColumnOfKind(std::int32_t kind) const;
  CDataColumn* GetFirstStaticColumn() const;
  // Visible mean speeds of the frame's dataset with a turbulence-intensity
  // link (measured or calculated), in the standard column order.
  std::vector<CDataColumn*> GetSpeedColumnsWithTILink() const;
  std::vector<std::int32_t> GetVisibleColumnTypesOf(const std::vector<std::string>& columnIDs) const;
  std::vector<std::int32_t> GetColumnTypesOf(const std::vector<std::string>& columnIDs) const;
  // The visible mean direction column closest in height to the column,
  // highest data recovery first; null when there is none.
  CDataColumn* FindDirectionColumnForColumn(const std::string& columnID) const;
  // A speed column with a measured turbulence-intensity link, unless the
  // changer has checked the links already.
  bool HasSpeedColumnWithMeasuredTILink() const;
  // A speed column with a measured turbulence-intensity link, unless
  // automatic columns are not wanted (data_frame_query_automatic.cpp).
  bool HasSpeedColumnWithAssociatedTI() const;
  bool AreCalculatedColumnsComputed() const;
  // No column (static ones, or all with the switch) misses values or has
  // steps flagged with a flag excluded from calculations.
  bool IsFreeOfGapsAndExclusions(bool includeCalculated) const;
  // Static columns of the key; a hidden one only when a column of exactly
  // the key is calculated from it.
  std::vector<std::string> GetStaticColumnIDsOfType(const STypeSubtypeKey& key, EColumnSortOrder order) const;
  // The calculated columns that use the column directly.
  void GetDirectDependentColumnIDs(const std::string& columnID, std::vector<std::string>& dependents) const;
  // Appends every column calculated from it, directly or not, depth first.
  void CollectDependentColumnIDs(const std::string& columnID, std::vector<std::string>& dependents) const;
  // The IDs, then the statistic children of the primary subtypes of their
  // types.
  std::vector<std::string> AddChildColumnIDs(const std::vector<std::string>& columnIDs) const;
  // The autogenerated column whose definition equals the given one (kind,
  // marks, own members) and whose inputs find the same columns of this frame
  // role by role; empty when there is none.
  std::string FindAutogeneratedColumnLike(const CCalculatedColumnDefinition& definition) const;
  // The calibration histories of the columns that keep their own, in the
  // standard column order.
  std::vector<std::pair<std::string, CEventSequence<CCalibrationEvent>>> GetColumnCalibrationSequences(
      bool includeCalculated) const;

  // ---- Names, units, colours, flags and dates (data_frame_query_texts.cpp) ----
  std::string GetColumnName(const std::string& columnID, std::int32_t namingStyle) const;
  std::string GetColumnNameOfKey(const TriKey& key, std::int32_t namingStyle) const;
  // The label (CDataColumn::GetLabel) of the key's column: the frame's own
  // when the key is of this frame, else the workbook's (empty when it has
  // none); the key's column ID for a frame outside a workbook.
  std::string GetColumnLabelOfKey(const TriKey& key, bool withFrameName) const;
  std::vector<std::string> GetColumnNames(const std::vector<std::string>& columnIDs) const;
  // The labels joined by " | "; an unknown ID gives an empty label.
  std::string JoinColumnNames(const std::vector<std::string>& columnIDs) const;
  SUnits GetColumnUnits(const std::string& columnID) const;
  // "<unnamed>" without a dataset, else the nickname (or the dataset ID).
  std::string GetDatasetName() const;
  // Whether labels carry the dataset's name: the workbook of the frame's
  // dataset has another active dataset.
  bool IsDatasetNameNeeded() const;
  // One entry per ID; an empty key and colour 0 for an unknown ID.
  std::vector<std::pair<TriKey, std::uint32_t>> GetColumnKeysAndColors(const std::vector<std::string>& columnIDs) const;
  // "80m": the height in frame units, up to 4 significant decimals, then
  // the unit's symbol.
  std::string GetColumnHeightText(const std::string& columnID) const;
  // "base 80m suffix1 suffix2", made unique in the frame.
  std::string MakeColumnIDForHeight(const std::string& base, float height, const std::string& suffix1,
                                    const std::string& suffix2) const;
  // "Column " and one more than the static and user-calculated columns.
  std::string MakeDefaultCalculatedColumnName() const;
  bool HasFlaggedColumns() const;
  std::set<std::string> GetFlagIDsInUse() const;
  // The flags the columns carry, in the flag manager's order, each with a
  // distinct one-character label.
  std::map<std::string, std::string> GetFlagLabels() const;
  // The special-purpose flags are set and defined, and so is every flag the
  // columns carry or the dataset's flag rules set.
  bool AreAllUsedFlagsDefined() const;
  // Per flag, the columns grouped by equal flagged chains.
  std::map<std::string, std::vector<SFlaggedColumns>> GetFlaggedSegmentsByFlag(
      const std::set<std::string>& flagIDs, const std::vector<std::string>& columnIDs) const;
  // True, with the message set, when the range does not fit the frame.
  bool CheckDateRange(const ITimeSpan& range, std::string& message) const;
  // A header line of the twelve field names, then one tab-separated line
  // per column in column order (the columns' property rows).
  void WriteColumnPropertyTable(std::ostream& stream) const;

  // The unit of the first column, in frame order, whose unit measures the
  // quantity (for quantity 2 also of type 3); code 0 and no text when
  // there is none or the quantity is 0.
  SUnits GetUnitsOfFirstColumnOfQuantity(std::int32_t quantity) const;
  // The speeds converted from the unit of the frame's first speed column to
  // m/s; unchanged when there is no such column.
  void ConvertSpeedsToMetresPerSecond(std::vector<float>& speeds) const;
  // The colours of the display settings' gradient for the type key spread
  // over the IDs, the first ID getting the upper colour.
  std::map<std::string, std::uint32_t> AssignAutomaticColors(const STypeSubtypeKey& key,
                                                             const std::vector<std::string>& columnIDs) const;
  // Whether a measured column with its own calibration history has more
  // than one boom-orientation period, or one between 0.5 and 359.5 degrees.
  bool HasBoomOrientations() const;

  // The frame's prefabricated calendar chains, read on the wall clock of the
  // zone of the workbook's first dataset (the frame's own zone outside a
  // workbook). Made on first request, and made anew when that zone or the
  // frame's grid or length has changed since; callers keep the pointer
  // while they use references into it.
  std::shared_ptr<CTimeSeriesHelper> GetTimeSeriesHelper() const;
  // Ready-made links of this (appended) frame's static columns, in column
  // order, to a master frame: each to a new master column that keeps its
  // ID where it is free; each ignored; the i-th to the master's i-th static
  // column (the rest ignored); each to the master's static column of the
  // same ID, else ignored.
  std::vector<SDataColumnLink> MakeLinksToNewColumns(const CDataFrame& master) const;
  std::vector<SDataColumnLink> MakeIgnoreLinks() const;
  std::vector<SDataColumnLink> MakeStraightAcrossLinks(const CDataFrame& master) const;
  std::vector<SDataColumnLink> MakeLinksByColumnID(const CDataFrame& master) const;

  // ---- Heights, levels and pairs (data_frame_query_heights.cpp) ----
  // In frame units; 0 for an unknown ID.
  float GetColumnHeight(const std::string& columnID) const;
  // NaN when the frame's height unit does not convert to metres.
  float GetColumnHeightInMetres(const std::string& columnID) const;
  // The largest height (never below 0), in metres.
  float GetMaximumHeightInMetres() const;
  float ConvertHeightFromMetres(float heightInMetres) const;
  std::vector<float> GetColumnHeightsInMetres(const std::vector<std::string>& columnIDs) const;
  // The IDs whose height matches the height (frame units) within the
  // frame's colocation threshold.
  std::vector<std::string> GetColumnIDsAtHeight(const std::vector<std::string>& columnIDs, float height) const;
  // The first direction column (any subtype) standing with the column:
  // its height within the frame's colocation threshold; null when none
  // does or the column is unknown.
  CDataColumn* FindDirectionColumnWith(const std::string& columnID) const;
  // The height-level columns with their distance in metres to the target
  // (frame units), nearest first, stable.
  std::vector<std::pair<CDataColumn*, float>> GetColumnsByHeightDistance(const std::vector<CDataColumn*>& columns,
                                                                         float targetHeight) const;
  // Among the columns nearest the target (metres), within the user's
  // colocation threshold of the nearest, the one of highest recovery.
  CDataColumn* FindColumnNearestHeight(const std::vector<CDataColumn*>& columns, float targetInMetres) const;
  CDataColumn* FindColumnOfTypeAtHeight(const STypeSubtypeKey& key, float targetInMetres) const;
  std::vector<CDataColumn*> SelectColumns(const SColumnSelector& selector, const STypeSubtypeKey& key) const;
  std::vector<float> GetDistinctHeights(const std::vector<std::string>& columnIDs, float tolerance,
                                        bool heightLevelTypesOnly) const;
  std::vector<float> GetHeightLevels(const std::vector<CDataColumn*>& columns) const;
  std::size_t CountDistinctHeights(const std::vector<CDataColumn*>& columns) const;
  std::vector<float> GetDistinctHeightsOfType(const STypeSubtypeKey& key, float tolerance, bool includeHidden) const;
  // Pairs of visible static mean speeds whose heights match.
  std::vector<std::pair<std::string, std::string>> GetSpeedColumnPairsAtSameHeight(float toleranceInMetres) const;
  // Each visible vertical speed with the horizontal speed at its height.
  std::vector<std::pair<std::string, std::string>> GetVerticalAndHorizontalSpeedPairs() const;
  // The groups spanning more than half of the speed columns' height span.
  std::vector<std::vector<std::string>> SelectWideHeightGroups(
      const std::vector<std::vector<std::string>>& groups) const;
  // For each pair of height levels, every non-empty subset of the lower
  // level's columns with every non-empty subset of the higher's. The count
  // grows as 2^n with the columns of a level: when the combinations would
  // exceed MaximumHeightPairCombinations the answer is an empty list and
  // `tooMany` is set, instead of exhausting memory.
  std::unique_ptr<std::vector<std::vector<std::string>>> GetTwoHeightColumnCombinations(
      const std::vector<std::string>& columnIDs, bool* tooMany = nullptr) const;

  // ---- Primary columns and the record (data_frame_query_primary.cpp) ----
  std::string GetPrimaryColumnIDOfType(std::int32_t type) const;
  CDataColumn* GetPrimaryColumn(std::int32_t type) const;
  TriKey GetPrimaryColumnKey(std::int32_t type) const;
  CDataColumn* GetPrimaryColumnOfTypeKey(const STypeSubtypeKey& key) const;
  std::vector<CDataColumn*> GetPrimaryColumns(std::int32_t type) const;
  TriKey PickPrimaryColumnKey(std::int32_t type, const std::vector<TriKey>& keys) const;
  // Mode 1 the primary speed column, mode 0 the column's associated one.
  CDataColumn* GetReferenceSpeedColumn(const CDataColumn& column, std::int32_t mode) const;
  // The frame's default shear columns: its speed columns of the subtype in
  // display order; for means, the source columns of a calculated
  // shear-speed column when it names any.
  std::vector<TriKey> GetShearColumnKeys(std::int32_t subtype) const;
  float GetDisplacementHeight(const CFilterCriteria& filter) const;
  // The steps at which none of the columns passes the filter.
  CSegmentChain GetCommonGapSegmentChain(const CFilterCriteria& filter, const std::vector<std::string>& columnIDs,
                                         bool flagSwitch) const;
  // The dataset type code (0 TMT .. 7 OTHER) the import format and the
  // record's contents point to.
  std::int32_t GuessDatasetType(std::int32_t fileType) const;
  // Candidate sections of the two special adjustments: every calibration
  // period of the suitable mean speed columns.
  std::vector<CModSettingsSpecialAdjustments::CColumnSection> GetSectionsForTIAdjustment() const;
  std::vector<CModSettingsSpecialAdjustments::CColumnSection> GetSectionsForSDAdjustment() const;


 protected:
  // The zone whose wall clock the calendar chains follow.
  SDateTime GetCalendarZone() const;
  // Column search over the frame.
  std::vector<CDataColumn*> Search(const STypeSubtypeKey& key, EColumnVisibilityFilter visibility,
                                   EColumnOriginFilter origin, EColumnSortOrder order) const;
  std::vector<CModSettingsSpecialAdjustments::CColumnSection> MakeSections(
      const std::vector<CDataColumn*>& columns) const;

  const CDataFrame* m_pDataFrame;  // never owned
};

}  // namespace aeolyx_engine_lib
