/*
 * These tests pin down how date ranges behave by comparing them with exact ISO 8601 texts. T and R
 * turn texts into time points and ranges, the call under test changes or builds a range, and Text
 * writes both ends back, so one string comparison checks the wall clock and the UTC offset
 * together. Cases that should give no usable range check IsValid on the range or on one end
 * instead. The last tests send a range through the XML, JSON and binary archives and read it back.
 * The tests share no state, so they can run in any order.
 */
#include "engine/vocabulary/time/date_range.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <sstream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "engine/vocabulary/time/time_context.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;

using aeolyx_engine_lib::testing_support::T;

using aeolyx_engine_lib::testing_support::R;

// "start/end" in ISO texts, the end on the start's wall clock.
std::string Text(const CDateRange& range) {
  return FormatISO8601DateTime(range.GetStart()) + "/" + FormatISO8601DateTime(range.GetEnd());
}

TEST(DateRange, SetEndClampsAndConvertsTheEnd) {
  CDateRange range(T("2020-01-01T09:00Z"), STimePoint{});
  // 08:00 lies before the 09:00 start, so the end is held at 09:00 and the call gives false.
  // SetEndLocal takes a bare time point, read on the start's wall clock.
  EXPECT_FALSE(range.SetEndLocal(T("2020-01-01T08:00").m_tp));
  EXPECT_EQ(Text(range), "2020-01-01T09:00Z/2020-01-01T09:00Z");
  EXPECT_FALSE(range.SetEndLocal(T("2020-01-01T09:00").m_tp));
  // 12:00+02:00 is the instant 10:00Z. It is later than the start, so the end moves, and it is
  // kept in the start's offset.
  EXPECT_TRUE(range.SetEnd(T("2020-01-01T12:00+02:00")));
  EXPECT_EQ(Text(range), "2020-01-01T09:00Z/2020-01-01T10:00Z");
  EXPECT_FALSE(range.SetEndLocal(STimePoint{}));

  CDateRange unset;
  // Without a start there is nothing to hold the end against, and the end stays unset.
  EXPECT_FALSE(unset.SetEndLocal(T("2020-01-01T08:00").m_tp));
  EXPECT_FALSE(unset.GetEnd().IsValid());
}

TEST(DateRange, IntersectAndUnion) {
  CDateRange a = R("2020-01-01T00:00", "2020-03-01T00:00");
  // The flag decides what ranges without overlap become: false keeps an empty range, true clears
  // the range.
  a.Intersect(R("2020-02-01T00:00", "2020-05-01T00:00"), false);
  EXPECT_EQ(Text(a), "2020-02-01T00:00/2020-03-01T00:00");

  CDateRange apart = R("2020-01-01T00:00", "2020-02-01T00:00");
  apart.Intersect(R("2020-03-01T00:00", "2020-04-01T00:00"), false);
  // The later start, March 1, wins. The earlier end, February 1, would lie before it, so the end
  // is held at the start.
  EXPECT_EQ(Text(apart), "2020-03-01T00:00/2020-03-01T00:00");
  CDateRange cleared = R("2020-01-01T00:00", "2020-02-01T00:00");
  cleared.Intersect(R("2020-03-01T00:00", "2020-04-01T00:00"), true);
  EXPECT_FALSE(cleared.GetStart().IsValid());

  // Another offset is converted first: the same instants.
  CDateRange utc = R("2020-01-01T00:00Z", "2020-01-01T12:00Z");
  // 03:00+02:00 is 01:00Z and 20:00+02:00 is 18:00Z, so the overlap runs from 01:00Z to the 12:00Z
  // end of the first range.
  utc.Intersect(R("2020-01-01T03:00+02:00", "2020-01-01T20:00+02:00"), false);
  EXPECT_EQ(Text(utc), "2020-01-01T01:00Z/2020-01-01T12:00Z");
  CDateRange emptyOverlap = R("2020-01-01T00:00Z", "2020-01-01T01:00Z");
  emptyOverlap.Intersect(R("2020-01-01T05:00+02:00", "2020-01-01T06:00+02:00"), false);
  // 05:00+02:00 is 03:00Z, after the first range's end at 01:00Z. The empty result still has a
  // start, yet it does not count as valid: IsValid asks for more than a set start.
  EXPECT_TRUE(emptyOverlap.GetStart().IsValid());
  EXPECT_FALSE(emptyOverlap.IsValid());

  CDateRange u = R("2020-01-01T00:00", "2020-02-01T00:00");
  // The union also covers the gap in between, here all of February.
  u.Union(R("2020-03-01T00:00", "2020-04-01T00:00"));
  EXPECT_EQ(Text(u), "2020-01-01T00:00/2020-04-01T00:00");
}

