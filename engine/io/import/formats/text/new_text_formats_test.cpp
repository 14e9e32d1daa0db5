// Markers, labels and header metadata of the modelled-series, remote-
// sensing, marker, sentinel, sodar, lidar and spreadsheet formats: the
// edge cases of their recognition and header rules. Whole files go through
// the import in engine/io/import/formats/import_format_files_test.cpp.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/io/import/formats/remote/aq500_format.h"
#include "engine/io/import/formats/remote/remote_sensing_text_formats.h"
#include "engine/io/import/formats/remote/windcube_formats.h"
#include "engine/io/import/formats/spreadsheet_formats.h"
#include "engine/io/import/formats/text/modelled_series_formats.h"
#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// One row of the marker table: a file text and whether the format of the given type must claim it
// by its header. Only that one format is asked, so a false row says nothing about which other
// format might take the file.
struct SMarkerCase {
  const char* name;
  EFileTypes type;
  std::string text;
  bool claimed;
  // Null by default, so a row can leave it out. The QML rows set it because their texts are the
  // same "x\n" and the name alone decides: "station.rep" is claimed, "station.repx" is not.
  const char* fileName = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SMarkerCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const SMarkerCase& c, std::ostream* os) { *os << c.name; }

class NewFormatMarkers : public ::testing::TestWithParam<SMarkerCase> {};

TEST_P(NewFormatMarkers, TellTheFormat) {
  const SMarkerCase& c = GetParam();
  CTestFolder folder;
  // A named row is opened under its own name, since the ending can be what the format goes by.
  const auto file = c.fileName != nullptr ? folder.OpenAs(c.text, c.fileName) : folder.Open(c.text);
  const auto format = CreateFileImportFormat(static_cast<std::int32_t>(c.type));
  // An assertion that ends the test, because the pointer is dereferenced below.
  ASSERT_TRUE(format);
  CTextFileReadSettings settings;
  // The name reaches the format through the settings as well as through the file, so both must
  // carry the same ending.
  settings.m_sFilePath = c.fileName != nullptr ? c.fileName : "file.txt";
  EXPECT_EQ(format->IsFileTypeByHeader(*file, settings), c.claimed);
}

std::string Lines(int blank, const std::string& last) {
  std::string text;
  for (int n = 0; n < blank; ++n) {
    text += "line " + std::to_string(n) + "\n";
  }
  return text + last + "\n";
}

const std::string kBkrKeys = "Station Name\nStation Elevation\nStation Roughness\nStation Latitude\n";
// Header lines shared by both Windcube formats. The line a row puts after them tells the two
// apart: "Timestamp (end of interval)" for the first, "Date\tTm\t..." for the second.
const std::string kWindcubeKeys = "HeaderSize=5\nVersion=1\nID System=WLS7\n";

