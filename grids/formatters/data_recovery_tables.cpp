/*
 * Turns data recovery results, counts of valid and possible records per bin, into the texts,
 * widths, alignments and merged heading ranges of grid tables. The tables by bin, hour, month,
 * sector and month of the data set share one layout: an interval per column, a data column per
 * row, and totals in the last column and the last row. That shared class does the range checks and
 * asks its subclasses for bins, labels and interval headings. The tables by height, by month and
 * hour, and by year and month lay out their own cells. The formatters keep pointers to the results
 * given to their constructors, so those results must outlive them.
 */
#include "grids/formatters/data_recovery_tables.h"

#include <algorithm>
#include <string>

#include "engine/analysis/statistics/recovery/data_recovery.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaDataRecoveryBin;
using aeolyx_engine_lib::EDataRecoveryValue;

QString YearText(std::int64_t year) { return QString::number(year); }

// Hands back a reference into the column info rather than a copy, so it holds only while that info
// lives unchanged.
const std::string& LabelAt(const aeolyx_engine_lib::CDataRecoveryColumnInfo& info, std::size_t column) {
  return info.at(column).first;
}

// Heading and data cells as the two-way and height tables align them.
int CentredHeadingsRightData(int col, int row) { return col >= 0 && row >= 0 ? 2 : 36; }

// Months are counted from zero here, so 12 is also the index of the "All Months" column in the
// month and hour table.
constexpr int kMonths = 12;
// Likewise 24 is one past the last hour, and the index of the "All Hours" row in the month and
// hour table.
constexpr int kHours = 24;

}  // namespace

// The value kind stays a plain integer and is cast to the enumeration where it is used; a value
// that names neither of the two counts is shown as a rate.
CGridFormatterDataRecovery::CGridFormatterDataRecovery(std::int32_t valueKind, int decimalsDRR)
    : m_eValueKind(valueKind), m_nDecimalsDRR(decimalsDRR) {}

// A negative column index asks for the rate of the whole bin, all its data columns pooled;
// otherwise the bin works out the rate of that one column.
QString CGridFormatterDataRecovery::FormatRecoveryRate(const CVizadivaDataRecoveryBin& bin, int columnIndex) const {
  // Keeps the division below from dividing by zero. The cell stays empty, so a bin that could hold
  // no records looks different from one where every record is missing, which shows a rate of zero.
  if (bin.m_nPossibleDataPoints == 0) {
    return {};
  }
  // The counts become floats before the division, since whole-number division would drop the
  // fraction: 45 valid of 60 possible gives 45 * 100 / 60 = 75.
  const float rate = columnIndex < 0 ? static_cast<float>(bin.m_nValidDataPoints) * 100.0f /
                                           static_cast<float>(bin.m_nPossibleDataPoints)
                                     : bin.GetColumnRecoveryRate(static_cast<std::size_t>(columnIndex));
  // A column's share of the possible records can round down to none.
  if (rate == aeolyx_engine_lib::MissingValue) {
    // The missing value is a marker, not a rate, and must not reach the number formatting.
    return {};
  }
  return GetFixedNumberText(rate, GetRateDecimals());
}

// The common way from a bin to a cell text, with the value kind choosing between two counts and
// the rate. As in FormatRecoveryRate, a negative column index stands for all data columns of the
// bin.
QString CGridFormatterDataRecovery::FormatBinValue(const CVizadivaDataRecoveryBin& bin, int columnIndex) const {
  // An index of -1 wraps round to the largest std::size_t here. That does no harm as long as the
  // negative case returns before the index is used.
  const auto index = static_cast<std::size_t>(columnIndex);
  switch (static_cast<EDataRecoveryValue>(m_eValueKind)) {
    case EDataRecoveryValue::VALID_DATA_POINTS:
      if (columnIndex < 0) {
        return GetCountText(bin.m_nValidDataPoints);
      }
      // A column the bin doesn't list counts as zero instead of being read past the end.
      return GetCountText(index < bin.m_aColumns.size() ? bin.m_aColumns[index].m_nValidDataPoints : 0);
    case EDataRecoveryValue::POSSIBLE_DATA_POINTS:
      if (columnIndex < 0) {
        return GetCountText(bin.m_nPossibleDataPoints);
      }
      // The bin holds one possible count for all its columns together, so each column gets an
      // equal share, whatever its index: 600 over 3 columns gives 200. The division drops the
      // remainder, so 2 over 3 columns gives 0. A bin without columns would divide by zero and
      // gives 0 instead.
      return GetCountText(bin.m_aColumns.empty() ? 0 : bin.m_nPossibleDataPoints / bin.m_aColumns.size());
    default:
      return FormatRecoveryRate(bin, columnIndex);
  }
}

