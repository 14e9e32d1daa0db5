// The long-term adjustment plots on adjustments made from the demo mast
// of the test data against a reference that is a known scale and offset
// of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "ui/plots/plot_lta_resulting_shear.h"
#include "ui/plots/plot_monthly_selection_bar_charts.h"
#include "ui/plots/plot_onsite_reference_discrepancy_bar_charts.h"

namespace ui {
namespace lta_plots_test {

using namespace aeolyx_engine_lib;
namespace lta = aeolyx_engine_lib::testing;

class LTAPlots : public ::testing::Test {
 protected:
  void SetUp() override {
    m_made = lta::AddDemoMastAdjustment(m_workbook);
    ASSERT_NE(m_made.m_pAdjustment, nullptr);
  }

  CWorkbook m_workbook;
  lta::SDemoMastAdjustment m_made;
};

// The curve passes through the lowest long-term point; a second
// adjustment of the same mast takes the other shade of its colour; an ID
// the workbook lacks is skipped.
TEST_F(LTAPlots, ResultingShearThroughTheLowestLongTermPoint) {
  ASSERT_TRUE(lta::RunDemoMastScaling(*m_made.m_pAdjustment));
  CLongTermAdjustment& second = lta::AddAdjustment(m_workbook, lta::kDemoMastID, lta::kScaledReferenceID);
  ASSERT_TRUE(lta::RunDemoMastScaling(second));
  std::vector<float> heights;
  std::vector<float> speeds;
  ASSERT_TRUE(m_made.m_pAdjustment->GetLongTermSpeedsAtHeights(heights, speeds));
  ASSERT_EQ(heights.size(), m_made.m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights.size());
  const std::vector<std::int64_t> ids = {m_made.m_pAdjustment->GetID(), 9999, second.GetID()};

  CPlotLTAResultingShear plot;
  EXPECT_EQ(plot.GetTitle(), "Resulting Wind Shear Profile");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "MoMM Wind Speed");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Height Above Ground");
  EXPECT_EQ(plot.GetSettings().m_legend.m_nPlacement, plotting::MPlotSettings::LEGEND_INSIDE_TOP_LEFT);
  plot.SetData(m_workbook, ids);
  ASSERT_EQ(plot.GetSeriesCount(), 4u);
  const CWorkbookQuery query(&m_workbook);
  EXPECT_EQ(plot.GetSeriesColor(0), query.GetAdjustmentColor(ids, ids[0]));
  EXPECT_EQ(plot.GetSeriesColor(2), query.GetAdjustmentColor(ids, ids[2]));
  EXPECT_NE(plot.GetSeriesColor(0), plot.GetSeriesColor(2));
  EXPECT_EQ(plot.GetSeriesLabel(0), m_made.m_pAdjustment->GetDisplayName());
  EXPECT_EQ(plot.GetSeriesLabel(2), second.GetDisplayName());
  EXPECT_EQ(plot.GetSeriesLabel(1), "");
  EXPECT_EQ(plot.GetSeriesUnits(0), "m");
  EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_LINE);
  EXPECT_EQ(plot.GetLineStyle(1), plotting::STYLE_MARKERS);
  // The points.
  EXPECT_EQ(plot.GetXValueList(1), speeds);
  for (std::size_t i = 0; i < heights.size(); ++i) {
    EXPECT_FLOAT_EQ(plot.GetRawYValue(1, i), heights[i]);
  }
  // The curve: the composite's, scaled by the lowest point over the
  // composite's speed there.
  const auto composite = CDataFrameSpy(m_made.m_pOnsite).GetShearProfileComposite();
  std::vector<float> curveHeights;
  std::vector<float> curveSpeeds;
  ASSERT_TRUE(composite->GetCurve(200.0f, curveHeights, curveSpeeds));
  const float scale = speeds.front() / composite->GetSpeedAtHeight(heights.front());
  const std::vector<float>& x = plot.GetXValueList(0);
  ASSERT_EQ(x.size(), 201u);
  for (std::size_t j = 0; j < x.size(); j += 50) {
    EXPECT_NEAR(x[j], curveSpeeds[j] * scale, 1e-4f) << j;
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, j), curveHeights[j]) << j;
  }
  // At the lowest height the curve meets the point.
  EXPECT_NEAR(composite->GetSpeedAtHeight(heights.front()) * scale, speeds.front(), 1e-4f);
}

// A profile that cannot be computed (a model without layers) leaves a
// named series without points, and the points as usual.
TEST_F(LTAPlots, ResultingShearWithoutAProfileKeepsItsLegendEntry) {
  ASSERT_TRUE(lta::RunDemoMastScaling(*m_made.m_pAdjustment));
  m_made.m_pOnsite->GetShearModel().GetHeightLayers().clear();
  CPlotLTAResultingShear plot;
  plot.SetData(m_workbook, {m_made.m_pAdjustment->GetID()});
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), m_made.m_pAdjustment->GetDisplayName());
  EXPECT_TRUE(plot.GetXValueList(0).empty());
  std::vector<float> heights;
  std::vector<float> speeds;
  ASSERT_TRUE(m_made.m_pAdjustment->GetLongTermSpeedsAtHeights(heights, speeds));
  EXPECT_EQ(plot.GetXValueList(1), speeds);
}

