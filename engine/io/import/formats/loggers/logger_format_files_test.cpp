// The hand-made files of the Nomad, Meteo-32, AESO, C99, Layoutra and NDF
// formats opened as a user opens them: each chooses its own format and
// comes in with the expected columns, heights, units, step and values.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

// One row of the test tables: a file and what must be found after opening it. The rows are
// brace-initialised by position, so a field added or moved here shifts the meaning of each row
// below; only the two trailing warnings may be left out.
struct SExpectedFile {
  const char* name;
  std::int32_t chosenType;    // the format that read the file
  std::int32_t originalType;  // the format that converted it, or 0
  const char* dataset;
  // Whole seconds; the test multiplies by 1'000'000 to compare with the frame's step, so 600
  // stands for 600'000'000.
  std::int64_t stepSeconds;
  std::int64_t steps;
  struct SColumn {
    const char* id;
    EMeasurementType type;
    EMeasurementSubtype subtype;
    float height;
    EUnit unit;
    // Only the two ends of a column are compared, together with its length; a wrong value in the
    // middle goes unnoticed here.
    float first;
    float last;
  };
  // Columns that a row does not list are not checked, and an empty list leaves just the formats,
  // the warnings, the dataset, its step and its number of steps.
  std::vector<SColumn> columns;
  // The warnings of the import, in any order; none when null.
  const char* warning = nullptr;
  // Read only when the first warning is set; a row that filled this one alone would still be
  // tested for no warnings.
  const char* otherWarning = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the file name instead of the raw bytes of the row.
void PrintTo(const SExpectedFile& file, std::ostream* os) { *os << file.name; }

// The test data file added to the workbook as the program adds it.
std::shared_ptr<CWorkbookResultsAddData> AddFile(CWorkbook& workbook, const std::string& name,
                                                 const std::shared_ptr<testing_support::CStatusReceiver>& receiver) {
  CWorkbookSettingsAddData request;
  // Adding to a workbook that is still empty, so the datasets found afterwards come from this one
  // file.
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {testing_support::TestDataPath(name)};
  return AddDataToWorkbook(workbook, request, receiver);
}

// Needs no shared setup; the class exists so that the hand-made and the real files can run through
// one test body with separate tables.
class LoggerFormatFile : public ::testing::TestWithParam<SExpectedFile> {};

// Checks go from the outside in: the request, the one file result, the chosen formats, the
// dataset, then the columns. ASSERT stands where a later line would dereference or index something
// absent, EXPECT where the remaining checks still tell something.
TEST_P(LoggerFormatFile, OpensWithItsFormat) {
  const SExpectedFile& e = GetParam();
  CWorkbook workbook;
  const auto results = AddFile(workbook, e.name, std::make_shared<testing_support::CStatusReceiver>());
  // This key belongs to the request as a whole; the outcome of the file itself is the status
  // checked further down.
  ASSERT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  // One file was asked for, so one result is due; front() below relies on it.
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  const CModResultsFileImport& result = results->m_aImportResults.front();
  // Without an expected warning the status must be plain success and the list empty, so a new
  // warning on any of these files fails the test.
  if (e.warning == nullptr) {
    EXPECT_EQ(result.m_iStatus, CModResultsFileImport::STATUS_SUCCESS) << result.m_sErrorKey;
    EXPECT_TRUE(result.m_aWarnings.empty());
  } else {
    EXPECT_EQ(result.m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS) << result.m_sErrorKey;
    // A multiset ignores the order of the warnings but still counts them, so the same warning
    // given twice does not pass for one.
    std::multiset<std::string> keys;
    for (const SErrorOrWarningMessage& warning : result.m_aWarnings) {
      keys.insert(warning.m_sKey);
    }
    std::multiset<std::string> expected{e.warning};
    if (e.otherWarning != nullptr) {
      expected.insert(e.otherWarning);
    }
    EXPECT_EQ(keys, expected);
  }
  // The two codes differ when one format converts the file and another reads the outcome: the AESO
  // row expects 0 here and 2 as the original.
  EXPECT_EQ(result.m_textFileReadSettings.m_eFileType.value, e.chosenType);
  EXPECT_EQ(result.m_textFileReadSettings.m_eOriginalFileType, e.originalType);

  // Looked up by name because one file can give several datasets: mast.ndf gives "Test Hill_10
  // min" and "Test Hill_1 hr", each checked by its own row.
  const CDataset* dataset = workbook.FindDataset(e.dataset);
  ASSERT_NE(dataset, nullptr) << e.dataset;
  const CDataFrame& frame = *dataset->m_pDataFrame;
  EXPECT_EQ(frame.GetTimeStep(), e.stepSeconds * 1'000'000);
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), e.steps);
  for (const SExpectedFile::SColumn& c : e.columns) {
    const CDataColumn* column = frame.FindColumnByID(c.id);
    ASSERT_NE(column, nullptr) << c.id;
    EXPECT_EQ(column->GetMeasurementType(), c.type) << c.id;
    EXPECT_EQ(column->GetMeasurementSubtype(), c.subtype) << c.id;
    // Compares within a few units in the last place, which lets a calibrated value such as 24.932
    // match its decimal literal despite rounding.
    EXPECT_FLOAT_EQ(column->GetHeight(), c.height) << c.id;
    EXPECT_EQ(column->GetUnitCode(), c.unit) << c.id;
    // Stops here on a wrong length, since front() and back() need a non-empty vector and the last
    // value means the last time step only when the length fits.
    ASSERT_EQ(column->GetValues().size(), static_cast<std::size_t>(e.steps)) << c.id;
    EXPECT_FLOAT_EQ(column->GetValues().front(), c.first) << c.id;
    EXPECT_FLOAT_EQ(column->GetValues().back(), c.last) << c.id;
  }
}

