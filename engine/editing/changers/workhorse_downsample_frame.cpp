// The parts of the downsampling workhorse that build frames and columns
// through the changers: the new frame on the target grid, the temporary
// component columns, and the resampler of the datasets' frames.

#include "engine/editing/changers/workhorse_downsample_frame.h"

#include <cmath>
#include <memory>

#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The column's definition without values or flags, with a missing value
// for every target step.
std::unique_ptr<CDataColumn> MakeEmptyCopy(const CDataColumn& source, std::int64_t steps) {
  auto copy = std::make_unique<CDataColumn>();
  copy->CopyDefinitionFrom(source);
  CDataColumnChangerForOrphans changer(*copy);
  copy->GetFlaggedSegmentsForWriting(changer.WriteKey()).Clear();
  changer.FillValues(static_cast<std::uint64_t>(steps), MissingValue);
  return copy;
}

// Two-step averaging applies to sub-hourly data (the step in whole minutes,
// half a minute rounding up) averaged to a day or longer.
bool TakesTwoSteps(const ITimeContext& source, const ITimeContext& target) {
  // Rounding to whole minutes decides the border: a source step of 59 min 30 s becomes 60 and does
  // not qualify, while 59 min 29 s becomes 59 and does.
  const std::int64_t minutes = (source.GetTimeStep() + kMicrosecondsPerMinute / 2) / kMicrosecondsPerMinute;
  // These limits also end the recursion in ResampleDataFrame: the pass to hours fails the day
  // test, and the pass from hours has 60 minutes and fails the sub-hourly one.
  return GetUserPreferences().GetDownsampleSubHourToDayOrLongerTwoStepAveraging() && minutes < 60 &&
         target.GetTimeStep() >= kMicrosecondsPerDay;
}

std::unique_ptr<CDataFrame> ResampleCurrentFrame(CDataset& dataset, const ITimeContext& grid,
                                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CDataFrame& current = *dataset.m_pDataFrame;
  {
    // Stale calculated columns are brought up to date before they are read.
    CDataFrameChangerDoNothingOnDestruction recalculation(current);
    // The changer lives only in this block, so it is gone before the workhorse reads the frame.
    recalculation.SetCallbackReceiver(receiver);
    recalculation.RecalculateStaleCalculatedColumns();
  }
  CWorkhorseDownsample workhorse;
  workhorse.SetCallbackReceiver(receiver);
  auto frame = std::make_unique<CDataFrame>(&dataset);
  // With false, calculated columns are computed anew from the resampled data. If the grid is
  // refused or the work cancelled, the caller gets an empty frame, not null.
  workhorse.ResampleDataFrame(*frame, current, grid, CFilterCriteria(current), false);
  return frame;
}

}  // namespace

// Each request runs with a workhorse of its own, so the bins and minimum coverage of one do not
// reach another.
void RegisterDatasetResampling() { RegisterDataFrameResampler(&ResampleCurrentFrame); }

