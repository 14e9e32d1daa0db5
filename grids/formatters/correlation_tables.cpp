/*
 * Presents correlation results as three grids: by sector, as a matrix of column pairs, and as a
 * list of pairs with distances. The sector grid reads its unit on every call, whereas the matrix
 * looks up its pairs and the list takes its entries once, in the constructor. Negative columns and
 * rows address headings in alignments and merged ranges, while the heading text methods count
 * heading rows and heading columns from 0 at the outer edge. Cell text outside a grid is empty.
 */
#include "grids/formatters/correlation_tables.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/statistics/r_squared.h"
#include "engine/vocabulary/site/site_not_known.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CRSquared;

namespace {

// The unit's step as "10 min".
QString GetTimeStepText(const aeolyx_engine_lib::CVizadivaCorrelationMatrix& unit) {
  // The preferences are read on each call, so a heading follows a later change of them; the sector
  // label style, by contrast, is taken once in the constructor.
  return QString::fromStdString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(
      unit.m_TimeContext.GetTimeStep() * 1000, ' ', false));
}

}  // namespace

// ---- By sector ----------------------------------------------------------------------

CGridFormatterCorrelationBySector::CGridFormatterCorrelationBySector(
    const aeolyx_engine_lib::CVizadivaCorrelationBySector& unit, bool showDominant)
    : m_sectorLabelStyle(aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()),
      m_bShowDominant(showDominant),
      m_crDominant(platform::MakeColorRef(235, 243, 254)),
      m_pUnit(&unit) {}

int CGridFormatterCorrelationBySector::GetNumberOfSectors() const {
  return static_cast<int>(m_pUnit->m_aSectors.size());
}

// The 2 stands for the closing rows, all sectors and all data. Twelve sectors give 14 rows, or 15
// with the dominant row.
int CGridFormatterCorrelationBySector::GetNumberOfRows() const {
  return GetNumberOfSectors() + (m_bShowDominant ? 1 : 0) + 2;
}

// Single place that maps a row index to its meaning; text, tooltip and colour all go through it,
// so a change of row order belongs here and in GetNumberOfRows.
CGridFormatterCorrelationBySector::ERow CGridFormatterCorrelationBySector::GetRowKind(int row) const {
  const int sectors = GetNumberOfSectors();
  if (row < 0 || row >= GetNumberOfRows()) {
    return ERow::NONE;
  }
  if (row < sectors) {
    return ERow::SECTOR;
  }
  // Counts from the row after the optional dominant one. With 12 sectors and that row shown, rows
  // 12, 13 and 14 give -1, 0 and 1; without it, rows 12 and 13 give 0 and 1, so DOMINANT cannot
  // come up.
  const int after = row - sectors - (m_bShowDominant ? 1 : 0);
  if (after < 0) {
    return ERow::DOMINANT;
  }
  return after == 0 ? ERow::ALL_SECTORS : ERow::ALL_DATA;
}

// The default also takes ERow::NONE, so a caller must rule out rows outside the grid first, as
// GetCellText does.
CRSquared CGridFormatterCorrelationBySector::GetRowResult(int row) const {
  switch (GetRowKind(row)) {
    case ERow::SECTOR:
      return m_pUnit->m_aSectors[static_cast<std::size_t>(row)];
    case ERow::DOMINANT:
      return m_pUnit->GetDominantSectorsRSquared().m_RSquared;
    case ERow::ALL_SECTORS:
      return m_pUnit->m_AllSectors;
    default:
      return m_pUnit->m_AllData;
  }
}

