/*
 * Fills a table with one summary row per visible column of a dataset. Generate checks the dataset,
 * its frame and the column list before it clears the old rows, then passes each column to
 * MakeColumnSummary with extended statistics and reports its progress to the receiver.
 */
#include "engine/analysis/statistics/summaries/data_columns_summary.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"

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
  m_aRows.clear();
  m_aRows.reserve(columns.size());
  // The total is the number of columns, so the loop must make exactly one step per column.
  callbacks::CProgressTask task(GetReceiver(), "CVizadivaDataColumns::Generate", columns.size(),
                                callbacks::kDefaultProgressIntervalMs);
  for (const CDataColumn* column : columns) {
    // Stepping before the work means that the count includes the column in progress, not just
    // finished ones.
    task.Step();
    m_aRows.push_back(MakeColumnSummary(*column, settings.m_FilterCriteria, true, GetReceiver()));
  }
  return true;
}

}  // namespace aeolyx_engine_lib
