/*
 * Bins several columns on one common set of edges so that their distributions can be laid side by
 * side. The value range over all keys gives the edges, then one of two paths finds a column for
 * each key, either on steps shared by all keys or under the filter alone. Both paths add one
 * labelled entry per key and a matching list of columns, which CalculateColumns counts in
 * parallel. Entries, columns and filters are matched by index, so they must keep the order of the
 * keys.
 */
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The smallest minimum and largest maximum of the keys' columns under the
// filter, each read on the filter's grid; 0 to 0 when none is found.
void GetValueRange(const CWorkbook& workbook, const CFilterCriteria& filter, const std::vector<TriKey>& keys,
                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, float& minimum, float& maximum) {
  // The starting extremes are an inverted range that the first column found replaces; without the
  // flag they would reach the bin calculation when no key resolves. Columns of 2 to 20 and 1 to 15
  // give 1 to 20.
  bool found = false;
  minimum = std::numeric_limits<float>::max();
  maximum = std::numeric_limits<float>::lowest();
  for (const TriKey& key : keys) {
    const CDataColumn* column = FindColumnOfKeyRevision(workbook, key);
    const CDataColumn* serving = column != nullptr ? FindColumnOnFilterGrid(*column, filter, receiver) : nullptr;
    // A key without a column on the filter's grid is passed over, so it does not stop the others
    // from setting the range.
    if (serving == nullptr) {
      continue;
    }
    const std::shared_ptr<const CStatsDataColumn> stats = GetCachedStats(serving->GetCache(), filter, false, receiver);
    minimum = std::min(minimum, stats->m_fMin);
    maximum = std::max(maximum, stats->m_fMax);
    found = true;
  }
  if (!found) {
    minimum = 0.0f;
    maximum = 0.0f;
  }
}

std::string GetEntryLabel(const CWorkbook& workbook, const TriKey& key) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  return column != nullptr ? column->GetLabel(true) : std::string();
}

// The colour belongs to the dataset, so two columns of one dataset get the same one. A missing
// dataset or frame gives 0.
std::int32_t GetDatasetColor(const CWorkbook& workbook, const TriKey& key) {
  const CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  return dataset != nullptr && dataset->m_pDataFrame != nullptr
             ? static_cast<std::int32_t>(dataset->m_pDataFrame->GetMetadata().m_crColor)
             : 0;
}

}  // namespace

CVizadivaFrequencyByBinCaboodle::~CVizadivaFrequencyByBinCaboodle() = default;

void CVizadivaFrequencyByBinCaboodle::GenerateVizadivas(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                        const std::vector<TriKey>& keys, const CBinSettings& bins,
                                                        bool removeSeasonalBias) {
  // The flag is decided by the first key alone and is reset on each call. Removing the seasonal
  // bias keeps it false even for a mean horizontal wind speed.
  m_bSpeedMean = false;
  const CDataColumn* first = keys.empty() ? nullptr : workbook.GetDataColumn(keys.front());
  if (first != nullptr && !removeSeasonalBias) {
    m_bSpeedMean = first->GetMeasurementType() == EMeasurementType::HWS &&
                   first->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  }

  float minimum = 0.0f;
  float maximum = 0.0f;
  GetValueRange(workbook, filter, keys, GetReceiver(), minimum, maximum);
  // The edges must be ready before either path below runs, since CalculateColumns passes them to
  // every series.
  CalculateBinEdges(minimum, maximum, kFewestBins, kMostBins, bins, m_afBinEdges);

  // Dropping the earlier entries lets the paths append one entry per key, so that entry i belongs
  // to key i.
  m_aVizadivas.clear();
  m_aVizadivas.reserve(keys.size());
  // Just this mode restricts all keys to common steps; with every other mode each column is
  // counted independently of the rest.
  if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS) {
    GenerateConcurrent(workbook, filter, keys, removeSeasonalBias);
  } else {
    GenerateIndependent(workbook, filter, keys, removeSeasonalBias);
  }

  // The decimals come from the first key's column. If that key finds no column they are 3; if the
  // column states no preference, or there are no keys, they follow the size of the largest value:
  // an order of magnitude of 1 gives 1 decimal, and orders of 2 or more give 0.
  const std::int32_t preferred = first != nullptr ? first->GetPreferredUnits() : -1;
  if (!keys.empty() && first == nullptr) {
    m_iDecimals = 3;
  } else if (preferred >= 0) {
    m_iDecimals = preferred;
  } else {
    m_iDecimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(maximum));
  }
}

