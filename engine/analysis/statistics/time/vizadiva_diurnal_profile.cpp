/*
 * Computes a column's statistics for each of the 24 hours of the day. The entry points lead from a
 * column to its key, from the key to a frame, and from the frame to a column on a usable grid,
 * switching to a resampled frame where needed. CalculateHours then narrows the filter to one hour
 * at a time and reads the cached statistics, possibly on several threads. Label, colour and type
 * codes are set in Calculate, units and hours in CalculateHours, so a direct call of the latter
 * leaves the former as they were.
 */
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"

#include <array>
#include <memory>
#include <mutex>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/time_series_helper.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Ends with an opening quote, which each caller closes after the column's label.
const std::string kStatusPrefix = "Analyzing diurnal profile: '";

bool IsHourAligned(const CTimeSeriesHelper& helper) {
  const CSmartSegment& series = helper.GetSeries();
  return date_time_functions::IsTimeGridHourAligned(series, series.GetReferenceDate());
}

// The column with the ID in the dataset's frame on the grid that starts at
// the frame's reference date floored to the step; null when the frame
// belongs to no dataset or no such frame or column exists.
const CDataColumn* FindOnResampledGrid(const CDataFrame& frame, const SDateTime& reference, std::int64_t step,
                                       const std::string& columnID,
                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CDataset* dataset = frame.GetDataset();
  if (dataset == nullptr) {
    return nullptr;
  }
  // Flooring moves the start back to a multiple of the step: with ten-minute steps, 00:05 becomes
  // 00:00. Dataset, grid and column ID must all match for a column to be found.
  const CTimeContext grid(date_time_functions::FloorToTimeStep(reference, step), step);
  const CDataFrame* resampled = dataset->GetResampledDataFrame(grid, receiver);
  return resampled != nullptr ? resampled->FindColumnByID(columnID) : nullptr;
}

}  // namespace

CVizadivaDiurnalProfile::CVizadivaDiurnalProfile() { Reset(); }

CVizadivaDiurnalProfile::~CVizadivaDiurnalProfile() = default;

// The units and the dirty flag are not reset here.
void CVizadivaDiurnalProfile::Reset() {
  m_sText.clear();
  m_sLabel.clear();
  for (CStatsDataColumn& hour : m_aHours) {
    hour.Reset();
  }
  m_nColor = 0;
  m_eMeasurementType = 0;
  m_eStatisticSubtype = 0;
}

bool CVizadivaDiurnalProfile::Calculate(CDataFrame& frame, const std::string& columnID,
                                        const CFilterCriteria& filter) {
  // Tested before the first status report, so a cancelled unit reports nothing and keeps its
  // results.
  if (IsCancelled()) {
    return false;
  }
  // A null here is not yet a failure: the status just shows an empty name, and on a coarse or
  // shifted grid the column is looked up again in the resampled frame.
  const CDataColumn* named = frame.FindColumnByID(columnID);
  ReportStatus(kStatusPrefix + (named != nullptr ? named->GetLabel(true) : std::string()) + "'", false);

  const std::shared_ptr<CTimeSeriesHelper> helper = CDataFrameQuery(&frame).GetTimeSeriesHelper();
  const SDateTime& reference = helper->GetSeries().GetReferenceDate();
  const std::int64_t step = frame.GetTimeStep();
  const CDataColumn* column = nullptr;
  // The coarse case comes first, so a daily grid goes to hourly steps without an alignment test. A
  // ten-minute grid from 00:05 keeps its step and only moves to 00:00. An unaligned grid without a
  // positive step leaves the column null.
  if (step > kMicrosecondsPerHour) {
    column = FindOnResampledGrid(frame, reference, kMicrosecondsPerHour, columnID, GetReceiver());
  } else if (IsHourAligned(*helper)) {
    column = named;
  } else if (step > 0) {
    column = FindOnResampledGrid(frame, reference, step, columnID, GetReceiver());
  }
  if (column == nullptr) {
    return false;
  }

  // These facts describe the column that is really read, which may be the resampled one. They are
  // set before the hours are computed and so change even if CalculateHours then returns false.
  m_sLabel = column->GetLabel(true);
  m_nColor = GetDisplayColor(*column);
  m_eMeasurementType = column->GetType();
  m_eStatisticSubtype = column->GetSubtype();
  return CalculateHours(column, filter);
}

