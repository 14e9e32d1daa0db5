#include "engine/analysis/statistics/recovery/data_recovery_stats.h"

#include <optional>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

using EDateMode = CFilterCriterionTime::CDateRangeFilter::EDateMode;

// Row i stands for columns[i]: without concurrency each row gets the steps
// of its own column, within or across datasets every row the steps at
// which all the columns pass together, `chainOf` (row, columns) counting
// them on the row's own grid. Concurrency within layers asks nothing of a
// single column's recovery, so it counts each column on its own too.
template <typename TColumn, typename FChain>
void UpdateByConcurrency(std::vector<CDataCoverageInfo>& rows, std::int32_t mode,
                         const std::vector<TColumn>& columns, FChain chainOf) {
  const bool together =
      mode == CConcurrencyRequirement::WITHIN_DATASETS || mode == CConcurrencyRequirement::ACROSS_DATASETS;
  if (!together && mode != CConcurrencyRequirement::NONE && mode != CConcurrencyRequirement::WITHIN_LAYERS) {
    return;
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    rows[i].Update(chainOf(i, together ? columns : std::vector<TColumn>{columns[i]}));
  }
}

// All data narrows the unit's period only for one chosen year or month.
bool NarrowsToPeriod(const CFilterCriterionTime& time) {
  if (time.m_dateRangeFilter.m_iDateMode != EDateMode::ALL_DATA) {
    return true;
  }
  const std::vector<CYearMonth>& months = time.m_yearMonths.m_aMonths;
  return months.size() == 1 && (months.front().m_iYear != -1 || months.front().m_iMonthOneIndexed != -1);
}

const CWorkbook* GetWorkbookOf(const CDataFrame& frame) {
  return frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
}

// The period the filter selects over the frame: the active datasets'
// common period in the overlap mode, else its selection's start to end.
CDateRange GetSelectedRange(const CDataFrame& frame, const CFilterCriteria& filter) {
  const CWorkbook* workbook = GetWorkbookOf(frame);
  if (filter.GetTimeCriterion().m_dateRangeFilter.m_iDateMode == EDateMode::OVERLAP_PERIOD && workbook != nullptr) {
    return CWorkbookQuery(workbook).GetCommonDateRange(workbook->GetDatasetIDs(true));
  }
  return CDateRange(filter.GetSelectionStart(frame), filter.GetSelectionEnd(frame));
}

// The steps of the chain's grid that the range touches.
CSmartSegment GetWindow(const CSegmentChain& chain, const CDateRange& range) {
  return chain.HasTimeGrid() ? CSmartSegment(chain, range) : CSmartSegment();
}

}  // namespace

CDataCoverageInfo::CDataCoverageInfo(std::string label, std::int32_t color, const CDateRange& range)
    : m_sLabel(std::move(label)), m_iColor(color), m_DateRange(range) {}

CDataCoverageInfo::~CDataCoverageInfo() = default;

void CDataCoverageInfo::Update(const CSegmentChain& chain) {
  m_Chain = chain;
  const CSmartSegment window = GetWindow(chain, m_DateRange);
  if (window.IsValid()) {
    m_GapChain = chain;
    m_GapChain.InvertWithinWindow(window);
  } else {
    // Inverting within no window would leave the data as the gaps.
    m_GapChain = chain.HasTimeGrid() ? CSegmentChain(chain) : CSegmentChain();
    m_GapChain.Clear();
  }
}

std::uint64_t CDataCoverageInfo::GetPossibleCount() const {
  const CSmartSegment window = GetWindow(m_Chain, m_DateRange);
  if (!window.IsValid()) {
    return 0;
  }
  if (!m_bPossibleStepsGiven) {
    return static_cast<std::uint64_t>(window.GetNumberOfTimeSteps());
  }
  CSegmentChain possible(m_PossibleSteps);
  possible.And(CSegmentChain(window));
  return static_cast<std::uint64_t>(possible.GetNumberOfTimeSteps());
}

void CDataCoverageInfo::SetPossibleSteps(const CSegmentChain& steps) {
  m_PossibleSteps = steps;
  m_bPossibleStepsGiven = true;
  if (!m_Chain.HasTimeGrid() || !steps.HasTimeGrid() || steps.GetReferenceDate() == m_Chain.GetReferenceDate()) {
    return;
  }
  // The row's steps on the same grid anchored elsewhere are taken where
  // they stand; those of another step length say nothing of its steps.
  m_bPossibleStepsGiven =
      steps.GetTimeStep() == m_Chain.GetTimeStep() && m_PossibleSteps.SetReferenceDate(m_Chain.GetReferenceDate());
}

CVizadivaDataRecoveryStats::~CVizadivaDataRecoveryStats() = default;

bool CVizadivaDataRecoveryStats::AddCoverageInfo(const CDataCoverageInfo& row) {
  m_aCoverage.push_back(row);
  return true;
}

void CVizadivaDataRecoveryStats::Reset(const CFilterCriteria& filter) {
  m_DateRange = CDateRange();
  m_aCoverage.clear();
  m_pFilter = std::make_unique<CFilterCriteria>(filter);
}