INSTANTIATE_TEST_SUITE_P(
    Import, NewFormatMarkers,
    ::testing::Values(
        SMarkerCase{"BkrOnSixthLine", EFileTypes::BKRO_VMM, kBkrKeys + "x\nStation Longitude\n", true},
        SMarkerCase{"BkrOnEighthLine", EFileTypes::BKRO_VMM, kBkrKeys + "x\ny\nz\nStation Longitude\n", false},
        SMarkerCase{"Lid2OnThirdLine", EFileTypes::LID2, Lines(2, "LID2 export"), true},
        SMarkerCase{"Lid2OnFourthLine", EFileTypes::LID2, Lines(3, "LID2 export"), false},
        SMarkerCase{"DewiWithin500", EFileTypes::DEWI, "#channel 1\n" + Lines(498, "#begindata"), true},
        SMarkerCase{"DewiOn501st", EFileTypes::DEWI, "#channel 1\n" + Lines(499, "#begindata"), false},
        SMarkerCase{"EdfDynamique", EFileTypes::EDF, "TITRE\nFORMAT_DYNAMIQUE\nDELTAT\nHAUTEURV\nHAUTEURD\n", true},
        SMarkerCase{"EdfWithoutHauteurD", EFileTypes::EDF, "TITRE\nFORMAT_LTD\nDELTAT\nHAUTEURV\n", false},
        SMarkerCase{"QmlLowerCaseRep", EFileTypes::QML, "x\n", true, "station.rep"},
        SMarkerCase{"QmlRepx", EFileTypes::QML, "x\n", false, "station.repx"},
        SMarkerCase{"WindSim", EFileTypes::WINDSIM_TWS, "version            : 6\nmeasurement period : 2020\n", true},
        SMarkerCase{"WindSimSqueezed", EFileTypes::WINDSIM_TWS, "version : 6\nmeasurement period : 2020\n", false},
        SMarkerCase{"Aq500", EFileTypes::AQ500, "[BOF]\n[BOH]\nAQ500\n", true},
        SMarkerCase{"Aq500ByEndOfHeader", EFileTypes::AQ500, "[BOF]\n[BOH]\n" + Lines(20, "[EOH]"), true},
        SMarkerCase{"Aq500WithoutBeginOfHeader", EFileTypes::AQ500, "[BOF]\nAQ500\n", false},
        SMarkerCase{"Windcube1", EFileTypes::WINDCUBE_1, kWindcubeKeys + "Timestamp (end of interval)\tx\n", true},
        SMarkerCase{"WindcubeLengthOnly", EFileTypes::WINDCUBE_1,
                    "HeaderLength=5\nID System=x\nTimestamp (end of interval)\n", false},
        SMarkerCase{"Windcube2", EFileTypes::WINDCUBE_2, kWindcubeKeys + "Date\tTm\tVhm1\n", true},
        SMarkerCase{"Windcube2NotFirst", EFileTypes::WINDCUBE_2, kWindcubeKeys + "Timestamp (end of interval)\n",
                    false}),
    [](const ::testing::TestParamInfo<SMarkerCase>& info) { return info.param.name; });

// A section whose header lines are given, read by the format's header
// step.
template <typename TFormat>
SFileTimeSeriesSection ReadHeader(TFormat& format, const std::vector<std::string>& lines,
                                  CTextFileReadSettings& settings) {
  // A new section for each call, so no position or elevation carries over from an earlier read.
  // The format and the settings belong to the caller and do keep their state between calls.
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = lines;
  // The returned bool is dropped; the tests look at what the step left in the section, the
  // settings and the format.
  format.ProcessHeaderMetadata(section, settings);
  return section;
}

// Reads several headers with one format object, so it also shows that the column height starts
// over with each header.
TEST(VortexHeader, HeightElevationSiteAndZone) {
  CFileTypeTextVORTEX format;
  CTextFileReadSettings settings;
  SFileTimeSeriesSection section =
      ReadHeader(format, {"Lat=55.5 Lon=-3.2 Hub-Height=100", "Terrain-Height=250 Timezone=5.75"}, settings);
  // "Terrain-Height=250" on the second line must not replace the 100: the plain "Height=" pattern
  // refuses a letter or hyphen right before the word.
  EXPECT_FLOAT_EQ(format.GetColumnHeight(), 100.0f);
  EXPECT_FLOAT_EQ(section.m_location.GetElevation(), 250.0f);
  CLocation site;
  site.SetLatitude(55.5, 'N');
  // The sign of "Lon=-3.2" becomes the hemisphere: 3.2 degrees west.
  site.SetLongitude(3.2, 'W');
  // Compares coordinates alone, because the section's location also carries the elevation of 250
  // and this site has none.
  EXPECT_TRUE(section.m_location.HasSameCoordinates(site));
  // Zones are kept in minutes: 5.75 hours * 60 = 345.
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, 345);
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.how_value_zid_set, EHowValueZidSet::FILETYPE);

  // A later plain height replaces the hub height; a zone past 13:59 is no
  // zone; the latitude alone sets no site.
  CTextFileReadSettings other;
  section = ReadHeader(format, {"Lat=55.5 Hub-Height=100", "Height=80", "Timezone=14.5"}, other);
  // Header lines are taken in order and the last one with a height wins, here 80 after 100.
  EXPECT_FLOAT_EQ(format.GetColumnHeight(), 80.0f);
  EXPECT_NE(other.m_timeSeriesConfig.m_timeZone.how_value_zid_set, EHowValueZidSet::FILETYPE);
  // The whole location is compared, so this also shows that a plain "Height=80" is not taken for
  // the elevation.
  EXPECT_EQ(section.m_location, CLocation());

  CTextFileReadSettings negative;
  ReadHeader(format, {"Timezone=-3.5"}, negative);
  // The sign applies to the whole number: -3.5 hours * 60 = -210 minutes.
  EXPECT_EQ(negative.m_timeSeriesConfig.m_timeZone.value, -210);
  ReadHeader(format, {"no height"}, negative);
  // ProcessHeaderMetadata sets 10 m before it looks at the lines, so the 80 read earlier by this
  // same object does not linger.
  EXPECT_FLOAT_EQ(format.GetColumnHeight(), 10.0f);
}

