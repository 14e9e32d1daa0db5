// The station lines of the weather files: the site, the elevation and the
// zone each from the field the publisher's layout gives it, and a field
// that gives none left not known. Whole files go through the import in
// engine/io/import/formats/real_layouts_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/import/formats/text/weather_file_formats.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/site/location.h"

namespace {

using namespace aeolyx_engine_lib;

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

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

namespace {

std::vector<std::string> ConvertedLines(CFileTypeTextEPW& format, CTextFileReadSettings& settings) {
  if (format.ConvertFile(true, settings) != EConversionResult::CONVERTS ||
      format.ConvertFile(false, settings) != EConversionResult::CONVERTED) {
    return {};
  }
  return TextLines(testing_support::ReadFileBytes(settings.m_sFilePath));
}

// Against the rows of tmy/denver.epw as its layout reads: a stamp at the
// end of each hour, the values from the seventh field, 999 for the tenth
// hour's speed a missing reading.
TEST(EpwConversion, RowsStampedAtTheirHoursEndWithMissingReadingsEmpty) {
  CFileTypeTextEPW format;
  CTextFileReadSettings settings;
  settings.m_sFilePath = testing_support::TestDataPath("import_formats/tmy/denver.epw");
  const std::vector<std::string> lines = ConvertedLines(format, settings);
  ASSERT_EQ(lines.size(), 2u + 48u);
  EXPECT_EQ(lines[0], "LOCATION,DENVER INTL AP,CO,USA,TMY3,725650,39.83,-104.65,-7.0,1650.0");
  EXPECT_TRUE(lines[1].starts_with("Date/Time\tDry Bulb Temperature (C)\tDew Point Temperature (C)\t"));
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\t'), 29);
  EXPECT_TRUE(lines[2].starts_with("1991-01-01T01:00:00\t-3.0\t-9.0\t60\t84000\t0\t0\t240\t")) << lines[2];
  // Wind direction and speed are the 21st and 22nd fields.
  EXPECT_NE(lines[2].find("\t200\t3.0\t5\t2\t"), std::string::npos) << lines[2];
  EXPECT_NE(lines[11].find("\t200\t\t5\t2\t"), std::string::npos) << lines[11];
  EXPECT_TRUE(lines[25].starts_with("1991-01-02T00:00:00\t")) << lines[25];
  EXPECT_TRUE(lines[49].starts_with("1991-01-03T00:00:00\t")) << lines[49];
  EXPECT_EQ(settings.m_eOriginalFileType, static_cast<std::int32_t>(EFileTypes::EPW));
}

TEST(EpwConversion, ClaimsByLocationLineNameAndTheUsersChoice) {
  const testing_support::CTestFolder folder;
  const std::string epw = "LOCATION,X,,,,,1,2,0,5\n1\n2\n3\n4\n5\n6\n7\n2001,1,1,1,60,x,1,2\n";
  struct SCase {
    const char* name;
    std::string text;
    std::int32_t chosen;
    bool claimed;
  };
  const SCase cases[] = {
      {"site.epw", epw, -1, true},
      {"SITE.EPW", "\xEF\xBB\xBF" + epw, -1, true},
      {"site.csv", epw, -1, false},
      {"site.csv", epw, static_cast<std::int32_t>(EFileTypes::EPW), true},
      {"site.epw", epw, 0, false},
      {"site.epw", "Date,Speed\n2001-01-01,5\n", -1, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name + std::string(" chosen ") + std::to_string(c.chosen));
    CFileTypeTextEPW format;
    CTextFileReadSettings settings;
    settings.m_sFilePath = folder.Write(c.text, c.name);
    if (c.chosen >= 0) {
      settings.m_eFileType.Set(c.chosen, EHowValueZidSet::BY_USER);
    }
    EXPECT_EQ(format.ConvertFile(true, settings) == EConversionResult::CONVERTS, c.claimed);
  }
}

}  // namespace

namespace {

std::string ReplacedColumns(std::string line, std::size_t column, const std::string& text) {
  return line.replace(column - 1, text.size(), text);
}

// Against the layout's columns: tenths of a degree, of a metre a second
// and of a kilometre as units, illuminance in hundreds of lux, the
// aerosol depth in thousandths; each row stamped at its hour's end.
TEST(Tmy2Conversion, FixedColumnsAsReadingsInTheirUnits) {
  const std::string path = testing_support::TestDataPath("import_formats/tmy/23062.tm2");
  std::vector<std::string> source = TextLines(testing_support::ReadFileBytes(path));
  ASSERT_EQ(source.size(), 49u);
  std::string changed = ReplacedColumns(source[1], 68, "  -5");
  changed = ReplacedColumns(changed, 129, "  7");
  changed = ReplacedColumns(changed, 36, "  52");
  changed = ReplacedColumns(changed, 96, "  0");
  source[1] = changed;
  std::string written;
  for (const std::string& line : source) {
    written += line + "\r\n";
  }
  const testing_support::CTestFolder folder;
  CFileTypeTextTMY2 format;
  CTextFileReadSettings settings;
  settings.m_sFilePath = folder.Write(written, "23062.TM2");
  ASSERT_EQ(format.ConvertFile(true, settings), EConversionResult::CONVERTS);
  ASSERT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTED);
  const std::vector<std::string> lines = TextLines(testing_support::ReadFileBytes(settings.m_sFilePath));
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], source[0]);
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\t'), 23);
  EXPECT_EQ(lines[2], "1991-01-01T01:00:00\t0\t0\t0\t0\t0\t5200\t0\t0\t0\t5\t2\t-0.5\t-9.0\t60\t840\t200\t0.0\t160.0\t77777"
                      "\t6\t0.007\t0\t88");
  EXPECT_EQ(lines[3], "1991-01-01T02:00:00\t0\t0\t0\t0\t0\t0\t0\t0\t0\t5\t2\t-2.5\t-9.0\t60\t840\t201\t3.4\t160.0\t77777"
                      "\t6\t0.060\t0\t88");
  EXPECT_TRUE(lines[25].starts_with("1991-01-02T00:00:00\t")) << lines[25];
  EXPECT_EQ(settings.m_eOriginalFileType, static_cast<std::int32_t>(EFileTypes::TM2));
}