QString CGridFormatterDataRecovery::GetValueKindTitle() const {
  return utilities::ToCString(aeolyx_engine_lib::GetDataRecoveryValueLabel(m_eValueKind));
}

// The corner where the totals column and totals row meet gets its own shade, the rest of both the
// highlight. In a table of 13 columns and 4 rows, cell (12, 3) is the corner, while (12, 0) and
// (0, 3) are highlighted.
platform::ColorRef CGridFormatterDataRecovery::GetTotalsBackground(int col, int row) const {
  const bool lastCol = col == GetNumberOfColumns() - 1;
  const bool lastRow = row == GetNumberOfRows() - 1;
  if (lastCol && lastRow) {
    return m_crHighlightShade1;
  }
  return lastCol || lastRow ? m_crHighlight : m_crBackground;
}

// One column per interval and one more for all intervals together, so a result without intervals
// still has a single column.
int CGridFormatterDataRecoveryByInterval::GetNumberOfColumns() const {
  return static_cast<int>(GetIntervalCount()) + 1;
}

int CGridFormatterDataRecoveryByInterval::GetNumberOfRows() const {
  // The first bin stands for all of them: every interval must list the same data columns in the
  // same order. Without intervals there is no bin to ask, and only the totals row is left.
  const std::size_t entries = GetIntervalCount() == 0 ? 0 : GetIntervalBin(0).m_aColumns.size();
  return static_cast<int>(entries) + 1;
}

// Heading rows count from 0 at the top, and column -1 is the one that holds the row headings.
// Below the title row the subclass gives the text, with the last column going to
// GetAllIntervalsHeading.
QString CGridFormatterDataRecoveryByInterval::GetColumnHeadingText(int col, int headingRow) const {
  const int cols = GetNumberOfColumns();
  if (headingRow < 0 || headingRow >= GetNumberOfHeadingRows() || col < -1 || col >= cols) {
    return {};
  }
  // This comes before the title row check, so column -1 gives the same text in each heading row.
  if (col == -1) {
    return QStringLiteral("Data Column");
  }
  if (headingRow == 0) {
    // Only the first cell carries the title, because GetMergedCells joins the whole top row into
    // one range that starts there.
    return col == 0 ? GetValueKindTitle() : QString();
  }
  return col < cols - 1 ? GetIntervalHeading(static_cast<std::size_t>(col), headingRow)
                        : GetAllIntervalsHeading(headingRow);
}

QString CGridFormatterDataRecoveryByInterval::GetRowHeadingText(int row, int headingCol) const {
  const int rows = GetNumberOfRows();
  if (headingCol != 0 || row < 0 || row >= rows) {
    return {};
  }
  if (row == rows - 1) {
    return QStringLiteral("All selected data columns");
  }
  const auto column = static_cast<std::size_t>(row);
  // The labels are a separate list from the bins' columns that set the number of rows. A row
  // without a label gets an empty heading rather than a lookup past the end.
  return column < GetColumnLabelCount() ? utilities::ToCString(GetColumnLabel(column)) : QString();
}

int CGridFormatterDataRecoveryByInterval::GetColumnWidth(int col) const {
  if (col == -1) {
    return 180;
  }
  return col < 0 ? 40 : GetDataColumnWidth();
}

// The last column reads the bin of all intervals and the last row passes -1 for all data columns.
// With 12 intervals and 3 data columns, cell (2, 1) is data column 1 in interval 2, (12, 1) is
// that data column over all intervals, and (12, 3) is the grand total.
QString CGridFormatterDataRecoveryByInterval::GetCellText(int col, int row) const {
  const int cols = GetNumberOfColumns();
  const int rows = GetNumberOfRows();
  if (col < 0 || col >= cols || row < 0 || row >= rows) {
    return {};
  }
  const CVizadivaDataRecoveryBin& bin =
      col < cols - 1 ? GetIntervalBin(static_cast<std::size_t>(col)) : GetAllIntervalsBin();
  return FormatBinValue(bin, row < rows - 1 ? row : -1);
}

