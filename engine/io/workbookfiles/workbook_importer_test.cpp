#include "engine/io/workbookfiles/workbook_importer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

class CReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override {
    m_asTexts.push_back(text);
    if (!m_sCancelAt.empty() && text == m_sCancelAt) {
      RequestCancel();
    }
    if (m_onStatus) {
      m_onStatus(text);
    }
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::vector<std::string> m_asTexts;
  // A status text at which the user asks to stop.
  std::string m_sCancelAt;
  // Called with every status text.
  std::function<void(const std::string&)> m_onStatus;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

using aeolyx_engine_lib::testing::TestDataPath;

class CFolder {
 public:
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  const std::string& Path() const { return m_folder.GetPath(); }

 private:
  file_functions::CTemporaryFolder m_folder{"aeolyte_importer_"};
};

struct SImport {
  explicit SImport(const std::string& path) {
    importer.SetCallbackReceiver(receiver);
    settings.m_sFilePath = path;
  }
  std::shared_ptr<CModResultsFileImport> Run() { return importer.ReadFileAddDatasetsToWorkbook(workbook, settings); }

  std::shared_ptr<CReceiver> receiver = std::make_shared<CReceiver>();
  CWorkbookImporter importer;
  CTextFileReadSettings settings;
  CWorkbook workbook;
};

std::string Stamp(const SDateTime& value) { return date_time_functions::FormatISO8601DateTime(value); }

struct SRealFile {
  const char* name;
  std::string path;
  std::string datasetID;
  std::size_t columns;
  // The calculated columns the frame makes for itself from the file's.
  std::size_t automaticColumns;
  std::int64_t steps;
  std::int64_t stepMicroseconds;
  std::string firstStamp;
  std::string columnID;
  float firstValue;
  float lastValue;
};

void PrintTo(const SRealFile& c, std::ostream* os) { *os << c.name; }

class RealFile : public ::testing::TestWithParam<SRealFile> {};

TEST_P(RealFile, BecomesOneDatasetWithItsColumnsAndGrid) {
  const SRealFile& c = GetParam();
  SImport import(TestDataPath(c.path));
  const auto results = import.Run();
  ASSERT_TRUE(results);
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  ASSERT_EQ(import.workbook.GetAllDatasets().size(), 1u);
  CDataset& dataset = *import.workbook.GetFirstDataset();
  EXPECT_EQ(dataset.m_sDatasetID, c.datasetID);
  EXPECT_TRUE(results->IsNewDataset(dataset.m_sDatasetID));
  const CDataFrame& frame = *dataset.m_pDataFrame;
  EXPECT_EQ(frame.GetColumnSlots().size(), c.columns + c.automaticColumns);
  EXPECT_EQ(std::count_if(frame.GetColumnSlots().begin(), frame.GetColumnSlots().end(),
                          [](const auto& each) { return each->IsCalculated(); }),
            static_cast<std::ptrdiff_t>(c.automaticColumns));
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), c.steps);
  EXPECT_EQ(frame.GetTimeStep(), c.stepMicroseconds);
  EXPECT_EQ(Stamp(frame.GetReferenceDate()), c.firstStamp);
  const CDataColumn* column = frame.FindColumnByID(c.columnID);
  ASSERT_NE(column, nullptr) << c.columnID;
  ASSERT_EQ(column->GetValues().size(), static_cast<std::size_t>(c.steps));
  EXPECT_FLOAT_EQ(column->GetValues().front(), c.firstValue);
  EXPECT_FLOAT_EQ(column->GetValues().back(), c.lastValue);
  for (const auto& each : frame.GetColumnSlots()) {
    EXPECT_EQ(each->GetValues().size(), static_cast<std::size_t>(c.steps)) << each->GetID();
    EXPECT_NE(each->GetType(), 0) << each->GetID();
  }
  EXPECT_TRUE(frame.IsConsistent());
  // A new dataset starts from the favourite flags, its special-purpose
  // flags among them.
  const SSpecialPurposeFlagIDs& special = frame.GetFlagManager().GetSpecialPurposeFlagIDs();
  for (const std::string* id : {&special.m_idInvalidData, &special.m_idSynthesizedData, &special.m_idTowerShading}) {
    EXPECT_TRUE(frame.GetFlagManager().HasFlag(*id)) << *id;
  }
  EXPECT_TRUE(frame.GetFlagManager().AreFlagsComplete());
  // The import is the dataset's first revision, with these results.
  EXPECT_EQ(dataset.m_revisionStack.GetRevisionIDs().size(), 1u);
  EXPECT_EQ(results->m_textFileReadSettings.m_sFilePath, TestDataPath(c.path));
  EXPECT_GT(results->m_timeStats.m_nTimeStamps, 0u);
  EXPECT_GT(results->m_iDurationNanoseconds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Import, RealFile,
    // The TOA5 stamps name their zone ("+00:00"); the cloud export is read
    // as SymphoniePRO text, whose gusts are maxima without a power density.
    ::testing::Values(SRealFile{"CampbellToa5", "campbell/toa5_mast_demo.csv", "toa5_mast_demo", 31, 13, 195, 600'000'000,
                                "2016-01-09T15:30Z", "Spd80mN", 8.37f, 10.59f},
                      SRealFile{"GenericMast", "generic/mast_10min_demo.csv", "mast_10min_demo", 29, 13, 195, 600'000'000,
                                "2016-01-09T15:30", "Spd80mN", 8.37f, 10.59f},
                      SRealFile{"NrgSymphoniePro", "nrg/004310_2022-03-17_06.10_000836_meas.txt", "Tech Services test",
                                63, 9, 240, 60'000'000, "2022-03-17T06:10-05:00", "Ch2_Anem_85.00m_S_Avg", 0.139f,
                                0.139f}),
    [](const ::testing::TestParamInfo<SRealFile>& info) { return info.param.name; });

