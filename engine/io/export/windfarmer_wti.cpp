/*
 * Tabulates two columns linked to a speed column, its turbulence intensity and its standard
 * deviation, over the same speed bins and direction sectors, and answers for single cells.
 * Calculate fills both tables and must have succeeded before a cell is read, since the cell
 * getters index the tables without a check. Turbulence reads a mean and sigma a standard
 * deviation, both through one fallback for thin cells, while counts come back as tabulated.
 */
#include "engine/io/export/windfarmer_wti.h"

#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kFewestSamples = 5.0f;

// Edges 0.5, 1.5, ..., 24.5 and one far above every speed.
std::vector<float> MakeEdges() {
  std::vector<float> edges;
  for (std::size_t i = 0; i < CVizadivaWindFarmerWTI::kBins; ++i) {
    edges.push_back(static_cast<float>(i) + 0.5f);
  }
  // 25 bins need 26 edges; this one closes the last bin, which starts at 24.5.
  edges.push_back(1e9f);
  return edges;
}

// The last row and last column of a table hold the totals over all bins and all sectors. With 3
// samples in the cell and 40 in its bin, the bin's value is returned; with 3 and 4, the whole
// table's, whatever its count.
float CellOrFallback(const CVizadivaStatisticsByBinAndDirection& statistics,
                     const CVizadivaStatisticsByBinAndDirection::CTable& values, std::size_t bin,
                     std::size_t sector) {
  const auto& counts = statistics.m_aafCount;
  const std::size_t allBins = counts.size() - 1;
  const std::size_t allSectors = counts.front().size() - 1;
  if (counts[bin][sector] >= kFewestSamples) {
    return values[bin][sector];
  }
  if (counts[bin][allSectors] >= kFewestSamples) {
    return values[bin][allSectors];
  }
  return values[allBins][allSectors];
}

}  // namespace

bool CVizadivaWindFarmerWTI::Calculate(const CWorkbook& workbook, const CFilterCriteria& filter,
                                       const TriKey& speedKey, const TriKey& directionKey, std::uint64_t sectors) {
  const CDataColumn* speed = workbook.GetDataColumn(speedKey);
  if (speed == nullptr) {
    return false;
  }
  // The column's own turbulence intensity comes first; the calculated one is taken if there is
  // none.
  const CDataColumn* turbulence = speed->GetLinkedColumn(LINK_TO_TI);
  if (turbulence == nullptr) {
    turbulence = speed->GetLinkedColumn(LINK_TO_CALCULATED_TI);
  }
  const CDataColumn* deviation = speed->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD));
  if (turbulence == nullptr || deviation == nullptr) {
    return false;
  }
  const std::vector<float> edges = MakeEdges();
  const TriKey turbulenceKey(speedKey.m_sDatasetID, speedKey.m_sRevisionID, turbulence->GetID());
  const TriKey deviationKey(speedKey.m_sDatasetID, speedKey.m_sRevisionID, deviation->GetID());
  // The second table is not run if the first fails, so after false the two may not match.
  return m_turbulence.Tabulate(workbook, filter, turbulenceKey, directionKey, sectors, speedKey, edges) &&
         m_speedSD.Tabulate(workbook, filter, deviationKey, directionKey, sectors, speedKey, edges);
}

float CVizadivaWindFarmerWTI::GetTurbulencePercent(std::size_t bin, std::size_t sector) const {
  return 100.0f * CellOrFallback(m_turbulence, m_turbulence.m_aafMean, bin, sector);
}

float CVizadivaWindFarmerWTI::GetSigmaOfSigma(std::size_t bin, std::size_t sector) const {
  return CellOrFallback(m_speedSD, m_speedSD.m_aafStdDev, bin, sector);
}

std::uint64_t CVizadivaWindFarmerWTI::GetCount(std::size_t bin, std::size_t sector) const {
  // The cell's own count, even where the turbulence value came from the fallback.
  return static_cast<std::uint64_t>(m_turbulence.m_aafCount[bin][sector]);
}

std::uint64_t CVizadivaWindFarmerWTI::GetSampleCount() const {
  const auto& counts = m_turbulence.m_aafCount;
  // The corner cell is the total over all bins and sectors. An empty table, as before Calculate,
  // gives 0.
  return counts.empty() ? 0 : static_cast<std::uint64_t>(counts.back().back());
}

}  // namespace aeolyx_engine_lib