int CGridFormatterDataRecoveryByInterval::GetAlignment(int col, int row) const {
  // Heading rows are settled first, so the corner above the row headings is aligned as a heading
  // and not as a row label.
  if (row < 0) {
    return 36;
  }
  if (col >= 0) {
    return 2;
  }
  return col == -1 ? 1 : 36;
}

void CGridFormatterDataRecoveryByInterval::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // In grid coordinates heading rows are negative and -1 is the one next to the data, so two
  // heading rows put the title at row -2. This differs from the headingRow argument, which counts
  // from 0 at the top.
  const int top = -GetNumberOfHeadingRows();
  // Replaces whatever the caller's list held; an override that adds ranges has to do so after
  // calling this.
  ranges = {{0, top, GetNumberOfColumns() - 1, top}};
}

// The decimals are worked out once from all the edges, so that every heading shows its bounds with
// the same number of decimals.
CGridFormatterDataRecoveryByBin::CGridFormatterDataRecoveryByBin(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryByBin& unit)
    : CGridFormatterDataRecoveryByInterval(valueKind, decimalsDRR),
      m_nBinDecimals(static_cast<int>(utilities::GetDecimalPlacesNeededForValues(unit.m_afBinEdges, 7))),
      m_pResult(&unit) {}

std::size_t CGridFormatterDataRecoveryByBin::GetIntervalCount() const { return m_pResult->m_aBins.size(); }

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByBin::GetIntervalBin(std::size_t interval) const {
  return m_pResult->m_aBins.at(interval);
}

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByBin::GetAllIntervalsBin() const {
  return m_pResult->m_OverallBin;
}

std::size_t CGridFormatterDataRecoveryByBin::GetColumnLabelCount() const {
  return m_pResult->m_asColumnLabels.size();
}

const std::string& CGridFormatterDataRecoveryByBin::GetColumnLabel(std::size_t column) const {
  return m_pResult->m_asColumnLabels.at(column);
}

QString CGridFormatterDataRecoveryByBin::GetIntervalHeading(std::size_t interval, int /*headingRow*/) const {
  const std::vector<float>& edges = m_pResult->m_afBinEdges;
  // An interval needs its lower and its upper edge, so n intervals take n + 1 edges. With edges 0,
  // 5 and 10, interval 1 runs from 5 to 10, while interval 2 has no upper edge and gets no
  // heading.
  if (interval + 1 >= edges.size()) {
    return {};
  }
  return GetFixedNumberText(edges[interval], m_nBinDecimals) + QStringLiteral(" - ") +
         GetFixedNumberText(edges[interval + 1], m_nBinDecimals) + QLatin1Char(' ') +
         utilities::ToCString(m_pResult->m_sBinColumnUnits);
}

QString CGridFormatterDataRecoveryByBin::GetAllIntervalsHeading(int /*headingRow*/) const {
  return QStringLiteral("All");
}

// The totals column is counted too, so the wider columns are for tables of at most five bins. The
// other interval tables apply the same limit.
int CGridFormatterDataRecoveryByBin::GetDataColumnWidth() const { return GetNumberOfColumns() < 7 ? 120 : 95; }

CGridFormatterDataRecoveryByHour::CGridFormatterDataRecoveryByHour(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& unit)
    : CGridFormatterDataRecoveryByInterval(valueKind, decimalsDRR), m_pResult(&unit) {}

std::size_t CGridFormatterDataRecoveryByHour::GetIntervalCount() const { return m_pResult->m_aHourBins.size(); }

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByHour::GetIntervalBin(std::size_t interval) const {
  return m_pResult->m_aHourBins.at(interval);
}

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByHour::GetAllIntervalsBin() const {
  return m_pResult->m_OverallBin;
}

std::size_t CGridFormatterDataRecoveryByHour::GetColumnLabelCount() const { return m_pResult->m_aColumnInfo.size(); }

const std::string& CGridFormatterDataRecoveryByHour::GetColumnLabel(std::size_t column) const {
  return LabelAt(m_pResult->m_aColumnInfo, column);
}

QString CGridFormatterDataRecoveryByHour::GetIntervalHeading(std::size_t interval, int /*headingRow*/) const {
  // The interval number is taken as one of 24 equal parts of the day, whatever the number of bins
  // in the result.
  return utilities::ToCString(
      date_time_functions::GetTimeOfDayBinText(static_cast<std::int32_t>(interval), kHours, false));
}

