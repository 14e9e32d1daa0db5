#include "engine/io/import/sections/rdc_time_stats.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/binary.hpp>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace {

using namespace aeolyx_engine_lib;

std::int64_t Ticks(const std::string& iso) { return date_time_functions::ParseISO8601DateTime(iso).GetTicks(); }

// Stamps from `start` at the given minute offsets.
CTimeStampList Stamps(const std::string& start, const std::vector<std::int64_t>& minutes) {
  CTimeStampList stamps;
  for (const std::int64_t m : minutes) {
    stamps.Append(Ticks(start) + m * kTicksPerMinute);
  }
  return stamps;
}

std::vector<std::int64_t> Every(std::int64_t step, std::int64_t count, std::int64_t first = 0) {
  std::vector<std::int64_t> minutes;
  for (std::int64_t i = 0; i < count; ++i) {
    minutes.push_back(first + i * step);
  }
  return minutes;
}

CRDCTimeStats Calculate(const CTimeStampList& stamps) {
  CRDCTimeStats statistics(&stamps, CRDCTimeStats::kImportStepRangeYears);
  statistics.CalculateTimeStats();
  return statistics;
}

TEST(TimeStats, TenMinuteDataWithGapsIsRegular) {
  std::vector<std::int64_t> minutes = Every(10, 100);
  minutes.erase(minutes.begin() + 40, minutes.begin() + 43);  // a 40-minute gap
  minutes.erase(minutes.begin() + 70);                        // a 20-minute gap
  const auto stamps = Stamps("2021-01-01T00:00", minutes);
  const CRDCTimeStats s = Calculate(stamps);
  EXPECT_EQ(s.m_nTimeStamps, 96u);
  EXPECT_EQ(s.m_aStepsByCount.front(), (SRDCTimeStats::StepCount{10 * kMicrosecondsPerMinute, 93}));
  EXPECT_EQ(s.GetMainTimeStep(), 10 * kMicrosecondsPerMinute);
  EXPECT_FALSE(s.IsIrregular());
  EXPECT_TRUE(s.AreStepsMultiplesOfMainStep());
  EXPECT_EQ(s.m_nPositiveSteps, 95u);
  EXPECT_EQ(s.m_tEarliest, (STimePoint{true, stamps.front().m_iTicks}));
  EXPECT_EQ(s.m_tLatest, (STimePoint{true, stamps.back().m_iTicks}));
}

TEST(TimeStats, MainTimeStepChoices) {
  struct SCase {
    const char* name;
    std::vector<std::int64_t> minutes;
    std::int64_t expected;
  };
  // A 20-minute logger that writes every full hour twice: the usual step
  // wins over the steps of 0.
  std::vector<std::int64_t> twentyWithHours;
  for (std::int64_t m = 0; m < 600; m += 20) {
    twentyWithHours.push_back(m);
    if (m % 60 == 0) {
      twentyWithHours.push_back(m);
    }
  }
  // Hourly data at minute 53 with an extra stamp 7 minutes later.
  std::vector<std::int64_t> hourlyAt53;
  for (std::int64_t h = 0; h < 24; ++h) {
    hourlyAt53.push_back(h * 60 + 53);
    if (h % 2 == 0) {
      hourlyAt53.push_back(h * 60 + 60);
    }
  }
  // Twenty turbines of a SCADA file at each stamp: mostly steps of 0.
  std::vector<std::int64_t> turbines;
  for (std::int64_t m = 0; m < 100; m += 10) {
    turbines.insert(turbines.end(), 20, m);
  }
  const std::vector<SCase> cases = {
      {"twenty turbines per stamp", turbines, 10 * kMicrosecondsPerMinute},
      {"twenty with full hours", twentyWithHours, 20 * kMicrosecondsPerMinute},
      {"hourly at minute 53", hourlyAt53, 60 * kMicrosecondsPerMinute},
      {"a single stamp", {0}, 10 * kMicrosecondsPerMinute},
      {"descending", Every(-10, 50), -10 * kMicrosecondsPerMinute},
      {"five-minute data", Every(5, 50), 5 * kMicrosecondsPerMinute},
      {"repeated stamps of a 7-minute series", {0, 0, 7, 7, 14, 14, 21, 21}, 7 * kMicrosecondsPerMinute},
      {"no stamps", {}, 0},
  };
  for (const SCase& c : cases) {
    const auto stamps = Stamps("2021-01-01T00:00", c.minutes);
    EXPECT_EQ(Calculate(stamps).GetMainTimeStep(), c.expected) << c.name;
  }
}

