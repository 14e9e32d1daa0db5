/*
 * Turns frequency results into what a grid shows: heading and cell texts, widths, alignments,
 * merged ranges and background colours. Cell rows and columns count from 0, with column -1 for the
 * row headings. The two heading rows are 0 and 1 as headingRow but -2 and -1 in merged ranges. The
 * text methods check their indices first and give an empty string outside the table. The sector
 * tables must be filled through AddUnit or AddUnitsByYear before they are shown, while the bin
 * tables read the result given to their constructor. The hour and month tables share one layout
 * and supply only its distributions, shares and labels.
 */
#include "grids/formatters/frequency_tables.h"

#include <cstddef>
#include <numeric>
#include <string>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr int kBinFrequencyDecimals = 3;
constexpr int kSectorFrequencyDecimals = 2;
constexpr int kMeanSignificantDigits = 3;
constexpr platform::ColorRef kWhite = platform::MakeColorRef(255, 255, 255);

// The 64-bit zero sets the type that accumulate adds in; a plain 0 would add the counts up in an
// int.
std::uint64_t SumOfCounts(const aeolyx_engine_lib::CVizadivaFrequencyByBin& distribution) {
  return std::accumulate(distribution.m_anCounts.begin(), distribution.m_anCounts.end(), std::uint64_t{0});
}

// Gives 0 for a bin without a count, as when the edges are set but the counts are fewer. The sign
// is tested as well because a negative bin turns into a huge index when cast.
std::uint64_t CountOfBin(const aeolyx_engine_lib::CVizadivaFrequencyByBin& distribution, int bin) {
  const auto i = static_cast<std::size_t>(bin);
  return bin >= 0 && i < distribution.m_anCounts.size() ? distribution.m_anCounts[i] : 0;
}

QString BinEndpointsHeading(const aeolyx_engine_lib::CVizadivaFrequencyByBin& distribution) {
  return utilities::ToCString(utilities::AppendInParentheses(
      "Bin Endpoints", GetUnitsTextOrLabel(distribution.m_iUnits, distribution.m_sUnits).toStdString()));
}

}  // namespace

int CGridFormatterFrequencyByBin::GetBinCount() const { return static_cast<int>(m_pResult->GetNumberOfBins()); }

QString CGridFormatterFrequencyByBin::GetUnitsText() const {
  return GetUnitsTextOrLabel(m_pResult->m_iUnits, m_pResult->m_sUnits);
}

// The upper heading of column 0 is merged over column 1, so column 1 has no text of its own there.
// "Frequency" and "(%)" are one heading split over the two rows.
QString CGridFormatterFrequencyByBin::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col > 3) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Bin");
  }
  if (headingRow == 0) {
    switch (col) {
      case 0:
        return BinEndpointsHeading(*m_pResult);
      case 2:
        return QStringLiteral("Occurrences");
      case 3:
        return QStringLiteral("Frequency");
      default:
        return {};
    }
  }
  switch (col) {
    case 0:
      return QStringLiteral("Lower");
    case 1:
      return QStringLiteral("Upper");
    case 3:
      return QStringLiteral("(%)");
    default:
      return {};
  }
}

QString CGridFormatterFrequencyByBin::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetBinCount()) {
    return {};
  }
  return QString::number(row + 1);
}