void CVizadivaFrequencyByBinCaboodle::GenerateConcurrent(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                         const std::vector<TriKey>& keys, bool removeSeasonalBias) {
  std::vector<const CDataColumn*> columns;
  // One chain for all keys: the steps at which every column passes the
  // filter together, each column read on the chain's grid.
  const CSegmentChain shared = GetFilteredSegmentChainForKeys(workbook, keys, filter, GetReceiver());
  for (const TriKey& key : keys) {
    SLabelledVizadiva& entry = m_aVizadivas.emplace_back();
    // Without a grid the keys share no steps to count.
    const CDataColumn* column = shared.HasTimeGrid() ? workbook.GetResampledDataColumn(key, shared) : nullptr;
    // A column that cannot be used is stored as null, not left out, because skipping it would
    // shift the later columns onto the wrong entries. Its entry keeps its label and colour.
    columns.push_back(column != nullptr && column->GetDataFrame() != nullptr ? column : nullptr);
    entry.m_sLabel = GetEntryLabel(workbook, key);
    entry.m_iColor = GetDatasetColor(workbook, key);
  }
  // Each column gets a filter made from the shared chain, so the series are all counted over the
  // same steps.
  CalculateColumns(columns, std::vector<CFilterCriteria>(columns.size(), CFilterCriteria(shared)), removeSeasonalBias);
}

void CVizadivaFrequencyByBinCaboodle::GenerateIndependent(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                          const std::vector<TriKey>& keys, bool removeSeasonalBias) {
  std::vector<const CDataColumn*> columns;
  for (const TriKey& key : keys) {
    SLabelledVizadiva& entry = m_aVizadivas.emplace_back();
    // A key that resolves to null still takes its place in the list, as in the concurrent path.
    columns.push_back(CVizadivaFrequencyByBin::FindColumnForKey(workbook, key, filter));
    entry.m_sLabel = GetEntryLabel(workbook, key);
    entry.m_iColor = GetDatasetColor(workbook, key);
  }
  // Each column is held to the caller's filter only, so the entries' total counts may differ.
  CalculateColumns(columns, std::vector<CFilterCriteria>(columns.size(), filter), removeSeasonalBias);
}

// The caller must already have added one entry for each column, and filters must be as long as
// columns.
void CVizadivaFrequencyByBinCaboodle::CalculateColumns(const std::vector<const CDataColumn*>& columns,
                                                       const std::vector<CFilterCriteria>& filters,
                                                       bool removeSeasonalBias) {
  // Finding the columns may add resampled ones to the workbook, so it is
  // done one key after another; the counts and fits only read, and the
  // series run side by side (each fit of a long series splits again), so
  // one series' serial steps overlap another's.
  utilities::RunPieces(columns.size(), columns.size() > 1, [&](std::size_t i) {
    // Each piece writes to entry i alone, and the vector does not grow during the run, so the
    // pieces need no lock among themselves. A null column leaves its entry's distribution as
    // constructed.
    if (const CDataColumn* column = columns[i]) {
      m_aVizadivas[i].m_vizadiva.CalculateWithEdges(*column->GetDataFrame(), column->GetID(), filters[i], 1.0f,
                                                    m_afBinEdges, removeSeasonalBias);
    }
  });
}

// Comparing every entry with the first is enough to establish that they all agree; no entries
// count as agreeing. An entry whose column was not found never received the common edges and is
// compared with the bins it was constructed with.
bool CVizadivaFrequencyByBinCaboodle::HaveCommonBins() const {
  if (m_aVizadivas.empty()) {
    return true;
  }
  const CVizadivaFrequencyByBin& first = m_aVizadivas.front().m_vizadiva;
  return std::all_of(m_aVizadivas.begin(), m_aVizadivas.end(), [&first](const SLabelledVizadiva& entry) {
    const CVizadivaFrequencyByBin& unit = entry.m_vizadiva;
    // A unit code of 0 does not tell units apart, so the texts must match as well: two entries
    // with code 0 and the texts "a" and "b" differ. For other codes the text is ignored.
    return unit.HasSameBins(first) && unit.m_iUnits == first.m_iUnits &&
           (first.m_iUnits != 0 || unit.m_sUnits == first.m_sUnits);
  });
}

// The first entry speaks for all of them, which holds only while HaveCommonBins is true. Without
// entries the outputs are 0 and an empty text, never the caller's old values.
void CVizadivaFrequencyByBinCaboodle::GetUnits(std::int32_t& units, std::string& unitsText) const {
  units = 0;
  unitsText.clear();
  if (!m_aVizadivas.empty()) {
    units = m_aVizadivas.front().m_vizadiva.m_iUnits;
    unitsText = m_aVizadivas.front().m_vizadiva.m_sUnits;
  }
}

}  // namespace aeolyx_engine_lib
