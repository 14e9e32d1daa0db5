// Hand-made files of the text, sodar, lidar and spreadsheet formats, each
// imported as a user would open it: found by its own stage and format,
// converted where the format converts, typed, flagged and converted after
// the import.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

// These two texts are looked up among the statuses the receiver collected, so they have to follow
// the wording the importer reports.
constexpr char kByHeader[] = "Found file type using header info";
constexpr char kByLabels[] = "Found file type using column labels";
// A placeholder and not a flag name: the test replaces it by the ID that the imported frame itself
// uses for invalid data.
constexpr char kInvalid[] = "invalid";

// What one imported column has to look like. The values are those of the first and last time step
// as stored, so a flagged reading appears with its error code: "WS 50m" of the Art file starts at
// -999 and carries the invalid flag at step 0.
struct SColumn {
  const char* id;
  EMeasurementType type;
  EMeasurementSubtype subtype;
  float height;
  EUnit units;
  float first;
  float last;
  // The units text of a column whose type keeps its units as text; not
  // checked when null.
  const char* unitsText = nullptr;
};

// A value that carries a flag after the import ("invalid" for the frame's
// invalid-data flag).
struct SFlagged {
  // The step counts from 0, so in a file of six steps the last one is 5.
  const char* column;
  std::int64_t step;
  const char* flag;
};

// One file and all that its import has to give. The path is relative to the import_formats folder
// of the test data. The stage must not be null, because the test reads its first character to see
// whether it is empty.
struct SFormatFile {
  const char* name;
  std::string path;
  EFileTypes type;
  // The stage's status text; empty for a converted file or a prescribed
  // type.
  const char* stage;
  // When true, the type is set before the import as if the user had chosen it, so the case tests
  // the reading of the format and not its detection.
  bool prescribed;
  std::int64_t steps;
  std::vector<SColumn> columns;
  std::vector<SFlagged> flagged;
};

// GoogleTest finds this by the namespace of its argument and prints the name of the case. Without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const SFormatFile& c, std::ostream* os) { *os << c.name; }

// Lists all columns of the frame with their codes, for the message when an expected column is
// missing: the list shows whether it came in under another ID.
std::string Describe(const CDataFrame& frame) {
  std::string text;
  for (const CDataColumn* column : frame.GetColumns()) {
    text += "\n  '" + column->GetID() + "' type " + std::to_string(column->GetType()) + "/" +
            std::to_string(column->GetSubtype()) + " height " + std::to_string(column->GetHeight()) + " units " +
            std::to_string(column->GetUnits().m_iUnits) + " '" + column->GetUnits().m_sUnits + "'";
  }
  return text;
}

class FormatFile : public ::testing::TestWithParam<SFormatFile> {};

