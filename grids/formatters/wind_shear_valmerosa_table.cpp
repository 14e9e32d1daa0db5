/*
 * Lays the sector results of several datasets out in one table: a triple of steps, exponent and
 * roughness per dataset, then the height pair columns of the datasets in the same order. The
 * constructor works out the pair columns once, and the column count, the lookups, the headings and
 * the merged ranges rely on them, so a change in the number of datasets or pairs calls for a new
 * formatter. The values themselves are read from the caboodle at each query. A cell goes from its
 * column to the dataset, from there to the breakdown, and then to the profile of its row.
 */
#include "grids/formatters/wind_shear_valmerosa_table.h"

#include <string>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileBySector;

namespace {

// About three significant digits, trailing zeros dropped, then "m".
QString PairHeightText(float height) {
  // Gives "60.5m" for 60.5, "0.125m" for 0.125 and "1,235m" for 1234.6.
  return QString::fromStdString(utilities::FormatWithDecimalsNeeded(height, 2)) + QLatin1Char('m');
}

}  // namespace

// For two datasets with 3 and 1 pairs the triples take columns 0 to 5, the first dataset's pairs 6
// to 8 and the second's column 9.
CGridFormatterWindShearProfileBySectorValmerosaCaboodle::CGridFormatterWindShearProfileBySectorValmerosaCaboodle(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle& caboodle)
    : m_pCaboodle(&caboodle) {
  int first = m_iColumnsPerDataset * GetNumberOfDatasets();
  for (const auto& entry : m_pCaboodle->m_lstVizadivas) {
    const auto pairs = entry.m_Vizadiva.m_aHeightPairs.size();
    // A dataset without pairs gets a last column one before its first, such as 7 and 6. The ends
    // thus never decrease along the list, which the column count and the search by column depend
    // on.
    m_aHeightPairColumns.push_back({pairs, first, first + static_cast<int>(pairs) - 1});
    first += static_cast<int>(pairs);
  }
}

int CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetNumberOfDatasets() const {
  return static_cast<int>(m_pCaboodle->m_lstVizadivas.size());
}

// The first dataset sets the sector rows for the whole table. A dataset with fewer sector profiles
// shows blanks in the rows it lacks. With a count of 0 the two summary rows remain, as rows 0 and
// 1.
int CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetNumberOfSectors() const {
  if (m_pCaboodle->m_lstVizadivas.empty()) {
    return 0;
  }
  const auto* pSettings = m_pCaboodle->m_lstVizadivas.front().m_Vizadiva.m_BySector.m_Profile.GetSettings();
  return pSettings == nullptr ? 0 : static_cast<int>(pSettings->m_iSectors);
}

int CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetNumberOfColumns() const {
  // Holds even if the last dataset has no pairs: with 1 and 0 pairs the last entry ends at column
  // 6, so there are 7 columns.
  return m_aHeightPairColumns.empty() ? 0 : m_aHeightPairColumns.back().m_iLastColumn + 1;
}

int CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetDatasetOfColumn(int col) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return -1;
  }
  if (col < m_iColumnsPerDataset * GetNumberOfDatasets()) {
    // With two datasets, column 4 gives 4 / 3 = 1, the second dataset.
    return col / m_iColumnsPerDataset;
  }
  for (std::size_t d = 0; d < m_aHeightPairColumns.size(); ++d) {
    // Takes the first dataset whose pair columns reach this far. One without pairs is passed over,
    // because its end is no further than that of the columns before it.
    if (m_aHeightPairColumns[d].m_iLastColumn >= col) {
      return static_cast<int>(d);
    }
  }
  return -1;
}

// The dataset must be the one GetDatasetOfColumn gives for this column; the index is not checked
// here.
const CVizadivaWindShearProfileBySector* CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetBreakdown(
    int col, int dataset) const {
  const auto& unit = m_pCaboodle->m_lstVizadivas[static_cast<std::size_t>(dataset)].m_Vizadiva;
  if (col < m_iColumnsPerDataset * GetNumberOfDatasets()) {
    return &unit.m_BySector;
  }
  // Should the column lie before the dataset's first pair column, the negative difference becomes
  // a huge unsigned number and fails the size check, so the answer is null.
  const auto pair = static_cast<std::size_t>(col - m_aHeightPairColumns[static_cast<std::size_t>(dataset)].m_iFirstColumn);
  return pair < unit.m_aHeightPairs.size() ? &unit.m_aHeightPairs[pair].m_BySector : nullptr;
}

QString CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetPairHeightsText(int col, int dataset) const {
  const auto& unit = m_pCaboodle->m_lstVizadivas[static_cast<std::size_t>(dataset)].m_Vizadiva;
  const auto pair = static_cast<std::size_t>(col - m_aHeightPairColumns[static_cast<std::size_t>(dataset)].m_iFirstColumn);
  if (pair >= unit.m_aHeightPairs.size()) {
    return {};
  }
  // The upper height comes first here, as in "80m / 60m"; the table of a single unit writes the
  // lower one first.
  return PairHeightText(unit.m_aHeightPairs[pair].m_fUpperHeight) + QStringLiteral(" / ") +
         PairHeightText(unit.m_aHeightPairs[pair].m_fLowerHeight);
}

