/*
 * Checks how a file's time series section repairs or refuses irregular time stamps, mostly through
 * HandleTimeStepProblems, which either corrects the section in place or throws an error key. Each
 * case writes its stamps as minutes, has MakeSection turn them into ticks with two value columns,
 * sets the options under test and makes the call. The outcome is read back as minutes and column
 * values, or as the key that was thrown. Column values encode the original row position, so a
 * value found after a repair tells which input row it came from. Because the call edits the
 * section, every call gets a newly built one.
 */
#include <gtest/gtest.h>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;

// 2020-01-01 00:00.
const std::int64_t kStepsStart = std::int64_t{date_time_functions::DaysFromCivil(2020, 1, 1)} * kTicksPerDay;

// A section with the stamps (minutes from kStepsStart) and two columns: the
// position of each stamp, and ten times it.
SFileTimeSeriesSection MakeSection(const std::vector<std::int64_t>& minutes) {
  SFileTimeSeriesSection section;
  // The reference to column 0 is held while column 1 is added, so it has to stay valid across that
  // insertion.
  auto& first = section.m_columnData.m_mapColumns[0].GetValuesToEdit();
  auto& second = section.m_columnData.m_mapColumns[1].GetValuesToEdit();
  for (std::size_t i = 0; i < minutes.size(); ++i) {
    // Stamps go in exactly in the order given, with repeats and backward jumps kept, because those
    // are what the tests need.
    section.AddTimeStamp(kStepsStart + minutes[i] * kTicksPerMinute);
    // Row i gets i and 10 * i, so minutes {0, 10, 20} give columns {0, 1, 2} and {0, 10, 20}. Such
    // small whole numbers are exact in a float, which lets most tests compare with EXPECT_EQ.
    first.push_back(static_cast<float>(i));
    second.push_back(static_cast<float>(10 * i));
  }
  return section;
}

// Builds evenly spaced minutes: a count of 3, a step of 10 and a start of 20 give {20, 30, 40}. It
// serves both as input and as the expected result of a repair.
std::vector<std::int64_t> Regular(std::size_t count, std::int64_t stepMinutes, std::int64_t from = 0) {
  std::vector<std::int64_t> minutes;
  for (std::size_t i = 0; i < count; ++i) {
    minutes.push_back(from + static_cast<std::int64_t>(i) * stepMinutes);
  }
  return minutes;
}

// The inverse of the conversion in MakeSection. The division drops any part of a minute, so
// expectations built on it only work for shifts and steps of whole minutes.
std::vector<std::int64_t> MinutesOf(const SFileTimeSeriesSection& section) {
  std::vector<std::int64_t> minutes;
  for (const STimeStampEntry& entry : section.m_aTimeStamps) {
    minutes.push_back((entry.m_iTicks - kStepsStart) / kTicksPerMinute);
  }
  return minutes;
}

// The result refers to the vector held by the section, so the section must outlive it. The section
// is const, so at() is used: it cannot add a column, and it throws for one that does not exist.
const std::vector<float>& Values(const SFileTimeSeriesSection& section, std::size_t column) {
  return *section.m_columnData.m_mapColumns.at(column).m_pValues;
}

// Returns the key of the refusal, or an empty string if nothing was thrown. An empty result does
// not tell a return of true from one of false. The section is taken by reference so that a test
// can inspect the state it was left in after the throw.
std::string ErrorOf(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) {
  try {
    section.HandleTimeStepProblems(settings);
  } catch (const callbacks::general_exception& error) {
    return error.what();
  }
  return {};
}

TEST(SectionTimeSteps, MeaningOfTheStampShiftsThemToTheStartOfTheirInterval) {
  // With steps of 10 minutes, a stamp at the end of its interval moves back a whole step and one
  // in the middle half a step. The first stamp, at minute 10, therefore lands on 0 or on 5.
  for (const auto& [meaning, shiftMinutes] :
       {std::pair{ETimeStampMeaning::END, 10}, std::pair{ETimeStampMeaning::MIDDLE, 5}}) {
    SFileTimeSeriesSection section = MakeSection(Regular(20, 10, 10));
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_eTimeStampMeaning.Set(meaning, EHowValueZidSet::BY_USER);
    ASSERT_TRUE(section.HandleTimeStepProblems(settings));
    EXPECT_EQ(section.m_iTimeShift, shiftMinutes * kTicksPerMinute);
    EXPECT_EQ(MinutesOf(section).front(), 10 - shiftMinutes);
    // Moving all stamps by the same amount leaves the step alone: 10 minutes are 600'000'000
    // ticks, so a tick is a microsecond.
    EXPECT_EQ(section.m_aTimeStamps[1].m_iStep, 600'000'000);
  }
}

