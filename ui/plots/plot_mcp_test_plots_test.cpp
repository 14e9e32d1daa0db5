// The MCP test plots on an adjustment made from the demo mast of the test
// data against a reference that is a known scale and offset of it, with a
// performance test of fifty random halves run to completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_error_statistics.h"
#include "engine/analysis/statistics/longterm/concurrent_data.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/mcp_algorithms/mcp_scorecard.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"
#include "ui/plots/plot_mcp_performance.h"
#include "ui/plots/plot_mcp_scatter_plot.h"

namespace ui {
namespace mcp_test_plots_test {

using namespace aeolyx_engine_lib;
namespace lta = aeolyx_engine_lib::testing;

// The three low hex digits select the metric. The evolution tests OR a further digit on top, from
// 0x50000 to 0x80000, to choose the summary.
constexpr std::int32_t kMBESpeed = 0x555;
constexpr std::int32_t kMAESpeedPercent = 0x056;
constexpr std::int32_t kMAEPowerAbsolute = 0x546;
const plotting::MPlotSettings::CFontSizeSetting kLibraryFonts(13, 11, 10, 13, 11);

class MCPTestPlots : public ::testing::Test {
 protected:
  // The performance test runs once and its results are shared by the whole suite, so a test must
  // not change this adjustment. The test that alters the algorithm list builds its own workbook.
  static void SetUpTestSuite() {
    s_pWorkbook = std::make_unique<CWorkbook>();
    s_made = lta::AddDemoMastAdjustment(*s_pWorkbook);
    // The pointer is dereferenced for the run below, so a failed setup has to stop here.
    ASSERT_NE(s_made.m_pAdjustment, nullptr);
    s_pWorkhorse = std::make_unique<CWorkhorseMCP>();
    lta::RunPerformanceTest(*s_pWorkhorse, *s_made.m_pAdjustment, EMCPPerformanceTestType::RANDOM_HALF_50);
  }
  static void TearDownTestSuite() {
    s_pWorkbook.reset();
    s_pWorkhorse.reset();
  }
  // Many checks sit in loops over the algorithms; with an empty list those loops would pass
  // without checking anything.
  void SetUp() override { ASSERT_FALSE(Adjustment().m_apSpeedAlgorithms.empty()); }

  static CLongTermAdjustment& Adjustment() { return *s_made.m_pAdjustment; }

  // The metric of each completed scenario of the algorithm, in order.
  static std::vector<float> ScenarioValues(std::size_t algorithm, std::int32_t code) {
    std::vector<float> values;
    // The results are dereferenced unchecked, so the index must be that of a tested algorithm.
    const CMCPAlgorithmTestResultsAggregate& results = *Adjustment().m_apSpeedAlgorithms[algorithm]->GetTestResults();
    // The order of the completed scenarios matters: the evolution test takes the first k of these
    // values and compares their summary with point k of the plot.
    for (const std::size_t scenario : results.GetCompletedTestIndices()) {
      values.push_back(GetTestStatistic(Adjustment(), scenario, algorithm, code));
    }
    return values;
  }

