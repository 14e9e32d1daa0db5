// The calendar and solar kinds, at the centre of each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"
#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"
#include "engine/analysis/calculated/time/solar_functions.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using namespace testing;
using Floats = std::vector<float>;

// The kind's values over a new frame of `count` steps.
Floats Calendar(std::int32_t kind, const char* start, std::int64_t step, std::uint64_t count,
                std::int32_t weekStart = 0) {
  CDataFrame frame;
  SetGrid(frame, start, step, count);
  CDataColumn& out = AddColumn(frame, "Out", 0, 0);
  CCalculatedColumnDefinitionDateTime definition(kind);
  definition.m_iWeekStart = weekStart;
  EXPECT_TRUE(definition.Calculate(out, {}));
  return out.GetValues();
}

TEST(CalendarKinds, HoursAtTheDayBoundary) {
  // Stamped 13:50, centred 13:55.
  EXPECT_EQ(Calendar(500, "2020-01-01T13:50", kTenMinutes, 1), Floats{14.0f});
  EXPECT_NEAR(Calendar(504, "2020-01-01T13:50", kTenMinutes, 1)[0], 13.91667f, 1e-4f);
  // The last step of a day and the first of the next.
  EXPECT_EQ(Calendar(500, "2020-01-01T23:50", kTenMinutes, 2), (Floats{24.0f, 1.0f}));
  const Floats decimal = Calendar(504, "2020-01-01T23:50", kTenMinutes, 2);
  EXPECT_NEAR(decimal[0], 23.91667f, 1e-4f);
  EXPECT_NEAR(decimal[1], 0.08333f, 1e-4f);
}

TEST(CalendarKinds, DaysWeeksMonthsAndQuartersAcrossYearsAndALeapDay) {
  // Daily steps centred at noon from Monday 30 December 2019.
  constexpr std::uint64_t kCount = 430;
  const Floats dayOfYear = Calendar(502, "2019-12-30T00:00", kMicrosecondsPerDay, kCount);
  const Floats weekday = Calendar(501, "2019-12-30T00:00", kMicrosecondsPerDay, kCount);
  const Floats monday = Calendar(503, "2019-12-30T00:00", kMicrosecondsPerDay, kCount, 0);
  const Floats sunday = Calendar(503, "2019-12-30T00:00", kMicrosecondsPerDay, kCount, 6);
  const Floats month = Calendar(505, "2019-12-30T00:00", kMicrosecondsPerDay, kCount);
  const Floats quarter = Calendar(506, "2019-12-30T00:00", kMicrosecondsPerDay, kCount);
  const struct {
    const char* m_sDay;
    std::size_t m_iIndex;
    float m_fDayOfYear, m_fWeekday, m_fMondayWeek, m_fSundayWeek, m_fMonth, m_fQuarter;
  } cases[] = {
      {"2019-12-31", 1, 364, 2, 53, 53, 12, 4},
      {"2020-01-01 Wednesday", 2, 0, 3, 1, 1, 1, 1},
      {"2020-01-05 Sunday", 6, 4, 0, 1, 2, 1, 1},
      {"2020-01-06 Monday", 7, 5, 1, 2, 2, 1, 1},
      {"2020-02-28", 60, 58, 5, 9, 9, 2, 1},
      {"2020-02-29", 61, 58, 6, 9, 9, 2, 1},
      // From 29 February on a week begins one day after the chosen day.
      {"2020-03-01 Sunday", 62, 59, 0, 9, 9, 3, 1},
      {"2020-03-02 Monday", 63, 60, 1, 9, 10, 3, 1},
      {"2020-03-03 Tuesday", 64, 61, 2, 10, 10, 3, 1},
      {"2020-03-31", 92, 89, 2, 14, 14, 3, 1},
      {"2020-04-01", 93, 90, 3, 14, 14, 4, 2},
      {"2020-12-31", 367, 364, 4, 53, 53, 12, 4},
      {"2021-01-01 Friday", 368, 0, 5, 1, 1, 1, 1},
      {"2021-03-01 Monday", 427, 59, 1, 10, 10, 3, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayOfYear[c.m_iIndex], c.m_fDayOfYear) << c.m_sDay;
    EXPECT_EQ(weekday[c.m_iIndex], c.m_fWeekday) << c.m_sDay;
    EXPECT_EQ(monday[c.m_iIndex], c.m_fMondayWeek) << c.m_sDay;
    EXPECT_EQ(sunday[c.m_iIndex], c.m_fSundayWeek) << c.m_sDay;
    EXPECT_EQ(month[c.m_iIndex], c.m_fMonth) << c.m_sDay;
    EXPECT_EQ(quarter[c.m_iIndex], c.m_fQuarter) << c.m_sDay;
  }
  EXPECT_THROW(CCalculatedColumnDefinitionDateTime(3000), std::runtime_error);
}

// A frame of one 10-minute step at the site.
class SolarKinds : public ::testing::Test {
 protected:
  float Value(std::int32_t kind, const char* start, double latitude, double longitude, float elevation = 0.0f) {
    CDataFrame frame;
    SetGrid(frame, start, kTenMinutes, 1);
    CLocation& location = frame.GetMetadataForWriting(TestWriteKey()).m_location;
    location.m_eCoordinateSystem = CLocation::DD;
    location.m_DD.m_dLatitude = std::abs(latitude);
    location.m_DD.m_cLatitudeHemisphere = latitude >= 0.0 ? 'N' : 'S';
    location.m_DD.m_dLongitude = std::abs(longitude);
    location.m_DD.m_cLongitudeHemisphere = longitude >= 0.0 ? 'E' : 'W';
    location.SetElevation(elevation, 23);
    CDataColumn& out = AddColumn(frame, "Out", 0, 0);
    CCalculatedColumnDefinitionSolarVariables definition(kind);
    EXPECT_TRUE(definition.Calculate(out, {}));
    EXPECT_EQ(out.GetValues()[0], definition.CalculateSolarVariable(frame, 0));
    return out.GetValues()[0];
  }
};

