/*
 * Lays out the statistics of a unit's periods as tables of years, quarters, months and days. The
 * base class puts the statistic columns after a table's label columns; each derived class answers
 * for its labels and widths and passes other cells on to the base. The period rows come first,
 * then one row over all data and, for years and months of quantities other than directions, the
 * mean of monthly means. PrepareData fills the unit texts that the column headings read, so it has
 * to run before them. The unit is held by pointer and must outlive the formatter.
 */
#include "grids/formatters/period_statistics_tables.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_quarterly.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using Period = aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject;

QString CountText(std::uint64_t count) { return GetCountText(count); }

// The threshold of the periods' length, clamped to a percentage.
float GetMinDataCoverage(std::int32_t periodKind) {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  // The starting value stays in force for each kind other than days and months, such as quarters
  // and years.
  float threshold = preferences.GetDownsampleMinDataCoverageGreaterThan1Month();
  if (periodKind == aeolyx_engine_lib::CVizadivaPeriodStats::DAYS) {
    threshold = preferences.GetDownsampleMinDataCoverage24Hour();
  } else if (periodKind == aeolyx_engine_lib::CVizadivaPeriodStats::MONTHS) {
    threshold = preferences.GetDownsampleMinDataCoverage1Month();
  }
  // Coverage is compared with >=, so a preference above 100 becomes 100 and a fully covered period
  // still passes.
  return std::clamp(threshold, 0.0f, 100.0f);
}

// The period of a period row; the statistics over all data on any other.
const Period& GetRecord(const aeolyx_engine_lib::CVizadivaPeriodStats& unit, int row) {
  // A row below 0 also ends up at the total, so callers sort out heading rows beforehand. With 12
  // periods, rows 0 to 11 give a period and row 12 gives the total.
  return row >= 0 && row < static_cast<int>(unit.m_Periods.size()) ? unit.m_Periods[static_cast<std::size_t>(row)]
                                                                   : unit.m_Total;
}

QString InBrackets(const QString& label) {
  return utilities::ToCString(utilities::EncloseInBrackets(label.toStdString(), '('));
}

}  // namespace

// The number of label headings fixes where the statistic columns start. Of these labels, the first
// leadingLabelColumns are aligned differently and have their two heading rows merged. The
// preferences are read here once, so a later change of them needs a new formatter to show.
CGridFormatterPeriodStats::CGridFormatterPeriodStats(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                                                     std::span<const SLabelHeading> labelHeadings,
                                                     int leadingLabelColumns)
    : m_fMinDataCoverage(GetMinDataCoverage(unit.m_nPeriodKind)),
      m_iLabelColumns(static_cast<int>(labelHeadings.size())),
      m_iDecimalsDRR(aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()),
      m_pnsPeriodStats(&unit),
      m_aLabelHeadings(labelHeadings),
      m_iLeadingLabelColumns(leadingLabelColumns) {}

void CGridFormatterPeriodStats::PrepareData() {
  // The units come from the scalar statistics over all data, for directions as well, and apply to
  // all rows.
  const aeolyx_engine_lib::CStatsDataColumn& stats = m_pnsPeriodStats->m_Total.m_Stats;
  m_sUnits = GetUnitsTextOrLabel(stats.m_iUnits, stats.m_sUnits);
  m_sUnitsInBrackets = InBrackets(m_sUnits);
  m_sSumUnits = GetUnitsTextOrLabel(stats.m_iTotalUnits, stats.m_sTotalUnits);
  m_sSumUnitsInBrackets = InBrackets(m_sSumUnits);
}

bool CGridFormatterPeriodStats::IsDirection() const { return !m_pnsPeriodStats->m_bNotDirection; }

bool CGridFormatterPeriodStats::AreYearsCombined() const { return m_pnsPeriodStats->m_bMonthsOfYear; }

int CGridFormatterPeriodStats::GetPeriodCount() const { return static_cast<int>(m_pnsPeriodStats->m_Periods.size()); }

