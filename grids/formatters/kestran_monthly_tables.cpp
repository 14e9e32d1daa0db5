/*
 * Turns three monthly summaries of the engine into grid text, alignment, merged headings and
 * background colours. The formatters keep no copy of the figures: they read the unit through
 * m_pResult at every call, so no call depends on an earlier one and a change to the unit shows in
 * the next call. Column -1 holds the row headings and negative rows are heading rows, while the
 * heading methods count their rows from 0 at the top. Data rows run through the months and then
 * the summary rows, so the month count decides what a row means for text and colour alike.
 */
#include "grids/formatters/kestran_monthly_tables.h"

#include <cstddef>
#include <string>

#include "engine/analysis/statistics/summaries/kestran_env_summary_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed_by_month.h"
#include "engine/foundation/dates/months.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Amounts handed to DarkenColor for summary rows: this one serves the two tables coloured by the
// unit's columns, the smaller one the speed table, which uses the grid's own highlight colours.
constexpr int kSummaryShade = 16;
constexpr int kSpeedSummaryShade = 8;
constexpr platform::ColorRef kWhite = platform::MakeColorRef(255, 255, 255);

}  // namespace

// The test is on the count alone, so the caller must pass the same stats object that the value was
// taken from.
QString GetKestranValueText(const aeolyx_engine_lib::CStatsDataColumn& stats, float value, int decimals) {
  return stats.m_nCount == 0 ? QString() : GetFixedNumberText(value, decimals);
}

QString GetKestranSpeedHeading(const QString& label, std::int32_t unitCode) {
  return label + QStringLiteral(" (") + GetUnitsTextOrLabel(unitCode, {}) + QLatin1Char(')');
}

// The order of the tests matters when lastMeanColumn is 2: column 2 then matches "Mean" before it
// can match "MoMM". With 2 the columns read Min, blank, Mean, Max, blank; with 3 they read Min,
// blank, Mean, MoMM, Max, blank. Each blank is the second cell of a merged pair.
QString GetKestranMinMeanMaxHeading(int col, int lastMeanColumn) {
  if (col == 0) {
    return QStringLiteral("Min");
  }
  if (col == 2) {
    return QStringLiteral("Mean");
  }
  if (col == lastMeanColumn) {
    return QStringLiteral("MoMM");
  }
  return col == lastMeanColumn + 1 ? QStringLiteral("Max") : QString();
}

QString GetKestranStepHeading(int col, int lastColumn, std::int32_t stepMinutes) {
  return col == 0 || col == lastColumn ? QStringLiteral("3-sec") : QStringLiteral("%1-min").arg(stepMinutes);
}

QString GetKestranMonthText(std::int64_t firstYear, std::int64_t firstMonth, int offset) {
  // Months count from 0 for January, so dividing by 12 gives the years to add and the remainder
  // gives the month. First year 2019, first month 10 and offset 2 make 12: one year on and month
  // 0, "2020 Jan". The sum must not be negative, or the remainder would be negative too.
  const std::int64_t months = firstMonth + offset;
  return utilities::ToCString(
      date_time_functions::GetYearAndMonthText(static_cast<std::int32_t>(firstYear + months / 12), months % 12));
}

int CGridFormatterKestranEnvSummaryByMonth::GetNumberOfColumns() const {
  return static_cast<int>(m_pResult->m_aColumnStats.size());
}

int CGridFormatterKestranEnvSummaryByMonth::GetMonthCount() const {
  // The first column speaks for all of them when months are counted. Without columns there is no
  // front() to read, and the count of 0 leaves just the two summary rows.
  const auto& columns = m_pResult->m_aColumnStats;
  return columns.empty() ? 0 : static_cast<int>(columns.front().m_aMonthlyStats.size());
}

QString CGridFormatterKestranEnvSummaryByMonth::GetColumnHeadingText(int col, int headingRow) const {
  // Column -1 passes this test because the corner is answered below, before the column is cast to
  // an unsigned index.
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("Month") : QString();
  }
  const auto& column = m_pResult->m_aColumnStats[static_cast<std::size_t>(col)];
  return utilities::ToCString(headingRow == 0 ? column.m_sLabel : column.m_sUnits);
}

QString CGridFormatterKestranEnvSummaryByMonth::GetRowHeadingText(int row, int headingCol) const {
  const int months = GetMonthCount();
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row < months) {
    return GetKestranMonthText(m_pResult->m_iStartYear, m_pResult->m_iStartMonth, row);
  }
  // The row test above leaves two rows past the months, so one comparison settles which it is.
  return row == months ? QStringLiteral("Overall Mean") : QStringLiteral("Overall MoMM");
}

