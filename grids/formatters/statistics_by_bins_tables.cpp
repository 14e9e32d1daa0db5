/*
 * Turns two kinds of two-way statistics into grid text, working out each cell on request from a
 * unit held by pointer. The bin-and-direction table puts two endpoint columns ahead of the sectors
 * and reads ready-made tables whose last row and column are the totals. The two-bins table derives
 * its size from the edge lists and asks the unit for a count, which it prints or turns into a
 * percentage. In both, row and column counts decide which cells are "All", so the headings,
 * colours and merged ranges must stay in step with them.
 */
#include "grids/formatters/statistics_by_bins_tables.h"

#include <cstddef>
#include <string>

#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/figure_outcome.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr unsigned kMostBinRangeDecimals = 3;

// The value at [row][sector], or false when the table is shorter.
bool ReadCell(const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection::CTable& table, int row, int sector,
              float& value) {
  const auto r = static_cast<std::size_t>(row);
  const auto s = static_cast<std::size_t>(sector);
  // The order matters: the row is proven to exist before table[r] is touched, and rows may differ
  // in length, so the sector is checked against its own row. On false, value keeps what the caller
  // put there.
  if (row < 0 || sector < 0 || r >= table.size() || s >= table[r].size()) {
    return false;
  }
  value = table[r][s];
  return true;
}

// The label, or the fallback without one, then the units in parentheses.
QString DimensionTitle(const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins::CDimension& dimension,
                       const char* fallback) {
  // Gives, for example, "Speed 80m (m/s)". A dimension without units shows the label alone, with
  // no empty parentheses.
  const std::string label = dimension.m_sLabel.empty() ? std::string(fallback) : dimension.m_sLabel;
  const std::string units = GetUnitsTextOrLabel(dimension.m_iUnits, dimension.m_sUnitsLabel).toStdString();
  return utilities::ToCString(utilities::AppendInParentheses(label, units));
}

}  // namespace

// Reads edges[bin] and edges[bin + 1] unchecked, so callers must handle the closing "All" first.
// With four edges the columns are 0 to 3; column 3 is "All", and the last call is for bin 2, which
// reads edges 2 and 3.
QString GetBinRangeText(const std::vector<float>& edges, int bin) {
  // Taken over the whole list so that neighbouring headings match: edges 0, 0.5 and 1 give "0.0 to
  // 0.5" and "0.5 to 1.0", not "0 to 0.5".
  const auto decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(edges, kMostBinRangeDecimals));
  const auto i = static_cast<std::size_t>(bin);
  return GetFixedNumberText(edges[i], decimals) + QStringLiteral(" to ") + GetFixedNumberText(edges[i + 1], decimals);
}

CGridFormatterStatisticsByBinAndDirection::CGridFormatterStatisticsByBinAndDirection(
    const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& unit, std::int32_t statistic)
    : CGridFormatterStatisticsBase(statistic), m_pResult(&unit) {}

// Comes from the unit's own sector number and not from the width of the tables, so a table may be
// narrower than the grid; ReadCell turns such cells into empty text.
int CGridFormatterStatisticsByBinAndDirection::GetSectorCount() const {
  return static_cast<int>(m_pResult->m_iSectors);
}

// Two endpoint columns and the closing "All" come on top of the sectors: 16 sectors make 19
// columns, with "All" at index sectors + 2 = 18.
int CGridFormatterStatisticsByBinAndDirection::GetNumberOfColumns() const { return GetSectorCount() + 3; }

// The count table includes the totals row, so two bins give three rows. The other tables and the
// edge list do not influence the number.
int CGridFormatterStatisticsByBinAndDirection::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_aafCount.size());
}

QString CGridFormatterStatisticsByBinAndDirection::GetColumnHeadingText(int col, int headingRow) const {
  const int sectors = GetSectorCount();
  if (headingRow == 0) {
    if (col == 0) {
      return utilities::ToCString(utilities::AppendInParentheses(
          "Bin Endpoints", GetUnitsTextOrLabel(m_pResult->m_iBinUnitsID, {}).toStdString()));
    }
    // Column 2 is the first cell of the merged heading over the sectors and "All", so the text
    // belongs there and the columns it covers stay empty.
    return col == 2 ? GetBinAndDirectionHeading(*m_pResult, true) : QString();
  }
  if (headingRow != 1 || col < 0 || col > sectors + 2) {
    return {};
  }
  if (col <= 1) {
    return col == 0 ? QStringLiteral("Lower") : QStringLiteral("Upper");
  }
  if (col == sectors + 2) {
    return QStringLiteral("All");
  }
  return utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(
      col - 2, sectors, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()));
}

