// The combined-data and RSD calibration tables: columns of two datasets on
// an hourly export grid, each labelled with its dataset's nickname, values
// taken from the datasets resampled onto the grid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using aeolyx_engine_lib::testing_support::M;
using testing::AddExportDataset;
using testing::AddValueColumn;
using testing::CExportReceiver;
using testing::SetFlag;
using testing::SplitFields;
using testing::SplitLines;

// M1 and M2, twelve ten-minute steps each from midnight UTC (two hours).
// M1's Spd: 1..6 in the first hour, then 7..12 with three steps missing and
// one flagged Icing (which keeps data out); M2's Spd 10 throughout, its
// second hour flagged Check (which counts).
class CombinedDataExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_combined_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    for (const char* id : {"M1", "M2"}) {
      CDataset& dataset = AddExportDataset(m_workbook, id, "2020-01-01T00:00:00Z", 12);
      dataset.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
    }
    CDataColumn& m1 = AddValueColumn(*m_workbook.GetDataset("M1")->m_pDataFrame, "Spd",
                                     {1, 2, 3, 4, 5, 6, 7, M, M, M, 11, 12});
    SetFlag(m1, "Icing", 11, 11);
    CDataColumn& m2 = AddValueColumn(*m_workbook.GetDataset("M2")->m_pDataFrame, "Spd", std::vector<float>(12, 10.0f));
    SetFlag(m2, "Check", 6, 11);
    m_settings.m_eFormat = EExportKind::COMBINED_DATA;
    m_settings.m_asDatasetIDs = {"M1", "M2"};
    m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd"}, {"M2", "", "Spd"}};
    m_settings.m_iExportTimeStepInMinutes = 60;
    m_settings.m_sFileName = (m_folder / "out.txt").string();
    m_settings.m_sMissingDataIndicator = "-";
    m_settings.m_bMentionAeolyxInHeader = false;
    m_settings.m_bMentionFlagsInHeader = false;
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::int32_t Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(false, nullptr);
  }
  // The lines from the heading on (the notes come first).
  std::vector<std::string> Table() const {
    std::vector<std::string> lines = SplitLines(testing::ReadTextFile(m_settings.m_sFileName));
    const auto heading = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.rfind("Timestamp", 0) == 0; });
    return {heading, lines.end()};
  }
  std::string Label(const char* datasetID) {
    const CDataColumn* column = CWorkbookExporter(m_workbook, m_settings).GetExportColumn({datasetID, "", "Spd"});
    return column != nullptr ? column->GetLabel(true) : std::string();
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<CExportReceiver> m_pReceiver = std::make_shared<CExportReceiver>();
};

TEST_F(CombinedDataExport, ColumnsOfTwoDatasetsOnTheExportGrid) {
  m_settings.m_bExportFlagColumn = true;
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::string m1 = Label("M1");
  const std::string m2 = Label("M2");
  EXPECT_EQ(m1.rfind("M1~", 0), 0u);
  EXPECT_EQ(m2.rfind("M2~", 0), 0u);
  // Hour 1 of M1: three valid steps of six, one under a flag that keeps data
  // out, so too little clean data: the mean of all three, flagged, and not
  // written. M2's second hour carries Check, which counts in calculations;
  // its code is that of the first frame's flags, which do not hold it.
  EXPECT_EQ(Table(), (std::vector<std::string>{
                         "Timestamp (UTC)\t" + m1 + " [m/s]\t" + m1 + "_flags\t" + m2 + " [m/s]\t" + m2 + "_flags",
                         "2020-01-01 00:00\t3.5000\t\t10.000\t",
                         "2020-01-01 01:00\t-\tI\t10.000\t",
                     }));
}

TEST_F(CombinedDataExport, TheRSDCalibrationTableNamesNoZone) {
  m_settings.m_eFormat = EExportKind::RSD_CALIBRATION;
  m_settings.m_bExportTimeStamps = true;
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> table = Table();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(SplitFields(table[0], '\t').at(0), "Timestamp");
  EXPECT_EQ(table[1], "2020-01-01 00:00\t3.5000\t10.000");
}

TEST_F(CombinedDataExport, RowsAndFields) {
  // Without time stamps, a row whose first value is not written starts with
  // an empty field and keeps every field.
  m_settings.m_bExportTimeStamps = false;
  m_settings.m_sMissingDataIndicator.clear();
  ASSERT_EQ(Export(), kExportSucceeded);
  std::vector<std::string> lines = SplitLines(testing::ReadTextFile(m_settings.m_sFileName));
  EXPECT_EQ(SplitFields(lines.back(), '\t'), (std::vector<std::string>{"", "10.000"}));
  // Rows by the inclusion criterion.
  m_settings.m_bExportTimeStamps = true;
  const std::vector<std::pair<ETimeStepInclusionCriterion, std::size_t>> cases = {
      {ETimeStepInclusionCriterion::ALL_TIME_STEPS, 2},
      {ETimeStepInclusionCriterion::CONTAINING_ALL_DATA, 1},
      {ETimeStepInclusionCriterion::NA, 0}};
  for (const auto& [criterion, rows] : cases) {
    m_settings.m_eTimeStepInclusionCriterion = criterion;
    ASSERT_EQ(Export(), kExportSucceeded);
    EXPECT_EQ(Table().size(), rows + 1) << static_cast<int>(criterion);
  }
  // No export step: a heading and no rows; no column: no export.
  m_settings.m_iExportTimeStepInMinutes = 0;
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(Table().size(), 1u);
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{};
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"));
}

// The period of a frame and the file name proposed for an EPE export.
TEST_F(CombinedDataExport, FramePeriodAndDefaultFileName) {
  CWorkbookExporter exporter(m_workbook, m_settings);
  const CDataFrame& frame = *m_workbook.GetDataset("M1")->m_pDataFrame;
  EXPECT_TRUE(exporter.GetFrameDateRange(frame) == frame.GetDateRange());
  m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  m_settings.m_drSpecifiedDateRange =
      CDateRange(testing::T("2020-01-01T00:00:00Z"), testing::T("2021-01-01T00:00:00Z"));
  EXPECT_TRUE(exporter.GetFrameDateRange(frame) == m_settings.m_drSpecifiedDateRange);
  EXPECT_EQ(exporter.GetDefaultExportFileName("export.txt"), "export.txt");  // not an EPE export
  m_settings.m_eFormat = EExportKind::EPE;
  EXPECT_EQ(exporter.GetDefaultExportFileName("export.txt"), "M1_20200101_20201231.txt");
  m_settings.m_asDatasetIDs = {"Nope"};
  EXPECT_EQ(exporter.GetDefaultExportFileName("export.txt"), "export.txt");
}

}  // namespace
}  // namespace aeolyx_engine_lib