TEST(SectionTimeSteps, OutOfPhaseStampsAreDroppedOrRefused) {
  std::vector<std::int64_t> minutes = Regular(100, 10);
  minutes.insert(minutes.begin() + 51, 505);  // five minutes after the 51st stamp
  {
    SFileTimeSeriesSection section = MakeSection(minutes);
    CTextFileReadSettings settings;
    ASSERT_TRUE(section.HandleTimeStepProblems(settings));  // IGNORE by default
    EXPECT_EQ(MinutesOf(section), Regular(100, 10));
    ASSERT_EQ(section.m_aRemovedTimeStamps.size(), 1u);
    // The removed entry keeps its original ticks, so the dropped stamp can still be identified
    // afterwards.
    EXPECT_EQ(section.m_aRemovedTimeStamps[0].m_iTicks, kStepsStart + 505 * kTicksPerMinute);
    EXPECT_EQ(Values(section, 0)[51], 52.0f);  // the value of the dropped stamp went with it
    EXPECT_EQ(Values(section, 1).size(), 100u);
  }
  {
    // AVERAGE is a valid option for repeated stamps, but for a stamp off the grid it ends in a key
    // of its own, different from the one for UNSPECIFIED.
    SFileTimeSeriesSection section = MakeSection(minutes);
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_eOutOfPhaseTimeStamps.Set(EOutOfPhaseTimestamps::AVERAGE, EHowValueZidSet::BY_USER);
    EXPECT_EQ(ErrorOf(section, settings), "ERROR_IMPORT_FAILED_TO_REMOVE_OUT_OF_PHASE_TIME_STEPS");
  }
  {
    SFileTimeSeriesSection section = MakeSection(minutes);
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_eOutOfPhaseTimeStamps.Set(EOutOfPhaseTimestamps::UNSPECIFIED,
                                                            EHowValueZidSet::BY_USER);
    EXPECT_EQ(ErrorOf(section, settings), "ERROR_IMPORT_UNABLE_TO_CORRECT_OUT_OF_PHASE_TIME_STEPS");
    // The stamp off the grid and the one after it have wrong steps.
    EXPECT_EQ(section.m_mapTimeStampAnomalies.size(), 2u);
    EXPECT_TRUE(section.m_mapTimeStampAnomalies.contains(52));
  }
}

TEST(SectionTimeSteps, StampsBeforeThePhaseAreRemovedWithTheirValues) {
  std::vector<std::int64_t> minutes = Regular(50, 10, 20);
  // The steps begin 4, 13, 10, 10, so the regular grid only starts at minute 20, and minutes 3 and
  // 7 lie before it.
  minutes.insert(minutes.begin(), {3, 7});
  SFileTimeSeriesSection section = MakeSection(minutes);
  CTextFileReadSettings settings;
  ASSERT_TRUE(section.HandleTimeStepProblems(settings));
  EXPECT_EQ(MinutesOf(section), Regular(50, 10, 20));
  EXPECT_EQ(section.m_aRemovedTimeStamps.size(), 2u);
  // Rows 0 and 1 went with their stamps, so the first value left is that of row 2.
  EXPECT_EQ(Values(section, 0).front(), 2.0f);
}

