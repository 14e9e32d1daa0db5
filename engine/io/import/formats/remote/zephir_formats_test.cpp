// ZephIR lidar files: markers, label lines, the GPS site, families,
// turbine-mounted columns and the converter.

#include "engine/io/import/formats/remote/zephir_formats.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/family_index.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/site/location.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// The GPS cell holds both coordinates without a comma, so it stays one cell under the comma
// delimiter. Tests that edit this text replace the first match only, which changes the first data
// row and leaves the second row's position valid.
const std::string kGroundFile =
    "ZephIR 300 export\nSerial: 123\n"
    "Reference,Time and Date,GPS,Horizontal wind speed (m/s) at 91m,Horizontal wind speed (m/s) at 40m,"
    "Wind direction (deg) at 91m\n"
    "1,01/05/2021 00:10,51.5 N 1.25 W,7.5,6.1,181\n"
    "2,01/05/2021 00:20,51.5 N 1.25 W,7.7,6.3,183\n";

TEST(ZephIR, MarkersTellGroundFromTurbineFiles) {
  CTestFolder folder;
  CTextFileReadSettings settings;
  CFileTypeTextZephIRText ground;
  CFileTypeTextZephIR_TM_Text turbine;
  const auto groundFile = folder.Open(kGroundFile);
  EXPECT_TRUE(ground.IsFileTypeByHeader(*groundFile, settings));
  // The turbine-mounted markers hold too, but the ground format, of the
  // lower type, is asked first.
  EXPECT_TRUE(turbine.IsFileTypeByHeader(*groundFile, settings));
  // The ground file has no hub height line, so a successful match leaves the height at its initial
  // zero.
  EXPECT_FLOAT_EQ(turbine.GetHubHeight(), 0.0f);

  const auto turbineFile =
      folder.Open("Turbine hub height: 87.5\nZephIR DM\nReference,Timestamp,Met Wind Speed\n1,2,3\n");
  // The hub height in the first line is what turns the ground format away, since "ZephIR" and a
  // "Reference" label line are present here as well.
  EXPECT_FALSE(ground.IsFileTypeByHeader(*turbineFile, settings));
  EXPECT_TRUE(turbine.IsFileTypeByHeader(*turbineFile, settings));
  EXPECT_FLOAT_EQ(turbine.GetHubHeight(), 87.5f);
}

// Checksum lines at the top hold commas; the tabs of the data decide.
TEST(ZephIR, DelimiterAfterChecksumLines) {
  CTestFolder folder;
  // The checksum line holds 13 commas while each data row holds two tabs, so a count that included
  // the top of the file would favour the comma.
  std::string text = "Checksum: 1,2,3,4,5,6,7,8,9,10,11,12,13,14\nZephIR\nReference\tTime and Date\tWS\n";
  for (int i = 0; i < 5; ++i) {
    text += std::to_string(i) + "\t01/05/2021 00:" + std::to_string(i) + "0\t7." + std::to_string(i) + "\n";
  }
  const auto file = folder.Open(text);
  CFileTypeTextZephIRText format;
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  // The label line has to be located first, because the counting scan starts at the data position
  // this call stores in the file.
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  ASSERT_TRUE(format.DetectDelimiter(*file, scan, settings));
  EXPECT_EQ(settings.m_cDelimiter.value, '\t');
  EXPECT_EQ(settings.m_cDelimiter.how_value_zid_set, EHowValueZidSet::DETECTED);
}

// The label line is recognised although a quotation mark stands before "Reference".
TEST(ZephIR, LabelLineAfterAPrefix) {
  CTestFolder folder;
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  CFileTypeTextZephIRText format;
  const auto file = folder.Open("ZephIR\nx\n\"Reference\",\"Time and Date\",\"WS\"\n1,2,3\n");
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  // The data start must point just past the label line, so the next line read is the first data
  // row.
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "1,2,3");
  // The "ZephIR" marker alone is not enough: without a "Reference" label line the search fails.
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("ZephIR\nTime,Date\n1,2\n"), settings, scan));
}

