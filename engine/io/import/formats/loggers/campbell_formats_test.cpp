// Campbell TOA5, WindPortal, WindCollector and Fulcrum3D files.

#include "engine/io/import/formats/loggers/campbell_formats.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// One row of the marker table: a small file's text, the format that is asked about it, and whether
// that format should claim it. The name also becomes the suffix of the test's name.
struct SMarkerCase {
  const char* name;
  EFileTypes type;
  std::string text;
  bool claimed;
};

// GoogleTest finds this overload by argument lookup and prints the case name when a test fails, in
// place of the raw bytes of the struct.
void PrintTo(const SMarkerCase& c, std::ostream* os) { *os << c.name; }

class CampbellMarkers : public ::testing::TestWithParam<SMarkerCase> {};

// Each case asks one format only, so a false answer says nothing about which other format would
// take the file.
TEST_P(CampbellMarkers, TellTheFormat) {
  const SMarkerCase& c = GetParam();
  // Declared before the file, so the folder outlives the file opened from it.
  CTestFolder folder;
  const auto file = folder.Open(c.text);
  // Made from the type code instead of by class name, so a case also fails when the code leads to
  // the wrong format.
  const auto format = CreateFileImportFormat(static_cast<std::int32_t>(c.type));
  CTextFileReadSettings settings;
  EXPECT_EQ(format->IsFileTypeByHeader(*file, settings), c.claimed);
}

INSTANTIATE_TEST_SUITE_P(
    Import, CampbellMarkers,
    ::testing::Values(
        SMarkerCase{"Toa5Quoted", EFileTypes::CAMPBELL_TOA5, "\"TOA5\",\"site\",\"CR1000\"\n\"TIMESTAMP\",\"RECORD\"\n",
                    true},
        SMarkerCase{"Toa5LabelsOnly", EFileTypes::CAMPBELL_TOA5, "\"TIMESTAMP\",\"RECORD\",\"WS\"\n1,2,3\n", true},
        SMarkerCase{"Toa5LabelsOnThirdLine", EFileTypes::CAMPBELL_TOA5,
                    "site\nlogger\n\"TIMESTAMP\",\"RECORD\",\"WS\"\n", false},
        // A re-saved file without quotes is left to the generic detection.
        SMarkerCase{"Toa5Unquoted", EFileTypes::CAMPBELL_TOA5, "TOA5,site\nTimestamp,RECORD\n", false},
        SMarkerCase{"WindPortal", EFileTypes::WIND_PORTAL, "a\nb\nc\nd\nExported by WindPortal\n", true},
        SMarkerCase{"WindPortalTooLate", EFileTypes::WIND_PORTAL, "a\nb\nc\nd\ne\nWindPortal\n", false},
        SMarkerCase{"WindCollectorInterval", EFileTypes::WIND_COLLECTOR, "# site\n# end of interval\n", true},
        SMarkerCase{"WindCollectorHeight", EFileTypes::WIND_COLLECTOR, "a\nb\nc\n# height 40\n", true},
        SMarkerCase{"WindCollectorCase", EFileTypes::WIND_COLLECTOR, "# End of interval\n", false},
        SMarkerCase{"Fulcrum3D", EFileTypes::FULCRUM_3D, "1\n2\n3\n4\n5\n6\nFULCRUM3D FLIGHTDECK export\n", true},
        SMarkerCase{"Fulcrum3DLowerCase", EFileTypes::FULCRUM_3D, "fulcrum3d flightdeck\n", false}),
    [](const ::testing::TestParamInfo<SMarkerCase>& info) { return info.param.name; });

// The text of the line at a block start.
std::string LineAt(CMemoryMappedImportFile& file, const char* start) {
  // The file's cursor is moved here, so this helper belongs after the call under test, never
  // between two steps that rely on the cursor.
  std::string line;
  file.MoveToLineAt(start);
  file.ReadLine(line);
  return line;
}

