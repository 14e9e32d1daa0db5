#pragma once
// Data-frame changers: short-lived objects through which one operation
// writes a data frame. A changer registers itself in the frame while it
// lives and records what kind of change it made; what its destruction
// finishes depends on its class:
//
//   class                                    kind  finishing work
//   CDataFrameChangerDoNothingOnDestruction   0    none
//   CDataFrameChangerFlagDuringSession        0    none
//   CDataFrameChangerReconstruction           0    none
//   CDataFrameChangerMCP                      0    none
//   CDataFrameChangerForIDchanges             1    view caches, labels
//   CDataFrameChangerBasic                    2    full (below)
//   CDataFrameChangerForImport                3    full, after its own tidying
//   CDataFrameChangerComplete                 4    full
//
// The full finishing clears the caches, makes every calculated column
// stale, prunes the links when asked to and makes the labels anew.
//
// No changer recalculates when it ends: callers prepare the calculated
// columns on a basic changer and then recalculate the stale ones on a
// changer that finishes nothing, so that the fresh values stay valid.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/editing/flags/flag_rule_results.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/model_write_key.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/time/time_series.h"
#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {

class CAppendResult;
class CColumnExpression;
class CDataColumn;
class CDataFrame;
class CFilterCriterionFlag;
class CFlagManager;
class CModResultsAddRemoveModifyFlags;
class CModResultsConfigChange;
class CModSettingsConfigChange;
class CSegmentChain;
class IDataColumnChangerBase;
struct SAeolyxAppendSettings;
struct SColumnMetaDataForXML;
struct SFlagModification;
struct SUnits;

class IDataFrameChangerBase : public ITimeSeries, public callbacks::CCallbackTransmitter {
 public:
  IDataFrameChangerBase(const IDataFrameChangerBase&) = delete;
  IDataFrameChangerBase& operator=(const IDataFrameChangerBase&) = delete;
  // Unregisters from the frame.
  ~IDataFrameChangerBase() override;

  // The frame's time axis.
  std::int64_t GetNumberOfTimeSteps() const override;
  const SDateTime& GetStart() const override;
  const std::int64_t& GetTimeStep() const override;

  // 0 finishes nothing; 1 ID changes; 2 basic; 3 import; 4 complete.
  virtual std::int32_t GetChangerKind() const = 0;

  // The frame the changer writes.
  CDataFrame& GetDataFrame() const { return *m_pDataFrame; }
  // Exact (byte) match; null when none.
  CDataColumn* GetColumn(const std::string& id) const;
  // The frame's columns, in frame order.
  std::vector<CDataColumn*> GetColumns() const;

  // Grows every column by n missing values and the frame by n steps; false
  // for 0.
  bool AppendTimeSteps(std::uint64_t count);
  // Sets the mode (EColumnVisibility) of the column and of its statistic
  // columns; whether anything changed (false for an unknown ID).
  bool SetVisibilityMode(const std::string& columnID, std::int32_t mode);
  // The frame's append settings, made with defaults when it has none.
  SAeolyxAppendSettings& GetAppendSettings();

  // ---- Calculated columns and links ----
  // Every column drops its invalid links and the role expressions that
  // find nothing; whether any column changed.
  bool PruneColumnLinks();
  // Every calculated column becomes stale with missing values.
  void InvalidateCalculatedColumns();
  // Reports that the calculated columns are being prepared; whether the
  // set of calculated columns changed.
  bool PrepareCalculatedColumns();
  // Keeps the frame's automatic calculated columns in step with its columns
  // and settings (data_frame_changer_automatic.cpp): retains those still
  // wanted (with fresh heights), adds the missing ones under unique IDs and
  // removes the rest; whether a column was added, changed or removed.
  bool CreateAutomaticCalculatedColumns();
  // False, reporting nothing, when no calculated column is stale; otherwise
  // refreshes the labels, recalculates and answers true (also when
  // cancelled before anything was computed).
  bool RecalculateStaleCalculatedColumns();
  // Computes the stale calculated columns in passes, a column once its
  // inputs are up to date, until a pass computes nothing (a cycle or an
  // input that cannot be computed leaves those columns stale) or the
  // receiver cancels.
  void RecalculateCalculatedColumns();

