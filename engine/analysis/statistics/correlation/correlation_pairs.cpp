/*
 * Squares the correlation of two columns and keeps the number of values behind it.
 * GetRSquaredOnChain reads both columns at the steps of one chain and hands the lists to
 * GetRSquaredOfValues, which picks the coefficient; DescribeFilter separately records a filter
 * with its text.
 */
#include "engine/analysis/statistics/correlation/correlation_pairs.h"

#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_description.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

std::unique_ptr<SDescribedFilter> DescribeFilter(const CFilterCriteria& filter, const CWorkbook& workbook) {
  auto record = std::make_unique<SDescribedFilter>();
  record->m_Filter = filter;
  record->m_sDescription = DescribeFilterCriteriaForWorkbook(filter, workbook, false);
  return record;
}

CRSquared GetRSquaredOfValues(const std::vector<float>& first, const std::vector<float>& second, bool directions) {
  // Values are paired by position, so the lists must match step for step. A chain for two columns
  // should therefore hold only steps at which both have a value.
  if (first.size() != second.size()) {
    return {};
  }
  const float r =
      directions ? utilities::GetDirectionCorrelation(first, second) : utilities::GetCorrelation(first, second);
  return CRSquared(r * r, first.size());
}

CRSquared GetRSquaredOnChain(const CDataColumn* first, const CDataColumn* second, const CSegmentChain& chain,
                             bool directions) {
  const std::vector<float> a = first != nullptr ? first->GetValues(chain, false) : std::vector<float>();
  const std::vector<float> b = second != nullptr ? second->GetValues(chain, false) : std::vector<float>();
  return GetRSquaredOfValues(a, b, directions);
}

}  // namespace aeolyx_engine_lib