int CGridFormatterPeriodStats::GetNumberOfColumns() const {
  // The 10 are the columns from the possible points to the sum. Directions add three for the
  // vector mean's valid points and rates, and horizontal speeds two for the Weibull figures. With
  // the four labels of the months table a speed has 4 + 10 + 2 = 16 columns and a direction 4 + 10
  // + 3 = 17. A change here must go with the arrays in GetStatistic.
  return m_iLabelColumns + 10 + (IsDirection() ? 3 : 0) + (m_pnsPeriodStats->m_bHorizontalSpeedMean ? 2 : 0);
}

int CGridFormatterPeriodStats::GetNumberOfRows() const {
  // Twelve months of a speed give 14 rows: 0 to 11 for the months, 12 for all data and 13 for the
  // mean of monthly means.
  return GetPeriodCount() + 1 + (HasMeanOfMonthlyMeansRow() ? 1 : 0);
}

int CGridFormatterPeriodStats::GetNumberOfHeadingRows() const { return IsDirection() ? 3 : 2; }

// The sum is at offset 9 after the labels, or 12 for directions, matching its index in the arrays
// of GetStatistic. The column exists even when the sum is not shown.
int CGridFormatterPeriodStats::GetSumColumn() const { return m_iLabelColumns + 9 + (IsDirection() ? 3 : 0); }
// Without the Weibull columns this and the next column lie past the end of the table, where
// GetStatistic gives NONE.
int CGridFormatterPeriodStats::GetWeibullKColumn() const { return GetSumColumn() + 1; }
int CGridFormatterPeriodStats::GetWeibullAColumn() const { return GetSumColumn() + 2; }

CGridFormatterPeriodStats::EStatistic CGridFormatterPeriodStats::GetStatistic(int col) const {
  using enum EStatistic;
  // The index is the column's offset after the labels, so the order here is the order on screen.
  // Inserting a statistic also moves the fixed offsets in GetSumColumn, GetMergedCells, IsGreyed
  // and GetBackgroundColor.
  static constexpr std::array kScalar = {POSSIBLE, VALID, DCR, DRR, MEAN, MEDIAN, MINIMUM, MAXIMUM,
                                         STD_DEV, SUM, WEIBULL_K, WEIBULL_A};
  static constexpr std::array kDirection = {POSSIBLE, VECTOR_VALID, VECTOR_DCR, VECTOR_DRR, MEAN, VALID, DCR,
                                            DRR, MEDIAN, MINIMUM, MAXIMUM, STD_DEV, SUM, WEIBULL_K, WEIBULL_A};
  const int offset = col - m_iLabelColumns;
  // The upper bound keeps the index inside the arrays and also cuts off the Weibull entries at
  // their end when the unit has no such columns.
  if (offset < 0 || col >= GetNumberOfColumns()) {
    return NONE;
  }
  return IsDirection() ? kDirection[static_cast<std::size_t>(offset)] : kScalar[static_cast<std::size_t>(offset)];
}

