/*
 * Builds Q-Q units from data on a known straight line and checks the plot made from them. Because
 * the line is exact, its end points can be stated in advance. Further tests rebuild a plot after
 * its look was changed, and plot a unit for which no quantiles are expected.
 */
#include "ui/plots/plot_qq.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_qq.h"

namespace ui {
namespace qq_test {

using aeolyx_engine_lib::CVizadivaQQ;

constexpr platform::ColorRef kOrange = platform::MakeColorRef(230, 120, 0);

// 200 X values 0 .. 199 and Y values 1.5 x + 2 of them, shuffled.
CVizadivaQQ MakeUnit(const std::string& description) {
  std::vector<float> x;
  std::vector<float> y;
  for (int i = 0; i < 200; ++i) {
    // 37 and 200 share no factor, so each value from 0 to 199 turns up exactly once, out of order:
    // 0, 37, 74, 111, 148, 185, 22 and so on.
    const float v = static_cast<float>((i * 37) % 200);
    x.push_back(v);
    y.push_back(1.5f * v + 2.0f);
  }
  CVizadivaQQ unit;
  // Not an ASSERT, because those return without a value and can't be used in a function that
  // returns a unit.
  EXPECT_TRUE(unit.ComputeQuantiles(x, y));
  unit.m_sDescription = description;
  unit.m_seriesX.m_sLabel = "Speed 80 m";
  unit.m_seriesX.m_sUnits = "m/s";
  unit.m_seriesX.m_iColor = static_cast<std::int32_t>(kOrange);
  unit.m_seriesY.m_sLabel = "Speed 60 m";
  unit.m_seriesY.m_sUnits = "knots";
  // Differs from the X colour on purpose of the check below: both series must show kOrange, the X
  // column's colour.
  unit.m_seriesY.m_iColor = 255;
  return unit;
}

TEST(QQPlot, TheFittedLineAndTheQuantilePoints) {
  for (const char* description : {"", "Icing removed"}) {
    SCOPED_TRACE(description);
    const CVizadivaQQ unit = MakeUnit(description);
    CPlotQQ plot;
    plot.SetData(unit);
    // An empty description starts with the terminating zero, so the plain title is expected, with
    // no trailing comma.
    EXPECT_EQ(plot.GetTitle(), *description ? std::string("Q-Q Plot, ") + description : "Q-Q Plot");
    const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Speed 80 m");
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_UNITS), "m/s");
    EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "Speed 60 m");
    EXPECT_FALSE(plot.GetSettings().m_legend.m_bShown);

    ASSERT_EQ(plot.GetSeriesCount(), 2u);
    // The line: from the smallest to the largest X quantile on y = 1.5 x + 2.
    EXPECT_EQ(plot.GetSeriesLabel(0), "Speed 60 m");
    EXPECT_EQ(plot.GetSeriesUnits(0), "knots");
    EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_LINE);
    EXPECT_EQ(plot.GetXValueList(0), (std::vector<float>{0.0f, 199.0f}));
    EXPECT_NEAR(plot.GetRawYValue(0, 0), 2.0f, 1e-3);
    // The upper end at x = 199: 1.5 * 199 + 2 = 300.5.
    EXPECT_NEAR(plot.GetRawYValue(0, 1), 300.5f, 1e-3);
    // The points: every quantile pair, joined circles.
    EXPECT_EQ(plot.GetSeriesLabel(1), "");
    EXPECT_EQ(plot.GetSeriesUnits(1), "knots");
    // Compared exactly, since the quantiles should reach the plot unchanged.
    EXPECT_EQ(plot.GetXValueList(1), unit.m_afXQuantiles);
    EXPECT_EQ(plot.GetYValueList(1), unit.m_afYQuantiles);
    const plotting::CChannelPropertiesMPlot& points = plot.GetCurvilinearSettings().m_channels[1];
    EXPECT_EQ(points.m_eSeriesKind, plotting::STYLE_LINE_AND_MARKERS);
    EXPECT_EQ(points.m_iMarkerType, 4);
    EXPECT_EQ(points.m_iMarkerSize, 5);
    for (std::size_t i : {0u, 1u}) {
      EXPECT_EQ(plot.GetSeriesColor(i), kOrange) << i;
    }
  }
}

TEST(QQPlot, ARebuildStartsFromTheBuildersLook) {
  const CVizadivaQQ unit = MakeUnit("");
  CPlotQQ plot;
  plot.SetData(unit);
  // A reference into the plot's own settings, so the three assignments below alter the plot
  // itself.
  plotting::CChannelPropertiesMPlot& points = plot.GetCurvilinearSettings().m_channels[1];
  points.m_eSeriesKind = plotting::STYLE_MARKERS;
  points.m_iMarkerType = 1;
  points.m_iMarkerSize = 8;
  plot.SetSeriesUserColor(0, platform::MakeColorRef(0, 0, 200));
  plot.SetData(unit);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  // Fetched again because SetData removes and adds the series, after which the earlier reference
  // may no longer be valid.
  const plotting::CChannelPropertiesMPlot& rebuilt = plot.GetCurvilinearSettings().m_channels[1];
  EXPECT_EQ(rebuilt.m_eSeriesKind, plotting::STYLE_LINE_AND_MARKERS);
  EXPECT_EQ(rebuilt.m_iMarkerType, 4);
  EXPECT_EQ(rebuilt.m_iMarkerSize, 5);
  EXPECT_EQ(plot.GetSeriesColor(0), kOrange);
}

TEST(QQPlot, AUnitWithoutQuantilesDrawsNoPoints) {
  CVizadivaQQ unit;
  // The result is ignored; what matters is that the constant samples, 10 against 80 values, leave
  // nothing to draw.
  unit.ComputeQuantiles(std::vector<float>(10, 1.0f), std::vector<float>(80, 2.0f));
  unit.m_seriesX.m_sLabel = "Speed 80 m";
  CPlotQQ plot;
  plot.SetData(unit);
  EXPECT_EQ(plot.GetTitle(), "Q-Q Plot");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Speed 80 m");
  // Any series that is still added has to be empty; the number of series is left open.
  for (std::size_t i = 0; i < plot.GetSeriesCount(); ++i) {
    EXPECT_TRUE(plot.GetXValueList(i).empty()) << i;
  }
}

}  // namespace qq_test
}  // namespace ui
