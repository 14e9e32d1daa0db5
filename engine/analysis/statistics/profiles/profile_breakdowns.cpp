#include "engine/analysis/statistics/profiles/profile_breakdowns.h"

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

bool SplitByDirectionSectors(const CDataFrame& frame, const TriKey& directionColumn, const CFilterCriteria& filter,
                             std::uint64_t sectors, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                             CSegmentChain& withDirection, std::vector<CSegmentChain>& sectorChains) {
  // The direction column's steps in the filter's period with its flags,
  // split in one pass into those with a direction from 0 up to but
  // excluding 360 and their sectors. The value conditions are left to the
  // profiles, which apply the whole filter to their division's steps: so no
  // pass over the record tests them for the split alone.
  CFilterCriteria withoutConditions(filter);
  withoutConditions.ClearDataCriteria();
  withoutConditions.m_sectorCriteria.m_aSectors.clear();
  CSegmentChain filtered;
  const CDataColumn* column = nullptr;
  if (CDataFrameQuery(&frame).AreKeysOfThisDataset({directionColumn})) {
    filtered = GetFilteredSegmentChain(frame, {directionColumn.m_sColumnID}, withoutConditions, receiver);
    // The chain lies on the filter's grid: the directions are read there.
    const CDataColumn* own = frame.FindColumnByID(directionColumn.m_sColumnID);
    column = own != nullptr ? FindColumnOnFilterGrid(*own, withoutConditions, receiver) : nullptr;
  } else {
    const CWorkbook* workbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
    if (workbook == nullptr) {
      return false;
    }
    filtered = GetFilteredSegmentChainForKeys(*workbook, {directionColumn}, withoutConditions, receiver);
    column = workbook->GetResampledDataColumn(directionColumn, filtered);
  }
  if (column == nullptr) {
    withDirection = CSegmentChain(static_cast<const ITimeContext&>(filtered));
    sectorChains.clear();
    return true;
  }
  SplitSegmentChainByDirection(*column, filtered, sectors, withDirection, sectorChains);
  return true;
}

}  // namespace aeolyx_engine_lib