TEST(TimeStats, IrregularStamps) {
  // Steps that each occur once.
  std::vector<std::int64_t> random = {0};
  for (std::int64_t i = 1; i < 30; ++i) {
    random.push_back(random.back() + 3 + i * 7 % 13 + i);
  }
  EXPECT_TRUE(Calculate(Stamps("2021-01-01T00:00", random)).IsIrregular());
  EXPECT_FALSE(Calculate(Stamps("2021-01-01T00:00", {0})).IsIrregular());
  EXPECT_FALSE(Calculate(Stamps("2021-01-01T00:00", {0, 7})).IsIrregular());  // a single step
  EXPECT_TRUE(Calculate(Stamps("2021-01-01T00:00", {0, 10, 30, 40})).AreStepsMultiplesOfMainStep());
  EXPECT_FALSE(Calculate(Stamps("2021-01-01T00:00", {0, 20, 30, 50})).AreStepsMultiplesOfMainStep());
}

// One stamp, steps of zero only, or only steps beyond the ten-year range:
// no division by zero, and the record stays sensible.
TEST(TimeStats, DegenerateStampsDivideByNothing) {
  const CRDCTimeStats single = Calculate(Stamps("2021-01-01T00:00", {0}));
  EXPECT_EQ(single.m_nMeanStep, 0);
  EXPECT_EQ(single.m_dStepVariation, 0.0);
  EXPECT_TRUE(single.m_mapStepCounts.empty());
  EXPECT_TRUE(single.m_tEarliest.m_bValid);

  const CRDCTimeStats repeated = Calculate(Stamps("2021-01-01T00:00", {0, 0, 0}));
  EXPECT_EQ(repeated.m_nZeroSteps, 2u);
  EXPECT_EQ(repeated.m_nMeanStep, 0);
  EXPECT_EQ(repeated.m_dStepVariation, 0.0);
  EXPECT_EQ(repeated.m_dOneOffStepFraction, 0.0);
  EXPECT_EQ(repeated.GetMainTimeStep(), 0);

  CTimeStampList decadeApart;
  decadeApart.Append(0);
  decadeApart.Append(Ticks("2040-01-01T00:00"));
  const CRDCTimeStats far = Calculate(decadeApart);
  EXPECT_EQ(far.m_nPositiveSteps + far.m_nNegativeSteps + far.m_nZeroSteps, 0u);
  EXPECT_EQ(far.m_nMeanStep, 0);
  EXPECT_EQ(far.m_dOneOffStepFraction, 0.0);
  EXPECT_EQ(far.m_dStepVariation, 0.0);

  // Steps of +-10 minutes in equal numbers: a mean of 0 with a spread.
  const CRDCTimeStats zigzag = Calculate(Stamps("2021-01-01T00:00", {0, 10, 0, 10, 0}));
  EXPECT_EQ(zigzag.m_nMeanStep, 0);
  EXPECT_EQ(zigzag.m_nStepStdDev, 10 * kMicrosecondsPerMinute);
  EXPECT_EQ(zigzag.m_dStepVariation, 0.0);
}

TEST(TimeStats, MeansOfPositiveAndNegativeSteps) {
  const CRDCTimeStats s = Calculate(Stamps("2021-01-01T00:00", {0, 10, 30, 20, 40}));
  EXPECT_EQ(s.m_nPositiveSteps, 3u);
  EXPECT_EQ(s.m_nNegativeSteps, 1u);
  EXPECT_EQ(s.m_nMeanPositiveStep, (10 + 20 + 20) * kMicrosecondsPerMinute / 3);
  EXPECT_EQ(s.m_nMeanNegativeStep, -10 * kMicrosecondsPerMinute);
  EXPECT_EQ(s.m_nMeanStep, 10 * kMicrosecondsPerMinute);
  EXPECT_DOUBLE_EQ(s.m_dOneOffStepFraction, 2.0 / 4.0);  // 10 and -10 minutes once each
}