// The mast's speeds with their deviations, its temperature and pressure:
// the new dataset gets a turbulence intensity per deviation, a power
// density per speed and the air density, already calculated, and each
// column of the file gets a colour of its own.
TEST(WorkbookImporter, AMastFileGetsItsAutomaticColumnsAndColours) {
  SImport import(TestDataPath("generic/mast_10min_demo.csv"));
  const auto results = import.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  const CDataFrame& frame = *import.workbook.GetFirstDataset()->m_pDataFrame;
  std::map<std::int32_t, int> calculatedByType;
  for (const auto& column : frame.GetColumnSlots()) {
    if (column->IsCalculated()) {
      ++calculatedByType[column->GetType()];
      const bool hasValue = std::any_of(column->GetValues().begin(), column->GetValues().end(),
                                        [](float value) { return value != MissingValue; });
      EXPECT_TRUE(hasValue) << column->GetID();
    }
  }
  EXPECT_EQ(calculatedByType, (std::map<std::int32_t, int>{{ToCode(EMeasurementType::TI), 6},
                                                           {ToCode(EMeasurementType::AIR_DENSITY), 1},
                                                           {ToCode(EMeasurementType::WPD), 6}}));
  const CDataColumn* wpd = frame.FindColumnByID("Spd80mN WPD");
  ASSERT_NE(wpd, nullptr);
  EXPECT_TRUE(wpd->IsCalculated());
  // A top-level column of the file whose type has no colour range of its
  // own takes the palette's next colour; the others keep the range's.
  std::set<std::uint32_t> paletteColours;
  std::size_t paletteColumns = 0;
  for (const auto& column : frame.GetColumnSlots()) {
    if (column->IsCalculated() || column->HasLinkOfKind(LINK_TO_MEAN)) {
      continue;
    }
    const bool hasRange =
        frame.GetMetadata().m_columnDisplaySettings.m_ColorSettings.HasColorsFor({column->GetType(), column->GetSubtype()});
    EXPECT_EQ(column->GetBoolProperty(CDataColumn::AUTOMATIC_COLOR), hasRange) << column->GetID();
    if (!hasRange) {
      ++paletteColumns;
      paletteColours.insert(column->GetCustomColor());
    }
  }
  EXPECT_GE(paletteColumns, 2u);
  EXPECT_EQ(paletteColours.size(), paletteColumns);
  EXPECT_TRUE(frame.IsConsistent());
}

// The mast's barometer "P2m" reads 935 hPa. The TOA5 file names its unit in
// words ("Millibars") in its units row: the column is a pressure and the
// air density reads it at every step. The generic copy of the file has no
// units row, so "P2m" is no pressure: the density falls back on the
// standard atmosphere's pressure, and the import says so.
TEST(WorkbookImporter, TheAirDensityReadsTheBarometerOrTheWarningsSayItCannot) {
  struct SCase {
    const char* path;
    bool pressure;
  };
  const SCase cases[] = {{"campbell/toa5_mast_demo.csv", true}, {"generic/mast_10min_demo.csv", false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.path);
    SImport import(TestDataPath(c.path));
    const auto results = import.Run();
    ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
    const CDataset& dataset = *import.workbook.GetFirstDataset();
    const CDataFrame& frame = *dataset.m_pDataFrame;
    const CDataColumn* barometer = frame.FindColumnByID("P2m");
    const CDataColumn* density = frame.FindColumnByID("Air Density");
    ASSERT_NE(barometer, nullptr);
    ASSERT_NE(density, nullptr);
    const auto warning = std::find_if(results->m_aWarnings.begin(), results->m_aWarnings.end(), [](const auto& w) {
      return w.m_sKey == "WARNING_IMPORT_AIR_DENSITY_FROM_STANDARD_PRESSURE";
    });
    EXPECT_EQ(warning != results->m_aWarnings.end(), !c.pressure);
    if (warning != results->m_aWarnings.end()) {
      EXPECT_EQ(warning->m_sDetail, dataset.m_sDatasetID + ": Air Density");
    }
    EXPECT_EQ(barometer->GetMeasurementType(), c.pressure ? EMeasurementType::PRES : EMeasurementType::OTHER);
    if (c.pressure) {
      EXPECT_EQ(barometer->GetUnits().m_iUnits, ToCode(EUnit::MILLIBARS));
    }
    // No elevation in either file; the density stands at the 2 m sensors.
    const float standard = GetStandardAtmospherePressure(2.0f);
    const std::vector<float>& t = frame.FindColumnByID("T2m")->GetValues();
    const std::vector<float>& rh = frame.FindColumnByID("RH2m")->GetValues();
    const std::vector<float>& p = barometer->GetValues();
    std::size_t compared = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (t[i] == MissingValue || rh[i] == MissingValue || p[i] == MissingValue) {
        continue;
      }
      const float kPa = c.pressure ? p[i] / 10.0f : standard;
      EXPECT_NEAR(density->GetValues()[i], CalculateAirDensity(t[i] + 273.15f, kPa, rh[i]), 1e-5f) << i;
      ++compared;
    }
    EXPECT_GT(compared, 100u);
    // The first step: 935 hPa at 0.7 °C and 100 %.
    EXPECT_NEAR(density->GetValues()[0], c.pressure ? 1.186f : 1.285f, 0.001f);
  }
}

TEST(WorkbookImporter, FilesThatCannotBeReadEndInTheirKeys) {
  CFolder folder;
  struct SCase {
    std::string path;
    const char* key;
  };
  const SCase cases[] = {
      {folder.Path() + "missing.csv", "ERROR_IMPORT_COULD_NOT_OPEN_FILE"},
      {folder.Path(), "ERROR_IMPORT_COULD_NOT_OPEN_FILE"},
      {folder.Write("empty.csv", ""), "ERROR_IMPORT_FILE_EMPTY"},
      {folder.Write("words.txt", "just some words\nand more words\n"), "ERROR_IMPORT_FAILED_WHILE_READING_DATA_ROWS"},
  };
  for (const SCase& c : cases) {
    SImport import(c.path);
    const auto results = import.Run();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_FAILED) << c.path;
    EXPECT_TRUE(results->m_sErrorKey.rfind("ERROR_", 0) == 0) << c.path;
    if (std::string(c.key) != "ERROR_IMPORT_FAILED_WHILE_READING_DATA_ROWS") {
      EXPECT_EQ(results->m_sErrorKey, c.key) << c.path;
    }
    EXPECT_EQ(results->m_sFilePath, c.path);
    EXPECT_TRUE(import.workbook.GetAllDatasets().empty()) << c.path;
  }
}

