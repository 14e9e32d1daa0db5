#include "engine/vocabulary/time/time_stamp_clamp.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {
namespace {

// Ten 10-minute steps from 2016-01-01 00:00 at UTC+1.
class CTenSteps final : public ITimeSeries {
 public:
  CTenSteps() : m_start(SDateTime::FromTicks(testing_support::T("2016-01-01T00:00:00").GetTicks(), 60)) {}
  const SDateTime& GetReferenceDate() const override { return m_start; }
  const std::int64_t& GetTimeStep() const override { return m_step; }
  const SDateTime& GetStart() const override { return m_start; }
  SDateTime GetEnd() const override {
    return SDateTime::FromTicks(m_start.GetTicks() + 10 * m_step * kTicksPerMicrosecond, 60);
  }
  std::int64_t GetNumberOfTimeSteps() const override { return 10; }

 private:
  SDateTime m_start;
  std::int64_t m_step = 600'000'000;
};

TEST(ClampToTimeStamps, TheNearestStampInsideAndTheEndsOutside) {
  const CTenSteps series;
  const std::int64_t start = series.GetStart().GetTicks();
  const std::int64_t minute = kTicksPerMinute;
  struct SCase {
    const char* szName;
    std::int64_t ticks;
    std::int64_t expected;
  };
  const SCase cases[] = {
      {"on a stamp", start + 30 * minute, start + 30 * minute},
      {"just under half a step", start + 34 * minute, start + 30 * minute},
      {"half a step goes later", start + 35 * minute, start + 40 * minute},
      {"before the data", start - 600 * minute, start},
      {"half a step before the start", start - 5 * minute, start},
      {"after the data", start + 6000 * minute, start + 90 * minute},
      {"inside the last step", start + 94 * minute, start + 90 * minute},
  };
  for (const SCase& c : cases) {
    const SDateTime clamped = date_time_functions::ClampToTimeStamps(SDateTime::FromTicks(c.ticks, 60), series);
    EXPECT_EQ(clamped.GetTicks(), c.expected) << c.szName;
    EXPECT_EQ(clamped.m_oiUTCOffsetMinutes, std::optional<std::int32_t>(60)) << c.szName;
  }
  // 23:35 UTC is 00:35 on the series' clock.
  EXPECT_EQ(date_time_functions::ClampToTimeStamps(SDateTime::FromTicks(start - 25 * minute, 0), series).GetTicks(),
            start + 40 * minute);
}

}  // namespace
}  // namespace aeolyx_engine_lib