QString CGridFormatterPeriodStats::GetColumnHeadingText(int col, int headingRow) const {
  // Counting from the bottom lets both layouts share the code below. With three heading rows, row
  // 0 gives -1, the group row that only directions have; with two, row 0 gives 0 at once.
  const int level = headingRow - (GetNumberOfHeadingRows() - 2);  // 0 upper, 1 lower
  if (level < 0) {
    // The group titles stand in the first columns of the ranges that GetMergedCells spans over the
    // group row.
    if (col == m_iLabelColumns + 1) {
      return QStringLiteral("Vector Mean");
    }
    return col == m_iLabelColumns + 5 ? QStringLiteral("Scalar Values") : QString();
  }
  if (col == -1) {
    return level == 0 ? QStringLiteral("#") : QString();
  }
  if (col >= 0 && col < m_iLabelColumns) {
    const SLabelHeading& heading = m_aLabelHeadings[static_cast<std::size_t>(col)];
    return QString::fromLatin1(level == 0 ? heading.m_szUpper : heading.m_szLower);
  }
  using enum EStatistic;
  const EStatistic statistic = GetStatistic(col);
  if (level == 0) {
    switch (statistic) {
      case POSSIBLE:
        return QStringLiteral("Possible");
      case VALID:
      case VECTOR_VALID:
        return QStringLiteral("Valid");
      case DCR:
      case VECTOR_DCR:
        return QStringLiteral("DCR");
      case DRR:
      case VECTOR_DRR:
        return QStringLiteral("DRR");
      case MEAN:
        return QStringLiteral("Mean");
      case MEDIAN:
        return QStringLiteral("Median");
      case MINIMUM:
        return QStringLiteral("Min");
      case MAXIMUM:
        return QStringLiteral("Max");
      case STD_DEV:
        return QStringLiteral("Std. Dev.");
      case SUM:
        return QStringLiteral("Sum");
      case WEIBULL_K:
        return QStringLiteral("Weibull k");
      case WEIBULL_A:
        return QStringLiteral("Weibull A");
      case NONE:
        return {};
    }
    return {};
  }
  switch (statistic) {
    case POSSIBLE:
    case VALID:
    case VECTOR_VALID:
      return QStringLiteral("Data Points");
    case DCR:
    case VECTOR_DCR:
    case DRR:
    case VECTOR_DRR:
      return QStringLiteral("(%)");
    case MEAN:
    case MEDIAN:
    case MINIMUM:
    case MAXIMUM:
    case STD_DEV:
    // The scale has the units of the quantity itself, while the shape is a pure number and gets a
    // blank lower heading from the default case.
    case WEIBULL_A:
      return m_sUnitsInBrackets;
    case SUM:
      return m_sSumUnitsInBrackets;
    default:
      return {};
  }
}

QString CGridFormatterPeriodStats::GetRowHeadingText(int row, int headingCol) const {
  // Numbers run from 1 and stop with the periods, so the rows over all data and of the monthly
  // means have none.
  return headingCol == 0 && row >= 0 && row < GetPeriodCount() ? QString::number(row + 1) : QString();
}

QString CGridFormatterPeriodStats::GetCellTooltip(int col, int /*row*/) const {
  using enum EStatistic;
  switch (GetStatistic(col)) {
    case POSSIBLE:
      return QStringLiteral("Possible data points");
    case VALID:
    case VECTOR_VALID:
      return QStringLiteral("Valid data points");
    case DCR:
    case VECTOR_DCR:
      return QStringLiteral("Data coverage rate (valid data points divided by time steps in entire period)");
    case DRR:
    case VECTOR_DRR:
      return QStringLiteral("Data recovery rate (valid data points divided by possible data points)");
    case MEAN:
      return QStringLiteral("Simple mean");
    case MEDIAN:
      return QStringLiteral("Median within period");
    case MINIMUM:
      return QStringLiteral("Minimum within period");
    case MAXIMUM:
      return QStringLiteral("Maximum within period");
    case STD_DEV:
      return QStringLiteral("Standard deviation within period");
    case SUM:
      return QStringLiteral("Sum within period");
    case WEIBULL_K:
      return QStringLiteral("Weibull shape value");
    case WEIBULL_A:
      return QStringLiteral("Weibull scale value");
    case NONE:
      return {};
  }
  return {};
}