// Imports the file through the whole importer, then checks in turn the type and the stage that
// found it, the expected columns and the complete set of flags. The ASSERT lines stop the case
// wherever a later line would use a pointer or a value that is not there.
TEST_P(FormatFile, IsFoundByItsFormatAndImported) {
  const SFormatFile& c = GetParam();
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CWorkbookImporter importer;
  importer.SetCallbackReceiver(receiver);
  CTextFileReadSettings settings;
  settings.m_sFilePath = testing_support::TestDataPath("import_formats/" + c.path);
  if (c.prescribed) {
    settings.m_eFileType.Set(static_cast<std::int32_t>(c.type), EHowValueZidSet::BY_USER);
  }
  CWorkbook workbook;
  const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  // The settings as the import left them; the local ones went in with little more than a path.
  const CTextFileReadSettings& used = results->m_textFileReadSettings;
  // A converted file keeps the type of the file the user chose.
  EXPECT_EQ(used.m_eOriginalFileType != 0 ? used.m_eOriginalFileType : used.m_eFileType.value,
            static_cast<std::int32_t>(c.type));
  // HasStatus is asked only for a stage that is named. For the other cases the type check above
  // has to be enough.
  if (*c.stage != '\0') {
    EXPECT_TRUE(receiver->HasStatus(c.stage)) << c.stage;
  }
  // Also guards the next line, which takes the first dataset without testing it.
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), c.steps);
  for (const SColumn& e : c.columns) {
    const CDataColumn* column = frame.FindColumnByID(e.id);
    // Stops before the null pointer is used, and lists the columns that were imported instead.
    ASSERT_NE(column, nullptr) << e.id << Describe(frame);
    EXPECT_EQ(column->GetType(), ToCode(e.type)) << e.id;
    EXPECT_EQ(column->GetSubtype(), static_cast<std::int32_t>(e.subtype)) << e.id;
    EXPECT_FLOAT_EQ(column->GetHeight(), e.height) << e.id;
    EXPECT_EQ(column->GetUnits().m_iUnits, ToCode(e.units)) << e.id;
    // Null and empty differ here: null skips the check, while "" demands that the column has no
    // units text, as for "Speed X 60m" of the Windcube2 case.
    if (e.unitsText != nullptr) {
      EXPECT_EQ(column->GetUnits().m_sUnits, e.unitsText) << e.id;
    }
    // Has to stop the case on a mismatch, since front and back below are undefined for an empty
    // column.
    ASSERT_EQ(column->GetValues().size(), static_cast<std::size_t>(c.steps)) << e.id;
    EXPECT_FLOAT_EQ(column->GetValues().front(), e.first) << e.id;
    EXPECT_FLOAT_EQ(column->GetValues().back(), e.last) << e.id;
  }
  // Exactly the expected values carry a flag; the calculated columns carry
  // their inputs' flags besides (the calculated-column tests check those).
  std::set<std::string> expected;
  // Each flag becomes one text of column, step and flag, so the first "Icing" of the Edf case is
  // "Spd80@0:Icing". The invalid flag takes its ID from this frame, so the cases need not know it.
  for (const SFlagged& f : c.flagged) {
    const std::string flag =
        std::string(f.flag) == kInvalid ? frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData : f.flag;
    expected.insert(std::string(f.column) + "@" + std::to_string(f.step) + ":" + flag);
  }
  // Gathers the flags of the whole frame and not just of the columns the case names, so a flag too
  // many fails like a missing one. That is why the AscWindTable case has to list "SDSPD_40", a
  // column it does not check otherwise.
  std::set<std::string> found;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (column->IsCalculated()) {
      continue;
    }
    // One lookup is made for each column and asked for every step from 0 up. A step may carry
    // several flags, and each of them becomes an entry of its own.
    CFlagLookup lookup(column->GetFlaggedSegments());
    for (std::int64_t step = 0; step < c.steps; ++step) {
      for (const std::string& flag : lookup.GetFlagsAtIndex(step)) {
        found.insert(column->GetID() + "@" + std::to_string(step) + ":" + flag);
      }
    }
  }
  // Comparing sets leaves the order of columns and flags open, and a failure prints both sides in
  // sorted order.
  EXPECT_EQ(found, expected);
}

using T = EMeasurementType;
using S = EMeasurementSubtype;
using U = EUnit;

