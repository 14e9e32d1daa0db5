/*
 * Works out time zones, time grids and date ranges for datasets and columns of the workbook.
 * Requests that name nothing usable often fall back to the first dataset or to the whole workbook,
 * so callers get an answer where one exists. Overall ranges span their inputs, while common ranges
 * are first widened to one grid and then intersected. The long-term limits stored in the workbook
 * narrow the range of reference datasets, and that narrowed range feeds their filter criteria.
 */
#include "engine/model/workbook/workbook_query.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {
namespace {

const CDataFrame* GetFirstFrame(const CWorkbook& workbook) {
  const CDataset* first = workbook.GetFirstDataset();
  return first != nullptr ? first->m_pDataFrame.get() : nullptr;
}

// The range widened to whole steps of the grid.
CDateRange WidenToGrid(const ITimeContext& grid, const ITimeSpan& range) {
  // The segment does the rounding: it is built from the grid and the range, and its date range is
  // read back.
  return CSmartSegment(grid, range).GetDateRange();
}

// The instant as ticks on the wall clock of `zone`.
std::int64_t TicksInZone(const STimePoint& ticks, std::optional<std::int32_t> from, std::optional<std::int32_t> zone) {
  return date_time_functions::ConvertTimeZone(ticks, from, zone).GetTicks();
}

}  // namespace

// An unknown dataset takes the zone of the first dataset. The result is empty when there is no
// frame at all or when the frame's reference date has no offset.
std::optional<std::int32_t> CWorkbookQuery::GetDatasetTimeZone(const std::string& datasetID) const {
  const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, datasetID);
  if (frame == nullptr) {
    frame = GetFirstFrame(*m_pWorkbook);
  }
  return frame != nullptr ? frame->GetReferenceDate().m_oiUTCOffsetMinutes : std::nullopt;
}

CTimeContext CWorkbookQuery::GetTimeContextOfColumn(const TriKey& key) const {
  CDataset* dataset = m_pWorkbook->GetDataset(key.m_sDatasetID);
  // The key names a revision, which may differ from the current frame used elsewhere here. It is
  // checked before the frame is requested.
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return CTimeContext();
  }
  const CDataFrame* frame = dataset->GetDataFrame(key.m_sRevisionID);
  return frame != nullptr ? CTimeContext(*frame) : CTimeContext();
}

CTimeContext CWorkbookQuery::GetFirstDatasetTimeContext() const {
  const CDataFrame* frame = GetFirstFrame(*m_pWorkbook);
  return frame != nullptr ? CTimeContext(*frame) : CTimeContext();
}

CTimeContext CWorkbookQuery::GetTimeContextOfDatasets(const std::vector<std::string>& datasetIDs) const {
  // The search follows the workbook's order, not that of the given ids, so the same set of ids
  // gives the same grid however it is arranged.
  for (const CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    if (dataset->m_pDataFrame != nullptr &&
        std::find(datasetIDs.begin(), datasetIDs.end(), dataset->m_sDatasetID) != datasetIDs.end()) {
      return CTimeContext(*dataset->m_pDataFrame);
    }
  }
  return GetFirstDatasetTimeContext();
}

CTimeContext CWorkbookQuery::GetCoarsestTimeContext(const std::vector<TriKey>& keys) const {
  CTimeContext best;
  for (const TriKey& key : keys) {
    const CTimeContext grid = GetTimeContextOfColumn(key);
    // The strict comparison lets the first key win among equal steps.
    if (grid.GetTimeStep() > best.GetTimeStep()) {
      best = grid;
    }
  }
  if (!best.GetReferenceDate().IsValid() || best.GetTimeStep() <= 0) {
    return GetFirstDatasetTimeContext();
  }
  return best;
}

// Finds a step that is a whole multiple of each dataset's step: steps of 10 and 15 give 30. The
// reference date comes from the coarsest dataset, here the one with 15.
CTimeContext CWorkbookQuery::GetCommonTimeContext(const std::vector<TriKey>& keys) const {
  const CDataFrame* coarsest = nullptr;
  std::int64_t step = 0;
  for (const TriKey& key : keys) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, key.m_sDatasetID);
    // A step of zero or less must not reach the least common multiple, and zero also marks that no
    // step has been taken yet.
    if (frame == nullptr || !frame->GetReferenceDate().IsValid() || frame->GetTimeStep() <= 0) {
      continue;
    }
    step = step == 0 ? frame->GetTimeStep() : std::lcm(step, frame->GetTimeStep());
    if (coarsest == nullptr || frame->GetTimeStep() > coarsest->GetTimeStep()) {
      coarsest = frame;
    }
  }
  if (coarsest == nullptr) {
    return GetFirstDatasetTimeContext();
  }
  return CTimeContext(coarsest->GetReferenceDate(), step);
}