  // ---- Columns (data_frame_changer_columns.cpp) ----
  // Takes a copy of the orphan's definition and its values (a measured
  // column's values move; the orphan keeps the rest): a measured column
  // before the first calculated one, a calculated column at the end. A
  // measured mean gets a default calibration at the frame's start. Null
  // for type 0, a measured column of another length than the frame's
  // measured ones, units that do not suit the type or disagree with the
  // frame's column of the same quantity. Without `makeUnique` the IDs are
  // checked when the changer ends. The first measured column gives a frame
  // without time steps its number of time steps. A column of a type
  // without colour settings takes the palette's next colour. Throws
  // std::runtime_error for a column of a frame that needs a calibration.
  CDataColumn* AddColumn(CDataColumn& orphan, bool makeUnique);
  // A measured mean with missing values, the ID as its label and the
  // colour (replaced by the palette's for a type without colour settings).
  CDataColumn* AddNewColumn(const std::string& id, std::int32_t type, float height, const SUnits& units,
                            std::uint32_t colour);
  // A measured mean of `count` missing values (QUALITY and OTHER columns
  // keep the unit as text); the ID it got, empty when refused.
  std::string AddNewColumnWithID(const std::string& id, const SUnits& units, std::int32_t type,
                                 std::uint64_t count);
  // The frame becomes a copy of the source: its properties and a copy of
  // every column.
  void AssignDataFrame(const CDataFrame& source);
  // The same without values: the columns' references are moved onto this
  // frame's dataset and the special-purpose flags are completed. The
  // number of time steps is the source's.
  void AssignDataFrameStructure(const CDataFrame& source);
  // Static OTHER copies ("<ID> - Copy") with the current values (stale
  // calculated columns are recalculated first), no links and a neutral
  // calibration from the frame's start; whether a copy was added.
  bool DuplicateColumns(const std::vector<std::string>& ids);
  // True also when no column has the ID; statistic columns are unlinked.
  bool RemoveColumn(const std::string& id);
  // Whether a listed column was removed; a frame left without columns has
  // no time steps.
  bool RemoveColumns(const std::vector<std::string>& ids);
  // The column and every reference to it take the new ID; with
  // `renameChildren` statistic columns whose IDs begin with the old ID
  // follow (unless another column holds their new ID).
  bool RenameColumn(const std::string& oldID, const std::string& newID, bool renameChildren);
  // The type and its default units; a mean's statistic columns follow it
  // (not to QUALITY, which holds none), a statistic column leaves its mean.
  bool SetColumnType(const std::string& id, std::int32_t type);
  // The column and its statistic columns; false within a relative 1e-4.
  bool SetColumnHeight(const std::string& id, float height);
  // Free units of a type without a quantity, for the column and its
  // statistic columns.
  bool SetColumnUnits(const std::string& id, const SUnits& units);
  // Every column of the type takes the unit; false for a unit of another
  // quantity.
  bool SetUnitsOfColumnType(std::int32_t type, std::int32_t unit);
  // Columns of types without colour settings that are no statistic of
  // another take the palette's colours, their statistic columns a paler
  // shade; whether a colour changed.
  bool AssignPaletteColours();
  // In the role expressions and calculated columns' inputs.
  bool ReplaceDatasetIDInColumnReferences(const std::string& oldID, const std::string& newID);
  // References without a dataset name the frame's; false without one.
  bool FillEmptyDatasetIDsInColumnLinks();
  // For a derived frame that must never recalculate: brings the stale
  // calculated columns up to date, makes every column a stored one that
  // keeps its label, stops automatic columns from coming back and repairs
  // what that leaves inconsistent. Always true.
  bool FreezeCalculatedColumns();

