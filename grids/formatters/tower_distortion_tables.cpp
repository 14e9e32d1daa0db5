/*
 * Turns sector results into grid text for two kinds of table: one pair over one or several
 * periods, and several pairs side by side. For one pair, the shared base class picks the layout
 * and fills the sector cells through virtual accessors, while the ratio and difference classes
 * supply the data and the summary rows. For several pairs, a template does the same over units
 * registered with AddUnit. In both, column 0 holds the sector midpoint, data columns come in count
 * and median pairs unless full statistics are shown, and rows past the sectors are summaries.
 * Results are held by pointer and read at each query.
 */
#include "grids/formatters/tower_distortion_tables.h"

#include <array>

#include "engine/analysis/statistics/comparisons/vizadiva_difference_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/stats_with_percentiles.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CStatsWithPercentiles;
using aeolyx_engine_lib::CVizadivaDifferenceBySector;
using aeolyx_engine_lib::CVizadivaRatioBySector;

namespace {

int GetMidpointDecimals(const std::vector<float>& midpoints) {
  return static_cast<int>(utilities::GetDecimalPlacesNeededForValues(midpoints, 7));
}

// This overload and the one for differences give the template's AddUnit one name for two different
// calls. Both must stay above the template: the units' own namespace is not this one, so
// argument-dependent lookup would not find an overload declared later.
std::vector<float> GetAllMidpoints(const CVizadivaRatioBySector& unit) { return unit.GetSectorMidpoints(true); }

// "label (units)" with the differences' units; the label alone without.
QString WithUnitsOf(const QString& label, const CVizadivaDifferenceBySector& unit) {
  const QString units = GetUnitsTextOrLabel(unit.m_iUnits, unit.m_sUnitsLabel);
  return units.isEmpty() ? label : label + QStringLiteral(" (") + units + QLatin1Char(')');
}
std::vector<float> GetAllMidpoints(const CVizadivaDifferenceBySector& unit) { return unit.GetSectorMidpoints(); }

}  // namespace

// ---- One pair -----------------------------------------------------------------------

bool CGridFormatterPeriodsBySector::IsFullStatistics() const { return m_bFullStatistics && GetNumberOfEntries() == 1; }

// Full statistics take the midpoint, the count and five figures, hence 7. Otherwise each entry
// adds a count and a median: three periods also give 7 columns, and no entries leave the midpoint
// column alone.
int CGridFormatterPeriodsBySector::GetNumberOfColumns() const {
  return IsFullStatistics() ? 7 : 2 * GetNumberOfEntries() + 1;
}

int CGridFormatterPeriodsBySector::GetNumberOfSectors() const {
  // The emptiness test comes first because GetNumberOfBins(0) indexes the entries without a check.
  // The first entry sets the sector rows for all periods.
  return GetNumberOfEntries() > 0 ? static_cast<int>(GetNumberOfBins(0)) : 0;
}

int CGridFormatterPeriodsBySector::GetEntryOfColumn(int col) const {
  // Columns 1 and 2 belong to entry 0, columns 3 and 4 to entry 1. Column 0 maps to entry 0, so
  // the midpoints shown are the first entry's.
  return IsFullStatistics() || col <= 0 ? 0 : (col - 1) / 2;
}

QString CGridFormatterPeriodsBySector::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  const bool top = headingRow == 0;
  if (col == -1) {
    return top ? QString() : QStringLiteral("Sector");
  }
  if (col == 0) {
    return top ? QStringLiteral("Sector") : QStringLiteral("Midpoint (\u00b0)");
  }
  if (IsFullStatistics()) {
    // Indexed by col - 1. The first text is empty because column 1 carries its heading in the top
    // row.
    static constexpr std::array<const char*, 6> kStatistics = {"", "Mean", "Median", "Min.", "Max.", "Std. Dev."};
    if (top) {
      // The title sits in column 2 because the derived classes merge the top heading from column 2
      // to 6, starting there.
      return col == 1 ? QStringLiteral("Occurrences") : col == 2 ? m_sTitle : QString();
    }
    return QString::fromLatin1(kStatistics[static_cast<std::size_t>(col - 1)]);
  }
  // The period's label goes over the count column, the first cell of the merged pair; the median
  // column's top cell stays empty.
  if (col % 2 == 1) {
    return top ? utilities::ToCString((*m_pEntries)[static_cast<std::size_t>(GetEntryOfColumn(col))].m_sLabel)
               : QStringLiteral("Occurrences");
  }
  return top ? QString() : QStringLiteral("Median");
}