// The demo mast's selection: one month of data.
TEST_F(LTAPlots, MonthlySelectionOfTheDemoMast) {
  CVizadivaExpurgatedDatasetStats& stats = m_made.m_pAdjustment->GetExpurgatedDatasetStats();
  ASSERT_FALSE(stats.m_aGroups.empty());
  std::vector<std::unique_ptr<CPlotMonthlySelectionBarCharts>> owned;
  std::vector<plotting::MPlotBarChart*> charts;
  // One chart more than groups: it keeps its own title.
  for (std::size_t j = 0; j <= stats.m_aGroups.size(); ++j) {
    owned.push_back(std::make_unique<CPlotMonthlySelectionBarCharts>());
    owned.back()->SetTitle("Untouched");
    charts.push_back(owned.back().get());
  }
  CPlotMonthlySelectionBarCharts::SetData(stats, charts);
  EXPECT_EQ(charts.back()->GetTitle(), "Untouched");
  for (std::size_t j = 0; j < stats.m_aGroups.size(); ++j) {
    SCOPED_TRACE(j);
    const plotting::MPlotBarChart& chart = *charts[j];
    const CVizadivaExpurgatedDatasetStats::SGroupStats& group = stats.m_aGroups[j];
    EXPECT_EQ(chart.GetTitle(),
              group.m_sName + " (" + ::utilities::Int64ToString(stats.GetDataStepsOfSelectedMonths(j), true) +
                  " data points, " +
                  ::utilities::FloatToString(stats.GetDataRecoveryOfSelectedMonths(j),
                                             ::utilities::FLOAT_TEXT_FIXED_DECIMALS, 2) +
                  "% DCR, " +
                  ::utilities::FloatToString(stats.GetMeanOfSelectedMonths(j), ::utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                             static_cast<int>(group.m_nDecimals)) +
                  group.m_sUnits + " mean)");
    EXPECT_EQ(chart.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Time Steps");
    ASSERT_EQ(chart.GetSeriesCount(), 12u);
    const std::array<float, 12> steps = stats.GetDataStepsPerCalendarMonth(j);
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_FLOAT_EQ(chart.GetRawYValue(m, m), steps[m]) << m;
    }
    EXPECT_EQ(chart.GetCategoryLabel(0), "Jan");
    EXPECT_EQ(chart.GetCategoryLabel(11), "Dec");
    EXPECT_EQ(chart.GetCurvilinearSettings().m_channels[0].m_iLineWidth, 100);
  }
  // The speeds' group counts every valid ten-minute step of the file.
  EXPECT_GT(stats.GetDataStepsOfSelectedMonths(0), 0);
}

// The bar colours against the most common number of selected years per
// calendar month (two here): more is darker, fewer lighter, as many the
// group's colour; a month selected once is never darker.
TEST(MonthlySelectionBarCharts, ColoursBySelectedYears) {
  CVizadivaExpurgatedDatasetStats stats;
  CVizadivaExpurgatedDatasetStats::SGroupStats& group = stats.m_aGroups.emplace_back();
  group.m_sName = "WS";
  group.m_uColor = platform::MakeColorRef(51, 128, 204);
  // January three years, February to November two, December none.
  for (std::int64_t year = 2010; year < 2013; ++year) {
    for (std::int64_t month = 1; month <= 11; ++month) {
      if (year < 2012 || month == 1) {
        stats.m_selection.m_aMonths.emplace_back(year, month);
      }
    }
  }
  CPlotMonthlySelectionBarCharts chart;
  CPlotMonthlySelectionBarCharts::SetData(stats, {&chart});
  ASSERT_EQ(chart.GetSeriesCount(), 12u);
  EXPECT_EQ(chart.GetSeriesColor(0), stats.GetDarkerColour(0));
  for (std::size_t m = 1; m < 11; ++m) {
    EXPECT_EQ(chart.GetSeriesColor(m), group.m_uColor) << m;
  }
  EXPECT_EQ(chart.GetSeriesColor(11), stats.GetLighterColour(0));
  // No month records behind the selection: no recovery and no mean.
  EXPECT_EQ(chart.GetTitle(), "WS (0 data points, n/a DCR, n/a mean)");
}

