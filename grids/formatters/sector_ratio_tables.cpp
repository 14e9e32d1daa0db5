/*
 * Turns two by-sector comparison results into the headings, cell texts, widths, merges and colours
 * that a grid asks for by column and row. Column -1 is the row heading; in cell coordinates the
 * two heading rows are -2 and -1, while the heading text methods number them 0 and 1. Rows from 0
 * are sectors, and the row whose index equals the sector count is the summary. The speed ratio
 * formatter reads its own copy of the result, but the regression formatter reads through a
 * pointer, so later changes to that unit show in its cells.
 */
#include "grids/formatters/sector_ratio_tables.h"

#include <array>
#include <cmath>

#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

// ---- Speed ratio --------------------------------------------------------------------

QString CGridFormatterSpeedRatioBySector::GetColumnHeadingText(int col, int headingRow) const {
  // Rejects everything outside columns -1 to 5, so the default case below can only be column 5.
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  const bool top = headingRow == 0;
  switch (col) {
    case -1:
      return top ? QString() : QStringLiteral("Sector");
    case 0:
      return top ? QStringLiteral("Sector") : QStringLiteral("Midpoint");
    case 1:
      return top ? utilities::ToCString(m_result.m_sLabelFirst) : QStringLiteral("Mean Speed (m/s)");
    case 3:
      return top ? utilities::ToCString(m_result.m_sLabelSecond) : QStringLiteral("Mean Speed (m/s)");
    // The upper text stays empty because GetMergedCells stretches the side's label from the mean
    // column over this one.
    case 2:
    case 4:
      return top ? QString() : QStringLiteral("Occurrences");
    default:
      return top ? QStringLiteral("T/R Mean") : QStringLiteral("Speed Ratio");
  }
}

// The total row gets no number here, as its "Total" stands in column 0. Row 0 reads "1".
QString CGridFormatterSpeedRatioBySector::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfSectors() ? GetRowNumberText(row) : QString();
}

int CGridFormatterSpeedRatioBySector::GetColumnWidth(int col) const {
  // Indexed by col + 1, so the first entry belongs to the row heading and column 5 takes the
  // seventh, 80. A new column needs an entry here as well as a higher column count.
  static constexpr std::array<int, 7> kWidths = {40, 60, 100, 70, 100, 70, 80};
  return col >= -1 && col < GetNumberOfColumns() ? kWidths[static_cast<std::size_t>(col + 1)] : 100;
}

QString CGridFormatterSpeedRatioBySector::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The total row lies one past the last sector, so r must not index a per-sector vector when this
  // is true.
  const bool total = row == GetNumberOfSectors();
  const auto r = static_cast<std::size_t>(row);
  // A side's count and mean in the row; a sector the side lacks has none.
  auto side = [&](const aeolyx_engine_lib::CVizadivaStatisticsBySector& statistics) {
    if (total) {
      return std::pair(statistics.m_AllSectors.m_nCount, statistics.m_AllSectors.m_fMean);
    }
    // The row count comes from the ratios, not from either side, so a side may hold fewer sectors
    // than there are rows. With 16 ratios and 15 reference sectors, row 15 reads as count 0, which
    // leaves the mean blank and shows "0" as the count.
    return r < statistics.m_aSectors.size() ? std::pair(statistics.m_aSectors[r].m_nCount, statistics.m_aSectors[r].m_fMean)
                                            : std::pair(std::uint64_t{0}, 0.0f);
  };
  const auto [targetCount, targetMean] = side(m_result.m_SectorStatsFirst);
  const auto [referenceCount, referenceMean] = side(m_result.m_SectorStatsSecond);
  switch (col) {
    case 0: {
      if (total) {
        return QStringLiteral("Total");
      }
      // Sector 0 is centred on 0 degrees and the others follow in equal steps: with 16 sectors the
      // step is 22.5, so row 2 gives 45 and row 15 gives 337.5.
      const float centre = static_cast<float>(row) * (360.0f / static_cast<float>(GetNumberOfSectors()));
      return QString::fromStdString(utilities::FloatToString(centre, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 5,
                                                             true)) +
             QStringLiteral("\u00b0");
    }
    case 1:
      return targetCount > 0 ? GetFixedNumberText(targetMean, m_iDecimals) : QString();
    case 2:
      return GetCountText(targetCount);
    case 3:
      return referenceCount > 0 ? GetFixedNumberText(referenceMean, m_iDecimals) : QString();
    case 4:
      return GetCountText(referenceCount);
    default:
      // Without values on both sides a ratio means nothing, so the cell stays empty. This holds
      // for the total row too.
      if (targetCount == 0 || referenceCount == 0) {
        return {};
      }
      // The total has its own field because r is one past the end of m_afRatios there.
      return GetFixedNumberText(total ? m_result.m_fOverallRatio : m_result.m_afRatios[r], 2);
  }
}

int CGridFormatterSpeedRatioBySector::GetAlignment(int col, int row) const {
  if (row < 0 || col < 0) {
    return 36;
  }
  return col == 0 ? 1 : 34;
}

void CGridFormatterSpeedRatioBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Replaces whatever the vector held. Each range is first column, first row, last column, last
  // row, so each side's label covers its mean and count columns in the upper heading row.
  ranges = {{1, -2, 2, -2}, {3, -2, 4, -2}};
}