QString CGridFormatterPeriodsBySector::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfSectors() ? GetRowNumberText(row) : QString();
}

QString CGridFormatterPeriodsBySector::GetCellText(int col, int row) const {
  // The test for no entries is needed although the bounds are checked: the summary rows exist even
  // then, so cell 0, 0 would pass and the lookup below would index an empty vector.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows() || GetNumberOfEntries() == 0) {
    return {};
  }
  const int entry = GetEntryOfColumn(col);
  const auto bin = static_cast<std::size_t>(row);
  // Compares with the bins of this column's own entry. A period with fewer sectors than the first
  // therefore reaches the summary code on a sector row, and the summary code returns empty text
  // for it.
  if (bin >= GetNumberOfBins(entry)) {
    return GetSummaryCellText(col, row, entry);
  }
  if (col == 0) {
    return GetFixedNumberText(GetBinMidpoint(entry, bin), GetMidpointDecimals(GetMidpoints(entry)));
  }
  const CStatsWithPercentiles& statistics = GetBin(entry, bin);
  // Must agree with IsCountOfTheSelection, which tells the grid which columns are counts by the
  // same rule.
  const bool count = IsFullStatistics() ? col == 1 : col % 2 == 1;
  if (count) {
    return GetCountText(statistics.m_nCount);
  }
  if (!IsFullStatistics()) {
    return GetCountedNumberText(statistics.m_fMedian, statistics.m_nCount, 3);
  }
  // The order must match the headings from "Mean" on. Columns 0 and 1 have already returned, so
  // col - 2 runs from 0 to 4; column 4, for example, is the minimum.
  const std::array<float, 5> values = {statistics.m_fMean, statistics.m_fMedian, statistics.m_fMin,
                                       statistics.m_fMax, statistics.m_fSD};
  // The sector's count goes along so that a sector without values shows a blank, not a zero.
  return GetCountedNumberText(values[static_cast<std::size_t>(col - 2)], statistics.m_nCount, 3);
}

// ---- Ratio of one pair --------------------------------------------------------------

const CVizadivaRatioBySector& CGridFormatterRatioBySector::GetUnit(int entry) const {
  // The entry is not checked here; callers take it from GetEntryOfColumn after the bounds tests,
  // or have made sure that there is one.
  return (*m_pEntries)[static_cast<std::size_t>(entry)].m_RatioBySector;
}

std::size_t CGridFormatterRatioBySector::GetNumberOfBins(int entry) const { return GetUnit(entry).m_aBins.size(); }

// The bin is not checked either: GetCellText compares it with GetNumberOfBins of the same entry
// before calling.
const CStatsWithPercentiles& CGridFormatterRatioBySector::GetBin(int entry, std::size_t bin) const {
  return GetUnit(entry).m_aBins[bin];
}

float CGridFormatterRatioBySector::GetBinMidpoint(int entry, std::size_t bin) const {
  return GetUnit(entry).m_aBins[bin].m_fSectorMidpoint;
}

std::vector<float> CGridFormatterRatioBySector::GetMidpoints(int entry) const {
  return GetAllMidpoints(GetUnit(entry));
}

std::uint64_t CGridFormatterRatioBySector::GetTotalCount(int entry) const {
  return GetUnit(entry).m_iTotalOccurrences;
}