// Four bars per record, R² in percent; no records leave the charts.
TEST(DiscrepancyBarCharts, ABarChartPerRecord) {
  std::vector<SReferenceCandidateExtraResults> records(2);
  records[0].m_strName = "Reference A";
  records[0].m_regressionLLS.m_fR2 = 0.85f;
  records[0].m_regressionLLS.m_iCount = kLeastPairsOfARelation;
  records[0].m_regressionLLS.m_bValid = true;
  records[0].m_ofWeibullADifference = 3.0f;
  records[0].m_ofWeibullKDifference = 4.5f;
  records[0].m_ofWindRoseDifference = 7.0f;
  records[1].m_strName = "Reference B";
  CPlotOnsiteReferenceDiscrepancyBarCharts plot;
  plot.resize(900, 500);
  plot.SetPlotSize(900, 500);
  plot.SetData(records);
  ASSERT_EQ(plot.GetCharts().size(), 2u);
  ASSERT_EQ(plot.GetSubPlots().size(), 2u);
  EXPECT_EQ(plot.GetSelected(), 0);
  const plotting::MPlotBarChart& first = *plot.GetCharts()[0];
  EXPECT_EQ(first.GetTitle(), "Reference A");
  EXPECT_FALSE(first.GetSettings().m_legend.m_bShown);
  EXPECT_EQ(first.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "R2 or Discrepancy");
  const struct {
    const char* label;
    float value;
    platform::ColorRef color;
  } bars[] = {{"Speed R2", 85.0f, platform::MakeColorRef(31, 119, 180)},
              {"Weibull A", 3.0f, platform::MakeColorRef(214, 39, 40)},
              {"Weibull k", 4.5f, platform::MakeColorRef(255, 127, 14)},
              {"WR Difference", 7.0f, platform::MakeColorRef(44, 160, 44)}};
  ASSERT_EQ(first.GetSeriesCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(first.GetCategoryLabel(static_cast<int>(i)), bars[i].label);
    EXPECT_NEAR(first.GetRawYValue(i, i), bars[i].value, 1e-5f);
    EXPECT_EQ(first.GetSeriesColor(i), bars[i].color);
    EXPECT_EQ(first.GetSeriesUnits(i), "%");
  }
  EXPECT_EQ(plot.GetCharts()[1]->GetTitle(), "Reference B");
  const plotting::MPlotBarChart* kept = plot.GetCharts()[0].get();
  plot.SetData({});
  ASSERT_EQ(plot.GetCharts().size(), 2u);
  EXPECT_EQ(plot.GetCharts()[0].get(), kept);
}

// A difference not made draws no bar, where -1 or 0 would read as one;
// each one made draws its own.
TEST(DiscrepancyBarCharts, NoBarOfADifferenceNotMade) {
  const struct {
    std::optional<float> a;
    std::optional<float> k;
    std::optional<float> rose;
  } cases[] = {{std::nullopt, std::nullopt, std::nullopt},
               {-1.0f, std::nullopt, std::nullopt},
               {std::nullopt, 0.0f, std::nullopt},
               {std::nullopt, std::nullopt, 12.5f}};
  for (const auto& c : cases) {
    std::vector<SReferenceCandidateExtraResults> records(1);
    records[0].m_ofWeibullADifference = c.a;
    records[0].m_ofWeibullKDifference = c.k;
    records[0].m_ofWindRoseDifference = c.rose;
    CPlotOnsiteReferenceDiscrepancyBarCharts plot;
    plot.resize(900, 500);
    plot.SetData(records);
    ASSERT_EQ(plot.GetCharts().size(), 1u);
    const plotting::MPlotBarChart& chart = *plot.GetCharts()[0];
    const std::optional<float>* differences[] = {&c.a, &c.k, &c.rose};
    for (std::size_t bar = 1; bar < 4; ++bar) {
      const std::optional<float>& difference = *differences[bar - 1];
      SCOPED_TRACE("bar " + std::to_string(bar));
      ASSERT_EQ(chart.HasValueAt(bar, bar), difference.has_value());
      if (difference) {
        EXPECT_EQ(chart.GetRawYValue(bar, bar), *difference);
      }
    }
  }
}

// The R2 bar is drawn only of a relation the adjustment makes: from its
// least pairs on, with spread; the discrepancies are drawn either way.
TEST(DiscrepancyBarCharts, NoR2BarOfARelationNotMade) {
  const struct {
    std::uint64_t pairs;
    bool valid;
    bool drawn;
  } cases[] = {{0, false, false},
               {1, false, false},
               {2, true, false},
               {kLeastPairsOfARelation - 1, true, false},
               {kLeastPairsOfARelation, false, false},
               {kLeastPairsOfARelation, true, true}};
  for (const auto& c : cases) {
    std::vector<SReferenceCandidateExtraResults> records(1);
    records[0].m_regressionLLS.m_iCount = c.pairs;
    records[0].m_regressionLLS.m_bValid = c.valid;
    records[0].m_regressionLLS.m_fR2 = 1.0f;
    records[0].m_ofWindRoseDifference = 7.0f;
    CPlotOnsiteReferenceDiscrepancyBarCharts plot;
    plot.resize(900, 500);
    plot.SetData(records);
    ASSERT_EQ(plot.GetCharts().size(), 1u);
    const plotting::MPlotBarChart& chart = *plot.GetCharts()[0];
    EXPECT_EQ(chart.HasValueAt(0, 0), c.drawn) << c.pairs << " pairs, valid " << c.valid;
    EXPECT_EQ(chart.GetRawYValue(3, 3), 7.0f) << c.pairs;
  }
}

}  // namespace lta_plots_test
}  // namespace ui
