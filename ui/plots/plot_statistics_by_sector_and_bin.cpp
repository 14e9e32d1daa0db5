/*
 * Copies statistics already computed by direction sector and bin into two polar plots, one a
 * surface and the other stacked bars. Both fills go through SectorsByBins, which turns tables
 * indexed bin first into a matrix with sectors as rows and bins as columns. The surface takes the
 * table that m_nStatistic selects, the bars either counts or percentages. SetData reads these
 * public choices when it runs, so a changed choice needs another SetData to show. A unit without
 * sectors or bins leaves the previous values in place.
 */
#include "ui/plots/plot_statistics_by_sector_and_bin.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/foundation/display/axis_scaling.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection;

// N + 1 edges bound N bins, so edges 0, 5, 10 give 2. The size test also keeps the unsigned
// subtraction from wrapping on an empty list.
std::size_t BinCount(const CVizadivaStatisticsByBinAndDirection& unit) {
  return unit.m_afBinEdges.size() < 2 ? 0 : unit.m_afBinEdges.size() - 1;
}

// The unit's table of the statistic, sectors by bins (without the rows and
// columns over all).
aeolyx_engine_lib::CFloatMatrix SectorsByBins(const CVizadivaStatisticsByBinAndDirection& unit,
                                              const CVizadivaStatisticsByBinAndDirection::CTable& table,
                                              bool bMissingWithoutOccurrences) {
  const auto sectors = static_cast<std::size_t>(unit.m_iSectors);
  const std::size_t bins = BinCount(unit);
  aeolyx_engine_lib::CFloatMatrix matrix;
  matrix.Resize(sectors, bins);
  for (std::size_t bin = 0; bin < bins; ++bin) {
    for (std::size_t sector = 0; sector < sectors; ++sector) {
      // Emptiness is judged from the counts whichever table is copied, so the other tables need no
      // marker of their own for a cell without samples.
      const bool bEmpty = unit.m_aafCount[bin][sector] == 0.0f;
      matrix(sector, bin) =
          bMissingWithoutOccurrences && bEmpty ? aeolyx_engine_lib::MissingValue : table[bin][sector];
    }
  }
  return matrix;
}

// The result refers into the unit and must not outlive it. A value without a case of its own, the
// mean included, selects the means.
const CVizadivaStatisticsByBinAndDirection::CTable& TableOf(const CVizadivaStatisticsByBinAndDirection& unit,
                                                           int nStatistic) {
  switch (nStatistic) {
    case WIND_ROSE_OCCURRENCES:
      return unit.m_aafCount;
    case WIND_ROSE_FREQUENCY:
      return unit.m_aafPercent;
    case WIND_ROSE_MINIMUM:
      return unit.m_aafMin;
    case WIND_ROSE_MAXIMUM:
      return unit.m_aafMax;
    case WIND_ROSE_STANDARD_DEVIATION:
      return unit.m_aafStdDev;
    default:
      return unit.m_aafMean;
  }
}

std::string UnitsText(std::int32_t units) { return aeolyx_engine_lib::GetDomainPreferences().GetUnitsText(units); }

}  // namespace

CPlotStatisticsBySectorAndBin::CPlotStatisticsBySectorAndBin() { SetAnalysisStyle(); }

CPlotStatisticsBySectorAndBin::~CPlotStatisticsBySectorAndBin() = default;

void CPlotStatisticsBySectorAndBin::SetData(const CVizadivaStatisticsByBinAndDirection& unit) {
  if (unit.m_iSectors == 0 || BinCount(unit) == 0) {
    return;
  }
  // m_bCountBased has to agree with m_nStatistic, as neither is derived from the other here. While
  // it is true, empty cells keep the table's own number.
  m_values = SectorsByBins(unit, TableOf(unit, m_nStatistic), !m_bCountBased);
  m_surfaceSettings.m_strLegendTitle = m_nStatistic == WIND_ROSE_OCCURRENCES ? ""
                                       : m_nStatistic == WIND_ROSE_FREQUENCY ? "%"
                                                                             : UnitsText(unit.m_iValueUnitsID);
  m_polarSettings.m_strRadialUnits = UnitsText(unit.m_iBinUnitsID);
  m_aClassLimits = unit.m_afBinEdges;
  Refresh();
  update();
}

CPlotFrequencyDistributionBySector::CPlotFrequencyDistributionBySector() {
  SetAnalysisStyle();
  m_polarSettings.m_strTitle = "Banded Rose";
}

CPlotFrequencyDistributionBySector::~CPlotFrequencyDistributionBySector() = default;

void CPlotFrequencyDistributionBySector::SetData(const CVizadivaStatisticsByBinAndDirection& unit) {
  if (unit.m_iSectors == 0 || BinCount(unit) == 0) {
    return;
  }
  // False keeps empty cells at the table's value, because a missing value would enter the sector
  // totals summed below.
  m_values = SectorsByBins(unit, m_bOccurrences ? unit.m_aafCount : unit.m_aafPercent, false);
  m_polarSettings.m_strTitle = "Banded Rose";
  m_polarSettings.m_strRadialUnits = m_bOccurrences ? "" : "%";
  const std::string units = UnitsText(unit.m_iValueUnitsID);
  // Label "Speed" with units "m/s" gives "Speed (m/s)"; if either is empty, the other stands alone
  // without brackets.
  m_surfaceSettings.m_strLegendTitle = unit.m_sValueLabel.empty() ? units
                                       : units.empty()            ? unit.m_sValueLabel
                                                                  : unit.m_sValueLabel + " (" + units + ")";
  m_aClassLimits = unit.m_afBinEdges;
  // The bars are stacked, so the axis must reach the largest sum over a sector's bins, not the
  // largest cell: sectors of 4 + 6 + 2 and 5 + 5 + 0 give 12.
  float largest = 0.0f;
  for (std::size_t sector = 0; sector < m_values.GetRowCount(); ++sector) {
    float total = 0.0f;
    for (std::size_t bin = 0; bin < m_values.GetColumnCount(); ++bin) {
      total += m_values(sector, bin);
    }
    largest = std::max(largest, total);
  }
  ::utilities::GetNiceAxisRange(0.0f, largest, m_fRadialRangeMin, m_fRadialRangeMax);
  Refresh();
  update();
}

}  // namespace ui
