/*
 * Checks the discontinuity plot with a generated site of twelve quarters that has a step halfway
 * and one sparse quarter, and with a test object that was never generated. The first case reads
 * names, colours, values and styles back by series index, so it also fixes the order in which
 * SetData adds the series.
 */
#include "ui/plots/plot_mcp_discontinuity_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/editing/modifications/longterm/stepped_quarters_test_helpers.h"
#include "engine/foundation/display/colors.h"

namespace ui {
namespace mcp_discontinuity_plot_test {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest;
using aeolyx_engine_lib::MissingValue;

using aeolyx_engine_lib::testing::kSeason;

// The reference follows the seasons: the differences are -1 before the
// step and 0 after it, the sparse quarter a gap and left out.
TEST(DiscontinuityPlot, QuarterlySeriesWithGapsAndTheEasterlingPetersonLine) {
  aeolyx_engine_lib::CWorkbook workbook;
  CLongTermAdjustment& adjustment = aeolyx_engine_lib::testing::AddSteppedSite(workbook);
  CVizadivaMCPDiscontinuityTest test(90.0f);
  ASSERT_TRUE(test.Generate(adjustment, false));

  CPlotMCPDiscontinuityAnalysis plot;
  ASSERT_TRUE(plot.Create(nullptr, {0, 0, 800, 500}));
  plot.SetData(test);
  const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
  ASSERT_EQ(curves.GetSeriesCount(), 4u);
  EXPECT_TRUE(curves.m_bQuarterAxis);
  EXPECT_EQ(curves.m_nFirstYear, 2015);
  EXPECT_EQ(curves.m_nFirstQuarter, 1);
  // The rows follow the series order. A point count of 0 means that the count is not checked, as
  // for the fit line.
  const struct {
    const char* name;
    platform::ColorRef color;
    std::size_t points;
  } series[] = {
      {"Onsite Measured", platform::MakeColorRef(31, 119, 180), 12},
      {"Onsite Adjusted", platform::MakeColorRef(44, 160, 44), 12},
      {"Measured minus Adjusted", ::utilities::WithLightness(platform::MakeColorRef(214, 39, 40), 210), 11},
      {"E-P Fit", platform::MakeColorRef(0, 0, 0), 0},
  };
  for (std::size_t s = 0; s < 4; ++s) {
    SCOPED_TRACE(series[s].name);
    EXPECT_EQ(curves.GetSeriesLabel(s), series[s].name);
    EXPECT_EQ(curves.GetSeriesColor(s), series[s].color);
    EXPECT_EQ(curves.GetSeriesUnits(s), "m/s");
    if (series[s].points != 0) {
      EXPECT_EQ(curves.GetXValueList(s).size(), series[s].points);
    }
  }
  const std::vector<float> adjusted = test.GetAdjustedForDisplay();
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(curves.GetXValue(0, i), static_cast<float>(i) + 0.5f);
    // The sparse quarter keeps its position in the measured series but has no value.
    if (i == 2) {
      EXPECT_EQ(curves.GetRawYValue(0, i), MissingValue);
    } else {
      // The measured mean is 6 plus the season's offset, with 1 more from index 6 on: i = 7
      // expects 6 + kSeason[3] + 1.
      EXPECT_NEAR(curves.GetRawYValue(0, i), 6.0f + kSeason[i % 4] + (i >= 6 ? 1.0f : 0.0f), 1e-4f);
    }
    EXPECT_FLOAT_EQ(curves.GetRawYValue(1, i), adjusted[i]);
  }
  // The differences skip the sparse quarter.
  EXPECT_FLOAT_EQ(curves.GetXValue(2, 1), 1.5f);
  // With index 2 left out, later quarters move down one entry: entry 2 now holds quarter 3, at 3 +
  // 0.5.
  EXPECT_FLOAT_EQ(curves.GetXValue(2, 2), 3.5f);
  // Six quarters precede the step and one of them is sparse, so entries 0 to 4 are -1 and the six
  // from entry 5 on are 0.
  for (std::size_t j = 0; j < 11; ++j) {
    EXPECT_NEAR(curves.GetRawYValue(2, j), j < 5 ? -1.0f : 0.0f, 1e-4f) << j;
  }
  const plotting::CChannelPropertiesMPlot& differences = curves.GetCurvilinearSettings().m_channels[2];
  EXPECT_EQ(differences.m_eSeriesKind, plotting::STYLE_MARKERS);
  EXPECT_EQ(differences.m_iMarkerSize, 5);
  // The marker style belongs to the differences alone; the measured means must still be a line.
  EXPECT_EQ(curves.GetLineStyle(0), plotting::STYLE_LINE);
  EXPECT_EQ(curves.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Quarterly Means");
  EXPECT_TRUE(curves.GetSettings().m_fontSizes == plotting::MPlotSettings::CFontSizeSetting(13, 11, 10, 13, 11));
  // One button per series shows that the legend was rebuilt after the series were added.
  EXPECT_EQ(plot.GetLegendButtonCount(), 4u);
}

// A test that never ran draws nothing but keeps the axis title.
TEST(DiscontinuityPlot, ATestWithoutQuartersDrawsNothing) {
  // Neither Generate nor Create is called here, so SetData has to cope with empty results and with
  // a plot that was not created.
  CVizadivaMCPDiscontinuityTest test(90.0f);
  CPlotMCPDiscontinuityAnalysis plot;
  plot.SetData(test);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Quarterly Means");
}

}  // namespace mcp_discontinuity_plot_test
}  // namespace ui