  static std::unique_ptr<CWorkbook> s_pWorkbook;
  static lta::SDemoMastAdjustment s_made;
  static std::unique_ptr<CWorkhorseMCP> s_pWorkhorse;
};

std::unique_ptr<CWorkbook> MCPTestPlots::s_pWorkbook;
lta::SDemoMastAdjustment MCPTestPlots::s_made;
std::unique_ptr<CWorkhorseMCP> MCPTestPlots::s_pWorkhorse;

TEST_F(MCPTestPlots, NullAdjustmentLeavesThePlotsEmptyWithTheLibraryStyle) {
  CPlotMCPPerformanceTestBarChart bars;
  EXPECT_EQ(bars.GetTitle(), "BarChart");
  bars.SetData(nullptr, kMBESpeed);
  EXPECT_EQ(bars.GetSeriesCount(), 0u);
  EXPECT_FALSE(bars.GetSettings().m_legend.m_bShown);
  EXPECT_TRUE(bars.GetSettings().m_fontSizes == kLibraryFonts);
  EXPECT_EQ(bars.GetMajorTickLength(), 4);
  // The title from the constructor survives, because the bar chart replaces its texts only when it
  // has an adjustment.
  EXPECT_EQ(bars.GetTitle(), "BarChart");

  // The box plot takes the metric's texts all the same.
  CPlotMCPPerformanceTestBoxplot boxes;
  EXPECT_EQ(boxes.GetTitle(), "Boxplot");
  boxes.SetData(nullptr, kMBESpeed);
  EXPECT_TRUE(boxes.GetData().empty());
  EXPECT_EQ(boxes.GetTitle(), "Mean Bias Error in Speed");
  EXPECT_EQ(boxes.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "MBE in Speed");
  EXPECT_TRUE(boxes.GetSettings().m_fontSizes == kLibraryFonts);

  CPlotMCPPerformanceTestEvolution evolution;
  // The evolution takes a summary digit along with the metric, hence the OR.
  evolution.SetData(nullptr, 0x50000 | kMBESpeed);
  EXPECT_EQ(evolution.GetCurvilinearPlot().GetSeriesCount(), 0u);
  // The x title is set in the constructor and so does not depend on any data.
  EXPECT_EQ(evolution.GetCurvilinearPlot().GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Test Scenarios");
  EXPECT_TRUE(evolution.GetCurvilinearPlot().GetSettings().m_fontSizes == kLibraryFonts);
}

// A bar and a box per algorithm in list order, each holding the engine's
// statistics of the metric over the scenarios, under the metric's texts.
TEST_F(MCPTestPlots, BarsAndBoxesHoldEachAlgorithmsStatistics) {
  // Each row pairs a code with the texts and units expected for it. The last digit matters too:
  // 0x555 and 0x558 differ only there, yet name different statistics with different units.
  const struct {
    std::int32_t code;
    const char* title;
    const char* axis;
    const char* units;
  } cases[] = {
      {kMBESpeed, "Mean Bias Error in Speed", "MBE in Speed", "m/s"},
      {kMAESpeedPercent, "Mean Absolute Error in Speed", "MAE in Speed", "%"},
      {kMAEPowerAbsolute, "Mean Absolute Error in Power", "MAE in Power", "kW"},
      {0x558, "Distribution Error in Speed", "DE in Speed", "%"},
  };
  const std::size_t algorithms = Adjustment().m_apSpeedAlgorithms.size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    CPlotMCPPerformanceTestBarChart bars;
    bars.SetData(&Adjustment(), c.code);
    CPlotMCPPerformanceTestBoxplot boxes;
    boxes.SetData(&Adjustment(), c.code);
    EXPECT_EQ(bars.GetTitle(), c.title);
    EXPECT_EQ(bars.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.axis);
    EXPECT_EQ(boxes.GetTitle(), c.title);
    EXPECT_EQ(boxes.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.axis);
    // The two charts are laid out differently: the bar chart has one series per algorithm, while
    // the boxplot has a single data set that holds all the boxes.
    ASSERT_EQ(bars.GetSeriesCount(), algorithms);
    ASSERT_EQ(boxes.GetData().size(), 1u);
    const std::vector<plotting::CBoxplotBox>& box = boxes.GetData().front().m_boxes;
    ASSERT_EQ(box.size(), algorithms);
    EXPECT_EQ(boxes.GetData().front().m_strUnits, c.units);
    for (std::size_t i = 0; i < algorithms; ++i) {
      SCOPED_TRACE(i);
      const CMCPAlgorithm& algorithm = *Adjustment().m_apSpeedAlgorithms[i];
      // The expected numbers come from the engine for the same index and code, so this checks that
      // the plots pass the statistics on unchanged, not the statistics themselves.
      const CStatsBasic stats = MakeTestStatisticStats(Adjustment(), i, c.code);
      // Each of the fifty random halves must have been counted, or the plots would be compared
      // over a partial run.
      EXPECT_EQ(stats.m_nCount, 50u);
      EXPECT_EQ(bars.GetCategoryLabel(static_cast<int>(i)), algorithm.GetAbbreviation());
      EXPECT_EQ(bars.GetSeriesColor(i), algorithm.GetColor());
      EXPECT_EQ(bars.GetSeriesUnits(i), c.units);
      // Series i has its bar at category i, so the value is read on the diagonal.
      EXPECT_FLOAT_EQ(bars.GetRawYValue(i, i), stats.m_fMean);
      // At a neighbouring category the series reads 0. The modulo wraps the last algorithm round
      // to the first: with five algorithms, i = 4 looks at category 0. With a single algorithm the
      // neighbour is the algorithm itself, so its mean is expected.
      EXPECT_FLOAT_EQ(bars.GetRawYValue(i, (i + 1) % algorithms), algorithms > 1 ? 0.0f : stats.m_fMean);
      EXPECT_EQ(box[i].strLabel, algorithm.GetAbbreviation());
      EXPECT_EQ(box[i].crFill, algorithm.GetColor());
      EXPECT_EQ(box[i].nCount, 50u);
      EXPECT_FLOAT_EQ(box[i].fMaximum, stats.m_fMax);
      EXPECT_FLOAT_EQ(box[i].fUpperQuartile, stats.m_fMean + stats.m_fSD);
      EXPECT_FLOAT_EQ(box[i].fMedian, stats.m_fMean);
      EXPECT_FLOAT_EQ(box[i].fLowerQuartile, stats.m_fMean - stats.m_fSD);
      EXPECT_FLOAT_EQ(box[i].fMinimum, stats.m_fMin);
      // A spread wider than the values reaches beyond the whiskers.
      EXPECT_FLOAT_EQ(box[i].fRangeMax, std::max(stats.m_fMax, stats.m_fMean + stats.m_fSD));
      EXPECT_FLOAT_EQ(box[i].fRangeMin, std::min(stats.m_fMin, stats.m_fMean - stats.m_fSD));
    }
  }
  // The linear least-squares fit of an exactly scaled reference predicts
  // the mast: no bias in any scenario.
  const auto lls =
      std::find_if(Adjustment().m_apSpeedAlgorithms.begin(), Adjustment().m_apSpeedAlgorithms.end(),
                   [](const auto& a) { return a->GetAlgorithmType() == EMCPAlgorithm::LINEAR_LEAST_SQUARES; });
  // Without this stop, a missing algorithm would give an index one past the end of the list.
  ASSERT_NE(lls, Adjustment().m_apSpeedAlgorithms.end());
  const auto index = static_cast<std::size_t>(lls - Adjustment().m_apSpeedAlgorithms.begin());
  CPlotMCPPerformanceTestBarChart bars;
  bars.SetData(&Adjustment(), kMBESpeed);
  // The tolerance leaves room for rounding in the fit and in the mean over fifty scenarios.
  EXPECT_NEAR(bars.GetRawYValue(index, index), 0.0f, 1e-3f);
}

TEST_F(MCPTestPlots, BarChartDrawsItsCategoriesAndTexts) {
  CPlotMCPPerformanceTestBarChart bars;
  // The chart is given a size before it is drawn, as the texts are looked up in what Draw puts
  // into the recording context.
  bars.resize(800, 500);
  bars.SetPlotSize(800, 500);
  bars.SetData(&Adjustment(), kMBESpeed);
  platform::CRecordingDC dc;
  bars.Draw(dc);
  EXPECT_NE(plotting::testing::FindText(dc, "Mean Bias Error in Speed"), nullptr);
  for (const auto& algorithm : Adjustment().m_apSpeedAlgorithms) {
    EXPECT_NE(plotting::testing::FindText(dc, algorithm->GetAbbreviation()), nullptr) << algorithm->GetAbbreviation();
  }
}

// The running summary over the first k scenarios, from two on for the
// standard deviation, recomputed here from the scenarios' values.
TEST_F(MCPTestPlots, EvolutionFollowsTheScenariosPerStatistic) {
  const std::vector<std::size_t> tested = GetTestedAlgorithmIndices(Adjustment());
  // Every algorithm has to be tested here, so that none is missing from the series and legend
  // counts below.
  ASSERT_EQ(tested.size(), Adjustment().m_apSpeedAlgorithms.size());
  // The start value 0.0 makes the sum run in double; an integer 0 would cut off the fraction at
  // every step.
  const auto mean = [](const std::vector<float>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  };
  // This is the sample deviation, divided by n - 1: the values 1 and 3 have mean 2 and squared sum
  // 2, which gives about 1.414. A single value would divide by zero, so the case that uses it
  // starts at two scenarios.
  const auto sd = [&](const std::vector<float>& v) {
    const double m = mean(v);
    double sum = 0.0;
    for (const float x : v) {
      sum += (x - m) * (x - m);
    }
    return std::sqrt(sum / static_cast<double>(v.size() - 1));
  };
  // The member first is the smallest number of scenarios for which the summary has a point, and
  // summary recomputes it from the plain values.
  const struct {
    std::int32_t code;
    const char* axis;
    std::size_t first;
    std::function<double(const std::vector<float>&)> summary;
  } cases[] = {
      {0x50000 | kMAESpeedPercent, "Mean of MAE in Speed", 1, mean},
      {0x60000 | kMBESpeed, "Min of MBE in Speed", 1,
       [](const std::vector<float>& v) { return *std::min_element(v.begin(), v.end()); }},
      {0x70000 | kMAEPowerAbsolute, "Max of MAE in Power", 1,
       [](const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()); }},
      {0x80000 | kMAESpeedPercent, "SD of MAE in Speed", 2, sd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    CPlotMCPPerformanceTestEvolution evolution;
    ASSERT_TRUE(evolution.Create(nullptr, {0, 0, 800, 500}));
    evolution.SetData(&Adjustment(), c.code);
    const plotting::MPlotCurvilinear& plot = evolution.GetCurvilinearPlot();
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.axis);
    ASSERT_EQ(plot.GetSeriesCount(), tested.size());
    EXPECT_EQ(evolution.GetLegendButtonCount(), tested.size());
    for (std::size_t s = 0; s < tested.size(); ++s) {
      // Series s belongs to the algorithm at tested[s], not at s; the two agree only as long as no
      // algorithm is skipped.
      const CMCPAlgorithm& algorithm = *Adjustment().m_apSpeedAlgorithms[tested[s]];
      EXPECT_EQ(plot.GetSeriesLabel(s), algorithm.GetAbbreviation());
      EXPECT_EQ(plot.GetSeriesColor(s), algorithm.GetColor());
      EXPECT_EQ(plot.GetSeriesUnits(s), GetMCPTestStatisticUnits(c.code));
      EXPECT_EQ(plot.GetLineStyle(s), plotting::STYLE_LINE);
      // The code still contains the summary digit here, so this relies on GetTestStatistic
      // returning the plain metric of a scenario all the same.
      const std::vector<float> values = ScenarioValues(tested[s], c.code);
      const std::vector<float>& x = plot.GetXValueList(s);
      // Fifty scenarios give 50 points when first is 1 and 49 when it is 2.
      ASSERT_EQ(x.size(), values.size() - c.first + 1);
      for (std::size_t j = 0; j < x.size(); ++j) {
        // Point j summarises the first k scenarios: for the standard deviation, point 0 covers two
        // scenarios and lies at x = 2.
        const std::size_t k = j + c.first;
        EXPECT_FLOAT_EQ(x[j], static_cast<float>(k));
        const std::vector<float> firstK(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k));
        // The expected summary is computed in double or picked from floats, while the plot holds
        // floats, hence a tolerance instead of an exact match.
        EXPECT_NEAR(plot.GetRawYValue(s, j), c.summary(firstK), 1e-3) << k;
      }
    }
  }
}

