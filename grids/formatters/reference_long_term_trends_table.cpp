/*
 * Serves a grid that asks for one cell at a time, reading the unit through the stored pointer at
 * the moment of the call, so later changes to the unit show up without a new formatter. Columns
 * split at m_iIntervalColumns: those before it describe the interval, and subtracting it from a
 * later column gives the dataset's index. IsValid guards both the cell text and the row colour, so
 * the two agree on which results may be tested for a trend at m_fSignificance.
 */
#include "grids/formatters/reference_long_term_trends_table.h"

#include <algorithm>
#include <string>

#include "engine/analysis/statistics/longterm/reference_long_term_trends.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/foundation/display/number_format.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using CIntervalResult = aeolyx_engine_lib::CVizadivaReferenceLongTermTrends::CIntervalPropertiesPerDataset;

const platform::ColorRef kWithoutTrend = platform::MakeColorRef(255, 255, 179);

// Complete years need the annual statistics the result was given.
bool IsValid(const CIntervalResult& result) {
  return result.m_pAnnualStatistics != nullptr && result.HasCompleteYears();
}

}  // namespace

int CGridFormatterReferenceLongTermTrends::GetDatasetCount() const {
  return static_cast<int>(m_pnsUnit->m_aDatasets.size());
}

int CGridFormatterReferenceLongTermTrends::GetNumberOfColumns() const { return m_iIntervalColumns + GetDatasetCount(); }

int CGridFormatterReferenceLongTermTrends::GetNumberOfRows() const {
  return static_cast<int>(m_pnsUnit->m_aIntervals.size());
}

QString CGridFormatterReferenceLongTermTrends::GetColumnHeadingText(int col, int headingRow) const {
  // Heading row 0 is the grid's row -2 and heading row 1 its row -1. The titles stand in the first
  // column of the ranges merged by GetMergedCells, so the literal 3 below has to match
  // m_iIntervalColumns.
  if (headingRow == 0) {
    switch (col) {
      case -1:
        return QStringLiteral("Period");
      case 0:
        return QStringLiteral("Interval");
      case 3:
        return QStringLiteral("Trend at ") +
               utilities::ToCString(utilities::FloatToString(
                   m_fSignificance, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true)) +
               QStringLiteral("% Significance?");
      default:
        return {};
    }
  }
  if (headingRow != 1) {
    return {};
  }
  switch (col) {
    case 0:
      return QStringLiteral("Start");
    case 1:
      return QStringLiteral("End");
    case 2:
      return QStringLiteral("Years");
    default:
      break;
  }
  // With three interval columns, column 3 is dataset 0. The row heading, column -1, gives -4 and
  // is turned away by the lower bound.
  const int dataset = col - m_iIntervalColumns;
  return dataset >= 0 && dataset < GetDatasetCount()
             ? utilities::ToCString(m_pnsUnit->m_aDatasets[static_cast<std::size_t>(dataset)].m_sLabel)
             : QString();
}

QString CGridFormatterReferenceLongTermTrends::GetColumnHeadingTooltip(int col, int headingRow) const {
  const int dataset = col - m_iIntervalColumns;
  return headingRow == 1 && col >= 0 && dataset >= 0 && dataset < GetDatasetCount()
             ? utilities::ToCString(m_pnsUnit->m_aDatasets[static_cast<std::size_t>(dataset)].m_sNickname)
             : QString();
}

QString CGridFormatterReferenceLongTermTrends::GetCellTooltip(int col, int row) const {
  if (!IsDataRow(row) || col < m_iIntervalColumns || col >= GetNumberOfColumns()) {
    return {};
  }
  const auto& interval = m_pnsUnit->m_aIntervals[static_cast<std::size_t>(row)];
  // Both years are inclusive, hence the minus 1: a start of 1992 and a length of 11 give 2002.
  const std::int64_t last = interval.m_iStartYear + static_cast<std::int64_t>(interval.m_iLength) - 1;
  return QString::number(interval.m_iStartYear) + QLatin1Char('-') + QString::number(last);
}

QString CGridFormatterReferenceLongTermTrends::GetRowHeadingText(int row, int /*headingCol*/) const {
  return IsDataRow(row) ? GetCountText(static_cast<std::uint64_t>(row) + 1) : QString();
}

int CGridFormatterReferenceLongTermTrends::GetColumnWidth(int col) const {
  if (col < 0 || col == 0 || col == 1) {
    return 40;
  }
  if (col == 2) {
    return 45;
  }
  return GetDatasetCount() <= 1 ? 200 : 120;
}

QString CGridFormatterReferenceLongTermTrends::GetCellText(int col, int row) const {
  if (!IsDataRow(row) || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const auto& interval = m_pnsUnit->m_aIntervals[static_cast<std::size_t>(row)];
  switch (col) {
    case 0:
      return QString::number(interval.m_iStartYear);
    case 1:
      return QString::number(interval.m_iStartYear + static_cast<std::int64_t>(interval.m_iLength) - 1);
    case 2:
      return GetCountText(interval.m_iLength);
    default:
      break;
  }
  const auto dataset = static_cast<std::size_t>(col - m_iIntervalColumns);
  // An interval may hold fewer results than there are datasets. Such a cell is blank, unlike the
  // dash of a result with incomplete years.
  if (dataset >= interval.m_aPerDataset.size()) {
    return {};
  }
  const CIntervalResult& result = interval.m_aPerDataset[dataset];
  if (!IsValid(result)) {
    return QStringLiteral("-");
  }
  return result.HasSignificantTrend(m_fSignificance) ? QStringLiteral("Yes") : QStringLiteral("No");
}

int CGridFormatterReferenceLongTermTrends::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col == 2 ? 2 : 4;
}

void CGridFormatterReferenceLongTermTrends::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Row -2 is the upper heading row. With two datasets the ranges are columns 0 to 2 and 3 to 4;
  // the assignment drops what the caller's vector held.
  ranges = {{0, -2, m_iIntervalColumns - 1, -2}, {m_iIntervalColumns, -2, GetNumberOfColumns() - 1, -2}};
}

platform::ColorRef CGridFormatterReferenceLongTermTrends::GetBackgroundColor(int /*col*/, int row) const {
  if (!IsDataRow(row)) {
    return m_crBackground;
  }
  const auto& results = m_pnsUnit->m_aIntervals[static_cast<std::size_t>(row)].m_aPerDataset;
  // One dash or one "Yes" is enough to leave the row plain. The check runs over the results held,
  // not over the dataset count, so a row with a blank cell can still be marked, and an empty list
  // counts as without trend.
  const bool withoutTrend = std::ranges::all_of(results, [this](const CIntervalResult& result) {
    return IsValid(result) && !result.HasSignificantTrend(m_fSignificance);
  });
  return withoutTrend ? kWithoutTrend : m_crBackground;
}

}  // namespace ui
