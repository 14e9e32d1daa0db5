/*
 * Pins the zone table and the round trips between offsets and their texts. The cases for the three
 * parsers mix accepted spellings with near misses, where an absent result is as much a part of the
 * contract as a number. Failure messages carry the text, stamp, identifier or index, since most
 * checks run in loops.
 */
#include "engine/foundation/dates/time_zones.h"

#include <gtest/gtest.h>

namespace {

using namespace date_time_functions;
using OptOffset = std::optional<std::int32_t>;

TEST(TimeZones, TableOrderAndLookup) {
  const auto& zones = GetTimeZoneTable();
  EXPECT_FALSE(zones[0].m_oiOffsetMinutes.has_value());
  EXPECT_EQ(zones[0].m_sDescription, "<unspecified - assumed to be UTC>");
  // -570 is -(9 * 60 + 30); a half-hour entry west of UTC shows that its minutes were given the
  // sign of the hours.
  EXPECT_EQ(zones[4].m_oiOffsetMinutes, -570);
  EXPECT_EQ(zones[11].m_oiOffsetMinutes, -210);
  EXPECT_EQ(zones[34].m_oiOffsetMinutes, 765);
  EXPECT_EQ(zones[36].m_sAbbreviation, "LINT");
  // Starts at 2 because the loop reads the entry before i as well, and entry 0 has no offset to
  // dereference.
  for (std::size_t i = 2; i < zones.size(); ++i) {
    EXPECT_LT(*zones[i - 1].m_oiOffsetMinutes, *zones[i].m_oiOffsetMinutes) << i;
    // The identifier is the offset's own name.
    EXPECT_EQ(GetTimeZoneText(zones[i].m_oiOffsetMinutes, false), zones[i].m_sIdentifier) << i;
  }
  // Compares addresses: the lookup must return the entry of the one shared table, not a copy.
  EXPECT_EQ(FindTimeZone(std::nullopt), &zones[0]);
  EXPECT_EQ(FindTimeZone(0), &zones[15]);
  EXPECT_EQ(FindTimeZone(45), nullptr);
  EXPECT_EQ(GetTimeZoneIdentifier(60), "UTC+01");
  EXPECT_EQ(GetTimeZoneIdentifier(45), "<unknown>");
}

TEST(TimeZones, OffsetTexts) {
  EXPECT_EQ(GetTimeZoneText(0, false), "UTC");
  EXPECT_EQ(GetTimeZoneText(std::nullopt, true), "(UTC)");
  EXPECT_EQ(GetTimeZoneText(-210, false), "UTC-03:30");
  EXPECT_EQ(GetTimeZoneText(-30, false), "UTC-00:30");
  EXPECT_EQ(GetTimeZoneText(765, true), "(UTC+12:45)");
  EXPECT_EQ(GetISO8601OffsetText(std::nullopt), "");
  EXPECT_EQ(GetISO8601OffsetText(0), "Z");
  EXPECT_EQ(GetISO8601OffsetText(60), "+01:00");
  EXPECT_EQ(GetISO8601OffsetText(-210), "-03:30");
  EXPECT_EQ(GetISO8601OffsetText(-30), "-00:30");
}

TEST(TimeZones, ParsesIsoSuffixes) {
  struct Case {
    const char* text;
    OptOffset offset;
  };
  // The refusals fail at different checks: "Zulu" on its length, "+15" on the hour limit, "+01:60"
  // on the first minute digit, "+1:00" on its second hour digit.
  const Case cases[] = {
      {"Z", 0},          {"z", 0},          {"Zulu", std::nullopt}, {"", std::nullopt},
      {"+01", 60},       {"+01:00", 60},    {"-03:30", -210},       {"+15", std::nullopt},
      {"+0100", 60},     {"-0330", -210},   {"+05:45", 345},        {"+12:45", 765},
      {"+01:", std::nullopt}, {"+01:60", std::nullopt}, {"+1:00", std::nullopt}, {"01:00", std::nullopt},
      {"+01:00x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseISO8601Offset(c.text), c.offset) << c.text;
  }
}

TEST(TimeZones, ParsesFreeTexts) {
  struct Case {
    const char* text;
    OptOffset offset;
  };
  // "Z" is absent here although the ISO reader takes it, and "-0" is absent while "+0" is 0.
  const Case cases[] = {
      {"UTC", 0},          {"UTC+01", 60},        {"UTC+1", 60},         {"UTC-03:30", -210},
      {"UTC +5:30", 330},  {"+05:30", 330},       {"5:30", 330},         {"+5.5", 330},
      {"-3.50", -210},     {"+05", 300},          {"-0", std::nullopt},  {"+0", 0},
      {"8", 480},          {"Z", std::nullopt},   {"CET", std::nullopt}, {"UTC*", std::nullopt},
      {" \tUTC+01\r\n", 60}, {"-00", std::nullopt}, {"UTC+01 (CET)", 60}, {"+0530", 330},
      // Quarter-hour zones of the table read back from their names.
      {"UTC+12:45", 765},  {"UTC+05:45", 345},    {"+5:45", 345},        {"12:45", 765},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseTimeZoneText(c.text), c.offset) << c.text;
  }
  for (const STimeZone& zone : GetTimeZoneTable()) {
    // The unspecified zone is written as plain "UTC", so it reads back as 0 and not as absent.
    const OptOffset expected = zone.m_oiOffsetMinutes.value_or(0);
    EXPECT_EQ(ParseTimeZoneText(GetTimeZoneText(zone.m_oiOffsetMinutes, false)), expected) << zone.m_sIdentifier;
    // Skipped for the unspecified zone: its ISO suffix is empty and reads back as absent, which
    // would not equal the expected 0.
    if (zone.m_oiOffsetMinutes) {
      EXPECT_EQ(ParseISO8601Offset(GetISO8601OffsetText(zone.m_oiOffsetMinutes)), expected) << zone.m_sIdentifier;
    }
  }
}


// Covers suffixes with and without a zone word, and signs that must not count. "06:10 +15:00"
// follows a time of day and is refused just for its hours.
TEST(TimeZones, FindsTheOffsetOfATimeStamp) {
  const struct {
    const char* stamp;
    OptOffset offset;
  } cases[] = {
      {"2022-03-17T06:10:00Z", 0},
      {"2022-03-17 06:10:00z ", 0},
      {"20220317T061000Z", 0},
      {"09/01/2016 15:30:00+00:00", 0},
      {"2022-03-17 06:10:00-05:00", -300},
      {"2022-03-17T06:10:00+0530", 330},
      {"06:10 -5", -300},
      {"06:10 UTC+2", 120},
      {"06:10 UTC", 0},
      {"06:10 GMT", 0},
      // No time of day before the sign: a date, or a compact time.
      {"2021-03-04", std::nullopt},
      {"20220317-0610", std::nullopt},
      {"2022-03-17 06:10:00", std::nullopt},
      {"06:10 +15:00", std::nullopt},
      {"Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindTimeStampOffset(c.stamp), c.offset) << c.stamp;
  }
}

}  // namespace