TEST(Tmy2StationLine, HemispheresDegreesAndMinutesByColumn) {
  struct SCase {
    const char* line;
    bool point;
    double latitude;
    double longitude;
    float metres;
    std::int32_t minutes;
  };
  const SCase cases[] = {
      {" 23062 DENVER                 CO  -7 N 39 45 W 104 52  1610", true, 39.75, -(104.0 + 52.0 / 60.0), 1610.0f,
       -420},
      {" 94326 ALICE_SPRINGS          NT   9 S 23 48 E 133 53   545", true, -23.8, 133.0 + 53.0 / 60.0, 545.0f, 540},
      // Degrees without minutes give no point; the elevation stays. The
      // site is kept to a millionth of a degree.
      {" 23062 DENVER                 CO  -7 N 39    W 104 52  1610", false, 0.0, 0.0, 1610.0f, -420},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.line);
    CFileTypeTextTMY2 format;
    CTextFileReadSettings settings;
    SFileTimeSeriesSection section;
    section.m_asHeaderLines = {c.line};
    format.ProcessHeaderMetadata(section, settings);
    const CLocation& site = section.m_location;
    ASSERT_EQ(site.IsKnown(), c.point);
    if (c.point) {
      EXPECT_NEAR(testing_support::SignedLatitude(site), c.latitude, 5e-7);
      EXPECT_NEAR(testing_support::SignedLongitude(site), c.longitude, 5e-7);
    }
    ASSERT_TRUE(site.HasElevation());
    EXPECT_FLOAT_EQ(site.GetElevationInMetres(), c.metres);
    EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, c.minutes);
  }
}

}  // namespace

namespace {

// A row whose stamp fields name no hour of the calendar (month 13, day
// 32, a letter) is left out of the copy, and the import says so with the
// row's line and text; a blank line at the end is no row.
TEST(WeatherConversion, RowsOfNoStampAreLeftOutWithAWord) {
  const std::string epw = testing_support::ReadFileBytes(testing_support::TestDataPath("import_formats/tmy/denver.epw"));
  std::vector<std::string> epwLines = TextLines(epw);
  ASSERT_GT(epwLines.size(), 12u);
  epwLines[10] = "1991,13,01,03,60" + epwLines[10].substr(epwLines[10].find(",60") + 3);
  epwLines[11] = "1991,1,1";
  std::string tm2 = testing_support::ReadFileBytes(testing_support::TestDataPath("import_formats/tmy/23062.tm2"));
  std::vector<std::string> tm2Lines = TextLines(tm2);
  ASSERT_GT(tm2Lines.size(), 4u);
  tm2Lines[3].replace(5, 2, "32");
  struct SCase {
    const char* name;
    std::vector<std::string> lines;
    const char* detail;
  };
  const SCase cases[] = {
      {"denver.epw", epwLines, "2 rows, lines 11, 12; the first: 1991,13,01,03,60,"},
      {"23062.tm2", tm2Lines, "1 row, line 4; the first:  91013203   0"},
  };
  const testing_support::CTestFolder folder;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (const std::string& line : c.lines) {
      text += line + "\n";
    }
    CWorkbookImporter importer;
    importer.SetCallbackReceiver(std::make_shared<testing_support::CStatusReceiver>());
    CTextFileReadSettings settings;
    settings.m_sFilePath = folder.Write(text + "\n", c.name);
    CWorkbook workbook;
    const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
    ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
    ASSERT_FALSE(workbook.GetAllDatasets().empty());
    // The hours left out stay steps of the grid, without values.
    EXPECT_EQ(workbook.GetFirstDataset()->m_pDataFrame->GetNumberOfTimeSteps(), 48);
    std::vector<std::string> found;
    for (const auto& warning : results->m_aWarnings) {
      if (warning.m_sKey == "WARNING_IMPORT_ROWS_WITH_UNREADABLE_TIME_STAMP_SKIPPED") {
        found.push_back(warning.m_sDetail);
      }
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].starts_with(c.detail)) << found[0];
  }
}

}  // namespace