QString CGridFormatterCorrelationBySector::GetColumnHeadingText(int col, int headingRow) const {
  // Entry 0 belongs to the row heading column -1, hence the col + 1 below. A further column needs
  // an entry here and in kWidths, or the index would run past the end.
  static constexpr std::array<const char*, 5> kHeadings = {"#", "Sector", "Timesteps", "Frequency (%)", "R2"};
  if (headingRow != 0 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  return QString::fromLatin1(kHeadings[static_cast<std::size_t>(col + 1)]);
}

QString CGridFormatterCorrelationBySector::GetRowHeadingText(int row, int headingCol) const {
  // Sectors are numbered from 1 although rows count from 0; the summary rows carry no number.
  return headingCol == 0 && GetRowKind(row) == ERow::SECTOR
             ? QString::fromStdString(utilities::IntToString(row + 1, false))
             : QString();
}

int CGridFormatterCorrelationBySector::GetColumnWidth(int col) const {
  static constexpr std::array<int, 5> kWidths = {25, 95, 65, 85, 50};
  if (col >= -1 && col < GetNumberOfColumns()) {
    return kWidths[static_cast<std::size_t>(col + 1)];
  }
  return CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterCorrelationBySector::GetCellText(int col, int row) const {
  const ERow kind = GetRowKind(row);
  if (kind == ERow::NONE || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const CRSquared result = GetRowResult(row);
  switch (col) {
    case 0:
      switch (kind) {
        case ERow::SECTOR:
          return QString::fromStdString(
              aeolyx_engine_lib::GetSectorLabel(row, GetNumberOfSectors(), m_sectorLabelStyle));
        case ERow::DOMINANT:
          // Singular for exactly one sector; an empty list reads as plural.
          return m_pUnit->GetDominantSectors().size() == 1 ? QStringLiteral("Dominant sector")
                                                           : QStringLiteral("Dominant sectors");
        case ERow::ALL_SECTORS:
          return QStringLiteral("All sectors");
        default:
          return QStringLiteral("All data");
      }
    case 1:
      return GetCountText(result.m_iCount);
    case 2: {
      // The share is taken of the steps with a valid direction. All data also counts steps without
      // one, so its share could exceed 100 % and is left blank.
      if (kind == ERow::ALL_DATA) {
        return {};
      }
      // No share of no concurrent step, all sectors' 100 % among them.
      const std::uint64_t all = m_pUnit->m_AllSectors.m_iCount;
      if (all == 0) {
        return {};
      }
      // Converted to float before the division, which would otherwise drop the fraction: 150 of
      // 600 steps give 25.00.
      const float frequency = static_cast<float>(result.m_iCount) * 100.0f / static_cast<float>(all);
      return GetFixedNumberText(kind == ERow::ALL_SECTORS ? 100.0f : frequency, m_iDecimalsFrequency);
    }
    default:
      // Below the minimum only the R2 is withheld; the count stays visible and shows why. The
      // summary rows follow the same rule.
      return result.m_iCount >= m_pUnit->m_iMinCount
                 ? GetPairsRSquaredText(result.m_fRSquared, result.m_iCount, m_iDecimalsR2)
                 : QString();
  }
}

QString CGridFormatterCorrelationBySector::GetCellTooltip(int /*col*/, int row) const {
  switch (GetRowKind(row)) {
    case ERow::DOMINANT:
      return QStringLiteral("The most frequent sector(s), totaling 50% frequency or at most 1/4 of sectors");
    case ERow::ALL_SECTORS:
      return QStringLiteral("Includes every time step containing valid speeds AND valid direction");
    case ERow::ALL_DATA:
      return QStringLiteral("Includes every time step containing valid speed values");
    default:
      return {};
  }
}

int CGridFormatterCorrelationBySector::GetAlignment(int col, int row) const {
  // Rows are tested before columns, so the corner above the row numbers is aligned as a column
  // heading.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col == 0 ? 1 : 34;
}

platform::ColorRef CGridFormatterCorrelationBySector::GetBackgroundColor(int /*col*/, int row) const {
  switch (GetRowKind(row)) {
    case ERow::DOMINANT:
      return m_crDominant;
    case ERow::ALL_SECTORS:
      return m_crHighlight;
    case ERow::ALL_DATA:
      return m_crHighlightShade1;
    case ERow::SECTOR: {
      // Sector rows are tinted only while the dominant row is shown, in the same colour, so that
      // the reader sees which sectors it sums up. The unit lists dominant sectors by the
      // zero-based index that the rows use.
      if (m_bShowDominant) {
        const std::vector<std::uint64_t> dominant = m_pUnit->GetDominantSectors();
        if (std::find(dominant.begin(), dominant.end(), static_cast<std::uint64_t>(row)) != dominant.end()) {
          return m_crDominant;
        }
      }
      return m_crBackground;
    }
    default:
      return m_crBackground;
  }
}

// ---- The matrix ---------------------------------------------------------------------

CGridFormatterCorrelationMatrix::CGridFormatterCorrelationMatrix(
    const aeolyx_engine_lib::CVizadivaCorrelationMatrix& unit, const std::vector<aeolyx_engine_lib::TriKey>& keys,
    bool showR2)
    : m_bShowR2(showR2), m_pUnit(&unit), m_akColumns(unit.GetMatrixColumns(keys)) {
  // The unit gives only a name and a count per dataset, so positions come from a running sum:
  // counts of 3 and 2 become columns 0 to 2 and 3 to 4. This holds as long as the groups follow
  // the order of m_akColumns.
  int first = 0;
  for (const auto& [name, count] : unit.GetDatasetGroups(m_akColumns)) {
    m_aGroups.push_back({name, first, first + static_cast<int>(count) - 1});
    first += static_cast<int>(count);
  }
  // Looked up once here, so that painting a cell needs no search. The table holds pointers to the
  // unit's results, which must stay in place while the formatter is in use.
  m_apPairs.reserve(m_akColumns.size() * m_akColumns.size());
  for (const aeolyx_engine_lib::TriKey& row : m_akColumns) {
    for (const aeolyx_engine_lib::TriKey& col : m_akColumns) {
      m_apPairs.push_back(unit.FindEntry(row, col));
    }
  }
}

// Null means either a position outside the matrix, headings included, or a pair without a result;
// callers treat both as an empty cell.
const CRSquared* CGridFormatterCorrelationMatrix::GetPair(int col, int row) const {
  const int n = GetNumberOfColumns();
  if (col < 0 || col >= n || row < 0 || row >= n) {
    return nullptr;
  }
  // The table is stored row by row: with 4 columns, row 1 and column 2 is entry 6.
  return m_apPairs[static_cast<std::size_t>(row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(col)];
}

// Null for an index inside a group but past its start, which leaves the dataset name in the first
// cell of the merged range alone. Rows and columns share the groups because both run over
// m_akColumns.
const CGridFormatterCorrelationMatrix::SGroup* CGridFormatterCorrelationMatrix::FindGroupStartingAt(int index) const {
  for (const SGroup& group : m_aGroups) {
    if (group.m_iFirst == index) {
      return &group;
    }
  }
  return nullptr;
}

QString CGridFormatterCorrelationMatrix::GetColumnHeadingText(int col, int headingRow) const {
  if (col >= GetNumberOfColumns() || col < -2) {
    return {};
  }
  // Both row heading columns carry the same caption, in the lowest heading row.
  if (col < 0) {
    return headingRow == 2 ? QStringLiteral("Data Column") : QString();
  }
  switch (headingRow) {
    case 0:
      // The title is merged over the full width, so column 0 alone supplies its text.
      if (col != 0) {
        return {};
      }
      return m_bShowR2 ? QStringLiteral("r2 (") + GetTimeStepText(*m_pUnit) + QStringLiteral(" time steps)")
                       : QStringLiteral("Concurrent ") + GetTimeStepText(*m_pUnit) + QStringLiteral(" Time Steps");
    case 1: {
      const SGroup* group = FindGroupStartingAt(col);
      return group != nullptr ? utilities::ToCString(group->m_sName) : QString();
    }
    case 2:
      return utilities::ToCString(m_pUnit->GetColumnLabel(m_akColumns[static_cast<std::size_t>(col)]));
    default:
      return {};
  }
}

QString CGridFormatterCorrelationMatrix::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (headingCol == 0) {
    const SGroup* group = FindGroupStartingAt(row);
    return group != nullptr ? utilities::ToCString(group->m_sName) : QString();
  }
  return headingCol == 1 ? utilities::ToCString(m_pUnit->GetColumnLabel(m_akColumns[static_cast<std::size_t>(row)]))
                         : QString();
}

QString CGridFormatterCorrelationMatrix::GetCellText(int col, int row) const {
  const CRSquared* pair = GetPair(col, row);
  if (pair == nullptr) {
    return {};
  }
  return m_bShowR2 ? GetPairsRSquaredText(pair->m_fRSquared, pair->m_iCount, m_iDecimalsR2)
                   : GetCountText(pair->m_iCount);
}

int CGridFormatterCorrelationMatrix::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col == -2) {
    return 33;
  }
  return col == -1 ? 1 : 2;
}

void CGridFormatterCorrelationMatrix::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Assigning drops whatever the caller's vector held. Row -3 is the title and row -2 the dataset
  // names; the column labels in row -1 stay unmerged.
  ranges = {{0, -3, GetNumberOfColumns() - 1, -3}};
  for (const SGroup& group : m_aGroups) {
    // A group of one column has nothing to merge. A group over columns 0 to 2 adds {0, -2, 2, -2}
    // above the columns and {-2, 0, -2, 2} beside the rows.
    if (group.m_iLast > group.m_iFirst) {
      ranges.push_back({group.m_iFirst, -2, group.m_iLast, -2});
      ranges.push_back({-2, group.m_iFirst, -2, group.m_iLast});
    }
  }
}