QString CGridFormatterStatisticsByBinAndDirection::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterStatisticsByBinAndDirection::GetColumnWidth(int col) const {
  if (col == -1) {
    return 25;
  }
  if (col == 0 || col == 1) {
    return 75;
  }
  return col > 1 && col < GetNumberOfColumns() ? 80 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterStatisticsByBinAndDirection::GetCellText(int col, int row) const {
  const int rows = GetNumberOfRows();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= rows) {
    return {};
  }
  // Statistic columns are handled before the test for the last row, because their totals are
  // stored in the tables like other cells. Only the endpoint columns treat the last row specially.
  if (col >= 2) {
    return GetStatisticCellText(col - 2, row);
  }
  if (row == rows - 1) {
    return col == 0 ? QStringLiteral("All") : QString();
  }
  const std::vector<float>& edges = m_pResult->m_afBinEdges;
  // Neighbouring bins share an edge: with edges 0, 1000 and 2000.5, row 0 shows edges 0 and 1, and
  // row 1 shows edges 1 and 2. An index past the list prints as 0.
  const auto edge = static_cast<std::size_t>(row + col);
  return GetFixedNumberText(edge < edges.size() ? edges[edge] : 0.0f,
                            static_cast<int>(m_pResult->m_iBinEdgeDecimals));
}

// The sector index may equal the sector count, which addresses the "All" column of the tables.
// Occurrences and frequency print a stored zero, while the other statistics leave a cell without
// values empty.
QString CGridFormatterStatisticsByBinAndDirection::GetStatisticCellText(int sector, int row) const {
  const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& unit = *m_pResult;
  float value = 0.0f;
  if (m_eStatistic == OCCURRENCES) {
    return ReadCell(unit.m_aafCount, row, sector, value) ? GetFixedNumberText(value, 0) : QString();
  }
  if (m_eStatistic == FREQUENCY) {
    return ReadCell(unit.m_aafPercent, row, sector, value) ? GetFixedNumberText(value, kFrequencyDecimals)
                                                           : QString();
  }
  float count = 0.0f;
  // Counts are stored as floats, and below 1 the cell holds no values. Without this test, whatever
  // number the statistic's table has at that place would be shown as a result.
  if (!ReadCell(unit.m_aafCount, row, sector, count) || count < 1.0f) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection::CTable* table = nullptr;
  switch (m_eStatistic) {
    case MEAN:
      table = &unit.m_aafMean;
      break;
    case MINIMUM:
      table = &unit.m_aafMin;
      break;
    case MAXIMUM:
      table = &unit.m_aafMax;
      break;
    case STANDARD_DEVIATION:
      table = &unit.m_aafStdDev;
      break;
    default:
      return {};
  }
  // Checked again because the count table having this cell does not prove that the chosen table
  // has it too.
  return ReadCell(*table, row, sector, value) ? GetFixedNumberText(value, static_cast<int>(unit.m_iValueDecimals))
                                              : QString();
}

int CGridFormatterStatisticsByBinAndDirection::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 4;
  }
  // The last row has the word "All" here instead of an edge, so it is aligned differently from the
  // numbers above it.
  if (col == 0) {
    return row == GetNumberOfRows() - 1 ? 1 : 34;
  }
  return col > 0 ? 34 : 36;
}

// Replaces whatever the list held. The ranges must start at the cells that return text, columns 0
// and 2 of the upper heading row and column 0 of the last row, since the cells they cover return
// none.
void CGridFormatterStatisticsByBinAndDirection::GetMergedCells(std::vector<SCellRange>& ranges) const {
  const int last = GetNumberOfRows() - 1;
  ranges = {{2, -2, GetSectorCount() + 2, -2}, {0, last, 1, last}, {0, -2, 1, -2}};
}