// Works in two passes. Counts, rates and the mean are settled in the first switch, because each
// has its own rule for being blank. The remaining figures all come from the scalar set and share
// one test for an empty set before the second switch.
QString CGridFormatterPeriodStats::GetStatisticCellText(int col, int row) const {
  if (row < 0) {
    return {};
  }
  const Period& period = GetRecord(*m_pnsPeriodStats, row);
  const aeolyx_engine_lib::CStatsDataColumn& scalar = period.m_Stats;
  const aeolyx_engine_lib::CStatsDataColumn& vector = period.m_StatsDirectional;
  const int decimals = m_pnsPeriodStats->m_nDecimals;
  using enum EStatistic;
  const EStatistic statistic = GetStatistic(col);
  switch (statistic) {
    case POSSIBLE:
      return CountText(scalar.m_nPossibleTimeSteps);
    case VALID:
      return CountText(scalar.m_nCount);
    // A coverage where the filter lets no step through is of nothing: blank,
    // as the recovery beside it.
    case DCR:
      return GetCountedNumberText(period.m_fDataCoverage, scalar.m_nPossibleTimeSteps, m_iDecimalsDRR);
    case DRR:
      return GetCountedNumberText(scalar.GetDataRecoveryRate(), scalar.m_nPossibleTimeSteps, m_iDecimalsDRR);
    case VECTOR_VALID:
      return CountText(vector.m_nCount);
    case VECTOR_DCR:
      return GetCountedNumberText(period.m_fDataCoverageDirectional, vector.m_nPossibleTimeSteps, m_iDecimalsDRR);
    case VECTOR_DRR:
      return GetCountedNumberText(vector.GetDataRecoveryRate(), vector.m_nPossibleTimeSteps, m_iDecimalsDRR);
    case MEAN: {
      // A direction's mean is the vector mean, which has its own count of valid points. It
      // therefore has to be handled before the scalar count is tested: either set can be empty
      // without the other.
      const aeolyx_engine_lib::CStatsDataColumn& stats = IsDirection() ? vector : scalar;
      return stats.m_nCount == 0 || stats.m_fMean == aeolyx_engine_lib::MissingValue
                 ? QString()
                 : GetFixedNumberText(stats.m_fMean, decimals);
    }
    case NONE:
      return {};
    default:
      break;
  }
  // With no valid point the figures below describe nothing, so the cell is blank where a number
  // would read as measured. Counts and rates have already returned by now.
  if (scalar.m_nCount == 0) {
    return {};
  }
  switch (statistic) {
    case MEDIAN:
      return GetFixedNumberText(scalar.m_fMedian, decimals);
    case MINIMUM:
      return GetFixedNumberText(scalar.m_fMin, decimals);
    case MAXIMUM:
      return GetFixedNumberText(scalar.m_fMax, decimals);
    case STD_DEV:
      return GetFixedNumberText(scalar.m_fSD, decimals);
    case SUM:
      return GetFixedNumberText(scalar.GetSum(), decimals);
    case WEIBULL_K:
      return GetWeibullFigureText(scalar.m_Weibull, scalar.m_Weibull.m_fK, m_iDecimalsWeibullK);
    case WEIBULL_A:
      return GetWeibullFigureText(scalar.m_Weibull, scalar.m_Weibull.m_fA, decimals);
    default:
      return {};
  }
}

QString CGridFormatterPeriodStats::GetIntervalsText(int row) const {
  // On the row over all data GetRecord supplies the total, so the cell shows the overall number.
  return CountText(GetRecord(*m_pnsPeriodStats, row).m_nCalendarMonths);
}