// With n bins, rows 0 to n - 1 are the bins, row n is "All bins" and row n + 1 is the mean.
QString CGridFormatterFrequencyByBin::GetCellText(int col, int row) const {
  const int bins = GetBinCount();
  if (col < 0 || col > 3 || row < 0 || row > bins + 1) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& result = *m_pResult;
  if (row < bins) {
    switch (col) {
      case 0:
      case 1:
        // Bin i lies between edges i and i + 1, so adding the column picks the lower or upper one.
        // With edges 1,000 apart, row 2 shows edge 2 (2,000) in column 0 and edge 3 (3,000) in
        // column 1.
        return GetFixedNumberText(result.m_afEdges[static_cast<std::size_t>(row + col)], m_nDecimalsBinEdges);
      case 2:
        return GetCountText(CountOfBin(result, row));
      default:
        // A share of no occurrence is none.
        return GetCountedNumberText(result.GetFrequency(static_cast<std::size_t>(row)), SumOfCounts(result),
                                    kBinFrequencyDecimals);
    }
  }
  if (row == bins) {
    switch (col) {
      case 0:
        return QStringLiteral("All bins");
      case 2:
        return GetCountText(SumOfCounts(result));
      case 3:
        // The sum of counts goes along so that the total share is left blank, like the bins'
        // shares, when nothing was counted.
        return GetCountedNumberText(result.GetTotalFrequency(), SumOfCounts(result), kBinFrequencyDecimals);
      default:
        return {};
    }
  }
  if (col == 0) {
    return utilities::ToCString(
        utilities::AppendInParentheses("Mean of distribution", GetUnitsText().toStdString()));
  }
  // The mean of no occurrence is none.
  float mean = 0.0f;
  // The column is tested first, so the mean is worked out for the one cell that shows it. A false
  // result leaves that cell blank instead of showing the initial 0.
  if (col != 2 || !result.GetMeanFromBins(mean)) {
    return {};
  }
  // Three significant digits do not cut whole digits: a mean of 2,923.7 reads "2,924".
  return QString::fromStdString(
      utilities::FloatToString(mean, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, kMeanSignificantDigits, true));
}

// Headings and bin rows each have one code for all columns. In the two closing rows the label in
// column 0 is set apart from the figures beside it.
int CGridFormatterFrequencyByBin::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  if (row < GetBinCount()) {
    return 2;
  }
  return col == 0 ? 1 : 34;
}

// Merges the "Bin Endpoints" heading and the label of the mean over columns 0 and 1; with 10 bins
// the second range lies in row 11. The "All bins" row stays unmerged. Whatever the caller's vector
// held is replaced.
void CGridFormatterFrequencyByBin::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int mean = GetBinCount() + 1;
  ranges = {{0, -2, 1, -2}, {0, mean, 1, mean}};
}

// The highlight marks the "All bins" row alone; the mean below it stays white.
platform::ColorRef CGridFormatterFrequencyByBin::GetBackgroundColor(int /*col*/, int row) const {
  return row == GetBinCount() ? m_crHighlight : kWhite;
}

bool CGridFormatterFrequencyBySector::AddUnit(const aeolyx_engine_lib::CVizadivaFrequencyBySector& unit,
                                              const QString& label) {
  // The first unit fixes the number of rows. GetCellText uses the same row index for each unit's
  // sectors, so a unit with fewer sectors would be read past its end.
  if (!m_vecUnits.empty() && unit.GetSectors().size() != m_vecUnits.front().m_unit.GetSectors().size()) {
    return false;
  }
  m_vecUnits.push_back({unit, label});
  return true;
}

// Without units there are no sectors, which leaves just the "Calm" and "Total" rows.
int CGridFormatterFrequencyBySector::GetSectorCount() const {
  return m_vecUnits.empty() ? 0 : static_cast<int>(m_vecUnits.front().m_unit.GetSectors().size());
}

// The option alone is not enough: 12 sectors have no compass names and keep the label type chosen
// in the options.
bool CGridFormatterFrequencyBySector::UsesCompassNames() const {
  const int sectors = GetSectorCount();
  return m_sectorLabelOptions.m_bUseCompassPoints &&
         (sectors == 4 || sectors == 8 || sectors == 16 || sectors == 32);
}

QString CGridFormatterFrequencyBySector::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (headingRow == 0) {
    if (col == 0) {
      return QStringLiteral("Sector");
    }
    return m_bShowOccurrences ? QStringLiteral("Occurrences") : QStringLiteral("Frequency (%)");
  }
  if (headingRow != 1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Sector");
  }
  // Column 0 holds the sector labels, so unit i stands in column i + 1.
  if (col > 0) {
    return m_vecUnits[static_cast<std::size_t>(col - 1)].m_sLabel;
  }
  // "Endpoints" or "Midpoint" would not describe a compass name, so the heading stays blank. This
  // must come before the switch, since the label type is still set when names are used.
  if (UsesCompassNames()) {
    return {};
  }
  switch (m_sectorLabelOptions.m_nLabelType) {
    case 0:
      return QStringLiteral("Endpoints");
    case 1:
      return QStringLiteral("Midpoint");
    default:
      return {};
  }
}

