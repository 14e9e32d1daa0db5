#include "grids/formatters/regression_uncertainty_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/regression_uncertainty_bootstrap.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/statistics/known_statistics.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/table_formatter_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CRegressionUncertaintyTestOutputs;
using aeolyx_engine_lib::EMeasurementType;
using testing::SCellCase;

class CUncertaintyPreferences final : public testing::CInstalledTablePreferences {
 public:
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bWithFactors; }
  bool m_bWithFactors = true;
};

struct SIterationFigures {
  std::uint64_t m_nSpeeds;
  float m_fSpeedWith, m_fSpeedSans;
  std::int64_t m_nDirections;
  float m_fDirection;
  std::uint64_t m_nTemperatures;
  float m_fTemperatureWith, m_fTemperatureSans;
};

CRegressionUncertaintyTestOutputs::CRegressionUncertaintyTestIterationOutputs MakeIteration(
    const SIterationFigures& figures) {
  CRegressionUncertaintyTestOutputs::CRegressionUncertaintyTestIterationOutputs iteration;
  iteration.m_stats.m_speedStats.m_nCount = figures.m_nSpeeds;
  iteration.m_stats.m_speedStats.m_fMoMMWithCFs = figures.m_fSpeedWith;
  iteration.m_stats.m_speedStats.m_fMoMMSansCFs = figures.m_fSpeedSans;
  iteration.m_stats.m_nDirectionCount = figures.m_nDirections;
  iteration.m_stats.m_fDirectionMean = figures.m_fDirection;
  iteration.m_stats.m_temperatureStats.m_nCount = figures.m_nTemperatures;
  iteration.m_stats.m_temperatureStats.m_fMoMMWithCFs = figures.m_fTemperatureWith;
  iteration.m_stats.m_temperatureStats.m_fMoMMSansCFs = figures.m_fTemperatureSans;
  iteration.m_mapTexts = {{3, "y = 1.020 x + 0.100"}, {6, "y = 0.990 x - 0.200"}};
  return iteration;
}

class RegressionUncertaintyTables : public ::testing::Test {
 protected:
  RegressionUncertaintyTables() {
    m_outputs.Prepare(m_workbook, {});  // no adjustment: degrees for directions only
    m_outputs.AddIteration(MakeIteration({52560, 7.0f, 6.0f, 52000, 271.25f, 1000, 8.5f, 8.0f}));
    m_outputs.AddIteration(MakeIteration({52000, 7.5f, 6.5f, 51000, 269.0f, 900, 10.0f, 9.0f}));
    m_outputs.AddIteration(MakeIteration({51000, 8.5f, 7.0f, 50000, 270.0f, 800, 9.0f, 8.5f}));
  }

  CUncertaintyPreferences m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CRegressionUncertaintyTestOutputs m_outputs;
};

// One row per iteration counted from 1: counts grouped, the preferred
// mean of monthly means with six decimals, the direction with three, the
// fitted relations as stored.
TEST_F(RegressionUncertaintyTables, TheDetailedTableShowsEachIterationsFigures) {
  for (const bool bWithFactors : {true, false}) {
    m_preferences.m_bWithFactors = bWithFactors;
    const CGridFormatterRegressionUncertaintyTestResultsDetailed table(m_outputs, false);
    ASSERT_EQ(table.GetNumberOfRows(), 3);
    const std::vector<SCellCase> cases = {
        {0, 0, "52,560"},
        {1, 0, bWithFactors ? "7.000000" : "6.000000"},
        {2, 0, "y = 1.020 x + 0.100"},
        {3, 0, "52,000"},
        {4, 0, "271.250"},
        {5, 0, ""},
        {6, 0, "1,000"},
        {7, 0, bWithFactors ? "8.500000" : "8.000000"},
        {8, 0, "y = 0.990 x - 0.200"},
        {7, 2, bWithFactors ? "9.000000" : "8.500000"},
        {9, 0, ""},
        {-2, 0, ""},
        {0, 3, ""},
        {0, -1, ""},
    };
    for (const SCellCase& c : cases) {
      EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row << ", " << bWithFactors;
    }
    EXPECT_EQ(table.GetRowHeadingText(0, 0).toStdString(), "1");
    EXPECT_EQ(table.GetRowHeadingText(2, 0).toStdString(), "3");
    EXPECT_EQ(table.GetRowHeadingText(3, 0), QString());
  }
}

