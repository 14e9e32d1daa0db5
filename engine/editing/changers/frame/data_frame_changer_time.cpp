// Edits of the frame's time axis and thresholds. Values keep their indices;
// what is dated (calibration events, flag chains) moves with them or is
// re-expressed in the new zone.
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kThresholdTolerance = 1e-4f;

// Both zones set: the same instant on the new wall clock. Otherwise only
// the zone is replaced: an unset zone says nothing about the instant.
SDateTime ExpressInZone(const SDateTime& value, std::optional<std::int32_t> zone) {
  if (value.HasOffset() && zone.has_value()) {
    SDateTime converted = value;
    date_time_functions::ConvertToTimeZoneOf(converted, SDateTime(zone, STimePoint{}));
    return converted;
  }
  return SDateTime(zone, value.m_tp);
}

// The same rule for a calibration history, whose events share one zone.
bool ExpressInZone(CEventSequence<CCalibrationEvent>& events, std::optional<std::int32_t> zone) {
  const std::optional<std::int32_t> old = events.GetTimeZone();
  if (!events.SetTimeZone(zone)) {
    return false;
  }
  if (!old.has_value() || !zone.has_value()) {
    events.ShiftEventTimes(-(static_cast<std::int64_t>(zone.value_or(0)) - old.value_or(0)) * kTicksPerMinute);
  }
  return true;
}

bool SetThreshold(float& threshold, float value) {
  if (utilities::AreAlmostEqualFloat(value, threshold, kThresholdTolerance)) {
    return false;
  }
  threshold = value;
  return true;
}

std::int64_t ClampToSigned(std::uint64_t count) {
  return static_cast<std::int64_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::int64_t>::max()));
}

}  // namespace

bool IDataFrameChangerBase::SetCalmThreshold(float metresPerSecond) {
  return SetThreshold(m_pDataFrame->GetMetadataForWriting(WriteKey()).m_fCalmThreshold, metresPerSecond);
}

bool IDataFrameChangerBase::SetColocationThreshold(float metres) {
  return SetThreshold(m_pDataFrame->GetMetadataForWriting(WriteKey()).m_fColocationThreshold, metres);
}

void IDataFrameChangerBase::SetFrameStart(const SDateTime& start) {
  m_pDataFrame->SetTimeContext(CTimeContext(start, m_pDataFrame->GetTimeStep()));
}

bool IDataFrameChangerBase::SetTimeStep(std::int64_t microseconds) {
  if (microseconds <= 0 || microseconds == GetTimeStep()) {
    return false;
  }
  CheckSupportedTimeStep(microseconds);
  m_pDataFrame->SetTimeContext(CTimeContext(GetStart(), microseconds));
  return true;
}

bool IDataFrameChangerBase::ChangeTimeZoneOfColumnDates(std::optional<std::int32_t> zone) {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    changed = ExpressInZone(column->GetOwnCalibrationEventsForWriting(WriteKey()), zone) || changed;
    changed = column->GetFlaggedSegmentsForWriting(WriteKey()).EditChains([zone](CSegmentChain& chain) {
      const SDateTime reference = ExpressInZone(chain.GetReferenceDate(), zone);
      if (reference == chain.GetReferenceDate()) {
        return false;
      }
      // The steps keep their indices, as the values do.
      chain.SetTimeContext(CTimeContext(reference, chain.GetTimeStep()));
      return true;
    }) || changed;
  }
  return changed;
}

bool IDataFrameChangerBase::SetTimeZone(std::optional<std::int32_t> zone) {
  if (GetStart().m_oiUTCOffsetMinutes == zone) {
    return false;
  }
  ChangeTimeZoneOfColumnDates(zone);
  SetFrameStart(ExpressInZone(GetStart(), zone));
  return true;
}

