// The combined-data, RSD calibration and WRA exports of the bundled mast
// files, read back with Python's csv module (testdata/readback/
// export_table.py): headings with the datasets' nicknames before the
// labels, rows by the inclusion criterion, values against the frames
// resampled onto the hourly export grid, quality codes by flag IDs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_table_read_back.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::SplitFields;
using testing::HasPython;
using testing::ReadBack;
using testing::SReadBack;
using testing::TestDataPath;

class ExportedMastFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasPython()) {
      GTEST_SKIP() << "python3 is not installed";
    }
    m_folder = fs::temp_directory_path() / ("aeolyte_exported_mast_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv"), TestDataPath("campbell/toa5_mast_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    m_asDatasets = {m_workbook.m_apDatasets[0]->m_sDatasetID, m_workbook.m_apDatasets[1]->m_sDatasetID};
    m_settings.m_asDatasetIDs = m_asDatasets;
    m_settings.m_sFileName = (m_folder / "export.txt").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::int32_t Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    return exporter.ExportToTextFile(false, nullptr);
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  std::vector<std::string> m_asDatasets;
  SFileExportSettings m_settings;
};

TEST_F(ExportedMastFiles, CombinedAndRSDTablesOnAnHourlyStep) {
  const std::vector<TriKey> keys = {{m_asDatasets[0], "", "Spd80mN"},
                                    {m_asDatasets[0], "", "Dir78mS"},
                                    {m_asDatasets[0], "", "T2m"},
                                    {m_asDatasets[1], "", "Spd80mN"},
                                    {m_asDatasets[1], "", "Spd80mNStd"}};
  m_settings.m_oakColumnsToExport = keys;
  m_settings.m_iExportTimeStepInMinutes = 60;
  // The columns as the export takes them, and what they hold at its rows
  // (no flags: every valid value is written).
  CWorkbookExporter exporter(m_workbook, m_settings);
  std::vector<const CDataColumn*> hourly;
  for (const TriKey& key : keys) {
    hourly.push_back(exporter.GetExportColumn(key));
    ASSERT_NE(hourly.back(), nullptr) << key.m_sColumnID;
    ASSERT_EQ(hourly.back()->GetTimeStep(), kMicrosecondsPerHour);
  }
  const std::size_t rows = 33;  // 9 January 15:00 to 10 January 23:00
  std::size_t rowsWithSome = 0;
  std::size_t rowsWithAll = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    std::size_t valid = 0;
    for (const CDataColumn* column : hourly) {
      valid += column->GetValues().at(r) != MissingValue ? 1 : 0;
    }
    rowsWithSome += valid > 0 ? 1 : 0;
    rowsWithAll += valid == hourly.size() ? 1 : 0;
  }
  for (const EExportKind kind : {EExportKind::COMBINED_DATA, EExportKind::RSD_CALIBRATION}) {
    SCOPED_TRACE(static_cast<int>(kind));
    m_settings.m_eFormat = kind;
    m_settings.m_eTimeStepInclusionCriterion = ETimeStepInclusionCriterion::ALL_TIME_STEPS;
    ASSERT_EQ(Export(), kExportSucceeded);
    const SReadBack table = ReadBack(m_settings.m_sFileName, "tab");
    ASSERT_EQ(table.m_asHeading.size(), keys.size() + 1);
    EXPECT_EQ(table.m_asHeading[0], kind == EExportKind::COMBINED_DATA ? "Timestamp (UTC)" : "Timestamp");
    EXPECT_EQ(table.m_nRows, rows);
    for (std::size_t c = 0; c < keys.size(); ++c) {
      const std::string nickname = m_workbook.GetDataset(keys[c].m_sDatasetID)->m_pDataFrame->GetMetadata().m_sNickname;
      ASSERT_FALSE(nickname.empty());
      EXPECT_EQ(table.m_asHeading[c + 1].rfind(nickname + "~", 0), 0u) << table.m_asHeading[c + 1];
      std::size_t count = 0;
      double sum = 0.0;
      for (std::size_t r = 0; r < rows; ++r) {
        const float value = hourly[c]->GetValues()[r];
        if (value != MissingValue) {
          ++count;
          sum += value;
        }
      }
      EXPECT_EQ(table.m_aColumns.at(c + 1).first, count) << keys[c].m_sColumnID;
      // Each value rounded to the column's decimals, or to five significant
      // digits without them.
      const std::int32_t decimals = hourly[c]->GetPreferredUnits();
      const double rounding = decimals >= 1 ? 0.5 * std::pow(10.0, -decimals) * static_cast<double>(count)
                                            : 1e-4 * std::fabs(sum);
      EXPECT_NEAR(table.m_aColumns.at(c + 1).second, sum, rounding + 1e-6) << keys[c].m_sColumnID;
    }
    for (const auto& [criterion, expected] :
         {std::pair{ETimeStepInclusionCriterion::CONTAINING_SOME_DATA, rowsWithSome},
          std::pair{ETimeStepInclusionCriterion::CONTAINING_ALL_DATA, rowsWithAll}}) {
      m_settings.m_eTimeStepInclusionCriterion = criterion;
      ASSERT_EQ(Export(), kExportSucceeded);
      EXPECT_EQ(ReadBack(m_settings.m_sFileName, "tab").m_nRows, expected) << static_cast<int>(criterion);
    }
  }
  EXPECT_EQ(rowsWithSome, 31u);
}

