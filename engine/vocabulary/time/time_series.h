#pragma once
// A run of equally spaced time steps: a time grid whose reference date is
// the first time stamp, and the span those steps cover. Implementers supply
// GetStart, GetTimeStep and GetNumberOfTimeSteps.

#include <cstdint>

#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_span.h"

namespace aeolyx_engine_lib {

class CSmartSegment;

class ITimeSeries : public virtual ITimeContext, public virtual ITimeSpan {
 public:
  virtual std::int64_t GetNumberOfTimeSteps() const = 0;
  // The steps of the series whose time stamp falls in the hour of the day
  // (0..23), on the day of the year (1..365; 29 February with day 59), in
  // the month (1..12) or in the year, read on the wall clock of the offset
  // of `offset`; on the series' own grid. A step that straddles a day or
  // month boundary belongs to both periods.
  virtual CSegmentChain GetHourOfDaySegmentChain(std::int32_t hour, const SDateTime& offset) const;
  virtual CSegmentChain GetDayOfYearSegmentChain(std::int32_t day, const SDateTime& offset) const;
  virtual CSegmentChain GetMonthOfYearSegmentChain(std::int32_t month, const SDateTime& offset) const;
  virtual CSegmentChain GetYearSegmentChain(std::int32_t year, const SDateTime& offset) const;

  // The first time stamp.
  const SDateTime& GetReferenceDate() const override { return GetStart(); }
  // Start + number of time steps x step, with the start's offset and flag.
  SDateTime GetEnd() const override;

  // [start, end).
  CDateRange GetDateRange() const;
  // The steps of this series that the span touches.
  CSmartSegment GetSmartSegment(const ITimeSpan& span) const;

 protected:
  ITimeSeries() = default;
  ITimeSeries(const ITimeSeries&) = default;
  ITimeSeries& operator=(const ITimeSeries&) = default;
  ~ITimeSeries() = default;
};

}  // namespace aeolyx_engine_lib

namespace date_time_functions {

// Same start instant, number of time steps and step. A data column that
// belongs to no data frame (it throws "ERROR_ORPHAN_DATACOLUMN_HAS_NO_START"
// or "..._HAS_NO_TIMESTEP") equals nothing; other errors pass through.
bool AreTimeSeriesEqual(const aeolyx_engine_lib::ITimeSeries& a, const aeolyx_engine_lib::ITimeSeries& b);
// Equal, and the starts written at the same offset.
bool AreTimeSeriesIdentical(const aeolyx_engine_lib::ITimeSeries& a, const aeolyx_engine_lib::ITimeSeries& b);

}  // namespace date_time_functions
