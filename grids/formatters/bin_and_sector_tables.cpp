/*
 * Formats the statistics of a column by bin and by direction sector for display in a grid. Both
 * formatters lay out their rows alike: the classes first, then a row over all classes and a row
 * over all data, so the class count decides what a row index means in texts, alignment and
 * colours. Values are read from the unit at each request through a kept pointer. Small shared
 * helpers format numbers and counts and colour the two total rows.
 */
#include "grids/formatters/bin_and_sector_tables.h"

#include <array>
#include <string>

#include "engine/analysis/statistics/base/statistics_by_bin.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The Weibull shape has no units, so its decimals are fixed here, while the scale uses the
// decimals of the column.
constexpr int kWeibullShapeDecimals = 3;
constexpr int kFrequencyDecimals = 2;

// Fixed decimals, grouped; the missing value is an empty cell.
QString ClassNumber(float value, int decimals) {
  // The missing value is a marker and is compared exactly; without this test it would be printed
  // as if it were a figure.
  if (value == aeolyx_engine_lib::MissingValue) {
    return {};
  }
  return GetFixedNumberText(value, decimals);
}

QString ClassCount(std::uint64_t count) { return GetCountText(count); }

// The row over all classes in the highlight, the row over all data in its
// first shade.
platform::ColorRef TotalRowsColor(const CGridFormatterBasic& formatter, int row, int classes) {
  // Rows count from zero, so the number of classes is also the index of the first total row: with
  // 4 sectors, rows 0 to 3 are sectors, 4 is the highlighted total and 5 the lighter one.
  if (row == classes) {
    return formatter.m_crHighlight;
  }
  return row == classes + 1 ? formatter.m_crHighlightShade1 : formatter.m_crBackground;
}

}  // namespace

CGridFormatterStatisticsByBin::CGridFormatterStatisticsByBin(const aeolyx_engine_lib::CVizadivaStatisticsByBin& unit)
    : m_pResult(&unit) {}

int CGridFormatterStatisticsByBin::GetBinCount() const { return static_cast<int>(m_pResult->m_aBins.size()); }

// The two total rows are there even without bins, so the table has at least two rows.
int CGridFormatterStatisticsByBin::GetNumberOfRows() const { return GetBinCount() + 2; }

QString CGridFormatterStatisticsByBin::GetColumnHeadingText(int col, int headingRow) const {
  static constexpr std::array<const char*, 9> kTop = {
      "", "", "Occurrences", "Mean", "Median", "Min", "Max", "Std. Dev.", "Std. Err."};
  if (col < 0 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  // Both edge columns return the same upper text because GetMergedCells joins them into one
  // heading cell.
  if (col <= 1) {
    if (headingRow == 1) {
      return col == 0 ? QStringLiteral("Lower") : QStringLiteral("Upper");
    }
    return utilities::ToCString(utilities::AppendInParentheses("Bin Endpoints", m_pResult->m_sBinUnits));
  }
  if (headingRow == 0) {
    return QString::fromLatin1(kTop[static_cast<std::size_t>(col)]);
  }
  // Occurrences are a plain count and have no units.
  return col == 2 ? QString() : utilities::ToCString(m_pResult->m_sUnits);
}

// Only bins are numbered, from 1; the total rows have a label in their first cells instead.
QString CGridFormatterStatisticsByBin::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetBinCount()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterStatisticsByBin::GetColumnWidth(int col) const {
  if (col == -1) {
    return 30;
  }
  return col >= 0 && col < GetNumberOfColumns() ? 70 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterStatisticsByBin::GetCellText(int col, int row) const {
  const int bins = GetBinCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > bins + 1) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaStatisticsByBin& unit = *m_pResult;
  const auto index = static_cast<std::size_t>(row);
  if (col <= 1) {
    // The label goes in the first column only, as the two edge cells of a total row are merged.
    if (row >= bins) {
      return col == 0 ? (row == bins ? QStringLiteral("All bins") : QStringLiteral("All data")) : QString();
    }
    // Bin i lies between edges i and i + 1, so n bins need n + 1 edges. With edges 0, 1000 and
    // 2000.5, row 1 shows edge 1 as its lower and edge 2 as its upper end. An edge beyond the list
    // reads as zero.
    const std::size_t edge = index + static_cast<std::size_t>(col);
    return ClassNumber(edge < unit.m_afEdges.size() ? unit.m_afEdges[edge] : 0.0f, unit.m_iEdgeDecimals);
  }
  // The bins are indexed only for rows below their count; the two rows after them take the totals.
  const auto& bin = row < bins ? unit.m_aBins[index] : (row == bins ? unit.m_All : unit.m_Unrestricted);
  if (col == 2) {
    return ClassCount(bin.m_nCount);
  }
  // The count is returned before this point, so an empty bin still reads 0 while its other
  // statistics stay blank.
  if (bin.m_nCount == 0) {
    return {};
  }
  switch (col) {
    case 3:
      return ClassNumber(bin.m_fMean, unit.m_iDecimals);
    case 4:
      return ClassNumber(bin.m_fMedian, unit.m_iDecimals);
    case 5:
      return ClassNumber(bin.m_fMin, unit.m_iDecimals);
    case 6:
      return ClassNumber(bin.m_fMax, unit.m_iDecimals);
    case 7:
      return ClassNumber(bin.m_fSD, unit.m_iSDDecimals);
    // Only column 8 gets here, since the range was checked at the top. The standard error shares
    // the decimals of the standard deviation.
    default:
      return ClassNumber(bin.m_fStandardError, unit.m_iSDDecimals);
  }
}

int CGridFormatterStatisticsByBin::GetAlignment(int col, int row) const {
  // The heading rows are tested first, so the corner cells are aligned like headings and not like
  // row numbers.
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 4;
  }
  if (col < 0) {
    return 36;
  }
  return col == 0 && row >= GetBinCount() ? 1 : 34;
}

