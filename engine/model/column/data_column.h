#pragma once
// One time series of a dataset: a measured or derived quantity stored as one
// 32-bit float per time step of the data frame that owns it, with its
// identity (ID, measurement type, subtype, units), keyed properties, links to
// related columns, role expressions that find associated columns, its
// calibration history, the steps flagged on it, an optional calculator that
// makes its values, and a read-only query view with its result cache.
//
// A column has no time axis of its own: start, step and zone are its data
// frame's. A column without a frame is an orphan; it holds values but
// answers no question about time. Columns are changed through the changers;
// readers on worker threads read values and properties without a lock while
// the workbook is not changed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/column/data_container.h"
#include "engine/model/frame/change_stamp.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/workbook/model_write_key.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_property_maps.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/time/time_series.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CAppendResult;
class CColumnCalculator;
class CDataColumnSpy;
class CDataFrame;
class CFilterCriteria;
class CStatsDataColumn;
struct SConflictResolutionOptionTimeSeriesData;
struct SMovingAverageSettings;
struct SScaleOffset;
class CFilterCriterionFlag;

// At least 2 characters, and no leading or trailing character 0x01 to 0x20
// or 0x7F.
bool IsValidColumnID(const std::string& id);

enum class EColumnVisibility : std::int32_t { VISIBLE = 0, HIDDEN = 1, BY_DISPLAY_SETTINGS = 2 };

// Kinds of links between the columns of one frame. The paired kinds are
// kept on both columns (1 with 2, 3 with 4, 5 with 6); the links to the
// automatic turbulence-intensity and wind-power-density columns of a speed
// column (7 and 9) only on the speed column.
enum EColumnLinkKind : std::int32_t {
  LINK_NONE = 0,
  LINK_TO_MEAN = 1,            // a statistic column (SD, MIN, MAX) to its mean column
  LINK_TO_STATISTIC = 2,       // a mean column to one of its statistic columns
  LINK_TO_QUALITY = 3,         // a data column to its quality column
  LINK_TO_QUALIFIED = 4,       // a quality column to a column it qualifies
  LINK_TO_SPEED = 5,           // a turbulence-intensity column to its speed column
  LINK_TO_TI = 6,              // a speed column to its turbulence-intensity column
  LINK_TO_CALCULATED_TI = 7,   // a speed column to its automatic turbulence-intensity column
  LINK_TO_CALCULATED_WPD = 9,  // a speed column to its automatic wind-power-density column
};

// Roles of the column expressions a column keeps to find associated
// columns. Other roles found in files are kept and never judged.
enum EColumnExpressionRole : std::int32_t {
  ASSOCIATED_HWS_COLUMN = 1,  // on a direction column: its speed column
  ASSOCIATED_WD_COLUMN = 2,   // on a turbine-output column: its direction column
};

// A link to another column of the same frame.
struct SColumnLink {
  std::string m_idColumn;
  std::int32_t m_eKind = LINK_NONE;  // EColumnLinkKind

  friend bool operator==(const SColumnLink&, const SColumnLink&) = default;
};

class CDataColumn : public IDataContainer, public ITimeSeries {
 public:
  enum EBoolProperty : std::int32_t {
    AUTOMATIC_COLOR = 2,  // false: the colour property CUSTOM_COLOR is used
    AUTOMATIC_LABEL = 3,  // false: the text property CUSTOM_LABEL is the label
  };
  enum ENumericProperty : std::int32_t { HEIGHT = 1 };  // in the frame's height unit
  enum ETextProperty : std::int32_t { ALTERNATIVE_NAME = 2, UNITS_LABEL = 3, CUSTOM_LABEL = 4 };
  enum EColorProperty : std::int32_t { CUSTOM_COLOR = 1 };

  // An orphan with no values; takes the next run-time number.
  CDataColumn();
  // A new run-time number and no frame; the definition and the values of
  // the other column.
  CDataColumn(const CDataColumn& other);
  CDataColumn& operator=(const CDataColumn&) = delete;
  ~CDataColumn() override;