QString CGridFormatterDataRecoveryByHour::GetAllIntervalsHeading(int /*headingRow*/) const {
  return QStringLiteral("All Hours");
}

int CGridFormatterDataRecoveryByHour::GetDataColumnWidth() const { return GetNumberOfColumns() < 7 ? 85 : 74; }

CGridFormatterDataRecoveryByMonth::CGridFormatterDataRecoveryByMonth(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& unit)
    : CGridFormatterDataRecoveryByInterval(valueKind, decimalsDRR), m_pResult(&unit) {}

std::size_t CGridFormatterDataRecoveryByMonth::GetIntervalCount() const { return m_pResult->m_aMonthBins.size(); }

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByMonth::GetIntervalBin(std::size_t interval) const {
  return m_pResult->m_aMonthBins.at(interval);
}

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByMonth::GetAllIntervalsBin() const {
  return m_pResult->m_OverallBin;
}

std::size_t CGridFormatterDataRecoveryByMonth::GetColumnLabelCount() const { return m_pResult->m_aColumnInfo.size(); }

const std::string& CGridFormatterDataRecoveryByMonth::GetColumnLabel(std::size_t column) const {
  return LabelAt(m_pResult->m_aColumnInfo, column);
}

QString CGridFormatterDataRecoveryByMonth::GetIntervalHeading(std::size_t interval, int /*headingRow*/) const {
  return utilities::GetMonthAbbreviation(interval);
}

QString CGridFormatterDataRecoveryByMonth::GetAllIntervalsHeading(int /*headingRow*/) const {
  return QStringLiteral("All Months");
}

int CGridFormatterDataRecoveryByMonth::GetDataColumnWidth() const { return GetNumberOfColumns() < 7 ? 68 : 62; }

// The sector centres are copied here for the headings, while the bins are still read through the
// pointer. The decimals start at 0 and are set only after the loop, since they depend on all the
// centres.
CGridFormatterDataRecoveryBySector::CGridFormatterDataRecoveryBySector(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryBySector& unit)
    : CGridFormatterDataRecoveryByInterval(valueKind, decimalsDRR), m_nDirectionDecimals(0), m_pResult(&unit) {
  for (const auto& bin : unit.m_aSectorBins) {
    m_vecSectorDirections.push_back(bin.m_fSectorCentre);
  }
  m_nDirectionDecimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(m_vecSectorDirections, 7));
}

std::size_t CGridFormatterDataRecoveryBySector::GetIntervalCount() const { return m_pResult->m_aSectorBins.size(); }

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryBySector::GetIntervalBin(std::size_t interval) const {
  return m_pResult->m_aSectorBins.at(interval);
}

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryBySector::GetAllIntervalsBin() const {
  return m_pResult->m_OverallBin;
}

std::size_t CGridFormatterDataRecoveryBySector::GetColumnLabelCount() const {
  return m_pResult->m_aColumnInfo.size();
}

const std::string& CGridFormatterDataRecoveryBySector::GetColumnLabel(std::size_t column) const {
  return LabelAt(m_pResult->m_aColumnInfo, column);
}

QString CGridFormatterDataRecoveryBySector::GetIntervalHeading(std::size_t interval, int /*headingRow*/) const {
  // The directions were collected in the order of the sector bins, so the same interval number
  // fits both.
  return GetFixedNumberText(m_vecSectorDirections.at(interval), m_nDirectionDecimals) + QChar(0x00B0);
}

QString CGridFormatterDataRecoveryBySector::GetAllIntervalsHeading(int /*headingRow*/) const {
  return QStringLiteral("All");
}

// As wide as the month columns.
int CGridFormatterDataRecoveryBySector::GetDataColumnWidth() const { return GetNumberOfColumns() < 7 ? 68 : 62; }

CGridFormatterDataRecoveryByMonthOfDataSet::CGridFormatterDataRecoveryByMonthOfDataSet(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet& unit)
    : CGridFormatterDataRecoveryByInterval(valueKind, decimalsDRR), m_pResult(&unit) {}

// The shared version would repeat "Data Column" in all three heading rows of this table; here it
// stands only in the lowest, beside the month names.
QString CGridFormatterDataRecoveryByMonthOfDataSet::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Data Column") : QString();
  }
  return CGridFormatterDataRecoveryByInterval::GetColumnHeadingText(col, headingRow);
}