// Stamps centuries apart, and a prescribed grid whose step reaches past the
// range of dates: the time steps would overflow; the file is refused with
// its key instead.
TEST(WorkbookImporter, TimeStepsBeyondTheRangeOfDatesEndInTheirKeys) {
  CFolder folder;
  struct SCase {
    std::string name;
    std::string bytes;
    std::int64_t prescribedStep;  // microseconds; 0 for none
    const char* key;
  };
  const SCase cases[] = {
      {"centuries.csv", "Timestamp,Speed\n0001-01-01 00:00,1\n0501-01-01 00:00,2\n1001-01-01 00:00,3\n1501-01-01 00:00,4\n"
                        "2001-01-01 00:00,5\n2501-01-01 00:00,6\n3001-01-01 00:10,7\n", 0, "ERROR_IMPORT_TIME_STAMP_ANOMALIES"},
      {"millennia.csv", "Timestamp,Speed\n0001-01-01 00:00,1\n9999-12-31 23:50,2\n0001-01-01 00:10,3\n"
                        "9999-12-31 23:40,4\n", 0, "ERROR_IMPORT_TIME_STAMP_ANOMALIES"},
      {"prescribed.csv", "Speed\n1\n2\n3\n", INT64_MAX / 7, "ERROR_IMPORT_PRESCRIBED_DATE_TIME_CONFIG_FAILED"},
      // A step of four centuries times the allowed count of missing steps
      // leaves 64 bits; the gap is refused by the allowed duration.
      {"four_centuries.csv", "Timestamp,Speed\n0001-01-01 00:00,1\n0401-01-01 00:00,2\n0801-01-01 00:00,3\n"
                             "1201-01-01 00:00,4\n2001-01-01 00:00,5\n", 0, "ERROR_IMPORT_MISSING_TIME_STEPS_EXCEED_MAX_TO_CORRECT"},
  };
  for (const SCase& c : cases) {
    SImport import(folder.Write(c.name, c.bytes));
    if (c.prescribedStep != 0) {
      import.settings.m_timeSeriesConfig.m_startTime.Set(date_time_functions::ParseISO8601DateTime("2020-01-01T00:00").m_tp,
                                                         EHowValueZidSet::BY_USER);
      import.settings.m_timeSeriesConfig.m_timeStep.Set(c.prescribedStep, EHowValueZidSet::BY_USER);
    }
    const auto results = import.Run();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_FAILED) << c.name;
    EXPECT_EQ(results->m_sErrorKey, c.key) << c.name;
    EXPECT_TRUE(import.workbook.GetAllDatasets().empty()) << c.name;
  }
}

// A file refused with its key and detail, the workbook left without a
// dataset.
void ExpectRefused(const SImport& import, const CModResultsFileImport& results, const char* key, const char* detail,
                   const std::string& name) {
  EXPECT_EQ(results.m_iStatus, CModResultsFileImport::STATUS_FAILED) << name;
  EXPECT_EQ(results.m_sErrorKey, key) << name;
  EXPECT_NE(results.m_sErrorDetail.find(detail), std::string::npos) << name << ": " << results.m_sErrorDetail;
  EXPECT_TRUE(import.workbook.GetAllDatasets().empty()) << name;
}

// What was imported saves to `path` and opens again unchanged.
void ExpectSavedAndReopened(const CWorkbook& workbook, const std::string& path, const std::string& name) {
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, workbook, aeolyx_engine_lib::testing::TestProgramHeader())) << name;
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, aeolyx_engine_lib::testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr) << name;
  aeolyx_engine_lib::testing::ExpectSameWorkbook(*reopened, workbook);
}

