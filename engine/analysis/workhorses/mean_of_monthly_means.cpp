#include "engine/analysis/workhorses/mean_of_monthly_means.h"

#include <vector>

#include "engine/foundation/system/general_exception.h"

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

float GetColumnMeanOfMonthlyMeans(const CDataColumn& column, const CFilterCriteria& filter, bool fractional) {
  const CSegmentChain chain = GetFilteredSegmentChainForColumn(column, filter, {});
  float withFractions = 0.0f;
  float allOrNothing = 0.0f;
  chain.CalculateMeanOfMonthlyMeans(column.GetValues(chain, false), withFractions, allOrNothing);
  return fractional ? withFractions : allOrNothing;
}

void GetMeanOfMonthlyMeans(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                           float& fractional, float& allOrNothing) {
  fractional = 0.0f;
  allOrNothing = 0.0f;
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return;
  }
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {columnID}, filter, {});
  chain.CalculateMeanOfMonthlyMeans(column->GetValues(chain, false), fractional, allOrNothing);
}

float GetMeanOfMonthlyMeansForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                  bool fractional) {
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return 0.0f;
  }
  const CDataFrame* frame = nullptr;
  try {
    frame = dataset->GetDataFrame(key.m_sRevisionID);
  } catch (const callbacks::general_exception&) {
    return 0.0f;  // a revision whose frame cannot be rebuilt
  }
  float withFractions = 0.0f;
  float allOrNothing = 0.0f;
  GetMeanOfMonthlyMeans(*frame, key.m_sColumnID, filter, withFractions, allOrNothing);
  return fractional ? withFractions : allOrNothing;
}

}  // namespace aeolyx_engine_lib