// Adds a range for the years to the title range. Row -2 is the middle of three heading rows, the
// one GetIntervalHeading knows as headingRow 1. Fourteen months from November 2019 give columns 0
// to 1 for 2019 and 2 to 13 for 2020; the totals column stays outside.
void CGridFormatterDataRecoveryByMonthOfDataSet::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Has to come first, because it assigns the list and would wipe out year ranges added before it.
  CGridFormatterDataRecoveryByInterval::GetMergedCells(ranges);
  const std::size_t months = GetIntervalCount();
  std::size_t first = 0;
  // Each pass takes one run of months of the same year and then starts behind it, so the runs
  // neither overlap nor leave gaps. Without months nothing is added.
  while (first < months) {
    std::size_t last = first;
    while (last + 1 < months && GetIntervalYear(last + 1) == GetIntervalYear(first)) {
      ++last;
    }
    // The last year keeps its range even over a single month.
    if (last > first || last + 1 == months) {
      // A lone month at the start of a longer period, such as a December, needs no range, as its
      // own cell already gives the year.
      ranges.push_back({static_cast<int>(first), -2, static_cast<int>(last), -2});
    }
    first = last + 1;
  }
}

std::uint64_t CGridFormatterDataRecoveryByMonthOfDataSet::GetIntervalYear(std::size_t interval) const {
  // The first month counts from 0, and each full twelve months adds a year. Starting in November
  // 2019 (month 10), interval 1 gives 11 / 12 = 0 and stays in 2019, while interval 2 gives 12 /
  // 12 = 1 and falls in 2020.
  return m_pResult->m_nFirstYear + (m_pResult->m_nFirstMonth + interval) / kMonths;
}

std::size_t CGridFormatterDataRecoveryByMonthOfDataSet::GetIntervalCount() const {
  return m_pResult->m_aMonthBins.size();
}

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByMonthOfDataSet::GetIntervalBin(
    std::size_t interval) const {
  return m_pResult->m_aMonthBins.at(interval);
}

const CVizadivaDataRecoveryBin& CGridFormatterDataRecoveryByMonthOfDataSet::GetAllIntervalsBin() const {
  return m_pResult->m_OverallBin;
}

std::size_t CGridFormatterDataRecoveryByMonthOfDataSet::GetColumnLabelCount() const {
  return m_pResult->m_asColumnLabels.size();
}

const std::string& CGridFormatterDataRecoveryByMonthOfDataSet::GetColumnLabel(std::size_t column) const {
  return m_pResult->m_asColumnLabels.at(column);
}

QString CGridFormatterDataRecoveryByMonthOfDataSet::GetIntervalHeading(std::size_t interval, int headingRow) const {
  if (headingRow == 1) {
    return utilities::ToCString(utilities::UInt64ToString(GetIntervalYear(interval)));
  }
  // The remainder matches the year division in GetIntervalYear: from November (10), interval 2
  // gives 12 % 12 = 0, the first month of the next year.
  return utilities::GetMonthAbbreviation((m_pResult->m_nFirstMonth + interval) % kMonths);
}

QString CGridFormatterDataRecoveryByMonthOfDataSet::GetAllIntervalsHeading(int headingRow) const {
  // The two words stand one below the other and read as a single heading, "Entire Period".
  return headingRow == 1 ? QStringLiteral("Entire") : QStringLiteral("Period");
}

// The two counts get wider columns than the rate once there is more than one month.
int CGridFormatterDataRecoveryByMonthOfDataSet::GetDataColumnWidth() const {
  const int cols = GetNumberOfColumns();
  if (static_cast<EDataRecoveryValue>(m_eValueKind) == EDataRecoveryValue::VALID_DATA_POINTS ||
      static_cast<EDataRecoveryValue>(m_eValueKind) == EDataRecoveryValue::POSSIBLE_DATA_POINTS) {
    return cols < 7 ? 68 : 62;
  }
  // A single column means there are no months and only the totals are shown. It is as wide as the
  // two columns of a one-month table together, so the merged title above has a width of 150 in
  // both cases.
  if (cols == 1) {
    return 150;
  }
  if (cols == 2) {
    return 75;
  }
  return cols < 7 ? 56 : 50;
}