// A step the time model does not support is refused where the data comes
// in, with a key that names the step: such a dataset was imported and
// saved, and the saved workbook then refused as damaged at the next open.
// One day apart, the rows import and the workbook saves and opens again.
TEST(WorkbookImporter, StepsTheTimeModelCannotHoldAreRefusedWhereTheDataComesIn) {
  CFolder folder;
  const struct {
    const char* name;
    std::string path;
    const char* key;
    const char* detail;
  } cases[] = {
      {"rows 3.5 years apart", TestDataPath("reliability/measurement_file/two_rows_3_5_years_apart_saved_workbook_unreadable.csv"),
       "ERROR_TIME_STEP_NOT_SUPPORTED", "(1277 days)"},
      {"rows a century apart", TestDataPath("reliability/measurement_file/century_step_roundtrip_fails.txt"),
       "ERROR_TIME_STEP_NOT_SUPPORTED", "days)"},
      {"an older workbook of a 1,411-day step",
       TestDataPath("reliability/older_workbook/older_step_1411_days_saved_workbook_unreadable.aeolyx"),
       "ERROR_TIME_STEP_NOT_SUPPORTED", "(about 1411 days)"},
      {"rows a day apart", folder.Write("day.csv", "Timestamp,WS80\n2020-01-01 00:00,5.0\n2020-01-02 00:00,5.2\n"), "", ""},
  };
  for (const auto& c : cases) {
    SImport import(c.path);
    const auto results = import.Run();
    ASSERT_TRUE(results) << c.name;
    if (*c.key != '\0') {
      ExpectRefused(import, *results, c.key, c.detail, c.name);
      continue;
    }
    EXPECT_EQ(results->m_sErrorKey, "") << c.name;
    ASSERT_EQ(import.workbook.GetAllDatasets().size(), 1u) << c.name;
    EXPECT_EQ(import.workbook.GetAllDatasets().front()->m_pDataFrame->GetTimeStep(), std::int64_t{86'400'000'000});
    ExpectSavedAndReopened(import.workbook, folder.Path() + "day.aeolyx", c.name);
  }
}

// An older workbook's grid position converted unchecked gave degrees of
// 2.5e11, and their conversion to whole degrees was undefined: the dataset
// is converted without the location, and the results say so.
TEST(WorkbookImporter, AnOlderWorkbooksLocationOffTheGlobeIsLeftOutWithAWarning) {
  SImport import(TestDataPath("reliability/older_workbook/older_utm_location_dms_int_overflow.aeolyx"));
  const auto results = import.Run();
  ASSERT_TRUE(results);
  ASSERT_NE(results->m_iStatus, CModResultsFileImport::STATUS_FAILED) << results->m_sErrorKey;
  ASSERT_EQ(import.workbook.GetAllDatasets().size(), 1u);
  const CLocation& location = import.workbook.GetAllDatasets().front()->m_pDataFrame->GetMetadata().m_location;
  EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UNKNOWN);
  EXPECT_EQ(location.m_DMS.m_iLatitudeDegrees, 0);
  EXPECT_EQ(location.m_DMS.m_iLongitudeDegrees, 0);
  EXPECT_TRUE(std::any_of(results->m_aWarnings.begin(), results->m_aWarnings.end(), [](const auto& warning) {
    return warning.m_sKey == "WARNING_IMPORT_LOCATION_OFF_THE_GLOBE";
  }));
}

// Older workbooks whose damage was converted unchecked, saved without a
// word and then refused at the next open (or met a conversion to int of a
// value that is not a number): each is refused with its key, or converted
// with a warning into a workbook that saves and opens again unchanged.
TEST(WorkbookImporter, DamagedOlderWorkbooksAreRefusedOrSaveAndOpenAgain) {
  CFolder folder;
  const struct {
    const char* file;
    const char* key;  // refused with it; empty: converted
    const char* detail;
    const char* warning;
  } cases[] = {
      // Mostly zeros: its step of 0 is met before its elevation.
      {"older_elevation_nan_saved_workbook_unreadable.aeolyx", "ERROR_TIME_STEP_NOT_SUPPORTED", "0 microseconds", ""},
      {"older_mast_v4_elevation_inf_saved_workbook_unreadable.aeolyx", "", "", "WARNING_IMPORT_ELEVATION_NOT_A_NUMBER"},
      {"older_mast_v4_longitude_nan_utm_zone_int_ub.aeolyx", "", "", "WARNING_IMPORT_LOCATION_OFF_THE_GLOBE"},
      {"older_mast_v4_height_nan_saved_workbook_unreadable.aeolyx", "ERROR_LFO_AEOLYX_DAMAGED",
       "a height that is not a number", ""},
      {"older_mast_v4_zero_time_step_opens_exports_empty_cannot_save.aeolyx", "ERROR_TIME_STEP_NOT_SUPPORTED",
       "0 microseconds", ""},
      // Its append choices near 2^31 keep the cautious default.
      {"older_mast_v4_append_option_int_max_signed_overflow.aeolyx", "", "", ""},
      // A flag's chain on a grid of its own that holds no step of the
      // frame: it was saved empty, and the reopened workbook lacked it.
      {"older_mast_v4_flag_chain_on_another_grid_dropped_at_reopen.aeolyx", "", "", ""},
  };
  for (const auto& c : cases) {
    SImport import(TestDataPath(std::string("reliability/older_workbook/") + c.file));
    const auto results = import.Run();
    ASSERT_TRUE(results) << c.file;
    if (*c.key != '\0') {
      ExpectRefused(import, *results, c.key, c.detail, c.file);
      continue;
    }
    EXPECT_EQ(results->m_sErrorKey, "") << c.file << ": " << results->m_sErrorDetail;
    ASSERT_EQ(import.workbook.GetAllDatasets().size(), 1u) << c.file;
    const auto warned = [&](const char* key) {
      return std::any_of(results->m_aWarnings.begin(), results->m_aWarnings.end(),
                         [key](const auto& warning) { return warning.m_sKey == key; });
    };
    if (*c.warning != '\0') {
      EXPECT_TRUE(warned(c.warning)) << c.file;
    }
    const CLocation& location = import.workbook.GetAllDatasets().front()->m_pDataFrame->GetMetadata().m_location;
    EXPECT_TRUE(std::isfinite(location.GetElevation())) << c.file;
    ExpectSavedAndReopened(import.workbook, folder.Path() + "converted.aeolyx", c.file);
  }
}

TEST(WorkbookImporter, CancellationAtAnyStepEndsCancelled) {
  // The last step runs after the datasets were made: they stay in the
  // temporary workbook, and the status tells the caller not to take them.
  for (const char* step : {"Preparing data...", "Converting data...", "Converting data... finished"}) {
    SImport import(TestDataPath("generic/mast_10min_demo.csv"));
    import.receiver->m_sCancelAt = step;
    const auto results = import.Run();
    EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_CANCELLED) << step;
    EXPECT_EQ(results->m_sErrorKey, "ERROR_IMPORT_CANCELLED") << step;
    EXPECT_FALSE(results->HasEffect());
  }
}