TEST(SectionTimeSteps, GapsAreFilledWithinTheLimit) {
  std::vector<std::int64_t> minutes = Regular(30, 10);
  // Minutes 100 and 110 are taken out, so 90 is followed by 120: three steps apart, with two
  // stamps missing.
  minutes.erase(minutes.begin() + 10, minutes.begin() + 12);  // a gap of 3 steps
  {
    SFileTimeSeriesSection section = MakeSection(minutes);
    CTextFileReadSettings settings;
    ASSERT_TRUE(section.HandleTimeStepProblems(settings));
    EXPECT_EQ(MinutesOf(section), Regular(30, 10));
    ASSERT_EQ(section.m_aInsertedTimeStamps.size(), 2u);
    EXPECT_EQ(section.m_aInsertedTimeStamps[0].m_iTicks, kStepsStart + 100 * kTicksPerMinute);
    // Both columns must grow together with the stamps. The row at minute 120 was at position 10
    // before the fill and is at 12 after it, still carrying 10 and 100.
    for (std::size_t column : {0u, 1u}) {
      EXPECT_EQ(Values(section, column)[10], MissingValue);
      EXPECT_EQ(Values(section, column)[11], MissingValue);
      EXPECT_EQ(Values(section, column)[12], column == 0 ? 10.0f : 100.0f);
    }
  }
  {
    SFileTimeSeriesSection section = MakeSection(minutes);
    CTextFileReadSettings settings;
    // The limit counts missing stamps: two are absent here, so a limit of 1 refuses what the
    // default accepted.
    settings.m_timeSeriesConfig.m_iMaxMissingTimeSteps.Set(1, EHowValueZidSet::BY_USER);
    EXPECT_EQ(ErrorOf(section, settings), "ERROR_IMPORT_MISSING_TIME_STEPS_EXCEED_MAX_TO_CORRECT");
  }
}

TEST(SectionTimeSteps, RepeatedStampsResolvedByTheOption) {
  std::vector<std::int64_t> minutes = Regular(20, 10);
  // The run takes positions 5, 6 and 7, with values 5, 6, 7 in column 0 and 50, 60, 70 in column
  // 1.
  minutes.insert(minutes.begin() + 5, {50, 50});  // three stamps at minute 50
  // Builds a new section for each option and returns it with the error, so the caller can check
  // both. The second argument replaces the middle value of the run in column 1, which is how a
  // missing value gets into the average.
  const auto run = [&minutes](ERepeatedTimestamps option, float missingInRun) {
    SFileTimeSeriesSection section = MakeSection(minutes);
    section.m_columnData.m_mapColumns[1].GetValuesToEdit()[6] = missingInRun;
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_eRepeatedTimeStamps.Set(option, EHowValueZidSet::BY_USER);
    const std::string error = ErrorOf(section, settings);
    return std::make_pair(error, std::move(section));
  };
  {
    auto [error, section] = run(ERepeatedTimestamps::UNSPECIFIED, 60.0f);
    EXPECT_EQ(error, "ERROR_IMPORT_UNABLE_TO_CORRECT_REPEAT_TIME_STEPS");
  }
  const std::vector<std::tuple<ERepeatedTimestamps, float, float, float>> cases = {
      // option, the second value of the run, the kept values of columns 0 and 1
      {ERepeatedTimestamps::USE_FIRST, 60.0f, 5.0f, 50.0f},
      {ERepeatedTimestamps::USE_LAST, 60.0f, 7.0f, 70.0f},
      {ERepeatedTimestamps::AVERAGE, 60.0f, 6.0f, 60.0f},
      // A missing value is not summed in: the mean of 50 and 70.
      {ERepeatedTimestamps::AVERAGE, MissingValue, 6.0f, 60.0f},
  };
  for (const auto& [option, second, expected0, expected1] : cases) {
    auto [error, section] = run(option, second);
    ASSERT_EQ(error, "");
    EXPECT_EQ(MinutesOf(section), Regular(20, 10));
    EXPECT_EQ(section.m_aRemovedTimeStamps.size(), 2u);
    EXPECT_FLOAT_EQ(Values(section, 0)[5], expected0);
    EXPECT_FLOAT_EQ(Values(section, 1)[5], expected1);
    // The row after the run, at minute 60, moves from position 8 to 6 once two of the three
    // repeats are gone.
    EXPECT_EQ(Values(section, 0)[6], 8.0f);
  }
}

