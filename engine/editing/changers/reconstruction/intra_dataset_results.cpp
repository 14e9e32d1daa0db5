#include "engine/editing/changers/reconstruction/intra_dataset_results.h"

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/views/data_frame_spy.h"

namespace aeolyx_engine_lib {

void RecordIntraDatasetResults(SReconstructionResultsIntraDataset& results, std::int32_t kind, const CDataFrame& frame,
                               const std::string& columnID, const CFilterCriteria& filter,
                               const CStatsDataColumn& before, const CSegmentChain& filled, bool withStatistics) {
  results.m_iKind = kind;
  results.m_statsBefore = before;
  results.m_filledSteps = filled;
  if (!withStatistics) {
    return;
  }
  results.m_statsAfter = frame.GetSpy().GetColumnStats(columnID, filter, false);
  results.m_statsInserted = frame.GetSpy().GetColumnStats(columnID, CFilterCriteria(filled), false);
}

}  // namespace aeolyx_engine_lib