// An index without an algorithm and an algorithm added after the test:
// no bar for either, the first without a name or a colour; boxes of no
// count, the first without a name, a colour or values; neither has an
// evolution.
TEST_F(MCPTestPlots, MissingAndUntestedAlgorithms) {
  // A workbook of its own keeps the two extra list entries away from the adjustment that the other
  // tests share.
  CWorkbook workbook;
  const lta::SDemoMastAdjustment made = lta::AddDemoMastAdjustment(workbook);
  ASSERT_NE(made.m_pAdjustment, nullptr);
  CLongTermAdjustment& adjustment = *made.m_pAdjustment;
  CWorkhorseMCP workhorse;
  // This kind of test yields a single scenario, which the standard deviation check at the end
  // depends on.
  lta::RunPerformanceTest(workhorse, adjustment, EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD);
  // The count is taken before the list grows, so index tested is the algorithm added afterwards
  // and tested + 1 is the null slot. With five tested algorithms these are 5 and 6, and count is
  // 7.
  const std::size_t tested = adjustment.m_apSpeedAlgorithms.size();
  ASSERT_TRUE(adjustment.AddSpeedAlgorithm(CreateMCPAlgorithm(EMCPAlgorithm::VARIANCE_RATIO)));
  adjustment.m_apSpeedAlgorithms.push_back(nullptr);
  const std::size_t count = tested + 2;

  CPlotMCPPerformanceTestBarChart bars;
  bars.SetData(&adjustment, kMBESpeed);
  ASSERT_EQ(bars.GetSeriesCount(), count);
  // An untested algorithm still has a name to show; only its value is absent.
  EXPECT_FALSE(bars.GetCategoryLabel(static_cast<int>(tested)).empty());
  // Neither draws a bar: a mean of no test is no 0.
  EXPECT_FALSE(bars.HasValueAt(tested, tested));
  EXPECT_EQ(bars.GetCategoryLabel(static_cast<int>(tested + 1)), "");
  EXPECT_EQ(bars.GetSeriesColor(tested + 1), platform::ColorRef{0});
  EXPECT_FALSE(bars.HasValueAt(tested + 1, tested + 1));
  // A tested algorithm does have a value, which shows that HasValueAt can tell the two situations
  // apart.
  EXPECT_TRUE(bars.HasValueAt(0, 0));

  CPlotMCPPerformanceTestBoxplot boxes;
  boxes.SetData(&adjustment, kMBESpeed);
  ASSERT_EQ(boxes.GetData().front().m_boxes.size(), count);
  const plotting::CBoxplotBox& untested = boxes.GetData().front().m_boxes[tested];
  // The boxplot keeps a box for the untested algorithm, and only its count of 0 marks it as having
  // no data.
  EXPECT_EQ(untested.nCount, 0u);
  const plotting::CBoxplotBox& missing = boxes.GetData().front().m_boxes[tested + 1];
  EXPECT_EQ(missing.strLabel, "");
  EXPECT_EQ(missing.crFill, platform::ColorRef{0});
  EXPECT_EQ(missing.nCount, 0u);
  // Unlike the bars, the boxes take the empty statistics as they are, so this 0 is not a measured
  // maximum.
  EXPECT_FLOAT_EQ(missing.fMaximum, 0.0f);

  CPlotMCPPerformanceTestEvolution evolution;
  evolution.SetData(&adjustment, 0x50000 | kMBESpeed);
  // Both added entries are left out of the evolution, so just the algorithms present during the
  // run have a series.
  EXPECT_EQ(evolution.GetCurvilinearPlot().GetSeriesCount(), tested);
  // One scenario gives no standard deviation.
  evolution.SetData(&adjustment, 0x80000 | kMBESpeed);
  // The second call replaces the series of the first instead of adding to them. Each tested
  // algorithm keeps its series, although there is nothing to draw in it.
  ASSERT_EQ(evolution.GetCurvilinearPlot().GetSeriesCount(), tested);
  EXPECT_TRUE(evolution.GetCurvilinearPlot().GetXValueList(0).empty());
  // The null slot is taken out again before the workbook and its adjustment go out of scope.
  adjustment.m_apSpeedAlgorithms.pop_back();
}