// An empty id list stands for the workbook's full list, inactive datasets included; callers below
// pass {} for just that. Gaps between datasets are not cut out, since the result is the bounding
// range.
CDateRange CWorkbookQuery::GetOverallDateRange(const std::vector<std::string>& datasetIDs) const {
  const std::vector<std::string> ids = datasetIDs.empty() ? m_pWorkbook->GetDatasetIDs(false) : datasetIDs;
  std::vector<CDateRange> ranges;
  for (const std::string& id : ids) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    if (frame != nullptr && frame->GetReferenceDate().IsValid() && frame->GetTimeStep() > 0) {
      ranges.push_back(frame->GetDateRange());
    }
  }
  return ranges.empty() ? CDateRange() : CDateRange::Bounding(ranges);
}

CDateRange CWorkbookQuery::GetOverallDateRangeOfWorkbook(bool activeOnly) const {
  return GetOverallDateRange(m_pWorkbook->GetDatasetIDs(activeOnly));
}

// Uses the ranges of the columns themselves, which can be narrower than those of their datasets.
// If no key has a column, the range of the whole workbook is returned.
CDateRange CWorkbookQuery::GetOverallDateRangeOfColumns(const std::vector<TriKey>& keys) const {
  std::vector<CDateRange> ranges;
  for (const TriKey& key : keys) {
    if (const CDataColumn* column = m_pWorkbook->GetDataColumn(key)) {
      ranges.push_back(column->GetDateRange());
    }
  }
  return ranges.empty() ? GetOverallDateRange({}) : CDateRange::Bounding(ranges);
}

CDateRange CWorkbookQuery::GetCommonDateRange(const std::vector<std::string>& datasetIDs) const {
  return GetCommonDateRangeOnGrid(datasetIDs, GetTimeContextOfDatasets(datasetIDs));
}

CDateRange CWorkbookQuery::GetCommonDateRangeOnGrid(const std::vector<std::string>& datasetIDs,
                                                  const ITimeContext& grid) const {
  std::vector<CDateRange> ranges;
  for (const std::string& id : datasetIDs) {
    if (const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id)) {
      // Widening comes before intersecting, so that ranges which start or end within a grid step
      // still meet on whole steps.
      ranges.push_back(WidenToGrid(grid, frame->GetDateRange()));
    }
  }
  if (ranges.empty()) {
    return CDateRange();
  }
  CDateRange common = ranges.front();
  // Once the common range has no valid start, further ranges cannot bring it back, and the loop
  // ends. Datasets without a frame were skipped above and do not empty the result.
  for (std::size_t i = 1; i < ranges.size() && common.GetStart().IsValid(); ++i) {
    common.Intersect(ranges[i], true);
  }
  return common;
}

// Works with the full ranges of the keys' datasets, not with those of the columns. If none of the
// datasets exists, the common range of the workbook's datasets is used.
CDateRange CWorkbookQuery::GetCommonDateRangeOfColumns(const std::vector<TriKey>& keys) const {
  const std::vector<std::string> datasetIDs = GetExistingDatasetIDs(GetDatasetIDsOfKeys(keys));
  if (datasetIDs.empty()) {
    return GetCommonDateRange(m_pWorkbook->GetDatasetIDs(false));
  }
  return GetCommonDateRangeOnGrid(datasetIDs, GetTimeContextOfDatasets(datasetIDs));
}

