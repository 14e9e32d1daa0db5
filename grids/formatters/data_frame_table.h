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
  int GetColumnWidth(int col) const override;
  // Empty for a missing value, whose cell still takes its flag's colour.
  QString GetCellText(int col, int row) const override;
  // The colour of the flag whose ID sorts first among those covering the
  // cell (black for a flag the frame's list lacks); otherwise, with mood
  // colours, that of the column's measurement type for a mean column.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;
  // White on dark backgrounds, black otherwise.
  platform::ColorRef GetTextColor(int col, int row) const override;

  // Set by the owner, which hands the formatter to its grid again after a
  // change. The frame must outlive the formatter's use; columns are looked
  // up by ID at every query, so an ID the frame lacks gives empty cells.
  const aeolyx_engine_lib::CDataFrame* m_pDataFrame = nullptr;
  std::vector<std::string> m_vColumnIDs;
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
  // them. The segment is a hint checked against the segments at every use.
  struct SFlagCursor {
    const std::string* m_pFlagID = nullptr;
    const aeolyx_engine_lib::CSegment* m_pSegments = nullptr;
    std::size_t m_uCount = 0;
    std::size_t m_uSegment = 0;
  };
  // What a shown column's look-ups leave for the next one: the frame slot
  // where its ID was found (checked against the ID at every use), and its
  // flag chains in ID order with a cursor each, taken from the collection
  // whose address and change stamp are kept: a collection that changed in
  // between gives its chains afresh, never a stale one.
  struct SShownColumn {
    std::size_t m_uSlot = static_cast<std::size_t>(-1);
    const aeolyx_engine_lib::CColumnSegmentChainCollection* m_pFlags = nullptr;
    std::uint64_t m_uFlagsStamp = 0;
    std::vector<SFlagCursor> m_aCursors;
  };

  const aeolyx_engine_lib::CDataColumn* FindShownColumn(int col) const;
  // Whether the chain holds the row, walking on from the cursor (the
  // walk when the row has left the cursor's segment).
  static bool IsRowInChain(SFlagCursor& cursor, std::int64_t row);
  static bool WalkChainToRow(SFlagCursor& cursor, std::int64_t row);
  // The column's chains in ID order, taken again when its collection
  // changed since the last look.
  static std::vector<SFlagCursor>& GetFlagCursors(SShownColumn& shown, const aeolyx_engine_lib::CDataColumn& column);

  // Asked from the user-interface thread only; one entry per shown column.
  mutable std::vector<SShownColumn> m_aShownColumns;
};

}  // namespace ui
