/*
 * Counts, for each column of a data frame, the time steps that carry each flag, with no filter
 * applied. The three ways to generate the table differ in how they choose columns and flags, and
 * all end in CountFlaggedTimeSteps, which rebuilds the whole table. Row i of the counts belongs to
 * entry i of the column infos, and count column j to flag ID j, so these must be filled together.
 */
#include "engine/analysis/statistics/flags/flagged_records.h"

#include <set>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/settings/shared_label_texts.h"

namespace aeolyx_engine_lib {
namespace {

// Only columns of static origin are returned; the caller decides on hidden ones and on the order,
// which becomes the order of the table's rows.
std::vector<CDataColumn*> FindMeasuredColumns(const CDataFrame& frame, bool withHidden, EColumnSortOrder order) {
  CColumnExpression expression;
  expression.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  expression.m_eOriginFilter = EColumnOriginFilter::STATIC;
  expression.m_eVisibilityFilter = withHidden ? EColumnVisibilityFilter::ANY : EColumnVisibilityFilter::VISIBLE;
  expression.m_eSortOrder = order;
  return CColumnFinderDF(&frame).FindColumns(expression);
}

// Ascending by plain text comparison, with the pseudo-flag.
std::vector<std::string> GetFlagIDsIn(const CDataFrame& frame, const std::vector<const CDataColumn*>& columns) {
  const std::set<std::string> ids = frame.GetFlagManager().GetFlagIDsInColumns(columns, true);
  return std::vector<std::string>(ids.begin(), ids.end());
}

std::int64_t CountFlaggedSteps(const CDataColumn& column, const std::string& flagID) {
  // A stored chain is used first, even under the pseudo-flag's ID. A flag the column does not
  // carry falls through to 0.
  if (const CSegmentChain* chain = column.GetFlaggedSegments().FindChain(flagID)) {
    return chain->GetNumberOfTimeSteps();
  }
  if (flagID == kUnflaggedDataFlagID) {
    // The cached chain is copied because Not changes it in place. Steps without a value carry no
    // flag either, so they are taken out: 100 unflagged steps of which 10 are missing count as 90.
    CSegmentChain unflagged = *column.GetCache().GetSegmentChain(CDataColumnCache::UNFLAGGED);
    unflagged.Not(*column.GetCache().GetSegmentChain(CDataColumnCache::MISSING));
    return unflagged.GetNumberOfTimeSteps();
  }
  return 0;
}

}  // namespace

CVizadivaFlaggedRecords::~CVizadivaFlaggedRecords() = default;

void CVizadivaFlaggedRecords::Clear() {
  m_aColumns.clear();
  m_asFlagIDs.clear();
  m_counts.Clear();
}

bool CVizadivaFlaggedRecords::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    // A failure here empties the table, so no counts of another dataset stay behind.
    Clear();
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  // The flags come from all columns, hidden ones included, while the rows are the visible static
  // ones. A flag used only on a hidden column thus appears with zeros.
  const std::vector<CDataColumn*> all = frame.GetColumns();
  const std::vector<std::string> flagIDs = GetFlagIDsIn(frame, {all.begin(), all.end()});
  return GenerateForColumnIDs(frame, GetColumnIDs(FindMeasuredColumns(frame, false, EColumnSortOrder::NONE)), flagIDs);
}

bool CVizadivaFlaggedRecords::GenerateForDataFrame(const CDataFrame& frame, bool showHiddenColumns) {
  const std::vector<CDataColumn*> found = FindMeasuredColumns(frame, showHiddenColumns, EColumnSortOrder::DISPLAY_ORDER);
  const std::vector<const CDataColumn*> columns(found.begin(), found.end());
  return CountFlaggedTimeSteps(columns, GetFlagIDsIn(frame, columns));
}

bool CVizadivaFlaggedRecords::GenerateForColumnIDs(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                                   const std::vector<std::string>& flagIDs) {
  const std::vector<CDataColumn*> found = frame.FindColumnsByIDs(columnIDs);
  return CountFlaggedTimeSteps({found.begin(), found.end()}, flagIDs);
}

bool CVizadivaFlaggedRecords::CountFlaggedTimeSteps(const std::vector<const CDataColumn*>& columns,
                                                    const std::vector<std::string>& flagIDs) {
  // Clearing comes first, so flagIDs must not be the table's own list. Without columns the table
  // stays empty and its dirty flag unchanged.
  Clear();
  if (columns.empty()) {
    return false;
  }
  m_asFlagIDs = flagIDs;
  m_counts.Resize(columns.size(), flagIDs.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const CDataColumn& column = *columns[i];
    // The reference holds for this pass only, since the next emplace_back may move the entries.
    SColumnInfo& info = m_aColumns.emplace_back();
    info.m_sLabel = column.GetLabel(false);
    info.m_iColor = GetDisplayColor(column);
    info.m_iTypeColor = GetMeanTypeColor(column);
    for (std::size_t j = 0; j < flagIDs.size(); ++j) {
      m_counts(i, j) = static_cast<std::int32_t>(CountFlaggedSteps(column, flagIDs[j]));
    }
  }
  SetDirty(false);
  return true;
}

}  // namespace aeolyx_engine_lib