// The function at the end makes the name of a case part of the test name, so names must be unique
// and hold only letters, digits and underscores. Values are compared after the import has
// converted them: the Aq500 column labelled "V * 100" is expected as 12.5 volts. The empty stage
// stands for a prescribed type in GsodPrescribed and for a converted file in WindIris, Xls and
// Xlsx.
INSTANTIATE_TEST_SUITE_P(
    Import, FormatFile,
    ::testing::Values(
        SFormatFile{"Vortex", "modelled_series/vortex.txt", EFileTypes::VORTEX, kByLabels, false, 6,
                    {{"M(m/s)", T::HWS, S::MEAN, 100.0f, U::METRES_PER_SECOND, 5.1f, 10.1f},
                     {"D(deg)", T::WD, S::MEAN, 100.0f, U::DEGREES, 180.0f, 185.0f},
                     {"D(kg/m3)", T::AIR_DENSITY, S::MEAN, 100.0f, U::KILOGRAMS_PER_CUBIC_METRE, 1.220f, 1.225f}},
                    {}},
        SFormatFile{"WindPro", "modelled_series/windpro.txt", EFileTypes::WIND_PRO, kByHeader, false, 6,
                    {{"MeanWindSpeed", T::HWS, S::MEAN, 10.0f, U::METRES_PER_SECOND, 6.0f, 11.0f},
                     {"MinWindSpeed", T::HWS, S::MIN, 10.0f, U::METRES_PER_SECOND, 3.0f, 8.0f}},
                    {}},
        SFormatFile{"WindSimTws", "modelled_series/windsim.tws", EFileTypes::WINDSIM_TWS, kByHeader, false, 6,
                    {{"Speed 80m", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 7.0f, 12.0f}},
                    {}},
        SFormatFile{"BkrVmm", "modelled_series/bkr_vmm.txt", EFileTypes::BKRO_VMM, kByHeader, false, 6,
                    {{"Speed", T::HWS, S::MEAN, 100.0f, U::METRES_PER_SECOND, 8.0f, 13.0f}},
                    {}},
        SFormatFile{"Triton", "remote_sensing/triton.txt", EFileTypes::TRITON, kByHeader, false, 6,
                    {{"Speed 40m", T::HWS, S::MEAN, 40.0f, U::METRES_PER_SECOND, 4.0f, 9.0f}},
                    {}},
        SFormatFile{"SpiDAR", "remote_sensing/spidar.txt", EFileTypes::SPIDAR, kByLabels, false, 6,
                    {{"spd_80_horz_mean", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 6.0f, 11.0f},
                     {"wind_measure_80_quality", T::QUALITY, S::MEAN, 80.0f, U::NOT_AVAILABLE, 96.0f, 91.0f}},
                    {}},
        SFormatFile{"Art", "remote_sensing/art.txt", EFileTypes::ART, kByHeader, false, 6,
                    {{"WS 50m", T::HWS, S::MEAN, 50.0f, U::METRES_PER_SECOND, -999.0f, 8.5f}},
                    {{"WS 50m", 0, kInvalid}, {"WS 50m", 2, kInvalid}}},
        SFormatFile{"Lid2", "remote_sensing/lid2.txt", EFileTypes::LID2, kByHeader, false, 6,
                    {{"WS 60m", T::HWS, S::MEAN, 60.0f, U::METRES_PER_SECOND, 3.5f, 8.5f}},
                    {}},
        SFormatFile{"AscWindTable", "sentinel/asc_wind_table.txt", EFileTypes::ASC_CONV_WT, kByLabels, false, 6,
                    {{"SPD_40", T::HWS, S::MEAN, 40.0f, U::METRES_PER_SECOND, 9999.0f, 5.5f},
                     {"SDSPD_80", T::HWS, S::SD, 80.0f, U::METRES_PER_SECOND, 0.7f, 99.99f}},
                    // A flag on a mean holds for its deviation too.
                    {{"SPD_40", 0, kInvalid}, {"SDSPD_40", 0, kInvalid}, {"SDSPD_80", 5, kInvalid}}},
        SFormatFile{"Breeze", "sentinel/breeze.txt", EFileTypes::BREEZE, kByHeader, false, 6,
                    {{"WS 30m", T::HWS, S::MEAN, 30.0f, U::METRES_PER_SECOND, 4.1f, 4.6f}},
                    {{"WS 30m", 1, kInvalid}}},
        SFormatFile{"Dewi", "sentinel/dewi.txt", EFileTypes::DEWI, kByHeader, false, 6,
                    {{"WS 50m", T::HWS, S::MEAN, 50.0f, U::METRES_PER_SECOND, 6.1f, 11.1f}},
                    {}},
        SFormatFile{"Edf", "sentinel/edf.txt", EFileTypes::EDF, kByHeader, false, 6,
                    {{"Spd80", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, -888.0f, 5.6f},
                     {"Column_3", T::TMP, S::MEAN, 10.0f, U::DEGREES_CELSIUS, 12.5f, 17.5f}},
                    {{"Spd80", 0, "Icing"}, {"Spd80", 2, kInvalid}, {"Dir78", 1, kInvalid}}},
        SFormatFile{"VBar", "sentinel/vbar.txt", EFileTypes::VBAR, kByHeader, false, 6,
                    {{"WS", T::HWS, S::MEAN, 10.0f, U::METRES_PER_SECOND, -99.0f, 5.4f}},
                    {{"WS", 0, kInvalid}, {"WS", 3, kInvalid}}},
        SFormatFile{"GsodPrescribed", "sentinel/gsod.txt", EFileTypes::GSOD, "", true, 6,
                    {{"WS", T::HWS, S::MEAN, 10.0f, U::METRES_PER_SECOND, 99.99f, 3.5f}},
                    {{"WS", 0, kInvalid}, {"WS", 3, kInvalid}}},
        SFormatFile{"QmlByExtension", "sentinel/station.rep", EFileTypes::QML, kByHeader, false, 6,
                    {{"Column_1", T::PRES, S::MEAN, 10.0f, U::MILLIBARS, 1013.0f, 1018.0f}},
                    {}},
        SFormatFile{"Aq500", "aq500/sodar.txt", EFileTypes::AQ500, kByHeader, false, 6,
                    {{"Battery voltage (V * 100)", T::BATTV, S::MEAN, 0.0f, U::VOLTS, 12.5f, 12.55f},
                     {"Temperature sensor (deg C * 10)", T::TMP, S::MEAN, 0.0f, U::DEGREES_CELSIUS, 10.5f, 11.0f},
                     {"Pressure sensor", T::PRES, S::MEAN, 0.0f, U::HECTOPASCALS, 1013.0f, 1018.0f},
                     {"Speed   40m", T::HWS, S::MEAN, 40.0f, U::METRES_PER_SECOND, 5.0f, 10.0f},
                     {"Speed   60m", T::HWS, S::MEAN, 60.0f, U::METRES_PER_SECOND, 6.0f, 11.0f},
                     {"Dir   60m", T::WD, S::MEAN, 60.0f, U::DEGREES, 130.0f, 135.0f}},
                    {{"Speed   40m", 2, kInvalid}, {"Std-Speed   40m", 2, kInvalid}}},
        SFormatFile{"Windcube1", "windcube/windcube1.txt", EFileTypes::WINDCUBE_1, kByHeader, false, 6,
                    {{"40m Wind Speed", T::HWS, S::MEAN, 40.0f, U::METRES_PER_SECOND, 5.0f, 10.0f}},
                    {}},
        SFormatFile{"Windcube2", "windcube/windcube2.txt", EFileTypes::WINDCUBE_2, kByHeader, false, 6,
                    {{"Spd 40m", T::HWS, S::MEAN, 40.0f, U::METRES_PER_SECOND, 5.0f, 10.0f},
                     {"Spd 60m", T::HWS, S::MEAN, 60.0f, U::METRES_PER_SECOND, 6.0f, 11.0f},
                     {"Tm", T::TMP, S::MEAN, 2.0f, U::DEGREES_CELSIUS, 11.0f, 16.0f},
                     {"Spd 40m SD", T::HWS, S::SD, 40.0f, U::METRES_PER_SECOND, 0.5f, 0.5f},
                     {"Dir 60m", T::WD, S::MEAN, 60.0f, U::DEGREES, 210.0f, 215.0f},
                     {"Speed X 60m", T::OTHER, S::MEAN, 60.0f, U::NOT_AVAILABLE, 1.0f, 1.5f, ""},
                     // Columns of other kinds keep the format's unit as text.
                     {"CNRm_60m", T::OTHER, S::MEAN, 60.0f, U::NOT_AVAILABLE, -20.0f, -25.0f, "dB"},
                     {"Quality 60m", T::QUALITY, S::MEAN, 60.0f, U::NOT_AVAILABLE, 99.0f, 94.0f, "%"}},
                    {}},
        SFormatFile{"WindIris", "wind_iris/DATA.CSV", EFileTypes::WIND_IRIS, "", false, 4,
                    {{"HWS hub 50m", T::HWS, S::MEAN, 50.0f, U::METRES_PER_SECOND, 5.5f, 8.5f},
                     {"HWS hub 100m", T::HWS, S::MEAN, 100.0f, U::METRES_PER_SECOND, 6.0f, 9.0f}},
                    {}},
        SFormatFile{"Xls", "spreadsheet/book.xls", EFileTypes::XLS, "", false, 6,
                    {{"WS80m", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 5.25f, 10.25f}},
                    {}},
        SFormatFile{"Xlsx", "spreadsheet/book.xlsx", EFileTypes::XLSX, "", false, 6,
                    {{"WS80m", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 5.25f, 10.25f}},
                    {}}),
    [](const ::testing::TestParamInfo<SFormatFile>& info) { return info.param.name; });