QString CGridFormatterKestranEnvSummaryByMonth::GetCellText(int col, int row) const {
  const int months = GetMonthCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& column = m_pResult->m_aColumnStats[static_cast<std::size_t>(col)];
  if (row < months) {
    // The month count comes from the first column, so a column with fewer months would be read
    // past its end without this test. Its lacking months stay blank.
    if (static_cast<std::size_t>(row) >= column.m_aMonthlyStats.size()) {
      return {};
    }
    const auto& month = column.m_aMonthlyStats[static_cast<std::size_t>(row)];
    return GetKestranValueText(month, month.m_fMean, column.m_nDecimals);
  }
  const auto& all = column.m_AllStats;
  // Both summary figures come from the overall stats, so they go blank together when those have no
  // values.
  return GetKestranValueText(all, row == months ? all.m_fMean : all.GetMoMM(m_bMoMMWithCompletenessFactors), column.m_nDecimals);
}

int CGridFormatterKestranEnvSummaryByMonth::GetAlignment(int col, int row) const {
  // The row is tested first, so the corner, column -1 in a heading row, is aligned as a heading.
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 34;
}

platform::ColorRef CGridFormatterKestranEnvSummaryByMonth::GetBackgroundColor(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return m_crBackground;
  }
  const auto colour = static_cast<platform::ColorRef>(m_pResult->m_aColumnStats[static_cast<std::size_t>(col)].m_iColor);
  // Negative rows lie below the month count, so heading cells over a data column get its plain
  // colour.
  return row >= GetMonthCount() ? DarkenColor(colour, kSummaryShade) : colour;
}

int CGridFormatterKestranMeanByMonth::GetNumberOfColumns() const {
  return static_cast<int>(m_pResult->m_aColumns.size());
}

int CGridFormatterKestranMeanByMonth::GetMonthCount() const {
  const auto& columns = m_pResult->m_aColumns;
  return columns.empty() ? 0 : static_cast<int>(columns.front().m_aMonths.size());
}

QString CGridFormatterKestranMeanByMonth::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 2 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Month") : QString();
  }
  if (headingRow == 0) {
    // Only the first column of a group carries the heading; the others stay blank because
    // GetMergedCells joins them to it. Groups over columns 0 to 1 and 2 to 2 put text in columns 0
    // and 2.
    for (const auto& group : m_pResult->m_aGroups) {
      if (group.m_iFirst == col) {
        return utilities::ToCString(group.m_sHeading);
      }
    }
    return {};
  }
  const auto& column = m_pResult->m_aColumns[static_cast<std::size_t>(col)];
  if (headingRow == 1) {
    return utilities::ToCString(column.m_sLabel);
  }
  return GetFixedNumberText(column.m_fHeightInMetres, m_iHeightDecimals) + QLatin1Char('m');
}

QString CGridFormatterKestranMeanByMonth::GetRowHeadingText(int row, int headingCol) const {
  const int months = GetMonthCount();
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row < months) {
    return GetKestranMonthText(m_pResult->m_iStartYear, m_pResult->m_iStartMonth, row);
  }
  if (row == months) {
    return QStringLiteral("Overall Mean");
  }
  return row == months + 1 ? QStringLiteral("Overall MoMM") : QStringLiteral("DRR (%)");
}

QString CGridFormatterKestranMeanByMonth::GetCellText(int col, int row) const {
  const int months = GetMonthCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& column = m_pResult->m_aColumns[static_cast<std::size_t>(col)];
  const aeolyx_engine_lib::CStatsDataColumn& overall = column.m_Overall;
  if (row < months) {
    if (static_cast<std::size_t>(row) >= column.m_aMonths.size()) {
      return {};
    }
    const auto& month = column.m_aMonths[static_cast<std::size_t>(row)];
    return GetKestranValueText(month, month.m_fMean, column.m_iDecimals);
  }
  if (row == months) {
    return GetKestranValueText(overall, overall.m_fMean, column.m_iDecimals);
  }
  // The recovery row is settled before the statistic is chosen, so m_iOverallStatistic has no
  // effect on it. It passes the number of possible steps, not the count of values: 20 values in 40
  // possible steps give "50.00", and no possible step gives a blank cell.
  if (row == months + 2) {
    return GetCountedNumberText(overall.GetDataRecoveryRate(), overall.m_nPossibleTimeSteps, m_iRecoveryDecimals);
  }
  // Only row months + 1 gets here, the other rows having returned above. The start value is what a
  // code outside 1 to 3 leaves in place.
  float value = overall.m_fMean;
  switch (m_iOverallStatistic) {
    case 1:
      value = overall.m_fMedian;
      break;
    case 2:
      value = overall.m_fMoMMWithCFs;
      break;
    case 3:
      value = overall.m_fMoMMSansCFs;
      break;
    default:
      break;
  }
  return GetKestranValueText(overall, value, column.m_iDecimals);
}

int CGridFormatterKestranMeanByMonth::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 34;
}

void CGridFormatterKestranMeanByMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (const auto& group : m_pResult->m_aGroups) {
    // A range is first column, first row, last column, last row, both ends included. Row -3 is the
    // top of three heading rows, so it must change along with GetNumberOfHeadingRows.
    ranges.push_back({static_cast<int>(group.m_iFirst), -3, static_cast<int>(group.m_iLast), -3});
  }
}

platform::ColorRef CGridFormatterKestranMeanByMonth::GetBackgroundColor(int col, int row) const {
  const int months = GetMonthCount();
  // The recovery row is white across the data columns instead of a shade of their colours, while
  // the row heading column keeps the grid's background in all rows.
  if (col < 0 || col >= GetNumberOfColumns() || row == months + 2) {
    return col < 0 ? m_crBackground : kWhite;
  }
  const auto colour = static_cast<platform::ColorRef>(m_pResult->m_aColumns[static_cast<std::size_t>(col)].m_iColor);
  return row >= months ? DarkenColor(colour, kSummaryShade) : colour;
}

// The other methods take the 2 off again to get the month count, so these numbers must change
// together.
int CGridFormatterKestranMinMeanMaxSpeedByMonth::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_aMonths.size()) + 2;
}

QString CGridFormatterKestranMinMeanMaxSpeedByMonth::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 2 || col < -1 || col > 4) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Month");
  }
  // The label and units stand in column 0 alone, as the merged range covers the whole top heading
  // row.
  if (headingRow == 0) {
    return col == 0 ? GetKestranSpeedHeading(utilities::ToCString(m_pResult->m_sLabel), m_pResult->m_iUnits)
                    : QString();
  }
  return headingRow == 1 ? GetKestranMinMeanMaxHeading(col, 2)
                         : GetKestranStepHeading(col, 4, m_pResult->m_iTimeStepMinutes);
}

QString CGridFormatterKestranMinMeanMaxSpeedByMonth::GetRowHeadingText(int row, int headingCol) const {
  const int months = GetNumberOfRows() - 2;
  if (headingCol != 0 || row < 0 || row > months + 1) {
    return {};
  }
  if (row < months) {
    return GetKestranMonthText(m_pResult->m_iStartYear, m_pResult->m_iStartMonth, row);
  }
  return row == months ? QStringLiteral("Overall") : QStringLiteral("Overall MoMM");
}

QString CGridFormatterKestranMinMeanMaxSpeedByMonth::GetCellText(int col, int row) const {
  const int months = GetNumberOfRows() - 2;
  if (col < 0 || col > 4 || row < 0 || row > months + 1) {
    return {};
  }
  const bool momm = row == months + 1;
  // With two months, rows 0 and 1 index m_aMonths and rows 2 and 3 share m_Overall.
  const auto& stats = row < months ? m_pResult->m_aMonths[static_cast<std::size_t>(row)] : m_pResult->m_Overall;
  const int decimals = m_pResult->m_nDecimals;
  const aeolyx_engine_lib::CStatsDataColumn& mean = stats.m_MeanStats;
  if (momm && col != 2) {
    return {};
  }
  // Columns 1 to 3 read the time-step means, the outer two the separate minimum and maximum stats
  // with their own counts. A month without those extremes is blank in columns 0 and 4 and still
  // shows the middle three.
  switch (col) {
    case 0:
      return GetKestranValueText(stats.m_MinStats, stats.m_MinStats.m_fMin, decimals);
    case 1:
      return GetKestranValueText(mean, mean.m_fMin, decimals);
    case 2:
      return GetKestranValueText(mean, momm ? mean.GetMoMM(m_bMoMMWithCompletenessFactors) : mean.m_fMean, decimals);
    case 3:
      return GetKestranValueText(mean, mean.m_fMax, decimals);
    default:
      return GetKestranValueText(stats.m_MaxStats, stats.m_MaxStats.m_fMax, decimals);
  }
}

int CGridFormatterKestranMinMeanMaxSpeedByMonth::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterKestranMinMeanMaxSpeedByMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Assignment replaces what the caller's vector held. The pairs 0 to 1 and 3 to 4 are the cells
  // that GetKestranMinMeanMaxHeading fills only at their first column.
  ranges = {{0, -3, 4, -3}, {0, -2, 1, -2}, {3, -2, 4, -2}};
}

platform::ColorRef CGridFormatterKestranMinMeanMaxSpeedByMonth::GetBackgroundColor(int col, int row) const {
  platform::ColorRef colour = m_crBackground;
  if (col == 1 || col == 3) {
    colour = m_crHighlight;
  } else if (col == 2) {
    colour = m_crHighlightShade1;
  }
  // The shade goes on top of whichever colour was chosen, the row heading column included.
  return row >= GetNumberOfRows() - 2 ? DarkenColor(colour, kSpeedSummaryShade) : colour;
}

}  // namespace ui
