/*
 * Computes r^2 between two columns over three nested selections of steps: those where both pass
 * the filter, those where the direction passes too, and the latter split by direction sector.
 * Generate builds the chains of steps first, turns each into an r^2 with its count, and stores the
 * inputs beside the results for comparison with the next call. The getters compute nothing from
 * the workbook; they work from the stored per-sector list, in which the index is the sector
 * number.
 */
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"

#include <algorithm>
#include <utility>

#include "engine/analysis/statistics/correlation/correlation_pairs.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

// Exactly 360 sectors are still accepted, which puts the centres one degree apart; 361 are
// refused.
constexpr std::uint64_t kMostSectors = 360;

std::string LabelOfKey(const CWorkbook& workbook, const TriKey& key) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  return column != nullptr ? column->GetLabel(true) : std::string();
}

}  // namespace

CVizadivaCorrelationBySector::CVizadivaCorrelationBySector() { Reset(); }

// Defined here because the header only declares SDescribedFilter, and the unique_ptr needs the
// whole type to delete it.
CVizadivaCorrelationBySector::~CVizadivaCorrelationBySector() = default;

// Dropping m_pFilter also disables the early return in Generate, so after a failed run equal
// inputs are worked through again even when the unit is clean.
void CVizadivaCorrelationBySector::Reset() {
  m_AllData = CRSquared();
  m_BothSpeeds.Clear();
  m_AllSectors = CRSquared();
  m_aSectors.clear();
  m_kColumn1 = TriKey();
  m_kColumn2 = TriKey();
  m_kDirectionColumn = TriKey();
  m_sColumn1Label.clear();
  m_sColumn2Label.clear();
  m_sDirectionColumnLabel.clear();
  m_iSectors = 0;
  m_pFilter.reset();
}

bool CVizadivaCorrelationBySector::Generate(const CWorkbook& workbook, const TriKey& column1, const TriKey& column2,
                                            const TriKey& direction, const CFilterCriteria& filter,
                                            std::uint64_t sectors) {
  // Only the inputs are compared, not the values in the columns: changed data goes unnoticed until
  // the dirty flag is set.
  if (!IsDirty() && column1 == m_kColumn1 && column2 == m_kColumn2 && direction == m_kDirectionColumn &&
      sectors == m_iSectors && m_pFilter != nullptr && m_pFilter->m_Filter == filter) {
    return true;
  }
  // Emptied before the checks, so a refused call leaves no results of an earlier run behind.
  Reset();
  CDataset* dataset = workbook.GetDataset(column1.m_sDatasetID);
  if (dataset == nullptr || !dataset->HasRevision(column1.m_sRevisionID) ||
      dataset->GetDataFrame(column1.m_sRevisionID) == nullptr || sectors > kMostSectors) {
    return false;
  }
  // Five steps are taken outside the sector loop and one per sector inside it: 4 sectors make 9.
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaCorrelationBySector", sectors + 5,
                                    callbacks::kDefaultProgressIntervalMs);
  progress.Step();
  const CSegmentChain bothSpeeds = GetFilteredSegmentChainForKeys(workbook, {column1, column2}, filter, GetReceiver());
  progress.Step();
  CSegmentChain withDirection = GetFilteredSegmentChainForKeys(workbook, {direction}, filter, GetReceiver());
  // Intersecting with the speeds' chain keeps the sector counts to steps that also count in
  // m_AllData.
  withDirection.And(bothSpeeds);
  progress.Step();
  // The intersected chain serves as the filter here instead of the caller's, so a step lacking
  // either speed cannot enter a sector.
  const std::vector<CSegmentChain> sectorChains =
      GetSegmentChainsBySectorForKey(workbook, direction, CFilterCriteria(withDirection), sectors, GetReceiver());
  progress.Step();
  // Both columns are fetched for the same chain, so their values pair up step by step. The final
  // false treats them as plain values, not as a pair of directions.
  const auto onChain = [&](const CSegmentChain& chain) {
    return GetRSquaredOnChain(workbook.GetResampledDataColumn(column1, chain),
                              workbook.GetResampledDataColumn(column2, chain), chain, false);
  };
  m_AllData = onChain(bothSpeeds);
  m_BothSpeeds = bothSpeeds;
  progress.Step();
  m_AllSectors = onChain(withDirection);
  m_aSectors.reserve(sectorChains.size());
  for (const CSegmentChain& chain : sectorChains) {
    progress.Step();
    m_aSectors.push_back(onChain(chain));
  }
  m_kColumn1 = column1;
  m_kColumn2 = column2;
  m_kDirectionColumn = direction;
  m_sColumn1Label = LabelOfKey(workbook, column1);
  m_sColumn2Label = LabelOfKey(workbook, column2);
  m_sDirectionColumnLabel = LabelOfKey(workbook, direction);
  m_iSectors = sectors;
  m_pFilter = DescribeFilter(filter, workbook);
  // Marked clean only once results and inputs are all in place; the refusal above leaves the flag
  // as it was.
  SetDirty(false);
  return true;
}

