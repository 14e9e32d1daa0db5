#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"

#include <optional>

#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"

namespace aeolyx_engine_lib {
CVizadivaDataRecoveryStatsAcrossWorkbook::
    ~CVizadivaDataRecoveryStatsAcrossWorkbook() = default;

bool CVizadivaDataRecoveryStatsAcrossWorkbook::AddCoverageInfo(
    const CDataCoverageInfo &row) {
  m_eColumnType = 0;
  return CVizadivaDataRecoveryStats::AddCoverageInfo(row);
}

bool CVizadivaDataRecoveryStatsAcrossWorkbook::Generate(
    const CWorkbook &workbook, const std::vector<std::string> &datasetIDs,
    const CFilterCriteria &filter, std::int32_t columnType,
    bool useFilterRange) {
  m_sRowHeading = "Dataset";
  m_eColumnType = columnType;
  Reset(filter);
  const CWorkbookQuery query(&workbook);
  // Each dataset's primary keys; across datasets every row is of the one
  // chain of the steps at which all of them pass the filter, on one grid
  // (the filter's, else the first dataset's), and its possible steps are
  // counted on that grid too.
  std::vector<std::vector<CDataColumn *>> primary;
  std::vector<TriKey> sharedKeys;
  for (const std::string &id : datasetIDs) {
    const CDataFrame *frame = GetCurrentFrame(workbook, id);
    primary.push_back(frame != nullptr
                          ? CDataFrameQuery(frame).GetPrimaryColumns(columnType)
                          : std::vector<CDataColumn *>());
    const std::vector<TriKey> keys = GetTriKeys(primary.back());
    sharedKeys.insert(sharedKeys.end(), keys.begin(), keys.end());
  }
  std::optional<CSegmentChain> shared;
  if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS &&
      !sharedKeys.empty()) {
    shared = GetFilteredSegmentChainForKeys(workbook, sharedKeys, filter, GetReceiver());
  }
  const CFilterCriteria possibleFilter =
      shared ? GetFilterReadOnGridOf(filter, *shared) : filter;
  for (std::size_t i = 0; i < datasetIDs.size(); ++i) {
    const CDataFrame *frame = GetCurrentFrame(workbook, datasetIDs[i]);
    if (frame == nullptr) {
      continue;
    }
    // Alone, every figure of the row is of the dataset's steps on the grid
    // the filter names (its own where it names none), whatever grid the
    // columns the filter reads are on.
    const bool hasData = !primary[i].empty();
    CSegmentChain chain(*frame);
    if (hasData) {
      chain = shared ? *shared
                     : GetFilteredSegmentChain(*frame, GetColumnIDs(primary[i]),
                                               filter, GetReceiver());
    }
    CDateRange range = frame->GetDateRange();
    if (useFilterRange) {
      const bool overlap =
          filter.GetTimeCriterion().m_dateRangeFilter.m_iDateMode ==
          CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD;
      range = overlap ? query.GetCommonDateRange(workbook.GetDatasetIDs(true))
                      : CDateRange(filter.GetSelectionStart(*frame),
                                   filter.GetSelectionEnd(*frame));
    }
    CDataCoverageInfo row(
        frame->GetMetadata().m_sNickname,
        static_cast<std::int32_t>(frame->GetMetadata().m_crColor), range);
    row.Update(chain);
    row.SetPossibleSteps(
        GetPossibleStepsChain(*frame, possibleFilter, GetReceiver()));
    row.m_bValid = hasData;
    m_aCoverage.push_back(std::move(row));
  }
  // No dataset listed, no range: an empty list would make the queries span
  // every dataset, the inactive ones too.
  if (datasetIDs.empty()) {
    return true;
  }
  m_DateRange = useFilterRange ? m_pFilter->GetDateRangeForWorkbook(
                                     workbook, workbook.GetDatasetIDs(true))
                               : query.GetOverallDateRange(datasetIDs);
  return true;
}

bool CVizadivaDataRecoveryStatsAcrossWorkbook::GenerateForWorkbook(
    const CWorkbook &workbook) {
  return Generate(workbook, workbook.GetDatasetIDs(true),
                  CFilterCriteria(workbook), 0, true);
}

} // namespace aeolyx_engine_lib
