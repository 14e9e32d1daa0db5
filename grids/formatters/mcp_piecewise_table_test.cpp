/*
 * Checks the piecewise table against two small fits made by MakeFit: one stored for all data and
 * one for sector 1. The fixture stores both before each test, and the test then shows the sector's
 * own bins through a grid. It also reads the table directly for a division with -1 indexes and for
 * a sector that was given no fit.
 */
#include "grids/formatters/mcp_piecewise_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CMCPDivision;
using aeolyx_engine_lib::SMCPPiecewiseLinearFit;

// Bins of 2 m/s from the first edge, one fitted point in each.
SMCPPiecewiseLinearFit MakeFit(float first, const std::vector<std::uint64_t>& steps) {
  // There is one more edge than there are bins. From 4 with two counts the edges are 4, 6 and 8,
  // the fitted speeds 5 and 7, and the values 5.5 and 7.7.
  SMCPPiecewiseLinearFit fit;
  for (std::size_t i = 0; i <= steps.size(); ++i) {
    fit.m_afBinEdges.push_back(first + 2.0f * static_cast<float>(i));
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    fit.m_afKnotSpeeds.push_back(first + 1.0f + 2.0f * static_cast<float>(i));
    fit.m_afKnotValues.push_back(1.1f * fit.m_afKnotSpeeds.back());
  }
  fit.m_anTimeStepsPerBin = steps;
  return fit;
}

class MCPPiecewiseTable : public ::testing::Test {
 protected:
  MCPPiecewiseTable() {
    m_settings.m_nDirectionSectors = 2;
    // The sector count is set before the settings go to the properties, and it matches the 2 that
    // leads each division below. The checks here are EXPECT because a fatal ASSERT cannot return
    // from a constructor.
    m_pProperties = std::make_unique<aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear>(m_settings);
    // All data: three bins from 0; sector 1: two bins from 4.
    EXPECT_TRUE(m_pProperties->SetFit(CMCPDivision(2, -1, -1, -1, false), MakeFit(0.0f, {10, 20, 30})));
    EXPECT_TRUE(m_pProperties->SetFit(CMCPDivision(2, 1, 0, 0, false), MakeFit(4.0f, {1000, 7})));
  }
  void SetUp() override { m_host.Create(); }

  // Members are built in this order and destroyed in reverse, so the preferences exist before the
  // grid host and outlive it.
  testing::CInstalledTablePreferences m_preferences;
  aeolyx_engine_lib::CMCPAlgorithmSettings m_settings;
  std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear> m_pProperties;
  testing::CGridHost<CGridFormattedData> m_host{500, 300};
};

TEST_F(MCPPiecewiseTable, BinsOfTheDivisionOrOfAllData) {
  CGridFormatterMCPPiecewiseLinear own(*m_pProperties, CMCPDivision(2, 1, 0, 0, false));
  m_host.Grid().DisplayFormatter(own, false);
  ASSERT_EQ(m_host.Grid().GetNumberOfRows(), 2);
  ASSERT_EQ(m_host.Grid().GetNumberOfColumns(), 5);
  // Each case is column, row and text; column -1 is the row heading, which counts from 1. The 6.00
  // appears twice because it ends the first bin and starts the second.
  const std::vector<testing::SCellCase> cases = {
      {0, 0, "4.00"}, {1, 0, "6.00"}, {0, 1, "6.00"}, {1, 1, "8.00"}, {2, 0, "1,000"}, {2, 1, "7"},
      {3, 0, "5.000"}, {4, 0, "5.500"}, {3, 1, "7.000"}, {4, 1, "7.700"}, {-1, 0, "1"}, {-1, 1, "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_host.Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Columns -2 and 5 lie outside the table and get the fallback widths.
  const std::vector<std::pair<int, int>> widths = {{-1, 25}, {-2, 40}, {0, 55}, {2, 50}, {4, 60}, {5, 75}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(own.GetColumnWidth(col), width) << col;
  }
  // Each pair is column, then heading row; the last two entries are one past the end in either
  // direction and must be blank.
  const std::vector<std::pair<std::pair<int, int>, const char*>> headings = {
      {{-1, 2}, "Bin"}, {{-1, 0}, ""}, {{0, 0}, "Endpoints"}, {{1, 1}, "Upper"}, {{2, 2}, "in Bin"},
      {{3, 0}, "Fitted Points"}, {{4, 1}, "y"}, {{4, 2}, "(m/s)"}, {{5, 0}, ""}, {{0, 3}, ""},
  };
  for (const auto& [cell, text] : headings) {
    EXPECT_EQ(own.GetColumnHeadingText(cell.first, cell.second).toStdString(), text) << cell.first;
  }
  std::vector<SCellRange> ranges;
  own.GetMergedCells(ranges);
  EXPECT_EQ(ranges, (std::vector<SCellRange>{{0, -3, 1, -3}, {3, -3, 4, -3}}));
  EXPECT_EQ(own.GetCellText(0, 2), QString());

  // A thin division comes with -1 indexes: the bins of all data.
  const CGridFormatterMCPPiecewiseLinear thin(*m_pProperties, CMCPDivision(2, -1, -1, 0, false));
  // Three rows show that the fit from 0 was taken: its last bin ends at 0 + 2 * 3 = 6 and holds 30
  // steps.
  ASSERT_EQ(thin.GetNumberOfRows(), 3);
  EXPECT_EQ(thin.GetCellText(1, 2), QStringLiteral("6.00"));
  EXPECT_EQ(thin.GetCellText(2, 2), QStringLiteral("30"));

  // A division without bins: no rows, the headings stay.
  const CGridFormatterMCPPiecewiseLinear empty(*m_pProperties, CMCPDivision(2, 0, 0, 0, false));
  // The constructor stored nothing for sector 0, and the table does not borrow the bins of all
  // data.
  EXPECT_EQ(empty.GetNumberOfRows(), 0);
  EXPECT_EQ(empty.GetColumnHeadingText(3, 0), QStringLiteral("Fitted Points"));
}

}  // namespace
}  // namespace ui