QString CGridFormatterFrequencyBySector::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetSectorCount()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterFrequencyBySector::GetColumnWidth(int col) const {
  if (col == -1) {
    return 40;
  }
  if (col == 0) {
    // Only endpoint labels need the wide column. With label type 0, 12 sectors give 100, but 8
    // sectors with compass points on give 70.
    return m_sectorLabelOptions.m_nLabelType != 0 || UsesCompassNames() ? 70 : 100;
  }
  return col > 0 && col < GetNumberOfColumns() ? 150 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterFrequencyBySector::GetCellText(int col, int row) const {
  const int sectors = GetSectorCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > sectors + 1) {
    return {};
  }
  // The label column is finished here, before a unit is looked up: column 0 belongs to no unit,
  // and col - 1 would be out of range.
  if (col == 0) {
    if (row == sectors) {
      return QStringLiteral("Calm");
    }
    return row == sectors + 1
               ? QStringLiteral("Total")
               : utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(row, sectors, m_sectorLabelOptions));
  }
  const aeolyx_engine_lib::CVizadivaFrequencyBySector& unit = m_vecUnits[static_cast<std::size_t>(col - 1)].m_unit;
  const auto& total = unit.GetTotal();
  // A share of no counted step is none.
  const std::uint64_t counted = total.m_nCount + total.m_nCalmCount;
  // Calms have a row of their own and are not part of m_nCount, but they do count in the whole
  // that decides whether shares are shown. A unit with nothing but calms therefore still shows its
  // calm share.
  if (row == sectors) {
    return m_bShowOccurrences ? GetCountText(total.m_nCalmCount)
                              : GetCountedNumberText(total.m_fCalmFrequency, counted, kSectorFrequencyDecimals);
  }
  // The total joins the sectors' share and the calm share, which makes 100.00 when any step was
  // counted.
  if (row == sectors + 1) {
    return m_bShowOccurrences ? GetCountText(counted)
                              : GetCountedNumberText(total.m_fFrequency + total.m_fCalmFrequency, counted,
                                                     kSectorFrequencyDecimals);
  }
  // Only sector rows reach this line, and AddUnit has made sure that each unit has as many sectors
  // as the first.
  const auto& sector = unit.GetSectors()[static_cast<std::size_t>(row)];
  return m_bShowOccurrences ? GetCountText(sector.m_nCount)
                            : GetCountedNumberText(sector.m_fFrequency, counted, kSectorFrequencyDecimals);
}

int CGridFormatterFrequencyBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 ? 1 : 2;
}

// One range stretches the upper heading over the unit columns: three units give columns 1 to 3.
void CGridFormatterFrequencyBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.assign(1, SCellRange{1, -2, static_cast<int>(m_vecUnits.size()), -2});
}

// Covers both closing rows, "Calm" and "Total".
platform::ColorRef CGridFormatterFrequencyBySector::GetBackgroundColor(int /*col*/, int row) const {
  return row >= GetSectorCount() ? m_crHighlight : m_crBackground;
}

// Unlike the base table, the sector column keeps one width whatever the label options.
int CGridFormatterFrequencyBySectorAndYear::GetColumnWidth(int col) const {
  if (col == -1) {
    return 40;
  }
  if (col == 0) {
    return 70;
  }
  return col > 0 && col < GetNumberOfColumns() ? 85 : CGridFormatterBasic::GetColumnWidth(col);
}