// The offset in the file is what must be added to local time to reach UTC, while the settings hold
// local time minus UTC, so the sign turns round: "+60" is stored as -60.
TEST(WindProHeader, UtcOffsetCountsBackToUtc) {
  CFileTypeTextWindPro format;
  for (const auto& [line, minutes] : {std::pair{"UTC offset [minutes]:\t+60", -60},
                                      std::pair{"UTC offset [minutes]:\t-60", 60}}) {
    // New settings for each round, so the zone found can only come from this round's line.
    CTextFileReadSettings settings;
    ReadHeader(format, {line}, settings);
    EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, minutes) << line;
  }
  CTextFileReadSettings chosen;
  // 120 differs from the one hour that the line below names, so an overwritten choice would show.
  chosen.m_timeSeriesConfig.m_timeZone.Set(120, EHowValueZidSet::BY_USER);
  ReadHeader(format, {"All time stamps:\t(UTC+01:00) local"}, chosen);
  EXPECT_EQ(chosen.m_timeSeriesConfig.m_timeZone.value, 120);
}

// The label line has leading blanks and capitals, so the first search for an exact "TimeStamp"
// finds nothing. The second search goes back to the first line and compares trimmed, lower-case
// text, where "time stamp" is found at position 0.
TEST(WindProLabels, FoundWithSpacesAndAnyCase) {
  CTestFolder folder;
  const auto file = folder.Open("WindPRO Meteo Data Export\n\n   TIME STAMP\tSpeed\nunits\n2020-01-01 00:00\t5\n");
  CFileTypeTextWindPro format;
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  // Must succeed before the data start is read below. The WindPro step uses neither the settings
  // nor the scan, so default ones will do.
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "2020-01-01 00:00\t5");
}

TEST(BkrVmmHeader, StampsMarkTheMiddleUnlessTheUserSaid) {
  CFileTypeTextBKRVVM format;
  CTextFileReadSettings settings;
  // No header lines are needed: the meaning of the stamps follows from the file type, not from a
  // text in the file.
  ReadHeader(format, {}, settings);
  EXPECT_EQ(settings.m_timeSeriesConfig.m_eTimeStampMeaning.value, ETimeStampMeaning::MIDDLE);
  CTextFileReadSettings chosen;
  // END differs from the format's own MIDDLE, so the check below fails if the user's choice is
  // replaced.
  chosen.m_timeSeriesConfig.m_eTimeStampMeaning.Set(ETimeStampMeaning::END, EHowValueZidSet::BY_USER);
  ReadHeader(format, {}, chosen);
  EXPECT_EQ(chosen.m_timeSeriesConfig.m_eTimeStampMeaning.value, ETimeStampMeaning::END);
}

// A coordinate that is no number is passed over, not an error that fails
// the file; the later of two readings counts.
TEST(TritonHeader, PassesOverCoordinatesThatAreNoNumbers) {
  CFileTypeTextTRITON format;
  CTextFileReadSettings settings;
  // The "-" must not undo or block the pair: the later 41.5 replaces 40.0, and -105.25 is read as
  // 105.25 west.
  SFileTimeSeriesSection section =
      ReadHeader(format, {"latitude: 40.0", "longitude: -", "latitude: 41.5", "longitude: -105.25"}, settings);
  CLocation expected;
  expected.SetLatitude(41.5, 'N');
  expected.SetLongitude(105.25, 'W');
  EXPECT_TRUE(section.m_location.HasSameCoordinates(expected));
  section = ReadHeader(format, {"latitude: 40.0", "longitude: -"}, settings);
  // With no usable longitude the latitude of 40.0 is not kept by itself; the location equals an
  // untouched one.
  EXPECT_EQ(section.m_location, CLocation());
}

