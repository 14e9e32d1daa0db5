/*
 * Checks the time grid class and its free functions with small tables of steps and expected
 * results, and pins both stored forms. The XML tests search the written text and feed hand-written
 * bodies to the loader; the binary test compares single byte groups, then alters the version to
 * see the record refused. Loading into a grid that already has a step shows which inputs leave
 * that step alone.
 */
#include "engine/vocabulary/time/time_context.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <sstream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;

// With ten-minute steps the centre of step 0 is 00:05. Index -1 is the step before the reference
// and falls in the previous year, and index 143 is the last step of the day: 144 x 10 - 5 = 1435
// minutes, or 23:55. The offset +01:00 stays on each result.
TEST(TimeContext, ConstructionAndCentres) {
  const CTimeContext none;
  EXPECT_EQ(none.GetReferenceDate(), SDateTime());
  EXPECT_EQ(none.GetTimeStep(), 0);

  const SDateTime r = ParseISO8601DateTime("2020-01-01T00:00+01:00");
  const CTimeContext grid(r, kMicrosecondsPerTenMinutes);
  EXPECT_EQ(grid.GetReferenceDate(), r);
  EXPECT_EQ(grid.GetTimeStep(), kMicrosecondsPerTenMinutes);
  EXPECT_EQ(FormatISO8601DateTime(grid.GetRecordCentreTime(0)), "2020-01-01T00:05+01:00");
  EXPECT_EQ(FormatISO8601DateTime(grid.GetRecordCentreTime(-1)), "2019-12-31T23:55+01:00");
  EXPECT_EQ(FormatISO8601DateTime(grid.GetRecordCentreTime(143)), "2020-01-01T23:55+01:00");
  // An odd step: the centre lies half a microsecond towards the end.
  EXPECT_EQ(CTimeContext(r, 3).GetRecordCentreTime(0).GetTicks(), r.GetTicks() + 20);
  // The reference date's flag travels along.
  EXPECT_FALSE(CTimeContext(SDateTime(), kMicrosecondsPerTenMinutes).GetRecordCentreTime(0).IsValid());

  CTimeContext copy;
  copy.SetTimeContext(grid);
  EXPECT_EQ(copy.GetReferenceDate(), r);
  EXPECT_EQ(copy.GetTimeStep(), kMicrosecondsPerTenMinutes);
}

TEST(TimeContext, StepsPerHourFromTheExactStep) {
  struct Case {
    std::int64_t step;
    float perHour;
  };
  const SDateTime r = ParseISO8601DateTime("2020-01-01T00:00");
  // 45 seconds gives 3600 / 45 = 80, with no rounding to minutes as in the count per day. Zero and
  // negative steps must give 0 instead of an infinite or negative rate.
  for (const Case c : {Case{kMicrosecondsPerTenMinutes, 6.0f}, Case{45'000'000, 80.0f}, Case{10'000'000, 360.0f},
                       Case{20'000'000, 180.0f}, Case{3'600'000'000, 1.0f}, Case{86'400'000'000, 1.0f / 24},
                       Case{0, 0.0f}, Case{-60'000'000, 0.0f}}) {
    EXPECT_FLOAT_EQ(date_time_functions::GetTimeStepsPerHour(CTimeContext(r, c.step)), c.perHour) << c.step;
  }
  EXPECT_FLOAT_EQ(date_time_functions::GetNumberOfHours(CTimeContext(r, kMicrosecondsPerTenMinutes), 36), 6.0f);
  EXPECT_FLOAT_EQ(date_time_functions::GetNumberOfHours(CTimeContext(r, 45'000'000), 80), 1.0f);
  // 36 steps of 10 seconds are 360 seconds, a tenth of an hour: the result keeps fractions.
  EXPECT_FLOAT_EQ(date_time_functions::GetNumberOfHours(CTimeContext(r, 10'000'000), 36), 0.1f);
  EXPECT_EQ(date_time_functions::GetNumberOfHours(CTimeContext(r, 0), 36), 0.0f);
}

