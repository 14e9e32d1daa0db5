#pragma once
// A run of equally spaced time steps: a time grid whose reference date is
// the first time stamp, and the span those steps cover. Implementers supply
// GetStart, GetTimeStep and GetNumberOfTimeSteps.

#include <cstdint>

#include "engine/timeseries/time_context.h"
#include "engine/timeseries/time_span.h"

namespace aeolyx_engine_lib {

class ITimeSeries : public virtual ITimeContext, public virtual ITimeSpan {
 public:
  virtual std::int64_t GetNumberOfTimeSteps() const = 0;

  // The first time stamp.
  const SDateTime& GetReferenceDate() const override { return GetStart(); }
  // Start + number of time steps x step, with the start's offset and flag.
  SDateTime GetEnd() const override;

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
