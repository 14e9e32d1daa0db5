#include "engine/io/export/windsim_wws_table.h"

#include <algorithm>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/frequency_table.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

constexpr unsigned kWwsMostEdgeDecimals = 7;

}  // namespace

CVizadivaWindSimWWS::~CVizadivaWindSimWWS() = default;

bool CVizadivaWindSimWWS::Calculate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  if (workbook.GetDataColumn(settings.m_kValueColumn) == nullptr ||
      workbook.GetDataColumn(settings.m_kWDColumn) == nullptr) {
    return false;
  }
  SSpeedDirectionValues values;
  // A filter that cannot be evaluated counts no step.
  ReadSpeedsAndDirections(workbook, settings.m_kValueColumn, settings.m_kWDColumn, settings.m_FilterCriteria,
                          GetReceiver(), values);
  return CalculateFromValues(values.m_vSpeeds, values.m_vDirections, settings.m_iSectors, settings.m_BinSettings);
}

bool CVizadivaWindSimWWS::CalculateFromValues(const std::vector<float>& speeds, const std::vector<float>& directions,
                                              std::uint64_t sectors, const CBinSettings& bins) {
  const auto [least, greatest] = speeds.empty() ? std::pair<float, float>(0.0f, 0.0f)
                                                : std::pair<float, float>(*std::min_element(speeds.begin(), speeds.end()),
                                                                          *std::max_element(speeds.begin(), speeds.end()));
  if (!CalculateBinEdges(least, greatest, 5, 100, bins, m_vBinEdges) || m_vBinEdges.size() < 2) {
    m_vBinEdges.clear();
    return false;
  }
  m_nSectors = sectors;
  const std::size_t binCount = GetBins();
  std::vector<std::uint64_t> counts(binCount * sectors, 0);
  std::vector<std::uint64_t> sectorCounts(sectors, 0);
  m_nCount = speeds.size();
  const float first = m_vBinEdges[0];
  const float width = m_vBinEdges[1] - m_vBinEdges[0];
  for (std::size_t i = 0; i < speeds.size() && i < directions.size() && sectors > 0; ++i) {
    const float position = (speeds[i] - first) / width;
    const std::size_t bin = position <= 0.0f ? 0 : std::min(static_cast<std::size_t>(position), binCount - 1);
    const std::size_t sector = GetDirectionSectorOr<std::size_t>(directions[i], sectors, 0);
    ++counts[bin * sectors + sector];
    ++sectorCounts[sector];
  }
  const double total = static_cast<double>(m_nCount);
  m_vFrequencies.assign(counts.size(), 0.0f);
  m_vSectorFrequencies.assign(sectors, 0.0f);
  if (m_nCount > 0) {
    std::transform(counts.begin(), counts.end(), m_vFrequencies.begin(),
                   [total](std::uint64_t n) { return static_cast<float>(static_cast<double>(n) / total); });
    std::transform(sectorCounts.begin(), sectorCounts.end(), m_vSectorFrequencies.begin(),
                   [total](std::uint64_t n) { return static_cast<float>(static_cast<double>(n) / total); });
  }
  m_nBinEdgeDecimals = std::max<std::int32_t>(
      1, static_cast<std::int32_t>(utilities::GetDecimalPlacesNeededForValues(m_vBinEdges, kWwsMostEdgeDecimals)));
  return true;
}

std::string CVizadivaWindSimWWS::GetBinLowerEdgeText(std::size_t bin) const {
  return bin < GetBins() ? utilities::FormatFixed(m_vBinEdges[bin], m_nBinEdgeDecimals) : std::string();
}

std::string CVizadivaWindSimWWS::GetBinUpperEdgeText(std::size_t bin) const {
  return bin < GetBins() ? utilities::FormatFixed(m_vBinEdges[bin + 1], m_nBinEdgeDecimals) : std::string();
}

float CVizadivaWindSimWWS::GetFrequency(std::size_t bin, std::size_t sector) const {
  return bin < GetBins() && sector < m_nSectors ? m_vFrequencies[bin * m_nSectors + sector] : 0.0f;
}

float CVizadivaWindSimWWS::GetSectorFrequency(std::size_t sector) const {
  return sector < m_nSectors ? m_vSectorFrequencies[sector] : 0.0f;
}

}  // namespace aeolyx_engine_lib
