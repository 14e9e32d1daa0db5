/*
 * Turns a list of missing-data stretches into the texts, widths and alignments of a four-column
 * grid. The formatter keeps pointers to the list and the workbook, so each query reads both as
 * they stand at that moment. For a cell it picks the stretch by row, resolves the stretch's key in
 * the workbook, and formats times on the grid stored with the stretch.
 */
#include "grids/formatters/missing_data_table.h"

#include <cstdint>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr std::int32_t kUserShortDate = 2;
constexpr std::int32_t kHoursAndMinutes = 3;

// A step of the stretch's own grid, which need not start where the
// column's dataset does.
QString StepTimeText(const aeolyx_engine_lib::ITimeContext& grid, std::int64_t index) {
  return utilities::ToCString(date_time_functions::FormatDateTime(date_time_functions::GetTimeStamp(grid, index, 0),
                                                                  kUserShortDate, kHoursAndMinutes, ' ', false,
                                                                  false));
}

}  // namespace

CGridFormatterMissingData::CGridFormatterMissingData(
    const std::vector<aeolyx_engine_lib::CVizadivaMissingData::CMissingDataSegment>& segments,
    const aeolyx_engine_lib::CWorkbook& workbook)
    : m_pSegments(&segments), m_pWorkbook(&workbook) {}

QString CGridFormatterMissingData::GetColumnHeadingText(int col, int headingRow) const {
  static const char* const kHeadings[] = {"Column", "Start Time", "End Time", "Time Steps"};
  // Checked before indexing: kHeadings, like kWidths below, has one entry for each of the four
  // columns, so a new column needs an entry in both.
  if (headingRow != 0 || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromLatin1(kHeadings[col]);
}

QString CGridFormatterMissingData::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return GetRowNumberText(row);
}

int CGridFormatterMissingData::GetColumnWidth(int col) const {
  static const int kWidths[] = {220, 110, 110, 70};
  // Column -1 is the row heading, which holds the row number.
  if (col == -1) {
    return 60;
  }
  return col >= 0 && col < GetNumberOfColumns() ? kWidths[col] : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterMissingData::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& stretch = (*m_pSegments)[static_cast<std::size_t>(row)];
  const aeolyx_engine_lib::CSegment& steps = stretch.m_Segment;
  // Answered before the key is looked up, so a stretch whose column is gone still shows its
  // length: steps 10 to 19 give "10".
  if (col == 3) {
    return utilities::ToCString(
        utilities::UInt64ToString(static_cast<std::uint64_t>(steps.GetNumberOfTimeSteps()), true));
  }
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(stretch.m_kColumn);
  if (pColumn == nullptr) {
    return col == 0 ? utilities::ToCString(stretch.m_kColumn.m_sColumnID) : QString();
  }
  switch (col) {
    case 0:
      return utilities::ToCString(pColumn->GetLabel(false));
    case 1:
      return StepTimeText(stretch.m_Grid, steps.m_iFirst);
    // m_iLast belongs to the gap: step 166 alone on a 10-minute grid runs from 03:40 to 03:50.
    default:
      // The end of the gap: the start of the step after it.
      return StepTimeText(stretch.m_Grid, steps.m_iLast + 1);
  }
}

int CGridFormatterMissingData::GetAlignment(int col, int row) const {
  // Tested first, so the corner cell aligns as a heading.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col == 3 ? 2 : 1;
}

}  // namespace ui