QString CGridFormatterPeriodStats::GetTimeStepsInIntervalText(int row) const {
  return utilities::ToCString(
      utilities::FloatToString(GetRecord(*m_pnsPeriodStats, row).m_fPossibleTimeSteps, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
}

int CGridFormatterPeriodStats::GetStatisticColumnWidth(int col) const {
  if (col == GetSumColumn()) {
    // An unwanted sum is given no width but keeps its place, so the columns after it have the same
    // numbers either way.
    return m_pnsPeriodStats->m_bSumColumn ? 75 : 0;
  }
  return 65;
}

int CGridFormatterPeriodStats::GetAlignment(int col, int row) const {
  // Tested before the column, so the corner above the row headings is aligned like the other
  // column headings.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col < m_iLeadingLabelColumns ? 1 : 34;
}

void CGridFormatterPeriodStats::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // The number of label columns is also the index of the first statistic, the possible points,
  // which is why the ranges ending at n take in that column too.
  const int n = m_iLabelColumns;
  if (IsDirection()) {
    // The group row has three parts. With one label column these are columns 0 to 1 without a
    // title, 2 to 5 for the vector mean and 6 to 12 for the scalar values; the sum, in column 13,
    // stays outside.
    ranges.push_back({0, -3, n, -3});
    ranges.push_back({n + 1, -3, n + 4, -3});
    ranges.push_back({n + 5, -3, n + 11, -3});
  }
  if (HasMeanOfMonthlyMeansRow()) {
    // This is the row below the one over all data. Its text comes from column 0 and needs the
    // merged width to fit.
    const int row = GetPeriodCount() + 1;
    ranges.push_back({0, row, n, row});
  }
  // Only leading labels are merged downwards; a later one such as the time steps uses the lower
  // heading row for the rest of its text.
  for (int col = 0; col < m_iLeadingLabelColumns; ++col) {
    ranges.push_back({col, -2, col, -1});
  }
}

bool CGridFormatterPeriodStats::IsGreyed(int col, int row) const {
  if (col < 0 || row < 0 || row >= GetPeriodCount()) {
    return false;
  }
  // Greying applies to the mean and to the figures behind the last rate, from offset 4 on, or 8
  // for directions. Counts and rates stay in normal colour, as they show why the rest is grey.
  const bool statistic = col == GetMeanColumn() || col > m_iLabelColumns + 3 + (IsDirection() ? 4 : 0);
  // The negated comparison also greys a period whose coverage is not a number. With a threshold of
  // 50, a coverage of 49.9 is greyed and one of 50 is not.
  return statistic && col < GetNumberOfColumns() &&
         !(m_pnsPeriodStats->GetDataCoverage(static_cast<std::size_t>(row)) >= m_fMinDataCoverage);
}

platform::ColorRef CGridFormatterPeriodStats::GetTextColor(int col, int row) const {
  return IsGreyed(col, row) ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterPeriodStats::GetBackgroundColor(int col, int row) const {
  if (col < 0 || row < 0) {
    return m_crBackground;
  }
  const auto allData = static_cast<platform::ColorRef>(m_pnsPeriodStats->m_nColor);
  // Covers both the row over all data and the mean of monthly means below it, and keeps those rows
  // out of the test for grey.
  if (row >= GetPeriodCount()) {
    return allData;
  }
  // These are the vector mean's valid points and its two rates, set apart by the unit's colour in
  // the period rows. The mean beside them at offset 4 is left out, so it can still take the grey
  // background.
  if (IsDirection() && col > m_iLabelColumns && col <= m_iLabelColumns + 3) {
    return allData;
  }
  return IsGreyed(col, row) ? m_crNearWhite : m_crBackground;
}

// The years and the months.

CGridFormatterPeriodStatsWithMoMM::CGridFormatterPeriodStatsWithMoMM(
    const aeolyx_engine_lib::CVizadivaPeriodStats& unit, std::span<const SLabelHeading> labelHeadings,
    int leadingLabelColumns)
    : CGridFormatterPeriodStats(unit, labelHeadings, leadingLabelColumns),
      m_bMoMMUseFractionalCompletenessFactors(
          aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {}

// Directions have no such row: averaging their monthly means as plain numbers would turn 350 and
// 10 degrees into 180.
bool CGridFormatterPeriodStatsWithMoMM::HasMeanOfMonthlyMeansRow() const { return m_pnsPeriodStats->m_bNotDirection; }

QString CGridFormatterPeriodStatsWithMoMM::GetMeanOfMonthlyMeansCellText(int col) const {
  // Column 0 carries the label even where it has no width, as in the months table with years
  // combined, because the merged range starts there.
  if (col == 0) {
    return QStringLiteral("Mean of monthly means");
  }
  if (col != GetMeanColumn()) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& stats = m_pnsPeriodStats->m_Total.m_Stats;
  const float momm = stats.GetMoMM(m_bMoMMUseFractionalCompletenessFactors);
  // The missing value is an ordinary float that would otherwise be printed as a figure.
  if (momm == aeolyx_engine_lib::MissingValue) {
    return {};
  }
  return GetCountedNumberText(momm, stats.m_nCount, m_pnsPeriodStats->m_nDecimals);
}

// Years.

namespace {
// At namespace scope the array lasts as long as the program, so the span handed to the base
// constructor stays valid. The same holds for the other heading arrays below.
constexpr std::array<CGridFormatterPeriodStatsAnnual::SLabelHeading, 1> kYearHeadings = {{{"Year", ""}}};
}  // namespace

CGridFormatterPeriodStatsAnnual::CGridFormatterPeriodStatsAnnual(
    const aeolyx_engine_lib::CVizadivaPeriodStatsAnnual& unit)
    : CGridFormatterPeriodStatsWithMoMM(unit, kYearHeadings, 1) {}

int CGridFormatterPeriodStatsAnnual::GetColumnWidth(int col) const {
  if (col < 0) {
    return 25;
  }
  return col == 0 ? 55 : GetStatisticColumnWidth(col);
}

QString CGridFormatterPeriodStatsAnnual::GetCellText(int col, int row) const {
  const int periods = GetPeriodCount();
  // GetNumberOfRows leaves out the mean of monthly means for directions, so their row periods + 1
  // is turned away here and never reaches the test below.
  if (col < 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row == periods + 1) {
    return GetMeanOfMonthlyMeansCellText(col);
  }
  if (col == 0) {
    return row == periods ? QStringLiteral("All Data")
                          : QString::number(m_pnsPeriodStats->m_Periods[static_cast<std::size_t>(row)].m_nYear);
  }
  return GetStatisticCellText(col, row);
}

// Quarters.

namespace {
constexpr std::array<CGridFormatterPeriodStatsQuarterly::SLabelHeading, 1> kQuarterHeadings = {{{"Quarter", ""}}};
}  // namespace

CGridFormatterPeriodStatsQuarterly::CGridFormatterPeriodStatsQuarterly(
    const aeolyx_engine_lib::CVizadivaPeriodStatsQuarterly& unit)
    : CGridFormatterPeriodStats(unit, kQuarterHeadings, 1) {}

QString CGridFormatterPeriodStatsQuarterly::GetColumnHeadingText(int col, int headingRow) const {
  // The sign appears in each heading row here, where the base class shows it only in the upper of
  // the two lower ones.
  return col == -1 ? QStringLiteral("#") : CGridFormatterPeriodStats::GetColumnHeadingText(col, headingRow);
}

int CGridFormatterPeriodStatsQuarterly::GetColumnWidth(int col) const {
  if (col < 0) {
    return 25;
  }
  if (col == 0) {
    return AreYearsCombined() ? 0 : 55;
  }
  return GetStatisticColumnWidth(col);
}

QString CGridFormatterPeriodStatsQuarterly::GetCellText(int col, int row) const {
  const int periods = GetPeriodCount();
  // Quarters have no mean of monthly means, so the row over all data, at index periods, is the
  // last.
  if (col < 0 || row < 0 || row > periods) {
    return {};
  }
  if (col == 0) {
    if (row == periods) {
      return QStringLiteral("All Data");
    }
    const auto& period = m_pnsPeriodStats->m_Periods[static_cast<std::size_t>(row)];
    return utilities::ToCString(date_time_functions::GetYearQuarterText(period.m_nYear, period.m_nQuarter));
  }
  return GetStatisticCellText(col, row);
}

// Months.

namespace {
// All four labels are present whatever the unit, and GetColumnWidth hides those that do not apply.
// The statistics therefore start at column 4 in either case.
constexpr std::array<CGridFormatterPeriodStatsMonthly::SLabelHeading, 4> kMonthHeadings = {{
    {"Year", ""}, {"Month", ""}, {"Intervals", ""}, {"Timesteps", "in Interval"},
}};
}  // namespace

CGridFormatterPeriodStatsMonthly::CGridFormatterPeriodStatsMonthly(
    const aeolyx_engine_lib::CVizadivaPeriodStatsMonthly& unit)
    : CGridFormatterPeriodStatsWithMoMM(unit, kMonthHeadings, 2) {}

int CGridFormatterPeriodStatsMonthly::GetColumnWidth(int col) const {
  if (col < 0) {
    return 25;
  }
  switch (col) {
    case 0:
      return AreYearsCombined() ? 0 : 55;
    case 1:
      return 55;
    case 2:
    case 3:
      // The number of intervals and their time steps appear only when several years are combined
      // into each month; the year then disappears instead.
      return AreYearsCombined() ? 65 : 0;
    default:
      return GetStatisticColumnWidth(col);
  }
}

QString CGridFormatterPeriodStatsMonthly::GetCellText(int col, int row) const {
  const int periods = GetPeriodCount();
  if (col < 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (row == periods + 1) {
    return GetMeanOfMonthlyMeansCellText(col);
  }
  switch (col) {
    case 0:
    case 1: {
      if (row == periods) {
        // The label goes to the column that is visible: with years combined the year has no width,
        // so the month column takes it, and otherwise the year column does.
        return (col == 1) == AreYearsCombined() ? QStringLiteral("All Data") : QString();
      }
      const auto& period = m_pnsPeriodStats->m_Periods[static_cast<std::size_t>(row)];
      if (col == 1) {
        // Months are stored from 1 but the names are indexed from 0, so month 1 asks for name 0.
        return QString::fromLatin1(date_time_functions::GetMonthShortName(period.m_nMonth - 1));
      }
      // Months of the year over all years have no year.
      return period.m_nYear < 0 ? QString() : QString::number(period.m_nYear);
    }
    case 2:
      return GetIntervalsText(row);
    case 3:
      return GetTimeStepsInIntervalText(row);
    default:
      return GetStatisticCellText(col, row);
  }
}

// Days.

namespace {
constexpr std::array<CGridFormatterPeriodStatsDaily::SLabelHeading, 3> kDayHeadings = {{
    {"Date", ""}, {"Intervals", ""}, {"Timesteps", "in Interval"},
}};
}  // namespace

CGridFormatterPeriodStatsDaily::CGridFormatterPeriodStatsDaily(const aeolyx_engine_lib::CVizadivaPeriodStatsDaily& unit)
    : CGridFormatterPeriodStats(unit, kDayHeadings, 1) {}

QString CGridFormatterPeriodStatsDaily::GetColumnHeadingText(int col, int headingRow) const {
  return col == -1 ? QStringLiteral("Day#") : CGridFormatterPeriodStats::GetColumnHeadingText(col, headingRow);
}

int CGridFormatterPeriodStatsDaily::GetColumnWidth(int col) const {
  if (col < 0) {
    return 35;
  }
  if (col == 0) {
    return 72;
  }
  // Columns 1 and 2 are the intervals and their time steps, given room only when years are
  // combined.
  if (col <= 2) {
    return AreYearsCombined() ? 65 : 0;
  }
  return GetStatisticColumnWidth(col);
}

QString CGridFormatterPeriodStatsDaily::GetCellText(int col, int row) const {
  const int periods = GetPeriodCount();
  if (col < 0 || row < 0 || row > periods) {
    return {};
  }
  switch (col) {
    case 0: {
      if (row == periods) {
        return QStringLiteral("All Data");
      }
      const auto& period = m_pnsPeriodStats->m_Periods[static_cast<std::size_t>(row)];
      // A day combined over several years has no year of its own, so its text is made from the day
      // of the year alone. Otherwise the year is needed, since after February the same day number
      // falls on different dates in leap and common years.
      if (AreYearsCombined()) {
        return utilities::ToCString(date_time_functions::GetDayOfYearText(period.m_nDayOfYear, " "));
      }
      std::int32_t month = 0;
      std::int32_t day = 0;
      // Fills month and day; if the day number does not fit the year, the cell stays blank and no
      // wrong date is shown.
      if (!date_time_functions::DayOfYearToMonthAndDay(period.m_nYear, period.m_nDayOfYear, month, day)) {
        return {};
      }
      // Noon keeps the instant twelve hours away from either midnight, so a small rounding could
      // not move the text to a neighbouring day.
      const std::int64_t noon = date_time_functions::DaysAndTimeToTicks(
          date_time_functions::DaysFromCivil(period.m_nYear, month, day), 12, 0, 0, 0);
      return utilities::ToCString(date_time_functions::FormatDate(aeolyx_engine_lib::SDateTime::FromTicks(noon), 2));
    }
    case 1:
      return GetIntervalsText(row);
    case 2:
      return GetTimeStepsInIntervalText(row);
    default:
      return GetStatisticCellText(col, row);
  }
}

}  // namespace ui
