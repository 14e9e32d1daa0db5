// The station lines of the weather files: the site, the elevation and the
// zone each from the field the publisher's layout gives it, and a field
// that gives none left not known. Whole files go through the import in
// engine/io/import/formats/real_layouts_test.cpp.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/import/formats/text/weather_file_formats.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/site/location.h"

namespace {

using namespace aeolyx_engine_lib;

struct SStationCase {
  const char* line;
  bool point;
  double latitude;
  double longitude;
  bool elevation;
  float metres;
  // Minutes east of UTC; none when the zone is no zone.
  bool zone;
  std::int32_t minutes;
};

TEST(Tmy3StationLine, EachItemFromItsOwnField) {
  const SStationCase cases[] = {
      {R"(725650,"DENVER INTL AP",CO,-7.0,39.833,-104.650,1650)", true, 39.833, -104.65, true, 1650.0f, true, -420},
      // A name holding the delimiter stays one field.
      {R"(943260,"ALICE SPRINGS, AIRPORT",NT,9.5,-23.8,133.9,545)", true, -23.8, 133.9, true, 545.0f, true, 570},
      // A latitude that is no number leaves the site not known; the
      // elevation stays. An empty elevation is none.
      {R"(725650,"DENVER",CO,-7.0,abc,-104.650,1650)", false, 0.0, 0.0, true, 1650.0f, true, -420},
      {R"(725650,"DENVER",CO,-7.0,39.833,-104.650,)", true, 39.833, -104.65, false, 0.0f, true, -420},
      // A zone past 13:59 is no zone.
      {R"(725650,"DENVER",CO,-17.0,39.833,-104.650,1650)", true, 39.833, -104.65, true, 1650.0f, false, 0},
      // Too few fields: nothing is taken.
      {R"(725650,"DENVER",CO,-7.0,39.833)", false, 0.0, 0.0, false, 0.0f, false, 0},
  };
  for (const SStationCase& c : cases) {
    SCOPED_TRACE(c.line);
    CFileTypeTextTMY3 format;
    CTextFileReadSettings settings;
    settings.m_cDelimiter.Set(',', EHowValueZidSet::FILETYPE);
    SFileTimeSeriesSection section;
    section.m_asHeaderLines = {c.line};
    EXPECT_TRUE(format.ProcessHeaderMetadata(section, settings));
    const CLocation& site = section.m_location;
    ASSERT_EQ(site.IsKnown(), c.point);
    if (c.point) {
      EXPECT_NEAR(testing_support::SignedLatitude(site), c.latitude, 1e-9);
      EXPECT_NEAR(testing_support::SignedLongitude(site), c.longitude, 1e-9);
    }
    ASSERT_EQ(site.HasElevation(), c.elevation);
    if (c.elevation) {
      EXPECT_FLOAT_EQ(site.GetElevationInMetres(), c.metres);
    }
    const auto& zone = settings.m_timeSeriesConfig.m_timeZone;
    EXPECT_EQ(zone.how_value_zid_set == EHowValueZidSet::FILETYPE, c.zone);
    if (c.zone) {
      EXPECT_EQ(zone.value, c.minutes);
    }
  }
}

TEST(Tmy3StationLine, AZoneTheUserChoseStays) {
  CFileTypeTextTMY3 format;
  CTextFileReadSettings settings;
  settings.m_cDelimiter.Set(',', EHowValueZidSet::FILETYPE);
  settings.m_timeSeriesConfig.m_timeZone.Set(60, EHowValueZidSet::BY_USER);
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {R"(725650,"DENVER INTL AP",CO,-7.0,39.833,-104.650,1650)"};
  format.ProcessHeaderMetadata(section, settings);
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, 60);
  EXPECT_TRUE(section.m_location.IsKnown());
}

}  // namespace