TEST(DateRange, ConversionKeepsInstantAndLength) {
  CDateRange range = R("2020-01-01T00:00Z", "2020-01-02T00:00Z");
  // Only the offset of the argument counts, not its date. The range is in UTC already, so nothing
  // changes and the call gives false.
  EXPECT_FALSE(range.ConvertToTimeZoneOf(T("2021-05-05T00:00Z")));
  EXPECT_TRUE(range.ConvertToTimeZoneOf(T("2021-05-05T00:00-03:00")));
  // Midnight UTC is 21:00 of the day before at -03:00, so both ends show an earlier date while the
  // length stays 24 hours.
  EXPECT_EQ(Text(range), "2019-12-31T21:00-03:00/2020-01-01T21:00-03:00");
  EXPECT_EQ(FormatISO8601DateTime(range.GetMidpoint()), "2020-01-01T09:00-03:00");
}

TEST(DateRange, CalendarConstructors) {
  // The calendar constructors take only the offset from this value; its year 2000 appears in none
  // of the results.
  const SDateTime utc = T("2000-01-01T00:00Z");
  // Ends are exclusive, so December and the fourth quarter end on January 1 of the next year. Days
  // of the year are numbered as in a year of 365 days: day 59 is February 28 and day 60 is March
  // 1. In the leap year 2020, day 59 therefore covers February 28 and 29. A first day after the
  // last one runs into the next year: 335 to 31 goes from December 1 through January 31.
  const struct {
    CDateRange range;
    const char* text;
  } cases[] = {
      {CDateRange::Year(2019, utc), "2019-01-01T00:00Z/2020-01-01T00:00Z"},
      {CDateRange::Month(2019, 12, utc), "2019-12-01T00:00Z/2020-01-01T00:00Z"},
      {CDateRange::Month(2020, 2, utc), "2020-02-01T00:00Z/2020-03-01T00:00Z"},
      {CDateRange::Quarter(2019, 4, utc), "2019-10-01T00:00Z/2020-01-01T00:00Z"},
      {CDateRange::Quarter(2019, 2, utc), "2019-04-01T00:00Z/2019-07-01T00:00Z"},
      {CDateRange::DaysOfYear(2020, 59, 59, utc), "2020-02-28T00:00Z/2020-03-01T00:00Z"},
      {CDateRange::DaysOfYear(2021, 59, 59, utc), "2021-02-28T00:00Z/2021-03-01T00:00Z"},
      {CDateRange::DaysOfYear(2020, 60, 60, utc), "2020-03-01T00:00Z/2020-03-02T00:00Z"},
      {CDateRange::DaysOfYear(2020, 335, 31, utc), "2020-12-01T00:00Z/2021-02-01T00:00Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.range), c.text);
  }
  // A month, quarter or day outside its range gives an invalid range, not an exception.
  EXPECT_FALSE(CDateRange::Month(2019, 13, utc).IsValid());
  EXPECT_FALSE(CDateRange::Month(2019, 0, utc).IsValid());
  EXPECT_FALSE(CDateRange::Quarter(2019, 5, utc).IsValid());
  EXPECT_FALSE(CDateRange::DaysOfYear(2019, 366, 366, utc).IsValid());
}

TEST(DateRange, RoundingConstructors) {
  // WholeDays moves the start back and the end forward to midnight, and leaves an end already at
  // midnight alone. RoundedForDisplay rounds more coarsely for longer ranges: about nine months
  // end on a month boundary, 17 days on a day boundary. WholeDaysWithin covers the days of both
  // times and then cuts them to the outer range: January 31 at 02:00 would round up to February 1,
  // but the outer range stops it at January 31, 06:00.
  const struct {
    CDateRange range;
    const char* text;
  } cases[] = {
      {CDateRange::WholeDays(R("2020-01-01T06:00", "2020-01-02T06:00")), "2020-01-01T00:00/2020-01-03T00:00"},
      {CDateRange::WholeDays(R("2020-01-01T00:00", "2020-01-02T00:00")), "2020-01-01T00:00/2020-01-02T00:00"},
      {CDateRange::RoundedForDisplay(R("2019-01-01T00:00", "2022-01-01T00:00")),
       "2019-01-01T00:00/2022-01-01T00:00"},
      {CDateRange::RoundedForDisplay(R("2019-03-01T00:00", "2019-12-20T00:00")),
       "2019-03-01T00:00/2020-01-01T00:00"},
      {CDateRange::RoundedForDisplay(R("2019-03-03T12:00", "2019-03-20T12:00")),
       "2019-03-03T00:00/2019-03-21T00:00"},
      {CDateRange::WholeDaysWithin(T("2020-01-05T10:00"), T("2020-01-07T10:00"),
                                   R("2020-01-01T06:00", "2020-01-31T06:00")),
       "2020-01-05T00:00/2020-01-08T00:00"},
      {CDateRange::WholeDaysWithin(T("2020-01-01T10:00"), T("2020-01-31T02:00"),
                                   R("2020-01-01T06:00", "2020-01-31T06:00")),
       "2020-01-01T06:00/2020-01-31T06:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.range), c.text);
  }
  EXPECT_FALSE(CDateRange::WholeDays(CDateRange()).GetStart().IsValid());
}

TEST(DateRange, IntersectionAndBoundingOfLists) {
  const std::vector<CDateRange> ranges{R("2020-01-01T00:00Z", "2020-03-01T00:00Z"),
                                       R("2020-02-01T02:00+02:00", "2020-06-01T00:00+02:00")};
  // Results use the first range's offset. The second range starts at 00:00Z on February 1 and ends
  // at 22:00Z on May 31, which is the end of the bounding range.
  EXPECT_EQ(Text(CDateRange::Intersection(ranges)), "2020-02-01T00:00Z/2020-03-01T00:00Z");
  EXPECT_EQ(Text(CDateRange::Bounding(ranges)), "2020-01-01T00:00Z/2020-05-31T22:00Z");
  EXPECT_FALSE(CDateRange::Intersection({}).GetStart().IsValid());
  // Ranges without overlap give an unset range here, like Intersect with true.
  EXPECT_FALSE(CDateRange::Intersection({R("2020-01-01T00:00", "2020-01-02T00:00"),
                                         R("2020-02-01T00:00", "2020-02-02T00:00")})
                   .GetStart()
                   .IsValid());
  EXPECT_FALSE(CDateRange::Bounding({}).GetStart().IsValid());
  // One unset range in the list makes the whole bounding range unset.
  EXPECT_FALSE(CDateRange::Bounding({R("2020-01-01T00:00", "2020-01-02T00:00"), CDateRange()}).GetStart().IsValid());
}

TEST(DateRange, RangesOfStepsAndSpans) {
  const CTimeContext grid(T("2020-01-01T00:00+02:00"), 600'000'000);
  // Steps are ten minutes long and count from the grid's start, so step -2 begins 20 minutes
  // before midnight, at 23:40 of the previous day.
  EXPECT_EQ(Text(GetTimeStepDateRange(grid, -2)), "2019-12-31T23:40+02:00/2019-12-31T23:50+02:00");
  CDateRange range;
  range.Assign(GetTimeStepDateRange(grid, 3));
  EXPECT_EQ(Text(range), "2020-01-01T00:30+02:00/2020-01-01T00:40+02:00");
  EXPECT_EQ(Text(CDateRange(GetTimeStepDateRange(grid, 0))), "2020-01-01T00:00+02:00/2020-01-01T00:10+02:00");
}

TEST(DateRange, OptionalRangeGivesItsValueOrTheDefault) {
  const CDateRange fallback = R("2020-01-01T00:00", "2020-01-02T00:00");
  EXPECT_EQ(Text(COptionalDateRange().GetValueOr(fallback)), Text(fallback));
  const COptionalDateRange set(R("2021-01-01T00:00", "2021-01-02T00:00"));
  EXPECT_EQ(Text(set.GetValueOr(fallback)), "2021-01-01T00:00/2021-01-02T00:00");
}

TEST(DateRange, XmlAndJsonForms) {
  const CDateRange range = R("2020-01-01T00:00+01:00", "2020-01-02T06:30:15+01:00");
  std::ostringstream xml;
  {
    // The inner scope matters: the archive completes its document in its destructor, so the text
    // can be read only after the block.
    cereal::XMLOutputArchive ar(xml);
    ar(cereal::make_nvp("range", range));
  }
  EXPECT_NE(xml.str().find("<start>2020-01-01T00:00+01:00</start>"), std::string::npos);
  // The end is written without an offset because it shares the start's. Reading has to put it
  // back, which the comparison of the loaded range checks.
  EXPECT_NE(xml.str().find("<end>2020-01-02T06:30:15</end>"), std::string::npos);
  CDateRange loaded;
  {
    std::istringstream is(xml.str());
    cereal::XMLInputArchive ar(is);
    ar(cereal::make_nvp("range", loaded));
  }
  EXPECT_EQ(Text(loaded), Text(range));

  std::ostringstream json;
  {
    cereal::JSONOutputArchive ar(json);
    ar(cereal::make_nvp("range", range));
  }
  CDateRange fromJson;
  {
    std::istringstream is(json.str());
    cereal::JSONInputArchive ar(is);
    ar(cereal::make_nvp("range", fromJson));
  }
  EXPECT_EQ(Text(fromJson), Text(range));
}

TEST(DateRange, XmlWithoutEndLeavesTheRangeUnchanged) {
  const std::string text =
      "<?xml version=\"1.0\"?><virarurar><range><start>2020-01-01T00:00</start></range></virarurar>";
  CDateRange range = R("2019-01-01T00:00", "2019-01-02T00:00");
  std::istringstream is(text);
  cereal::XMLInputArchive ar(is);
  // The start alone is not applied: a range without an end keeps both old values, and no exception
  // is thrown. The JSON part below expects the same.
  ar(cereal::make_nvp("range", range));
  EXPECT_EQ(Text(range), "2019-01-01T00:00/2019-01-02T00:00");

  const std::string json = R"({"range": {"start": "2020-01-01T00:00"}})";
  std::istringstream js(json);
  cereal::JSONInputArchive jar(js);
  jar(cereal::make_nvp("range", range));
  EXPECT_EQ(Text(range), "2019-01-01T00:00/2019-01-02T00:00");
}

TEST(DateRange, BinaryFormAndSchemaCheck) {
  const CDateRange range = R("2020-01-01T00:00-05:00", "2020-01-02T00:00-05:00");
  std::ostringstream os;
  {
    cereal::BinaryOutputArchive ar(os);
    ar(range);
  }
  const std::string bytes = os.str();
  // Stops the test here if the record is too short for the byte checks below.
  ASSERT_GE(bytes.size(), 7u);
  EXPECT_EQ(bytes.substr(0, 3), std::string("\0\0\1", 3));  // version 0, offset present
  CDateRange loaded;
  {
    std::istringstream is(bytes);
    cereal::BinaryInputArchive ar(is);
    ar(loaded);
  }
  EXPECT_EQ(Text(loaded), Text(range));

  std::string newer = bytes;
  // Changes the first version byte so that the record claims a newer version than the reader
  // knows.
  newer[0] = 1;
  std::istringstream is(newer);
  cereal::BinaryInputArchive ar(is);
  try {
    ar(loaded);
    FAIL() << "a newer version must be refused";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
}

}  // namespace
