/*
 * Builds filtered segment chains over columns of the workbook and measures how well two columns
 * agree. The chain functions first collect the primary columns of the active datasets and then
 * hand their keys to the shared filter builder. The correlation takes a different route: both
 * columns are resampled to one grid, filtered by one chain and compared value by value.
 */
#include <algorithm>

#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The keys of each active dataset's primary column of the type, each
// followed by the dataset's primary columns of the filter's concurrency
// types not yet listed and, when asked, the primary column's associated
// column.
std::vector<TriKey> GetPrimaryColumnKeys(const CWorkbook& workbook, const CFilterCriteria& filter, std::int32_t type,
                                         bool withAssociated) {
  std::vector<TriKey> keys;
  for (const CDataset* dataset : workbook.GetAllDatasets()) {
    // An inactive dataset is treated as having no frame, so the next test drops it.
    const CDataFrame* frame = dataset->m_bActive ? dataset->m_pDataFrame.get() : nullptr;
    const CDataColumn* primary =
        frame != nullptr ? frame->FindColumnByID(CDataFrameQuery(frame).GetPrimaryColumnIDOfType(type)) : nullptr;
    // Without a primary column of the main type, the dataset adds none of its concurrency columns
    // either.
    if (primary == nullptr) {
      continue;
    }
    keys.push_back(primary->GetTriKey());
    for (const std::int32_t concurrent : filter.m_concurrency.m_aMeasurementTypes) {
      const CDataColumn* column = frame->FindColumnByID(CDataFrameQuery(frame).GetPrimaryColumnIDOfType(concurrent));
      // This also covers a concurrency type equal to the main type, whose primary column is
      // already in the list.
      if (column != nullptr && std::find(keys.begin(), keys.end(), column->GetTriKey()) == keys.end()) {
        keys.push_back(column->GetTriKey());
      }
    }
    if (withAssociated) {
      if (const CDataColumn* associated = primary->GetAssociatedColumn()) {
        keys.push_back(associated->GetTriKey());
      }
    }
  }
  return keys;
}

}  // namespace

CRSquared CWorkbookQuery::GetRSquared(const TriKey& first, const TriKey& second, const CFilterCriteria& filter,
                                    const ITimeContext& grid,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  // Both columns must be on the same grid before values are read, because the pairing below goes
  // by index alone.
  const CDataColumn* a = m_pWorkbook->GetResampledDataColumn(first, grid);
  const CDataColumn* b = m_pWorkbook->GetResampledDataColumn(second, grid);
  if (a == nullptr || b == nullptr) {
    return {};
  }
  // The caller's filter stays untouched; a copy takes over the grid so that the chain's steps
  // match the resampled values.
  CFilterCriteria onGrid = filter;
  onGrid.SetTimeContext(grid);
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(*m_pWorkbook, {first, second}, onGrid, receiver);
  // Pairs of values at the same steps: a step at which one column has no
  // value (a filter that does not ask for valid data keeps such steps)
  // gives no pair.
  const std::vector<float> allA = a->GetValues(chain, true);
  const std::vector<float> allB = b->GetValues(chain, true);
  std::vector<float> valuesA;
  std::vector<float> valuesB;
  for (std::size_t i = 0; i < allA.size() && i < allB.size(); ++i) {
    if (allA[i] != MissingValue && allB[i] != MissingValue) {
      valuesA.push_back(allA[i]);
      valuesB.push_back(allB[i]);
    }
  }
  // No pairs means nothing to correlate, and the default result is returned before any statistics
  // run.
  if (valuesA.empty()) {
    return {};
  }
  const CDataColumn* firstColumn = m_pWorkbook->GetDataColumn(first);
  const CDataColumn* secondColumn = m_pWorkbook->GetDataColumn(second);
  // The kind is judged on the workbook's own columns, not on the resampled ones, and both must be
  // directions.
  const bool directions = firstColumn != nullptr && secondColumn != nullptr && IsDirectionMean(*firstColumn) &&
                          IsDirectionMean(*secondColumn);
  // Directions wrap around: 359 and 1 degrees lie 2 degrees apart, though the plain numbers differ
  // by 358.
  const float r = directions ? utilities::GetDirectionCorrelation(valuesA, valuesB)
                             : utilities::GetCorrelation(valuesA, valuesB);
  // Squaring drops the sign, so r of -0.8 and 0.8 both give 0.64. The number of pairs goes along
  // with it.
  return CRSquared(r * r, valuesA.size());
}

CSegmentChain CWorkbookQuery::GetFilteredSegmentChainForPrimaryColumns(const CFilterCriteria& filter,
                                                                     std::int32_t type) const {
  return GetFilteredSegmentChainForKeys(*m_pWorkbook, GetPrimaryColumnKeys(*m_pWorkbook, filter, type, false), filter);
}

// Unlike the version for a given type, this one also brings in each primary direction column's
// associated column, so the filter covers both.
CSegmentChain CWorkbookQuery::GetFilteredSegmentChainForDirections(const CFilterCriteria& filter) const {
  return GetFilteredSegmentChainForKeys(*m_pWorkbook,
                                        GetPrimaryColumnKeys(*m_pWorkbook, filter, ToCode(EMeasurementType::WD), true),
                                        filter);
}

}  // namespace aeolyx_engine_lib