TEST_F(RegressionUncertaintyTables, TheDetailedTablesHeadingsWidthsAlignmentAndColours) {
  const CGridFormatterRegressionUncertaintyTestResultsDetailed table(m_outputs, false);
  const std::string degrees =
      "(" + GetUnitsTextOrLabel(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::DEGREES), {}).toStdString() + ")";
  ASSERT_GT(degrees.size(), 2u);
  const std::vector<SCellCase> headings = {
      {-1, 2, "Iteration"}, {-1, 0, ""},          {0, 0, "Speed"},       {1, 0, ""},        {3, 0, "Direction"},
      {6, 0, "Temperature"}, {0, 1, "Time"},      {1, 1, "MoMM"},        {2, 1, "Details"}, {4, 1, "Vector Mean"},
      {7, 1, "MoMM"},        {0, 2, "Steps"},     {1, 2, ""},            {4, 2, degrees.c_str()},
      {5, 2, ""},            {7, 2, ""},          {9, 0, ""},
  };
  for (const SCellCase& c : headings) {
    EXPECT_EQ(table.GetColumnHeadingText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const std::map<int, int> widths = {{-1, 50}, {0, 65}, {1, 80}, {2, 200}, {4, 95}, {7, 80}, {8, 200}, {9, 75}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(table.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(table.GetAlignment(4, -2), 36);
  EXPECT_EQ(table.GetAlignment(-1, 0), 36);
  EXPECT_EQ(table.GetAlignment(5, 0), 1);
  EXPECT_EQ(table.GetAlignment(4, 0), 34);
  std::vector<SCellRange> blocks;
  table.GetMergedCells(blocks);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1].m_iStartCol, 3);
  EXPECT_EQ(blocks[1].m_iEndCol, 5);
  EXPECT_EQ(blocks[1].m_iStartRow, -3);
  const auto color = [](EMeasurementType type) { return aeolyx_engine_lib::GetMeasurementTypeColor(type); };
  EXPECT_EQ(color(EMeasurementType::HWS), platform::MakeColorRef(231, 243, 254));
  EXPECT_EQ(table.GetBackgroundColor(2, 1), color(EMeasurementType::HWS));
  EXPECT_EQ(table.GetBackgroundColor(3, 1), color(EMeasurementType::WD));
  EXPECT_EQ(table.GetBackgroundColor(8, 1), color(EMeasurementType::TMP));
}

// The spread over the iterations: the upper middle value, the mean and
// the sample standard deviation (7.0, 7.5 and 8.5 m/s: 7.5, 7.666667 and
// 0.763763, that is 9.962 % of the mean); the relative spread for the
// speed only.
TEST_F(RegressionUncertaintyTables, TheSummarizedTableShowsTheSpreadOverTheIterations) {
  const CGridFormatterRegressionUncertaintyTestResultsSummarized table(m_outputs, false);
  const std::vector<SCellCase> cases = {
      {0, 0, "3"},        {1, 0, "3"},        {2, 0, "3"},        {0, 1, "7.500000"}, {1, 1, "270.000"},
      {2, 1, "9.0000"},   {0, 2, "7.666667"}, {2, 2, "9.1667"},   {0, 3, "0.763763"}, {2, 3, "0.7638"},
      {0, 4, "9.962%"},   {1, 4, ""},         {2, 4, ""},         {3, 0, ""},         {0, 5, ""},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const std::vector<SCellCase> headings = {{0, 0, "MoMM"},  {1, 0, "Vector Mean"}, {2, 0, "MoMM"},
                                           {0, 1, "Speed"}, {2, 1, "Temperature"}, {-1, 1, ""}};
  for (const SCellCase& c : headings) {
    EXPECT_EQ(table.GetColumnHeadingText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(table.GetColumnHeadingText(1, 1).left(11).toStdString(), "Direction (");
  const std::vector<std::string> rows = {"Iterations", "Median", "Mean", "Standard Deviation", "Relative Std. Dev."};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(table.GetRowHeadingText(row, 0).toStdString(), rows[static_cast<std::size_t>(row)]);
  }
  EXPECT_EQ(table.GetRowHeadingText(5, 0), QString());
  EXPECT_EQ(table.GetAlignment(0, -1), 36);
  EXPECT_EQ(table.GetAlignment(-1, 2), 1);
  EXPECT_EQ(table.GetAlignment(1, 2), 34);
  EXPECT_EQ(table.GetBackgroundColor(1, 0), aeolyx_engine_lib::GetMeasurementTypeColor(EMeasurementType::WD));
  EXPECT_EQ(table.GetColumnWidth(-1), 110);
  EXPECT_EQ(table.GetColumnWidth(2), 120);

  m_preferences.m_bWithFactors = false;
  EXPECT_EQ(table.GetCellText(0, 1).toStdString(), "6.500000") << "the preference read at each call";
}

// An iteration whose vane had no weighting speed: its direction is empty
// in its row, and the spread over the iterations is that of the others
// (not north, nor no figure at all).
TEST_F(RegressionUncertaintyTables, AnIterationOfNoMeanDirectionAddsNoneToTheSpread) {
  const CGridFormatterRegressionUncertaintyTestResultsSummarized summary(m_outputs, false);
  std::vector<std::string> before;
  for (int row = 0; row < 4; ++row) {
    before.push_back(summary.GetCellText(1, row).toStdString());
  }
  ASSERT_EQ(before[0], "3");
  m_outputs.AddIteration(MakeIteration({50000, 8.0f, 7.0f, 50000, aeolyx_engine_lib::kFigureNotMade, 800, 9.0f, 8.5f}));
  const CGridFormatterRegressionUncertaintyTestResultsDetailed detailed(m_outputs, false);
  EXPECT_EQ(detailed.GetCellText(3, 3).toStdString(), "50,000");
  EXPECT_EQ(detailed.GetCellText(4, 3), QString());
  EXPECT_EQ(summary.GetCellText(1, 0).toStdString(), "4");
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(summary.GetCellText(1, row).toStdString(), before[static_cast<std::size_t>(row)]) << row;
  }
}

// Without iterations: no rows, zero counts and figures.
TEST(RegressionUncertaintyTablesEmpty, NoIterationsGiveZeros) {
  CUncertaintyPreferences preferences;
  const CRegressionUncertaintyTestOutputs outputs;
  const CGridFormatterRegressionUncertaintyTestResultsDetailed detailed(outputs, false);
  EXPECT_EQ(detailed.GetNumberOfRows(), 0);
  EXPECT_EQ(detailed.GetCellText(0, 0), QString());
  EXPECT_EQ(detailed.GetColumnHeadingText(1, 2), QString()) << "no units, no brackets";
  const CGridFormatterRegressionUncertaintyTestResultsSummarized summarized(outputs, false);
  const std::vector<SCellCase> cases = {{0, 0, "0"},      {0, 1, "0.000000"}, {1, 1, "0.000"}, {2, 1, "0.0000"},
                                        {1, 2, "0.000"},  {2, 3, "0.0000"},   {0, 4, "0.000%"}};
  for (const SCellCase& c : cases) {
    EXPECT_EQ(summarized.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(summarized.GetColumnHeadingText(0, 1).toStdString(), "Speed");
}

// Hidden speed: no width and left out of the HTML table, its texts still
// given.
TEST_F(RegressionUncertaintyTables, AHiddenSpeedHasNoWidthAndNoPlaceInTheHtmlTable) {
  const CGridFormatterRegressionUncertaintyTestResultsDetailed detailed(m_outputs, true);
  const CGridFormatterRegressionUncertaintyTestResultsSummarized summarized(m_outputs, true);
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(detailed.GetColumnWidth(col), 0) << col;
  }
  EXPECT_EQ(detailed.GetColumnWidth(3), 65);
  EXPECT_EQ(summarized.GetColumnWidth(0), 0);
  EXPECT_EQ(summarized.GetColumnWidth(1), 120);
  EXPECT_EQ(detailed.GetCellText(0, 0).toStdString(), "52,560");
  EXPECT_EQ(summarized.GetCellText(0, 2).toStdString(), "7.666667");
  const std::string html = detailed.GetHTMLTable(8);
  EXPECT_EQ(html.find(">52,560<"), std::string::npos);
  EXPECT_NE(html.find(">271.250<"), std::string::npos);
  const std::string summary = summarized.GetHTMLTable(8);
  EXPECT_EQ(summary.find(">7.666667<"), std::string::npos);
  EXPECT_NE(summary.find(">9.1667<"), std::string::npos);
}

}  // namespace
}  // namespace ui