// The -999 of a turbulence intensity is flagged before the intensities
// become fractions, which would move it off the sentinel.
TEST(LoggerFormatFiles, LayoutraSentinelIsFlaggedBeforeTheScale) {
  // Kept in a variable, unlike in the test above, because the status texts are asked for after the
  // import.
  auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CWorkbook workbook;
  ASSERT_TRUE(AddFile(workbook, "import_formats/layoutra/mast_mm.csv", receiver)->m_sErrorKey.empty());
  EXPECT_TRUE(receiver->HasStatus("Automatically flagged 1 data points"));
  const CDataColumn* ti = workbook.FindDataset("mast_mm")->m_pDataFrame->FindColumnByID("TI80");
  ASSERT_NE(ti, nullptr);
  // The flagged value stays in the series and is scaled like its neighbours: -999 percent becomes
  // -9.99. A search for -999 made after the scaling would no longer find it.
  EXPECT_FLOAT_EQ(ti->GetValues()[1], -9.99f);
}

using T = EMeasurementType;
using S = EMeasurementSubtype;
using U = EUnit;
// The value expected where a file has no reading, as in the hours of WINDFARM_B after its row has
// ended.
constexpr float kMissing = -999999.0f;
// A file with speeds and no barometer: the air density and the power
// densities stand on the standard atmosphere's pressure.
constexpr char kStandardPressure[] = "WARNING_IMPORT_AIR_DENSITY_FROM_STANDARD_PRESSURE";
// A later record of a time already read replaces the value.
constexpr char kRepeatedRecord[] = "WARNING_IMPORT_REPEATED_TIME_STAMPS_LAST_KEPT";