TEST(SpiDARLabels, NeedThreeSpeedsAndThreeQualities) {
  CTestFolder folder;
  CFileTypeTextSpiDAR format;
  // Three speed columns for both rounds, so the outcome depends on the quality labels alone.
  const std::string speeds = "Time\tspd_40_horz_mean[m/s]\tspd_60_horz_mean[m/s]\tspd_100_horz_mean[m/s]";
  // Seven cells, one for the time and one for each of the three speeds and three qualities.
  const std::string data = "\n2020-01-01 00:00\t1\t2\t3\t4\t5\t6\n";
  for (const auto& [qualities, claimed] :
       {std::pair{"\twind_measure_40_quality[%]\twind_measure_60_quality[%]\twind_measure_100_quality[%]", true},
        std::pair{"\twind_measure_40_quality[%]\twind_measure_60_quality[%]\twind_measure_1000_quality[%]", false}}) {
    // The label check takes a file together with its settings, so both come from the same prepared
    // object, made anew for each label line.
    testing_support::SPreparedFile prepared(folder, speeds + qualities + data);
    EXPECT_EQ(format.IsFileTypeByColumnLabels(*prepared.file, prepared.settings), claimed) << qualities;
  }
}

// The header names the decimal mark and the separator by character code, so the test feeds codes
// and checks the characters and number style they lead to.
TEST(AQ500, ReadsTheDecimalMarkAndSeparatorCodes) {
  CTestFolder folder;
  CFileTypeTextAQ500 format;
  CTimedScanResults scan;
  CTextFileReadSettings settings;
  EXPECT_TRUE(format.DetectDelimiter(
      *folder.Open("[BOF]\nASCIICode.Decimal=44\nASCIICode.Data field separator=59\n"), scan, settings));
  // Code 59 is ";". Code 44 is the comma, and a decimal comma selects the European number style
  // below.
  EXPECT_EQ(settings.m_cDelimiter.value, ';');
  EXPECT_EQ(settings.m_eNumberStyle.value, shared_constants::ENumberStyle::EUROPEAN);

  CTextFileReadSettings point;
  EXPECT_TRUE(format.DetectDelimiter(
      *folder.Open("ASCIICode.Decimal=46\nASCIICode.Data field separator=011\n"), scan, point));
  // The code 011 must give a tab, which is character 9, or 011 in octal. Taken as decimal it would
  // be 11, the vertical tab.
  EXPECT_EQ(point.m_cDelimiter.value, '\t');
  EXPECT_NE(point.m_eNumberStyle.value, shared_constants::ENumberStyle::EUROPEAN);

  CTextFileReadSettings chosen;
  chosen.m_cDelimiter.Set(',', EHowValueZidSet::BY_USER);
  EXPECT_TRUE(format.DetectDelimiter(*folder.Open("ASCIICode.Decimal=46\nASCIICode.Data field separator=59\n"),
                                     scan, chosen));
  // The file names ";" (59), but the user's "," stays, and the detection still reports success.
  EXPECT_EQ(chosen.m_cDelimiter.value, ',');

  CTextFileReadSettings none;
  // Both codes are needed: without the decimal line the detection fails, and so it does with a
  // separator code of 300, which is beyond the 255 that one byte can hold.
  EXPECT_FALSE(format.DetectDelimiter(*folder.Open("ASCIICode.Data field separator=59\n"), scan, none));
  EXPECT_FALSE(format.DetectDelimiter(*folder.Open("ASCIICode.Decimal=46\nASCIICode.Data field separator=300\n"),
                                      scan, none));
}