// Whole minutes, a half minute rounding up; below 30 s, which rounds to no
// minute, the exact count.
TEST(TimeContext, StepsPerDayFromTheStepInWholeMinutes) {
  struct Case {
    std::int64_t step;
    float perDay;
  };
  const SDateTime r = ParseISO8601DateTime("2020-01-01T00:00");
  // The table sits on the rounding borders. 29,999,999 microseconds rounds to no minute and is
  // counted exactly, one microsecond more makes a full minute and 1440. In the same way 89 seconds
  // still counts as one minute and 90 seconds as two.
  for (const Case c : {Case{kMicrosecondsPerTenMinutes, 144.0f}, Case{3'600'000'000, 24.0f}, Case{1'000'000, 86400.0f},
                       Case{10'000'000, 8640.0f}, Case{29'999'999, 86400.0f / 29.999999f}, Case{30'000'000, 1440.0f},
                       Case{50'000'000, 1440.0f}, Case{89'000'000, 1440.0f}, Case{90'000'000, 720.0f},
                       Case{86'400'000'000, 1.0f}, Case{0, 0.0f}, Case{-60'000'000, 0.0f}}) {
    EXPECT_FLOAT_EQ(GetTimeStepsPerDay(CTimeContext(r, c.step)), c.perDay) << c.step;
  }
}

std::string WriteXml(const CTimeContext& context) {
  std::ostringstream out;
  {
    // The inner scope ends the archive, which completes the XML document in the stream, before the
    // text is taken.
    cereal::XMLOutputArchive ar(out);
    ar(cereal::make_nvp("time_context", context));
  }
  return out.str();
}

// The grid passed in is what the loader starts from, so a test can see which of its values survive
// a body that lacks them.
CTimeContext ReadXml(const std::string& body, CTimeContext context = CTimeContext()) {
  std::istringstream in("<?xml version=\"1.0\"?><virarurar><time_context>" + body + "</time_context></virarurar>");
  cereal::XMLInputArchive ar(in);
  ar(cereal::make_nvp("time_context", context));
  return context;
}

TEST(TimeContext, XmlForm) {
  // Half a second and a negative offset with a half hour are the awkward parts of the date's text:
  // the fraction is written with three digits, as 30.500, and the offset as -03:30.
  const CTimeContext grid(ParseISO8601DateTime("2020-01-01T00:20:30.5-03:30"), kMicrosecondsPerTenMinutes);
  const std::string xml = WriteXml(grid);
  EXPECT_NE(xml.find("<reference_date valid=\"true\">2020-01-01T00:20:30.500-03:30</reference_date>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<time_step_microsec>600000000</time_step_microsec>"), std::string::npos) << xml;
  std::istringstream in(xml);
  CTimeContext back;
  {
    cereal::XMLInputArchive ar(in);
    ar(cereal::make_nvp("time_context", back));
  }
  EXPECT_EQ(back.GetReferenceDate(), grid.GetReferenceDate());
  EXPECT_EQ(back.GetTimeStep(), kMicrosecondsPerTenMinutes);
}

TEST(TimeContext, XmlOfOlderVersionsHoldsADurationText) {
  const std::string date = "<reference_date valid=\"true\">2020-01-01T00:00</reference_date>";
  // The step of 42 matches none of the texts below, so finding it after the load proves that the
  // loader kept the earlier step. It does so for an unreadable text and for a missing one, while
  // the reference date is still read.
  const CTimeContext previous(SDateTime(), 42);
  struct Case {
    std::string body;
    std::int64_t step;
  };
  const Case cases[] = {
      {date + "<time_step>10 min</time_step>", kMicrosecondsPerTenMinutes},
      {date + "<time_step>1 hr</time_step>", 3'600'000'000},
      {date + "<time_step>1500</time_step>", 1'500},  // a bare count of microseconds
      {date + "<time_step>ten minutes</time_step>", 42},
      {date, 42},
      // The new key wins wherever it stands.
      {date + "<time_step>10 min</time_step><time_step_microsec>60000000</time_step_microsec>", 60'000'000},
  };
  for (const Case& c : cases) {
    const CTimeContext loaded = ReadXml(c.body, previous);
    EXPECT_EQ(loaded.GetTimeStep(), c.step) << c.body;
    EXPECT_EQ(FormatISO8601DateTime(loaded.GetReferenceDate()), "2020-01-01T00:00");
  }
}

TEST(TimeContext, BinaryForm) {
  const CTimeContext grid(ParseISO8601DateTime("2020-01-01T00:00+01:00"), kMicrosecondsPerTenMinutes);
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    ar(grid);
  }
  const std::string bytes = out.str();
  const std::size_t dateBytes = 1 + 4 + 1 + 8 + 8 + 16;  // offset, flag, ticks, the fixed text
  // Version, date and step take 2 + 38 + 8 = 48 bytes.
  ASSERT_EQ(bytes.size(), 2 + dateBytes + 8);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\0\0", 2));
  // The first byte says that an offset is present and the next four hold it, lowest byte first:
  // 0x3C is 60. The length is passed to the string because the zeros would otherwise end it early.
  EXPECT_EQ(bytes.substr(2, 5), std::string("\x01\x3C\0\0\0", 5));  // offset 60
  // The ten-minute step, 600,000,000 microseconds, is 0x23C34600, stored lowest byte first in
  // eight bytes.
  EXPECT_EQ(bytes.substr(2 + dateBytes), std::string("\x00\x46\xC3\x23\0\0\0\0", 8));

  std::istringstream in(bytes);
  CTimeContext back;
  {
    cereal::BinaryInputArchive ar(in);
    ar(back);
  }
  EXPECT_EQ(back.GetReferenceDate(), grid.GetReferenceDate());
  EXPECT_EQ(back.GetTimeStep(), kMicrosecondsPerTenMinutes);

  std::string newer = bytes;
  // The version's low byte comes first, so this turns version 0 into 1 and leaves the rest of the
  // record valid. The refusal can then only come from the version check.
  newer[0] = 1;
  std::istringstream newerIn(newer);
  cereal::BinaryInputArchive ar(newerIn);
  try {
    ar(back);
    FAIL() << "a newer version must be refused";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    EXPECT_EQ(e.GetCode(), 3);
  }
}

// Any positive step up to a day; longer ones of whole seconds up to a
// year of 366 days. 2^39 microseconds (about 6.4 days) is a damaged step.
TEST(TimeContext, SupportedTimeSteps) {
  constexpr std::int64_t second = 1'000'000;
  constexpr std::int64_t day = 86'400 * second;
  const struct {
    std::int64_t step;
    bool supported;
  } cases[] = {
      {1, true},           {600 * second, true},    {45 * second, true},     {123'457, true},
      {day, true},         {7 * day, true},         {2'629'800 * second, true}, {31'557'600 * second, true},
      {366 * day, true},   {day + 1, false},        {366 * day + second, false}, {std::int64_t{1} << 39, false},
      {0, false},          {-600 * second, false},  {INT64_MAX, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSupportedTimeStep(c.step), c.supported) << c.step;
  }
}

}  // namespace
