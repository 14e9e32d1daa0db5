// A section's stamps and their steps at the edges of the range of ticks:
// before 1970, below a microsecond, at the ends of the calendar, and the
// steps that removed stamps keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;
using testing_support::SPreparedFile;

// Goes through the list's iterators, so each entry compared later has its step worked out from the
// stamps as they stand, and the result can be checked against a plain vector.
std::vector<STimeStampEntry> EntriesOf(const CTimeStampList& stamps) {
  return std::vector<STimeStampEntry>(stamps.begin(), stamps.end());
}

// Ticks of 0001-01-01T00:00 and of the last tick of 9999-12-31.
constexpr std::int64_t kFirstDay = -621'355'968'000'000'000;
// The span from the first to the last tick is 3'155'378'975'999'999'999, which fits a signed
// 64-bit value, so a step across the whole calendar does not overflow.
constexpr std::int64_t kLastTick = 2'534'023'007'999'999'999;

// One run of ticks, added in this order, with the step expected at each stamp; both vectors must
// be equally long because the test indexes them together.
struct SStepCase {
  const char* name;
  std::vector<std::int64_t> ticks;
  // Worked out by hand: microseconds, truncated toward zero.
  std::vector<std::int64_t> steps;
};

TEST(SectionStamps, StepsAtTheEdgesOfTheRangeOfTicks) {
  // The differences in the first case are 5, 20, -13, -15 and -15 ticks, which truncate to 0, 2,
  // -1, -1 and -1; rounding down would give -2 for the last three. In the second, remainders do
  // not add up from stamp to stamp.
  const SStepCase cases[] = {
      {"below a microsecond, both signs", {0, 5, 25, 12, -3, -18}, {0, 0, 2, -1, -1, -1}},
      {"100 ns apart", {7, 8, 9}, {0, 0, 0}},
      {"before 1970, across it",
       {-6'000'000'005, -3'000'000'000, -1, 2'999'999'999},
       {0, 300'000'000, 299'999'999, 300'000'000}},
      {"the calendar's ends",
       {kFirstDay, kLastTick, kFirstDay},
       {0, 315'537'897'599'999'999, -315'537'897'599'999'999}},
  };
  for (const SStepCase& c : cases) {
    SFileTimeSeriesSection section;
    for (const std::int64_t ticks : c.ticks) {
      section.AddTimeStamp(ticks);
    }
    // Stops the test before the loop indexes past a list that came out too short.
    ASSERT_EQ(section.m_aTimeStamps.size(), c.ticks.size()) << c.name;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      EXPECT_EQ(section.m_aTimeStamps[i], (STimeStampEntry{c.ticks[i], c.steps[i]})) << c.name << ", stamp " << i;
    }
    // The first stamp of a section has no step, whatever the reader gives.
    SFileTimeSeriesSection other;
    other.AddTimeStampWithStep({c.ticks.front(), 600'000'000});
    // The given step is ten minutes in microseconds, but an entry at position 0 is read back with
    // step 0.
    EXPECT_EQ(other.m_aTimeStamps.front().m_iStep, 0) << c.name;
  }
}

// One removal, of either kind: the stamps put in, those left in the list and those moved out.
struct SRemovalCase {
  const char* name;
  EOutOfPhaseTimestamps outOfPhase;
  // Also selects the method under test: UNSPECIFIED runs the out-of-phase removal, any other value
  // the resolving of repeats.
  ERepeatedTimestamps repeated;
  std::vector<std::int64_t> ticks;
  // Steps here are measured between the stamps that remain: 20 minutes follows 10 minutes once 13
  // is gone, so its step is 600'000'000 rather than seven minutes.
  std::vector<STimeStampEntry> kept;
  // Steps here are those from before the removal: the stamp at 13 minutes keeps 180'000'000, its
  // three minutes from the stamp at 10.
  std::vector<STimeStampEntry> removed;
};

// Ticks of 1969-12-31T23:00:00.0000003, a phase before 1970 off the second.
constexpr std::int64_t kPhase = -36'000'000'000 + 3;