void CGridFormatterStatisticsByBin::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int bins = GetBinCount();
  ranges.clear();
  // A range is first column, first row, last column, last row. The first joins the upper heading
  // of the two edge columns, the second joins both heading rows of the occurrences, and the last
  // two make room for the total labels.
  ranges.push_back({0, -2, 1, -2});
  ranges.push_back({2, -2, 2, -1});
  ranges.push_back({0, bins, 1, bins});
  ranges.push_back({0, bins + 1, 1, bins + 1});
}

platform::ColorRef CGridFormatterStatisticsByBin::GetBackgroundColor(int /*col*/, int row) const {
  return TotalRowsColor(*this, row, GetBinCount());
}

// The label options are copied here, so a later change of the preference does not alter the sector
// labels of this formatter.
CGridFormatterStatisticsBySector::CGridFormatterStatisticsBySector(
    const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit)
    : m_sectorLabelOptions(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()), m_pResult(&unit) {}

int CGridFormatterStatisticsBySector::GetSectorCount() const { return static_cast<int>(m_pResult->m_aSectors.size()); }

// The two Weibull columns come last, so leaving them out does not move the other columns.
int CGridFormatterStatisticsBySector::GetNumberOfColumns() const { return m_pResult->m_bSpeedMean ? 12 : 10; }

int CGridFormatterStatisticsBySector::GetNumberOfRows() const { return GetSectorCount() + 2; }

QString CGridFormatterStatisticsBySector::GetColumnHeadingText(int col, int headingRow) const {
  // An empty text is a heading left blank on purpose, as under the shape, which has no units; it
  // must not be confused with nullptr.
  static constexpr std::array<std::array<const char*, 2>, 12> kHeadings = {{
      {"Direction", "Sector"},
      {"Possible", "Data Points"},
      {"Valid", "Data Points"},
      {"DRR", "(%)"},
      {"Frequency", "(%)"},
      {"Mean", nullptr},
      {"Median", nullptr},
      {"Min", nullptr},
      {"Max", nullptr},
      {"Std. Dev.", nullptr},
      {"Weibull k", ""},
      {"Weibull A", nullptr},
  }};
  if (col < 0 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  // nullptr: the column's units.
  const char* text = kHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)];
  return text != nullptr ? QString::fromLatin1(text) : GetUnitsTextOrLabel(m_pResult->m_iUnits, {});
}

// Unlike in the bin table the total rows are numbered too: 4 sectors give the numbers 1 to 6.
QString CGridFormatterStatisticsBySector::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterStatisticsBySector::GetColumnWidth(int col) const {
  if (col == -1) {
    return 25;
  }
  if (col == 0) {
    return 95;
  }
  return col > 0 && col < GetNumberOfColumns() ? 65 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterStatisticsBySector::GetCellText(int col, int row) const {
  const int sectors = GetSectorCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > sectors + 1) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit = *m_pResult;
  if (col == 0) {
    if (row >= sectors) {
      return row == sectors ? QStringLiteral("All sectors") : QStringLiteral("All data");
    }
    // The label depends on the number of sectors as well as on the index.
    return utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(row, sectors, m_sectorLabelOptions));
  }
  const aeolyx_engine_lib::CStatsDataColumn& stats =
      row < sectors ? unit.m_aSectors[static_cast<std::size_t>(row)]
                    : (row == sectors ? unit.m_AllSectors : unit.m_Unrestricted);
  // These three columns are answered before the test for values, because a sector without valid
  // data still has possible steps. With 0 of 1,000 steps it shows 1,000, 0 and 0.00, and blanks
  // after that.
  switch (col) {
    case 1:
      return ClassCount(stats.m_nPossibleTimeSteps);
    case 2:
      return ClassCount(stats.m_nCount);
    case 3:
      return GetCountedNumberText(stats.GetDataRecoveryRate(), stats.m_nPossibleTimeSteps,
                                  aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR());
    default:
      break;
  }
  if (stats.m_nCount == 0) {
    return {};
  }
  const int decimals = unit.m_iDecimals;
  switch (col) {
    case 4:
      // Both total rows show a frequency of 100 % by definition; only a sector asks the unit for
      // its share.
      return ClassNumber(row < sectors ? unit.GetSectorFrequency(static_cast<std::size_t>(row)) : 100.0f,
                    kFrequencyDecimals);
    case 5:
      return ClassNumber(stats.m_fMean, decimals);
    case 6:
      return ClassNumber(stats.m_fMedian, decimals);
    case 7:
      return ClassNumber(stats.m_fMin, decimals);
    case 8:
      return ClassNumber(stats.m_fMax, decimals);
    case 9:
      return ClassNumber(stats.m_fSD, decimals);
    case 10:
      // The whole fit is passed along with the figure, so that a missing fit can blank the scale
      // even when the scale holds a number.
      return GetWeibullFigureText(stats.m_Weibull, stats.m_Weibull.m_fK, kWeibullShapeDecimals);
    // Column 11 alone remains here, and it exists only for a mean speed.
    default:
      return GetWeibullFigureText(stats.m_Weibull, stats.m_Weibull.m_fA, decimals);
  }
}

int CGridFormatterStatisticsBySector::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 4;
  }
  if (col < 0) {
    return 36;
  }
  return col == 0 ? 1 : 34;
}

platform::ColorRef CGridFormatterStatisticsBySector::GetBackgroundColor(int /*col*/, int row) const {
  return TotalRowsColor(*this, row, GetSectorCount());
}

}  // namespace ui