// Ranks the sectors by their share of m_AllSectors and takes them from the top until either limit
// is met.
std::vector<std::uint64_t> CVizadivaCorrelationBySector::GetDominantSectors() const {
  const std::uint64_t n = m_aSectors.size();
  const std::uint64_t total = m_AllSectors.m_iCount;
  std::vector<std::pair<std::uint64_t, float>> shares;
  shares.reserve(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    // Without data every share is 0 instead of a division by zero, and the stable sort then leaves
    // plain sector order.
    const float share = total > 0 ? static_cast<float>(m_aSectors[i].m_iCount) * 100.0f / static_cast<float>(total)
                                  : 0.0f;
    shares.emplace_back(i, share);
  }
  // Equal shares keep sector order.
  std::stable_sort(shares.begin(), shares.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::uint64_t> dominant;
  float sum = 0.0f;
  for (const auto& [sector, share] : shares) {
    dominant.push_back(sector);
    sum += share;
    // Tested after the push, so a non-empty list gives at least one sector: with 3 sectors n / 4
    // is 0 and the first one ends the loop. With 16 sectors and shares of 40 and 15 percent
    // leading, the sum of 55 stops it at two.
    if (sum >= 50.0f || dominant.size() >= n / 4) {
      break;
    }
  }
  return dominant;
}

SDominantSectors CVizadivaCorrelationBySector::GetDominantSectorsRSquared() const {
  SDominantSectors result;
  result.m_iSectorCount = static_cast<std::int64_t>(m_aSectors.size());
  result.m_aiSectors = GetDominantSectors();
  if (result.m_aiSectors.empty()) {
    return result;
  }
  std::vector<float> values;
  std::vector<float> weights;
  for (const std::uint64_t sector : result.m_aiSectors) {
    values.push_back(m_aSectors[sector].m_fRSquared);
    weights.push_back(static_cast<float>(m_aSectors[sector].m_iCount));
    result.m_RSquared.m_iCount += m_aSectors[sector].m_iCount;
  }
  // Counts of 40 and 15 with r^2 of 0.9 and 0.6 give 45 / 55, about 0.82.
  result.m_RSquared.m_fRSquared = utilities::GetWeightedMean(values, weights);
  return result;
}

std::vector<float> CVizadivaCorrelationBySector::GetSectorCentres() const {
  std::vector<float> centres;
  const auto n = static_cast<float>(m_aSectors.size());
  for (std::size_t i = 0; i < m_aSectors.size(); ++i) {
    // Sector 0 is centred on north, not started there: 4 sectors give 0, 90, 180 and 270. With no
    // sectors the loop body, and so the division by n, is not reached.
    centres.push_back(static_cast<float>(i) * (360.0f / n));
  }
  return centres;
}

// Gives the values as computed, even for sectors with fewer than m_iMinCount pairs.
std::vector<float> CVizadivaCorrelationBySector::GetSectorRSquared() const {
  std::vector<float> values;
  values.reserve(m_aSectors.size());
  for (const CRSquared& sector : m_aSectors) {
    values.push_back(sector.m_fRSquared);
  }
  return values;
}

bool CVizadivaCorrelationBySector::GetSectorSeries(std::vector<float>& centres, std::vector<float>& rSquared) const {
  centres.clear();
  rSquared.clear();
  if (m_aSectors.empty()) {
    return false;
  }
  centres = GetSectorCentres();
  for (const CRSquared& sector : m_aSectors) {
    // A thin sector keeps its place with the missing value, so both vectors stay equally long and
    // aligned.
    rSquared.push_back(sector.m_iCount >= m_iMinCount ? sector.m_fRSquared : MissingValue);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
