// Header metadata and the label rules of the generic text format.

#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/import/detection/column_label_rules.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace {

using namespace aeolyx_engine_lib;

struct SHeaderRead {
  SFileTimeSeriesSection section;
  CTextFileReadSettings settings;
};

SHeaderRead ReadHeader(std::vector<std::string> lines, std::int32_t typeID = 0, CTextFileReadSettings settings = {}) {
  SHeaderRead read{{}, std::move(settings)};
  read.section.m_asHeaderLines = std::move(lines);
  auto format = CreateFileImportFormat(typeID);
  EXPECT_TRUE(dynamic_cast<SFileImportFormatText&>(*format).ProcessHeaderMetadata(read.section, read.settings));
  return read;
}

// The same by the generic format, its warnings heard by `receiver`.
SHeaderRead ReadHeaderHeard(std::vector<std::string> lines,
                            const std::shared_ptr<testing_support::CStatusReceiver>& receiver) {
  SHeaderRead read;
  read.section.m_asHeaderLines = std::move(lines);
  auto format = CreateFileImportFormat(0);
  format->SetCallbackReceiver(receiver);
  EXPECT_TRUE(dynamic_cast<SFileImportFormatText&>(*format).ProcessHeaderMetadata(read.section, read.settings));
  return read;
}

// The receiver heard the warning `key` with this detail, or none for null.
void ExpectWarning(const testing_support::CStatusReceiver& receiver, const char* key, const char* detail,
                   const std::string& what) {
  const auto warning = receiver.FindException(key);
  if (detail == nullptr) {
    EXPECT_EQ(warning, nullptr) << what;
  } else {
    ASSERT_NE(warning, nullptr) << what;
    EXPECT_EQ(warning->GetDetail(), detail) << what;
  }
}

TEST(TextHeaderMetadata, CoordinatesByTheLongestKeyword) {
  const SHeaderRead a = ReadHeader({"Latitude: 40.1234", "Lon: -105.5", "Lat 41"});
  const CLocation& location = a.section.m_location;
  EXPECT_DOUBLE_EQ(location.m_DD.m_dLatitude, 40.1234);  // 'Lat ' is shorter than 'Latitude'
  EXPECT_EQ(location.m_DD.m_cLatitudeHemisphere, 'N');
  EXPECT_DOUBLE_EQ(location.m_DD.m_dLongitude, 105.5);
  EXPECT_EQ(location.m_DD.m_cLongitudeHemisphere, 'W');

  // Both on one line: the latitude's text is cut where the longitude's begins.
  const SHeaderRead b = ReadHeader({"Latitude: 40.1 Longitude: -105.2"});
  EXPECT_DOUBLE_EQ(b.section.m_location.m_DD.m_dLatitude, 40.1);
  EXPECT_DOUBLE_EQ(b.section.m_location.m_DD.m_dLongitude, 105.2);
  EXPECT_EQ(b.section.m_location.m_DD.m_cLongitudeHemisphere, 'W');

  // As a line lays out its cells: padded with the delimiter, quoted, both
  // keys in one line apart by a comma or the delimiter; the longitude's
  // digits standing inside the latitude's value too.
  const struct {
    std::vector<std::string> lines;
    char delimiter;
    double latitude;
    double longitude;
  } laidOut[] = {
      {{"Latitude: 45.5;;;;;;", "Longitude: 5.5;;;;;;"}, ';', 45.5, 5.5},
      {{"Latitude:;45.5;;;;", "Longitude:;-5.5;;;;"}, ';', 45.5, -5.5},
      {{"\"Latitude: 45\xC2\xB0" "30'15\"\"\";;;", "\"Longitude\";\"5.5\";;"}, ';', 45.504167, 5.5},
      {{"Latitude: 45.5, Longitude: 5.5"}, '\t', 45.5, 5.5},
      {{"Latitude: 45.5;Longitude: 5.5;;;;"}, ';', 45.5, 5.5},
      {{"Longitude:\t-5.5\tLatitude:\t45.5\t\t\t"}, '\t', 45.5, -5.5},
  };
  for (const auto& c : laidOut) {
    CTextFileReadSettings settings;
    settings.m_cDelimiter.Set(c.delimiter, EHowValueZidSet::DETECTED);
    const SHeaderRead read = ReadHeader(c.lines, 0, settings);
    SCOPED_TRACE(c.lines.front());
    ASSERT_TRUE(read.section.m_location.IsKnown());
    EXPECT_NEAR(read.section.m_location.m_DD.m_dLatitude, c.latitude, 1e-6);
    const double longitude = read.section.m_location.m_DD.m_dLongitude;
    EXPECT_NEAR(read.section.m_location.m_DD.m_cLongitudeHemisphere == 'W' ? -longitude : longitude, c.longitude,
                1e-6);
  }

  // A latitude alone does not make a location; nor does a value the
  // location cannot read.
  const SHeaderRead c = ReadHeader({"Latitude: 40.1", "Longitude: somewhere"});
  EXPECT_EQ(c.section.m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
}

// A coordinate off the globe, or one alone, leaves the place not known (the
// elevation stays), never on the equator or the prime meridian; a value
// passed over is named in a warning.
TEST(TextHeaderMetadata, ACoordinateOffTheGlobeLeavesTheLocationNotKnown) {
  const struct {
    std::vector<std::string> lines;
    const char* warning;  // the detail, null for none
  } cases[] = {
      {{"Latitude: 95.339120", "Longitude: 8.250000", "Elevation: 120 m"}, "latitude '95.339120'"},
      {{"Latitude: 55.5", "Longitude: -200.5", "Elevation: 120 m"}, "longitude '-200.5'"},
      {{"Latitude: -91", "Longitude: 400", "Elevation: 120 m"}, "latitude '-91', longitude '400'"},
      // One alone: the other is named missing, whatever its line holds.
      {{"Longitude: 8.25", "Elevation: 120 m"}, "latitude not given"},
      {{"Latitude: 55.5", "Longitude: somewhere", "Elevation: 120 m"}, "longitude not given"},
      {{"Latitude: 55.5", "Longitude:", "Elevation: 120 m"}, "longitude not given"},
      {{"Latitude:", "Longitude:", "Elevation: 120 m"}, nullptr},
  };
  for (const auto& c : cases) {
    const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
    const SHeaderRead read = ReadHeaderHeard(c.lines, receiver);
    const CLocation& location = read.section.m_location;
    EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UNKNOWN) << c.lines[0];
    EXPECT_EQ(location.m_DD.m_dLatitude, 0.0) << c.lines[0];
    EXPECT_EQ(location.m_DD.m_dLongitude, 0.0) << c.lines[0];
    EXPECT_FLOAT_EQ(location.GetElevation(), 120.0f) << c.lines[0];
    ExpectWarning(*receiver, "WARNING_IMPORT_LOCATION_NOT_A_POINT", c.warning, c.lines[0]);
  }
}