  // ---- Time axis (data_frame_changer_time.cpp) ----
  // Each false when the value equals the present one (thresholds within a
  // relative 1e-4).
  bool SetCalmThreshold(float metresPerSecond);
  bool SetColocationThreshold(float metres);
  // Only the step; false when not positive. A step the time model does not
  // support throws (CheckSupportedTimeStep) and changes nothing.
  bool SetTimeStep(std::int64_t microseconds);
  // Every date of the frame in the new zone: with both zones set the same
  // instants, otherwise the same wall clock.
  bool SetTimeZone(std::optional<std::int32_t> zone);
  bool ChangeTimeZoneOfColumnDates(std::optional<std::int32_t> zone);
  // The same instant only changes the zone; another moves the whole series
  // (values keep their indices, dated content moves with them).
  bool SetReferenceDate(const SDateTime& date);
  // Refused in a frame that has both time steps and columns: the grid's
  // steps in the range, missing values in every measured column.
  bool InitialiseTimeAxis(const CDateRange& range);
  // Missing values in front; flagged steps keep their times.
  bool InsertTimeStepsAtStart(std::uint64_t count);
  // Values, flags and calibrations of the steps go (all of them when there
  // are fewer). Every column is checked first: a refusal changes nothing.
  bool RemoveTimeStepsAtStart(std::uint64_t count);
  bool RemoveTimeStepsAtEnd(std::uint64_t count);
  // The chain's steps (moved onto the column's grid; nothing for another
  // step) lose their values and flags.
  void SetValuesToMissingInSegments(CDataColumn& column, const CSegmentChain& chain);

  // ---- Deleting data (data_frame_changer_delete.cpp) ----
  // The listed columns lose their values and flags over the chain, clipped
  // to the frame. When the list names exactly the frame's static columns,
  // the cleared run that ends at the frame's last step is cut off, then the
  // one that starts at its first (the reference date moves on); runs inside
  // stay as missing values. False, changing nothing, for a chain on a grid
  // that does not fit the frame's.
  bool DeleteDataInSegments(const std::vector<std::string>& columnIDs, const CSegmentChain& chain);
  // The frame cut to the range: every static column cleared outside it,
  // which removes those steps at both ends. True also when nothing lies
  // outside.
  bool DeleteDataOutsideDateRange(const CDateRange& range);
  // Each listed column loses its values over the chain's steps that carry
  // any of the criterion's selected flags.
  void DeleteFlaggedData(const std::vector<std::string>& columnIDs, const CSegmentChain& chain,
                         const CFilterCriterionFlag& flags);
  // The column loses its values over the chain's steps that carry none of
  // them.
  void DeleteUnflaggedData(const std::string& columnID, const CSegmentChain& chain, const CFilterCriterionFlag& flags);

  // ---- Flags and calibrations (data_frame_changer_flags.cpp) ----
  // The frame's flag definitions become the given ones when their
  // special-purpose IDs are valid and they define every flag in use.
  bool AssignFlags(const CFlagManager& flags);
  // Renames and removes flags (with the columns' flagged steps; a renamed
  // flag also in the shear model's filter), adds or updates the listed
  // flags and sets the special-purpose IDs (defaults when they then name no
  // flags), recording each change in the results (cleared first). False,
  // changing nothing, when the modification would leave the flags
  // incomplete; otherwise whether anything changed.
  bool AddRemoveModifyFlags(const SFlagModification& modification, CModResultsAddRemoveModifyFlags& results);
  // The flag over the chain (moved onto the frame's grid) on the column
  // and, with `includeChildren`, its measured statistic columns; one result
  // per column; none for an unknown flag or column.
  // These three writers of a column's flags keep its calculated dependants
  // in step (FollowFlagChanges).
  std::vector<CFlagRuleResults> FlagColumn(const std::string& columnID, const std::string& flagID,
                                           const CSegmentChain& chain, bool includeChildren);
  // From the column and its statistic columns.
  bool RemoveFlagFromColumn(const std::string& columnID, const std::string& flagID, const CSegmentChain& chain);
  // Every flag within the chain.
  bool UnflagColumn(const std::string& columnID, const CSegmentChain& chain, bool includeChildren);
  // After the flags of the columns changed, every calculated column that
  // reads them (directly or through other calculated columns) follows: a
  // kind that computes every step carries its inputs' flags at once (its
  // values do not change), a kind that reads only usable inputs becomes
  // stale, and so does every column that reads a stale one. A stale column
  // keeps its old values until the recalculation that ends the
  // modification.
  void FollowFlagChanges(const std::vector<const CDataColumn*>& changed);
  // After the values of the columns changed in place: every calculated
  // column that reads them, directly or not, becomes stale, keeping its old
  // values until that recalculation.
  void FollowValueChanges(const std::vector<const CDataColumn*>& changed);
  // For the column and its statistic columns; false when equal.
  bool SetCalibrationEvents(const std::string& columnID, const CEventSequence<CCalibrationEvent>& events);
  // A measured mean and its statistic columns are recalibrated from the
  // history in effect to the given one (standard deviations without
  // offsets; directions kept within a circle; an old scale of 0 leaves no
  // value) and keep the given history; whether a value changed.
  bool ApplyCalibration(const std::string& columnID, const CEventSequence<CCalibrationEvent>& events);

