/*
 * Checks the start, step and count of the segment built from one fixed series, then the exception
 * for steps that are not positive.
 */
#include "engine/vocabulary/segments/time_step_segment.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"

namespace aeolyx_engine_lib {
namespace {

using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;

TEST(TimeStepSegment, SeriesOnACoarserStep) {
  // 00:05 to 01:05 in ten-minute steps.
  const CSmartSegment series(CTimeContext(ParseISO8601DateTime("2020-03-01T00:05+02:00"), kMicrosecondsPerTenMinutes),
                             6);
  struct SCase {
    std::int64_t step;
    const char* start;
    std::int64_t count;
  };
  // The series ends at 01:05. Five-minute steps keep the start at 00:05 and divide the 60 minutes
  // evenly, so nothing is added to the 12.
  const SCase cases[] = {
      {30 * kMicrosecondsPerMinute, "2020-03-01T00:00+02:00", 3},  // 65 minutes from 00:00
      {5 * kMicrosecondsPerMinute, "2020-03-01T00:05+02:00", 12},  // already on the grid
      {kMicrosecondsPerHour, "2020-03-01T00:00+02:00", 2},
  };
  for (const SCase& c : cases) {
    const CSmartSegment segment = MakeSmartSegmentForTimeStep(series, c.step);
    EXPECT_EQ(FormatISO8601DateTime(segment.GetStart()), c.start);
    EXPECT_EQ(segment.GetTimeStep(), c.step);
    EXPECT_EQ(segment.GetNumberOfTimeSteps(), c.count);
  }
  for (const std::int64_t step : {std::int64_t{0}, std::int64_t{-600}}) {
    try {
      MakeSmartSegmentForTimeStep(series, step);
      // FAIL ends the test here when the call returns without throwing.
      FAIL();
    } catch (const std::runtime_error& error) {
      // The text names the counting function, so the flooring before it must let such a step pass.
      EXPECT_STREQ(error.what(), "Negative or zero time step in date_time_functions::GetTimeStepsAndRemainder");
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