TEST(TextHeaderMetadata, Elevation) {
  const std::int32_t feet = utilities::GetUnitFromText("ft");
  ASSERT_NE(feet, 0);
  const struct {
    std::vector<std::string> lines;
    float elevation;
    std::int32_t unit;
  } cases[] = {
      {{"Elevation: 350 ft"}, 350.0f, feet},
      {{"Elevation: 1,234 m"}, 1234.0f, 23},  // digit grouping read whole
      {{"Elevation: 100 m", "Site elev 120 m"}, 120.0f, 23},
      {{"Elevation: 1.2 km"}, 1200.0f, 23},
      {{"Elevation (km): 1.2"}, 1200.0f, 23},
      {{"Elevation: \xE2\x88\x92" "12.5 m"}, -12.5f, 23},
      {{"Elevation: 250 m, Roughness: 0.03"}, 250.0f, 23},
      // With its sign and any number of digits.
      {{"Elevation: -12"}, -12.0f, 23},
      {{"Elevation: -12 ft"}, -12.0f, feet},
      {{"Elevation: 5"}, 5.0f, 23},
      {{"Site elev: -3.5 m"}, -3.5f, 23},
      {{"Elevation - 40 m"}, 40.0f, 23},  // a dash apart from the number is no sign
      // A datum note is no elevation; a unit in brackets is the unit.
      {{"Elevation (EGM96): 123"}, 123.0f, 23},
      {{"Elevation [m, EGM2008]: -7.5"}, -7.5f, 23},
      {{"Site elev (EGM96) 40 ft"}, 40.0f, feet},
      {{"Elevation (ft): 350"}, 350.0f, feet},
      {{"Elevation (m): 350"}, 350.0f, 23},
      {{"Elevation: 350 (ft)"}, 350.0f, feet},
      {{"Elevation (EGM96, ft): 123"}, 123.0f, feet},
  };
  for (const auto& c : cases) {
    const SHeaderRead read = ReadHeader(c.lines);
    EXPECT_TRUE(read.section.m_location.HasElevation()) << c.lines.front();
    EXPECT_FLOAT_EQ(read.section.m_location.GetElevation(), c.elevation) << c.lines.front();
    EXPECT_EQ(read.section.m_location.GetElevationUnit(), c.unit) << c.lines.front();
  }
  // A unit the program does not convert, or no length, gives none, with
  // a word that quotes the field.
  for (const char* line : {"Elevation: 500 furlongs", "Elevation: 12.5 m/s"}) {
    const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
    const SHeaderRead read = ReadHeaderHeard({line}, receiver);
    EXPECT_FALSE(read.section.m_location.HasElevation()) << line;
    const std::string field = std::string(line).substr(std::string("Elevation: ").size());
    ExpectWarning(*receiver, "WARNING_IMPORT_ELEVATION_NOT_READ", ("'" + field + "'").c_str(), line);
  }
}