  // Column links (EColumnLinkKind), frame repair and column-settings
  // templates.
  // Adds the link from the first column to the second, with the paired link
  // on the second column when the kind has one that the first column may
  // hold; a one-way link only on the first column. False when a column is
  // missing, the link exists already or the columns cannot be linked.
  bool AddColumnLink(const std::string& fromID, const std::string& toID, std::int32_t kind);
  // The same; a complete changer prunes the links at once.
  bool AddColumnLinkAndPrune(const std::string& fromID, const std::string& toID, std::int32_t kind);
  // Makes the column the mean column's statistic column of the subtype (2,
  // 3 or 4), replacing the one it had; an empty or unsuitable statistic ID
  // only removes the old one. Whether the links changed.
  bool SetStatisticColumn(const std::string& meanID, const std::string& statisticID, std::int32_t subtype);
  // True when both columns exist; the links go when they tie the two.
  bool RemoveChildLink(const std::string& parentID, const std::string& childID);
  // Unlinks every statistic column of the column; whether any was unlinked.
  bool RemoveChildLinks(const std::string& columnID);
  // True when both columns are given.
  bool UnlinkParentAndChild(CDataColumn* parent, CDataColumn* child);
  // False when the column is missing or has no links; otherwise drops its
  // links of the kind, marks the links for pruning and answers true.
  bool RemoveColumnLinksOfKind(const std::string& columnID, std::int32_t kind);
  // Dissolves the speed column's tie to its measured turbulence-intensity
  // column, which becomes a plain OTHER column.
  bool RemoveAssociatedTIColumn(const std::string& speedID);
  // Stores a copy under the role (EColumnExpressionRole); false for a
  // missing column or a statistic column.
  bool SetColumnExpression(const std::string& columnID, std::int32_t role, const CColumnExpression& expression);
  // The child takes the parent's type, units and height; whether it changed.
  bool CopyParentConfiguration(const CDataColumn* parent, CDataColumn* child);

  // Brings an inconsistent frame back to a consistent one, cheapest repairs
  // first; whether anything changed.
  bool RepairDataFrame();
  // Invalid IDs, then IDs repeated ignoring case (the earlier column
  // changes), get unique IDs.
  bool RepairColumnIDs();
  // Fills unset types and brings the units in line with the types.
  bool RepairColumnTypesAndUnits();
  // Turns links to automatic turbulence-intensity columns that are no
  // longer calculated into links to measured ones, and releases measured
  // turbulence-intensity columns without a speed column.
  bool RepairTIAssociations();

  // Applies the template (entry i describes the i-th static column) after
  // a trial on a scratch copy, then repairs the frame. A trial that finds
  // problems throws callbacks::general_exception
  // "ERROR_FAILED_TO_APPLY_TEMPLATE" (also reported to the receiver) with
  // the file name of `templatePath` in the detail, leaving the frame as it
  // was.
  bool ApplyTemplate(const std::vector<SColumnMetaDataForXML>& entries, const std::string& templatePath);
  // The problems the template would meet on this frame (empty: none); the
  // frame is not changed.
  std::string TryColumnTemplate(const std::vector<SColumnMetaDataForXML>& entries);
  // Applies the template to this frame; empty on success, otherwise the
  // sentence that says what went wrong (the changes made before stay).
  std::string ApplyColumnTemplate(const std::vector<SColumnMetaDataForXML>& entries);
  // Gives the static columns the template's IDs, through temporary IDs so
  // that IDs may swap between columns.
  void RenameColumnsFromTemplate(const std::vector<SColumnMetaDataForXML>& entries, bool& changed);

