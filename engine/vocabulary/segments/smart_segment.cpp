/*
 * Builds windows of whole time steps from a series, a grid or a span, and clips or widens them
 * against another series. The state is the inherited reference date and step plus a count, so a
 * change to the start has to be matched by the count. Steps are held in microseconds but dates are
 * shifted and subtracted in ticks of a tenth of that, hence the factors of 10. The end follows
 * from grid and count, so clipping and widening copy it before they change either.
 */
#include "engine/vocabulary/segments/smart_segment.h"

#include <sstream>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The step check also keeps the span constructor from dividing by zero.
bool HasUsableGrid(const ITimeContext& grid) { return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0; }

// The series as a smart segment whose reference date is written in the
// offset of `offset`.
CSmartSegment InOffsetOf(const ITimeSeries& series, const SDateTime& offset) {
  CSmartSegment converted(series);
  converted.ConvertToTimeZoneOf(offset);
  return converted;
}

}  // namespace

// CTimeContext is a virtual base, so a class derived from this one must initialize it itself; the
// initializer here then has no effect.
CSmartSegment::CSmartSegment(const ITimeSeries& series)
    : CTimeContext(series.GetStart(), series.GetTimeStep()), m_iNumberOfTimeSteps(series.GetNumberOfTimeSteps()) {}

CSmartSegment::CSmartSegment(const ITimeContext& grid, std::int64_t count)
    : CTimeContext(grid.GetReferenceDate(), grid.GetTimeStep()), m_iNumberOfTimeSteps(count) {}

CSmartSegment::CSmartSegment(const ITimeContext& grid, const CSegment& segment) {
  if (!HasUsableGrid(grid)) {
    return;
  }
  const std::int64_t step = grid.GetTimeStep();
  // Indices count from the reference date and may be negative: on a ten-minute grid the segment
  // -2..3 starts 20 minutes before it.
  SetGrid(date_time_functions::AddTicks(grid.GetReferenceDate(), segment.m_iFirst * step * 10), step);
  m_iNumberOfTimeSteps = segment.GetNumberOfTimeSteps();
}

CSmartSegment::CSmartSegment(const ITimeContext& grid, const ITimeSpan& span) {
  // A span that ends at or before its start touches no step.
  if (!HasUsableGrid(grid) || !span.IsValid()) {
    return;
  }
  const SDateTime& reference = grid.GetReferenceDate();
  const std::int64_t step = grid.GetTimeStep() * 10;
  // Positive when the span starts before the reference date, negative when it starts after.
  const std::int64_t distance = date_time_functions::GetDifference(reference, span.GetStart());
  // Division truncates towards zero. With ten-minute steps, a start 25 minutes after the reference
  // gives q = -2 and r = -5 minutes, which already lands on +20. A start 5 minutes before it gives
  // q = 0 and r = 5, and needs the extra step back to -10.
  const std::int64_t q = distance / step;
  const std::int64_t r = distance - q * step;
  // The last time stamp at or before the span's start.
  const SDateTime first = date_time_functions::AddTicks(reference, -step * (r > 0 ? q + 1 : q));
  const std::int64_t covered = date_time_functions::GetDifference(span.GetEnd(), first);
  SetGrid(first, grid.GetTimeStep());
  // Counted from the rounded start, with a partly covered last step included: 00:20 to 01:05 is 4
  // steps and 5 minutes, so 5.
  m_iNumberOfTimeSteps = covered / step + (covered % step > 0 ? 1 : 0);
}

CSmartSegment::CSmartSegment(const ITimeSpan& span, std::int64_t timeStepMicroseconds) {
  if (timeStepMicroseconds <= 0 || !span.IsValid()) {
    return;
  }
  const std::int64_t duration = date_time_functions::GetDurationInMicroseconds(span);
  SetGrid(span.GetStart(), timeStepMicroseconds);
  m_iNumberOfTimeSteps = duration / timeStepMicroseconds + (duration % timeStepMicroseconds > 0 ? 1 : 0);
}

CSmartSegment::~CSmartSegment() = default;

void CSmartSegment::SetEmpty() {
  SetGrid(SDateTime(), 0);
  m_iNumberOfTimeSteps = 0;
}

void CSmartSegment::SetGrid(const SDateTime& referenceDate, std::int64_t timeStep) {
  SetTimeContext(CTimeContext(referenceDate, timeStep));
}