TEST(TimeStats, PhaseOfTheGrid) {
  // Ten-minute data starting at 00:03 and changing to 00:00 after it.
  std::vector<std::int64_t> minutes = {3};
  for (std::int64_t m = 10; m < 300; m += 10) {
    minutes.push_back(m);
  }
  const auto stamps = Stamps("2021-01-01T00:00", minutes);
  CRDCTimeStats s = Calculate(stamps);
  ASSERT_TRUE(DetectTimeStampPhase(s, stamps));
  EXPECT_EQ(s.m_tPhaseReference.m_iTicks, Ticks("2021-01-01T00:10"));
  const CSmartSegment grid = s.GetTimeGrid();
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(grid.GetStart()), "2021-01-01T00:10");
  EXPECT_EQ(grid.GetTimeStep(), 10 * kMicrosecondsPerMinute);
  EXPECT_EQ(grid.GetNumberOfTimeSteps(), 29);

  // Descending data: the phase comes from the last stamps.
  const auto descending = Stamps("2021-01-01T10:00", {0, -10, -20, -30, -40, -47});
  CRDCTimeStats d = Calculate(descending);
  ASSERT_TRUE(DetectTimeStampPhase(d, descending));
  EXPECT_EQ(d.m_tPhaseReference.m_iTicks, Ticks("2021-01-01T09:20"));

  const CTimeStampList none;
  CRDCTimeStats empty = Calculate(none);
  EXPECT_FALSE(DetectTimeStampPhase(empty, none));
  EXPECT_EQ(empty.GetTimeGrid().GetNumberOfTimeSteps(), 0);
}

// Long series are counted a range of stamps at a time: runs of one step
// and runs off the grid that two ranges share count as a whole.
TEST(TimeStats, LongSeriesCountAsAWhole) {
  constexpr std::int64_t kCount = 200'000;
  // Four stamps on other grids, then ten-minute steps on the :05 grid with
  // twenty-minute steps across the first range's end and a seven-minute
  // step at the second's, after which the stamps lie on the :02 grid.
  std::vector<std::int64_t> minutes = {3, 10, 20, 30};
  std::int64_t m = 45;
  for (std::int64_t i = 4; i < kCount; ++i) {
    minutes.push_back(m);
    m += (i >= 65'000 && i < 66'000) ? 20 : (i == 131'071 ? 7 : 10);
  }
  const auto stamps = Stamps("2021-01-01T00:00", minutes);
  CRDCTimeStats s = Calculate(stamps);
  EXPECT_EQ(s.m_nTimeStamps, static_cast<std::uint64_t>(kCount));
  const auto count = [&s](std::int64_t stepMinutes) {
    const auto found = s.m_mapStepCounts.find(stepMinutes * kMicrosecondsPerMinute);
    return found == s.m_mapStepCounts.end() ? std::uint64_t{0} : found->second;
  };
  EXPECT_EQ(count(20), 1'000u);
  EXPECT_EQ(count(7), 2u);   // 00:03 to 00:10 too
  EXPECT_EQ(count(15), 1u);  // 00:30 to 00:45
  EXPECT_EQ(count(10), static_cast<std::uint64_t>(kCount - 1 - 1'000 - 2 - 1));
  EXPECT_EQ(s.m_tEarliest, (STimePoint{true, stamps.front().m_iTicks}));
  EXPECT_EQ(s.m_tLatest, (STimePoint{true, stamps.back().m_iTicks}));
  // Of the first five stamps, 00:45 leaves the fewest off its grid.
  ASSERT_TRUE(DetectTimeStampPhase(s, stamps));
  EXPECT_EQ(s.m_tPhaseReference.m_iTicks, Ticks("2021-01-01T00:45"));
}

TEST(TimeStats, BinaryRecord) {
  const auto stamps = Stamps("2021-01-01T00:00", {0, 10, 20, 40});
  CRDCTimeStats s = Calculate(stamps);
  DetectTimeStampPhase(s, stamps);
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    ar(static_cast<const SRDCTimeStats&>(s));
  }
  const std::string bytes = out.str();
  const std::size_t pointBytes = 1 + 8 + 8 + 16;  // flag, ticks, the fixed text
  ASSERT_EQ(bytes.size(), 2 + 8 + (8 + 2 * 16) + (8 + 2 * 16) + 4 * 8 + 5 * 8 + 3 * pointBytes);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\0\0", 2));
  EXPECT_EQ(bytes.substr(2, 8), std::string("\x04\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(bytes.substr(10, 8), std::string("\x02\0\0\0\0\0\0\0", 8));  // two step values
  EXPECT_EQ(bytes.substr(18, 8), std::string("\x00\x46\xC3\x23\0\0\0\0", 8));  // 600,000,000 microseconds

  std::istringstream in(bytes);
  SRDCTimeStats back;
  {
    cereal::BinaryInputArchive ar(in);
    ar(back);
  }
  EXPECT_EQ(back, static_cast<const SRDCTimeStats&>(s));

  std::string newer = bytes;
  newer[0] = 1;
  std::istringstream tooNew(newer);
  cereal::BinaryInputArchive ar(tooNew);
  EXPECT_THROW(ar(back), callbacks::general_exception);
}

}  // namespace
