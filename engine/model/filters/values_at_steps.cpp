#include "engine/model/filters/values_at_steps.h"

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

const CDataColumn* FindColumnOnGrid(const CDataColumn& column, const ITimeContext& grid,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (!grid.GetReferenceDate().IsValid() || grid.GetTimeStep() <= 0 ||
      (frame != nullptr && date_time_functions::AreTimeContextsCompatible(*frame, grid))) {
    return &column;
  }
  CDataset* dataset = frame != nullptr ? frame->GetDataset() : nullptr;
  const CDataFrame* onGrid = dataset != nullptr ? dataset->GetResampledDataFrame(grid, receiver) : nullptr;
  return onGrid != nullptr ? onGrid->FindColumnByID(column.GetID()) : nullptr;
}

std::vector<float> GetValuesAtSteps(const CDataColumn& column, const CSegmentChain& steps, bool keepMissing,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* onGrid = FindColumnOnGrid(column, steps, receiver);
  return onGrid != nullptr ? onGrid->GetValues(steps, keepMissing) : std::vector<float>();
}

std::vector<float> GetFilteredValuesOfColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  return GetValuesAtSteps(column, GetFilteredSegmentChainForColumn(column, filter, receiver), false, receiver);
}

}  // namespace aeolyx_engine_lib
