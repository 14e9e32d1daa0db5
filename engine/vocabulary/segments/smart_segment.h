#pragma once
// A contiguous run of time steps on a grid, held as its own small time
// series: the reference date is its first time stamp, the step is the
// grid's, and it counts its steps. It keeps no link to the series it was
// made from. Used to cut a grid down to a date range, to clip a window to a
// series or widen it over one, and as the window of chain operations.
//
// The empty smart segment has no grid (unset reference date, step 0) and no
// steps; every construction from unusable input gives it, never a negative
// count.

#include <cstdint>
#include <string>

#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {

class CSegment;

class CSmartSegment : public virtual CTimeContext, public virtual ITimeSeries {
 public:
  CSmartSegment() = default;
  CSmartSegment(const CSmartSegment&) = default;
  CSmartSegment& operator=(const CSmartSegment&) = default;
  // The series' grid (from its start) and its number of steps.
  explicit CSmartSegment(const ITimeSeries& series);
  CSmartSegment(const ITimeContext& grid, std::int64_t count);
  // The steps first..last of the grid.
  CSmartSegment(const ITimeContext& grid, const CSegment& segment);
  // The steps of the grid that a valid span touches.
  CSmartSegment(const ITimeContext& grid, const ITimeSpan& span);
  // Steps of the given length from a valid span's start until its end is
  // covered (the last may reach beyond it).
  CSmartSegment(const ITimeSpan& span, std::int64_t timeStepMicroseconds);
  ~CSmartSegment() override;

  const SDateTime& GetReferenceDate() const override { return CTimeContext::GetReferenceDate(); }
  const SDateTime& GetStart() const override { return CTimeContext::GetReferenceDate(); }
  std::int64_t GetNumberOfTimeSteps() const override { return m_iNumberOfTimeSteps; }

  // Writes the reference date in the other's offset (same instant, same
  // steps); false when it is written so already.
  bool ConvertToTimeZoneOf(const SDateTime& other);
  // Cuts the segment to the part inside the series (compatible grids only;
  // nothing left: the empty smart segment). Answers the steps by which the
  // start moved forward, as a negative number, when it started before the
  // series; else 0.
  std::int64_t ClipToTimeSeries(const ITimeSeries& series);
  // Grows the segment over the series' span (compatible grids only).
  // Answers the steps by which the start moved back; 0 when it did not.
  std::int64_t ExtendToCoverTimeSeries(const ITimeSeries& series);

 private:
  void SetEmpty();
  void SetGrid(const SDateTime& referenceDate, std::int64_t timeStep);

  std::int64_t m_iNumberOfTimeSteps = 0;
};

// "<date range> at time step of 600s (10 min, 0.00694444 days)".
std::string GetSmartSegmentText(const CSmartSegment& window);

}  // namespace aeolyx_engine_lib
