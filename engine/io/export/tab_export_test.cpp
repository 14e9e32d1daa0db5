// The TAB export of the bundled demo mast, read back by a small reader of
// its own and compared with a count made here from the frame's values, and
// of small workbooks for units, grouping and the failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/tab_file_property_comparison.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::SplitFields;
using testing::SplitLines;

// What the reader takes from a TAB file.
struct STabFile {
  std::vector<std::string> m_asLines;
  std::vector<std::string> m_asSectorCells;
  std::vector<std::string> m_asEdges;
  std::vector<std::vector<std::string>> m_aCells;  // bin by sector
};

STabFile ReadTab(const std::string& path) {
  STabFile tab;
  tab.m_asLines = SplitLines(testing::ReadTextFile(path));
  if (tab.m_asLines.size() < 4) {
    return tab;
  }
  const std::vector<std::string> sectors = SplitFields(tab.m_asLines[3], '\t');
  tab.m_asSectorCells.assign(sectors.begin() + std::min<std::size_t>(3, sectors.size()), sectors.end());
  for (std::size_t i = 4; i < tab.m_asLines.size(); ++i) {
    std::vector<std::string> fields = SplitFields(tab.m_asLines[i], '\t');
    tab.m_asEdges.push_back(fields.front());
    tab.m_aCells.emplace_back(fields.begin() + 1, fields.end());
  }
  return tab;
}

class TabExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_tab_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_settings.m_eFormat = EExportKind::TAB;
    m_settings.m_sFileName = (m_folder / "out.tab").string();
    m_settings.m_nDirectionSectors = 12;
    m_settings.m_fFileBinSize = 1.0f;
    m_settings.m_sDocumentTitle = "Demo";
  }
  void TearDown() override { fs::remove_all(m_folder); }

  void UseDemoMast() {
    CDataFrame* frame = testing::AddGenericDemoMast(m_workbook);
    ASSERT_NE(frame, nullptr);
    testing::PlaceSite(*frame, 55.5, -8.25);
    m_settings.m_asDatasetIDs = {"mast_10min_demo"};
    m_settings.m_kSpdColumn = {"mast_10min_demo", "", "Spd80mN"};
    m_settings.m_kDirColumn = {"mast_10min_demo", "", "Dir78mS"};
  }

  std::int32_t Export(CTabFilePropertyComparison* comparison = nullptr) {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(false, comparison);
  }

  // Counts by 1 m/s bin and 12 sectors of width 30 around north, from the
  // steps where both columns hold a value.
  std::vector<std::vector<int>> CountHere(std::size_t& steps, double& meanSpeed) const {
    const std::vector<float>& speeds = m_workbook.GetDataColumn(m_settings.m_kSpdColumn)->GetValues();
    const std::vector<float>& directions = m_workbook.GetDataColumn(m_settings.m_kDirColumn)->GetValues();
    std::vector<std::vector<int>> counts(30, std::vector<int>(12, 0));
    steps = 0;
    meanSpeed = 0.0;
    for (std::size_t i = 0; i < speeds.size(); ++i) {
      if (speeds[i] == MissingValue || directions[i] == MissingValue) {
        continue;
      }
      const int bin = std::min(29, static_cast<int>(std::floor(speeds[i])));
      const int sector = static_cast<int>(std::fmod(directions[i] + 15.0, 360.0) / 30.0);
      ++counts[bin][sector];
      ++steps;
      meanSpeed += speeds[i];
    }
    meanSpeed /= static_cast<double>(steps);
    return counts;
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

TEST_F(TabExport, DemoMastCountsMatchTheFrame) {
  UseDemoMast();
  m_settings.m_iOccurrencesOrFrequencies = 0;
  CTabFilePropertyComparison comparison;
  ASSERT_EQ(Export(&comparison), kExportSucceeded);
  const STabFile tab = ReadTab(m_settings.m_sFileName);
  ASSERT_GE(tab.m_asLines.size(), 34u);
  EXPECT_EQ(tab.m_asLines[0].rfind("Demo | '", 0), 0u) << tab.m_asLines[0];
  EXPECT_NE(tab.m_asLines[0].find(" | Created "), std::string::npos);
  EXPECT_EQ(tab.m_asLines[0].find("Seasonal"), std::string::npos);
  EXPECT_EQ(tab.m_asLines[2], "\t\t12\t1.00\t0.00");
  ASSERT_EQ(tab.m_asSectorCells.size(), 12u);

  std::size_t steps = 0;
  double meanSpeed = 0.0;
  const std::vector<std::vector<int>> counts = CountHere(steps, meanSpeed);
  ASSERT_GT(steps, 100u);
  ASSERT_EQ(tab.m_aCells.size(), 30u);
  for (std::size_t b = 0; b < 30; ++b) {
    EXPECT_EQ(tab.m_asEdges[b], std::to_string(b + 1));
    ASSERT_EQ(tab.m_aCells[b].size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) {
      EXPECT_EQ(tab.m_aCells[b][k], std::to_string(counts[b][k])) << "bin " << b << " sector " << k;
    }
  }
  double sectorSum = 0.0;
  for (std::size_t k = 0; k < 12; ++k) {
    int inSector = 0;
    for (std::size_t b = 0; b < 30; ++b) {
      inSector += counts[b][k];
    }
    EXPECT_NEAR(std::stod(tab.m_asSectorCells[k]), inSector * 100.0 / static_cast<double>(steps), 5e-5);
    sectorSum += std::stod(tab.m_asSectorCells[k]);
  }
  EXPECT_NEAR(sectorSum, 100.0, 1e-3);
  EXPECT_EQ(comparison.m_onTimeSteps, steps);
  ASSERT_TRUE(comparison.m_ofMeanSpeed.has_value());
  EXPECT_NEAR(*comparison.m_ofMeanSpeed, meanSpeed, 1e-4);
  // The table's power density at the mast's mean air density.
  const CDataColumn* density =
      CDataFrameQuery(m_workbook.GetDataColumn(m_settings.m_kSpdColumn)->GetDataFrame()).FindCalculatedColumnOfKind(kCalculatedTypeAirDensity);
  ASSERT_NE(density, nullptr);
  double rho = 0.0;
  std::size_t densities = 0;
  for (const float value : density->GetValues()) {
    if (value != MissingValue) {
      rho += value;
      ++densities;
    }
  }
  rho /= static_cast<double>(densities);
  double wpd = 0.0;
  for (std::size_t b = 0; b < 30; ++b) {
    for (std::size_t k = 0; k < 12; ++k) {
      wpd += 0.5 * rho * std::pow(b + 0.5, 3.0) * counts[b][k] / static_cast<double>(steps);
    }
  }
  ASSERT_TRUE(comparison.m_ofTabMeanWPD.has_value());
  EXPECT_NEAR(*comparison.m_ofTabMeanWPD, wpd, 1e-3 * wpd);
}

TEST_F(TabExport, DemoMastFrequenciesSumToAThousandPerSector) {
  UseDemoMast();
  m_settings.m_bFirstBinHalfSize = true;
  ASSERT_EQ(Export(), kExportSucceeded);
  const STabFile tab = ReadTab(m_settings.m_sFileName);
  ASSERT_GE(tab.m_aCells.size(), 30u);
  EXPECT_EQ(tab.m_asEdges[0], "0.5");
  EXPECT_EQ(tab.m_asEdges[1], "1.5");
  for (std::size_t k = 0; k < 12; ++k) {
    double total = 0.0;
    for (const std::vector<std::string>& row : tab.m_aCells) {
      ASSERT_EQ(row[k].find(','), std::string::npos);
      total += std::stod(row[k]);
    }
    if (std::stod(tab.m_asSectorCells[k]) > 0.0) {
      EXPECT_NEAR(total, 1000.0, 0.02) << "sector " << k;
    } else {
      EXPECT_EQ(total, 0.0) << "sector " << k;
    }
  }
}

TEST_F(TabExport, ScaledTableReachesTheTargetMean) {
  UseDemoMast();
  m_settings.m_bScaleToWindSpeed = true;
  m_settings.m_fScaledWindSpeed = 7.5f;
  CTabFilePropertyComparison comparison;
  ASSERT_EQ(Export(&comparison), kExportSucceeded);
  const STabFile tab = ReadTab(m_settings.m_sFileName);
  ASSERT_FALSE(tab.m_asLines.empty());
  EXPECT_NE(tab.m_asLines[0].find(" | Scaled to mean of 7.5 m/s | Created "), std::string::npos)
      << tab.m_asLines[0];
  // The series has fewer than 200 steps: the table's mean moves in steps of
  // about 1/200 m/s as single values change bins.
  ASSERT_TRUE(comparison.m_ofTabMeanSpeed.has_value());
  EXPECT_NEAR(*comparison.m_ofTabMeanSpeed, 7.5f, 6e-3f);
}

// 1500 steps at 36 km/h from the east: they fill bin 10 (m/s) of sector 3,
// and the count is written as one number.
TEST_F(TabExport, SpeedsInKilometresPerHourAndLargeCounts) {
  CDataset& dataset = testing::AddExportDataset(m_workbook, "M1", "2020-01-01T00:00:00Z", 1500);
  testing::PlaceSite(*dataset.m_pDataFrame, -33.5, 151.25);
  CDataColumn& speed = testing::AddColumn(*dataset.m_pDataFrame, "Spd", 3, 1, 80.0f);
  speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 4;
  speed.GetValuesForWriting(TestWriteKey()).assign(1500, 36.0f);
  testing::AddColumn(*dataset.m_pDataFrame, "Dir", 5, 1, 78.0f)
      .GetValuesForWriting(TestWriteKey())
      .assign(1500, 90.0f);
  m_settings.m_asDatasetIDs = {"M1"};
  m_settings.m_kSpdColumn = {"M1", "", "Spd"};
  m_settings.m_kDirColumn = {"M1", "", "Dir"};
  m_settings.m_iOccurrencesOrFrequencies = 0;
  ASSERT_EQ(Export(), kExportSucceeded);
  const STabFile tab = ReadTab(m_settings.m_sFileName);
  ASSERT_GE(tab.m_aCells.size(), 11u);
  EXPECT_EQ(tab.m_aCells[10][3], "1500");
  EXPECT_EQ(tab.m_asLines[1], "\t-33.5000000\t151.2500000\t80.0");
  EXPECT_EQ(tab.m_asSectorCells[3], "100.0000");
  // Without an air-density column the table's power density is the
  // series', and without a power density column neither is known.
  CTabFilePropertyComparison comparison;
  ASSERT_EQ(Export(&comparison), kExportSucceeded);
  EXPECT_FALSE(comparison.m_ofMeanWPD.has_value());
  EXPECT_EQ(comparison.m_ofTabMeanWPD, comparison.m_ofMeanWPD);
}

// A site never located has no numbers for the position line: the export
// says so and writes nothing, where it once wrote the point 0, 0.
TEST_F(TabExport, ASiteNeverLocatedIsRefusedNotWrittenAtZeroZero) {
  UseDemoMast();
  CDataFrame& frame = *m_workbook.GetDataset("mast_10min_demo")->m_pDataFrame;
  frame.GetMetadataForWriting(TestWriteKey()).m_location = CLocation();
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_LOCATION_NOT_KNOWN"));
  EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
}

TEST_F(TabExport, UnusableColumnsFailWithTheirReason) {
  UseDemoMast();
  const struct {
    const char* speed;
    const char* direction;
    const char* key;
  } cases[] = {{"T2m", "Dir78mS", "ERROR_EXPORT_FREQUENCY_TABLE_COLUMNS"},
               {"Spd80mN", "Spd80mS", "ERROR_EXPORT_FREQUENCY_TABLE_COLUMNS"},
               {"Spd80mN", "NoSuchColumn", "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"}};
  for (const auto& c : cases) {
    m_pReceiver = std::make_shared<testing::CExportReceiver>();
    m_settings.m_kSpdColumn.m_sColumnID = c.speed;
    m_settings.m_kDirColumn.m_sColumnID = c.direction;
    EXPECT_EQ(Export(), kExportFailed) << c.speed << " " << c.direction;
    EXPECT_TRUE(m_pReceiver->HasError(c.key)) << c.key;
    EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
