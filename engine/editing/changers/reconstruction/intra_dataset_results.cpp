#include "engine/editing/changers/reconstruction/intra_dataset_results.h"

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

CStatsDataColumn GetRecordStats(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  const bool bSpeedMean = column != nullptr && column->GetMeasurementType() == EMeasurementType::HWS &&
                          column->GetSubtype() == static_cast<std::int32_t>(EMeasurementSubtype::MEAN);
  return frame.GetSpy().GetColumnStats(columnID, filter, bSpeedMean);
}

void RecordIntraDatasetResults(SReconstructionResultsIntraDataset& results, std::int32_t kind, const CDataFrame& frame,
                               const std::string& columnID, const CFilterCriteria& filter,
                               const CStatsDataColumn& before, const CSegmentChain& filled, bool withStatistics) {
  results.m_iKind = kind;
  results.m_statsBefore = before;
  results.m_filledSteps = filled;
  if (!withStatistics) {
    return;
  }
  results.m_statsAfter = GetRecordStats(frame, columnID, filter);
  results.m_statsInserted = GetRecordStats(frame, columnID, CFilterCriteria(filled));
}

}  // namespace aeolyx_engine_lib
