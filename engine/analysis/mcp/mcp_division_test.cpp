/*
 * Checks how the speeds, direction and time of a step choose its division, how the grid is counted
 * and labelled, and how pairs are held per cell and for all data. The first three tests walk
 * tables of cases and build fresh settings for each, so no case depends on the one before. The
 * last two go through the algorithm properties, which take their grid from the settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

SDateTime At(const char* iso) { return date_time_functions::ParseISO8601DateTime(iso); }

CMCPAlgorithmSettings Sectors(std::uint64_t sectors) {
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = sectors;
  return settings;
}

TEST(MCPDivision, SectorsAroundNorth) {
  struct Case {
    std::uint64_t sectors;
    float direction;
    std::int32_t sector;
  };
  // Twelve sectors are 30 degrees wide and centred on their direction, so north runs from 345 up
  // to, but not including, 15. With 17 sectors the width is about 21.18 degrees and the last
  // sector ends near 349.41176, so 349.41174 still belongs to 16. A direction slightly over 360,
  // such as 360.0005, is accepted as north, while 360.001 is not.
  const Case cases[] = {
      {12, 345.0f, 0}, {12, 14.9f, 0}, {12, 15.0f, 1}, {12, 359.9999f, 0}, {12, 360.0005f, 0}, {12, 180.0f, 6},
      {12, 0.0f, 0},   {4, 44.9f, 0},  {4, 45.0f, 1},  {17, 349.41174f, 16},
      // No usable direction: no sector, so the step counts in all data
      // only (it used to go to the north sector).
      {12, -5.0f, -1}, {12, MissingValue, -1}, {12, NAN, -1}, {12, 360.001f, -1}, {12, 400.0f, -1},
      // One sector holds every step; no sectors give index 0.
      {1, MissingValue, 0}, {1, 200.0f, 0}, {0, 90.0f, 0},
  };
  for (const Case& c : cases) {
    const CMCPDivision division = Sectors(c.sectors).GetDivision(8.0f, 8.0f, c.direction, At("2021-03-01T00:00"));
    EXPECT_EQ(division.m_iSector, c.sector) << c.sectors << " " << c.direction;
    // The division carries the sector count of its scheme even when the step itself has no sector.
    EXPECT_EQ(division.m_nSectors, c.sectors);
    EXPECT_FALSE(division.m_bBelowCutoff);
  }
}

TEST(MCPDivision, TheCutoff) {
  struct Case {
    bool separate;
    bool applies;
    float reference;
    float target;
    std::int32_t sector;
    bool below;
  };
  // One slow value of the pair is enough, and the limit itself is not below: 3.9 with 8.0 is slow,
  // 4.0 with 4.0 is not. A NaN does not count as slow. Without a separate division the slow step
  // keeps its direction sector 3 but is still marked; when the cutoff does not apply it is not
  // marked either.
  const Case cases[] = {
      {true, true, 3.9f, 8.0f, 12, true},   {true, true, 8.0f, 3.9f, 12, true},  {true, true, 4.0f, 4.0f, 3, false},
      {true, true, NAN, 8.0f, 3, false},    {false, true, 3.9f, 8.0f, 3, true},  {true, false, 3.9f, 8.0f, 3, false},
  };
  for (const Case& c : cases) {
    CMCPAlgorithmSettings settings = Sectors(12);
    settings.m_bUseCutoff = true;
    settings.m_bSeparateDivisionBelowCutoff = c.separate;
    settings.m_bCutoffApplies = c.applies;
    // A slow step without a direction still goes to the division of slow
    // steps.
    const float direction = c.sector == 12 && c.reference < 4.0f ? MissingValue : 90.0f;
    // Just the first case goes in without a direction. The second is slow by its target, keeps 90
    // degrees and must still land in 12 instead of sector 3.
    const CMCPDivision division = settings.GetDivision(c.reference, c.target, direction, At("2021-03-01T00:00"));
    EXPECT_EQ(division.m_iSector, c.sector) << c.separate << c.applies << c.reference << " " << c.target;
    EXPECT_EQ(division.m_bBelowCutoff, c.below) << c.separate << c.applies << c.reference << " " << c.target;
  }
}

TEST(MCPDivision, YearAndTimeOfDayDivisions) {
  struct Case {
    std::uint64_t yearDivisions;
    std::uint64_t timeOfDayDivisions;
    const char* time;
    std::int32_t year;
    std::int32_t timeOfDay;
  };
  // Four divisions change at quarter and six-hour borders: 05:59 is still 0 and 06:00 is 1. Five
  // divisions do not divide 12 months evenly, so the cases pin where the borders fall, such as
  // July in 2 and August in 3. With 24 divisions January is 1 and December 23. No divisions at all
  // give -1 for both indices.
  const Case cases[] = {
      {4, 4, "2021-03-31T05:59", 0, 0},  {4, 4, "2021-04-01T06:00", 1, 1}, {4, 4, "2021-09-30T17:00", 2, 2},
      {4, 4, "2021-12-31T23:59", 3, 3},  {5, 1, "2021-02-10T00:00", 0, 0}, {5, 1, "2021-03-10T00:00", 1, 0},
      {5, 1, "2021-07-10T00:00", 2, 0},  {5, 1, "2021-08-10T00:00", 3, 0}, {5, 1, "2021-10-10T00:00", 4, 0},
      {24, 1, "2021-01-10T00:00", 1, 0}, {24, 1, "2021-12-10T00:00", 23, 0}, {1, 24, "2021-12-10T13:30", 0, 13},
      {0, 0, "2021-12-10T13:30", -1, -1},
  };
  for (const Case& c : cases) {
    CMCPAlgorithmSettings settings;
    settings.m_nYearDivisions = c.yearDivisions;
    settings.m_nTimeOfDayDivisions = c.timeOfDayDivisions;
    const CMCPDivision division = settings.GetDivision(8.0f, 8.0f, 0.0f, At(c.time));
    EXPECT_EQ(division.m_iYearDivision, c.year) << c.yearDivisions << " " << c.time;
    EXPECT_EQ(division.m_iTimeOfDayDivision, c.timeOfDay) << c.timeOfDayDivisions << " " << c.time;
  }
  CMCPAlgorithmSettings settings;
  // A default time is not valid, so both time indices stay at -1, and one negative index is enough
  // for IsCell to be false.
  const CMCPDivision invalid = settings.GetDivision(8.0f, 8.0f, 0.0f, SDateTime());
  EXPECT_EQ(invalid.m_iYearDivision, -1);
  EXPECT_EQ(invalid.m_iTimeOfDayDivision, -1);
  EXPECT_FALSE(invalid.IsCell());
}

TEST(MCPDivision, GridSizesAndLabels) {
  CMCPAlgorithmSettings settings = Sectors(12);
  settings.m_bUseCutoff = true;
  settings.m_nYearDivisions = 4;
  settings.m_nTimeOfDayDivisions = 4;
  const CMCPAlgorithmPropertiesLinear properties(settings);
  // The sector divisions include the extra one for slow steps and the sectors do not, hence 13
  // against 12.
  EXPECT_EQ(properties.GetNumberOfSectorDivisions(), 13u);
  EXPECT_EQ(properties.GetNumberOfSectors(), 12u);
  const SSectorLabelOptions ranges{0, false};
  struct Label {
    std::string text;
    const char* expected;
  };
  // Index -1 names the whole range. Index 12 is the division of slow steps, one past the last
  // direction sector 11, and 13 lies outside the grid. An index outside gives a placeholder text
  // for sectors but an empty text for the year and the day.
  const Label labels[] = {
      {properties.GetSectorDivisionLabel(-1, ranges), "All Sectors"},
      {properties.GetSectorDivisionLabel(12, ranges), "Below cutoff"},
      {properties.GetSectorDivisionLabel(13, ranges), "<unknown>"},
      {properties.GetSectorDivisionLabel(0, SSectorLabelOptions{1, false}), "0\u00B0"},
      {properties.GetYearDivisionLabel(-1), "All Months"},
      {properties.GetYearDivisionLabel(0), "Jan - Mar"},
      {properties.GetYearDivisionLabel(3), "Oct - Dec"},
      {properties.GetYearDivisionLabel(4), ""},
      {properties.GetTimeOfDayDivisionLabel(-1), "All Times"},
      {properties.GetTimeOfDayDivisionLabel(1), "06:00-12:00"},
      {properties.GetTimeOfDayDivisionLabel(4), ""},
  };
  for (const Label& l : labels) {
    EXPECT_EQ(l.text, l.expected);
  }

  // A single sector still gets a second division for slow steps, so index 1 is below the cutoff
  // here.
  CMCPAlgorithmSettings one = Sectors(1);
  one.m_bUseCutoff = true;
  one.m_nYearDivisions = 24;
  const CMCPAlgorithmPropertiesBulkRatio two(one);
  EXPECT_EQ(two.GetNumberOfSectorDivisions(), 2u);
  EXPECT_EQ(two.GetNumberOfSectors(), 1u);
  EXPECT_EQ(two.GetSectorDivisionLabel(1, ranges), "Below cutoff");
  // More year divisions than months: the even ones hold no month.
  EXPECT_EQ(two.GetYearDivisionLabel(0), "");
  EXPECT_EQ(two.GetYearDivisionLabel(1), "Jan");
  EXPECT_EQ(two.GetYearDivisionLabel(23), "Dec");
  EXPECT_EQ(two.GetTimeOfDayDivisionLabel(0), "All Times");
  // Under default settings index 0 already covers the year and reads like index -1.
  EXPECT_EQ(CMCPAlgorithmPropertiesLinear(CMCPAlgorithmSettings()).GetYearDivisionLabel(0), "All Months");
}

// A step without a direction is fitted with all data, never in a sector.
TEST(MCPDivision, StepsWithoutDirectionStayOutOfTheSectors) {
  const CMCPAlgorithmSettings settings = Sectors(4);
  CMCPAlgorithmPropertiesLinear properties(settings);
  const SDateTime time = At("2021-03-01T00:00");
  // Four sectors put 0 and 10 degrees in the north sector; the other three directions are
  // unusable.
  for (const float direction : {0.0f, 10.0f, MissingValue, NAN, -1.0f}) {
    properties.AddDataPoint(settings.GetDivision(5.0f, 6.0f, direction, time), 5.0f, 6.0f);
  }
  EXPECT_EQ(properties.GetNumberOfDataPoints(), 5u);
  EXPECT_EQ(properties.GetDivisionData(CMCPDivision(4, 0, 0, 0, false)).GetCount(), 2u);
  std::size_t inCells = 0;
  for (const CMCPDivision& key : properties.GetFitKeys()) {
    // Keys that are not cells stand for all data and would count the same pairs again, so they add
    // 0.
    inCells += key.IsCell() ? properties.GetDivisionData(key).GetCount() : 0;
  }
  EXPECT_EQ(inCells, 2u);
  // Beyond the grid: all data, and nothing added twice.
  EXPECT_EQ(properties.GetDivisionData(CMCPDivision(4, 9, 0, 0, false)).GetCount(), 5u);
  // A key outside the grid adds its pair to all data once, so the count goes from 5 to 6.
  properties.AddDataPoint(CMCPDivision(4, 9, 0, 0, false), 1.0f, 1.0f);
  EXPECT_EQ(properties.GetNumberOfDataPoints(), 6u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