// One format object reads three files in turn, so this also checks that a site or an unread cell
// from one file does not leak into the next. For each file the label line is located, then the GPS
// column read, then the header processed, as each step uses what the one before it left.
TEST(ZephIR, SiteFromTheGpsColumn) {
  CTestFolder folder;
  CFileTypeTextZephIRText format;
  CTextFileReadSettings settings;
  // Type and delimiter are set by hand because no detection runs here, and the GPS cell can only
  // be found once the columns can be split.
  settings.m_eFileType.Set(49, EHowValueZidSet::DETECTED);
  settings.m_cDelimiter.Set(',', EHowValueZidSet::DETECTED);
  CTimedScanResults scan;
  const auto file = folder.Open(kGroundFile);
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  ASSERT_TRUE(format.IsFileTypeByColumnLabels(*file, settings));
  ASSERT_NE(format.GetLocation(), nullptr);
  SFileTimeSeriesSection section;
  EXPECT_TRUE(format.ProcessHeaderMetadata(section, settings));
  EXPECT_EQ(section.m_location, *format.GetLocation());

  // A header sentence about the GPS field names no coordinate of its own:
  // the GPS site stays, with no word.
  const auto heard = std::make_shared<testing_support::CStatusReceiver>();
  format.SetCallbackReceiver(heard);
  SFileTimeSeriesSection explained;
  explained.m_asHeaderLines = {
      "The GPS field contains latitude and longitude coordinates of the lidar (WGS 84), 2 numbers apart by a blank",
      "ZephIR 300 export", "Serial: 123"};
  EXPECT_TRUE(format.ProcessHeaderMetadata(explained, settings));
  EXPECT_EQ(explained.m_location, *format.GetLocation());
  EXPECT_EQ(heard->FindException("WARNING_IMPORT_LOCATION_NOT_A_POINT"), nullptr);

  // A cell that is no position drops the site; the header's stays.
  std::string unreadable = kGroundFile;
  // The 13 characters replaced are the length of "51.5 N 1.25 W". The second row keeps a readable
  // position, so the failure below shows that only the first cell under the label counts.
  unreadable.replace(unreadable.find("51.5 N 1.25 W"), 13, "no fix");
  const auto other = folder.Open(unreadable);
  ASSERT_TRUE(format.LocateHeaderLines(*other, settings, scan));
  EXPECT_FALSE(format.IsFileTypeByColumnLabels(*other, settings));
  // The site read from the earlier file must be cleared, or this file would be given the position
  // of another.
  EXPECT_EQ(format.GetLocation(), nullptr);
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  format.SetCallbackReceiver(receiver);
  SFileTimeSeriesSection noFix;
  // A file without a site is still importable, so header processing succeeds and the section keeps
  // its unknown location.
  EXPECT_TRUE(format.ProcessHeaderMetadata(noFix, settings));
  EXPECT_EQ(noFix.m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  EXPECT_EQ(receiver->FindException("WARNING_IMPORT_POSITION_NOT_READ"), nullptr) << "no number, no word";

  // A latitude off the globe is no site either, and is named.
  std::string offTheGlobe = kGroundFile;
  // 91.5 lies beyond the pole at 90 degrees, while the longitude stays valid. The same receiver
  // stays attached, and since it held no such warning after the previous file, the one found below
  // comes from this cell.
  offTheGlobe.replace(offTheGlobe.find("51.5 N 1.25 W"), 13, "91.5 N 1.25 W");
  const auto off = folder.Open(offTheGlobe);
  ASSERT_TRUE(format.LocateHeaderLines(*off, settings, scan));
  EXPECT_FALSE(format.IsFileTypeByColumnLabels(*off, settings));
  SFileTimeSeriesSection offSection;
  EXPECT_TRUE(format.ProcessHeaderMetadata(offSection, settings));
  EXPECT_EQ(offSection.m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  // The cell holds both coordinates: it is named whole, never as one
  // coordinate without the other.
  EXPECT_EQ(receiver->FindException("WARNING_IMPORT_LOCATION_NOT_A_POINT"), nullptr);
  const auto warning = receiver->FindException("WARNING_IMPORT_POSITION_NOT_READ");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->GetDetail(), "'91.5 N 1.25 W'");
}

// Both text formats flag the eleven error codes as invalid data; 9990 is
// not one of them.
TEST(ZephIR, ErrorCodesBecomeInvalidDataRules) {
  CDataset dataset;
  dataset.m_sDatasetID = "Lidar";
  // The default flags must exist before the rules are built, as each rule is compared with the ID
  // of the invalid data flag.
  dataset.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
  const std::string invalid = dataset.m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  CFileTypeTextZephIRText ground;
  CFileTypeTextZephIR_TM_Text turbine;
  for (IFileImportFormat* format : std::initializer_list<IFileImportFormat*>{&ground, &turbine}) {
    // The cast gives null for any other kind of modification, which the assertion stops before the
    // rules are read.
    const auto settings = std::dynamic_pointer_cast<CModSettingsExecuteFlagRules>(
        format->GetPostImportModification(dataset));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->m_idDataset, "Lidar");
    std::vector<float> codes;
    for (const CFlagRuleDefinition& rule : settings->m_aRules) {
      EXPECT_EQ(rule.m_sName, "Auto-flag Invalid on Import");
      EXPECT_EQ(rule.m_idFlag, invalid);
      codes.push_back(rule.m_aCriteria.front().m_fParameter1);
    }
    // These are the 12 values from 9988 to 9999 without 9990. The vector comparison fixes their
    // order as well as their values.
    EXPECT_EQ(codes, (std::vector<float>{9988.0f, 9989.0f, 9991.0f, 9992.0f, 9993.0f, 9994.0f, 9995.0f, 9996.0f,
                                         9997.0f, 9998.0f, 9999.0f}));
  }
}