// n edges bound n - 1 bins, and "All" brings the number back to n: four edges give three bins and
// four columns. Without edges a single "All" column remains; the rows are counted the same way.
int CGridFormatterStatisticsByTwoBins::GetNumberOfColumns() const {
  const std::size_t edges = m_pResult->m_Secondary.m_afEdges.size();
  return edges == 0 ? 1 : static_cast<int>(edges);
}

int CGridFormatterStatisticsByTwoBins::GetNumberOfRows() const {
  const std::size_t edges = m_pResult->m_Primary.m_afEdges.size();
  return edges == 0 ? 1 : static_cast<int>(edges);
}

QString CGridFormatterStatisticsByTwoBins::GetColumnHeadingText(int col, int headingRow) const {
  const int columns = GetNumberOfColumns();
  if (headingRow == 0) {
    if (col != 0) {
      return {};
    }
    const QString secondary = DimensionTitle(m_pResult->m_Secondary, "Secondary Bins");
    if (m_eValueKind == FREQUENCY) {
      return secondary + QStringLiteral(" (Frequency (%))");
    }
    // A value kind that is neither of the two leaves the heading empty, and GetCellText leaves its
    // cells empty as well.
    return m_eValueKind == OCCURRENCES ? secondary + QStringLiteral(" (Occurrences)") : QString();
  }
  if (headingRow != 1 || col < -1 || col >= columns) {
    return {};
  }
  if (col == -1) {
    return DimensionTitle(m_pResult->m_Primary, "Primary Bins");
  }
  return col == columns - 1 ? QStringLiteral("All") : GetBinRangeText(m_pResult->m_Secondary.m_afEdges, col);
}

QString CGridFormatterStatisticsByTwoBins::GetRowHeadingText(int row, int headingCol) const {
  const int rows = GetNumberOfRows();
  if (headingCol != 0 || row < 0 || row >= rows) {
    return {};
  }
  // When the only row is the closing one, there are no bins to set it apart from and it gets no
  // heading.
  if (row == rows - 1) {
    return rows == 1 ? QString() : QStringLiteral("All");
  }
  return GetBinRangeText(m_pResult->m_Primary.m_afEdges, row);
}

int CGridFormatterStatisticsByTwoBins::GetColumnWidth(int col) const {
  if (col == -1) {
    return 180;
  }
  return col >= 0 && col < GetNumberOfColumns() ? 100 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterStatisticsByTwoBins::GetCellText(int col, int row) const {
  if (col < 0 || row < 0 || col >= GetNumberOfColumns() || row >= GetNumberOfRows()) {
    return {};
  }
  const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins& unit = *m_pResult;
  // The indices of the "All" row and column are one past the last bin, and for those GetStatistics
  // returns the totals. With three primary edges, row 2 is the total of rows 0 and 1.
  const std::uint64_t count =
      unit.GetStatistics(static_cast<std::size_t>(row), static_cast<std::size_t>(col)).m_nCount;
  if (m_eValueKind == FREQUENCY) {
    // A share of no pair is no figure: the cells of nothing stay empty.
    const std::uint64_t all = unit.m_Totals.m_Total.m_nCount;
    if (!aeolyx_engine_lib::CFigureOutcome::OfValues(all).IsMade()) {
      return {};
    }
    // Both counts become floats before the division, as dividing the integers would turn a share
    // below 100 percent into 0. For 1234 of 2000 pairs this gives 61.7.
    const float share = 100.0f * static_cast<float>(count) / static_cast<float>(all);
    return GetFixedNumberText(share, CGridFormatterStatisticsBase::kFrequencyDecimals);
  }
  return m_eValueKind == OCCURRENCES ? GetCountText(count) : QString();
}

void CGridFormatterStatisticsByTwoBins::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.assign(1, SCellRange{0, -2, GetNumberOfColumns() - 1, -2});
}

platform::ColorRef CGridFormatterStatisticsByTwoBins::GetBackgroundColor(int col, int row) const {
  const bool lastColumn = col == GetNumberOfColumns() - 1;
  const bool lastRow = row == GetNumberOfRows() - 1;
  // Tested before the single conditions, because the corner meets both. In a table of one cell,
  // that cell is the corner.
  if (lastColumn && lastRow) {
    return m_crHighlightShade1;
  }
  return lastColumn || lastRow ? m_crHighlight : platform::MakeColorRef(255, 255, 255);
}

}  // namespace ui