// The altitude line of this Windcube file has an empty piece, so its
// second level has no height: the levels around it keep their own
// altitudes, the second is left out (and with it its power density), and
// the import's warnings name it.
TEST(WindcubeFile, ALevelWithoutAnAltitudeIsLeftOutAndNamed) {
  // No type is set, so the file has to be detected as usual. An incomplete altitude line must not
  // make the import fail as a whole.
  CWorkbookImporter importer;
  importer.SetCallbackReceiver(std::make_shared<testing_support::CStatusReceiver>());
  CTextFileReadSettings settings;
  settings.m_sFilePath = testing_support::TestDataPath("import_formats/windcube/windcube2_empty_altitude.txt");
  CWorkbook workbook;
  const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  // Columns of the first and third levels, with the temperature, which belongs to no level. The
  // two "WPD" entries show that the power density is still calculated for the levels that remain.
  const std::map<std::string, float> heights = {{"Tm", 2.0f},       {"Spd 40m", 40.0f},  {"Spd 40m SD", 40.0f},
                                                {"Spd 80m", 80.0f}, {"Dir 80m", 80.0f},  {"CNRm_80m", 80.0f},
                                                {"Spd 40m WPD", 40.0f}, {"Spd 80m WPD", 80.0f}};
  for (const auto& [id, height] : heights) {
    const CDataColumn* column = frame.FindColumnByID(id);
    ASSERT_NE(column, nullptr) << id << Describe(frame);
    EXPECT_FLOAT_EQ(column->GetHeight(), height) << id;
  }
  // Shows that heights and data stay together. If the third level had moved up into the place of
  // the second, its height could still be right, but the first value would be 6 and not 7.
  EXPECT_FLOAT_EQ(frame.FindColumnByID("Spd 80m")->GetValues().front(), 7.0f);
  // Nothing of the second level, under any height.
  for (const CDataColumn* column : frame.GetColumns()) {
    // Comparing floats exactly works here because 2, 40 and 80 have exact float values. The loop
    // covers the calculated columns too, so a power density left over from the second level would
    // fail as well.
    const float height = column->GetHeight();
    EXPECT_TRUE(height == 2.0f || height == 40.0f || height == 80.0f) << column->GetID() << " at " << height;
    EXPECT_NE(column->GetValues().front(), 6.0f) << column->GetID();  // the second level's speed
  }
  const auto warning = std::find_if(results->m_aWarnings.begin(), results->m_aWarnings.end(), [](const auto& w) {
    return w.m_sKey == "WARNING_IMPORT_LEVELS_WITHOUT_ALTITUDE_LEFT_OUT";
  });
  // Without this, a missing warning would have the next line read past the end of the list.
  ASSERT_NE(warning, results->m_aWarnings.end());
  // The level is counted from 1, and the brackets hold the labels of the left-out columns as the
  // file writes them, not the IDs they would have had in the frame.
  EXPECT_EQ(warning->m_sDetail, "level 2 (Vhm2, dVh2, Azim2)");
}