// The header of 10 levels from 40 m to 220 m every 20 m fits 65 columns
// and no other count; a missing site fails.
TEST(AQ500, HeaderGeometryMustAgreeWithTheColumns) {
  // The geometry agrees with itself: (220 - 40) / 20 + 1 = 10 levels. What varies below is the
  // number of columns.
  const std::vector<std::string> header = {"Station site name=Demo", "Number of levels=10", "Lowest level(LL m)=40",
                                           "Highest level(HL m)=220", "Interval(m)=20"};
  for (const auto& [columns, agrees] : {std::pair{65u, true}, std::pair{64u, false}}) {
    CFileTypeTextAQ500 format;
    SFileTimeSeriesSection section;
    section.m_asHeaderLines = header;
    for (unsigned n = 0; n < columns; ++n) {
      // Indexing the map creates an empty column under that number; the check needs the columns to
      // exist, not to hold anything.
      section.m_columnData.m_mapColumns[n];
    }
    CTextFileReadSettings settings;
    EXPECT_EQ(format.ProcessHeader(section, settings), agrees) << columns;
    // The site name is expected in both rounds, so it is taken over even when the column count
    // makes the step fail.
    EXPECT_EQ(section.m_columnData.m_sName, "Demo") << columns;
  }
  CFileTypeTextAQ500 format;
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {"Number of levels=1"};
  CTextFileReadSettings settings;
  EXPECT_FALSE(format.ProcessHeader(section, settings));
}

// Heights follow the "Vhm" column before them. A level whose altitude the
// altitude line lacks (an empty piece, or fewer pieces than levels) has no
// height: its columns lose their values, so that the section leaves them
// out, and the warning names them by level. Without an altitude line the
// heights are the labels' own.
TEST(Windcube2Columns, TakeTheAltitudeOfTheirLevelOrAreLeftOut) {
  // Marks a table entry and is no height. It is copied and never computed, so the exact comparison
  // with == below is sound.
  constexpr float kOut = -1.0f;  // left out
  struct SCase {
    const char* altitudes;
    std::vector<float> heights;  // Tm, Vhm1, dVh1, Vhm2, dVh2, Vhm3, um3
    const char* warning;         // the warning's detail; empty for none
  };
  // The tab after "=" opens the first piece, so "=\t40\t\t80" gives 40, an empty piece and 80, and
  // level 2 has no altitude. "=\t\t60\t" leaves the first and third pieces empty, and both levels
  // are named in one warning, parted by a semicolon. Tm comes before the first level and stays at
  // 2 m in every row.
  const SCase cases[] = {
      {"Altitudes (m)=\t40\t60\t80", {2, 40, 40, 60, 60, 80, 80}, ""},
      {"Altitudes (m)=\t40\t\t80", {2, 40, 40, kOut, kOut, 80, 80}, "level 2 (Vhm2, dVh2)"},
      {"Altitudes (m)=\t40\t60", {2, 40, 40, 60, 60, kOut, kOut}, "level 3 (Vhm3, um3)"},
      {"Altitudes (m)=\t\t60\t", {2, kOut, kOut, 60, 60, kOut, kOut}, "level 1 (Vhm1, dVh1); level 3 (Vhm3, um3)"},
      {"Location=Demo", {2, 1, 1, 2, 2, 3, 3}, ""},
  };
  // The order matters twice: the index is the column number and also the place in each row's
  // heights, and a column such as dVh1 or um3 belongs to the "Vhm" column before it.
  const char* ids[] = {"Tm", "Vhm1", "dVh1", "Vhm2", "dVh2", "Vhm3", "um3"};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.altitudes);
    CFileTypeTextWindCube2 format;
    // One receiver for each case, so a warning from an earlier row cannot be mistaken for this
    // row's.
    const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
    format.SetCallbackReceiver(receiver);
    SFileTimeSeriesSection section;
    section.m_asHeaderLines = {c.altitudes};
    for (std::size_t n = 0; n < std::size(ids); ++n) {
      SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[n];
      column.m_sColumnID = ids[n];
      column.m_asHeaderTexts = {ids[n]};
      // Gives each column a value to lose; otherwise a missing m_pValues would not show that the
      // format took it away.
      column.GetValuesToEdit() = {1.0f};
    }
    format.ProcessColumnMetadata({}, section);
    const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
    for (std::size_t n = 0; n < std::size(ids); ++n) {
      const SColumnDataAndMetaData& column = columns.at(n);
      if (c.heights[n] == kOut) {
        EXPECT_FALSE(column.m_pValues) << ids[n];
      } else {
        EXPECT_TRUE(column.m_pValues) << ids[n];
        EXPECT_FLOAT_EQ(column.m_fHeight, c.heights[n]) << ids[n];
      }
    }
    const auto warning = receiver->FindException("WARNING_IMPORT_LEVELS_WITHOUT_ALTITUDE_LEFT_OUT");
    // A row with an empty detail expects no warning at all, not a warning without text.
    EXPECT_EQ(warning != nullptr, *c.warning != '\0');
    if (warning != nullptr) {
      EXPECT_EQ(warning->GetDetail(), c.warning);
    }
  }
  // Labels and IDs come from the level's altitude.
  CFileTypeTextWindCube2 format;
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {"Altitudes (m)=\t40\t\t80"};
  for (std::size_t n = 0; n < std::size(ids); ++n) {
    SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[n];
    column.m_sColumnID = ids[n];
    column.m_asHeaderTexts = {ids[n]};
  }
  format.ProcessColumnMetadata({}, section);
  const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  // The level number in the label gives way to the altitude: level 1 lies at 40 m, so "Vhm1"
  // becomes "Vhm40m" and "dVh1" becomes "dVh40m".
  EXPECT_EQ(columns.at(1).m_sLabel, "Vhm40m");
  EXPECT_EQ(columns.at(2).m_sLabel, "dVh40m");
  // Column 6 is um3, whose level 3 takes the third piece, 80. The empty second piece still counts,
  // so later levels do not move up.
  EXPECT_EQ(columns.at(6).m_sColumnID, "Speed X 80m");
}