TEST(SectionTimeSteps, ShiftedStampsAreRebuiltOnARegularGrid) {
  // Hourly stamps whose clock jumped back twelve hours twice and forward a
  // day once: the series is rewritten from twelve hours before the phase.
  std::vector<std::int64_t> minutes = Regular(40, 60, 24 * 60);
  for (std::size_t i = 0; i < minutes.size(); ++i) {
    // The offsets add up: row 10 is 720 minutes back, rows 11 to 29 are 1440 back, and from row 30
    // on the sum is zero again. Minutes therefore run from 1980 at row 9 to 1320 at row 10 and 660
    // at row 11.
    minutes[i] += (i >= 10 ? -720 : 0) + (i >= 11 ? -720 : 0) + (i >= 30 ? 1440 : 0);
  }
  SFileTimeSeriesSection section = MakeSection(minutes);
  ASSERT_TRUE(section.RespaceRepeatedTimeStamps(kStepsStart + 24 * kTicksPerHour, kTicksPerHour));
  // No row is dropped or added: 40 hourly stamps from minute 720 replace the old ones, and the
  // values stay in their rows.
  EXPECT_EQ(MinutesOf(section), Regular(40, 60, 12 * 60));
  EXPECT_EQ(Values(section, 0)[39], 39.0f);
}

// Stamps that jump millennia ahead and back: every step product on the way
// stays within the range of ticks, and the file is refused by its key.
TEST(SectionTimeSteps, StampsMillenniaApartAreRefusedWithoutOverflow) {
  const std::int64_t millennia = (std::int64_t{date_time_functions::DaysFromCivil(9020, 1, 1)} * kTicksPerDay -
                                  kStepsStart) / kTicksPerMinute;
  for (const bool sort : {false, true}) {
    // Unsorted, the last stamp jumps back. Sorted, the two stamps at minute 0 become neighbours,
    // and USE_FIRST is set so that the repeat itself is no ground for refusal, which leaves the
    // huge gap.
    SFileTimeSeriesSection section = MakeSection({0, millennia, 0});
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_bSortOutOfOrderTimeStamps.Set(sort, EHowValueZidSet::BY_USER);
    settings.m_timeSeriesConfig.m_eRepeatedTimeStamps.Set(ERepeatedTimestamps::USE_FIRST, EHowValueZidSet::BY_USER);
    // Any key will do here; what matters is that both orders end in a refusal.
    EXPECT_NE(ErrorOf(section, settings), "") << sort;
  }
  // A regular grid from the phase that would leave the range of ticks is no
  // respacing: the stamps stay as they were.
  const std::int64_t m = millennia;
  const struct {
    std::vector<std::int64_t> minutes;
    std::int64_t stepTicks;
  } grids[] = {
      {{0, m, m, m, m, m}, m * kTicksPerMinute},    // the repeated stamps' places run past the range
      {{0, 0, m, m}, 2 * m * kTicksPerMinute},      // so does the last stamp's place
  };
  for (const auto& grid : grids) {
    SFileTimeSeriesSection section = MakeSection(grid.minutes);
    EXPECT_FALSE(section.RespaceRepeatedTimeStamps(kStepsStart, grid.stepTicks)) << grid.minutes.size();
    // A return of false must leave the stamps untouched, so a caller can go on with the original
    // series.
    EXPECT_EQ(MinutesOf(section), grid.minutes);
  }
}

