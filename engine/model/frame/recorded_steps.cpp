/*
 * Unites the cached valid-value chains of a frame's uncalculated columns, and falls back to the
 * whole grid if there are none.
 */
#include "engine/model/frame/recorded_steps.h"

#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {

CSegmentChain GetRecordedSteps(const CDataFrame& frame, const CDataColumn* written) {
  CSegmentChain recorded(frame);
  bool measured = false;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (column == nullptr || column == written || column->IsCalculated()) {
      continue;
    }
    // Set even if the column holds no valid value: such a frame yields no steps, not all.
    measured = true;
    recorded.Or(*column->GetCache().GetSegmentChain(CDataColumnCache::VALID));
  }
  if (!measured && frame.GetNumberOfTimeSteps() > 0) {
    return CSegmentChain(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
  }
  return recorded;
}

}  // namespace aeolyx_engine_lib