// 0 m is a given elevation at a site the header places; with no position
// it is none, as a stored site never located says. One that is no number
// is none, with a word.
TEST(TextHeaderMetadata, ElevationAtSeaLevelOrNotANumber) {
  const struct {
    std::vector<std::string> lines;
    bool given;
    const char* warning;  // the detail, null for none
  } cases[] = {
      {{"Latitude: 55.5", "Longitude: 8.25", "Elevation: 0"}, true, nullptr},
      {{"Elevation: 0"}, false, nullptr},
      {{"Elevation: -0.5"}, true, nullptr},
      {{"Latitude: 55.5", "Longitude: 8.25", "Elevation: 1.2.3 m"}, false, "'1.2.3 m'"},
      {{"Elevation: 1.2.3 m", "Site elev 120 m"}, true, nullptr},
      {{"Elevation: unknown"}, false, nullptr},
  };
  for (const auto& c : cases) {
    const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
    const SHeaderRead read = ReadHeaderHeard(c.lines, receiver);
    EXPECT_EQ(read.section.m_location.HasElevation(), c.given) << c.lines.back();
    ExpectWarning(*receiver, "WARNING_IMPORT_ELEVATION_NOT_READ", c.warning, c.lines.back());
  }
}

TEST(TextHeaderMetadata, TimeZone) {
  const struct {
    const char* line;
    std::optional<std::int32_t> offset;
  } cases[] = {
      {"UTC Offset: +05:30", 330},
      {"Time Zone: -7", -420},
      {"Timezone: UTC+1", 60},
      {"Time Zone: 15", std::nullopt},  // beyond 14 hours: not taken for 1
      {"Time Zone: 145", std::nullopt},
      {"Logger model 12", std::nullopt},
  };
  for (const auto& c : cases) {
    const SHeaderRead read = ReadHeader({c.line});
    const auto& zone = read.settings.m_timeSeriesConfig.m_timeZone;
    EXPECT_EQ(zone.value, c.offset) << c.line;
    EXPECT_EQ(zone.IsSet(), c.offset.has_value()) << c.line;
  }
  CTextFileReadSettings user;
  user.m_timeSeriesConfig.m_timeZone.Set(120, EHowValueZidSet::BY_USER);
  EXPECT_EQ(ReadHeader({"Time Zone: -7"}, 0, user).settings.m_timeSeriesConfig.m_timeZone.value, 120);
}

TEST(TextHeaderMetadata, TimeStampMeaning) {
  const struct {
    const char* line;
    ETimeStampMeaning meaning;
  } cases[] = {
      {"Time stamps indicate the beginning of the interval", ETimeStampMeaning::START},
      {"Time stamps indicate the END of the averaging period", ETimeStampMeaning::END},
      {"time stamps indicate the middle", ETimeStampMeaning::MIDDLE},
      {"Timestamps mark the end of the averaging interval", ETimeStampMeaning::END},
      {"# Time stamp represents the start of the period", ETimeStampMeaning::START},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadHeader({c.line}).settings.m_timeSeriesConfig.m_eTimeStampMeaning.value, c.meaning) << c.line;
  }
  // 'centre' is not among the words.
  EXPECT_FALSE(ReadHeader({"Time stamps indicate the centre"}).settings.m_timeSeriesConfig.m_eTimeStampMeaning.IsSet());
  CTextFileReadSettings user;
  user.m_timeSeriesConfig.m_eTimeStampMeaning.Set(ETimeStampMeaning::MIDDLE, EHowValueZidSet::BY_USER);
  EXPECT_EQ(ReadHeader({cases[0].line}, 0, user).settings.m_timeSeriesConfig.m_eTimeStampMeaning.value,
            ETimeStampMeaning::MIDDLE);
}

