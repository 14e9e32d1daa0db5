#include "engine/analysis/statistics/longterm/concurrent_data.h"

#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

bool IsMeanDirection(const CDataColumn& column) {
  return column.GetMeasurementType() == EMeasurementType::WD &&
         column.GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
}

// The values of the key's column at every step of the chain, missing ones
// kept in their places; empty without the column.
std::vector<float> GetValuesAtSteps(const CWorkbook& workbook, const TriKey& key, const CSegmentChain& chain,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* column = workbook.GetResampledDataColumn(key, chain, receiver);
  return column != nullptr ? column->GetValues(chain, true) : std::vector<float>();
}

}  // namespace

CConcurrentData::CConcurrentData(const CWorkbook& workbook, const TriKey& target, const TriKey& reference,
                                 const ITimeContext& comparisonGrid, COptionalDateRange restriction,
                                 std::weak_ptr<callbacks::ICallbackReceiver> receiver)
    : m_pChain(std::make_unique<CSegmentChain>(comparisonGrid)) {
  const CDataColumn* targetColumn = workbook.GetDataColumn(target);
  const CDataColumn* referenceColumn = workbook.GetDataColumn(reference);
  if (targetColumn == nullptr || referenceColumn == nullptr) {
    return;
  }
  CFilterCriteria filter(workbook);
  if (workbook.IsLongTermReferenceDataset(target.m_sDatasetID) ||
      workbook.IsLongTermReferenceDataset(reference.m_sDatasetID)) {
    filter.GetTimeCriterionForChange().RestrictToDateRange(CWorkbookQuery(&workbook).GetRestrictedOverallDateRange(
        workbook.m_tLongTermDataStart, workbook.m_tLongTermDataEnd));
  }
  filter.SetTimeContext(comparisonGrid);
  if (restriction.IsSet()) {
    filter.GetTimeCriterionForChange().RestrictToDateRange(restriction.GetRange());
  }
  const CSegmentChain filtered = GetFilteredSegmentChainForKeys(workbook, {target, reference}, filter, receiver);
  KeepPairs(filtered, GetValuesAtSteps(workbook, target, filtered, receiver),
            GetValuesAtSteps(workbook, reference, filtered, receiver));
  if (m_afTarget.size() == m_afReference.size()) {
    const float r = IsMeanDirection(*targetColumn) && IsMeanDirection(*referenceColumn)
                        ? utilities::GetDirectionCorrelation(m_afTarget, m_afReference)
                        : utilities::GetCorrelation(m_afTarget, m_afReference);
    m_fR2 = r * r;
  }
}

void CConcurrentData::KeepPairs(const CSegmentChain& filtered, const std::vector<float>& target,
                                const std::vector<float>& reference) {
  *m_pChain = filtered;
  m_pChain->Clear();
  const std::vector<std::int64_t> steps = filtered.GetTimeStepIndices();
  if (target.size() != steps.size() || reference.size() != steps.size()) {
    return;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (target[i] == MissingValue || reference[i] == MissingValue) {
      continue;
    }
    m_afTarget.push_back(target[i]);
    m_afReference.push_back(reference[i]);
    m_pChain->AppendSegment(CSegment(steps[i], steps[i]));
  }
}

CConcurrentData::CConcurrentData(const CConcurrentData& other)
    : m_pChain(other.m_pChain != nullptr ? std::make_unique<CSegmentChain>(*other.m_pChain) : nullptr),
      m_afTarget(other.m_afTarget),
      m_afReference(other.m_afReference),
      m_fR2(other.m_fR2) {}

CConcurrentData::~CConcurrentData() = default;

}  // namespace aeolyx_engine_lib