TEST(SectionStamps, RemovedStampsKeepTheStepFromTheStampBeforeThem) {
  const SRemovalCase cases[] = {
      {"off the ten-minute grid",
       EOutOfPhaseTimestamps::IGNORE,
       ERepeatedTimestamps::UNSPECIFIED,
       {kPhase, kPhase + 10 * kTicksPerMinute, kPhase + 13 * kTicksPerMinute, kPhase + 20 * kTicksPerMinute,
        kPhase + 27 * kTicksPerMinute + 9, kPhase + 30 * kTicksPerMinute},
       {{kPhase, 0},
        {kPhase + 10 * kTicksPerMinute, 600'000'000},
        {kPhase + 20 * kTicksPerMinute, 600'000'000},
        {kPhase + 30 * kTicksPerMinute, 600'000'000}},
       {{kPhase + 13 * kTicksPerMinute, 180'000'000}, {kPhase + 27 * kTicksPerMinute + 9, 420'000'000}}},
      {"repeated, the last kept",
       EOutOfPhaseTimestamps::UNSPECIFIED,
       ERepeatedTimestamps::USE_LAST,
       {kPhase, kPhase + 10 * kTicksPerMinute, kPhase + 10 * kTicksPerMinute, kPhase + 20 * kTicksPerMinute,
        kPhase + 20 * kTicksPerMinute},
       {{kPhase, 0}, {kPhase + 10 * kTicksPerMinute, 600'000'000}, {kPhase + 20 * kTicksPerMinute, 600'000'000}},
       {{kPhase + 10 * kTicksPerMinute, 600'000'000}, {kPhase + 20 * kTicksPerMinute, 600'000'000}}},
  };
  for (const SRemovalCase& c : cases) {
    SFileTimeSeriesSection section;
    // Held by reference so that the last check sees the column as the removal leaves it.
    std::vector<float>& values = section.m_columnData.m_mapColumns[1].GetValuesToEdit();
    for (const std::int64_t ticks : c.ticks) {
      section.AddTimeStamp(ticks);
      // One value per stamp, equal to the row's index, keeps the column as long as the list of
      // stamps.
      values.push_back(static_cast<float>(values.size()));
    }
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_eOutOfPhaseTimeStamps.Set(c.outOfPhase, EHowValueZidSet::BY_USER);
    settings.m_timeSeriesConfig.m_eRepeatedTimeStamps.Set(c.repeated, EHowValueZidSet::BY_USER);
    // Only the out-of-phase removal needs the grid, which starts at kPhase and has a stamp every
    // ten minutes.
    const bool fixed = c.repeated == ERepeatedTimestamps::UNSPECIFIED
                           ? section.RemoveLeadingAndOutOfPhaseTimeStamps(settings, kPhase, 10 * kTicksPerMinute)
                           : section.ResolveRepeatedTimeStamps(settings);
    ASSERT_TRUE(fixed) << c.name;
    EXPECT_EQ(EntriesOf(section.m_aTimeStamps), c.kept) << c.name;
    EXPECT_EQ(section.m_aRemovedTimeStamps, c.removed) << c.name;
    // A removed stamp must take its value with it, or the later values would belong to the wrong
    // stamps.
    EXPECT_EQ(values.size(), c.kept.size()) << c.name;
  }
}

TEST(SectionStamps, StampsReadFromAFileAcrossTheEpochBelowTheSecond) {
  // Quarter seconds from 23:59:58.5 on the last day before 1970.
  const char* const rows[] = {"1969-12-31 23:59:58.500", "1969-12-31 23:59:58.750", "1969-12-31 23:59:59.000",
                              "1969-12-31 23:59:59.250", "1969-12-31 23:59:59.500", "1969-12-31 23:59:59.750",
                              "1970-01-01 00:00:00.000", "1970-01-01 00:00:00.250", "1970-01-01 00:00:00.500",
                              "1970-01-01 00:00:00.750", "1970-01-01 00:00:01.000", "1970-01-01 00:00:01.250"};
  std::string text = "Stamp,WS\r\n";
  for (const char* row : rows) {
    text += std::string(row) + ",4.5\r\n";
  }
  CTestFolder folder;
  SPreparedFile f(folder, text);
  // Detection comes first because the reading below uses the same settings.
  ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true));
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  // Guards the call of front() and shows that crossing 1970 does not split the rows into two
  // sections.
  ASSERT_EQ(container.GetSections().size(), 1u);
  const CTimeStampList& stamps = container.GetSections().front()->m_aTimeStamps;
  ASSERT_EQ(stamps.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto at = static_cast<std::int64_t>(i);
    // The first row lies 1.5 s before 1970, or -15'000'000 ticks, and each row adds 2'500'000. Row
    // 6 therefore lands on 0, midnight of 1970-01-01, and every step after the first is 250'000
    // microseconds.
    EXPECT_EQ(stamps[i], (STimeStampEntry{-15'000'000 + at * 2'500'000, i == 0 ? 0 : 250'000})) << rows[i];
  }
}

}  // namespace
