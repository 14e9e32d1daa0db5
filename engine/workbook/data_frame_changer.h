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
//   CDataFrameChangerBasic                    2    caches, calculated columns
//   CDataFrameChangerForImport                3      made stale, links pruned,
//   CDataFrameChangerComplete                 4      labels (as the basic one)
//
// No changer recalculates when it ends: callers prepare the calculated
// columns on a basic changer and then recalculate the stale ones on a
// changer that finishes nothing, so that the fresh values stay valid.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/callback_transmitter.h"
#include "engine/timeseries/time_series.h"

namespace aeolyx_engine_lib {

class CColumnExpression;
class CDataColumn;
class CDataFrame;
struct SAeolyxAppendSettings;
struct SColumnMetaDataForXML;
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
  // False, reporting nothing, when no calculated column is stale; otherwise
  // refreshes the labels, recalculates and answers true (also when
  // cancelled before anything was computed).
  bool RecalculateStaleCalculatedColumns();
  // Computes the stale calculated columns in passes, a column once its
  // inputs are up to date, until a pass computes nothing (a cycle or an
  // input that cannot be computed leaves those columns stale) or the
  // receiver cancels.
  void RecalculateCalculatedColumns();

  // SCAFFOLD until the base operations are merged.
  void AssignDataFrameStructure(const CDataFrame& source);
  bool SetColumnUnits(const std::string& columnID, const SUnits& units);
  bool SetUnitsOfColumnType(std::int32_t type, std::int32_t unitCode);
  bool SetColumnHeight(const std::string& columnID, float height);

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

  // What the finishing of a basic changer must do: check the column IDs,
  // prune the column links, clear every cache in full.
  bool m_bCheckColumnIDsOnFinish = false;
  bool m_bPruneLinksOnFinish = false;
  bool m_bValuesChangedOnFinish = false;

 protected:
  explicit IDataFrameChangerBase(CDataFrame& frame);

  // The number of calculated columns whose values are not up to date.
  std::size_t CountStaleCalculatedColumns() const;
  // "<text> <preposition> `ID`..." for a frame of a dataset, else
  // "<text>...".
  std::string MakeStatusText(const std::string& text, const std::string& preposition) const;

  CDataFrame* m_pDataFrame;  // never owned, never null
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
class CDataFrameChangerComplete final : public CDataFrameChangerBasic {
 public:
  explicit CDataFrameChangerComplete(CDataFrame& frame) : CDataFrameChangerBasic(frame) {}
  std::int32_t GetChangerKind() const override { return 4; }
};

}  // namespace aeolyx_engine_lib