// Cuts time at the start and end of each dataset and at the calibration events of the chosen
// columns. A range from 0 to 100 with an event at 40 gives MP1 from 0 to 40 and MP2 from 40 to
// 100.
std::vector<SNamedDateRange> CWorkbookQuery::GetCalibrationPeriods(const std::vector<TriKey>& keys) const {
  const CDataFrame* first = GetFirstFrame(*m_pWorkbook);
  const std::optional<std::int32_t> zone =
      first != nullptr ? first->GetReferenceDate().m_oiUTCOffsetMinutes : std::nullopt;
  // Every boundary is read on the wall clock of the one zone before the
  // boundaries of datasets in other zones are merged.
  std::set<std::int64_t> boundaries;
  for (const std::string& datasetID : GetDatasetIDsOfKeys(keys)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, datasetID);
    if (frame == nullptr) {
      continue;
    }
    const CDateRange range = frame->GetDateRange();
    const std::optional<std::int32_t> frameZone = range.GetStart().m_oiUTCOffsetMinutes;
    boundaries.insert(TicksInZone(range.GetStart().m_tp, frameZone, zone));
    for (const CDataColumn* column : frame->GetColumns()) {
      // Calculated columns and those linked to a mean are passed over, as are columns that the
      // caller did not name.
      if (column->IsCalculated() || column->HasLinkOfKind(LINK_TO_MEAN) ||
          std::find(keys.begin(), keys.end(), column->GetTriKey()) == keys.end()) {
        continue;
      }
      const CEventSequence<CCalibrationEvent>& events = column->GetOwnCalibrationEvents();
      for (const auto& event : events.GetEvents()) {
        boundaries.insert(TicksInZone(STimePoint{true, event.first}, events.GetTimeZone(), zone));
      }
    }
    boundaries.insert(TicksInZone(range.GetEnd().m_tp, frameZone, zone));
  }
  std::vector<SNamedDateRange> periods;
  // Each boundary closes the period opened by the one before it, so n boundaries give n - 1
  // periods; the first one closes nothing.
  for (auto end = boundaries.begin(); end != boundaries.end(); ++end) {
    if (end == boundaries.begin()) {
      continue;
    }
    SNamedDateRange period;
    period.m_sName = "MP" + std::to_string(periods.size() + 1);
    period.m_range = CDateRange(SDateTime(zone, STimePoint{true, *std::prev(end)}), STimePoint{true, *end});
    periods.push_back(std::move(period));
  }
  return periods;
}

// The limits can only narrow the range: a start before the data or an end after it changes
// nothing, and an invalid limit leaves its side open. Both are read in the zone of the overall
// range.
CDateRange CWorkbookQuery::GetRestrictedOverallDateRange(const STimePoint& start, const STimePoint& end) const {
  CDateRange range = GetOverallDateRange({});
  const std::optional<std::int32_t> zone = range.GetStart().m_oiUTCOffsetMinutes;
  if (start.m_bValid) {
    const SDateTime from(zone, start);
    if (date_time_functions::IsBefore(range.GetStart(), from)) {
      // The end is saved first because the range is rebuilt from the new start.
      const SDateTime oldEnd = range.GetEnd();
      range = CDateRange(from, from);
      range.SetEnd(oldEnd);
    }
  }
  if (end.m_bValid) {
    const SDateTime to(zone, end);
    const SDateTime rangeEnd = date_time_functions::ConvertTimeZone(range.GetEnd().m_tp, zone, zone);
    if (to.GetTicks() < rangeEnd.GetTicks()) {
      range.SetEnd(to);
    }
  }
  return range;
}

CDateRange CWorkbookQuery::GetEffectiveDateRange(const CDataFrame& frame) const {
  CDateRange range = frame.GetDateRange();
  if (m_pWorkbook->IsLongTermReferenceDataset(frame.GetDatasetID())) {
    range.Intersect(GetRestrictedOverallDateRange(m_pWorkbook->m_tLongTermDataStart, m_pWorkbook->m_tLongTermDataEnd),
                    true);
    // The limits may fall inside a step of the frame, so the cut range is widened to the frame's
    // own grid again.
    range = WidenToGrid(frame, range);
  }
  return range;
}

// The filter starts from the frame's own settings. Only long-term reference datasets get the extra
// date restriction; for others the filter is returned as constructed.
CFilterCriteria CWorkbookQuery::GetFilterCriteriaForDataFrame(const CDataFrame& frame) const {
  CFilterCriteria filter(frame);
  if (m_pWorkbook->IsLongTermReferenceDataset(frame.GetDatasetID())) {
    filter.GetTimeCriterionForChange().RestrictToDateRange(GetEffectiveDateRange(frame));
  }
  return filter;
}

}  // namespace aeolyx_engine_lib
