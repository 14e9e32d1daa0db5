/*
 * Builds one summary row per visible column of the dataset named in the settings, in display
 * order. Generate resolves the dataset and its columns before it touches the rows, then summarises
 * each column under the settings' filter while it steps a progress task on the unit's receiver.
 */
#include "engine/analysis/statistics/data_columns_summary.h"

#include "engine/analysis/statistics/vizadiva_settings.h"
#include "engine/foundation/progress_task.h"
#include "engine/model/column_finder.h"
#include "engine/model/data_frame.h"
#include "engine/model/dataset.h"
#include "engine/model/workbook.h"
#include "engine/vocabulary/column_expression.h"

namespace aeolyx_engine_lib {

CVizadivaDataColumns::~CVizadivaDataColumns() = default;

bool CVizadivaDataColumns::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return false;
  }
  const CColumnExpression visible(settings.m_idDataset, STypeSubtypeKey(), EColumnVisibilityFilter::VISIBLE,
                                  EColumnOriginFilter::ANY, EColumnSortOrder::DISPLAY_ORDER);
  const std::vector<CDataColumn*> columns = CColumnFinderDF(dataset->m_pDataFrame.get()).FindColumns(visible);
  if (columns.empty()) {
    return false;
  }
  // The old rows go only once there are columns to show, so a call that fails on a missing dataset
  // or one without visible columns leaves the previous rows in place.
  m_aRows.clear();
  m_aRows.reserve(columns.size());
  callbacks::CProgressTask task(GetReceiver(), "CVizadivaDataColumns::Generate", columns.size(),
                                callbacks::kDefaultProgressIntervalMs);
  for (const CDataColumn* column : columns) {
    task.Step();
    m_aRows.push_back(MakeColumnSummary(*column, settings.m_FilterCriteria, true, GetReceiver()));
  }
  return true;
}

}  // namespace aeolyx_engine_lib
