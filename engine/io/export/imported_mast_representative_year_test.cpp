// A representative year of the demo mast read from its generic logger
// file: a day and a half of ten-minute data give a year of hourly speeds,
// a direction and a temperature within the bins of what the mast measured,
// the year exports and reads back, and the user's workbook is saved to the
// same bytes before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kMast[] = "mast_10min_demo";

class ImportedMastRepresentativeYear : public ::testing::Test {
 protected:
  void SetUp() override { testing::AddDemoMasts(m_workbook); }

  std::string SavedBytes() const {
    const std::string path = m_folder.File("site.aeolyx");
    EXPECT_TRUE(SWorkbookSaver().SaveUncompressed(path, m_workbook, testing::TestProgramHeader()));
    return testing::ReadFileBytes(path);
  }

  CWorkbook m_workbook;
  testing::CScratchFolder m_folder;
};

TEST_F(ImportedMastRepresentativeYear, BuildsAYearWithinWhatTheMastMeasured) {
  const std::string before = SavedBytes();
  CDataFrame& mast = *m_workbook.FindDataset(kMast)->m_pDataFrame;
  CVizadivaRepresentativeYearComparison unit(mast);
  unit.m_Settings.m_aidColumns = {"Spd60mN", "Dir58mS", "T2m"};
  unit.m_Settings.m_iYears = 2;
  ASSERT_EQ(unit.Generate(), 1);
  EXPECT_EQ(unit.GetComparedColumnIDs(), unit.m_Settings.m_aidColumns);

  const CDataFrame& year = *unit.m_Workbook.FindDataset(kMast)->m_pDataFrame;
  EXPECT_EQ(year.GetColumnIDs(), (std::vector<std::string>{"Spd60mN", "Dir58mS", "T2m"}));
  EXPECT_EQ(year.GetNumberOfTimeSteps(), 8760);  // 2017 or 2018, after the data of January 2016
  for (const char* id : {"Spd60mN", "T2m"}) {
    const std::vector<float>& measured = mast.FindColumnByID(id)->GetValues();
    std::vector<float> valid;
    std::copy_if(measured.begin(), measured.end(), std::back_inserter(valid), [](float v) { return v != MissingValue; });
    const auto [low, high] = std::minmax_element(valid.begin(), valid.end());
    const SRepresentativeYearColumnComparison& comparison = *unit.FindComparison(id);
    EXPECT_EQ(comparison.m_SourceStats.m_nCount, valid.size()) << id;
    // Mapped onto the measured distribution: every hour filled, inside the
    // outer edges of the 25 to 50 bins over the measured range.
    std::vector<float> edges;
    ASSERT_TRUE(CalculateBinEdges(*low, *high, 25, 50, CBinSettings(), edges));
    EXPECT_EQ(comparison.m_RepresentativeStats.m_nCount, 8760u) << id;
    EXPECT_GE(comparison.m_RepresentativeStats.m_fMin, edges.front()) << id;
    EXPECT_LE(comparison.m_RepresentativeStats.m_fMax, edges.back()) << id;
  }

  const std::string path = m_folder.File("year.txt");
  ASSERT_TRUE(unit.ExportToTextFile(path));
  const std::vector<std::string> lines = testing::SplitLines(testing::ReadTextFile(path));
  ASSERT_EQ(lines.size(), 2u + 8760u);
  EXPECT_EQ(testing::SplitFields(lines[1], '\t').size(), 6u);
  EXPECT_EQ(lines[2].substr(0, 11), "01\t01\t00:00");

  EXPECT_EQ(SavedBytes(), before);
}

// The year's wind power density, in the file it writes, is that of the
// year's own speeds and air densities at every hour, and its density moves
// with the year's temperature as the mast's does.
TEST_F(ImportedMastRepresentativeYear, WritesThePowerDensityOfItsOwnSpeeds) {
  CDataFrame& mast = *m_workbook.FindDataset(kMast)->m_pDataFrame;
  const CDataColumn* wpd = mast.FindColumnByID("Spd60mN")->GetLinkedColumn(LINK_TO_CALCULATED_WPD);
  const CDataColumn* density = FindFirstMeanAirDensityColumn(mast);
  ASSERT_NE(wpd, nullptr);
  ASSERT_NE(density, nullptr);
  ASSERT_TRUE(wpd->IsCalculated());
  ASSERT_TRUE(density->IsCalculated());
  CVizadivaRepresentativeYearComparison unit(mast);
  unit.m_Settings.m_aidColumns = {"Spd60mN", wpd->GetID(), density->GetID(), "T2m"};
  unit.m_Settings.m_iYears = 2;
  ASSERT_EQ(unit.Generate(), 1);

  // The file's columns after the date and time, in the year's order.
  const std::vector<std::string> order = unit.m_Workbook.FindDataset(kMast)->m_pDataFrame->GetColumnIDs();
  const auto field = [&order](const std::string& id) {
    return 3 + static_cast<std::size_t>(std::find(order.begin(), order.end(), id) - order.begin());
  };
  ASSERT_EQ(order.size(), 4u);
  const std::string path = m_folder.File("year.txt");
  ASSERT_TRUE(unit.ExportToTextFile(path));
  const std::vector<std::string> lines = testing::SplitLines(testing::ReadTextFile(path));
  ASSERT_EQ(lines.size(), 2u + 8760u);
  std::vector<double> densities;
  std::vector<double> temperatures;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string> fields = testing::SplitFields(lines[i], '\t');
    ASSERT_EQ(fields.size(), 7u) << lines[i];
    const double u = std::stod(fields[field("Spd60mN")]);
    const double power = std::stod(fields[field(wpd->GetID())]);
    const double rho = std::stod(fields[field(density->GetID())]);
    // To the decimals written: a whole power density.
    const double expected = 0.5 * rho * u * u * u;
    ASSERT_NEAR(power, expected, 0.005 * expected + 1.0) << lines[i];
    densities.push_back(rho);
    temperatures.push_back(std::stod(fields[field("T2m")]));
  }
  // Colder hours are denser.
  const double n = static_cast<double>(densities.size());
  double mr = 0.0;
  double mt = 0.0;
  for (std::size_t i = 0; i < densities.size(); ++i) {
    mr += densities[i] / n;
    mt += temperatures[i] / n;
  }
  double covariance = 0.0;
  double vr = 0.0;
  double vt = 0.0;
  for (std::size_t i = 0; i < densities.size(); ++i) {
    covariance += (densities[i] - mr) * (temperatures[i] - mt);
    vr += (densities[i] - mr) * (densities[i] - mr);
    vt += (temperatures[i] - mt) * (temperatures[i] - mt);
  }
  EXPECT_LT(covariance / std::sqrt(vr * vt), -0.9);
}

}  // namespace
}  // namespace aeolyx_engine_lib