platform::ColorRef CGridFormatterCorrelationMatrix::GetRSquaredColor(float rSquared) {
  if (rSquared <= 0.5f) {
    return platform::MakeColorRef(255, 255, 255);
  }
  // Hue and saturation come from this green and stay in the low 16 bits; its own lightness is
  // replaced below.
  const std::uint32_t green = utilities::RGBToHSL(platform::MakeColorRef(66, 170, 66));
  // Falls in a straight line from 255 at an R2 of 0.5, which meets the white above without a jump,
  // through 198 at 0.8 to 160 at 1. The clamp keeps the value within the one byte it is shifted
  // into.
  const long lightness = std::clamp(std::lround(350.0 - 190.0 * static_cast<double>(rSquared)), 0L, 255L);
  return utilities::HSLToRGB((green & 0xFFFF) | (static_cast<std::uint32_t>(lightness) << 16));
}

platform::ColorRef CGridFormatterCorrelationMatrix::GetBackgroundColor(int col, int row) const {
  const CRSquared* pair = GetPair(col, row);
  // Columns without a concurrent step have no R2 to shade.
  if (!m_bShowR2 || pair == nullptr || pair->m_iCount == 0) {
    return m_crBackground;
  }
  return GetRSquaredColor(pair->m_fRSquared);
}