// Another program shortens the file while the import reads it, at any of
// its stages: the process goes on, the import ends with the key that says
// so, and the workbook keeps what it held.
TEST(WorkbookImporter, AFileShortenedWhileReadEndsWithItsKeyAndLeavesTheWorkbook) {
  CFolder folder;
  std::string text = "Timestamp,Speed,Dir\n";
  char line[64];
  for (int i = 0; i < 150'000; ++i) {
    const int minutes = i * 10;
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::days{18'262 + minutes / 1'440}}};
    std::snprintf(line, sizeof line, "%04d-%02u-%02u %02d:%02d,%d.%d,%d\n", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), minutes / 60 % 24,
                  minutes % 60, i % 25, i % 10, i % 360);
    text += line;
  }
  const std::string path = folder.Path() + "shrinking.csv";
  struct SCase {
    const char* stage;
    // The shortening runs beside the import instead of before it goes on.
    bool concurrent;
    // The new size; a few bytes less end the file within its last page.
    std::uintmax_t size;
  };
  const std::uintmax_t fewBytesLess = text.size() - 10;
  const SCase cases[] = {
      {"Detecting the delimiter...", false, 100'000},
      {"Detecting the header lines...", false, 100'000},
      {"Detecting date/time parameters...", false, 100'000},
      {"Checking for SCADA file format...", false, 100'000},
      {"Parsing text file...", false, 100'000},
      {"Parsing text file...", true, 100'000},
      {"Parsing text file...", false, fewBytesLess},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + (c.concurrent ? " (concurrently)" : "") + " to " + std::to_string(c.size));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    SImport import(path);
    SImport before(TestDataPath("generic/mast_10min_demo.csv"));
    ASSERT_TRUE(before.importer.ReadFileAddDatasetsToWorkbook(import.workbook, before.settings)->HasEffect());
    const std::vector<std::string> ids = import.workbook.GetDatasetIDs(false);
    const std::vector<float> values = import.workbook.GetFirstDataset()->m_pDataFrame->GetColumnSlots()[0]->GetValues();
    std::thread shortening;
    import.receiver->m_onStatus = [&](const std::string& status) {
      if (status != c.stage || shortening.joinable()) {
        return;
      }
      shortening = std::thread([&path, &c] { std::filesystem::resize_file(path, c.size); });
      if (!c.concurrent) {
        shortening.join();
      }
    };
    const auto results = import.Run();
    if (shortening.joinable()) {
      shortening.join();
    }
    ASSERT_TRUE(results);
    // Beside the import, the shortening may come only after the read has
    // ended (a loaded machine): then the whole file was read, every row.
    if (c.concurrent && results->m_iStatus != CModResultsFileImport::STATUS_FAILED) {
      ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
      ASSERT_EQ(import.workbook.GetDatasetIDs(false).size(), ids.size() + 1);
      const CDataset* pRead = import.workbook.GetAllDatasets().back();
      ASSERT_FALSE(pRead->m_pDataFrame->GetColumnSlots().empty());
      EXPECT_EQ(pRead->m_pDataFrame->GetColumnSlots()[0]->GetValues().size(), 150'000u);
      continue;
    }
    EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_FAILED);
    EXPECT_EQ(results->m_sErrorKey, "ERROR_MMF_FILE_SHARING_VIOLATION") << results->m_sErrorDetail;
    EXPECT_FALSE(results->HasEffect());
    EXPECT_EQ(import.workbook.GetDatasetIDs(false), ids);
    EXPECT_EQ(import.workbook.GetFirstDataset()->m_pDataFrame->GetColumnSlots()[0]->GetValues(), values);
  }
}

// One row's stamp cannot be read (a minute of 60): the stamps' format is
// found from the other rows however few the file holds, and that row alone
// is left out with a warning.
TEST(WorkbookImporter, OneUnreadableStampLeavesOneRowOutWhateverTheFileLength) {
  CFolder folder;
  for (const int rows : {5, 6, 7, 8, 12, 200}) {
    for (const bool last : {true, false}) {
      SCOPED_TRACE(std::to_string(rows) + " rows, the bad stamp " + (last ? "last" : "second"));
      std::string text = "Timestamp,Speed\n";
      char line[64];
      for (int i = 0; i < rows; ++i) {
        const int minutes = (i + 1) * 10;
        std::snprintf(line, sizeof line, "2020-01-%02d %02d:%02d,%d.5\n", 1 + minutes / 1'440, minutes / 60 % 24,
                      minutes % 60, i % 20);
        text += i == (last ? rows - 1 : 1) ? std::string("2020-01-01 00:60,4.5\n") : std::string(line);
      }
      SImport import(folder.Write("bad_stamp_" + std::to_string(rows) + (last ? "_last" : "_second") + ".csv", text));
      const auto results = import.Run();
      if (!results->HasEffect()) {
        ADD_FAILURE() << results->m_sErrorKey << " " << results->m_sErrorDetail;
        continue;
      }
      const CDataFrame& frame = *import.workbook.GetFirstDataset()->m_pDataFrame;
      EXPECT_EQ(frame.GetTimeStep(), 600'000'000);
      // Left out in the middle, the row's step stays as a missing value.
      EXPECT_EQ(frame.GetNumberOfTimeSteps(), last ? rows - 1 : rows);
      EXPECT_TRUE(std::any_of(results->m_aWarnings.begin(), results->m_aWarnings.end(), [](const auto& warning) {
        return warning.m_sKey == "WARNING_IMPORT_ROWS_WITH_UNREADABLE_TIME_STAMP_SKIPPED";
      }));
    }
  }
}

// Detection reads the detection window (the first 8 MiB and the last MiB).
// A file that is UTF-8 in its window and not beyond it (one 8-bit degree
// sign in a row of the middle, an extra field) imports as the same text
// written in UTF-8: the values, the stamps, what detection found and the
// warnings, the row with the extra field named with its sign decoded.
TEST(WorkbookImporter, ATextNotUtf8BeyondItsDetectionWindowImportsAsItsUtf8Text) {
  std::string text = "Timestamp,Speed,Direction\n";
  char line[64];
  for (int i = 0; text.size() < (std::size_t{12} << 20); ++i) {
    // Days 1 to 28 of every month: a gap at each month's end.
    const int minutes = i * 10;
    const int day = minutes / 1'440;
    std::snprintf(line, sizeof line, "%d-%02d-%02d %02d:%02d,%d.%d,%d\n", 2000 + day / 336, 1 + day / 28 % 12,
                  1 + day % 28, minutes / 60 % 24, minutes % 60, i % 25, i % 10, i % 360);
    text += line;
    if (i == 380'000) {
      // Past 9.5 MiB, before the last MiB.
      text.insert(text.size() - 1, ",\xB0" "C");
    }
  }
  ASSERT_GT(text.find('\xB0'), std::size_t{9} << 20);
  ASSERT_LT(text.find('\xB0'), text.size() - (std::size_t{1} << 20));
  std::string utf8 = text;
  utf8.replace(utf8.find('\xB0'), 1, "\xC2\xB0");
  CFolder windows1252Folder;
  CFolder utf8Folder;
  SImport windows1252(windows1252Folder.Write("mast.csv", text));
  SImport expected(utf8Folder.Write("mast.csv", utf8));
  const auto results = windows1252.Run();
  const auto expectedResults = expected.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  ASSERT_TRUE(expectedResults->HasEffect()) << expectedResults->m_sErrorKey;
  const CTextFileReadSettings& settings = results->m_textFileReadSettings;
  const CTextFileReadSettings& expectedSettings = expectedResults->m_textFileReadSettings;
  EXPECT_EQ(settings.m_cDelimiter.value, expectedSettings.m_cDelimiter.value);
  EXPECT_EQ(settings.m_eFileType.value, expectedSettings.m_eFileType.value);
  EXPECT_EQ(settings.m_eNumberStyle.value, expectedSettings.m_eNumberStyle.value);
  EXPECT_TRUE(settings.m_dateTimeConfiguration.value == expectedSettings.m_dateTimeConfiguration.value);
  EXPECT_EQ(results->m_aWarnings, expectedResults->m_aWarnings);
  EXPECT_TRUE(std::any_of(results->m_aWarnings.begin(), results->m_aWarnings.end(), [](const auto& warning) {
    return warning.m_sDetail.find(",\xC2\xB0" "C") != std::string::npos;
  }));
  // Its text was checked beside detection, then detected again once
  // decoded: twice the SCADA check.
  const auto scadaChecks = [](const SImport& import) {
    return std::count(import.receiver->m_asTexts.begin(), import.receiver->m_asTexts.end(),
                      "Checking for SCADA file format...");
  };
  EXPECT_EQ(scadaChecks(windows1252), 2 * scadaChecks(expected));
  const CDataFrame& frame = *windows1252.workbook.GetFirstDataset()->m_pDataFrame;
  const CDataFrame& expectedFrame = *expected.workbook.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(Stamp(frame.GetReferenceDate()), Stamp(expectedFrame.GetReferenceDate()));
  EXPECT_EQ(frame.GetTimeStep(), expectedFrame.GetTimeStep());
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), expectedFrame.GetNumberOfTimeSteps());
  ASSERT_EQ(frame.GetColumnSlots().size(), expectedFrame.GetColumnSlots().size());
  for (std::size_t i = 0; i < frame.GetColumnSlots().size(); ++i) {
    EXPECT_EQ(frame.GetColumnSlots()[i]->GetID(), expectedFrame.GetColumnSlots()[i]->GetID());
    EXPECT_EQ(frame.GetColumnSlots()[i]->GetValues(), expectedFrame.GetColumnSlots()[i]->GetValues());
  }
}

TEST(WorkbookImporter, SameFileTwiceGetsTwoDatasetIDsAndLeavesTheLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  CWorkbook workbook;
  for (int i = 0; i < 2; ++i) {
    SImport import(TestDataPath("generic/mast_10min_demo.csv"));
    const auto results = import.importer.ReadFileAddDatasetsToWorkbook(workbook, import.settings);
    EXPECT_TRUE(results->HasEffect());
  }
  const auto ids = workbook.GetDatasetIDs(false);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

TEST(WorkbookImporter, SmallFileWithDecimalCommasAndOddLabels) {
  CFolder folder;
  std::string text = "Date;W;  Speed 60 ;Temp\r\n";
  for (int i = 0; i < 30; ++i) {
    const int minutes = i * 10;
    char line[96];
    std::snprintf(line, sizeof line, "2020-05-01 %02d:%02d;%d,5;%d,25;12,%d\r\n", minutes / 60, minutes % 60, i, i,
                  i % 10);
    text += line;
  }
  SImport import(folder.Write(" .mast one .csv", text));
  const auto results = import.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  const CDataset& dataset = *import.workbook.GetFirstDataset();
  EXPECT_EQ(dataset.m_sDatasetID, "mast one");
  const CDataFrame& frame = *dataset.m_pDataFrame;
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 30);
  EXPECT_EQ(frame.GetTimeStep(), 600'000'000);
  // The file's three columns, then the calculated columns the frame makes
  // from them.
  ASSERT_EQ(frame.GetColumnSlots().size(), 5u);
  for (std::size_t i = 0; i < frame.GetColumnSlots().size(); ++i) {
    EXPECT_EQ(frame.GetColumnSlots()[i]->IsCalculated(), i >= 3) << frame.GetColumnSlots()[i]->GetID();
  }
  // A label of one character, or one with blanks around it, is not an ID
  // as it stands.
  for (const auto& column : frame.GetColumnSlots()) {
    EXPECT_GE(column->GetID().size(), 2u) << column->GetID();
    EXPECT_EQ(utilities::Trim(column->GetID()), column->GetID());
  }
  EXPECT_FLOAT_EQ(frame.GetColumnSlots()[0]->GetValues()[3], 3.5f);
  EXPECT_FLOAT_EQ(frame.GetColumnSlots()[1]->GetValues()[29], 29.25f);
  EXPECT_EQ(results->m_textFileReadSettings.m_eNumberStyle.value, shared_constants::ENumberStyle::EUROPEAN);
}

TEST(WorkbookImporter, CollectedExceptionsBecomeWarningsOfTheResults) {
  SImport import(TestDataPath("generic/mast_10min_demo.csv"));
  import.receiver->AddException(callbacks::general_exception("WARNING_SOMETHING", std::string("first")));
  import.receiver->AddException(callbacks::general_exception("not a key", std::string()));
  import.receiver->AddException(callbacks::general_exception("ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE", std::string()));
  const auto results = import.Run();
  EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
  EXPECT_EQ(results->m_aWarnings,
            (std::vector<SErrorOrWarningMessage>{{"WARNING_SOMETHING", "first"},
                                                 {"WARNING_IMPORT_PROCESS_CAUSED_EXCEPTIONS", ""},
                                                 // the file has no pressure column
                                                 {"WARNING_IMPORT_AIR_DENSITY_FROM_STANDARD_PRESSURE",
                                                  "mast_10min_demo: Air Density"}}));
  EXPECT_FALSE(import.receiver->HasExceptions());
}

TEST(WorkbookImporter, WholeNumbersAreReadWithTheDecimalPoint) {
  CFolder folder;
  std::string text = "Time,A1,B2\n";
  for (int i = 0; i < 12; ++i) {
    text += "2021-02-03 0" + std::to_string(i / 6) + ":" + std::to_string(i % 6) + "0," + std::to_string(i) + "," +
            std::to_string(100 + i) + "\n";
  }
  SImport import(folder.Write("whole.csv", text));
  const auto results = import.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  EXPECT_EQ(results->m_textFileReadSettings.m_eNumberStyle.value, shared_constants::ENumberStyle::WESTERN);
  const CDataFrame& frame = *import.workbook.GetFirstDataset()->m_pDataFrame;
  ASSERT_EQ(frame.GetColumnSlots().size(), 2u);
  EXPECT_FLOAT_EQ(frame.GetColumnSlots()[1]->GetValues()[11], 111.0f);
}

// The user's favourite flag rules live in a folder of the preferences.
class CFavouriteRulesPreferences final : public IEngineLibUserPreferences {
 public:
  explicit CFavouriteRulesPreferences(std::string folder) : m_sFolder(std::move(folder)) { SetUserPreferences(this); }
  ~CFavouriteRulesPreferences() override { SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "ana"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::string GetFavoriteFlagRulesFolder() const override { return m_sFolder; }

 private:
  std::string m_sFolder;
};

TEST(WorkbookImporter, ANewDatasetTakesTheFavouriteFlagRules) {
  CFolder folder;
  CFlagRuleDefinition rule;
  rule.m_sName = "Gusts";
  rule.m_idFlag = "Gust";
  CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
  criterion.m_eComparison = EComparison::GREATER_THAN;
  criterion.m_fParameter1 = 30.0f;
  criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", "A1"));
  rule.SetColumnsToFlag({"A1"});
  const CFlag gust("Gust", 0x00ffff, true, false, "a gust");
  ASSERT_TRUE(rule.ExportXMLFile(folder.Path() + "Gusts.xml", &gust));
  CFavouriteRulesPreferences preferences(folder.Path());

  std::string text = "Time,A1\n";
  for (int i = 0; i < 6; ++i) {
    text += "2021-02-03 00:" + std::to_string(i) + "0," + std::to_string(i) + "\n";
  }
  SImport import(folder.Write("gusts.csv", text));
  ASSERT_TRUE(import.Run()->HasEffect());
  const CDataset& dataset = *import.workbook.GetFirstDataset();
  ASSERT_EQ(dataset.m_flagRuleManager.m_aRules.size(), 1u);
  EXPECT_EQ(dataset.m_flagRuleManager.m_aRules[0].m_sName, "Gusts");
  EXPECT_EQ(dataset.m_flagRuleManager.m_aRules[0].m_iFamilyID, 16);
  const CFlag* flag = dataset.m_pDataFrame->GetFlagManager().FindFlag("Gust");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->m_sDescription, "a gust");
}

// The lidar's error codes are flagged as invalid data right after import;
// 9990 is a value like any other.
TEST(WorkbookImporter, ZephIRErrorCodesAreFlaggedInvalid) {
  CFolder folder;
  const char* speeds[] = {"7.5", "9988", "9990", "7.7", "9999", "8.1", "8.0", "7.9"};
  const char* directions[] = {"181", "183", "9999", "185", "186", "9989", "187", "188"};
  std::string text =
      "ZephIR 300 export\nSerial: 123\n"
      "Reference,Time and Date,Horizontal wind speed (m/s) at 91m,Wind direction (deg) at 91m\n";
  for (int i = 0; i < 8; ++i) {
    text += std::to_string(i + 1) + ",01/05/2021 0" + std::to_string(i / 6) + ":" + std::to_string(i % 6) + "0," +
            speeds[i] + "," + directions[i] + "\n";
  }
  SImport import(folder.Write("lidar.csv", text));
  const auto results = import.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  EXPECT_EQ(results->m_textFileReadSettings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::ZEPHIR_TEXT));
  CDataset& dataset = *import.workbook.GetFirstDataset();
  const CDataFrame& frame = *dataset.m_pDataFrame;
  const std::string invalid = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  ASSERT_FALSE(invalid.empty());
  std::map<std::string, std::string> flagged;
  for (const auto& column : frame.GetColumnSlots()) {
    const CSegmentChain* chain = column->GetFlaggedSegments().FindChain(invalid);
    flagged[column->GetID()] = chain != nullptr ? chain->ToIndexText() : "";
  }
  // The power density computed from the error codes carries their flag, so
  // that no reader takes it; the density reads no flagged input.
  EXPECT_EQ(flagged, (std::map<std::string, std::string>{{"Horizontal wind speed (m/s) at 91m", "1|4"},
                                                         {"Wind direction  at 91m", "2|5"},
                                                         {"Reference", ""},
                                                         {"Air Density", ""},
                                                         {"Horizontal wind speed (m/s) at 91m WPD", "1|4"}}));
  // The import and the flags are the dataset's two revisions.
  ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 2u);
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.back().m_iSettingsKind, MOD_KIND_EXECUTE_FLAG_RULES);
  const std::vector<std::string>& texts = import.receiver->m_asTexts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Automatically flagged 4 data points"), texts.end());
}

