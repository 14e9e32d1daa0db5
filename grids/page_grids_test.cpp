/*
 * The grid tests build a grid inside a host window and compare its texts, widths, joins and edit
 * state with literal values. Data that a grid reads during setup goes into its members before
 * Create, while the segment and valid-range grids get their rows from Fill afterwards. The table
 * text puts a tab between columns and a line break between rows, headings included, so one string
 * checks a whole grid.
 */
#include "grids/page_grids.h"

#include <gtest/gtest.h>

#include "grids/grid_valid_ranges.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CSegmentChain;
using testing::CGridHost;

TEST(ColumnAbbreviationGrid, ShowsALabelAndAnEditableAbbreviationPerRow) {
  CGridHost<CGridColumnAbbreviations> host(400, 300);
  const std::vector<QString> labels{QStringLiteral("Speed 80 m"), QStringLiteral("Direction 78 m")};
  const std::vector<QString> abbreviations{QStringLiteral("WS80"), QStringLiteral("WD78")};
  host.Grid().m_pastrLabels = &labels;
  host.Grid().m_pastrAbbreviations = &abbreviations;
  CGridColumnAbbreviations& grid = host.Create();
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("Label\tAbbreviation\nSpeed 80 m\tWS80\nDirection 78 m\tWD78"));
  EXPECT_TRUE(grid.CanEditCell(0, 1));
  EXPECT_EQ(grid.GetColumnWidth(-1), 160);
  // The lone data column gets all the space that FitColumnsToWidth has to give, which is the cell
  // area less 2 pixels.
  EXPECT_EQ(grid.GetColumnWidth(0), grid.GetCellAreaWidth() - 2);
  EXPECT_EQ(grid.GetCell(-1, 0).GetAlignment(), platform::gridkit::UG_ALIGNLEFT);
}

TEST(ExtrapolationHeightGrid, ShowsHeightsWithTheirDecimalsAndReadsBackThePositiveOnes) {
  CGridHost<CGridExtrapolationHeightsAndShearParameters> host(300, 400);
  host.Grid().m_strUnits = QStringLiteral("m");
  host.Grid().m_afHeights = {80.5f, 10.0f, 60.0f};
  CGridExtrapolationHeightsAndShearParameters& grid = host.Create();
  EXPECT_EQ(grid.GetNumberOfRows(), 40);
  EXPECT_EQ(grid.GetText(0, -3), QStringLiteral("Extrapolation"));
  EXPECT_EQ(grid.GetText(0, -1), QStringLiteral("(m)"));
  EXPECT_EQ(grid.GetText(-1, 39), QStringLiteral("40"));
  EXPECT_EQ(grid.GetDisplayText(0, 0), QStringLiteral("80.5"));
  EXPECT_EQ(grid.GetDisplayText(0, 1), QStringLiteral("10.0"));
  EXPECT_TRUE(grid.IsCellEmpty(0, 3));
  EXPECT_FALSE(grid.CanEditCell(-1, 0));

  // Only 10 and 80.5 survive: 0 and -5 aren't above 0, the blank is skipped, and abc reads as 0.
  // Writing over rows 0 to 5 also replaces the three heights shown at first.
  const char* texts[] = {"10", "0", "", "80.5", "-5", "abc"};
  for (int row = 0; row < 6; ++row) {
    grid.SetText(0, row, QString::fromLatin1(texts[row]));
  }
  grid.ExchangeHeights(true);
  EXPECT_EQ(grid.m_afHeights, (std::vector<float>{10.0f, 80.5f}));
}

TEST(SegmentChainGrid, CountsTheTimeStepsOfEachChain) {
  CGridHost<CGridSegmentChains> host(400, 300);
  host.Grid().m_strCornerHeading = "Criteria";
  host.Grid().m_strColumnHeading = "Time Steps";
  CGridSegmentChains& grid = host.Create();
  CSegmentChain chain;
  for (std::int64_t step = 0; step < 1200; ++step) {
    // Leaving out steps 100 to 199 makes two segments, of 100 and 1,000 steps, hence the 1,100
    // expected below.
    if (step < 100 || step >= 200) {
      chain.AddTimeStep(step);
    }
  }
  ASSERT_EQ(chain.GetSegmentCount(), 2u);
  grid.Fill({{"valid", chain}, {"none", CSegmentChain()}});
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("Criteria\tTime Steps\nvalid\t1,100\nnone\t0"));
  EXPECT_EQ(grid.GetColumnWidth(-1), 180);
  EXPECT_EQ(grid.GetColumnWidth(0), 150);
  EXPECT_EQ(grid.FitFlexibleColumnsToWidth(), 1);  // both widths are fixed
  // An empty list has to take away the rows of the call before.
  grid.Fill({});
  EXPECT_EQ(grid.GetNumberOfRows(), 0);
}