// The result is built in a local frame and handed over in the last step, so a refusal or a
// cancellation leaves the output empty. The output must not be the source, as it is cleared before
// the source is read.
void CWorkhorseDownsample::ResampleDataFrame(CDataFrame& output, const CDataFrame& source, const ITimeContext& target,
                                             const CFilterCriteria& filter, bool resampleCalculatedAsData) {
  output.Clear();
  // A grid with the source's step, shifted by whole steps, is refused too: ten-minute data has
  // nothing to gain from another ten-minute grid starting at 07:20, but an hourly grid from 00:05
  // goes on.
  if (!target.GetReferenceDate().IsValid() || target.GetTimeStep() <= 0 || source.GetTimeStep() <= 0 ||
      date_time_functions::AreTimeContextsCompatibleInSameZone(target, source)) {
    return;
  }
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  const std::int64_t targetNanoseconds = target.GetTimeStep() * kNanosecondsPerMicrosecond;
  // The percentage becomes a fraction with a little slack for rounding: 50 % gives 0.49995, so an
  // hour with three of six steps passes and one with two (0.333) fails.
  SetMinimumCoverage(preferences.GetMinDataCoverageForTimeStep(targetNanoseconds) / 100.0f * 0.9999f);

  if (TakesTwoSteps(source, target)) {
    // Hours first, on the grid of whole hours from the source's first day.
    const CTimeContext hourly(date_time_functions::FloorToTimeStep(source.GetStart(), kMicrosecondsPerDay),
                              kMicrosecondsPerHour);
    CDataFrame hours(source.GetDataset());
    ResampleDataFrame(hours, source, hourly, filter, resampleCalculatedAsData);
    // The pass to hours was refused or cancelled, and the output stays cleared.
    if (hours.GetTimeStep() <= 0) {
      return;
    }
    // This pass sets the coverage again for the target step, replacing the hourly value left by
    // the first pass. The filter is made from the hourly frame, which is now the source.
    ResampleDataFrame(output, hours, target, CFilterCriteria(hours), resampleCalculatedAsData);
    return;
  }

  const CSmartSegment span(target, source.GetDateRange());
  SDateTime spanEnd = span.GetEnd();
  date_time_functions::ConvertToTimeZoneOf(spanEnd, source.GetStart());
  // The target steps must enclose the whole source. Two days from midnight on an hourly grid from
  // 00:05 need 49 steps, the first starting at 23:05 the day before.
  if (span.GetNumberOfTimeSteps() <= 0 || date_time_functions::IsBefore(source.GetStart(), span.GetStart()) ||
      date_time_functions::IsBefore(spanEnd, source.GetEnd())) {
    return;
  }
  // Source steps per target step: 6 from ten minutes to an hour, 144 to a day, and 1/6 from hours
  // to ten minutes. The division is done in double because microsecond counts may not fit a float
  // exactly.
  const float ratio = static_cast<float>(static_cast<double>(target.GetTimeStep()) /
                                         static_cast<double>(source.GetTimeStep()));
  CDataFrame resampled(source.GetDataset());
  {
    CDataFrameChangerForImport changer(resampled);
    changer.SetCallbackReceiver(GetReceiver());
    resampled.CopyPropertiesFrom(source);
    // Set after the properties are copied, so that the target's grid is the one that stays. It
    // starts at the span's start, not at the target's reference date.
    resampled.CTimeContext::SetTimeContext(CTimeContext(span.GetStart(), target.GetTimeStep()));
    resampled.GetNumberOfTimeStepsForWriting(changer.WriteKey()) = static_cast<std::uint64_t>(span.GetNumberOfTimeSteps());
    resampled.GetResampledForWriting(changer.WriteKey()) = true;
    const std::vector<CDataColumn*> columns = source.GetColumns();
    if (!columns.empty()) {
      const std::string duration = preferences.FormatDuration(targetNanoseconds, ' ', true);
      callbacks::CProgressTask progress(GetReceiver(), "Resampling '" + source.GetDescription() + "' to " + duration,
                                        columns.size(), 1000);
      BuildResamplingBins(source, span, ratio);
      if (!GetBins().empty()) {
        const auto add = [&](const CDataColumn& column, bool resample) {
          std::unique_ptr<CDataColumn> copy = MakeEmptyCopy(column, span.GetNumberOfTimeSteps());
          CDataColumn* added = changer.AddColumn(copy);
          if (added != nullptr && resample) {
            // The bins are shared by all columns and must be fitted to this one before it is
            // resampled.
            PrepareBinsForColumn(column);
            ReportStatus("Resampling '" + column.GetLabel(true) + "' to " + duration);
            ResampleColumn(column, *added);
          }
          progress.Step();
        };
        // Data columns go in before calculated ones, which therefore follow them in the new frame.
        // After a cancellation the loops run on without adding anything.
        for (const CDataColumn* column : columns) {
          if (!column->IsCalculated() && !IsCancelled()) {
            add(*column, true);
          }
        }
        for (const CDataColumn* column : columns) {
          if (column->IsCalculated() && !IsCancelled()) {
            add(*column, resampleCalculatedAsData);
          }
        }
      }
    }
    // Freezing has to come before the changer finishes at the end of this block, so that the
    // resampled values stay as plain data.
    if (resampleCalculatedAsData) {
      changer.FreezeCalculatedColumns();
    }
  }
  if (IsCancelled()) {
    return;
  }
  if (!resampleCalculatedAsData) {
    // The finishing left the copied calculated columns stale: they compute
    // from the resampled columns.
    CDataFrameChangerDoNothingOnDestruction recalculation(resampled);
    recalculation.SetCallbackReceiver(GetReceiver());
    recalculation.RecalculateStaleCalculatedColumns();
  }
  output.TakeContentsFrom(resampled);
}

// Adds a column of missing values for the caller to fill; the frame holds it.
CDataColumn* CWorkhorseDownsample::AddComponentColumn(CDataFrame& frame, const std::string& columnID,
                                                      const ITimeContext& grid, std::uint64_t steps,
                                                      const SUnits& units) {
  CDataFrameChangerMCP changer(frame);
  const bool frameHasGrid = frame.GetReferenceDate().IsValid() && frame.GetTimeStep() >= 1;
  // A grid the frame already has is kept, even if it differs from the given one.
  if (!frameHasGrid && !date_time_functions::AreTimeContextsIdentical(grid, frame) && grid.GetTimeStep() > 0 &&
      grid.GetReferenceDate().IsValid()) {
    frame.CTimeContext::SetTimeContext(grid);
  }
  CDataColumn column;
  {
    CDataColumnChangerForOrphans orphan(column);
    orphan.SetType(ToCode(EMeasurementType::HWS));
    orphan.SetSubtype(ToCode(EMeasurementSubtype::MEAN));
    orphan.SetColumnID(columnID);
    orphan.SetUnits(units);
    orphan.AddCalibrationEvent(CCalibrationEvent(), grid.GetReferenceDate());
    const std::int64_t frameSteps = frame.GetNumberOfTimeSteps();
    // The frame's own step count wins over the argument: once a first column has made it 5, a
    // request for 99 still gives 5 values.
    orphan.FillValues(frameSteps > 0 ? static_cast<std::uint64_t>(frameSteps) : steps, MissingValue);
  }
  return changer.AddColumn(column, false);
}

}  // namespace aeolyx_engine_lib