platform::ColorRef CGridFormatterSpeedRatioBySector::GetBackgroundColor(int /*col*/, int row) const {
  // Heading rows are negative and therefore take the plain background as well.
  return row < GetNumberOfSectors() ? m_crBackground : m_crHighlight;
}

// ---- Regression ---------------------------------------------------------------------

int CGridFormatterRegressionBySector::GetNumberOfSectors() const {
  // Read from the unit at each call, so the number of rows follows its bins.
  return static_cast<int>(m_pResult->m_aBins.size());
}

QString CGridFormatterRegressionBySector::GetColumnHeadingText(int col, int headingRow) const {
  // Indexed by col + 1 and then by heading row. The empty texts fall on the corner cell and on
  // cells that GetMergedCells joins to a neighbour.
  static constexpr std::array<std::array<const char*, 2>, 6> kHeadings = {{
      {"", "Sector"},
      {"Sector", "Midpoint (\u00b0)"},
      {"Occurrences", ""},
      {"Regression", "Slope"},
      {"", "Intercept"},
      {"", "R2"},
  }};
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromUtf8(kHeadings[static_cast<std::size_t>(col + 1)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterRegressionBySector::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Here the summary is named in the row heading and its column 0 stays blank, the reverse of the
  // speed ratio table.
  return row == GetNumberOfSectors() ? QStringLiteral("All") : GetRowNumberText(row);
}

int CGridFormatterRegressionBySector::GetColumnWidth(int col) const {
  static constexpr std::array<int, 6> kWidths = {38, 62, 70, 55, 55, 55};
  return col >= -1 && col < GetNumberOfColumns() ? kWidths[static_cast<std::size_t>(col + 1)] : 60;
}

QString CGridFormatterRegressionBySector::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Must come before the bin lookup, since this row is one past the last bin. Only the total count
  // is shown.
  if (row == GetNumberOfSectors()) {
    return col == 1 ? GetCountText(m_pResult->m_iTotalCount) : QString();
  }
  const auto& bin = m_pResult->m_aBins[static_cast<std::size_t>(row)];
  const auto& fit = bin.m_Regression;
  switch (col) {
    case 0:
      // The decimals are worked out from all midpoints together, so every row of the column shows
      // the same number of them. Midpoints 0, 90, 180 and 270 need none.
      return GetFixedNumberText(bin.m_fSectorMidpoint, static_cast<int>(utilities::GetDecimalPlacesNeededForValues(
                                                           m_pResult->GetSectorMidpoints(), 7)));
    case 1:
      return GetCountText(fit.m_iCount);
    default: {
      // A sector of fewer than two pairs (or without spread) has no line.
      const std::array<float, 3> values = {fit.m_fSlope, fit.m_fIntercept, fit.m_fR2};
      return GetFigureText(fit.GetOutcome(), values[static_cast<std::size_t>(col - 2)], 3);
    }
  }
}

int CGridFormatterRegressionBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 && row == GetNumberOfRows() - 1 ? 1 : 2;
}

void CGridFormatterRegressionBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{2, -2, 4, -2}, {1, -2, 1, -1}};
}

// The row must be a valid sector index; the callers check that first. A count equal to the minimum
// is enough: with a minimum of 20, 10 fails and 20 passes.
bool CGridFormatterRegressionBySector::HasTooFewPoints(int row) const {
  const std::int64_t minimum = m_pResult->m_Settings.m_iMinimumCount;
  const std::uint64_t count = m_pResult->m_aBins[static_cast<std::size_t>(row)].m_Regression.m_iCount;
  // A minimum of zero or less switches the test off. It is checked before the cast because -1
  // would turn into a huge unsigned number and fail every sector.
  return minimum > 0 && count < static_cast<std::uint64_t>(minimum);
}

// Needs a valid sector row, like HasTooFewPoints. An R2 equal to the minimum passes.
bool CGridFormatterRegressionBySector::HasTooLowR2(int row) const {
  // A NaN R2 fails too.
  return !(m_pResult->m_aBins[static_cast<std::size_t>(row)].m_Regression.m_fR2 >= m_pResult->m_Settings.m_fMinimumR2);
}

platform::ColorRef CGridFormatterRegressionBySector::GetTextColor(int col, int row) const {
  if (row >= 0 && row < GetNumberOfSectors() && (col == 2 || col == 3)) {
    // Failing either threshold greys both slope and intercept, whereas the background marks only
    // the figure that failed. With 30 points and an R2 of 0.5 against 20 and 0.9, the line is grey
    // and only the R2 is flagged.
    return HasTooFewPoints(row) || HasTooLowR2(row) ? m_crGrey : m_crText;
  }
  return m_crText;
}

platform::ColorRef CGridFormatterRegressionBySector::GetBackgroundColor(int col, int row) const {
  // Handled first so that the summary row never reaches the bin lookups below; the row >= 0 test
  // does the same for the heading rows.
  if (row >= GetNumberOfSectors()) {
    return m_crHighlight;
  }
  if (row >= 0 && ((col == 1 && HasTooFewPoints(row)) || (col == 4 && HasTooLowR2(row)))) {
    return m_crFlag;
  }
  return m_crBackground;
}

}  // namespace ui