// Flags on the first file's speed and direction at chosen steps, and the
// codes read back from the WRA table (rows from 9 January 00:00; the data
// start at row 93, 15:30).
TEST_F(ExportedMastFiles, WRAQualityCodesByFlagIDs) {
  CDataFrame& frame = *m_workbook.GetDataset(m_asDatasets[0])->m_pDataFrame;
  CDataColumn* speed = frame.FindColumnByID("Spd80mN");
  CDataColumn* direction = frame.FindColumnByID("Dir78mS");
  const struct {
    CDataColumn* m_pColumn;
    std::int64_t m_nStep;
    std::vector<std::string> m_asFlags;
    const char* m_sCode;
  } cases[] = {
      {speed, 10, {"Icing"}, "-991"},
      {speed, 11, {"Tower shading", "Icing"}, "-991"},
      {speed, 12, {"synthesized"}, "0"},
      {speed, 13, {"Checked"}, "-1"},
      {speed, 14, {}, "0"},
      {speed, 2, {}, "-999"},  // a gap in the file: missing without a flag
      {direction, 14, {"Tower shading"}, "-993"},
      {direction, 15, {"Sensor failure"}, "-997"},
  };
  for (const auto& c : cases) {
    for (const std::string& flag : c.m_asFlags) {
      frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(flag, 0, true, false, ""));
      testing::SetFlag(*c.m_pColumn, flag, c.m_nStep, c.m_nStep);
    }
  }
  m_settings.m_eFormat = EExportKind::WRA;
  m_settings.m_asDatasetIDs = {m_asDatasets[0]};
  m_settings.m_cDelimiter = ',';
  ASSERT_EQ(Export(), kExportSucceeded);
  std::vector<std::size_t> wanted{0};
  for (const auto& c : cases) {
    wanted.push_back(93 + static_cast<std::size_t>(c.m_nStep));
  }
  const SReadBack table = ReadBack(m_settings.m_sFileName, ",", wanted);
  EXPECT_EQ(table.m_nRows, 288u);  // 9 and 10 January
  const auto flagField = [&table](const CDataColumn* column) {
    const auto at = std::find(table.m_asHeading.begin(), table.m_asHeading.end(), column->GetLabel(false) + " Flag");
    return static_cast<std::size_t>(at - table.m_asHeading.begin());
  };
  for (const auto& c : cases) {
    const std::vector<std::string>& row = table.m_mapRows.at(93 + static_cast<std::size_t>(c.m_nStep));
    EXPECT_EQ(row.at(flagField(c.m_pColumn)), c.m_sCode) << c.m_pColumn->GetID() << " step " << c.m_nStep;
  }
  EXPECT_EQ(table.m_mapRows.at(0).at(flagField(speed)), "-996");  // before the data
}

}  // namespace
}  // namespace aeolyx_engine_lib