// The concurrent speeds: the mast's against the reference's, which is the
// known scale and offset of the mast's at each step.
TEST_F(MCPTestPlots, ScatterOfTheConcurrentSpeeds) {
  // Column type 3 is wind speed. The same number is passed to SetData below, because the data and
  // the labels must describe the same quantity.
  const CConcurrentData& concurrent = Adjustment().GetFigures(false).GetConcurrentData(Adjustment(), 3);
  // Without any concurrent steps, the loop over the points would check nothing.
  ASSERT_FALSE(concurrent.m_afTarget.empty());
  const platform::ColorRef color = platform::MakeColorRef(51, 128, 204);
  CPlotMCPScatterPlot plot;
  plot.SetData(Adjustment(), concurrent, 3, "m/s", color);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  const std::vector<float>& x = plot.GetXValueList(0);
  ASSERT_EQ(x.size(), concurrent.m_afTarget.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    // The expected reference speed is computed from the plotted y value, so x has to hold the
    // reference and y the mast, step by step.
    EXPECT_NEAR(x[i], lta::ScaledReferenceSpeed(plot.GetRawYValue(0, i)), 1e-4f) << i;
  }
  EXPECT_EQ(plot.GetSeriesLabel(0), "Wind Speed");
  EXPECT_EQ(plot.GetSeriesColor(0), color);
  EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_MARKERS);
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 2);
  EXPECT_FALSE(plot.GetCurvilinearSettings().m_channels[0].m_bBorder);
  EXPECT_EQ(plot.GetTitle(), "Onsite vs. Reference Wind Speed");
  const std::string reference = plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE);
  EXPECT_EQ(reference, Adjustment().GetColumnLabelWithTimeStep(CLongTermAdjustment::REFERENCE,
                                                               CLongTermAdjustment::COMPARISON_FRAME, 3));
  EXPECT_TRUE(reference.ends_with(" [10 min]")) << reference;
  // The mast's 80 m speed on the ten-minute comparison grid.
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "mast~Spd 80m A [10 min]");
  EXPECT_TRUE(plot.IsDoubleBuffered());
  EXPECT_EQ(plot.GetSettings().m_fontSizes.m_nGraphTitle, 12);

  // The flag takes effect only in SetData, so the plot is filled again. Reusing the object also
  // shows that the full texts are replaced by the short ones.
  plot.m_bShortAxisTitles = true;
  plot.SetData(Adjustment(), concurrent, 3, "m/s", color);
  EXPECT_EQ(plot.GetTitle(), "");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Reference Spd");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Onsite Spd");

  // Unequal lengths add no points.
  CConcurrentData uneven;
  // Two target values face one reference value, so they cannot be paired. The series count of 0
  // also shows that the earlier series was removed before the new one was refused.
  uneven.m_afTarget = {1.0f, 2.0f};
  uneven.m_afReference = {1.0f};
  plot.SetData(Adjustment(), uneven, 3, "m/s", color);
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
}

}  // namespace mcp_test_plots_test
}  // namespace ui
