/*
 * Splits the steps a filter selects into missing and valid ones for each column asked for, then
 * flattens the missing stretches of all columns into one list ordered by time. Two passes share
 * the column entries: the first fills one entry per column found, the second copies each entry's
 * stretches out with the grid they are numbered on. Both lists are rebuilt on each call, so
 * nothing of an earlier run remains.
 */
#include "engine/analysis/statistics/recovery/missing_data.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

CVizadivaMissingData::CMissingDataSegment::~CMissingDataSegment() = default;

CVizadivaMissingData::CMissingDataInOneColumn::~CMissingDataInOneColumn() = default;

CVizadivaMissingData::~CVizadivaMissingData() = default;

bool CVizadivaMissingData::Generate(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                    const CFilterCriteria& filter) {
  ReportStatus("Analyzing missing data", false);
  // The two copies differ in the data requirement alone, so both chains obey the same time, data
  // and flag conditions of the caller's filter.
  CFilterCriteria missing(filter);
  missing.m_iDataRequirement = CFilterCriteria::MISSING_VALUES;
  CFilterCriteria valid(filter);
  valid.m_iDataRequirement = CFilterCriteria::VALID_VALUES;
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaMissingData::Generate", keys.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  m_aMissingDataInColumns.clear();
  m_aMissingDataInColumns.reserve(keys.size());
  for (const TriKey& key : keys) {
    CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {key}, missing, GetReceiver());
    // A key without a column adds no entry, so an entry's index can be lower than its key's. The
    // step below still counts that key, which lets the progress reach keys.size().
    if (const CDataColumn* column = workbook.GetDataColumn(key)) {
      CMissingDataInOneColumn& entry = m_aMissingDataInColumns.emplace_back();
      entry.m_kColumn = key;
      entry.m_sLabel = column->GetLabel(false);
      entry.m_iColor = GetDisplayColor(*column);
      entry.m_SegmentChain = std::move(chain);
      entry.m_CoverageChain = GetFilteredSegmentChainForKeys(workbook, {key}, valid, GetReceiver());
      entry.m_DateRange = column->GetDateRange();
    }
    progress.Step();
  }
  std::size_t segments = 0;
  for (const CMissingDataInOneColumn& entry : m_aMissingDataInColumns) {
    segments += entry.m_SegmentChain.GetSegmentCount();
  }
  m_aMissingDataSegments.clear();
  m_aMissingDataSegments.reserve(segments);
  for (const CMissingDataInOneColumn& entry : m_aMissingDataInColumns) {
    for (const CSegment& segment : entry.m_SegmentChain.GetSegments()) {
      CMissingDataSegment& stretch = m_aMissingDataSegments.emplace_back();
      stretch.m_kColumn = entry.m_kColumn;
      stretch.m_Segment = segment;
      // The segment holds bare step numbers; the stretch keeps its chain's grid so that they can
      // be turned into times without the column entry.
      stretch.m_Grid.SetTimeContext(entry.m_SegmentChain);
    }
  }
  // Columns of datasets that start apart have chains on grids that start
  // apart: step numbers of two chains do not compare.
  std::stable_sort(m_aMissingDataSegments.begin(), m_aMissingDataSegments.end(),
                   [](const CMissingDataSegment& a, const CMissingDataSegment& b) {
                     // Comparing times rather than step numbers orders stretches across grids, and
                     // equal times compare false both ways, which leaves them in key order.
                     return date_time_functions::IsBefore(
                         date_time_functions::GetTimeStamp(a.m_Grid, a.m_Segment.m_iFirst, 0),
                         date_time_functions::GetTimeStamp(b.m_Grid, b.m_Segment.m_iFirst, 0));
                   });
  return true;
}

}  // namespace aeolyx_engine_lib
