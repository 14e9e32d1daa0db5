/*
 * Checks the density plot through its getters: series order, names, colours, values, title and
 * axis texts. Fill writes the unit's fields by hand instead of running a fit, so each expected
 * number can be worked out from the input. The tests then change single fields and call SetData
 * again, or leave parts of the unit empty, to see what the plot drops and what it keeps.
 */
#include "ui/plots/plot_weibull_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"

namespace ui {
namespace weibull_comparison_test {

using aeolyx_engine_lib::CVizadivaWeibullComparison;

// The units code expected to appear as "m/s". With code 0 the histogram's own text is expected
// instead.
constexpr std::int32_t kMetersPerSecond = 2;

// 30 bins of 1 m/s and four curves at ten speeds, each fit's curve a
// constant of its own so a swapped source shows; four values counted.
void Fill(CVizadivaWeibullComparison& unit, bool curves, bool histogram) {
  unit.m_sColumnLabel = "Mast: WS 80 m";
  unit.m_sCaption = "No icing";
  unit.m_nValueCount = 4;
  if (curves) {
    for (int i = 0; i < 10; ++i) {
      // Speeds 0.75, 2.25 and so on up to 14.25, all exact in a float, so the test can compare the
      // whole list for equality.
      unit.m_afCurveSpeeds.push_back(1.5f * static_cast<float>(i) + 0.75f);
    }
    unit.m_afMaximumLikelihoodCurve.assign(10, 1.0f);
    unit.m_afLeastSquaresCurve.assign(10, 2.0f);
    unit.m_afZIdPCurve.assign(10, 3.0f);
    unit.m_afLayoutraCurve.assign(10, 4.0f);
  }
  if (histogram) {
    std::vector<float> edges;
    // Up to and including 30, as 30 bins need 31 edges.
    for (int i = 0; i <= 30; ++i) {
      edges.push_back(static_cast<float>(i));
    }
    // The values fall into bins 0, 4, 4 and 29, which makes shares of 25, 50 and 25 percent. A
    // failing ASSERT here leaves only Fill, not the test that called it.
    ASSERT_TRUE(unit.m_Histogram.BinWithEdges({0.5f, 4.5f, 4.7f, 29.5f}, kMetersPerSecond, "", edges, 0));
  }
}

TEST(WeibullComparisonPlot, FourFitCurvesOverTheMeasuredBars) {
  CVizadivaWeibullComparison unit;
  Fill(unit, true, true);
  CPlotWeibullComparison plot;
  plot.SetData(unit);
  const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
  // Fatal on failure, because the checks below index the series up to 4.
  ASSERT_EQ(curves.GetSeriesCount(), 5u);
  struct SSeries {
    const char* name;
    platform::ColorRef color;
    float value;
  };
  // Names and colours are written out again instead of being shared with the plot's table, so a
  // change there fails here.
  const SSeries expected[] = {{"Maximum likelihood", platform::MakeColorRef(180, 61, 63), 1.0f},
                              {"Least squares", platform::MakeColorRef(164, 164, 164), 2.0f},
                              {"ZIdP", platform::MakeColorRef(54, 80, 124), 3.0f},
                              {"Layoutra", platform::MakeColorRef(228, 186, 45), 4.0f}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(curves.GetSeriesLabel(i), expected[i].name);
    EXPECT_EQ(curves.GetSeriesColor(i), expected[i].color);
    EXPECT_EQ(curves.GetSeriesUnits(i), "%");
    EXPECT_EQ(curves.GetLineStyle(i), plotting::STYLE_LINE);
    EXPECT_EQ(curves.GetXValueList(i), unit.m_afCurveSpeeds);
    // Index 9 is the last of the ten points; each curve is constant, so one point identifies its
    // source.
    EXPECT_FLOAT_EQ(curves.GetRawYValue(i, 9), expected[i].value);
  }
  EXPECT_EQ(curves.GetSeriesLabel(4), "Actual data");
  EXPECT_EQ(curves.GetSeriesColor(4), platform::MakeColorRef(199, 233, 192));
  EXPECT_EQ(curves.GetLineStyle(4), plotting::STYLE_BARS);
  EXPECT_EQ(curves.GetXValueList(4).size(), 31u);
  EXPECT_FLOAT_EQ(curves.GetRawYValue(4, 0), 25.0f);
  // Two of the four values, 4.5 and 4.7, share the bin from 4 to 5.
  EXPECT_FLOAT_EQ(curves.GetRawYValue(4, 4), 50.0f);
  EXPECT_FLOAT_EQ(curves.GetRawYValue(4, 29), 25.0f);
  EXPECT_EQ(curves.GetTitle(), "Wind Speed Frequency Distribution, No icing");
  plotting::MPlotCurvilinear& texts = plot.GetCurvilinearPlot();
  EXPECT_EQ(texts.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Mast: WS 80 m");
  EXPECT_EQ(texts.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), "m/s");
  EXPECT_EQ(texts.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Frequency");
}

// Of no value counted (a filter that lets no step through) no fit is made
// and no bin holds a share: the plot draws nothing, its title stays.
TEST(WeibullComparisonPlot, NoCurveAndNoBarOfNoValue) {
  CVizadivaWeibullComparison unit;
  Fill(unit, true, true);
  CPlotWeibullComparison plot;
  plot.SetData(unit);
  // Proves that series were there, so the zero below means they were removed and not that they
  // were never added.
  ASSERT_EQ(plot.GetCurvilinearPlot().GetSeriesCount(), 5u);
  // Only the count changes; curves and histogram stay filled, so the count alone must empty the
  // plot.
  unit.m_nValueCount = 0;
  plot.SetData(unit);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetCurvilinearPlot().GetTitle(), "Wind Speed Frequency Distribution, No icing");
}

TEST(WeibullComparisonPlot, AHiddenFitStaysHiddenAcrossARefill) {
  CVizadivaWeibullComparison unit;
  Fill(unit, true, true);
  CPlotWeibullComparison plot;
  plot.SetData(unit);
  // Series 1 is "Least squares", following the order of the fit table.
  plot.GetCurvilinearPlot().SetSeriesVisible(1, false);
  // New values under the same series name, as after a recalculation.
  unit.m_afLeastSquaresCurve.assign(10, 2.5f);
  plot.SetData(unit);
  const plotting::MPlotVisibilitySettings shown = plot.GetCurvilinearPlot().GetVisibilitySettings();
  EXPECT_FALSE(shown.IsShown("Least squares"));
  EXPECT_TRUE(shown.IsShown("Maximum likelihood"));
  EXPECT_TRUE(shown.IsShown("Actual data"));
  // The hidden series must also carry the new data: 2.5 and no longer 2.0.
  EXPECT_FLOAT_EQ(plot.GetCurvilinearPlot().GetRawYValue(1, 0), 2.5f);
}

TEST(WeibullComparisonPlot, MissingPartsCaptionAndUnitsText) {
  struct SCase {
    const char* name;
    bool curves;
    bool histogram;
    const char* caption;
    std::int32_t unitsCode;
    std::vector<std::string> series;
    const char* title;
    const char* units;
  };
  // The first case pairs a non-zero code with the text "knots" and expects "m/s", so the code wins
  // over the text. The other two have code 0 and expect the text. The empty captions check that no
  // comma trails the title.
  const SCase cases[] = {
      {"bars only", false, true, "No icing", kMetersPerSecond, {"Actual data"},
       "Wind Speed Frequency Distribution, No icing", "m/s"},
      {"curves only", true, false, "", 0, {"Maximum likelihood", "Least squares", "ZIdP", "Layoutra"},
       "Wind Speed Frequency Distribution", "knots"},
      {"own units text", false, true, "", 0, {"Actual data"}, "Wind Speed Frequency Distribution", "knots"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVizadivaWeibullComparison unit;
    Fill(unit, c.curves, c.histogram);
    unit.m_sCaption = c.caption;
    // Set after Fill, which bins with the code for m/s and an empty text and would otherwise
    // decide the units.
    unit.m_Histogram.m_iUnits = c.unitsCode;
    unit.m_Histogram.m_sUnits = "knots";
    CPlotWeibullComparison plot;
    plot.SetData(unit);
    const plotting::MPlotCurvilinear& curves = plot.GetCurvilinearPlot();
    // Fatal, so that the loop never asks for a series the plot lacks.
    ASSERT_EQ(curves.GetSeriesCount(), c.series.size());
    for (std::size_t i = 0; i < c.series.size(); ++i) {
      EXPECT_EQ(curves.GetSeriesLabel(i), c.series[i]);
    }
    EXPECT_EQ(curves.GetTitle(), c.title);
    EXPECT_EQ(plot.GetCurvilinearPlot().GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), c.units);
  }
}

}  // namespace weibull_comparison_test
}  // namespace ui