// The file has one deviation, one minimum and one maximum column but speeds at two heights, so
// height alone decides which speed the statistics belong to.
TEST(ZephIR, OneStatisticSetJoinsFamiliesByHeight) {
  SectionColumnMap columns;
  // A family of -1 marks a column that has not joined one yet. All columns share measurement type
  // 3, so type cannot tell the candidates apart.
  const auto add = [&columns](std::size_t n, const std::string& id, float height, std::int32_t family) {
    SColumnDataAndMetaData& column = columns[n];
    column.m_sColumnID = id;
    column.m_fHeight = height;
    column.m_nFamily = family;
    column.m_nMeasurementType = 3;
  };
  add(1, "Horizontal wind speed (m/s) at 40m", 40.0f, 1);
  add(2, "Horizontal wind speed (m/s) at 91m", 91.0f, 2);
  add(3, "Horizontal Wind Speed Std. Dev. (m/s) at 91m", 91.0f, -1);
  add(4, "Horizontal Wind Speed Min (m/s) at 91m", 91.0f, -1);
  add(5, "Horizontal Wind Speed Max (m/s) at 91m", 91.0f, -1);
  CFileTypeTextZephIRText format;
  // Column 3 lies at 91 m, so the speed at 40 m in column 1 drops out and only column 2 remains.
  EXPECT_EQ(format.GetFamilyCandidates(columns, CFamilyIndex(columns), 3), std::vector<std::size_t>{2});
  // Column 3 is offered both speeds here, so the choice has to compare heights itself: 91 matches
  // column 2, whose family number 2 is then written to column 3.
  IFileImportFormat::FamilyCandidates candidates{3, {1, 2}};
  ASSERT_TRUE(format.ChooseFamily(candidates, columns));
  EXPECT_EQ(columns[3].m_nFamily, 2);
}

TEST(ZephIR, TurbineMountedColumns) {
  // Labels with a segment height give that height, and the others get the hub height of 87.5. The
  // "10 min" at the end of a label is an averaging time and must not be taken for a height. Zero
  // units means the units are not checked.
  const struct {
    const char* label;
    std::int32_t type;
    std::int32_t subtype;
    std::int32_t units;
    float height;
  } cases[] = {
      {"Horizontal Wind Speed (m/s) at Rotor Segment Height 52.0m at 10 min", 3, 1, 2, 52.0f},
      {"Horizontal Wind Speed (m/s) at Hub Height at 10 min", 3, 1, 2, 87.5f},
      {"Spectral Average Turbulence Intensity at Rotor Segment Height 40.5m at 10 min", 10, 1, 1, 40.5f},
      {"PDAC Wind Yaw Misalignment (deg) at Rotor Segment Height 60m at 10 min", 5, 1, 14, 60.0f},
      {"Met Air Temp. (C)", 6, 1, 0, 87.5f},
  };
  CTestFolder folder;
  CTextFileReadSettings settings;
  CFileTypeTextZephIR_TM_Text format;
  // The header has to be read before the columns, since the format object keeps the hub height
  // that labels without a number rely on.
  ASSERT_TRUE(format.IsFileTypeByHeader(*folder.Open("Turbine hub height: 87.5\nZephIR DM\nReference,Timestamp\n1,2\n"),
                                        settings));
  for (const auto& c : cases) {
    SColumnDataAndMetaData column;
    column.m_asHeaderTexts = {c.label};
    bool changed = false;
    EXPECT_TRUE(format.InterpretColumn({}, column, changed)) << c.label;
    EXPECT_EQ(column.m_nMeasurementType, c.type) << c.label;
    EXPECT_EQ(column.m_nStatisticSubtype, c.subtype) << c.label;
    EXPECT_FLOAT_EQ(column.m_fHeight, c.height) << c.label;
    EXPECT_EQ(column.m_nHeightUnit, 23) << c.label;
    if (c.units != 0) {
      EXPECT_EQ(column.m_nUnits, c.units) << c.label;
    }
  }
}

// Returns the key of a thrown general_exception, or an empty string when nothing was thrown. Other
// exception types pass through and fail the test.
std::string ZephirThrownKey(const std::function<void()>& run) {
  try {
    run();
  } catch (const callbacks::general_exception& error) {
    return error.what();
  }
  return {};
}

