/*
 * Resolves a key in two stages, dataset and revision to a frame, then frame to column, and passes
 * a null from the first stage straight through the second.
 */
#include "engine/analysis/statistics/base/column_of_key.h"

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

CDataFrame* FindFrameOfKeyRevision(const CWorkbook& workbook, const TriKey& key) {
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  // The null test must stay first, as the revision is asked of the dataset.
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return nullptr;
  }
  return dataset->GetDataFrame(key.m_sRevisionID);
}

const CDataColumn* FindColumnOfKeyRevision(const CWorkbook& workbook, const TriKey& key) {
  const CDataFrame* frame = FindFrameOfKeyRevision(workbook, key);
  return frame != nullptr ? frame->FindColumnByTriKey(key) : nullptr;
}

}  // namespace aeolyx_engine_lib