// A file whose header says that its stamps mark the end of the interval,
// read as the importer reads it: every stamp moves back one step.
TEST(TextHeaderMetadata, EndOfIntervalStampsAreShifted) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  testing_support::SImportedSections read(testing_support::TestDataPath("generic/end_of_interval.csv"), 0, receiver);
  ASSERT_TRUE(read.prepared);
  EXPECT_EQ(read.settings.m_timeSeriesConfig.m_eTimeStampMeaning.value, ETimeStampMeaning::END);
  const SFileTimeSeriesSection& section = read.Section();
  EXPECT_EQ(section.m_iTimeShift, 10 * kTicksPerMinute);
  ASSERT_EQ(section.m_aTimeStamps.size(), 24u);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(section.m_aTimeStamps.front().m_iTicks)),
            "2021-03-04T00:00");
  EXPECT_FLOAT_EQ(read.Column("WS80m_Avg").m_pValues->front(), 5.1f);

  // WindCollector's header line says the same.
  const SHeaderRead collector = ReadHeader({"# end of interval", "# height 80"},
                                           static_cast<std::int32_t>(EFileTypes::WIND_COLLECTOR));
  EXPECT_EQ(collector.settings.m_timeSeriesConfig.m_eTimeStampMeaning.value, ETimeStampMeaning::END);
}

TEST(TextHeaderMetadata, SiteAndProject) {
  const SHeaderRead project = ReadHeader({"Project: Alpha"});
  EXPECT_EQ(project.section.m_columnData.m_sName, "Alpha");
  EXPECT_EQ(project.section.m_columnData.m_sProject, "Alpha");

  const SHeaderRead site = ReadHeader({"Site description:  Ridge mast \t", "Site description: later", "Tower: T1"});
  EXPECT_EQ(site.section.m_columnData.m_sName, "Ridge mast");

  const SHeaderRead tower = ReadHeader({"Project: Alpha", "Tower: T1"});
  EXPECT_EQ(tower.section.m_columnData.m_sName, "T1");

  // The Fulcrum 3D flight deck names its project and elevation in its own
  // words.
  const SHeaderRead fulcrum = ReadHeader({"Location:,,Ridge top", "Elevation:,,350m"}, 17);
  EXPECT_EQ(fulcrum.section.m_columnData.m_sProject, "Ridge top");
  EXPECT_FLOAT_EQ(fulcrum.section.m_location.GetElevation(), 350.0f);
}

TEST(TextHeaderMetadata, TimeZoneInTheHourColumnHeading) {
  using date_time_parsing::EDateTimePart;
  const auto read = [](const std::string& heading, bool withColumn) {
    CTextFileReadSettings settings;
    date_time_parsing::SDateTimeParser parser;
    parser.m_aeParts = {EDateTimePart::Hour, EDateTimePart::Minute};
    settings.m_dateTimeConfiguration.value[1].m_parser1 = parser;
    SHeaderRead r{{}, settings};
    if (withColumn) {
      r.section.m_columnData.m_mapColumns[1].m_asHeaderTexts = {"Time", heading};
    }
    SFileImportFormatText format;
    format.ProcessHeaderMetadata(r.section, r.settings);
    return r.settings.m_timeSeriesConfig.m_timeZone;
  };
  EXPECT_EQ(read("Time (UTC+2)", true).value, 120);
  EXPECT_EQ(read("UTC", true).value, 0);
  EXPECT_FALSE(read("Local", true).IsSet());
  EXPECT_FALSE(read("UTC+2", false).IsSet());  // no such column: passed over
}

TEST(TextLabelRules, DefaultTable) {
  const CColumnLabelRules rules = SFileImportFormatText().GetColumnLabelRules();
  ASSERT_EQ(rules.GetRules().size(), 20u);
  const std::int32_t order[][2] = {{3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0}, {8, 0}, {16, 0},
                                   {12, 0}, {15, 0}, {14, 0}, {11, 0}, {1, 0}, {10, 0}, {9, 0},
                                   {18, 0}, {2, 0},  {0, 1},  {0, 2},  {0, 4}, {0, 3}};
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(rules.GetRules()[i].m_nMeasurementType, order[i][0]) << i;
    EXPECT_EQ(rules.GetRules()[i].m_nStatisticSubtype, order[i][1]) << i;
  }
  const struct {
    const char* label;
    std::int32_t type;
  } labels[] = {
      {"WS_80m", 3},      {"Anem 60", 3},          {"vert ws", 4},   {"Dir78mS", 5},    {"T2m", 6},
      {"press\xE3o", 7},  {"press\xC3\xA3o", 7},   {"RH2m", 8},      {"BattMin", 16},   {"GHI", 12},
      {"density", 11},    {"Availability %", 1},   {"TI 80m", 10},     {"Power kW", 9},   {"Rain mm", 18},
      {"Veer", 2},
  };
  for (const auto& l : labels) {
    std::int32_t type = 0;
    EXPECT_TRUE(rules.DetectMeasurementType(l.label, type)) << l.label;
    EXPECT_EQ(type, l.type) << l.label;
  }
}

}  // namespace