// This table shows counts and rate side by side, so its cells choose their figure by column and
// not by the value kind.
CGridFormatterDataRecoveryByHeight::CGridFormatterDataRecoveryByHeight(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryByHeight& unit)
    : CGridFormatterDataRecovery(valueKind, decimalsDRR), m_pResult(&unit) {}

int CGridFormatterDataRecoveryByHeight::GetNumberOfRows() const {
  // One row per height and no totals row, unlike the other tables here.
  return static_cast<int>(m_pResult->m_aHeightBins.size());
}

QString CGridFormatterDataRecoveryByHeight::GetColumnHeadingText(int col, int headingRow) const {
  // Both lists are indexed by column, as are the widths in GetColumnWidth and the cases in
  // GetCellText. A column added, removed or moved has to change in all of them, and the number of
  // columns must not exceed the entries.
  static const char* const kTop[] = {"Height", "Data", "Valid", "Possible", "Data Recovery"};
  static const char* const kBottom[] = {"(m)", "Columns", "Data Points", "Data Points", "Rate (%)"};
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("#") : QString();
  }
  return QString::fromUtf8(headingRow == 0 ? kTop[col] : kBottom[col]);
}

QString CGridFormatterDataRecoveryByHeight::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return GetRowNumberText(row);
}

int CGridFormatterDataRecoveryByHeight::GetColumnWidth(int col) const {
  static const int kWidths[] = {55, 55, 70, 70, 80};
  if (col == -1) {
    return 45;
  }
  return col >= 0 && col < GetNumberOfColumns() ? kWidths[col] : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterDataRecoveryByHeight::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& [height, bin] = m_pResult->m_aHeightBins[static_cast<std::size_t>(row)];
  // Record counts are written with three significant digits here, not as in GetCountText. They
  // pass through a float, which holds whole numbers exactly only up to 16,777,216.
  const auto threeDigits = [](std::uint64_t count) {
    return utilities::ToCString(utilities::FloatToString(static_cast<float>(count),
                                                         utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
  };
  switch (col) {
    case 0:
      return GetFixedNumberText(height, 3);
    case 1:
      return GetCountText(bin.m_aColumns.size());
    case 2:
      return threeDigits(bin.m_nValidDataPoints);
    case 3:
      return threeDigits(bin.m_nPossibleDataPoints);
    default:
      // The index -1 pools all data columns measured at this height into one rate.
      return FormatRecoveryRate(bin, -1);
  }
}

int CGridFormatterDataRecoveryByHeight::GetAlignment(int col, int row) const {
  return CentredHeadingsRightData(col, row);
}

// The inner cells come from the two-way result, the "All Hours" row from the result by month and
// the "All Months" column from the result by hour. The totals fit the inner cells only if all
// three were worked out from the same data.
CGridFormatterDataRecoveryByMonthAndHour::CGridFormatterDataRecoveryByMonthAndHour(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour& unit,
    const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& byMonth,
    const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& byHour)
    : CGridFormatterDataRecovery(valueKind, decimalsDRR),
      m_pResult(&unit),
      m_pResultByMonth(&byMonth),
      m_pResultByHour(&byHour) {}

QString CGridFormatterDataRecoveryByMonthAndHour::GetColumnHeadingText(int col, int headingRow) const {
  // Column 12 is the totals column, so only columns above it are out of range.
  if (headingRow < 0 || headingRow > 1 || col < -1 || col > kMonths) {
    return {};
  }
  if (headingRow == 0) {
    return col == 0 ? GetValueKindTitle() : QString();
  }
  if (col == -1) {
    return QStringLiteral("Hour");
  }
  return col < kMonths ? utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(col))
                       : QStringLiteral("All Months");
}

QString CGridFormatterDataRecoveryByMonthAndHour::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row > kHours) {
    return {};
  }
  return row < kHours ? utilities::GetHourOfDayLabels().at(static_cast<std::size_t>(row))
                      : QStringLiteral("All Hours");
}

int CGridFormatterDataRecoveryByMonthAndHour::GetColumnWidth(int col) const {
  if (col == -1) {
    return 80;
  }
  return col < 0 ? 40 : 60;
}

