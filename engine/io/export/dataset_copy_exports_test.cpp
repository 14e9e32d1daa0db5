// The exports that copy datasets: a new workbook file of chosen datasets
// (opened again as a new user would), the representative-year table and
// the XML for regression, from the bundled mast files.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_table_read_back.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/mast_file_parts_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {
namespace {

using testing::TestDataPath;

class DatasetCopyExports : public ::testing::Test {
 protected:
  void SetUp() override { m_settings.m_sFileName = m_parts.GetFolder() + "export.out"; }

  void Import(const std::vector<std::string>& paths) {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = paths;
    AddDataToWorkbook(m_workbook, request, {});
    ASSERT_EQ(m_workbook.m_apDatasets.size(), paths.size());
  }
  std::int32_t Export(EExportKind kind, bool preview = false) {
    m_settings.m_eFormat = kind;
    CWorkbookExporter exporter(m_workbook, m_settings);
    return exporter.ExportToTextFile(preview, nullptr);
  }
  std::unique_ptr<CWorkbook> OpenCopy() const {
    return OpenWorkbookFile(m_settings.m_sFileName, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo()));
  }
  std::string Text(const std::string& expression) const {
    return testing::XPathText(m_settings.m_sFileName, "string(" + expression + ")");
  }

  testing::CMastFileParts m_parts{"aeolyte_dataset_copy_"};
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
};

TEST_F(DatasetCopyExports, WorkbookFileHoldsTheChosenDatasetsOnly) {
  Import({TestDataPath("generic/mast_10min_demo.csv"), TestDataPath("campbell/toa5_mast_demo.csv")});
  CDataset& mast = *m_workbook.m_apDatasets[0];
  CDataset& toa5 = *m_workbook.m_apDatasets[1];
  mast.m_flagRuleManager.AddRule(CFlagRuleDefinition());
  ASSERT_FALSE(mast.m_revisionStack.m_aRevisions.empty());

  // Without history and flag rules, on the datasets' own step; an ID that
  // names nothing is passed over.
  m_settings.m_asDatasetIDs = {toa5.m_sDatasetID, "Nope", mast.m_sDatasetID};
  m_settings.m_bRetainDocHistory = false;
  m_settings.m_bRetainFlagRules = false;
  ASSERT_EQ(Export(EExportKind::AEOLYX), kExportSucceeded);
  std::unique_ptr<CWorkbook> copy = OpenCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetDatasetIDs(false), (std::vector<std::string>{toa5.m_sDatasetID, mast.m_sDatasetID}));
  for (const CDataset* source : {&toa5, &mast}) {
    SCOPED_TRACE(source->m_sDatasetID);
    const CDataset& copied = *copy->GetDataset(source->m_sDatasetID);
    EXPECT_TRUE(copied.m_revisionStack.m_aRevisions.empty());
    EXPECT_TRUE(copied.m_flagRuleManager.m_aRules.empty());
    ASSERT_EQ(copied.m_pDataFrame->GetColumnIDs(), source->m_pDataFrame->GetColumnIDs());
    EXPECT_EQ(copied.m_pDataFrame->GetNumberOfTimeSteps(), source->m_pDataFrame->GetNumberOfTimeSteps());
    for (const std::string& id : source->m_pDataFrame->GetColumnIDs()) {
      EXPECT_EQ(copied.m_pDataFrame->FindColumnByID(id)->GetValues(),
                source->m_pDataFrame->FindColumnByID(id)->GetValues())
          << id;
    }
  }

  // With history and rules, resampled to hours.
  m_settings.m_asDatasetIDs = {mast.m_sDatasetID};
  m_settings.m_bRetainDocHistory = true;
  m_settings.m_bRetainFlagRules = true;
  m_settings.m_iExportTimeStepInMinutes = 60;
  ASSERT_EQ(Export(EExportKind::AEOLYX), kExportSucceeded);
  copy = OpenCopy();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetDatasetIDs(false), std::vector<std::string>{mast.m_sDatasetID});
  const CDataset& hourly = *copy->GetDataset(mast.m_sDatasetID);
  EXPECT_EQ(hourly.m_pDataFrame->GetTimeStep(), kMicrosecondsPerHour);
  EXPECT_EQ(hourly.m_revisionStack.m_aRevisions.size(), mast.m_revisionStack.m_aRevisions.size());
  EXPECT_EQ(hourly.m_flagRuleManager.m_aRules.size(), 1u);
  // The grid counts hours from midnight, so hour k holds the ten-minute
  // steps 6k - 3 to 6k + 2 of the mast (from 15:30): the first full hour is
  // their mean.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(hourly.m_pDataFrame->GetReferenceDate()), "2016-01-09T15:00");
  const std::vector<float>& tenMinutes = mast.m_pDataFrame->FindColumnByID("Spd80mN")->GetValues();
  const std::vector<float>& hours = hourly.m_pDataFrame->FindColumnByID("Spd80mN")->GetValues();
  bool compared = false;
  for (std::size_t k = 1; !compared && 6 * k + 2 < tenMinutes.size(); ++k) {
    float sum = 0.0f;
    std::size_t valid = 0;
    for (std::size_t i = 6 * k - 3; i <= 6 * k + 2; ++i) {
      valid += tenMinutes[i] != MissingValue ? 1 : 0;
      sum += tenMinutes[i];
    }
    if (valid == 6) {
      EXPECT_NEAR(hours.at(k), sum / 6.0f, 1e-4f) << k;
      compared = true;
    }
  }
  EXPECT_TRUE(compared);

  // No preview of a file the writer makes itself.
  m_settings.m_sFileName = m_parts.GetFolder() + "preview.aeolyx";
  EXPECT_EQ(Export(EExportKind::AEOLYX, true), kExportFailed);
  EXPECT_FALSE(file_functions::FileExists(m_settings.m_sFileName));
}