// The 5 matches the labels in GetSummaryCellText; with 2, only the first two, the total and the
// distortion factor, are reached.
int CGridFormatterRatioBySector::GetNumberOfRows() const { return GetNumberOfSectors() + (IsFullStatistics() ? 5 : 2); }

int CGridFormatterRatioBySector::GetColumnWidth(int col) const {
  if (col == -1) {
    return 45;
  }
  if (col < 0) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  if (col == 0) {
    return 70;
  }
  if (IsFullStatistics()) {
    return col == 1 ? 70 : 60;
  }
  return col % 2 == 1 ? 70 : 60;
}

int CGridFormatterRatioBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  // Labels in column 0 below the sectors are aligned differently from the numbers, midpoints
  // included.
  return col == 0 && row >= GetNumberOfSectors() && row < GetNumberOfRows() ? 1 : 2;
}

void CGridFormatterRatioBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int n = GetNumberOfSectors();
  ranges.clear();
  if (IsFullStatistics()) {
    // Each range is first column, first row, last column, last row, and row -2 is the top heading.
    // The label ranges must end before the column in which GetSummaryCellText puts the figure: the
    // distortion label covers 0 to 2 and its value stands in 3, while the last two labels cover 0
    // and 1 with their values in 2.
    ranges = {{2, -2, 6, -2}, {0, n + 1, 2, n + 1}, {0, n + 2, 2, n + 2}, {0, n + 3, 1, n + 3}, {0, n + 4, 1, n + 4}};
    return;
  }
  for (int k = 0; k < GetNumberOfEntries(); ++k) {
    ranges.push_back({2 * k + 1, -2, 2 * k + 2, -2});
  }
  // The factor's label also takes the first count column, which is empty in that row; the first
  // factor stands under the median in column 2.
  ranges.push_back({0, n + 1, 1, n + 1});
}

platform::ColorRef CGridFormatterRatioBySector::GetBackgroundColor(int /*col*/, int row) const {
  // Heading rows are negative, so they get the plain background too; only the summary rows are
  // highlighted.
  return row < GetNumberOfSectors() ? m_crBackground : m_crHighlight;
}

QString CGridFormatterRatioBySector::GetSummaryCellText(int col, int row, int entry) const {
  static constexpr std::array<const char*, 5> kLabels = {"Total", "Tower Distortion Factor", "Scatter Factor",
                                                         "Stdev of Mean Ratios", "Tower Effects Uncertainty"};
  // Row 0 of the summary is the total. The value is negative when an entry has fewer sectors than
  // the first, and the test below then returns empty text.
  const int summary = row - GetNumberOfSectors();
  if (summary < 0 || summary >= static_cast<int>(kLabels.size())) {
    return {};
  }
  if (col == 0) {
    return QString::fromLatin1(kLabels[static_cast<std::size_t>(summary)]);
  }
  const CVizadivaRatioBySector& unit = GetUnit(entry);
  if (!IsFullStatistics()) {
    // With several periods, each total stands in its count column, and each factor, one row
    // further down, in its median column.
    if (summary == 0 && col % 2 == 1) {
      return GetCountText(unit.m_iTotalOccurrences);
    }
    // The factors of no triple are none.
    return summary == 1 && col % 2 == 0
               ? GetCountedNumberText(unit.m_fTowerDistortionFactor, unit.m_iTotalOccurrences, 3)
               : QString();
  }
  // Each figure stands right of its label.
  struct SFigure {
    int m_iColumn;
    float m_fValue;
    int m_iDecimals;
  };
  // The order follows the labels after "Total", and the columns must stay clear of the ranges in
  // GetMergedCells. The last two figures get five decimals, the factors three.
  const std::array<SFigure, 4> figures = {{{3, unit.m_fTowerDistortionFactor, 3},
                                           {6, unit.m_fScatterFactor, 3},
                                           {2, unit.m_fStdevOfMeanRatios, 5},
                                           {2, unit.m_fTowerEffectsUncertainty, 5}}};
  if (summary == 0) {
    return col == 1 ? GetCountText(unit.m_iTotalOccurrences) : QString();
  }
  // The total has returned already, so summary is 1 to 4 here. The scatter factor, for example, is
  // summary 2, takes figures[1] and appears only in column 6.
  const SFigure& figure = figures[static_cast<std::size_t>(summary - 1)];
  return col == figure.m_iColumn ? GetCountedNumberText(figure.m_fValue, unit.m_iTotalOccurrences, figure.m_iDecimals)
                                 : QString();
}