  // Type, subtype and units cleared, visibility by the display settings,
  // no calculator, values, calibration events, links, role expressions,
  // flags or append match text, the cache dropped and no frame. The
  // property maps, the ID and the automatic name stay.
  void Reset();
  // ID, properties, type, subtype, units, visibility, append match text,
  // calibration events, flags, links, role expressions and, when the other
  // column has one, a calculator of its own with a clone of the other's
  // definition. Values, run-time number, automatic name and frame are not
  // copied.
  void CopyDefinitionFrom(const CDataColumn& other);
  // Definitions, not values: ID, properties, type, subtype, units (the text
  // only when the code is 0), visibility, calculators (by the definitions'
  // own comparison), links in order, role expressions, flags and
  // calibration events.
  bool operator==(const CDataColumn& other) const;
  // With a frame: valid links and role expressions, a calculated column
  // with a value per step, and the link structure of a mean or statistic
  // column; without one: no links and no role expressions. Then units that
  // fit the type (for a stored column), and no flag on a missing value but
  // the frame's invalid-data flag.
  bool IsConsistent() const;

  // The time series: the frame's start and step. An orphan throws
  // callbacks::general_exception "ERROR_ORPHAN_DATACOLUMN_HAS_NO_START" or
  // "ERROR_ORPHAN_DATACOLUMN_HAS_NO_TIMESTEP".
  std::int64_t GetNumberOfTimeSteps() const override { return static_cast<std::int64_t>(m_pValues->size()); }
  const SDateTime& GetStart() const override;
  const std::int64_t& GetTimeStep() const override;
  // The frame's grid; none for an orphan (no exception).
  CTimeContext GetTimeContext() const;