bool CGridFormatterFrequencyBySectorAndYear::AddUnitsByYear(
    const aeolyx_engine_lib::CVizadivaFrequencyBySectorAndYear& result) {
  // This table is in percent, so a setting made by the caller beforehand is overridden.
  m_bShowOccurrences = false;
  for (std::size_t i = 0; i < result.m_aYears.size(); ++i) {
    // The years are consecutive and carry no number of their own, so the position gives it: with a
    // first year of 2019, entry 2 is 2021.
    const auto year = result.m_iFirstYear + static_cast<std::int64_t>(i);
    if (!AddUnit(result.m_aYears[i], QString::number(year))) {
      return false;
    }
  }
  // The whole record goes through the same check as the years, so it too is refused if its sector
  // count differs from theirs.
  return AddUnit(result.m_AllYears, QStringLiteral("All data"));
}

// There is one edge more than there are bins, and that surplus is just the "All" row: 11 edges
// give 10 bin rows and one total. No edges give no rows.
int CGridFormatterFrequencyByBinAndPeriod::GetNumberOfRows() const {
  return static_cast<int>(GetOverall().m_afEdges.size());
}

QString CGridFormatterFrequencyByBinAndPeriod::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    // The heading is merged over all columns, so its text belongs to column 0 alone.
    if (col != 0) {
      return {};
    }
    if (m_eValueKind == FREQUENCY) {
      return QStringLiteral("Frequency (%)");
    }
    return m_eValueKind == OCCURRENCES ? QStringLiteral("Occurrences") : QString();
  }
  if (headingRow != 1 || col < -1 || col > m_nPeriods) {
    return {};
  }
  if (col == -1) {
    return BinEndpointsHeading(GetOverall());
  }
  return col == m_nPeriods ? QStringLiteral("All") : GetPeriodLabel(col);
}

QString CGridFormatterFrequencyByBinAndPeriod::GetRowHeadingText(int row, int headingCol) const {
  const int last = GetNumberOfRows() - 1;
  if (headingCol != 0 || row < 0 || row > last) {
    return {};
  }
  // The last row matches the last edge, where no bin begins, so it must not be passed on as a bin.
  return row == last ? QStringLiteral("All") : GetBinRangeText(GetOverall().m_afEdges, row);
}