// ---- Difference of one pair ---------------------------------------------------------

const CVizadivaDifferenceBySector& CGridFormatterDifferenceBySector::GetUnit(int entry) const {
  return (*m_pEntries)[static_cast<std::size_t>(entry)].m_DifferenceBySector;
}

std::size_t CGridFormatterDifferenceBySector::GetNumberOfBins(int entry) const {
  return GetUnit(entry).m_aBins.size();
}

const CStatsWithPercentiles& CGridFormatterDifferenceBySector::GetBin(int entry, std::size_t bin) const {
  return GetUnit(entry).m_aBins[bin];
}

float CGridFormatterDifferenceBySector::GetBinMidpoint(int entry, std::size_t bin) const {
  return GetUnit(entry).m_aBins[bin].m_fSectorMidpoint;
}

std::vector<float> CGridFormatterDifferenceBySector::GetMidpoints(int entry) const {
  return GetAllMidpoints(GetUnit(entry));
}

std::uint64_t CGridFormatterDifferenceBySector::GetTotalCount(int entry) const {
  return GetUnit(entry).m_iTotalOccurrences;
}

QString CGridFormatterDifferenceBySector::GetColumnHeadingText(int col, int headingRow) const {
  // Full statistics imply exactly one entry, so GetUnit(0) is valid. In the periods layout the top
  // headings are the periods' labels, and the title does not appear.
  if (IsFullStatistics() && col == 2 && headingRow == 0) {
    return WithUnitsOf(m_sTitle, GetUnit(0));
  }
  return CGridFormatterPeriodsBySector::GetColumnHeadingText(col, headingRow);
}

int CGridFormatterDifferenceBySector::GetColumnWidth(int col) const {
  if (col == -1) {
    return 45;
  }
  if (col < 0) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  if (IsFullStatistics()) {
    return col == 1 ? 70 : 60;
  }
  return col % 2 == 1 ? 70 : 60;
}

int CGridFormatterDifferenceBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  // The total is the only summary row, so the last row is the one with a label.
  return col == 0 && row == GetNumberOfRows() - 1 ? 1 : 2;
}

void CGridFormatterDifferenceBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  if (IsFullStatistics()) {
    // Unlike the ratio table, no summary label is merged, since "Total" stands in column 0 alone.
    ranges.push_back({2, -2, 6, -2});
    return;
  }
  for (int k = 0; k < GetNumberOfEntries(); ++k) {
    ranges.push_back({2 * k + 1, -2, 2 * k + 2, -2});
  }
}

platform::ColorRef CGridFormatterDifferenceBySector::GetBackgroundColor(int /*col*/, int row) const {
  return row < GetNumberOfSectors() ? m_crBackground : m_crHighlight;
}

QString CGridFormatterDifferenceBySector::GetSummaryCellText(int col, int row, int entry) const {
  // The last row equals the number of sectors. Other rows arrive here when an entry has fewer
  // sectors than the first, and stay blank.
  if (row != GetNumberOfRows() - 1) {
    return {};
  }
  if (col == 0) {
    return QStringLiteral("Total");
  }
  const bool countColumn = IsFullStatistics() ? col == 1 : col % 2 == 1;
  return countColumn ? GetCountText(GetTotalCount(entry)) : QString();
}

// ---- Several pairs ------------------------------------------------------------------