void CVizadivaDataRecoveryStats::SetDateRange(const CDateRange& range) {
  m_DateRange = range;
  for (CDataCoverageInfo& row : m_aCoverage) {
    row.m_DateRange.Intersect(range, true);
    CSegmentChain steps = row.m_Chain;
    const CSmartSegment window = GetWindow(steps, row.m_DateRange);
    if (window.IsValid()) {
      steps.And(CSegmentChain(window));
    } else {
      steps.Clear();
    }
    row.Update(steps);
  }
}

void CVizadivaDataRecoveryStats::Generate(const CDataFrame& frame, const CFilterCriteria& filter,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  Generate(frame, frame.GetColumnIDs(), filter, receiver);
}

void CVizadivaDataRecoveryStats::Generate(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                          const CFilterCriteria& filter,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  Reset(filter);
  const CDateRange range = filter.GetDateRange(frame);
  const std::vector<std::pair<TriKey, std::uint32_t>> colors = CDataFrameQuery(&frame).GetColumnKeysAndColors(columnIDs);
  for (std::size_t i = 0; i < columnIDs.size(); ++i) {
    const CDataColumn* column = frame.FindColumnByID(columnIDs[i]);
    // A column that is not there keeps a row with the steps the filter gives.
    m_aCoverage.emplace_back(column != nullptr ? column->GetLabel(false) : std::string(),
                             static_cast<std::int32_t>(colors[i].second), range);
  }
  // One chain for all rows when the columns pass together.
  std::optional<CSegmentChain> shared;
  UpdateByConcurrency(m_aCoverage, filter.m_concurrency.m_iMode, columnIDs,
                      [&](std::size_t /*row*/, const std::vector<std::string>& ids) {
                        if (ids.size() != columnIDs.size()) {
                          return GetFilteredSegmentChain(frame, ids, filter, receiver);
                        }
                        if (!shared) {
                          shared = GetFilteredSegmentChain(frame, ids, filter, receiver);
                        }
                        return *shared;
                      });
  const CSegmentChain possible = GetPossibleStepsChain(frame, filter, receiver);
  for (CDataCoverageInfo& row : m_aCoverage) {
    row.SetPossibleSteps(possible);
  }
  if (NarrowsToPeriod(filter.GetTimeCriterion())) {
    SetDateRange(GetSelectedRange(frame, filter));
  }
}

void CVizadivaDataRecoveryStats::GenerateForVisibleColumns(const CDataFrame& frame, const CFilterCriteria& filter,
                                                           std::weak_ptr<callbacks::ICallbackReceiver> receiver) {
  Generate(frame, CDataFrameQuery(&frame).GetVisibleColumnIDs(), filter, receiver);
}

void CVizadivaDataRecoveryStats::Generate(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                          const CFilterCriteria& filter, bool withFrameName,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  Reset(filter);
  const bool several = AreKeysFromSeveralDatasets(keys);
  const std::vector<std::pair<TriKey, std::uint32_t>> colors = CWorkbookQuery(&workbook).GetColumnColors(keys, several);
  std::vector<const CDataFrame*> frames;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const TriKey& key = keys[i];
    const CDataColumn* column = workbook.GetDataColumn(key);
    CDateRange range = column != nullptr ? column->GetDateRange() : CDateRange();
    CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
    const CDataFrame* frame =
        dataset != nullptr && dataset->HasRevision(key.m_sRevisionID) ? dataset->GetDataFrame(key.m_sRevisionID) : nullptr;
    if (frame != nullptr) {
      range = GetSelectedRange(*frame, filter);
    }
    frames.push_back(frame);
    m_aCoverage.emplace_back(column != nullptr ? column->GetLabel(withFrameName || several) : std::string(),
                             static_cast<std::int32_t>(colors[i].second), range);
  }
  // Alone, each row counts its column's steps on its own dataset's grid (a
  // key that names no column the steps the workbook form gives it); when
  // the keys pass together, every row the one chain of their steps on one
  // grid (the filter's, else the grid of the keys' first dataset), and its
  // possible steps on that grid too.
  std::optional<CSegmentChain> together;
  UpdateByConcurrency(m_aCoverage, filter.m_concurrency.m_iMode, keys,
                      [&](std::size_t /*row*/, const std::vector<TriKey>& some) {
                        if (some.size() == keys.size()) {
                          if (!together) {
                            together = GetFilteredSegmentChainForKeys(workbook, some, filter, receiver);
                          }
                          return *together;
                        }
                        const CDataColumn* column = workbook.GetDataColumn(some.front());
                        return column != nullptr ? GetFilteredSegmentChainForColumn(*column, filter, receiver)
                                                 : GetFilteredSegmentChainForKeys(workbook, some, filter, receiver);
                      });
  // The steps each row could hold, on the grid its valid steps lie on.
  const CFilterCriteria possibleFilter = together ? GetFilterReadOnGridOf(filter, *together) : filter;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (frames[i] != nullptr) {
      m_aCoverage[i].SetPossibleSteps(GetPossibleStepsChain(*frames[i], possibleFilter, receiver));
    }
  }
  if (NarrowsToPeriod(filter.GetTimeCriterion())) {
    SetDateRange(filter.GetDateRangeForWorkbook(workbook, workbook.GetDatasetIDs(true)));
  }
}

}  // namespace aeolyx_engine_lib