TEST(WorkbookImporter, AnAisListOfAnotherLengthIsAppliedAsFarAsItReaches) {
  SImport import(TestDataPath("generic/mast_10min_demo.csv"));
  std::vector<SColumnMetaDataForXML> columns(2);
  columns[1].m_ofHeight = 81.0f;
  import.settings.m_vColumns.Set(columns, EHowValueZidSet::BY_USER);
  const auto results = import.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
  const auto warning = std::find_if(results->m_aWarnings.begin(), results->m_aWarnings.end(), [](const auto& w) {
    return w.m_sKey == "WARNING_IMPORT_FOUND_AIS_FILE_THAT_FIT_POORLY";
  });
  ASSERT_NE(warning, results->m_aWarnings.end());
  EXPECT_EQ(warning->m_sDetail,
            "The AIS file specified a different number of columns than the imported data file contained");
  const CDataColumn* speed = import.workbook.GetFirstDataset()->m_pDataFrame->FindColumnByID("Spd80mN");
  ASSERT_NE(speed, nullptr);
  EXPECT_FLOAT_EQ(speed->GetHeight(), 81.0f);
}

TEST(WorkbookImporter, APrescribedFileTypeSurvivesDetection) {
  // The export names its logger among its histories: the format is found,
  // or the user chooses it.
  const std::string path = TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt");
  SImport plain(path);
  ASSERT_TRUE(plain.Run()->HasEffect());
  EXPECT_EQ(plain.settings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::NRG_SYMPRO));
  EXPECT_NE(plain.settings.m_eFileType.how_value_zid_set, EHowValueZidSet::BY_USER);

  SImport prescribed(path);
  const auto type = static_cast<std::int32_t>(EFileTypes::NRG_SYMPRO);
  prescribed.settings.m_eFileType.Set(type, EHowValueZidSet::BY_USER);
  const auto results = prescribed.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
  EXPECT_EQ(results->m_textFileReadSettings.m_eFileType.value, type);
  EXPECT_EQ(results->m_textFileReadSettings.m_eFileType.how_value_zid_set, EHowValueZidSet::BY_USER);
  // The file's 63 columns and 9 calculated ones: the air density and a
  // turbulence intensity and a power density for each of the four speeds.
  // The format reads the gusts as maxima, which get no power density.
  EXPECT_EQ(prescribed.workbook.GetFirstDataset()->m_pDataFrame->GetColumnSlots().size(), 72u);
  EXPECT_TRUE(prescribed.workbook.GetFirstDataset()->m_pDataFrame->IsConsistent());
}

