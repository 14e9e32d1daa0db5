/*
 * Fills a matrix of time-step counts, one row per column and one entry per flag, under a filter.
 * Generate resolves the dataset's frame, Calculate picks the visible columns, and
 * CountFlaggedTimeSteps does the counting and is the only step that writes results. Each stage
 * returns false before anything is written, so a failed call leaves the earlier labels, flags and
 * counts in place.
 */
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {

CVizadivaFlaggedData::~CVizadivaFlaggedData() = default;

bool CVizadivaFlaggedData::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return false;
  }
  return Calculate(*dataset->m_pDataFrame, settings.m_FilterCriteria, true);
}

bool CVizadivaFlaggedData::Calculate(const CDataFrame& frame, const CFilterCriteria& filter, bool includeCalculated) {
  CColumnExpression expression;
  expression.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  expression.m_eVisibilityFilter = EColumnVisibilityFilter::VISIBLE;
  expression.m_eOriginFilter = includeCalculated ? EColumnOriginFilter::ANY : EColumnOriginFilter::STATIC;
  // The expression selects by visibility and origin only, so columns of every measurement type can
  // become rows.
  const std::vector<CDataColumn*> found = CColumnFinderDF(&frame).FindColumns(expression);
  return CountFlaggedTimeSteps(frame, filter, frame.FindColumnsByIDs(GetColumnIDs(found)));
}

bool CVizadivaFlaggedData::CountFlaggedTimeSteps(const CDataFrame& frame, const CFilterCriteria& filter,
                                                 const std::vector<CDataColumn*>& columns) {
  if (columns.empty()) {
    return false;
  }
  // The flags come from the columns being counted, so a flag that is registered in the frame but
  // carried by none of them gets no entry.
  const std::vector<CFlag> flags =
      frame.GetFlagManager().GetFlagsInColumns(std::vector<const CDataColumn*>(columns.begin(), columns.end()), true);
  m_asColumnLabels.assign(columns.size(), std::string());
  m_asFlagIDs.assign(flags.size(), std::string());
  m_Counts.Resize(columns.size(), flags.size());
  for (std::size_t j = 0; j < flags.size(); ++j) {
    m_asFlagIDs[j] = flags[j].m_sFlagID;
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    m_asColumnLabels[i] = columns[i]->GetLabel(false);
    for (std::size_t j = 0; j < flags.size(); ++j) {
      // Each cell evaluates the filter anew for its own column and flag, so the work grows with
      // columns times flags. A step carrying two flags is counted in both entries.
      m_Counts(i, j) = static_cast<std::int32_t>(
          GetStepsCarryingFlag(*columns[i], flags[j].m_sFlagID, filter, GetReceiver()).GetNumberOfTimeSteps());
    }
  }
  // Cleared last, once labels, flag IDs and counts all belong to the same call.
  SetDirty(false);
  return true;
}

}  // namespace aeolyx_engine_lib
