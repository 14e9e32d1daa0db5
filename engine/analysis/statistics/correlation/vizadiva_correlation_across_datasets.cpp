/*
 * Ranks candidate columns by how well they explain a target column, keeping the computed
 * coefficients in one entry per target key. GetCorrelations first has UpdateCorrelations add what
 * the entry lacks, then sorts a copy, so the cache itself stays in computation order. The workbook
 * is not part of the key, and no stored pair is refreshed or dropped here.
 */
#include "engine/analysis/statistics/correlation/vizadiva_correlation_across_datasets.h"

#include <algorithm>

#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

CVizadivaCorrelationAcrossDatasets::CVizadivaCorrelationAcrossDatasets(const CFilterCriteria& filter)
    : m_filter(filter) {}

CVizadivaCorrelationAcrossDatasets::~CVizadivaCorrelationAcrossDatasets() = default;

CVizadivaCorrelationAcrossDatasets::SEntry& CVizadivaCorrelationAcrossDatasets::FindOrAddEntry(const TriKey& key) {
  const auto found =
      std::find_if(m_cache.begin(), m_cache.end(), [&key](const SEntry& entry) { return entry.m_key == key; });
  if (found != m_cache.end()) {
    return *found;
  }
  // Appending may reallocate m_cache, so references returned by earlier calls do not survive the
  // addition of a new key.
  m_cache.push_back(SEntry{key, {}});
  return m_cache.back();
}

bool CVizadivaCorrelationAcrossDatasets::UpdateCorrelations(
    const CWorkbook& workbook, const TriKey& key, const std::vector<TriKey>& candidates,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (workbook.GetDataColumn(key) == nullptr) {
    return false;
  }
  SEntry& entry = FindOrAddEntry(key);
  const CWorkbookQuery query(&workbook);
  const CTimeContext grid = query.GetTimeContextOfColumn(key);
  bool added = false;
  for (const TriKey& candidate : candidates) {
    // The search also sees pairs added earlier in this loop, so a candidate listed twice is
    // computed once.
    const bool cached = std::any_of(entry.m_aCorrelations.begin(), entry.m_aCorrelations.end(),
                                    [&candidate](const SCorrelation& pair) { return pair.first == candidate; });
    if (cached || workbook.GetDataColumn(candidate) == nullptr) {
      continue;
    }
    CFilterCriteria filter(m_filter);
    const CTimeContext& own = filter.GetTimeContext();
    const bool ownGrid = own.GetReferenceDate().IsValid() && own.GetTimeStep() > 0;
    // The column's grid replaces a missing or compatible grid of the filter; an incompatible one
    // stays as the filter set it, and an identical one needs no change.
    if ((!ownGrid || date_time_functions::AreTimeContextsCompatible(own, grid)) &&
        !date_time_functions::AreTimeContextsIdentical(own, grid)) {
      filter.SetTimeContext(grid);
    }
    entry.m_aCorrelations.emplace_back(candidate, query.GetRSquared(key, candidate, filter, grid, receiver));
    added = true;
  }
  return added;
}

std::vector<CVizadivaCorrelationAcrossDatasets::SCorrelation> CVizadivaCorrelationAcrossDatasets::GetCorrelations(
    const CWorkbook& workbook, const TriKey& key, const std::vector<TriKey>& candidates,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (workbook.GetDataColumn(key) == nullptr) {
    return {};
  }
  UpdateCorrelations(workbook, key, candidates, receiver);
  std::vector<SCorrelation> ranked = FindOrAddEntry(key).m_aCorrelations;
  // A stable sort keeps candidates of equal R2 in the order they were computed.
  std::stable_sort(ranked.begin(), ranked.end(), [](const SCorrelation& a, const SCorrelation& b) {
    return a.second.m_fRSquared > b.second.m_fRSquared;
  });
  return ranked;
}

}  // namespace aeolyx_engine_lib