bool IDataFrameChangerBase::SetReferenceDate(const SDateTime& date) {
  const SDateTime start = GetStart();
  if (date == start) {
    return false;
  }
  if (date_time_functions::AreEqual(date, start)) {
    // The same instant: only the zone it is written in changes.
    if (date.m_oiUTCOffsetMinutes != start.m_oiUTCOffsetMinutes) {
      ChangeTimeZoneOfColumnDates(date.m_oiUTCOffsetMinutes);
    }
    SDateTime converted = start;
    date_time_functions::ConvertToTimeZoneOf(converted, date);
    SetFrameStart(converted);
    return true;
  }
  for (CDataColumn* column : GetColumns()) {
    column->ChangeStart(start, date);
  }
  SetFrameStart(date);
  m_bValuesChangedOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::InitialiseTimeAxis(const CDateRange& range) {
  if (GetNumberOfTimeSteps() > 0 && !GetColumns().empty()) {
    return false;
  }
  // A frame without a grid yet starts its grid at the range's start.
  const CSmartSegment steps = GetStart().IsValid() ? CSmartSegment(*m_pDataFrame, range)
                                                   : CSmartSegment(range, GetTimeStep());
  SetFrameStart(steps.GetStart());
  m_pDataFrame->GetNumberOfTimeStepsForWriting(WriteKey()) = static_cast<std::uint64_t>(std::max<std::int64_t>(steps.GetNumberOfTimeSteps(), 0));
  for (CDataColumn* column : GetColumns()) {
    if (!column->IsCalculated()) {
      column->GetValuesForWriting(WriteKey()).assign(m_pDataFrame->GetNumberOfTimeSteps(), MissingValue);
    }
  }
  m_bValuesChangedOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::InsertTimeStepsAtStart(std::uint64_t count) {
  if (count == 0) {
    return false;
  }
  const SDateTime newStart =
      date_time_functions::AddTicks(GetStart(), -ClampToSigned(count) * GetTimeStep() * kTicksPerMicrosecond);
  for (CDataColumn* column : GetColumns()) {
    column->GetValuesForWriting(WriteKey()).insert(column->GetValues().begin(), count, MissingValue);
    // Flagged steps keep their times: their indices grow with the values'.
    column->GetFlaggedSegmentsForWriting(WriteKey()).EditChains([&newStart](CSegmentChain& chain) { return chain.SetReferenceDate(newStart); });
  }
  SetFrameStart(newStart);
  m_pDataFrame->GetNumberOfTimeStepsForWriting(WriteKey()) += count;
  m_bValuesChangedOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::CanEditEveryColumnOnTheTimeAxis() const {
  // A column that does not know the frame has no time axis to cut; it is
  // found before any column changes, so that a refusal changes nothing.
  const std::vector<CDataColumn*> columns = GetColumns();
  return std::all_of(columns.begin(), columns.end(),
                     [this](const CDataColumn* column) { return column->GetDataFrame() == m_pDataFrame; });
}

bool IDataFrameChangerBase::RemoveTimeStepsAtStart(std::uint64_t count) {
  if (count == 0 || !CanEditEveryColumnOnTheTimeAxis()) {
    return false;
  }
  const std::int64_t steps = ClampToSigned(count);
  const SDateTime newStart = date_time_functions::AddTicks(GetStart(), steps * GetTimeStep() * kTicksPerMicrosecond);
  // Each column's array and flags are its own to cut: side by side.
  const std::vector<CDataColumn*> columns = GetColumns();
  task_manager::RunPieces(task_manager::g_ThreadPool, columns.size(), platform::GetUsableProcessorCount(),
                          [&](std::size_t k) { columns[k]->RemoveLeadingTimeSteps(steps, newStart); });
  SetFrameStart(newStart);
  std::uint64_t& frameSteps = m_pDataFrame->GetNumberOfTimeStepsForWriting(WriteKey());
  frameSteps = count < frameSteps ? frameSteps - count : 0;
  m_bValuesChangedOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::RemoveTimeStepsAtEnd(std::uint64_t count) {
  if (count == 0 || !CanEditEveryColumnOnTheTimeAxis()) {
    return false;
  }
  // Each column's array and flags are its own to cut: side by side.
  const std::vector<CDataColumn*> columns = GetColumns();
  task_manager::RunPieces(task_manager::g_ThreadPool, columns.size(), platform::GetUsableProcessorCount(),
                          [&](std::size_t k) { columns[k]->RemoveTrailingTimeSteps(ClampToSigned(count)); });
  std::uint64_t& frameSteps = m_pDataFrame->GetNumberOfTimeStepsForWriting(WriteKey());
  frameSteps = count < frameSteps ? frameSteps - count : 0;
  m_bValuesChangedOnFinish = true;
  return true;
}

void IDataFrameChangerBase::SetValuesToMissingInSegments(CDataColumn& column, const CSegmentChain& chain) {
  if (chain.IsEmpty() || column.GetDataFrame() != m_pDataFrame) {
    return;
  }
  CSegmentChain steps = chain;
  if (!date_time_functions::AreTimeContextsEqual(steps, column)) {
    // Indices of another step would name other times.
    if (!steps.SetReferenceDate(column.GetStart()) || !date_time_functions::AreTimeContextsEqual(steps, column)) {
      return;
    }
  }
  column.GetFlaggedSegmentsForWriting(WriteKey()).RemoveSegmentsFromAllFlags(steps);
  m_bValuesChangedOnFinish = true;
  std::vector<float>& values = column.GetValuesForWriting(WriteKey());
  const auto count = static_cast<std::int64_t>(values.size());
  for (const CSegment& segment : steps.GetSegments()) {
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= std::min(segment.m_iLast, count - 1); ++i) {
      values[static_cast<std::size_t>(i)] = MissingValue;
    }
  }
}

}  // namespace aeolyx_engine_lib