// A type whose format is not built yet is never guessed, and naming one
// fails before the file is read, whoever named it: the user, or the
// settings file kept beside the data file.
TEST(WorkbookImporter, ATypeWithoutItsFormatFailsWithTheNotAvailableKey) {
  const std::string path = TestDataPath("generic/mast_10min_demo.csv");
  SImport detected(path);
  ASSERT_TRUE(detected.Run()->HasEffect());
  EXPECT_EQ(detected.settings.m_eFileType.value, 0);

  // An identifier that no format has.
  SImport prescribed(path);
  prescribed.settings.m_eFileType.Set(99, EHowValueZidSet::BY_USER);
  const auto results = prescribed.Run();
  EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  EXPECT_EQ(results->m_sErrorKey, "ERROR_IMPORT_FILE_TYPE_NOT_AVAILABLE");
  EXPECT_EQ(results->m_sErrorDetail, "No reader for the file type 99.");
  EXPECT_TRUE(prescribed.workbook.GetAllDatasets().empty());
}

TEST(WorkbookImporter, AnOlderWorkbookIsNotReadAsText) {
  CFolder folder;
  // Text behind an older workbook's product word: no older workbook or MCP
  // file can be read from it.
  const std::string content = std::string("\x07") + "Aeolyte" + "Time,Speed\n2020-01-01 00:00,5\n2020-01-01 00:10,6\n";
  // A whole older workbook, which opens into a dataset, and an MCP file
  // naming it and a missing one, which opens into the dataset of the
  // workbook it found.
  namespace lt = LegacyFileOpen::testing;
  const std::string older = lt::Container(lt::WorkbookBytes(lt::ConvertibleWorkbookContents()));
  const std::string mcp = lt::McpFileBytes(11, {".\\older.aeolyx"}, {".\\gone.aeolyx"});
  const struct {
    const char* name;
    const std::string& bytes;
    const char* key;
    std::size_t warnings;
  } cases[] = {
      {"site.aeolyx", content, "ERROR_LFO_AEOLYX_DAMAGED", 0},
      {"site.aeolyxMCP", content, "ERROR_LFO_AEOLYXMCP_UNKNOWN_ARCHIVE_FORMAT", 0},
      {"older.aeolyx", older, "", 0},
      {"older.aeolyxMCP", mcp, "", 1},
  };
  for (const auto& c : cases) {
    SImport import(folder.Write(c.name, c.bytes));
    const auto results = import.Run();
    const bool fails = *c.key != '\0';
    EXPECT_EQ(results->m_iStatus == CModResultsFileImport::STATUS_FAILED, fails) << c.name;
    EXPECT_EQ(results->m_sErrorKey, c.key) << c.name;
    EXPECT_EQ(import.workbook.GetAllDatasets().size(), fails ? 0U : 1U) << c.name;
    // Each workbook an MCP file names but that could not be opened is named.
    ASSERT_EQ(results->m_aWarnings.size(), c.warnings) << c.name;
    if (c.warnings > 0) {
      EXPECT_EQ(results->m_aWarnings[0].m_sKey, "WARNING_IMPORT_COULD_NOT_OPEN_AEOLYX_FILE_DURING_AEOLYXMCP_IMPORT");
      EXPECT_TRUE(results->m_aWarnings[0].m_sDetail.ends_with("gone.aeolyx")) << results->m_aWarnings[0].m_sDetail;
    }
  }
}

}  // namespace