// Covers both places of the label line. The data start is counted from the labels, not from the
// top of the file, so it shifts with them.
TEST(CampbellToa5, LabelsAndDataLines) {
  CTestFolder folder;
  CFileTypeTextCampbellTOA5 format;
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  const auto file = folder.Open(
      "\"TOA5\",\"site\",\"CR1000\"\n\"TIMESTAMP\",\"RECORD\",\"WS\"\n\"TS\",\"RN\",\"m/s\"\n\"\",\"\",\"Avg\"\n"
      "\"2020-01-01 00:10:00\",1,5.5\n");
  // An assertion that stops the test: after a failure the line pointers read below would not have
  // been set by this call.
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  EXPECT_EQ(LineAt(*file, file->GetFirstLine()).substr(0, 6), "\"TOA5\"");
  EXPECT_EQ(LineAt(*file, file->GetLabelLine()).substr(0, 11), "\"TIMESTAMP\"");
  EXPECT_EQ(LineAt(*file, file->GetDataStart()).substr(0, 10), "\"2020-01-0");

  // Labels on the first line: data on the fourth.
  const auto labelsFirst = folder.Open("\"TIMESTAMP\",\"RECORD\",\"WS\"\nTS,RN,m/s\n,,Avg\n2020-01-01 00:10,1,5\n");
  ASSERT_TRUE(format.LocateHeaderLines(*labelsFirst, settings, scan));
  // Compares addresses, not texts: with the labels on top, the first line and the label line are
  // the same place in the file.
  EXPECT_EQ(labelsFirst->GetLabelLine(), labelsFirst->GetFirstLine());
  EXPECT_EQ(LineAt(*labelsFirst, labelsFirst->GetDataStart()), "2020-01-01 00:10,1,5");

  // Too short for the units and processing lines.
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("\"TIMESTAMP\",\"RECORD\"\nTS,RN\n"), settings, scan));
  // Names, units and statistics come from the label line and the two below it, which fits the
  // three lines skipped above.
  EXPECT_EQ(format.GetPrescribedHeadingRows(), (SHeadingRowLayout{1, 0, 2, 0, 0}));
}

// The real TOA5 file, re-saved without quotes, read as TOA5 as the user
// would choose it: names, units and statistics rows, heights from the
// names, 10-minute steps.
TEST(CampbellToa5, RealFileReadsIntoColumns) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  testing_support::SImportedSections read(testing_support::TestDataPath("campbell/toa5_mast_demo.csv"),
                                          static_cast<std::int32_t>(EFileTypes::CAMPBELL_TOA5), receiver);
  ASSERT_TRUE(read.prepared);
  EXPECT_EQ(read.settings.m_eFileType.value, 51);
  SFileTimeSeriesSection& section = read.Section();
  // Ten minutes are 600 seconds, or 600'000'000 ticks of one microsecond.
  EXPECT_EQ(section.GetTimeStatsToEdit().GetMainTimeStep(), 600'000'000);
  ASSERT_EQ(section.m_aTimeStamps.size(), 195u);  // 188 rows and 7 stamps in a gap
  // The two ends check the count above: from 15:30 to 23:50 on the next day are 32 h 20 min, or
  // 194 steps of ten minutes, hence 195 stamps.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(section.m_aTimeStamps.front().m_iTicks)),
            "2016-01-09T15:30");
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(section.m_aTimeStamps.back().m_iTicks)),
            "2016-01-10T23:50");

  // The units row's "Metres/Second" is not a speed unit of the unit
  // vocabulary (only its "Metres" is a unit there), so only the direction
  // and temperature columns are typed by their units.
  const struct {
    // The identifier carries what is expected of it: "Spd40mSStd" gives height 40 and subtype 2
    // from its "Std" ending, "Spd60mSMax" height 60 and subtype 4, and a name without an ending
    // subtype 1.
    const char* id;
    std::int32_t subtype;
    float height;
    float first;
    float last;
  } expected[] = {
      {"Spd80mN", 1, 80.0f, 8.37f, 10.59f},     {"Spd40mSStd", 2, 40.0f, 0.767f, 1.281f},
      {"Spd60mSMax", 4, 60.0f, 10.47f, 13.39f}, {"Dir78mS", 1, 78.0f, 114.2f, 208.5f},
      {"T2m", 1, 2.0f, 0.711f, 1.419f},
  };
  for (const auto& e : expected) {
    const SColumnDataAndMetaData& column = read.Column(e.id);
    // The values are reached through a pointer, so its check has to stop the test before the size
    // and the end values are read.
    ASSERT_TRUE(column.m_pValues) << e.id;
    EXPECT_EQ(column.m_nStatisticSubtype, e.subtype) << e.id;
    EXPECT_FLOAT_EQ(column.m_fHeight, e.height) << e.id;
    EXPECT_EQ(column.m_nHeightUnit, 23) << e.id;
    // As many values as time stamps: the stamps filled into the gap have entries in the columns
    // too. Comparing the first and the last value then shows a shift at either end.
    ASSERT_EQ(column.m_pValues->size(), 195u) << e.id;
    EXPECT_FLOAT_EQ(column.m_pValues->front(), e.first) << e.id;
    EXPECT_FLOAT_EQ(column.m_pValues->back(), e.last) << e.id;
  }
  EXPECT_EQ(read.Column("Dir78mS").m_nMeasurementType, 5);
  EXPECT_EQ(read.Column("Dir78mS").m_sUnits, "Deg");
  EXPECT_EQ(read.Column("Dir78mSStd").m_nStatisticSubtype, 2);
  EXPECT_EQ(read.Column("T2m").m_nMeasurementType, 6);
  // Every column of the file but the time stamps and the text column Site.
  EXPECT_EQ(section.m_columnData.m_mapColumns.size(), 31u);
}