bool CSmartSegment::ConvertToTimeZoneOf(const SDateTime& other) {
  SDateTime reference = GetReferenceDate();
  if (!date_time_functions::ConvertToTimeZoneOf(reference, other)) {
    return false;
  }
  SetGrid(reference, GetTimeStep());
  return true;
}

std::int64_t CSmartSegment::ClipToTimeSeries(const ITimeSeries& series) {
  using date_time_functions::GetDifference;
  using date_time_functions::IsBefore;
  if (!date_time_functions::AreTimeContextsCompatible(*this, series)) {
    return 0;
  }
  if (series.GetStart().m_oiUTCOffsetMinutes != GetStart().m_oiUTCOffsetMinutes) {
    // The start may be taken over from the series below; rewriting the series first keeps this
    // segment's offset.
    return ClipToTimeSeries(InOffsetOf(series, GetStart()));
  }
  const std::int64_t step = GetTimeStep() * 10;
  const SDateTime end = GetEnd();
  const SDateTime seriesEnd = series.GetEnd();
  if (IsBefore(GetStart(), series.GetStart())) {
    // Ends are exclusive, so a segment that ends exactly where the series starts shares no step
    // with it.
    if (!IsBefore(series.GetStart(), end)) {
      SetEmpty();
      return 0;
    }
    // Must be read before SetGrid, after which both starts would be equal.
    const std::int64_t moved = date_time_functions::GetTimeStepOffset(*this, series);
    m_iNumberOfTimeSteps =
        IsBefore(end, seriesEnd) ? GetDifference(end, series.GetStart()) / step : series.GetNumberOfTimeSteps();
    SetGrid(series.GetStart(), GetTimeStep());
    return moved;
  }
  if (!IsBefore(GetStart(), seriesEnd)) {
    SetEmpty();
    return 0;
  }
  if (!IsBefore(end, seriesEnd)) {
    // Only the tail is cut: steps 3..8 against a series of 5 leave 5 - 3 = 2.
    m_iNumberOfTimeSteps = GetDifference(seriesEnd, GetStart()) / step;
  }
  return 0;
}

std::int64_t CSmartSegment::ExtendToCoverTimeSeries(const ITimeSeries& series) {
  using date_time_functions::IsBefore;
  if (!date_time_functions::AreTimeContextsCompatible(*this, series)) {
    return 0;
  }
  if (series.GetStart().m_oiUTCOffsetMinutes != GetStart().m_oiUTCOffsetMinutes) {
    return ExtendToCoverTimeSeries(InOffsetOf(series, GetStart()));
  }
  const std::int64_t step = GetTimeStep() * 10;
  const SDateTime end = GetEnd();
  const SDateTime seriesEnd = series.GetEnd();
  if (IsBefore(series.GetStart(), GetStart())) {
    const std::int64_t moved = date_time_functions::GetTimeStepOffset(*this, series);
    // If the series also ends later, it covers the whole segment and its count is taken. Otherwise
    // the old end stays: 7 steps moved back by 2 become 9.
    m_iNumberOfTimeSteps = IsBefore(end, seriesEnd) ? series.GetNumberOfTimeSteps() : m_iNumberOfTimeSteps + moved;
    SetGrid(series.GetStart(), GetTimeStep());
    return moved;
  }
  if (IsBefore(end, seriesEnd)) {
    m_iNumberOfTimeSteps += date_time_functions::GetDifference(seriesEnd, end) / step;
  }
  return 0;
}

CSmartSegment ITimeSeries::GetSmartSegment(const ITimeSpan& span) const {
  CSmartSegment window(*this, span);
  // The span may touch grid steps outside the series; clipping drops them.
  window.ClipToTimeSeries(*this);
  return window;
}

std::string GetSmartSegmentText(const CSmartSegment& window) {
  // Whole seconds only: a fraction is dropped, and the minutes and days are derived from the rest.
  const std::int64_t seconds = window.GetTimeStep() / kMicrosecondsPerSecond;
  const float minutes = static_cast<float>(seconds) / 60.0f;
  std::ostringstream os;
  os << GetUserPreferences().FormatTimeSpan(window.GetStart(), window.GetEnd().m_tp, true, true, false)
     << " at time step of " << seconds << "s"
     << " (" << minutes << " min, " << minutes / 60.0f / 24.0f << " days)";
  return os.str();
}

}  // namespace aeolyx_engine_lib