// The integers after each path are the chosen and the original format code, then after the dataset
// name come the step in seconds and the number of steps. Equal codes, as 12 and 12 for the C99
// file, mean that the format converted the file and also read the result; a 0 in second place
// means no conversion. The raw Meteo-32 row ends at 24.932, which is a reading of 540: 540 x
// 0.0458 + 0.2.
INSTANTIATE_TEST_SUITE_P(
    HandMadeFiles, LoggerFormatFile,
    ::testing::Values(
        SExpectedFile{"import_formats/c99/buoy_2012.C99", 12, 12, "buoy_2012", 600, 5,
                      {{"WS_3m", T::HWS, S::MEAN, 3.0f, U::METRES_PER_SECOND, 5.3f, 6.4f},
                       // 999 is missing, 999.0 a value.
                       {"WS_5m", T::HWS, S::MEAN, 5.0f, U::METRES_PER_SECOND, kMissing, 999.0f},
                       {"AirTemp", T::TMP, S::MEAN, 10.0f, U::DEGREES_CELSIUS, 12.1f, 11.6f}}, kStandardPressure},
        SExpectedFile{"import_formats/aeso/AESO_metered_volumes_20240105.csv", 0, 2, "AESO_metered_volumes_20240105",
                      3600, 24,
                      {{"WINDFARM_A", T::WTO, S::MEAN, 10.0f, U::MEGAWATTS, 1.0f, 24.0f},
                       // The row ends after ten hours.
                       {"WINDFARM_B", T::WTO, S::MEAN, 10.0f, U::MEGAWATTS, 10.0f, kMissing}}},
        SExpectedFile{"import_formats/ndf/mast.ndf", 22, 0, "Test Hill_10 min", 600, 6,
                      {{"C1-Anem80 Avg", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 4.9f, 5.5f},
                       {"C1-Anem80 StdDev", T::HWS, S::SD, 80.0f, U::METRES_PER_SECOND, 0.5f, 0.55f},
                       {"A2-Vane80 VectorAvg", T::WD, S::MEAN, 78.0f, U::DEGREES, 180.0f, 185.0f},
                       {"C3-Anem60 Avg", T::HWS, S::MEAN, 60.0f, U::METRES_PER_SECOND, 4.0f, 4.5f}},
                      kStandardPressure, kRepeatedRecord},
        SExpectedFile{"import_formats/ndf/mast.ndf", 22, 0, "Test Hill_1 hr", 3600, 2,
                      // The file's warning, for its 10-minute section.
                      {{"EC4-Battery Avg", T::BATTV, S::MEAN, 2.0f, U::VOLTS, 12.5f, 12.4f}}, kStandardPressure,
                      kRepeatedRecord},
        SExpectedFile{"import_formats/layoutra/mast_mm.csv", 56, 0, "mast_mm", 600, 4,
                      {{"WS80", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 7.5f, 8.1f},
                       {"RHO60", T::AIR_DENSITY, S::MEAN, 60.0f, U::KILOGRAMS_PER_CUBIC_METRE, 1.226f, 1.225f},
                       // Percent turned into fractions after the import.
                       {"TI80", T::TI, S::MEAN, 80.0f, U::UNITLESS, 0.125f, 0.105f}}, kStandardPressure},
        SExpectedFile{"import_formats/nomad/nomad2_export.csv", 24, 0, "nomad2_export", 600, 4,
                      {{"WS80 Std Dev", T::HWS, S::SD, 80.0f, U::METRES_PER_SECOND, 0.5f, 0.7f},
                       {"WS80 Max Value", T::HWS, S::MAX, 80.0f, U::METRES_PER_SECOND, 7.1f, 7.9f},
                       {"WD80 Vec Average", T::WD, S::MEAN, 80.0f, U::DEGREES, 181.0f, 187.0f},
                       {"WS80 Time Of Max", T::OTHER, S::MEAN, 80.0f, U::NOT_AVAILABLE, 12.0f, 16.0f}}, kStandardPressure},
        SExpectedFile{"import_formats/nomad/nomad_fixed_width.txt", 23, 0, "nomad_fixed_width", 600, 4,
                      {{"Speed", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 5.2f, 5.8f},
                       {"Direction", T::WD, S::MEAN, 80.0f, U::DEGREES, 181.0f, 187.0f}}, kStandardPressure},
        SExpectedFile{"import_formats/meteo32/SITE01.ROW", 5, 5, "SITE01", 600, 4,
                      // Readings calibrated after the import: 512 x 0.0458 + 0.2.
                      {{"s1a", T::HWS, S::MEAN, 0.0f, U::METRES_PER_SECOND, 23.6496f, 24.932f},
                       {"d1a", T::WD, S::MEAN, 0.0f, U::DEGREES, 1800.0f, 1830.0f},
                       {"t1a", T::TMP, S::MEAN, 0.0f, U::DEGREES_CELSIUS, 15.0f, 18.0f}}, kStandardPressure},
        SExpectedFile{"import_formats/meteo32/meteo32_processed.txt", 4, 0, "meteo32_processed", 600, 4,
                      {{"s2a", T::HWS, S::MEAN, 2.0f, U::METRES_PER_SECOND, 5.0f, 5.6f},
                       {"s3s", T::HWS, S::SD, 3.0f, U::METRES_PER_SECOND, 0.4f, 0.6f},
                       {"d1a", T::WD, S::MEAN, 1.0f, U::DEGREES, 180.0f, 186.0f}}, kStandardPressure},
        SExpectedFile{"import_formats/kintech/orbit_site.wnd", 44, 0, "Test Hill", 600, 4,
                      {{"WS1_Avg", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 5.2f, 5.8f},
                       {"WS1_Max", T::HWS, S::MAX, 80.0f, U::METRES_PER_SECOND, 7.1f, 7.7f},
                       {"WD1_Avg", T::WD, S::MEAN, 78.0f, U::DEGREES, 181.0f, 184.0f},
                       {"Batt_Avg", T::BATTV, S::MEAN, 2.0f, U::VOLTS, 12.5f, 12.2f}}, kStandardPressure},
        SExpectedFile{"import_formats/kintech/zenith_site.wnd", 45, 45, "Test Hill", 600, 4,
                      {{"Anemometer A", T::HWS, S::MEAN, 80.0f, U::METRES_PER_SECOND, 6.0f, 6.3f},
                       {"Anemometer-Max", T::HWS, S::MAX, 80.0f, U::METRES_PER_SECOND, 8.0f, 8.3f},
                       {"Anemometer B", T::HWS, S::MEAN, 60.5f, U::METRES_PER_SECOND, 5.5f, 5.8f},
                       {"Windvane", T::WD, S::MEAN, 78.0f, U::DEGREES, 200.0f, 203.0f},
                       {"Battery", T::BATTV, S::MEAN, 0.0f, U::VOLTS, 12.0f, 12.3f}}, kStandardPressure}));

// The real logger files choose the format they chose before these formats
// were built, and come in as before.
INSTANTIATE_TEST_SUITE_P(
    RealFiles, LoggerFormatFile,
    ::testing::Values(SExpectedFile{"campbell/toa5_mast_demo.csv", 0, 0, "toa5_mast_demo", 600, 195, {}},
                      SExpectedFile{"generic/mast_10min_demo.csv", 0, 0, "mast_10min_demo", 600, 195, {}, kStandardPressure},
                      SExpectedFile{"nrg/004310_2022-03-17_06.10_000836_meas.txt", 28, 0, "Tech Services test", 60,
                                    240, {}}));

}  // namespace