template <class TUnit>
void CGridFormatterSectorsOfPairs<TUnit>::AddUnit(const TUnit& unit) {
  // Tested before the push, so just the first unit fills the cached midpoints and their decimals.
  // Later units neither change them nor are compared with them.
  if (m_apUnits.empty()) {
    m_afMidpoints = GetAllMidpoints(unit);
    m_iMidpointDecimals = GetMidpointDecimals(m_afMidpoints);
  }
  m_apUnits.push_back(&unit);
}

template <class TUnit>
int CGridFormatterSectorsOfPairs<TUnit>::GetNumberOfSectors() const {
  return m_apUnits.empty() ? 0 : static_cast<int>(m_apUnits.front()->m_aBins.size());
}

template <class TUnit>
bool CGridFormatterSectorsOfPairs<TUnit>::GetUnitColumn(int col, int& unit, bool& median) const {
  // On false, unit and median are left as they were, so callers initialise them and test the
  // result first. On true, the upper bound guarantees that unit is a valid index into m_apUnits.
  if (col < m_iFirstDataColumn || col >= GetNumberOfColumns()) {
    return false;
  }
  // With a first data column of 1, column 4 gives 3 / 2 = 1 and an odd remainder: the median of
  // the second unit.
  unit = (col - m_iFirstDataColumn) / 2;
  median = (col - m_iFirstDataColumn) % 2 == 1;
  return true;
}

template <class TUnit>
QString CGridFormatterSectorsOfPairs<TUnit>::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1) {
    return {};
  }
  const bool top = headingRow == 0;
  if (col == -1) {
    return top ? QString() : QStringLiteral("Sector");
  }
  if (col == 0) {
    return top ? QStringLiteral("Sector") : QStringLiteral("Midpoint (\u00b0)");
  }
  int unit = 0;
  bool median = false;
  // Also rejects columns below -1 and past the last unit, which the tests above let through.
  if (!GetUnitColumn(col, unit, median)) {
    return {};
  }
  if (median) {
    return top ? QString() : GetMedianHeading();
  }
  return top ? utilities::ToCString(m_apUnits[static_cast<std::size_t>(unit)]->GetComparisonText())
             : QStringLiteral("Occurrences");
}

template <class TUnit>
QString CGridFormatterSectorsOfPairs<TUnit>::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfSectors() ? GetRowNumberText(row) : QString();
}

template <class TUnit>
int CGridFormatterSectorsOfPairs<TUnit>::GetColumnWidth(int col) const {
  if (col == -1) {
    return 45;
  }
  if (col == 0) {
    return 60;
  }
  // Columns between the midpoint and the first data column are narrow and empty in sector rows;
  // with a first data column of 1 there are none.
  if (col > 0 && col < m_iFirstDataColumn) {
    return 30;
  }
  int unit = 0;
  bool median = false;
  if (!GetUnitColumn(col, unit, median)) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return median ? GetMedianWidth() : 90;
}

template <class TUnit>
QString CGridFormatterSectorsOfPairs<TUnit>::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto r = static_cast<std::size_t>(row);
  const bool totalRow = row == GetNumberOfSectors();
  int unit = 0;
  bool median = false;
  const bool unitColumn = GetUnitColumn(col, unit, median);
  // Rows from the sector count on are summaries. The total's label and counts are handled here for
  // both kinds of unit; whatever else lies below the sectors goes to the derived class.
  if (row >= GetNumberOfSectors()) {
    if (totalRow && col == 0) {
      return QStringLiteral("Total");
    }
    if (totalRow && unitColumn && !median) {
      return GetCountText(m_apUnits[static_cast<std::size_t>(unit)]->m_iTotalOccurrences);
    }
    return GetSummaryCellText(col, row);
  }
  if (col == 0) {
    // The midpoints were cached when the first unit was added, while the row count is read from
    // its bins now, so the index is checked against the cache itself.
    return r < m_afMidpoints.size() ? GetFixedNumberText(m_afMidpoints[r], m_iMidpointDecimals) : QString();
  }
  // A unit with fewer sectors than the first shows blanks in the rows it lacks. unitColumn must be
  // tested first, as unit means nothing without it.
  if (!unitColumn || r >= m_apUnits[static_cast<std::size_t>(unit)]->m_aBins.size()) {
    return {};
  }
  const auto& bin = m_apUnits[static_cast<std::size_t>(unit)]->m_aBins[r];
  if (!median) {
    return GetCountText(bin.m_nCount);
  }
  // A sector without values has no median: blank, its count says why.
  return GetCountedNumberText(bin.m_fMedian, bin.m_nCount, m_iDecimals);
}

