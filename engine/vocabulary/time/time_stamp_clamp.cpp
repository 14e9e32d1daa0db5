#include "engine/vocabulary/time/time_stamp_clamp.h"

#include <algorithm>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/time/time_series.h"

namespace date_time_functions {

aeolyx_engine_lib::SDateTime ClampToTimeStamps(const aeolyx_engine_lib::SDateTime& time,
                                               const aeolyx_engine_lib::ITimeSeries& series) {
  const aeolyx_engine_lib::SDateTime& start = series.GetReferenceDate();
  const std::int64_t steps = series.GetNumberOfTimeSteps();
  const std::int64_t step = series.GetTimeStep();
  if (!time.IsValid() || !start.IsValid() || steps <= 0 || step <= 0) {
    return time;
  }
  std::int64_t ticks = time.GetTicks();
  if (time.HasOffset() && start.HasOffset()) {
    ticks += (static_cast<std::int64_t>(start.GetOffsetOrZero()) - time.GetOffsetOrZero()) * aeolyx_engine_lib::kTicksPerMinute;
  }
  const STimeStepsAndRemainder split = GetTimeStepsAndRemainder(ticks - start.GetTicks(), step);
  std::int64_t index = split.m_iSteps;
  // Half a step or more goes to the later stamp.
  if (split.m_iRemainderNanoseconds > 0 && 2 * split.m_iRemainderNanoseconds >= step * 1000) {
    ++index;
  } else if (split.m_iRemainderNanoseconds < 0 && 2 * -split.m_iRemainderNanoseconds > step * 1000) {
    --index;
  }
  index = std::clamp<std::int64_t>(index, 0, steps - 1);
  return aeolyx_engine_lib::SDateTime::FromTicks(start.GetTicks() + index * step * aeolyx_engine_lib::kTicksPerMicrosecond,
                                                 start.m_oiUTCOffsetMinutes);
}

}  // namespace date_time_functions