// With true as its first argument ConvertFile answers CONVERTS for a file it would take, judged
// here by paths that name no real file. The ending counts in any case, and "xlsm" belongs to
// neither format.
TEST(SpreadsheetFormats, ClaimTheirOwnExtensions) {
  CFileTypeExcelXLS xls;
  CFileTypeExcelXLSX xlsx;
  for (const auto& [path, byXls, byXlsx] : {std::tuple{"book.xls", true, false}, std::tuple{"book.XLSX", false, true},
                                            std::tuple{"book.xlsm", false, false}}) {
    CTextFileReadSettings settings;
    settings.m_sFilePath = path;
    EXPECT_EQ(xls.ConvertFile(true, settings) == EConversionResult::CONVERTS, byXls) << path;
    EXPECT_EQ(xlsx.ConvertFile(true, settings) == EConversionResult::CONVERTS, byXlsx) << path;
  }
}

TEST(SpreadsheetFormats, ConvertedFilesAreGenericTabSeparatedTextUnlessPrescribed) {
  CFileTypeExcelXLSX format;
  CTextFileReadSettings settings;
  settings.m_sFilePath = testing_support::TestDataPath("import_formats/spreadsheet/book.xlsx");
  // With false the file is really converted, so this needs the test data on disk. The checks below
  // read what the conversion wrote into the settings.
  ASSERT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTED);
  EXPECT_EQ(settings.m_eFileType.value, 0);
  EXPECT_EQ(settings.m_cDelimiter.value, '\t');
  // The file type itself is reset to 0 for the converted text, so the spreadsheet origin is kept
  // in this separate field.
  EXPECT_EQ(settings.m_eOriginalFileType, static_cast<std::int32_t>(EFileTypes::XLSX));

  CFileTypeExcelXLS xls;
  CTextFileReadSettings chosen;
  chosen.m_sFilePath = testing_support::TestDataPath("import_formats/spreadsheet/book.xls");
  // A delimiter chosen by the user must outlast the conversion, which otherwise sets a tab.
  chosen.m_cDelimiter.Set(';', EHowValueZidSet::BY_USER);
  ASSERT_EQ(xls.ConvertFile(false, chosen), EConversionResult::CONVERTED);
  EXPECT_EQ(chosen.m_cDelimiter.value, ';');

  CTextFileReadSettings hostile;
  hostile.m_sFilePath = testing_support::TestDataPath("import_formats/spreadsheet/declared_too_large.xlsx");
  EXPECT_EQ(static_cast<std::int32_t>(format.ConvertFile(false, hostile)), 6);
}

}  // namespace
