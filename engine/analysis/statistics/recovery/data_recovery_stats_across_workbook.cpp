#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"

#include <algorithm>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"

namespace aeolyx_engine_lib {
namespace {

std::vector<TriKey> GetPrimaryColumnKeys(const CDataFrame& frame, std::int32_t type) {
  return GetTriKeys(CDataFrameQuery(&frame).GetPrimaryColumns(type));
}

}  // namespace

CVizadivaDataRecoveryStatsAcrossWorkbook::~CVizadivaDataRecoveryStatsAcrossWorkbook() = default;

bool CVizadivaDataRecoveryStatsAcrossWorkbook::AddCoverageInfo(const CDataCoverageInfo& row) {
  m_eColumnType = 0;
  return CVizadivaDataRecoveryStats::AddCoverageInfo(row);
}

bool CVizadivaDataRecoveryStatsAcrossWorkbook::Generate(const CWorkbook& workbook,
                                                        const std::vector<std::string>& datasetIDs,
                                                        const CFilterCriteria& filter, std::int32_t columnType,
                                                        bool useFilterRange) {
  m_sRowHeading = "Dataset";
  m_eColumnType = columnType;
  Reset(filter);
  const CWorkbookQuery query(&workbook);
  const bool acrossDatasets = filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS;
  std::vector<std::string> sharing;
  CSegmentChain common;
  if (acrossDatasets) {
    std::vector<TriKey> keys;
    for (const std::string& id : datasetIDs) {
      const CDataFrame* frame = GetCurrentFrame(workbook, id);
      const std::vector<TriKey> primary =
          frame != nullptr ? GetPrimaryColumnKeys(*frame, columnType) : std::vector<TriKey>();
      if (!primary.empty()) {
        keys.insert(keys.end(), primary.begin(), primary.end());
        sharing.push_back(id);
      }
    }
    if (!keys.empty()) {
      common = GetFilteredSegmentChainForKeys(workbook, keys, filter, GetReceiver());
    }
  }
  for (const std::string& id : datasetIDs) {
    CDataset* dataset = workbook.GetDataset(id);
    const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
    if (frame == nullptr) {
      continue;
    }
    CSegmentChain chain(*frame);
    bool hasData = false;
    if (acrossDatasets) {
      if (std::find(sharing.begin(), sharing.end(), id) != sharing.end()) {
        chain = common;
        hasData = true;
      }
    } else if (const std::vector<TriKey> keys = GetPrimaryColumnKeys(*frame, columnType); !keys.empty()) {
      chain = GetFilteredSegmentChainForKeys(workbook, keys, filter, GetReceiver());
      hasData = true;
    }
    // The frame on the chain's grid; the frame itself when that grid has
    // none made.
    const CDataFrame* onGrid = dataset->GetResampledDataFrame(chain);
    if (onGrid == nullptr) {
      onGrid = frame;
    }
    CDateRange range = frame->GetDateRange();
    if (useFilterRange) {
      const bool overlap = filter.GetTimeCriterion().m_dateRangeFilter.m_iDateMode ==
                           CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD;
      range = overlap && onGrid->GetDataset() != nullptr && onGrid->GetDataset()->m_pWorkbook != nullptr
                  ? query.GetCommonDateRange(workbook.GetDatasetIDs(true))
                  : CDateRange(filter.GetSelectionStart(*onGrid), filter.GetSelectionEnd(*onGrid));
    }
    CDataCoverageInfo row(frame->GetMetadata().m_sNickname, static_cast<std::int32_t>(frame->GetMetadata().m_crColor),
                          range);
    row.Update(chain);
    row.SetPossibleSteps(GetPossibleStepsChain(*onGrid, filter, GetReceiver()));
    row.m_bValid = hasData;
    m_aCoverage.push_back(std::move(row));
  }
  // No dataset listed, no range: an empty list would make the queries span
  // every dataset, the inactive ones too.
  if (datasetIDs.empty()) {
    return true;
  }
  m_DateRange = useFilterRange ? m_pFilter->GetDateRangeForWorkbook(workbook, workbook.GetDatasetIDs(true))
                               : query.GetOverallDateRange(datasetIDs);
  return true;
}

bool CVizadivaDataRecoveryStatsAcrossWorkbook::GenerateForWorkbook(const CWorkbook& workbook) {
  return Generate(workbook, workbook.GetDatasetIDs(true), CFilterCriteria(workbook), 0, true);
}

}  // namespace aeolyx_engine_lib
