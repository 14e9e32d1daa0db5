#pragma once
// A cache of coefficients of determination between a column and candidate
// columns of any dataset, under one filter: gap filling across datasets
// asks it, per column to fill, for the candidates ranked by R2 to choose
// its predictors. Each coefficient is computed once for the life of the
// unit, which must be rebuilt when the data or the filter change.

#include <memory>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/r_squared.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CWorkbook;

class CVizadivaCorrelationAcrossDatasets : public CVizadiva {
 public:
  using SCorrelation = std::pair<TriKey, CRSquared>;
  struct SEntry {
    TriKey m_key;
    std::vector<SCorrelation> m_aCorrelations;  // in the order computed
  };

  explicit CVizadivaCorrelationAcrossDatasets(const CFilterCriteria& filter);
  ~CVizadivaCorrelationAcrossDatasets() override;

  // The column's pairs, highest R2 first (after UpdateCorrelations); empty
  // when the column key does not resolve.
  std::vector<SCorrelation> GetCorrelations(const CWorkbook& workbook, const TriKey& key,
                                            const std::vector<TriKey>& candidates,
                                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  // R2 and count of each candidate not yet cached that resolves, on the
  // column's grid under the filter (both values squared Pearson on their
  // common steps, directions unwrapped against the column's); candidates
  // that do not resolve are tried again next time. True when a pair was
  // added; false also when the column key does not resolve.
  bool UpdateCorrelations(const CWorkbook& workbook, const TriKey& key, const std::vector<TriKey>& candidates,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  // The key's entry, appended empty when missing.
  SEntry& FindOrAddEntry(const TriKey& key);

  std::vector<SEntry> m_cache;  // in the order of first use
  CFilterCriteria m_filter;
};

}  // namespace aeolyx_engine_lib