// Every real logger file of the test data still chooses the format it chose
// before these formats were registered (they run before the generic text
// detection), and imports as before.
struct SRealFile {
  // The expected result of one file, held to fewer details than SFormatFile: the counts, and the
  // two end values of a single column.
  const char* name;
  // Relative to the root of the test data, not to the import_formats folder as in SFormatFile.
  std::string path;
  EFileTypes type;
  // Counts calculated columns too, since GetColumns returns them with the imported ones. A change
  // in what the program calculates by itself therefore changes this number.
  std::size_t columns;
  std::int64_t steps;
  std::string columnID;
  float first;
  float last;
};

// Serves SRealFile as the overload above serves SFormatFile; it must stay in the namespace of the
// struct to be found.
void PrintTo(const SRealFile& c, std::ostream* os) { *os << c.name; }

class RealFileFormat : public ::testing::TestWithParam<SRealFile> {};

// Here the type in use is compared directly, with no look at an original type, so a file that
// began to go through a conversion would be noticed too.
TEST_P(RealFileFormat, IsUnchangedByTheNewFormats) {
  const SRealFile& c = GetParam();
  CWorkbookImporter importer;
  importer.SetCallbackReceiver(std::make_shared<testing_support::CStatusReceiver>());
  CTextFileReadSettings settings;
  settings.m_sFilePath = testing_support::TestDataPath(c.path);
  CWorkbook workbook;
  const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  EXPECT_EQ(results->m_textFileReadSettings.m_eFileType.value, static_cast<std::int32_t>(c.type));
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  // The two counts catch a format that takes over a file and splits its rows or columns
  // differently, even if the one column checked below still came out right.
  EXPECT_EQ(frame.GetColumns().size(), c.columns);
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), c.steps);
  const CDataColumn* column = frame.FindColumnByID(c.columnID);
  ASSERT_NE(column, nullptr) << c.columnID << Describe(frame);
  EXPECT_FLOAT_EQ(column->GetValues().front(), c.first);
  EXPECT_FLOAT_EQ(column->GetValues().back(), c.last);
}