TEST(SectionTimeSteps, DescendingAndOutOfOrderStamps) {
  std::vector<std::int64_t> minutes = Regular(24, 60);
  std::reverse(minutes.begin(), minutes.end());
  {
    SFileTimeSeriesSection section = MakeSection(minutes);
    CTextFileReadSettings settings;
    ASSERT_TRUE(section.HandleTimeStepProblems(settings));
    EXPECT_EQ(MinutesOf(section), Regular(24, 60));
    // The values are reversed together with the stamps: minute 0 was read last, as row 23.
    EXPECT_EQ(Values(section, 0).front(), 23.0f);
  }
  {
    SFileTimeSeriesSection section = MakeSection(minutes);
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_bInvertDescendingTimeSteps.Set(false, EHowValueZidSet::BY_USER);
    EXPECT_EQ(ErrorOf(section, settings), "ERROR_IMPORT_UNABLE_TO_CORRECT_DESCENDING_TIME_STEPS");
  }
  std::vector<std::int64_t> shuffled = Regular(30, 10);
  // Minute 80 now comes before minute 70 at positions 7 and 8, a single step back in an otherwise
  // ascending series. Unlike a fully descending series, this is refused unless sorting is switched
  // on.
  std::swap(shuffled[7], shuffled[8]);
  {
    SFileTimeSeriesSection section = MakeSection(shuffled);
    CTextFileReadSettings settings;
    EXPECT_EQ(ErrorOf(section, settings), "ERROR_IMPORT_UNABLE_TO_CORRECT_OUT_OF_ORDER_TIME_STEPS");
    EXPECT_FALSE(section.m_mapTimeStampAnomalies.empty());
  }
  {
    SFileTimeSeriesSection section = MakeSection(shuffled);
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_bSortOutOfOrderTimeStamps.Set(true, EHowValueZidSet::BY_USER);
    ASSERT_TRUE(section.HandleTimeStepProblems(settings));
    EXPECT_EQ(MinutesOf(section), Regular(30, 10));
    // Minute 70 was read as row 8, so after sorting its value 80 sits at position 7.
    EXPECT_EQ(Values(section, 1)[7], 80.0f);
  }
}

TEST(SectionTimeSteps, FilesWithoutStamps) {
  // A guess is made for 8760 rows, which are 365 days of hours. One row more gives a plain false
  // rather than an exception, and with guessing off the lack of stamps is an error.
  for (const auto& [length, guess, expected] :
       {std::tuple{std::size_t{8760}, true, std::string()},
        std::tuple{std::size_t{8761}, true, std::string("false")},
        std::tuple{std::size_t{8760}, false, std::string("ERROR_IMPORT_DID_NOT_FIND_ANY_TIME_STAMPS")}}) {
    SFileTimeSeriesSection section;
    section.m_columnData.m_mapColumns[0].GetValuesToEdit().assign(length, 1.0f);
    CTextFileReadSettings settings;
    settings.m_timeSeriesConfig.m_bGuessAtTimeStep.Set(guess, EHowValueZidSet::BY_USER);
    // Folds the three possible results into one string: empty for true, "false" for false,
    // otherwise the key thrown.
    std::string outcome;
    try {
      outcome = section.HandleTimeStepProblems(settings) ? "" : "false";
    } catch (const callbacks::general_exception& error) {
      outcome = error.what();
    }
    EXPECT_EQ(outcome, expected) << length;
    if (expected.empty()) {
      // An assertion that stops the test, since the lines below index into the stamps.
      ASSERT_EQ(section.m_aTimeStamps.size(), 8760u);
      const std::int64_t y2000 = std::int64_t{date_time_functions::DaysFromCivil(2000, 1, 1)} * kTicksPerDay;
      EXPECT_EQ(section.m_aTimeStamps[0].m_iTicks, y2000);
      EXPECT_EQ(section.m_aTimeStamps[1].m_iTicks - section.m_aTimeStamps[0].m_iTicks, kTicksPerHour);
    }
  }
}