QString CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Direction Sector") : QString();
  }
  const int dataset = GetDatasetOfColumn(col);
  if (dataset < 0 || headingRow < 0 || headingRow > 2) {
    return {};
  }
  const QString name = utilities::ToCString(m_pCaboodle->GetVizadivaName(static_cast<std::size_t>(dataset)));
  if (col >= m_iColumnsPerDataset * GetNumberOfDatasets()) {
    // A title is given to the first column of its span; the others stay empty because
    // GetMergedCells joins them to it.
    const bool first = col == m_aHeightPairColumns[static_cast<std::size_t>(dataset)].m_iFirstColumn;
    switch (headingRow) {
      case 0:
        return first ? name + QStringLiteral(" Two-Height Shear Parameters") : QString();
      case 1:
        return first ? QStringLiteral("Power Law Exponent") : QString();
      default:
        return GetPairHeightsText(col, dataset);
    }
  }
  switch (col % m_iColumnsPerDataset) {
    case 0:
      return headingRow == 0 ? name : headingRow == 1 ? QStringLiteral("Time") : QStringLiteral("Steps");
    case 1:
      return headingRow == 0 ? QString() : headingRow == 1 ? QStringLiteral("Power Law") : QStringLiteral("Exponent");
    default:
      return headingRow == 0 ? QString()
                             : headingRow == 1 ? QStringLiteral("Surface") : QStringLiteral("Roughness (m)");
  }
}

QString CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetRowHeadingText(int row, int /*headingCol*/) const {
  const int sectors = GetNumberOfSectors();
  if (row >= 0 && row < sectors) {
    return utilities::ToCString(aeolyx_engine_lib::GetSectorLabel(
        row, sectors, aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings()));
  }
  // The summary rows follow directly after the sectors: with 4 sectors they are rows 4 and 5.
  if (row == sectors) {
    return QStringLiteral("All Sectors");
  }
  return row == sectors + 1 ? QStringLiteral("All Data") : QString();
}

int CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetColumnWidth(int col) const {
  // Negative columns are dealt with before the remainder below, which would otherwise pick a
  // triple's width for them.
  if (col < 0) {
    return col == -1 ? 95 : 80;
  }
  if (col >= m_iColumnsPerDataset * GetNumberOfDatasets()) {
    return 80;
  }
  switch (col % m_iColumnsPerDataset) {
    case 0:
      return 65;
    case 1:
      return 75;
    default:
      return 90;
  }
}

QString CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetCellText(int col, int row) const {
  const int dataset = GetDatasetOfColumn(col);
  if (dataset < 0) {
    return {};
  }
  const CVizadivaWindShearProfileBySector* pBreakdown = GetBreakdown(col, dataset);
  // A null breakdown also leaves the profile null, so the return below covers both and pBreakdown
  // can be dereferenced afterwards.
  const CVizadivaWindShearProfile* pProfile =
      pBreakdown == nullptr ? nullptr : GetSectorRowProfile(*pBreakdown, GetNumberOfSectors(), row);
  if (pProfile == nullptr) {
    return {};
  }
  // A height pair's column holds its exponent.
  const bool pairColumn = col >= m_iColumnsPerDataset * GetNumberOfDatasets();
  // Position 1 of a triple is the exponent, which is what a pair column shows. In a triple the
  // remainder gives the position: column 5 is 5 % 3 = 2, the roughness. The breakdown's profile of
  // all data goes along with the row's.
  return GetShearTripleCellText(*this, pairColumn ? 1 : col % m_iColumnsPerDataset, *pProfile, pBreakdown->m_Profile);
}

void CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (int d = 0; d < GetNumberOfDatasets(); ++d) {
    const int first = m_iColumnsPerDataset * d;
    // The second dataset's name, for example, spans columns 3 to 5 of the top heading row, which
    // is row -3 in a range.
    ranges.push_back({first, -3, first + m_iColumnsPerDataset - 1, -3});
    const SHeightPairColumns& pairs = m_aHeightPairColumns[static_cast<std::size_t>(d)];
    // A dataset without height pairs has no columns to span.
    if (pairs.m_nPairs > 0) {
      ranges.push_back({pairs.m_iFirstColumn, -3, pairs.m_iLastColumn, -3});
      ranges.push_back({pairs.m_iFirstColumn, -2, pairs.m_iLastColumn, -2});
    }
  }
}

platform::ColorRef CGridFormatterWindShearProfileBySectorValmerosaCaboodle::GetBackgroundColor(int /*col*/,
                                                                                               int row) const {
  // The shade follows the row alone, so triples and pair columns look alike across a summary row.
  const int sectors = GetNumberOfSectors();
  if (row == sectors) {
    return m_crHighlight;
  }
  return row == sectors + 1 ? m_crHighlightShade1 : m_crBackground;
}

}  // namespace ui