int CGridFormatterFrequencyByBinAndPeriod::GetColumnWidth(int col) const {
  if (col == -1) {
    return 100;
  }
  return col >= 0 && col <= m_nPeriods ? m_nPeriodWidth : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterFrequencyByBinAndPeriod::GetCellText(int col, int row) const {
  if (col < 0 || col > m_nPeriods || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The value kind is a plain integer that can hold other values than the two named. Such a kind
  // leaves all cells blank, as it does the upper heading.
  if (m_eValueKind != FREQUENCY && m_eValueKind != OCCURRENCES) {
    return {};
  }
  return col == m_nPeriods ? GetOverallCellText(row) : GetPeriodCellText(col, row);
}

// A period's distribution is in percent of that period, whereas the table shows percent of all
// data, so the two are multiplied. A bin with 25 % of a period that holds 4 % of the data shows 25
// * 4 / 100 = 1.000. The "All" row shows the 4 % itself. A period without a distribution counts as
// 0.
QString CGridFormatterFrequencyByBinAndPeriod::GetPeriodCellText(int period, int row) const {
  const bool allBins = row == GetNumberOfRows() - 1;
  const aeolyx_engine_lib::CVizadivaFrequencyByBin* distribution = GetPeriod(period);
  if (m_eValueKind == OCCURRENCES) {
    if (distribution == nullptr) {
      return GetCountText(0);
    }
    return GetCountText(allBins ? SumOfCounts(*distribution) : CountOfBin(*distribution, row));
  }
  // Asked for without regard to whether the distribution is null, so an override of GetPeriodShare
  // has to accept each period that has a column.
  const float share = GetPeriodShare(period);
  if (allBins) {
    return GetFixedNumberText(share, kBinFrequencyDecimals);
  }
  const float frequency = distribution != nullptr ? distribution->GetFrequency(static_cast<std::size_t>(row)) : 0.0f;
  return GetFixedNumberText(frequency * share / 100.0f, kBinFrequencyDecimals);
}

QString CGridFormatterFrequencyByBinAndPeriod::GetOverallCellText(int row) const {
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& overall = GetOverall();
  const bool allBins = row == GetNumberOfRows() - 1;
  if (m_eValueKind == OCCURRENCES) {
    return GetCountText(allBins ? SumOfCounts(overall) : CountOfBin(overall, row));
  }
  // The whole distribution is in percent of all data already, so no share is applied. The corner
  // is a fixed 100, not a sum of the bins.
  return GetFixedNumberText(allBins ? 100.0f : overall.GetFrequency(static_cast<std::size_t>(row)),
                            kBinFrequencyDecimals);
}

void CGridFormatterFrequencyByBinAndPeriod::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.assign(1, SCellRange{0, -2, m_nPeriods, -2});
}

platform::ColorRef CGridFormatterFrequencyByBinAndPeriod::GetBackgroundColor(int col, int row) const {
  const bool allColumn = col == m_nPeriods;
  const bool allRow = row == GetNumberOfRows() - 1;
  // The corner belongs to both the "All" row and the "All" column and has to be tested first, or
  // it would get their common shade.
  if (allColumn && allRow) {
    return m_crHighlightShade1;
  }
  return allColumn || allRow ? m_crHighlight : kWhite;
}

CGridFormatterFrequencyByBinAndHourOfDay::CGridFormatterFrequencyByBinAndHourOfDay(
    const aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay& result, std::int32_t valueKind)
    : CGridFormatterFrequencyByBinAndPeriod(
          valueKind, static_cast<int>(aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay::kHours), 80),
      m_pResult(&result),
      m_vecHourLabels(utilities::GetHourOfDayLabels()) {}

const aeolyx_engine_lib::CVizadivaFrequencyByBin& CGridFormatterFrequencyByBinAndHourOfDay::GetOverall() const {
  return m_pResult->m_AllHours;
}

const aeolyx_engine_lib::CVizadivaFrequencyByBin* CGridFormatterFrequencyByBinAndHourOfDay::GetPeriod(
    int period) const {
  const auto hour = static_cast<std::size_t>(period);
  // The unit may hold fewer hours than the table has columns. Null makes those columns show zeros.
  return hour < m_pResult->m_aHourOfDay.size() ? &m_pResult->m_aHourOfDay[hour] : nullptr;
}

float CGridFormatterFrequencyByBinAndHourOfDay::GetPeriodShare(int period) const {
  return m_pResult->GetPercentOfDataInHour(static_cast<std::size_t>(period));
}

QString CGridFormatterFrequencyByBinAndHourOfDay::GetPeriodLabel(int period) const {
  // The base class asks for a label only below the period count; it names the "All" column itself.
  return m_vecHourLabels[static_cast<std::size_t>(period)];
}

CGridFormatterFrequencyByBinAndMonth::CGridFormatterFrequencyByBinAndMonth(
    const aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth& result, std::int32_t valueKind)
    : CGridFormatterFrequencyByBinAndPeriod(
          valueKind, static_cast<int>(aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth::kMonths), 60),
      m_pResult(&result) {}

const aeolyx_engine_lib::CVizadivaFrequencyByBin& CGridFormatterFrequencyByBinAndMonth::GetOverall() const {
  // The list of months ends with the distribution of all months together, so the last entry serves
  // the "All" column.
  return m_pResult->m_aMonths.back();
}

const aeolyx_engine_lib::CVizadivaFrequencyByBin* CGridFormatterFrequencyByBinAndMonth::GetPeriod(int period) const {
  // Never null, unlike the hours: the list must hold an entry for each month column.
  return &m_pResult->m_aMonths[static_cast<std::size_t>(period)];
}

float CGridFormatterFrequencyByBinAndMonth::GetPeriodShare(int period) const {
  return m_pResult->GetPercentOfDataInMonth(static_cast<std::size_t>(period));
}

QString CGridFormatterFrequencyByBinAndMonth::GetPeriodLabel(int period) const {
  // Months count from 0 here: 0 is "Jan" and 11 is "Dec".
  return utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(period));
}

}  // namespace ui