// IFF_UNKNOWN is the expected result for files that no special format claims. Toa5MastDemo is one
// of them although it lies in the campbell folder, while Toa5ArraysAndUnits has to be
// CAMPBELL_TOA5. The RECORD values are data of the file and not step numbers: in Toa5MastDemo they
// end at 187, whereas counting 195 steps from 0 would end at 194.
INSTANTIATE_TEST_SUITE_P(
    Import, RealFileFormat,
    ::testing::Values(
        SRealFile{"Toa5MastDemo", "campbell/toa5_mast_demo.csv", EFileTypes::IFF_UNKNOWN, 44, 195, "RECORD", 0.0f,
                  187.0f},
        SRealFile{"Toa5ArraysAndUnits", "campbell/toa5_arrays_and_units.csv", EFileTypes::CAMPBELL_TOA5, 11, 13,
                  "RECORD", 0.0f, 5.0f},
        SRealFile{"BlankLineAfterLabels", "generic/blank_line_after_labels.csv", EFileTypes::IFF_UNKNOWN, 5, 24,
                  "WS80m_Avg", 5.1f, 7.4f},
        SRealFile{"EndOfInterval", "generic/end_of_interval.csv", EFileTypes::IFF_UNKNOWN, 4, 24, "WS80m_Avg", 5.1f,
                  7.4f},
        SRealFile{"MastDemo", "generic/mast_10min_demo.csv", EFileTypes::IFF_UNKNOWN, 42, 195, "Spd80mN", 8.37f,
                  10.59f},
        SRealFile{"RowsWithProblems", "generic/rows_with_problems.csv", EFileTypes::IFF_UNKNOWN, 5, 24, "WS80m_Avg",
                  5.1f, 7.4f},
        SRealFile{"NrgMeas", "nrg/004310_2022-03-17_06.10_000836_meas.txt", EFileTypes::NRG_SYMPRO, 72, 240,
                  "Ch2_Anem_85.00m_S_Avg", 0.139f, 0.139f},
        SRealFile{"NrgCloudExport", "nrg/cloud_export_utc_stamps.txt", EFileTypes::NRG_SYMPRO, 10, 8,
                  "Ch2_Anem_85.00m_S_Avg", 0.139f, 0.139f}),
    [](const ::testing::TestParamInfo<SRealFile>& info) { return info.param.name; });