// A TOA5 table with an array and a column whose label and units row
// disagree: an element's index is no height, and the unit of the units row
// holds over the quantity the label names.
TEST(CampbellToa5, ArrayIndicesAndTheUnitsRow) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  testing_support::SImportedSections read(testing_support::TestDataPath("campbell/toa5_arrays_and_units.csv"), 0,
                                          receiver);
  ASSERT_TRUE(read.prepared);
  // The type was passed as 0 this time, so the 51 was found by detection and is not an echo of the
  // request.
  EXPECT_EQ(read.settings.m_eFileType.value, 51);
  // Both elements are expected at 10 m. Had the index been read as a height, they would stand at 1
  // and at 42.
  for (const char* id : {"AirT_C(1)", "AirT_C(42)"}) {
    const SColumnDataAndMetaData& element = read.Column(id);
    EXPECT_EQ(element.m_nMeasurementType, 6) << id;
    EXPECT_FLOAT_EQ(element.m_fHeight, 10.0f) << id;
    EXPECT_EQ(element.m_nUnits, 9) << id;
  }
  // The counterpart: a height written into the name itself is still read.
  EXPECT_FLOAT_EQ(read.Column("Spd80mN").m_fHeight, 80.0f);
  // "Temp" in the label, "%" in the units row.
  const SColumnDataAndMetaData& humidity = read.Column("TempRH");
  // Had the label won, this column would be of type 6, like the temperature elements above; the
  // percent sign makes it type 8.
  EXPECT_EQ(humidity.m_nUnits, 36);
  EXPECT_EQ(humidity.m_nMeasurementType, 8);
  // Stamps written with their zone ("+00:00") are in UTC.
  EXPECT_EQ(read.Section().m_columnData.m_oiUTCOffsetMinutes, std::optional<std::int32_t>(0));
}

TEST(WindCollector, LabelLinesAfterTheFirstEmptyLine) {
  CTestFolder folder;
  CFileTypeTextWindCollector format;
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  // The third line holds two blanks and still counts as the first empty line, because lines are
  // trimmed before the test. The labels therefore start at "height" and the data after "time".
  const auto file = folder.Open(
      "# WindCollector 2\n# end of interval\n  \nheight;40;40\nname;speed;dir\ntime;m/s;deg\n"
      "2020-01-01 00:10;5;180\n");
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  EXPECT_EQ(LineAt(*file, file->GetLabelLine()), "height;40;40");
  EXPECT_EQ(LineAt(*file, file->GetDataStart()), "2020-01-01 00:10;5;180");
  EXPECT_EQ(LineAt(*file, file->GetFirstLine()), "# WindCollector 2");

  // Without a "time" line there is no data start.
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("# a\n\nheight;40\nname;speed\n1;2\n"), settings, scan));
}

TEST(WindCollector, VoltsOfAVLabelAreNoUnit) {
  CFileTypeTextWindCollector format;
  SFileTimeSeriesSection section;
  // Builds a column by hand as the reader would leave it: heading texts from top to bottom, here
  // height and name, then a unit code and three equal values. Indexing the map creates the entry.
  const auto add = [&section](std::size_t number, std::vector<std::string> headings, std::int32_t units) {
    SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[number];
    column.m_asHeaderTexts = std::move(headings);
    column.m_nUnits = units;
    column.GetValuesToEdit().assign(3, 1.0f);
  };
  // Only the first column comes with the volts unit and should lose it. The other two show that
  // "W" and "speed" are still typed by the label rules, as 4 and 3.
  add(1, {"40", "V"}, 27);
  add(2, {"40", "W"}, 0);
  add(3, {"40", "speed"}, 0);
  format.ProcessColumnMetadata(format.GetPrescribedHeadingRows(), section);
  const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  EXPECT_EQ(columns.at(1).m_nMeasurementType, 0);
  EXPECT_EQ(columns.at(1).m_nUnits, 0);
  EXPECT_EQ(columns.at(2).m_nMeasurementType, 4);
  EXPECT_EQ(columns.at(3).m_nMeasurementType, 3);
  EXPECT_EQ(columns.at(3).m_nStatisticSubtype, 1);
  // The height comes from the first heading text, "40", and not from the name.
  EXPECT_FLOAT_EQ(columns.at(3).m_fHeight, 40.0f);
}

