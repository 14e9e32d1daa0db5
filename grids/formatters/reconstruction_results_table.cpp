/*
 * Shows one modification's reconstruction results with a row per destination column. The
 * constructor stores the destination keys, which fix the number and order of rows; the record
 * behind a row is looked up by key again for each cell text and each body cell's colour. Cell
 * contents, tooltips and group headings come from the shared summary functions, while this class
 * adds the row headings, alignment and range checks on rows.
 */
#include "grids/formatters/reconstruction_results_table.h"

#include <cstddef>

#include "engine/model/modifications/reconstruction_results.h"
#include "grids/formatters/reconstruction_results_cells.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

CGridFormatterModResultsReconstruction::CGridFormatterModResultsReconstruction(
    const aeolyx_engine_lib::CModResultsReconstruction* results)
    : m_pResults(results) {
  // Without results the key list stays empty, which gives a table of headings and no rows.
  if (m_pResults != nullptr) {
    m_aDestinationKeys = m_pResults->GetDestinationColumnKeys();
  }
}

const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn*
CGridFormatterModResultsReconstruction::FindRecord(int row) const {
  // The row is checked before it indexes the keys, so the callers below can pass any row and treat
  // null as blank.
  if (m_pResults == nullptr || row < 0 || row >= GetNumberOfRows()) {
    return nullptr;
  }
  return m_pResults->FindDestinationColumn(m_aDestinationKeys[static_cast<std::size_t>(row)]);
}

QString CGridFormatterModResultsReconstruction::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  // No units are passed, so "Mean", "Min" and "Max" stand alone over rows that may hold different
  // measurement types.
  return col < 0 ? QStringLiteral("Data Column") : GetFilledSummaryHeading(col, headingRow, {});
}

QString CGridFormatterModResultsReconstruction::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_aDestinationKeys[static_cast<std::size_t>(row)].m_sColumnID);
}

int CGridFormatterModResultsReconstruction::GetColumnWidth(int col) const {
  if (col == -1) {
    return 170;
  }
  if (col < -1 || col >= GetNumberOfColumns()) {
    // Columns outside the table take the base class's width, because the shared function does not
    // check its range.
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return GetFilledSummaryColumnWidth(col);
}

QString CGridFormatterModResultsReconstruction::GetCellText(int col, int row) const {
  return GetFilledSummaryCellText(FindRecord(row), col);
}

QString CGridFormatterModResultsReconstruction::GetCellTooltip(int col, int /*row*/) const {
  return GetFilledSummaryTooltip(col);
}

int CGridFormatterModResultsReconstruction::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 34;
}

void CGridFormatterModResultsReconstruction::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The helper appends, so without clearing, a reused vector would collect the groups twice.
  ranges.clear();
  AddFilledSummaryGroupRanges(ranges);
}

platform::ColorRef CGridFormatterModResultsReconstruction::GetBackgroundColor(int col, int row) const {
  if (row < 0) {
    return platform::MakeColorRef(255, 255, 255);
  }
  // The base colour is what a change cell gets when its row has no record.
  return GetFilledSummaryBackground(FindRecord(row), col, CGridFormatterBasic::GetBackgroundColor(col, row));
}

}  // namespace ui