bool CVizadivaDiurnalProfile::CalculateByKey(const CWorkbook& workbook, const TriKey& key,
                                             const CFilterCriteria& filter) {
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return false;
  }
  CDataFrame* frame = dataset->GetDataFrame(key.m_sRevisionID);
  return frame != nullptr && Calculate(*frame, key.m_sColumnID, filter);
}

bool CVizadivaDiurnalProfile::CalculateForColumn(const CDataColumn* column, const CFilterCriteria& filter) {
  const CDataFrame* frame = column != nullptr ? column->GetDataFrame() : nullptr;
  if (frame == nullptr) {
    return false;
  }
  const CDataset* dataset = frame->GetDataset();
  // A column in a workbook goes through its key, so that Calculate can switch to a resampled
  // frame. A loose frame has no dataset to supply one, so it must be aligned already.
  if (dataset != nullptr && dataset->m_pWorkbook != nullptr) {
    return CalculateByKey(*dataset->m_pWorkbook, column->GetTriKey(), filter);
  }
  return IsHourAligned(*CDataFrameQuery(frame).GetTimeSeriesHelper()) && CalculateHours(column, filter);
}

bool CVizadivaDiurnalProfile::CalculateHours(const CDataColumn* own, const CFilterCriteria& filter) {
  // The hours of the grid the filter names: the column read there.
  const CDataColumn* column = own != nullptr ? FindColumnOnFilterGrid(*own, filter, GetReceiver()) : nullptr;
  const CDataFrame* frame = column != nullptr ? column->GetDataFrame() : nullptr;
  // The step is tested on the column found for the filter's grid, which need not be the one passed
  // in. Steps longer than an hour cannot be assigned to a single hour.
  if (frame == nullptr || frame->GetTimeStep() > kMicrosecondsPerHour) {
    return false;
  }
  ReportStatus(kStatusPrefix + column->GetLabel(false) + "'", false);

  const std::shared_ptr<CTimeSeriesHelper> helper = CDataFrameQuery(frame).GetTimeSeriesHelper();
  // The chains belong to the helper, which must stay alive until all hours are done. Index 0 is
  // the hour from 00:00, index 23 the last of the day.
  const std::vector<CSegmentChain>& chains = helper->GetHourOfDaySegmentChains();
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  callbacks::CProgressTask progress(receiver, "VizadivaDiurnalProfile", kHours, callbacks::kDefaultProgressIntervalMs);

  // The hours are computed into a local array, so that a failure in any of
  // them leaves the unit's results as they were.
  std::array<CStatsDataColumn, kHours> results;
  std::mutex progressMutex;
  // Each piece writes only its own slot of the results, so these need no lock; the progress
  // counter is shared and does.
  utilities::RunPieces(kHours, true, [&](std::size_t hour) {
    CFilterCriteria narrowed(filter);
    // Intersects the hour with the caller's selection instead of replacing it: a filter for one of
    // two days halves each hour's count.
    narrowed.AndSegmentChain(chains.at(hour));
    results[hour] = *GetCachedStatsOfColumn(*column, narrowed, false, receiver);
    const std::lock_guard lock(progressMutex);
    progress.Step();
  });

  // Units and figures come from the same column and are stored together, so ConvertUnits later
  // starts from matching values.
  m_iUnits = column->GetUnits().m_iUnits;
  m_sUnitsLabel = column->GetUnits().m_sUnits;
  m_aHours = results;
  if (!IsCancelled()) {
    SetDirty(false);
  }
  return true;
}

void CVizadivaDiurnalProfile::ConvertUnits(std::int32_t units) {
  m_iUnits = units;
  // The old text would name the former units. The figures are converted in place: a mean of 10 m/s
  // becomes 36 km/h.
  m_sUnitsLabel.clear();
  for (CStatsDataColumn& hour : m_aHours) {
    hour.ConvertToUnits(units);
  }
}

std::vector<float> CVizadivaDiurnalProfile::GetHourlyMeans() const { return GetMeansOrMissing(m_aHours); }

float CVizadivaDiurnalProfile::GetCountWeightedMean() const {
  // The namespace is needed because this method hides the free function of the same name. Hours
  // with means 0 to 23 and equal counts give 11.5.
  return aeolyx_engine_lib::GetCountWeightedMean(m_aHours);
}

}  // namespace aeolyx_engine_lib