// ---- Against distance ---------------------------------------------------------------

CGridFormatterCorrelationVsDistance::CGridFormatterCorrelationVsDistance(
    const aeolyx_engine_lib::CVizadivaCorrelationMatrix& unit, const std::vector<aeolyx_engine_lib::TriKey>& keys)
    : m_pUnit(&unit), m_aPairs(unit.GetPairEntries(keys)) {}

QString CGridFormatterCorrelationVsDistance::GetColumnHeadingText(int col, int headingRow) const {
  // Column 1 passes this check but ends in the default branch, since the heading of column 0
  // covers it.
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  const bool top = headingRow == 0;
  switch (col) {
    case -1:
      return top ? QString() : QStringLiteral("#");
    case 0:
      return top ? QStringLiteral("Data Columns") : QString();
    case 2:
      return top ? QStringLiteral("Distance") : QStringLiteral("(km)");
    case 3:
      return top ? QStringLiteral("Correlation (") + GetTimeStepText(*m_pUnit) + QStringLiteral(" time steps)")
                 : QStringLiteral("R2");
    case 4:
      return top ? QString() : QStringLiteral("Time Steps");
    default:
      return {};
  }
}

QString CGridFormatterCorrelationVsDistance::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows() ? GetRowNumberText(row) : QString();
}

int CGridFormatterCorrelationVsDistance::GetColumnWidth(int col) const {
  if (col == -1) {
    return 35;
  }
  return col == 0 || col == 1 ? 180 : 80;
}

QString CGridFormatterCorrelationVsDistance::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const aeolyx_engine_lib::SCorrelationMatrixEntry& pair = m_aPairs[static_cast<std::size_t>(row)];
  switch (col) {
    case 0:
      return utilities::ToCString(pair.m_sRowLabel);
    case 1:
      return utilities::ToCString(pair.m_sColumnLabel);
    // Tested before formatting, because a distance that is not finite has no number to show.
    case 2:
      // Between sites of which one was never located: no distance.
      if (!std::isfinite(pair.m_fDistanceKm)) {
        return QString::fromUtf8(aeolyx_engine_lib::kSiteNotKnownText);
      }
      return GetFixedNumberText(pair.m_fDistanceKm, m_iDecimalsDistance);
    case 3:
      // The count goes along with the R2 so that a pair without a concurrent step can be left
      // empty.
      return GetPairsRSquaredText(pair.m_RSquared.m_fRSquared, pair.m_RSquared.m_iCount, m_iDecimalsR2);
    default:
      return GetCountText(pair.m_RSquared.m_iCount);
  }
}

int CGridFormatterCorrelationVsDistance::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col == 0 || col == 1 ? 1 : 2;
}

void CGridFormatterCorrelationVsDistance::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The first range is a block of two columns by both heading rows for the pair's labels. The
  // second puts the correlation title over the R2 and its time steps, whose own captions stay in
  // row -1.
  ranges = {{0, -2, 1, -1}, {3, -2, 4, -2}};
}

// The comparison is strict: with the default minimum of 6, a pair of 5 steps is dimmed and one of
// 6 is not. The range check keeps heading rows undimmed and guards the index. The minimum is read
// on each call, so a changed value applies from the next query.
bool CGridFormatterCorrelationVsDistance::IsDimmed(int row) const {
  return row >= 0 && row < GetNumberOfRows() &&
         m_aPairs[static_cast<std::size_t>(row)].m_RSquared.m_iCount < m_nMinimumTimeSteps;
}

platform::ColorRef CGridFormatterCorrelationVsDistance::GetTextColor(int /*col*/, int row) const {
  // Text and background both ask IsDimmed, so a thin pair changes in both or in neither; its
  // figures remain readable as text.
  return IsDimmed(row) ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterCorrelationVsDistance::GetBackgroundColor(int /*col*/, int row) const {
  return IsDimmed(row) ? m_crNearWhite : m_crBackground;
}

}  // namespace ui