TEST_F(DatasetCopyExports, RepresentativeYearTable) {
  CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-02-28T23:40:00Z", 4);
  CDataFrame& frame = *dataset.m_pDataFrame;
  testing::AddValueColumn(frame, "P", {1013.25f, MissingValue, 1234567.5f, -0.5f});
  testing::AddValueColumn(frame, "Q", {1, 2, 3, 4}).SetTextProperty(CDataColumn::UNITS_LABEL, "");
  m_settings.m_asDatasetIDs = {"M1"};
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "P"}, {"Other", "", "Q"}, {"M1", "", "Q"}};
  m_settings.m_sMissingDataIndicator = "NA";
  ASSERT_EQ(Export(EExportKind::REPRESENTATIVE_YEAR), kExportSucceeded);
  const std::vector<std::string> lines = testing::SplitLines(testing::ReadTextFile(m_settings.m_sFileName));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "");
  const CDataColumn& pressure = *frame.FindColumnByID("P");
  const CDataColumn& other = *frame.FindColumnByID("Q");
  EXPECT_EQ(lines[1], "Month\tDay\tTime\t" + pressure.GetLabel(false) + " (m/s)\t" + other.GetLabel(false));
  const std::int32_t d = CDataColumnSpy(&pressure).GetDisplayDecimalPlaces();
  const std::int32_t e = CDataColumnSpy(&other).GetDisplayDecimalPlaces();
  // Plain numbers, never grouped, and the missing-data text.
  const std::vector<std::string> expected = {
      "02\t28\t23:40\t" + utilities::FormatFixed(1013.25, d) + "\t" + utilities::FormatFixed(1, e),
      "02\t28\t23:50\tNA\t" + utilities::FormatFixed(2, e),
      "03\t01\t00:00\t" + utilities::FormatFixed(1234567.5, d) + "\t" + utilities::FormatFixed(3, e),
      "03\t01\t00:10\t" + utilities::FormatFixed(-0.5, d) + "\t" + utilities::FormatFixed(4, e)};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i + 2], expected[i]);
    EXPECT_EQ(lines[i + 2].find(','), std::string::npos) << lines[i + 2];
  }

  // The time of day as finely as the grid needs.
  const struct {
    const char* m_sStart;
    std::int64_t m_nStep;
    const char* m_sSecond;
  } grids[] = {
      {"2021-06-01T12:00:00Z", kMicrosecondsPerHour, "06\t01\t13:00"},
      {"2021-06-01T12:00:00Z", 30 * kMicrosecondsPerSecond, "06\t01\t12:00:30"},
      {"2021-06-01T12:00:00Z", 250000, "06\t01\t12:00:00.250000"},
  };
  for (const auto& grid : grids) {
    testing::SetGrid(frame, grid.m_sStart, grid.m_nStep, 4);
    frame.ClearCache(0);
    ASSERT_EQ(Export(EExportKind::REPRESENTATIVE_YEAR), kExportSucceeded);
    const std::vector<std::string> rows = testing::SplitLines(testing::ReadTextFile(m_settings.m_sFileName));
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[3].substr(0, rows[3].find('\t', 6)), grid.m_sSecond) << grid.m_nStep;
  }

  // The first key must name a column.
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"Other", "", "Q"}, {"M1", "", "Q"}};
  EXPECT_EQ(Export(EExportKind::REPRESENTATIVE_YEAR), kExportFailed);
}