  void ClearCache(std::int32_t mode) override;
  // What the column keeps of the results computed from it.
  CDataColumnCache& GetCache() { return m_cache; }
  const CDataColumnCache& GetCache() const { return m_cache; }
  // The read-only query view, made by the views layer (which defines this):
  // it keeps nothing of its own, so each call gives a new one.
  CDataColumnSpy GetSpy() const;
  // The statistics of the column's values at the steps that pass the
  // filter; `extended` adds the median and, for a mean horizontal wind
  // speed, the Weibull fit of the frame's method. Defined by the analysis
  // layer, whose statistics compute it; never null.
  static std::shared_ptr<CStatsDataColumn> ComputeStats(const CDataColumn& column, const CFilterCriteria& filter,
                                                        bool extended,
                                                        const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

  // Identity and names.
  // False when the text is the current ID, or when the frame does not take
  // it as a free column ID. References in other columns are not renamed.
  bool SetID(const std::string& id);
  // The frame's dataset ID, the frame's revision ID and the column ID.
  TriKey GetTriKey() const;
  // The automatic name (or the ID) unless AUTOMATIC_LABEL is off, then
  // CUSTOM_LABEL; with `withFrameName` the frame's nickname and "~" first.
  std::string GetLabel(bool withFrameName) const;
  // ALTERNATIVE_NAME for the naming styles 0 to 7 when it is not empty,
  // otherwise the ID.
  std::string GetName(std::int32_t namingStyle) const;

  // Type, subtype and unit code by their names.
  EMeasurementType GetMeasurementType() const { return static_cast<EMeasurementType>(m_iType); }
  EMeasurementSubtype GetMeasurementSubtype() const { return static_cast<EMeasurementSubtype>(m_iSubtype); }
  EUnit GetUnitCode() const { return static_cast<EUnit>(m_units.m_iUnits); }

  // Properties. An absent key gives: true, the default text, the default
  // height, colour 0.
  bool GetBoolProperty(std::int32_t key) const;
  std::string GetTextProperty(std::int32_t key, const std::string& defaultText) const;
  float GetHeight(float defaultValue = 0.0f) const;
  std::uint32_t GetCustomColor() const;
  // False when the key holds an equal value already.
  bool SetBoolProperty(std::int32_t key, bool value);
  bool SetTextProperty(std::int32_t key, const std::string& text);
  bool SetCustomColor(std::uint32_t color);
  // Stores the value in every case; answers whether it differs from the
  // old one (0 when absent) by more than a relative 1e-4 (absolute next to
  // 0), compared in single precision; NaN always differs.
  bool SetNumericProperty(std::int32_t key, float value);
  // A calculator that holds a calculated-column definition.
  bool IsCalculated() const;

  // Units and height.
  // The unit's symbol for a type with a quantity and a unit code; the
  // UNITS_LABEL property for a type without one and no units text;
  // otherwise the units text.
  std::string GetUnitsText() const;
  // The decimals the user prefers for the column's type and subtype (above
  // 0), or those of turbulence intensity for a calculated turbulence
  // intensity; -1 otherwise.
  std::int32_t GetPreferredUnits() const;
  // The height converted from the frame's height unit (metres without a
  // frame); NaN when that unit does not convert to metres.
  float GetHeightInMetres() const;
  // The height in metres where the column has one: a type that stands at
  // a height of a mast (IsHeightLevelType) has it, 0 m too (an air density
  // computed at the ground); a shear parameter, which relates heights, has
  // none; another type has the height it stores unless that is 0, which
  // is what a column never given one holds. None for a height that does
  // not convert to metres.
  std::optional<float> GetKnownHeightInMetres() const;
  // "80 m", "7.25 m": up to four significant digits, "," grouping, then the
  // frame's height unit.
  std::string GetHeightText() const;

  // Colours and visibility.
  // White without a frame; 0x71FFFF when the frame's display settings have
  // no colours for the type; otherwise this column's colour among the
  // frame's columns of its type and subtype.
  std::uint32_t GetAutomaticColor() const;
  // Visible, hidden, or (automatic) not hidden for its subtype by the
  // frame's display settings; an orphan is visible.
  bool IsVisible() const;

  // Values.
  // The value at a step of the given grid; the missing value outside the
  // values or when the grid is not compatible with the frame's.
  float GetValue(const ITimeContext& grid, std::int64_t index) const;
  // The values at the chain's steps, in chain order, the missing ones only
  // when `keepMissing`; empty when the chain's grid is not compatible with
  // the frame's. An orphan reads the chain's indices as its own and skips
  // those outside its values.
  std::vector<float> GetValues(const CSegmentChain& chain, bool keepMissing) const;
  // The moving average of the values that pass the flag criterion, one
  // value per step (missing where a window gives none): the window's valid
  // values averaged when they make up at least the minimum coverage of the
  // whole window; a window reaching before the first step gives none, one
  // reaching past the last is cut there. False, with the output untouched,
  // for a window length below 1 or a column without a frame. Linear in the
  // steps, whatever the window.
  bool CalculateMovingAverage(const CFilterCriterionFlag& flagCriterion, const SMovingAverageSettings& settings,
                              std::vector<float>& averages) const;
  // Replaces the values by their centred moving average over a window of
  // the hours (in steps, rounded; an even count widened by one), written
  // wherever the window holds any valid value. False, changing nothing, for
  // a window under three steps or a column without a frame.
  bool SmoothByMovingAverage(const CFilterCriterionFlag& flagCriterion, float hours);
  // Exchanges the values with the vector; false, changing nothing, when a
  // frame's column would get another number of values than the frame has
  // steps. The cache is left to the caller.
  bool SwapValues(std::vector<float>& values);
  // The array itself, for a record read after the column that holds the
  // same values again (a revision's snapshot of the frame) to share rather
  // than copy; every writer copies it first while it is shared.
  std::shared_ptr<std::vector<float>> ShareValuesForReading(const CModelWriteKey&) const { return m_pValues; }
  // Takes the other column's values, shared, in place of its own (a copy
  // of a dataset written into a new workbook file). The first write to
  // either column copies them first, so neither sees the other's changes.
  void ShareValuesOf(const CDataColumn& other, const CModelWriteKey&);
  // Takes the given values, shared, in place of its own (calculated columns
  // not yet calculated hold the same missing values); writes copy them
  // first while anyone else holds them.
  void TakeSharedValues(std::shared_ptr<std::vector<float>> values, const CModelWriteKey&);

  // The calibration history that applies: the mean column's for a column
  // linked to one (offsets 0 for a standard deviation), else its own; an
  // empty history when the mean column is missing.
  CEventSequence<CCalibrationEvent> GetCalibrationEvents() const;

  // Links (EColumnLinkKind) to columns of the same frame; a link whose
  // column has gone resolves to nothing.
  // The kind the other column stores for a link of this kind from this
  // column, when this column may hold the kind (1 only on a statistic
  // column, 2 only on a mean column, 4 only on a quality column); 0 when it
  // may not or the kind has no pair.
  std::int32_t GetReciprocalLinkKind(std::int32_t kind) const;
  // Both columns are in this column's frame and, for the mean-statistic
  // pair, the mean column has no statistic column of that subtype yet.
  bool CanLink(std::int32_t kind, const CDataColumn* other) const;
  // Appends the link when this column may hold the kind (kind 2 gives the
  // statistic column this height; kind 6 makes the other column a
  // turbulence-intensity mean column at this height), and with
  // `addReciprocal` the other column's paired link, which must be allowed
  // too. One-way kinds (7, 9) are refused here.
  bool AddLink(std::int32_t kind, CDataColumn* other, bool addReciprocal);
  bool HasLinkOfKind(std::int32_t kind) const;
  // The column of the first link of the kind (later links are not tried);
  // null when that link does not resolve or without a frame.
  CDataColumn* GetLinkedColumn(std::int32_t kind) const;
  // Every column the links of the kind name, in link order.
  std::vector<CDataColumn*> GetLinkedColumns(std::int32_t kind) const;
  // The first statistic column (kind 2) of the subtype.
  CDataColumn* FindLinkedColumnWithSubtype(std::int32_t subtype) const;
  bool IsLinkValid(const SColumnLink& link) const;
  // Kind 0: every link. Another kind: its links and every link that does
  // not resolve (every other link without a frame).
  void RemoveLinks(std::int32_t kind);
  // Drops the invalid links, then the invalid role expressions.
  bool RemoveInvalidLinks();
  // Makes a statistic column an independent OTHER mean column with its
  // mean column's calibration history (a default event when there is
  // none) and the units text it showed.
  bool DetachFromMeanColumn();

  // Role expressions (EColumnExpressionRole).
  bool HasColumnExpression(std::int32_t role) const;
  // The first column of the frame the ASSOCIATED_HWS_COLUMN expression
  // finds; null without it or without a frame.
  CDataColumn* GetAssociatedColumn() const;
  // Role 0: every expression.
  void RemoveColumnExpression(std::int32_t role);
  bool IsColumnExpressionValid(std::int32_t role, const CColumnExpression& expression) const;
  // Drops the expressions this column cannot hold or that name a column
  // that has gone, and brings the kept ones into their expected form.
  bool RepairColumnExpressions();
  // Renames the column in the links, the role expressions and, for a
  // calculated column, the definition's input expressions.
  bool RenameColumnReferences(const std::string& oldID, const std::string& newID);

  // Dependencies.
  // What the role expressions find, then a standard deviation's mean column.
  std::vector<CDataColumn*> GetReferencedColumns() const;
  // The referenced columns, then a calculated column's source columns.
  std::vector<CDataColumn*> GetInputColumns() const;
  bool DependsOn(const CDataColumn* column) const;

  // Into the element the caller opened (a frame's "column"): the column's
  // metadata record, then "calibration_periods" with a "start_time"
  // (microseconds and the zone right after them) and a "calibration" per
  // event of its own history. (Defined with the frame's archive.)
  void SaveXmlDescription(cereal::XMLOutputArchive& ar) const;
  // Archive record (schema 1): u16 1, u16 0, the ID, i32 2, the property
  // maps, type and subtype (i32), the units (u16 0, i32 code, text), the
  // visibility (i32), the links (u64 count; each u16 0, i32 kind, ID), the
  // role expressions (u64 count; each i32 role and the expression), the
  // calibration events, the flagged segments, the calculated kind (i32, 0
  // for a stored column) and then the calculator's record, a u8 that says
  // whether the values follow (the archive's include-values switch) and the
  // values (u64 count and the floats). Nothing of the frame, the cache or
  // the names the frame gives is written. Reading starts from Reset and
  // leaves an orphan; a failure leaves the column as far as it was read.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // A column as data frames store it: cereal's record of a polymorphic
  // pointer to the data container. Null for no column; a record of another
  // class is refused before anything is made for it.
  static std::unique_ptr<CDataColumn> LoadPointer(cereal::BinaryInputArchive& ar);

  // Reads an IEA Task 43 measurement point (the archive is on its object)
  // into this column, which must name its frame: ID, type, height, the
  // calibration events of the logger configurations and the units of the
  // latest one. The statistic columns the latest configuration lists are
  // appended as orphans that name this column's frame. Missing mandatory
  // members throw cereal::Exception.
  void LoadIEATask43(cereal::JSONInputArchive& ar, std::vector<std::unique_ptr<CDataColumn>>& statisticColumns);

  // Appending: merges the appended column (of the appended frame) into
  // this master column, whose values the caller has sized to cover both
  // chains (on this column's grid): `newSteps`, the appended steps the
  // master did not cover, take the appended values; `overlap`, the steps
  // both cover, is resolved by the time-series option, and the flags and
  // the calibration history follow the values taken. `unchangedAspects`
  // (EAppendAspect) names the aspects whose change does not count as a
  // change of the master. A stop on overlap is reported in the result.
  void MergeAppendedData(const CDataColumn& appended, const SConflictResolutionOptionTimeSeriesData& options,
                         const std::vector<bool>& unchangedAspects, const CDataFrame& appendedFrame,
                         const CSegmentChain& overlap, const CSegmentChain& newSteps, CAppendResult& result);

  // Edits on the time axis: values, flagged steps and calibration events
  // move together. False when there is nothing to do.
  // Drops the first n values; flags are cut and re-anchored on the new
  // start, and the calibration in effect at the new start stays in effect.
  bool RemoveLeadingTimeSteps(std::int64_t count, const SDateTime& newStart);
  // Drops the last n values, with the flags and calibration events on them.
  bool RemoveTrailingTimeSteps(std::int64_t count);
  // The frame's start moves from `oldStart` to `newStart` with the values
  // staying at their indices: events move with the values, flags keep
  // their indices. The same instant in another zone only changes zones.
  bool ChangeStart(const SDateTime& oldStart, const SDateTime& newStart);
  // Moves the values of the range by `steps` time steps (the steps left
  // behind become missing), with the events and flagged steps of the range.
  // The moved range must stay inside the column: otherwise
  // std::out_of_range, with nothing changed.
  bool ShiftValues(const CDateRange& range, std::int64_t steps);
  // value x scale + offset at the chain's steps (temperatures in kelvin,
  // directions brought back into [0, 360)); missing values stay. Whether a
  // value changed; the changer clears the cache.
  bool ApplyScaleAndOffset(const SScaleOffset& scaleOffset, const CSegmentChain& chain);
  // The same with a pair per step: step i (a frame index) takes
  // pairs[pairOfStep[i]]; a step without a pair (an index past the list)
  // stays.
  bool ApplyScaleAndOffsets(const std::vector<SScaleOffset>& pairs, const std::vector<std::uint32_t>& pairOfStep,
                            const CSegmentChain& chain);

  // Recalculates a calculated column that is not up to date, once its
  // inputs are; whether it was calculated now.
  bool UpdateCalculatedColumn(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  // Makes a calculated column a stored one that keeps its label.
  void DetachCalculator();

  // Read access to the members; writers use the ...ForWriting accessors,
  // which take the model's write key (model_write_key.h).
  const std::string& GetID() const { return m_idColumn; }
  // The stamp of the ID (change_stamp.h): a new one from the column's
  // making and from every writer of the ID (GetIDForWriting included),
  // whether it changes the text or not.
  std::uint64_t GetIDChangeStamp() const { return m_uIDChangeStamp; }
  std::int32_t GetType() const { return m_iType; }
  std::int32_t GetSubtype() const { return m_iSubtype; }
  const SUnits& GetUnits() const { return m_units; }
  EColumnVisibility GetVisibility() const { return m_eVisibility; }
  const SColumnPropertyMaps& GetProperties() const { return m_properties; }
  const CColumnCalculator* GetCalculator() const { return m_pCalculator.get(); }
  const std::vector<float>& GetValues() const { return *m_pValues; }
  // The values themselves, shared rather than copied (a graph's series):
  // the array never changes while it is shared, as every writer copies it
  // first. A reference from GetValuesForWriting kept across this call
  // would write into the shared array.
  std::shared_ptr<const std::vector<float>> ShareValues() const { return m_pValues; }
  const std::vector<SColumnLink>& GetLinks() const { return m_aLinks; }
  const std::unordered_map<std::int32_t, CColumnExpression>& GetColumnExpressions() const {
    return m_mapColumnExpressions;
  }
  // The column's own history (GetCalibrationEvents gives the one that applies).
  const CEventSequence<CCalibrationEvent>& GetOwnCalibrationEvents() const { return m_calibrationEvents; }
  const CColumnSegmentChainCollection& GetFlaggedSegments() const { return m_flaggedSegments; }
  std::int64_t GetRunTimeNumber() const { return m_iRunTimeNumber; }
  const std::string& GetAppendMatchText() const { return m_sAppendMatchText; }
  const std::string& GetDatabaseID() const { return m_sDatabaseID; }
  const std::string& GetAutomaticName() const { return m_sAutomaticName; }
  CDataFrame* GetDataFrame() const { return m_pDataFrame; }
  // The naming context.
  float GetLatestCalibrationScale() const { return m_fLatestCalibrationScale; }
  bool GetFrameHasBoomOrientations() const { return m_bFrameHasBoomOrientations; }
  std::uint64_t GetNumberOfColumnsOfType() const { return m_nColumnsOfType; }
  std::uint64_t GetIndexInType() const { return m_iIndexInType; }
  std::uint64_t GetNumberOfColumnsAtHeight() const { return m_nColumnsAtHeight; }
  std::uint64_t GetIndexAtHeight() const { return m_iIndexAtHeight; }
  std::uint64_t GetNumberOfCalculatedColumnsAtHeight() const { return m_nCalculatedColumnsAtHeight; }
  std::uint64_t GetIndexAmongCalculatedAtHeight() const { return m_iIndexAmongCalculatedAtHeight; }

  // Write access, for the holders of the write key.
  std::string& GetIDForWriting(const CModelWriteKey&) { return IDForWriting(); }
  std::int32_t& GetTypeForWriting(const CModelWriteKey&) { return m_iType; }
  std::int32_t& GetSubtypeForWriting(const CModelWriteKey&) { return m_iSubtype; }
  SUnits& GetUnitsForWriting(const CModelWriteKey&) { return m_units; }
  EColumnVisibility& GetVisibilityForWriting(const CModelWriteKey&) { return m_eVisibility; }
  SColumnPropertyMaps& GetPropertiesForWriting(const CModelWriteKey&) { return m_properties; }
  std::unique_ptr<CColumnCalculator>& GetCalculatorForWriting(const CModelWriteKey&) { return m_pCalculator; }
  // Copied first while a frame snapshot shares them; the reference must not
  // be kept across a snapshot (a write through it would reach the shared
  // values).
  std::vector<float>& GetValuesForWriting(const CModelWriteKey&) { return OwnValues(); }
  // For replacing every value: the column's own array, emptied. Values a
  // record still shares stay the record's, untouched and not copied.
  std::vector<float>& GetValuesToReplace(const CModelWriteKey&);
  std::vector<SColumnLink>& GetLinksForWriting(const CModelWriteKey&) { return m_aLinks; }
  std::unordered_map<std::int32_t, CColumnExpression>& GetColumnExpressionsForWriting(const CModelWriteKey&) {
    return m_mapColumnExpressions;
  }
  CEventSequence<CCalibrationEvent>& GetOwnCalibrationEventsForWriting(const CModelWriteKey&) {
    return m_calibrationEvents;
  }
  CColumnSegmentChainCollection& GetFlaggedSegmentsForWriting(const CModelWriteKey&) { return m_flaggedSegments; }
  std::string& GetAppendMatchTextForWriting(const CModelWriteKey&) { return m_sAppendMatchText; }
  std::string& GetDatabaseIDForWriting(const CModelWriteKey&) { return m_sDatabaseID; }
  std::string& GetAutomaticNameForWriting(const CModelWriteKey&) { return m_sAutomaticName; }
  CDataFrame*& GetDataFrameForWriting(const CModelWriteKey&) { return m_pDataFrame; }
  float& GetLatestCalibrationScaleForWriting(const CModelWriteKey&) { return m_fLatestCalibrationScale; }
  bool& GetFrameHasBoomOrientationsForWriting(const CModelWriteKey&) { return m_bFrameHasBoomOrientations; }
  std::uint64_t& GetNumberOfColumnsOfTypeForWriting(const CModelWriteKey&) { return m_nColumnsOfType; }
  std::uint64_t& GetIndexInTypeForWriting(const CModelWriteKey&) { return m_iIndexInType; }
  std::uint64_t& GetNumberOfColumnsAtHeightForWriting(const CModelWriteKey&) { return m_nColumnsAtHeight; }
  std::uint64_t& GetIndexAtHeightForWriting(const CModelWriteKey&) { return m_iIndexAtHeight; }
  std::uint64_t& GetNumberOfCalculatedColumnsAtHeightForWriting(const CModelWriteKey&) {
    return m_nCalculatedColumnsAtHeight;
  }
  std::uint64_t& GetIndexAmongCalculatedAtHeightForWriting(const CModelWriteKey&) {
    return m_iIndexAmongCalculatedAtHeight;
  }

 private:
  // The values of the chain's steps with a pair (pairAt(index) non-null)
  // rescaled (data_column_edits.cpp).
  template <typename FPairAt>
  bool RescaleValues(const CSegmentChain& chain, const FPairAt& pairAt);

  // Whether a step flagged with another flag than the frame's invalid-data
  // flag holds the missing value.
  bool HasFlagOnMissingValue() const;
  // The values for writing: copied first while a record shares them.
  std::vector<float>& OwnValues();
  // The ID for writing, with a new ID stamp.
  std::string& IDForWriting() {
    m_uIDChangeStamp = TakeNewChangeStamp();
    return m_idColumn;
  }

  std::string m_idColumn;
  std::uint64_t m_uIDChangeStamp = TakeNewChangeStamp();
  std::int32_t m_iType = 0;     // measurement type; 0 not set
  std::int32_t m_iSubtype = 0;  // 0 not set, 1 mean, 2 SD, 3 min, 4 max
  SUnits m_units;
  EColumnVisibility m_eVisibility = EColumnVisibility::BY_DISPLAY_SETTINGS;
  SColumnPropertyMaps m_properties;
  std::unique_ptr<CColumnCalculator> m_pCalculator;  // null for a measured column
  // MissingValue marks a missing value. Never null; shared with the
  // records of frame snapshots (the column's record hands them over, or a
  // snapshot read back takes them, ShareValuesForReading) and with a dataset's
  // copy for export (ShareValuesOf) and with graphs (ShareValues), so every
  // write goes through OwnValues.
  std::shared_ptr<std::vector<float>> m_pValues;
  std::vector<SColumnLink> m_aLinks;
  std::unordered_map<std::int32_t, CColumnExpression> m_mapColumnExpressions;
  CEventSequence<CCalibrationEvent> m_calibrationEvents;
  CColumnSegmentChainCollection m_flaggedSegments;
  // Process-wide serial number: tells apart columns of the same ID in
  // different frames.
  const std::int64_t m_iRunTimeNumber;
  // Pairs the column with a column of appended data; not stored.
  std::string m_sAppendMatchText;
  // The column's identifier in the database, set by the database exchange;
  // not stored.
  std::string m_sDatabaseID;
  CDataColumnCache m_cache;
  // Given by the frame's automatic naming; empty until the frame names it.
  std::string m_sAutomaticName;

  // Naming context, written by the frame before it names its columns and
  // read by the naming of the column display settings.
  // The boom orientation of the latest calibration period (the first value
  // of the period record).
  float m_fLatestCalibrationScale = 0.0f;
  bool m_bFrameHasBoomOrientations = false;
  // Among the frame's visible mean columns of this type, and the position
  // in their height level and among the calculated ones of the level.
  std::uint64_t m_nColumnsOfType = 0;
  std::uint64_t m_iIndexInType = 0;
  std::uint64_t m_nColumnsAtHeight = 0;
  std::uint64_t m_iIndexAtHeight = 0;
  std::uint64_t m_nCalculatedColumnsAtHeight = 0;
  std::uint64_t m_iIndexAmongCalculatedAtHeight = 0;

  CDataFrame* m_pDataFrame = nullptr;  // the owner; null for an orphan
};

}  // namespace aeolyx_engine_lib