// The export of a first-generation Windcube as its software writes it
// (Latin-1, "key=value" lines, the GPS line of both coordinates and the
// elevation in degrees, minutes and seconds): every column at its height,
// the place and elevation of the GPS line. A GPS line the grammar cannot
// read is quoted in the warning and leaves the site not known.
TEST(WindcubeFile, TheFirstGenerationGpsLineGivesThePlaceAndElevation) {
  // Read as bytes, so that the Latin-1 degree signs stay single bytes and can be searched for and
  // replaced below.
  const std::string real =
      testing_support::ReadFileBytes(testing_support::TestDataPath("import_formats/windcube/windcube1_sta.txt"));
  // The literal is split after each B0 because a hex escape takes in all hex digits that follow.
  // Written in one piece, the 20 of the minutes would become part of the escape.
  const std::string gps = "GPS Localisation=51\xB0" "20'52.66\"N 9\xB0" "10'49.03\"E 271.8m";
  // The loop below replaces this text at the place where it is found. If it were missing, replace
  // would get npos as its position and throw, so the test stops here with a clear failure.
  ASSERT_NE(real.find(gps), std::string::npos);
  // The first field is the one of the file. The second has 80 minutes, more than a degree holds,
  // and the third has no longitude. In both of these the elevation is well formed, yet it is not
  // taken either, because the field is read as a whole or not at all.
  const struct {
    std::string field;
    bool located;
    // The field as the warning quotes it (in UTF-8); empty for none.
    std::string quoted;
  } cases[] = {
      {"51\xB0" "20'52.66\"N 9\xB0" "10'49.03\"E 271.8m", true, ""},
      {"51\xB0" "80'52.66\"N 9\xB0" "10'49.03\"E 271.8m", false,
       "'51\xC2\xB0" "80'52.66\"N 9\xC2\xB0" "10'49.03\"E 271.8m'"},
      {"51\xB0" "20'52.66\"N 271.8m", false, "'51\xC2\xB0" "20'52.66\"N 271.8m'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Each case starts from a fresh copy, so only its own GPS line differs from the file.
    std::string text = real;
    text.replace(real.find(gps), gps.size(), "GPS Localisation=" + c.field);
    // A folder for each pass, declared before the importer and the workbook and so destroyed after
    // them.
    const testing_support::CTestFolder folder;
    CWorkbookImporter importer;
    importer.SetCallbackReceiver(std::make_shared<testing_support::CStatusReceiver>());
    CTextFileReadSettings settings;
    settings.m_sFilePath = folder.Write(text, "windcube.sta");
    CWorkbook workbook;
    const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
    ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
    // The type has to be found in all three cases: an unreadable position must not keep the file
    // from being recognised.
    EXPECT_EQ(results->m_textFileReadSettings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::WINDCUBE_1));
    ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
    const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), 144);
    // Six columns of the lidar, eleven at each of ten heights.
    const auto columns = frame.GetColumns();
    // 6 + 11 * 10 makes 116 columns. The calculated ones are left out of the count, so it depends
    // only on what the file holds.
    EXPECT_EQ(std::count_if(columns.begin(), columns.end(),
                            [](const CDataColumn* column) { return !column->IsCalculated(); }),
              6 + 11 * 10)
        << Describe(frame);
    // A sample over several heights and kinds: the mean, maximum and deviation of the speed, the
    // direction, the vertical wind and the availability, and "Ext Temp" as a column that belongs
    // to no level.
    for (const auto& [id, type, subtype, height] :
         std::vector<std::tuple<std::string, T, S, float>>{{"40m Wind Speed", T::HWS, S::MEAN, 40.0f},
                                                           {"220m Wind Speed max", T::HWS, S::MAX, 220.0f},
                                                           {"120m Wind Speed Dispersion", T::HWS, S::SD, 120.0f},
                                                           {"220m Wind Direction", T::WD, S::MEAN, 220.0f},
                                                           {"60m Z-wind", T::VWS, S::MEAN, 60.0f},
                                                           {"80m Data Availability", T::QUALITY, S::MEAN, 80.0f},
                                                           {"Ext Temp", T::TMP, S::MEAN, 10.0f}}) {
      const CDataColumn* column = frame.FindColumnByID(id);
      ASSERT_NE(column, nullptr) << id << Describe(frame);
      EXPECT_EQ(column->GetType(), ToCode(type)) << id;
      EXPECT_EQ(column->GetSubtype(), static_cast<std::int32_t>(subtype)) << id;
      EXPECT_FLOAT_EQ(column->GetHeight(), height) << id;
    }
    const CLocation& location = frame.GetMetadata().m_location;
    // Place and elevation are expected to be known together or not at all, so one member of the
    // case serves both checks.
    EXPECT_EQ(location.IsKnown(), c.located);
    EXPECT_EQ(location.HasElevation(), c.located);
    if (c.located) {
      // 51 degrees, 20 minutes and 52.66 seconds make about 51.347961 degrees. The tolerance is
      // finer than a hundredth of a second, which is about 2.8e-6 degrees, so a lost last digit
      // would fail.
      EXPECT_NEAR(location.m_DD.m_dLatitude, 51.0 + 20.0 / 60.0 + 52.66 / 3600.0, 5e-7);
      EXPECT_NEAR(location.m_DD.m_dLongitude, 9.0 + 10.0 / 60.0 + 49.03 / 3600.0, 5e-7);
      EXPECT_EQ(location.m_DD.m_cLongitudeHemisphere, 'E');
      EXPECT_FLOAT_EQ(location.GetElevation(), 271.8f);
      EXPECT_EQ(location.GetElevationUnit(), ToCode(U::METRES));
    }
    // Joins the details of all warnings of this kind, so a warning given twice fails as surely as
    // a missing one, and the readable line must give none. The quoted field is in UTF-8, where the
    // single byte B0 of the file has become the two bytes C2 B0.
    std::string warned;
    for (const auto& warning : results->m_aWarnings) {
      if (warning.m_sKey == "WARNING_IMPORT_POSITION_NOT_READ") {
        warned += warning.m_sDetail;
      }
    }
    EXPECT_EQ(warned, c.quoted);
  }
}

}  // namespace