// The export's flag selection decides which steps hold a value; the others
// hold the missing-data text. Read back with Python's csv module.
TEST_F(DatasetCopyExports, RepresentativeYearWritesWhatTheFlagSelectionLetsThrough) {
  if (!testing::HasPython()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-02-28T23:40:00Z", 4);
  CDataColumn& column = testing::AddValueColumn(*dataset.m_pDataFrame, "P", {1.0f, 2.0f, 3.0f, 4.0f});
  testing::SetFlag(column, "Icing", 0, 0);  // left out of calculations
  testing::SetFlag(column, "Check", 1, 1);  // counts in calculations
  m_settings.m_asDatasetIDs = {"M1"};
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "P"}};
  m_settings.m_sMissingDataIndicator = "NA";
  const std::int32_t d = CDataColumnSpy(&column).GetDisplayDecimalPlaces();
  const auto value = [d](double v) { return utilities::FormatFixed(v, d); };
  struct SCase {
    const char* m_sName;
    std::set<std::string> m_setIncluded;
    std::set<std::string> m_setExcluded;
    std::vector<std::string> m_asValues;
  };
  const std::vector<SCase> cases = {
      {"the flags' own switches", {}, {}, {"NA", value(2), value(3), value(4)}},
      {"Icing taken in, Check and unflagged data left out", {"Icing"}, {"Check"}, {value(1), "NA", "NA", "NA"}},
      {"unflagged data and Check", {"<Unflagged data>", "Check"}, {"Icing"}, {"NA", value(2), value(3), value(4)}},
      {"a flag on no step alone", {"Hold"}, {}, {"NA", "NA", "NA", "NA"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    m_settings.m_setIncludedFlagIDs = c.m_setIncluded;
    m_settings.m_setExcludedFlagIDs = c.m_setExcluded;
    ASSERT_EQ(Export(EExportKind::REPRESENTATIVE_YEAR), kExportSucceeded);
    const testing::SReadBack table = testing::ReadBack(m_settings.m_sFileName, "tab", {0, 1, 2, 3}, "Month");
    ASSERT_EQ(table.m_asHeading.size(), 4u);
    ASSERT_EQ(table.m_nRows, 4u);
    for (std::size_t row = 0; row < 4; ++row) {
      ASSERT_EQ(table.m_mapRows.at(row).size(), 4u);
      EXPECT_EQ(table.m_mapRows.at(row)[3], c.m_asValues[row]) << "row " << row;
    }
  }
}

TEST_F(DatasetCopyExports, RepresentativeYearPreviewStopsAtAThousandLines) {
  CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2021-01-01T00:00:00Z", 1100);
  testing::AddValueColumn(*dataset.m_pDataFrame, "P", std::vector<float>(1100, 5.0f));
  m_settings.m_asDatasetIDs = {"M1"};
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "P"}};
  ASSERT_EQ(Export(EExportKind::REPRESENTATIVE_YEAR, true), kExportSucceeded);
  EXPECT_EQ(testing::SplitLines(testing::ReadTextFile(m_settings.m_sFileName)).size(), 1002u);
  ASSERT_EQ(Export(EExportKind::REPRESENTATIVE_YEAR), kExportSucceeded);
  EXPECT_EQ(testing::SplitLines(testing::ReadTextFile(m_settings.m_sFileName)).size(), 1102u);
}

TEST_F(DatasetCopyExports, RegressionXMLDescribesTheFrame) {
  const std::string first = m_parts.Write("part_a.csv", 1, 100);
  Import({first});
  CDataset& dataset = *m_workbook.m_apDatasets[0];
  const CDataFrame& frame = *dataset.m_pDataFrame;
  m_settings.m_asDatasetIDs = {dataset.m_sDatasetID};
  ASSERT_EQ(Export(EExportKind::XML_FOR_REGRESSION), kExportSucceeded);
  ASSERT_TRUE(testing::IsWellFormedXML(m_settings.m_sFileName)) << testing::ReadTextFile(m_settings.m_sFileName);
  const struct {
    const char* m_sPath;
    std::string m_sExpected;
  } cases[] = {
      {"count(/virarurar/@created_by)", "0"},
      {"count(/virarurar/import_settings)", "1"},
      {"/virarurar/dataset/dataset_id", dataset.m_sDatasetID},
      {"/virarurar/dataset/current_dataframe/POR_start", "2016-01-09 15:30"},
      {"/virarurar/dataset/current_dataframe/time_step_microsec", std::to_string(testing::kTenMinutes)},
      {"count(/virarurar/dataset/current_dataframe/columns/column)", std::to_string(frame.GetColumns().size())},
      {"/virarurar/dataset/current_dataframe/columns/column[1]/column_id", frame.GetColumnIDs().front()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(c.m_sPath), c.m_sExpected) << c.m_sPath;
  }

  // After an import and two appends the import settings no longer tell how
  // the data came.
  testing::AppendFiles(m_workbook, dataset.m_sDatasetID, {m_parts.Write("part_b.csv", 100, 140)});
  testing::AppendFiles(m_workbook, dataset.m_sDatasetID, {m_parts.Write("part_c.csv", 140, 170)});
  ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 3u);
  ASSERT_EQ(Export(EExportKind::XML_FOR_REGRESSION), kExportSucceeded);
  EXPECT_EQ(Text("count(/virarurar/import_settings)"), "0");
  EXPECT_EQ(Text("/virarurar/dataset/dataset_id"), dataset.m_sDatasetID);

  m_settings.m_asDatasetIDs = {"Nope"};
  EXPECT_EQ(Export(EExportKind::XML_FOR_REGRESSION), kExportFailed);
}

}  // namespace
}  // namespace aeolyx_engine_lib