TEST(Fulcrum3D, StampsInUtcAtTheIntervalEnd) {
  CFileTypeTextFulcrum3D format;
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {"FULCRUM3D FLIGHTDECK", "Location:,,Hill top"};
  CTextFileReadSettings settings;
  ASSERT_TRUE(format.ProcessHeaderMetadata(section, settings));
  EXPECT_EQ(settings.m_timeSeriesConfig.m_eTimeStampMeaning.value, ETimeStampMeaning::END);
  EXPECT_EQ(settings.m_timeSeriesConfig.m_eTimeStampMeaning.how_value_zid_set, EHowValueZidSet::FILETYPE);
  // An optional holding 0 means a known offset of zero, which is not the same as no zone at all.
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, std::optional<std::int32_t>(0));

  // The user's choices stay.
  CTextFileReadSettings chosen;
  // Both values differ from what the format would set, 0 and END, so an overwritten choice cannot
  // go unnoticed.
  chosen.m_timeSeriesConfig.m_timeZone.Set(120, EHowValueZidSet::BY_USER);
  chosen.m_timeSeriesConfig.m_eTimeStampMeaning.Set(ETimeStampMeaning::START, EHowValueZidSet::BY_USER);
  ASSERT_TRUE(format.ProcessHeaderMetadata(section, chosen));
  EXPECT_EQ(chosen.m_timeSeriesConfig.m_timeZone.value, std::optional<std::int32_t>(120));
  EXPECT_EQ(chosen.m_timeSeriesConfig.m_eTimeStampMeaning.value, ETimeStampMeaning::START);
}

// The registry's Fulcrum3D format reads its elevation and project lines.
TEST(Fulcrum3D, SiteFromTheHeader) {
  const auto format = CreateFileImportFormat(static_cast<std::int32_t>(EFileTypes::FULCRUM_3D));
  // The header reading is called on the text base class. The pointer is only a view; the format
  // above keeps the object.
  auto* text = dynamic_cast<SFileImportFormatText*>(format.get());
  ASSERT_NE(text, nullptr);
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {"FULCRUM3D FLIGHTDECK", "Location:,,Hill top", "Elevation:,,250m"};
  CTextFileReadSettings settings;
  ASSERT_TRUE(text->ProcessHeaderMetadata(section, settings));
  EXPECT_EQ(section.m_columnData.m_sProject, "Hill top");
  EXPECT_FLOAT_EQ(section.m_location.GetElevation(), 250.0f);
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, std::optional<std::int32_t>(0));

  // With its sign and any number of digits.
  for (const auto& [line, elevation] : {std::pair{"Elevation:,,-12m", -12.0f}, std::pair{"Elevation:,,5", 5.0f}}) {
    // A new section for each line, so that an elevation left from an earlier round cannot satisfy
    // the check. "-12m" covers the sign, "5" a single digit with no unit after it.
    SFileTimeSeriesSection other;
    other.m_asHeaderLines = {"FULCRUM3D FLIGHTDECK", line};
    ASSERT_TRUE(text->ProcessHeaderMetadata(other, settings));
    EXPECT_TRUE(other.m_location.HasElevation()) << line;
    EXPECT_FLOAT_EQ(other.m_location.GetElevation(), elevation) << line;
  }
}

// The labels are chosen for patterns that lie close together: "WS_SD_120" misses the first rule
// because a digit has to follow "WS_", while "VertWS_80" contains "WS_80" and must still be type
// 4. Type and subtype are looked up separately and have to agree on the rule.
TEST(Fulcrum3D, LabelRules) {
  const CColumnLabelRules rules = CFileTypeTextFulcrum3D().GetColumnLabelRules();
  const struct {
    const char* label;
    std::int32_t type;
    std::int32_t subtype;
  } cases[] = {{"WS_120", 3, 1}, {"WS_SD_120", 3, 2}, {"SNR_120", 1, 1}, {"WD_40", 5, 1}, {"VertWS_80", 4, 1}};
  for (const auto& c : cases) {
    // Starts at 0, which no case expects, so a lookup that succeeds without writing its result is
    // caught.
    std::int32_t subtype = 0;
    std::int32_t type = 0;
    ASSERT_TRUE(rules.DetectStatisticSubtype(c.label, subtype, true)) << c.label;
    ASSERT_TRUE(rules.DetectMeasurementType(c.label, type)) << c.label;
    EXPECT_EQ(type, c.type) << c.label;
    EXPECT_EQ(subtype, c.subtype) << c.label;
  }
}

}  // namespace