TEST_F(SolarKinds, TextbookSunPosition) {
  // Duffie and Beckman, example 1.6.2: latitude 43° N, 13 February, 9:30
  // solar time: zenith angle 66.5°, azimuth -40.0°. The step centred at
  // 09:35 UTC reaches that solar time at the longitude below.
  const float dayNumber = 44.0f + 9.58333f / 24.0f;
  const double longitude = 15.0 * (9.5 - 9.58333 - solar_functions::GetEquationOfTime(dayNumber));
  const char* start = "2021-02-13T09:30:00Z";
  EXPECT_NEAR(Value(3004, start, 43.0, longitude), 66.5f, 0.3f);
  EXPECT_NEAR(Value(3003, start, 43.0, longitude), 23.5f, 0.3f);
  EXPECT_NEAR(Value(3002, start, 43.0, longitude), -40.0f, 0.5f);
  EXPECT_NEAR(Value(3001, start, 43.0, longitude), -14.0f, 0.2f);
  // The equation of time in mid-February: about -14.3 minutes.
  EXPECT_NEAR(Value(3000, start, 43.0, longitude) * 60.0f, -14.3f, 0.15f);
  EXPECT_EQ(Value(3005, start, 43.0, longitude), 1.0f);
  EXPECT_EQ(Value(3005, "2021-02-13T02:00:00Z", 43.0, longitude), 0.0f);
  // Over a short step the mean horizontal irradiance is the normal one on
  // the horizontal.
  const float zenith = Value(3004, start, 43.0, longitude) * 3.14159265f / 180.0f;
  EXPECT_NEAR(Value(3008, start, 43.0, longitude), Value(3007, start, 43.0, longitude) * std::cos(zenith), 1.0f);
}

TEST_F(SolarKinds, ExtraterrestrialNormalRadiationThroughTheYear) {
  // The step centred at 1 January 00:00 (n = 1) and 1 July 12:00 (n = 182.5).
  EXPECT_NEAR(Value(3007, "2019-12-31T23:55:00Z", 0.0, 0.0), 1412.1f, 0.1f);
  EXPECT_NEAR(Value(3007, "2021-07-01T11:55:00Z", 0.0, 0.0), 1321.9f, 0.1f);
}

TEST_F(SolarKinds, TimeZoneOfTheStampsAndHighSites) {
  // The same instant stamped in UTC and in UTC+1 gives the same sun (up
  // to the day number, read on the local clock; an hour off would move the
  // azimuth by about 15°).
  for (const std::int32_t kind : {3002, 3003, 3006, 3008}) {
    const float utc = Value(kind, "2021-06-21T11:00:00Z", 48.0, 11.0);
    EXPECT_NEAR(utc, Value(kind, "2021-06-21T12:00:00+01:00", 48.0, 11.0), std::max(0.01f, 2e-4f * std::abs(utc)))
        << kind;
  }
  // Above 2500 m only the diffuse part of the clear-sky radiation is left.
  const float low = Value(3006, "2021-06-21T11:00:00Z", 48.0, 11.0, 0.0f);
  const float high = Value(3006, "2021-06-21T11:00:00Z", 48.0, 11.0, 3000.0f);
  EXPECT_LT(high, low);
  EXPECT_NEAR(high, 0.271f * Value(3008, "2021-06-21T11:00:00Z", 48.0, 11.0), 0.01f * high);
  EXPECT_THROW(CCalculatedColumnDefinitionSolarVariables(500), std::runtime_error);
}

// A site not known is no place at 0, 0: a kind that needs the site has no
// value there and its check says why; the kinds that are the same
// everywhere keep their values.
TEST_F(SolarKinds, ASiteNotKnownGivesNoSunPosition) {
  const char* start = "2021-06-21T11:00:00Z";
  const struct {
    std::int32_t kind;
    bool needsSite;
  } cases[] = {{3000, false}, {3001, false}, {3002, true}, {3003, true}, {3004, true},
               {3005, true},  {3006, true},  {3007, false}, {3008, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CDataFrame frame;
    SetGrid(frame, start, kTenMinutes, 3);
    CDataColumn& out = AddColumn(frame, "Out", 0, 0);
    CCalculatedColumnDefinitionSolarVariables definition(c.kind);
    std::int32_t status = 0;
    EXPECT_EQ(definition.CheckInputs(frame, status), !c.needsSite);
    if (c.needsSite) {
      EXPECT_EQ(GetInputStatusMessage(status),
                "This dataset's location is not known, so Aeolyte cannot calculate the position of the sun");
      EXPECT_EQ(definition.CalculateSolarVariable(frame, 1), MissingValue);
      continue;
    }
    EXPECT_TRUE(definition.Calculate(out, {}));
    // Anywhere: here at 48° N, 11° E.
    EXPECT_EQ(out.GetValues()[1], Value(c.kind, "2021-06-21T11:10:00Z", 48.0, 11.0));
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