TEST(ZephIR, Converter) {
  CTestFolder folder;
  CTextFileReadSettings settings;
  // The upper-case extension shows that the match ignores case.
  settings.m_sFilePath = folder.Write("binary", "lidar.ZPH");
  CFileTypeTextZephIRBinary format;
  // A test-only call answers from the file alone: no converter is registered yet, and the same
  // settings throw on the next line when conversion is really asked for.
  EXPECT_EQ(format.ConvertFile(true, settings), EConversionResult::CONVERTS);
  EXPECT_EQ(ZephirThrownKey([&] { format.ConvertFile(false, settings); }), "ERROR_ZPH2CSV_NOT_FOUND");
  // An entry with an empty path is reported as a result, whereas having no entry at all throws.
  settings.m_mapExternalExecutables[48] = SExternalExecutableParameters{};
  EXPECT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTER_NOT_FOUND);

  // Each call overwrites the same script, so only the latest body is in effect. It needs the
  // execute permission to be started as a program.
  const auto program = [&folder](const std::string& body) {
    const std::string path = folder.Write("#!/bin/sh\n" + body, "ZPH2CSV.exe");
    ::chmod(path.c_str(), 0755);
    return path;
  };
  // Writes the text and a second part, and reports in its own spacing.
  settings.m_mapExternalExecutables[48].m_sExecutablePath =
      program("echo text > \"$4\"\necho text > \"${4%.txt}-1.txt\"\necho ' Conversion  COMPLETE'\n");
  // The script's fourth argument is the output path, so lidar.txt gets a second part lidar-1.txt,
  // which makes this a two-part result. The completion message is accepted despite its capitals
  // and extra blanks.
  ASSERT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTED_IN_TWO_PARTS);
  EXPECT_EQ(std::filesystem::path(settings.m_sFilePath).filename(), "lidar.txt");
  // The text stays to be read.
  EXPECT_TRUE(std::filesystem::exists(settings.m_sFilePath));
  // The settings now describe the text file as type 49, while the original type still records that
  // the data came from a binary file of type 48.
  EXPECT_EQ(settings.m_eFileType.value, 49);
  EXPECT_EQ(settings.m_eOriginalFileType, 48);

  // The converter's printed text selects the key. "Conversion complete" is still a failure here
  // because the script writes no output file, and no text at all counts as a command line error.
  const struct {
    const char* output;
    const char* key;
  } failures[] = {{"Incorrect file version\n", "ERROR_ZPH_INCORRECT_VERSION"},
                  {"The following file does not exist: x\n", "ERROR_ZPH_DID_NOT_FIND_FILE"},
                  {"Unable to open output file\n", "ERROR_ZPH_OUTPUT_FAILED"},
                  {"Something else\n", "ERROR_ZPH_UNKNOWN"},
                  {"Conversion complete\n", "ERROR_ZPH_UNKNOWN"},
                  {"", "ERROR_ZPH_COMMAND_LINE_ERROR"}};
  // Each failure also leaves nothing of the converter's folder behind: the
  // program notes the folder it was given.
  const std::string noted = folder.Write("", "output_folder");
  for (const auto& f : failures) {
    CTextFileReadSettings failing;
    failing.m_sFilePath = folder.Write("binary", "other.zph");
    failing.m_mapExternalExecutables[48].m_sExecutablePath =
        program("dirname \"$4\" > '" + noted + "'\nprintf '" + f.output + "'\n");
    EXPECT_EQ(ZephirThrownKey([&] { format.ConvertFile(false, failing); }), f.key) << f.output;
    // A failed conversion must leave the file type unset, so the binary file is not taken for
    // converted text.
    EXPECT_EQ(failing.m_eFileType.value, 0);
    std::ifstream in(noted);
    std::string converterFolder;
    std::getline(in, converterFolder);
    // Without this check an empty note would pass the next one, as an empty path does not exist
    // either.
    ASSERT_NE(converterFolder.find("aeolyte_zph_"), std::string::npos) << converterFolder;
    EXPECT_FALSE(std::filesystem::exists(converterFolder)) << f.output;
  }
  // The successful conversion pointed the path at the text file, so it is set back to a binary
  // one.
  settings.m_sFilePath = folder.Write("binary", "lidar.zph");
  settings.m_mapExternalExecutables[48].m_sExecutablePath = "/opt/zph2csv";
  EXPECT_EQ(ZephirThrownKey([&] { format.ConvertFile(false, settings); }), "ERROR_ZPH_WRONG_EXECUTABLE");
}

}  // namespace
