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

#include "engine/vocabulary/segments/segment_chain.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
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
  // One flag of a shown column as last seen, what every look checks: its
  // ID and the address of its segment list, which a copy of the chain
  // shares (copy on write). While the copy lives the column cannot write
  // that list in place, so the list's address stays the column's only as
  // long as its chain is unchanged, and is never reused for another list
  // meanwhile.
  struct SChainCheck {
    const void* m_pEntry = nullptr;  // where the column held the chain; only fetched ahead
    const void* m_pList = nullptr;   // the shared list's address; never read through
    std::string m_strFlagID;
  };
  // The copy that the walk reads, never the column's chain, and where the
  // walk stands in it.
  struct SChainWalk {
    aeolyx_engine_lib::CSegmentChain m_chain;
    std::size_t m_uSegment = 0;
  };
  // What a shown column's looks leave for the next one: the frame slot
  // where its ID was found (checked against the ID at every use), its
  // flags (checked against the column's at every use), and the band of
  // rows around the last look in which no chain starts or ends, with the
  // flag that covers the band.
  struct SShownColumn {
    std::size_t m_uSlot = static_cast<std::size_t>(-1);
    std::vector<SChainCheck> m_aChecks;  // in the column's order
    std::vector<SChainWalk> m_aWalks;    // one per check
    std::int64_t m_iBandFirst = 0;
    std::int64_t m_iBandLast = -1;                // empty: no band yet
    const std::string* m_pCoveringID = nullptr;  // into m_aChecks; null for none
  };

  const aeolyx_engine_lib::CDataColumn* FindShownColumn(int col) const;
  // The shown column's flags, copied again when the column's differ from
  // the copies (a flag set, taken away, renamed or changed).
  static void UpdateChains(const aeolyx_engine_lib::CDataColumn& column, SShownColumn& shown);
  // The band around the row and its covering flag, walking each copy on
  // from where it stands (a search when the row is far from there).
  static void FindBand(SShownColumn& shown, std::int64_t row);

  // Asked from the user-interface thread only; one entry per shown column.
  mutable std::vector<SShownColumn> m_aShownColumns;
};

}  // namespace ui