// Builds a parameter with one range per pair. A single pair suits the plain grid, several pairs
// the grid by speed bin if there is one for each bin.
SValidRangeParameter Parameter(const char* name, std::vector<std::pair<float, float>> ranges) {
  SValidRangeParameter parameter;
  parameter.m_strName = name;
  for (const auto& [minimum, maximum] : ranges) {
    parameter.m_aRanges.push_back({minimum, maximum});
  }
  return parameter;
}

TEST(ValidRangeGrids, WriteRangeTextsByOrderOfMagnitude) {
  // Four significant digits are expected at each size: 25 gets two decimals, 0.02 gets five. Zero
  // is written with three decimals, like a number from 1 to below 10.
  const std::pair<float, const char*> cases[] = {{0.5f, "0.5000"}, {25.0f, "25.00"},   {1500.0f, "1500"},
                                                 {0.0f, "0.000"},  {0.02f, "0.02000"}, {-2.5f, "-2.500"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(GetRangeText(value), QString::fromLatin1(text)) << value;
  }
}

TEST(ValidRangeGrids, EachKeepsTheParametersWhoseRangesFitIt) {
  // The number of ranges decides the grid: Temperature and Air Density have one, Turbulence two
  // and Shear three.
  const std::vector<SValidRangeParameter> parameters{
      Parameter("Temperature", {{-10.0f, 40.0f}}), Parameter("Turbulence", {{0.0f, 0.2f}, {0.0f, 0.25f}}),
      Parameter("Shear", {{0.02f, 0.3f}, {0.0f, 0.4f}, {0.1f, 0.5f}}), Parameter("Air Density", {{1.1f, 1.3f}})};
  CGridHost<CGridValidRanges> single(400, 300);
  single.Create().Fill(parameters);
  EXPECT_EQ(
      single.Grid().GetTableText(false),
      QStringLiteral("\tValid Range\t\nParameter\tMin\tMax\nTemperature\t-10.00\t40.00\nAir Density\t1.100\t1.300"));
  EXPECT_EQ(single.Grid().GetJoins(), (std::vector<platform::gridkit::SUGRange>{{0, -2, 1, -2}}));
  EXPECT_EQ(single.Grid().m_aShownParameters.size(), 2u);
  EXPECT_TRUE(single.Grid().CanEditCell(1, 1));

  CGridHost<CGridValidRangesBySpeedBin> byBin(400, 300);
  CGridValidRangesBySpeedBin& grid = byBin.Create();
  // Four edges bound three bins, so only Shear, with its three ranges, fits.
  grid.Fill({3.0f, 4.0f, 5.0f, 6.0f}, parameters);
  ASSERT_EQ(grid.m_aShownParameters.size(), 1u);
  EXPECT_EQ(grid.m_aShownParameters[0].m_strName, "Shear");
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("\tValid Range\t\n\tShear\t\nSpeed Bin\tMin\tMax\n"
                                                     "3 - 4 m/s\t0.02000\t0.3000\n4 - 5 m/s\t0.000\t0.4000\n"
                                                     "5 - 6 m/s\t0.1000\t0.5000"));
  EXPECT_EQ(grid.GetCell(-1, 0).GetAlignment(), platform::gridkit::UG_ALIGNCENTER);

  // Two edges make one bin, which the two ranges of Turbulence don't match. The bin's row is still
  // written, but no Min and Max columns remain.
  grid.Fill({3.5f, 4.5f}, {parameters[1]});
  EXPECT_TRUE(grid.m_aShownParameters.empty());
  EXPECT_EQ(grid.GetTableText(false), QStringLiteral("\n\nSpeed Bin\n3.5 - 4.5 m/s"));

  grid.Fill({7.0f}, parameters);  // a single edge changes nothing
  EXPECT_EQ(grid.GetText(-1, 0), QStringLiteral("3.5 - 4.5 m/s"));
}

TEST(ValidRangeGrids, WithoutSingleRangesTheGridKeepsItsHeadings) {
  CGridHost<CGridValidRanges> host(400, 300);
  // Two ranges keep Turbulence out of this grid, so both heading rows stand without data rows.
  host.Create().Fill({Parameter("Turbulence", {{0.0f, 0.2f}, {0.0f, 0.25f}})});
  EXPECT_EQ(host.Grid().GetNumberOfRows(), 0);
  EXPECT_EQ(host.Grid().GetTableText(false), QStringLiteral("\tValid Range\t\nParameter\tMin\tMax"));
}

}  // namespace
}  // namespace ui