template <class TUnit>
QString CGridFormatterSectorsOfPairs<TUnit>::GetCellTooltip(int col, int row) const {
  int unit = 0;
  bool median = false;
  // Row -2 is the top heading, where the pair's text stands. GetUnitColumn accepts both columns of
  // a pair, so the whole merged cell has the tooltip.
  if (row != -2 || !GetUnitColumn(col, unit, median)) {
    return {};
  }
  return utilities::ToCString(m_apUnits[static_cast<std::size_t>(unit)]->GetComparisonText());
}

template <class TUnit>
int CGridFormatterSectorsOfPairs<TUnit>::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 && row >= GetNumberOfSectors() && row < GetNumberOfRows() ? 1 : 2;
}

template <class TUnit>
void CGridFormatterSectorsOfPairs<TUnit>::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (int k = 0; k < GetNumberOfUnits(); ++k) {
    // With a first data column of 1, the second unit merges columns 3 and 4.
    const int first = m_iFirstDataColumn + 2 * k;
    ranges.push_back({first, -2, first + 1, -2});
  }
}

template <class TUnit>
platform::ColorRef CGridFormatterSectorsOfPairs<TUnit>::GetBackgroundColor(int /*col*/, int row) const {
  return row < GetNumberOfSectors() ? m_crBackground : m_crHighlight;
}

// The member functions are defined in this source file, so other files can link only against the
// instantiations named here. A further unit type needs its own line and a GetAllMidpoints
// overload.
template class CGridFormatterSectorsOfPairs<CVizadivaRatioBySector>;
template class CGridFormatterSectorsOfPairs<CVizadivaDifferenceBySector>;

void CGridFormatterRatioBySectorMultiple::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Must come first, because the base version clears the list and would drop a range added
  // earlier.
  CGridFormatterSectorsOfPairs::GetMergedCells(ranges);
  const int last = GetNumberOfRows() - 1;
  ranges.push_back({0, last, 1, last});
}

QString CGridFormatterRatioBySectorMultiple::GetSummaryCellText(int col, int row) const {
  // The factors always take the last row; the total stands in the first row below the sectors, so
  // two summary rows keep them apart.
  if (row != GetNumberOfRows() - 1) {
    return {};
  }
  if (col == 0) {
    return QStringLiteral("Tower Distortion Factor");
  }
  int unit = 0;
  bool median = false;
  // The factor stands in the median column. The count column stays blank, and the first one lies
  // under the merged label.
  if (!GetUnitColumn(col, unit, median) || !median) {
    return {};
  }
  const CVizadivaRatioBySector& ratio = *m_apUnits[static_cast<std::size_t>(unit)];
  return GetCountedNumberText(ratio.m_fTowerDistortionFactor, ratio.m_iTotalOccurrences, m_iDecimals);
}

QString CGridFormatterDifferenceBySectorMultiple::GetMedianHeading() const {
  const QString heading = QStringLiteral("Median Difference");
  // One heading text serves each pair's median column, with the units of the first pair added. The
  // emptiness test guards front(), which is undefined on an empty vector.
  return m_apUnits.empty() ? heading : WithUnitsOf(heading, *m_apUnits.front());
}

}  // namespace ui
