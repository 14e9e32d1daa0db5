/*
 * Derives time grids, periods and a sort order from several datasets by resolving their IDs
 * against the workbook on each call. A common period is found in two stages: a grid is chosen from
 * the named datasets, then each range is laid on that grid before the ranges are intersected. An
 * ID without a dataset or frame adds no range.
 */
#include "engine/workbook/workbook_spy.h"

#include <algorithm>
#include <limits>

#include "engine/modifications/data_frame.h"
#include "engine/timeseries/smart_segment.h"
#include "engine/workbook/dataset.h"
#include "engine/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

const CDataFrame* GetCurrentFrame(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
}

}  // namespace

CWorkbookSpy::~CWorkbookSpy() = default;

CTimeContext CWorkbookSpy::GetFirstDatasetTimeContext() const {
  // The empty test must come first, since front() on an empty vector is undefined.
  if (m_pWorkbook->m_apDatasets.empty() || m_pWorkbook->m_apDatasets.front()->m_pDataFrame == nullptr) {
    return CTimeContext();
  }
  return CTimeContext(*m_pWorkbook->m_apDatasets.front()->m_pDataFrame);
}

CTimeContext CWorkbookSpy::GetTimeContextOfDatasets(const std::vector<std::string>& datasetIDs) const {
  // Walks the workbook and not the given list, so the order of the IDs has no effect: with
  // datasets A and B, {"B", "A"} gives the grid of A.
  for (const std::unique_ptr<CDataset>& dataset : m_pWorkbook->m_apDatasets) {
    if (dataset->m_pDataFrame != nullptr &&
        std::find(datasetIDs.begin(), datasetIDs.end(), dataset->m_sDatasetID) != datasetIDs.end()) {
      return CTimeContext(*dataset->m_pDataFrame);
    }
  }
  return GetFirstDatasetTimeContext();
}

CDateRange CWorkbookSpy::GetOverallDateRange(const std::vector<std::string>& datasetIDs) const {
  // An empty list stands for all datasets, inactive ones included.
  const std::vector<std::string> ids = datasetIDs.empty() ? m_pWorkbook->GetDatasetIDs(false) : datasetIDs;
  std::vector<CDateRange> ranges;
  for (const std::string& id : ids) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    // A frame without a valid reference date and a positive step has no grid and is left out
    // before the ranges are bounded.
    if (frame != nullptr && frame->GetReferenceDate().IsValid() && frame->GetTimeStep() > 0) {
      ranges.push_back(frame->GetDateRange());
    }
  }
  return ranges.empty() ? CDateRange() : CDateRange::Bounding(ranges);
}

CDateRange CWorkbookSpy::GetCommonDateRange(const std::vector<std::string>& datasetIDs) const {
  return GetCommonDateRangeOnGrid(datasetIDs, GetTimeContextOfDatasets(datasetIDs));
}

CDateRange CWorkbookSpy::GetCommonDateRangeOnGrid(const std::vector<std::string>& datasetIDs,
                                                  const ITimeContext& grid) const {
  std::vector<CDateRange> ranges;
  for (const std::string& id : datasetIDs) {
    if (const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id)) {
      ranges.emplace_back(CSmartSegment(grid, frame->GetDateRange()).GetDateRange());
    }
  }
  if (ranges.empty()) {
    return CDateRange();
  }
  CDateRange common = ranges.front();
  // Stops once the common range has no valid start, so an empty overlap is not intersected with
  // later ranges.
  for (std::size_t i = 1; i < ranges.size() && common.GetStart().IsValid(); ++i) {
    common.Intersect(ranges[i], true);
  }
  return common;
}

void CWorkbookSpy::SortDatasetIDsByWorkbookOrder(std::vector<std::string>& datasetIDs) const {
  const auto position = [this](const std::string& id) {
    const std::int64_t index = m_pWorkbook->GetIndexOfDataset(id);
    // An ID without a position gets the largest value and sorts last; the stable sort keeps such
    // IDs in their given order. With datasets A and B, {"X", "B", "A"} becomes {"A", "B", "X"}.
    return index < 0 ? std::numeric_limits<std::int64_t>::max() : index;
  };
  std::stable_sort(datasetIDs.begin(), datasetIDs.end(),
                   [&position](const std::string& a, const std::string& b) { return position(a) < position(b); });
}

}  // namespace aeolyx_engine_lib
