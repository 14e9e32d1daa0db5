/*
 * Finds the column that a key names anywhere in the frame's workbook, then derives bin edges from
 * the values it holds at the filtered steps. A caller tests the pointer from FindBinColumn before
 * going on to GetBinEdges, which takes a reference. Failure shows in the results: a null column,
 * or an empty list of edges.
 */
#include "engine/analysis/statistics/profiles/breakdown_bin_column.h"

#include <algorithm>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

SBinColumn FindBinColumn(const CDataFrame& frame, const TriKey& key) {
  SBinColumn found;
  found.m_pWorkbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
  if (found.m_pWorkbook == nullptr) {
    return found;
  }
  CDataset* dataset = found.m_pWorkbook->GetDataset(key.m_sDatasetID);
  // The workbook is already set in the result here, so a null column beside a set workbook means
  // that the key itself found nothing.
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return found;
  }
  try {
    const CDataFrame* owner = dataset->GetDataFrame(key.m_sRevisionID);
    found.m_pColumn = owner != nullptr ? owner->FindColumnByTriKey(key) : nullptr;
  } catch (const callbacks::general_exception&) {
    found.m_pColumn = nullptr;  // a revision that cannot be rebuilt
  }
  found.m_bDirectional = found.m_pColumn != nullptr &&
                         found.m_pColumn->GetType() == ToCode(EMeasurementType::WD) &&
                         found.m_pColumn->GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
  return found;
}

CSegmentChain GetBinEdges(const CDataColumn& column, const CFilterCriteria& filter, std::uint64_t fewestBins,
                          std::uint64_t mostBins, const CBinSettings& settings,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, std::vector<float>& edges) {
  CSegmentChain chain = GetFilteredSegmentChainForColumn(column, filter, receiver);
  const std::vector<float> values = GetValuesAtSteps(column, chain, false, receiver);
  float minimum = 0.0f;
  float maximum = 0.0f;
  // Without values minmax_element would return the end iterator, which must not be dereferenced;
  // both limits then stay 0.
  if (!values.empty()) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    minimum = *low;
    maximum = *high;
  }
  if (!CalculateBinEdges(minimum, maximum, fewestBins, mostBins, settings, edges)) {
    // Drops whatever the list held, so that no stale edges pass for a result; the chain is
    // returned either way.
    edges.clear();
  }
  return chain;
}

}  // namespace aeolyx_engine_lib