  // ---- Configuration changes (data_frame_changer_config.cpp) ----
  // Applies every item the settings give: the column part first, then the
  // dataset-level properties in a fixed order, then the primary-column,
  // displacement-height and column display settings. The nickname and the
  // colour always count as a change. The results get the changed state and,
  // when dataset-level properties changed that the dataset's database may
  // not store (its first switch off), the database-disconnect switch.
  bool ApplyConfigChange(const CModSettingsConfigChange& settings, CModResultsConfigChange& results);
  // The column part: a column roster is applied as a template and nothing
  // else; a single edit renames, adds or edits a calculated column, or
  // applies its first single-edit item; then the first of: units, removals,
  // duplicates, columns frozen as static, one per-column item.
  void ApplyColumnConfigChanges(const CModSettingsConfigChange& settings, bool& changed);
  // One edit with a new ID, no old ID and a definition: the new calculated
  // column (type, units, height and colour from the definition and the
  // frame) under a unique ID; whether it was added.
  bool AddCalculatedColumnFromConfigChange(const CModSettingsConfigChange& settings);
  // One edit with both IDs and a definition, of a calculated column: renamed
  // when the IDs differ, then given the definition (and the units when the
  // settings give them). False, changing nothing, otherwise.
  bool EditCalculatedColumnFromConfigChange(const CModSettingsConfigChange& settings);
  // The units of a calculated column of the type: the definition's, else
  // the settings' text read for the type, brought in line with the frame's
  // first column of the type's quantity. Code 0 and no text when the
  // settings give no units or no edit.
  SUnits GetUnitsForCalculatedColumn(const CModSettingsConfigChange& settings, std::int32_t type) const;

  // What the finishing of a basic changer must do: check the column IDs,
  // prune the column links, clear every cache in full, reset the
  // calculated columns (left as they are by a change that changed nothing
  // they are calculated from).
  bool m_bCheckColumnIDsOnFinish = false;
  bool m_bPruneLinksOnFinish = false;
  bool m_bValuesChangedOnFinish = false;
  bool m_bResetCalculatedOnFinish = true;

  // The key to the model's mutable accessors: code that writes the model
  // while this changer lives writes with it.
  CModelWriteKey WriteKey() const { return CModelWriteKey(); }

 protected:
  explicit IDataFrameChangerBase(CDataFrame& frame);

  // The number of calculated columns whose values are not up to date.
  std::size_t CountStaleCalculatedColumns() const;
  // "<text> <preposition> `ID`..." for a frame of a dataset, else
  // "<text>...".
  std::string MakeStatusText(const std::string& text, const std::string& preposition) const;
  // The palette colour after the last one handed out (from the first again
  // past the end).
  std::uint32_t TakeNextPaletteColour();
  // ID, type, mean subtype, units, a default calibration at the frame's
  // start and `count` missing values.
  void PrepareNewColumn(IDataColumnChangerBase& changer, const std::string& id, std::int32_t type,
                        const SUnits& units, std::int64_t count);
  void SetFrameStart(const SDateTime& start);
  // Every column is the frame's, so that each can be cut on its axis.
  bool CanEditEveryColumnOnTheTimeAxis() const;
  // Moves the chain onto the frame's grid when it is not on it; false when
  // that fails.
  bool MakeChainFitFrame(CSegmentChain& chain) const;
  // FollowFlagChanges, and with `valuesChanged` FollowValueChanges.
  void FollowChanges(const std::vector<const CDataColumn*>& changed, bool valuesChanged);

  CDataFrame* m_pDataFrame;  // never owned, never null
  // The missing values that the calculated columns this changer adds share
  // until each is calculated (one array, not one each); held here, so that
  // a write to any of them copies first.
  std::shared_ptr<std::vector<float>> m_pMissingSteps;
};

// For changes whose finishing the caller does itself, or to run one
// finishing step (a recalculation) that must not be undone by the usual
// finishing.
class CDataFrameChangerDoNothingOnDestruction final : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerDoNothingOnDestruction(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  std::int32_t GetChangerKind() const override { return 0; }
};

// Sets and removes flags while flagged segments are applied; the caller
// finishes.
class CDataFrameChangerFlagDuringSession final : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerFlagDuringSession(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  std::int32_t GetChangerKind() const override { return 0; }
};

// Rebuilds a frame of an earlier revision; the rebuilt frame is finished by
// its dataset.
class CDataFrameChangerReconstruction final : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerReconstruction(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  std::int32_t GetChangerKind() const override { return 0; }
};