// Picks one of four sources by position: (3, 5) is month 3 at hour 5, (12, 5) is hour 5 over all
// months, (3, 24) is month 3 over all hours, and (12, 24) is the grand total.
QString CGridFormatterDataRecoveryByMonthAndHour::GetCellText(int col, int row) const {
  if (col < 0 || col > kMonths || row < 0 || row > kHours) {
    return {};
  }
  const auto month = static_cast<std::size_t>(col);
  const auto hour = static_cast<std::size_t>(row);
  // Stays null when the result has no bin for the position, and the cell is then left empty.
  const CVizadivaDataRecoveryBin* pBin = nullptr;
  if (col < kMonths && row < kHours) {
    const auto& units = m_pResult->m_aMonthUnits;
    // Both levels are checked, the month first, since its hour bins can only be looked at once the
    // month is known to exist.
    if (month < units.size() && hour < units[month].m_aHourBins.size()) {
      pBin = &units[month].m_aHourBins[hour];
    }
  } else if (row < kHours) {
    if (hour < m_pResultByHour->m_aHourBins.size()) {
      pBin = &m_pResultByHour->m_aHourBins[hour];
    }
  } else if (col < kMonths) {
    if (month < m_pResultByMonth->m_aMonthBins.size()) {
      pBin = &m_pResultByMonth->m_aMonthBins[month];
    }
  } else {
    // The grand total is taken from the result by month; the overall bin of the result by hour
    // isn't used.
    pBin = &m_pResultByMonth->m_OverallBin;
  }
  return pBin == nullptr ? QString() : FormatBinValue(*pBin, -1);
}

int CGridFormatterDataRecoveryByMonthAndHour::GetAlignment(int col, int row) const {
  return CentredHeadingsRightData(col, row);
}

void CGridFormatterDataRecoveryByMonthAndHour::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The title runs over the twelve months and the "All Months" column, 13 columns in all.
  ranges = {{0, -2, kMonths, -2}};
}

// The result by month supplies the last row, which covers all years, so it has to come from the
// same data as the years above it.
CGridFormatterDataRecoveryByYearAndMonth::CGridFormatterDataRecoveryByYearAndMonth(
    std::int32_t valueKind, int decimalsDRR, const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth& unit,
    const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& byMonth)
    : CGridFormatterDataRecovery(valueKind, decimalsDRR), m_pResult(&unit), m_pResultByMonth(&byMonth) {}

int CGridFormatterDataRecoveryByYearAndMonth::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_aYearUnits.size()) + 1;
}

QString CGridFormatterDataRecoveryByYearAndMonth::GetColumnHeadingText(int col, int headingRow) const {
  // There is no totals column here, so column 11 is the last, whereas the month and hour table
  // goes on to 12.
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= kMonths) {
    return {};
  }
  if (headingRow == 0) {
    return col == 0 ? GetValueKindTitle() : QString();
  }
  return col == -1 ? QStringLiteral("Year") : utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(col));
}

QString CGridFormatterDataRecoveryByYearAndMonth::GetRowHeadingText(int row, int headingCol) const {
  const int rows = GetNumberOfRows();
  if (headingCol != 0 || row < 0 || row >= rows) {
    return {};
  }
  // The year is counted on from the first one, so the year units must follow each other without a
  // gap: with 2018 as the first year, row 2 is headed 2020.
  return row < rows - 1 ? YearText(m_pResult->m_nFirstYear + row) : QStringLiteral("All");
}

QString CGridFormatterDataRecoveryByYearAndMonth::GetCellText(int col, int row) const {
  const int rows = GetNumberOfRows();
  if (col < 0 || col >= kMonths || row < 0 || row >= rows) {
    return {};
  }
  const auto month = static_cast<std::size_t>(col);
  // The rows of single years and the last row differ only in where their twelve months are read
  // from.
  const std::vector<CVizadivaDataRecoveryBin>& bins =
      row < rows - 1 ? m_pResult->m_aYearUnits[static_cast<std::size_t>(row)].m_aMonthBins
                     : m_pResultByMonth->m_aMonthBins;
  // A year with fewer month bins than twelve leaves its remaining cells empty. The index -1 again
  // stands for all data columns together.
  return month < bins.size() ? FormatBinValue(bins[month], -1) : QString();
}

int CGridFormatterDataRecoveryByYearAndMonth::GetAlignment(int col, int row) const {
  return CentredHeadingsRightData(col, row);
}

void CGridFormatterDataRecoveryByYearAndMonth::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Ends at the twelfth month, column 11, as no totals column follows.
  ranges = {{0, -2, kMonths - 1, -2}};
}

}  // namespace ui
