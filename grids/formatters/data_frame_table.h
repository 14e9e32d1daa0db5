#pragma once
// The raw time series of one data frame as a spreadsheet: a row per time
// step headed by its start time, a column per chosen data column headed by
// its label and units, each cell coloured by the flag that covers it. The
// manual flagging dialog shows it in a lazy-loading grid, which asks only
// for the cells in view, so every query answers one cell straight from the
// frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CColumnSegmentChainCollection;
class CDataColumn;
class CDataFrame;
class CSegment;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterDataFrame : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override { return static_cast<int>(m_vColumnIDs.size()); }
  // The frame's time steps; none without a frame.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  // Heading row 0 the label (cut when asked), row 1 the units in
  // parentheses; "Start Time" over the time stamps.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The whole label over a column.
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The time stamps' column and each data column (times the multiplier),
  // widened in proportion where the program's font has wider digits.
  int GetColumnWidth(int col) const override;
  // Empty for a missing value, whose cell still takes its flag's colour.
  QString GetCellText(int col, int row) const override;
  // The colour of the flag whose ID sorts first among those covering the
  // cell (black for a flag the frame's list lacks); otherwise, with mood
  // colours, that of the column's measurement type for a mean column.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;
  // White on dark backgrounds, black otherwise.
  platform::ColorRef GetTextColor(int col, int row) const override;

  // The shown columns' IDs, in order; an ID the frame lacks gives empty
  // cells.
  void SetColumnIDs(std::vector<std::string> ids);
  const std::vector<std::string>& GetColumnIDs() const { return m_vColumnIDs; }

  // Set by the owner, which hands the formatter to its grid again after a
  // change. The frame must outlive the formatter's use. A shown column is
  // looked up by ID again once the frame's column list or the column's ID
  // changed (their stamps), so a query never reads a column that has gone.
  const aeolyx_engine_lib::CDataFrame* m_pDataFrame = nullptr;
  bool m_bShowColumnMoodColors = true;
  bool m_bTruncateLabels = false;
  // Counted in characters, not bytes.
  std::int32_t m_iMaximumColumnLabelCharacters = 6;
  float m_fColumnWidthMultiplier = 1.0f;

 private:
  // One flag chain of a shown column, its segments as they were when
  // taken (they stay so while the collection's stamp holds), and where its
  // last look-up ended. The segment chains are shared with background
  // statistics jobs, so the walk keeps its position here rather than in
  // them. The rows from m_iFrom to m_iTo lie after the segment before the
  // cursor's and up to the end of the cursor's one, which holds them from
  // m_iFirst on: copied from the segments, so that a scan that stays there
  // reads the cursor alone.
  struct SFlagCursor {
    const std::string* m_pFlagID = nullptr;
    const aeolyx_engine_lib::CSegment* m_pSegments = nullptr;
    std::size_t m_uCount = 0;
    std::size_t m_uSegment = 0;
    std::int64_t m_iFrom = 0;
    std::int64_t m_iTo = -1;
    std::int64_t m_iFirst = 0;
  };
  // What a shown column's look-ups leave for the next one: the column its
  // ID found with the column's ID stamp (null until found; kept only while
  // the frame's column-list stamp holds); its flag chains in ID order with
  // a cursor each, taken from the collection whose address and change
  // stamp are kept: a collection that changed in between gives its chains
  // afresh, never a stale one; and the mood colour of the type and subtype
  // it was worked out for.
  struct SShownColumn {
    const aeolyx_engine_lib::CDataColumn* m_pColumn = nullptr;
    std::uint64_t m_uIDStamp = 0;
    const aeolyx_engine_lib::CColumnSegmentChainCollection* m_pFlags = nullptr;
    std::uint64_t m_uFlagsStamp = 0;
    std::vector<SFlagCursor> m_aCursors;
    bool m_bMoodKnown = false;
    std::int32_t m_iMoodType = 0;
    std::int32_t m_iMoodSubtype = 0;
    platform::ColorRef m_crMood = 0;
  };

  // The shown column, from what the last look found while the stamps hold
  // (looked up again otherwise).
  const aeolyx_engine_lib::CDataColumn* FindShownColumn(int col) const;
  const aeolyx_engine_lib::CDataColumn* LookUpShownColumn(std::size_t index) const;
  // Whether the chain holds the row, walking on from the cursor (the
  // walk when the row has left the cursor's rows).
  static bool IsRowInChain(SFlagCursor& cursor, std::int64_t row);
  static bool WalkChainToRow(SFlagCursor& cursor, std::int64_t row);
  // The column's chains in ID order, taken again when its collection
  // changed since the last look.
  static std::vector<SFlagCursor>& GetFlagCursors(SShownColumn& shown, const aeolyx_engine_lib::CDataColumn& column);
  static void TakeFlagCursors(SShownColumn& shown, const aeolyx_engine_lib::CColumnSegmentChainCollection& flags);
  // A mean column's type colour, white for other subtypes.
  static platform::ColorRef GetMoodColor(SShownColumn& shown, const aeolyx_engine_lib::CDataColumn& column);

  std::vector<std::string> m_vColumnIDs;
  // Asked from the user-interface thread only; one entry per shown column,
  // its columns found in this frame while its column list had this stamp.
  mutable std::vector<SShownColumn> m_aShownColumns;
  mutable const aeolyx_engine_lib::CDataFrame* m_pLookedUpFrame = nullptr;
  mutable std::uint64_t m_uLookedUpColumnListStamp = 0;
};

}  // namespace ui