// Fills the frames of measure-correlate-predict results, which the caller
// finishes.
class CDataFrameChangerMCP final : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerMCP(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  std::int32_t GetChangerKind() const override { return 0; }
};

// Renames columns: when it ends the view's caches go and the labels are
// made anew.
class CDataFrameChangerForIDchanges final : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerForIDchanges(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  ~CDataFrameChangerForIDchanges() override;
  std::int32_t GetChangerKind() const override { return 1; }
};

// The changer of ordinary edits. When it ends: the column IDs are checked
// (when a column was added without a unique ID), the caches are cleared (in
// full when values or the time axis changed), every calculated column
// becomes stale, the links are pruned (when asked for) and the labels are
// made anew. Nothing of it throws.
class CDataFrameChangerBasic : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerBasic(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  ~CDataFrameChangerBasic() override;
  std::int32_t GetChangerKind() const override { return 2; }
};

// As the basic changer; a link added through it prunes the links at once.
// It also appends other frames to its frame, the master
// (data_frame_changer_append.cpp): as every changer of this kind it leaves
// the calculated columns stale, and the caller recalculates them after it
// ended.
class CDataFrameChangerComplete final : public CDataFrameChangerBasic {
 public:
  explicit CDataFrameChangerComplete(CDataFrame& frame) : CDataFrameChangerBasic(frame) {}
  std::int32_t GetChangerKind() const override { return 4; }

  // ---- Appending a frame ----
  // Appends the frame through the settings' links in use (prepared by
  // AppendColumnLinksAutomatically): decides from the discrepancies and
  // the options whether the two may be joined, merges the dataset
  // properties and time zones, grows the master's period, merges the
  // flags, every linked column, and adds the appended columns that no
  // master column received. The outcome is in the result: a blocking
  // discrepancy or a missing link under perfect links changes nothing and
  // sets the error. The appended frame is never changed. Throws
  // std::runtime_error only for a grid without a step or a flag conflict
  // the options do not settle.
  void AppendDataFrame(const CDataFrame& appended, SAeolyxAppendSettings& settings,
                       const DatabasePermissions& permissions, CAppendResult& result);
  // One pass over the links not done yet: the appended mean columns
  // (`meanPass`) or the others go into their master columns; each link
  // handled is done. `overlap` and `newSteps` are on the master's grid.
  void AppendLinkedColumns(SAeolyxAppendSettings& settings, const DatabasePermissions& permissions,
                           const CSegmentChain& overlap, const CSegmentChain& newSteps, bool meanPass,
                           const CDataFrame& appended, CAppendResult& result);
  // The links not done become new master columns, means first.
  void AddMasterColumnsForUnusedLinks(const CDataFrame& appended, SAeolyxAppendSettings& settings,
                                      bool mayChangeStructure, CAppendResult& result);
  // Links not done whose master ID the master cannot take get a unique one.
  void MakeRequestedMasterColumnIDsUnique(SAeolyxAppendSettings& settings);
  // A copy of the appended column on the master's time axis, added under
  // the requested ID (or a unique variant, which its link then names);
  // null when the master refuses it.
  CDataColumn* AddMasterColumnFromAppended(const CDataColumn& appended, const std::string& requestedID,
                                           SAeolyxAppendSettings& settings, bool mayChangeStructure,
                                           CAppendResult& result);
  // Grows the frame at its start (or its end) to reach the date; the steps
  // added (whole steps, rounded toward zero), 0 when the date is not
  // outside the frame. A step of 0 or less throws std::runtime_error
  // before anything changes.
  std::int64_t ExtendToStartDate(const SDateTime& date);
  std::int64_t ExtendToEndDate(const SDateTime& date);

 private:
  // Dataset properties and time zones; false when the append must stop
  // (the error is in the result). `appended` may come back as a copy in
  // the master's zone, held by `converted`.
  bool MergeDataFrameMetaData(const CDataFrame*& appended, std::unique_ptr<CDataFrame>& converted,
                              const SAeolyxAppendSettings& settings, const DatabasePermissions& permissions,
                              CAppendResult& result);
  void ReportBlockingDiscrepancies(const SAeolyxAppendSettings& settings, CAppendResult& result) const;
};

}  // namespace aeolyx_engine_lib
