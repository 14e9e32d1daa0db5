/*
 * Covers a series with steps of another length by flooring its start to the step and counting
 * steps until its end.
 */
#include "engine/vocabulary/segments/time_step_segment.h"

#include "engine/foundation/dates/time_steps.h"

namespace aeolyx_engine_lib {

CSmartSegment MakeSmartSegmentForTimeStep(const ITimeSeries& series, std::int64_t timeStepMicroseconds) {
  const SDateTime start = date_time_functions::FloorToTimeStep(series.GetStart(), timeStepMicroseconds);
  const date_time_functions::STimeStepsAndRemainder steps = date_time_functions::GetTimeStepsAndRemainder(
      date_time_functions::GetDifference(series.GetEnd(), start), timeStepMicroseconds);
  // A partial last step counts whole: 65 minutes in steps of 30 make 2 and a remainder, so 3.
  return CSmartSegment(CTimeContext(start, timeStepMicroseconds),
                       steps.m_iSteps + (steps.m_iRemainderNanoseconds > 0 ? 1 : 0));
}

}  // namespace aeolyx_engine_lib
