// The distribution and correlation plots built from units computed on the
// repository's generic demo mast file (189 ten-minute rows).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_correlation_by_sector.h"
#include "ui/plots/plot_qq.h"

namespace ui {
namespace distribution_plots_mast_test {

using namespace aeolyx_engine_lib;

// A new fixture object is built for each test, so the units always compute on a freshly filled
// workbook.
class DemoMastPlots : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = aeolyx_engine_lib::testing::AddGenericDemoMast(m_workbook);
    // A fatal failure here keeps the test body from running, so the tests can use the frame
    // without checking it again.
    ASSERT_NE(m_pFrame, nullptr);
  }

  const CDataColumn& Column(const char* id) const {
    const CDataColumn* column = m_pFrame->FindColumnByID(id);
    EXPECT_NE(column, nullptr) << id;
    return *column;
  }

  // Gives the tests an independent reference for counts and extremes. Rows without a reading hold
  // the MissingValue marker, which has to go first, or it would count as a speed and could become
  // the minimum or maximum.
  std::vector<float> ValidValues(const char* id) const {
    std::vector<float> values;
    for (float v : Column(id).GetValues()) {
      if (v != MissingValue) {
        values.push_back(v);
      }
    }
    return values;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

// The boxes come as twelve months followed by one for all values. Because the record lies within a
// single month, that month's box and the last one must agree in count and median, which checks the
// grouping without any expected figures written by hand.
TEST_F(DemoMastPlots, TheMonthOfTheRecordHoldsEveryValueOfTheAllBox) {
  CVizadivaBoxplot unit;
  unit.GenerateByMonth(Column("Spd80mN"), CFilterCriteria(m_workbook), true);
  CPlotBoxplot plot;
  plot.SetData(unit, platform::MakeColorRef(89, 183, 179));
  ASSERT_EQ(plot.GetData().size(), 1u);
  const std::vector<plotting::CBoxplotBox>& boxes = plot.GetData().front().m_boxes;
  ASSERT_EQ(boxes.size(), 13u);
  const std::vector<float> values = ValidValues("Spd80mN");
  EXPECT_EQ(boxes.back().nCount, values.size());
  // The record spans two days: one month holds all of it.
  std::size_t filled = 0;
  // Only the twelve month boxes are visited; the thirteenth is the reference they are compared
  // with.
  for (std::size_t m = 0; m < 12; ++m) {
    if (boxes[m].nCount != 0) {
      ++filled;
      EXPECT_EQ(boxes[m].nCount, values.size());
      EXPECT_FLOAT_EQ(boxes[m].fMedian, boxes.back().fMedian);
    }
  }
  EXPECT_EQ(filled, 1u);
  // The whiskers stay within the values.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  // The whiskers are only bounded here, so the test holds whether they end at the extremes or
  // inside them.
  EXPECT_GE(boxes.back().fMinimum, *low);
  EXPECT_LE(boxes.back().fMaximum, *high);
  EXPECT_EQ(plot.GetTitle(), "Monthly Statistics for '" + unit.m_sValueLabel + "'");
}

// Series 0 is the fitted line, given by its two end points, and series 1 holds the quantile pairs
// it was fitted to.
TEST_F(DemoMastPlots, TheQQLinePassesThroughTheMeanOfTheQuantiles) {
  CVizadivaQQ unit;
  ASSERT_TRUE(unit.Generate(m_workbook, CFilterCriteria(m_workbook), Column("Spd80mN").GetTriKey(),
                            Column("Spd40mN").GetTriKey(), true, ""));
  CPlotQQ plot;
  plot.SetData(unit);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  const std::vector<float>& x = plot.GetXValueList(0);
  ASSERT_EQ(x.size(), 2u);
  const std::vector<float> speeds = ValidValues("Spd80mN");
  // The line starts and ends at the smallest and largest valid speed of the first column, so it
  // spans the data without running past it.
  EXPECT_FLOAT_EQ(x[0], *std::min_element(speeds.begin(), speeds.end()));
  EXPECT_FLOAT_EQ(x[1], *std::max_element(speeds.begin(), speeds.end()));
  // A least-squares line holds the point of the means.
  const std::vector<float>& qx = plot.GetXValueList(1);
  const std::vector<float>& qy = plot.GetYValueList(1);
  ASSERT_EQ(qx.size(), qy.size());
  // The start value 0.0 makes accumulate sum in double; an integer 0 would cut off the fraction at
  // each step.
  const double meanX = std::accumulate(qx.begin(), qx.end(), 0.0) / static_cast<double>(qx.size());
  const double meanY = std::accumulate(qy.begin(), qy.end(), 0.0) / static_cast<double>(qy.size());
  // The line is rebuilt from its two ends and read at the mean of x. Ends at (2, 1) and (12, 9),
  // for example, give a slope of 0.8, and at a mean of 7 the line reads 1 + 0.8 * 5 = 5, which
  // should then be the mean of y.
  const double y0 = plot.GetRawYValue(0, 0);
  const double slope = (plot.GetRawYValue(0, 1) - y0) / (x[1] - x[0]);
  EXPECT_NEAR(y0 + slope * (meanX - x[0]), meanY, 1e-3);
  // The lower anemometer turns slower: the line rises less than 1 to 1.
  EXPECT_LT(slope, 1.0);
  // The lower bound rejects a line that is nearly flat or falls, which the upper bound alone would
  // let pass.
  EXPECT_GT(slope, 0.5);
}

// The same unit feeds both plots, so each sector can be compared between them: the line shows
// every R squared, while the rose blanks those resting on too few pairs.
TEST_F(DemoMastPlots, SectorsWithTooFewPairsAreOnTheLineButNotOnTheRose) {
  CVizadivaCorrelationBySector unit;
  ASSERT_TRUE(unit.Generate(m_workbook, Column("Spd80mN").GetTriKey(), Column("Spd80mS").GetTriKey(),
                            Column("Dir78mS").GetTriKey(), CFilterCriteria(m_workbook), 12));
  CPlotCorrelationBySector line;
  line.SetData(unit, "Label");
  CPlotCorrelationBySectorRose rose;
  rose.SetData(unit, "Label");
  const plotting::MPlotCurvilinear& plot = line.GetCurvilinearPlot();
  // The line has one point more than there are sectors, because the first is repeated at 360 to
  // close the circle; the rose needs no such repeat and keeps 12 wedges.
  ASSERT_EQ(plot.GetXValueList(0).size(), 13u);
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  const std::vector<float>& wedges = rose.GetData().m_series[0].m_values;
  ASSERT_EQ(wedges.size(), 12u);
  std::size_t shown = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    // A sector with exactly the minimum count is still enough.
    const bool enough = unit.m_aSectors[i].m_iCount >= unit.m_iMinCount;
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, i), unit.m_aSectors[i].m_fRSquared) << i;
    EXPECT_FLOAT_EQ(wedges[i], enough ? unit.m_aSectors[i].m_fRSquared : MissingValue) << i;
    shown += enough ? 1 : 0;
  }
  // Two days of wind come from a few sectors only.
  EXPECT_GT(shown, 0u);
  // With at least one sector shown and at least one left out, both outcomes of the comparison
  // above have really been exercised.
  EXPECT_LT(shown, 12u);
}

}  // namespace distribution_plots_mast_test
}  // namespace ui