// A stamp three years before the others would make 31 rows into some
// 158,000 steps: refused before anything is filled, with the gap named.
TEST(SectionTimeSteps, AStampYearsOffDoesNotGrowTheSection) {
  std::vector<std::int64_t> minutes = Regular(30, 10);
  // Put in the middle, the early stamp is also out of order, so sorting has to be on for it to
  // reach the gap check at the front.
  minutes.insert(minutes.begin() + 17, -3 * 365 * 24 * 60);
  SFileTimeSeriesSection section = MakeSection(minutes);
  // The limits of the program's document: gaps of up to 1825 days.
  CTextFileReadSettings settings;
  CTimeSeriesConfigParameters& config = settings.m_timeSeriesConfig;
  config.m_bSortOutOfOrderTimeStamps.Set(true, EHowValueZidSet::BY_USER);
  // In steps of 10 minutes, 262'800 is 1825 days, the same span as the duration limit below. The
  // gap of 1095 days passes both limits, so only the growth check can refuse it.
  config.m_iMaxMissingTimeSteps.Set(262'800, EHowValueZidSet::BY_USER);
  config.m_maxGapDuration.Set(157'680'000'000'000, EHowValueZidSet::BY_USER);
  try {
    section.HandleTimeStepProblems(settings);
    ADD_FAILURE() << "the gap was filled";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_IMPORT_GAPS_WOULD_GROW_DATASET_HUNDREDFOLD");
    // The gap is 157,680 steps of 10 minutes, and the 30 regular stamps bring the total to
    // 157,710, far above a hundred for each of 31 rows.
    EXPECT_EQ(error.GetDetail(),
              "31 rows would fill 157710 time steps; the largest gap runs from 2017-01-01T00:00 to 2020-01-01T00:00");
  }
  EXPECT_EQ(section.m_aTimeStamps.size(), 31u);
  // Gaps within a hundred steps a row are filled.
  SFileTimeSeriesSection sparse = MakeSection({0, 10, 2000, 2010});
  ASSERT_TRUE(sparse.HandleTimeStepProblems(settings));
  EXPECT_EQ(sparse.m_aTimeStamps.size(), 202u);
}

TEST(SectionTimeSteps, StampsThatNamedTheirZoneKeepIt) {
  CTextFileReadSettings settings;
  settings.m_timeSeriesConfig.m_timeZone.Set(-300, EHowValueZidSet::DETECTED);  // the header's
  SFileTimeSeriesSection utc = MakeSection(Regular(20, 10));
  // The zone is an offset from UTC in minutes, so 0 means the stamps themselves were in UTC. That
  // outranks the detected -300 without moving any stamp.
  utc.m_oiStampZone = 0;
  ASSERT_TRUE(utc.HandleTimeStepProblems(settings));
  EXPECT_EQ(utc.m_columnData.m_oiUTCOffsetMinutes, std::optional<std::int32_t>(0));
  EXPECT_EQ(MinutesOf(utc).front(), 0);
  // The zone that won is written back to the settings, which is why the next cases start from
  // settings of their own.
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, std::optional<std::int32_t>(0));

  // Stamps without a zone take the header's.
  SFileTimeSeriesSection plain = MakeSection(Regular(20, 10));
  CTextFileReadSettings header;
  header.m_timeSeriesConfig.m_timeZone.Set(-300, EHowValueZidSet::DETECTED);
  ASSERT_TRUE(plain.HandleTimeStepProblems(header));
  EXPECT_EQ(plain.m_columnData.m_oiUTCOffsetMinutes, std::optional<std::int32_t>(-300));

  // A zone the user chose holds: the stamps are moved into it.
  SFileTimeSeriesSection moved = MakeSection(Regular(20, 10));
  moved.m_oiStampZone = 0;
  CTextFileReadSettings chosen;
  chosen.m_timeSeriesConfig.m_timeZone.Set(60, EHowValueZidSet::BY_USER);
  ASSERT_TRUE(moved.HandleTimeStepProblems(chosen));
  EXPECT_EQ(moved.m_columnData.m_oiUTCOffsetMinutes, std::optional<std::int32_t>(60));
  // Minute 0 in UTC reads as minute 60 at an offset of 60, so the instant stays the same while the
  // stamp changes.
  EXPECT_EQ(MinutesOf(moved).front(), 60);
}

TEST(SectionTimeSteps, PrescribedGridAndTheSettingsZone) {
  // The section has neither stamps nor values: start, step and zone all come from the settings,
  // and the call still succeeds.
  SFileTimeSeriesSection section;
  CTextFileReadSettings settings;
  settings.m_timeSeriesConfig.m_startTime.Set(STimePoint{true, kStepsStart}, EHowValueZidSet::BY_USER);
  settings.m_timeSeriesConfig.m_timeStep.Set(600'000'000, EHowValueZidSet::BY_USER);
  settings.m_timeSeriesConfig.m_timeZone.Set(60, EHowValueZidSet::BY_USER);
  ASSERT_TRUE(section.HandleTimeStepProblems(settings));
  EXPECT_EQ(section.m_timeContext.GetTimeStep(), 600'000'000);
  // The zone has to reach both the reference date of the time context and the column data.
  EXPECT_EQ(section.m_timeContext.GetReferenceDate().m_oiUTCOffsetMinutes, 60);
  EXPECT_EQ(section.m_columnData.m_oiUTCOffsetMinutes, 60);
}

}  // namespace
