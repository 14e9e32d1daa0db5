// The plots of the windows on the generic mast file (188 ten-minute steps
// of 2016), first beside its data, then under a filter restricted to a
// year of no record: what the data make is drawn and reads as an
// independent computation from the file says (the numbers below were
// counted from its Spd80mN column apart from the program); of no step no
// line, bar, fit or marker is drawn, the references that stand without
// data stay, and no title names a period of no step.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRadioButton>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/model/workbook/workbook.h"
#include "plotting/plot_time_series.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_basic_site_suitability.h"
#include "ui/analysis/dlg_analyze_diurnal_profile.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "ui/analysis/dlg_analyze_wind_speed_distribution.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_effective_turbulence_by_speed.h"
#include "ui/plots/plot_extreme_value_ewts.h"
#include "ui/plots/plot_extreme_value_pdf.h"
#include "ui/plots/plot_extreme_value_return_period.h"
#include "ui/plots/plot_jpd_surface.h"
#include "ui/plots/plot_multiple_pdf.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/plots/plot_turbine_spacing_by_sector.h"
#include "ui/plots/plot_weibull_comparison.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

// Of the 188 speeds at 80 m: 13 lie in the bin from 5.5 to 6 m/s; their
// mean; the means of the six steps of hour 0 and of hour 13; the maximum
// likelihood Weibull fit (solved apart by bisection).
constexpr float kShareOfBin5p5 = 100.0f * 13.0f / 188.0f;
constexpr float kMeanSpeed = 9.5647766f;
constexpr float kMeanOfHour0 = 7.8418333f;
constexpr float kMeanOfHour13 = 14.406667f;
constexpr float kMaximumLikelihoodK = 2.76044f;
constexpr float kMaximumLikelihoodA = 10.78482f;

// The window's one plot of the type (the plots declare no meta-object of
// their own: found by their type); null without one.
template <class TPlot>
TPlot* FindPlot(const QWidget& window) {
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (auto* pPlot = dynamic_cast<TPlot*>(pChild)) {
      return pPlot;
    }
  }
  return nullptr;
}

// The y value the series draws at x; fails without a point there.
float YAt(const plotting::MPlotCurvilinear& plot, std::size_t series, float x) {
  for (std::size_t j = 0; j < plot.GetYValueList(series).size(); ++j) {
    if (std::fabs(plot.GetXValue(series, j) - x) < 1e-4f) {
      return plot.GetYValueList(series)[j];
    }
  }
  ADD_FAILURE() << "no point at " << x << " in '" << plot.GetSeriesLabel(series) << "'";
  return 0.0f;
}

class PlotsOfNoStep : public ::testing::Test {
 protected:
  void SetUp() override { testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile}); }

  template <class TWindow>
  std::unique_ptr<TWindow> Open(int nDialogID) {
    std::unique_ptr<TWindow> pWindow = testing::MakeRefreshedWindow<TWindow>(nDialogID, m_workbook);
    EXPECT_NE(pWindow, nullptr);
    return pWindow;
  }

  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
};

TEST_F(PlotsOfNoStep, HistogramDrawsNoLineOfADatasetWithoutAStep) {
  const std::unique_ptr<CDlgAnalyzeHistogram> pWindow = Open<CDlgAnalyzeHistogram>(IDD_ANALYZE_HISTOGRAM);
  ASSERT_NE(pWindow, nullptr);
  // One dataset: the window opens on the chosen column's histogram.
  ASSERT_EQ(pWindow->GetAnalysis(), CDlgAnalyzeHistogram::SELECTED_COLUMN);
  const CPlotSinglePDF& bars = *pWindow->GetSinglePlot();
  ASSERT_GE(bars.GetSeriesCount(), 1u);
  EXPECT_NEAR(YAt(bars, 0, 5.5f), kShareOfBin5p5, 1e-4f);
  pWindow->GetAnalysisButton(CDlgAnalyzeHistogram::TYPE_PRIMARIES)->click();
  const CPlotMultiplePDF& plot = *pWindow->GetMultiplePlot();
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_NEAR(YAt(plot, 0, 5.75f), kShareOfBin5p5, 1e-4f);
  EXPECT_EQ(plot.GetTitle(), "Wind Speed Distribution");

  testing::FilterToAYearOfNoRecord(*pWindow);
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetTitle(), "Wind Speed Distribution, empty period");
  pWindow->GetAnalysisButton(CDlgAnalyzeHistogram::SELECTED_COLUMN)->click();
  EXPECT_EQ(bars.GetSeriesCount(), 0u);
  EXPECT_EQ(bars.GetTitle(), "Frequency Histogram, empty period");
}

// Two columns' joint distribution on the whole record draws its cells; of
// a condition no speed meets none, where a table of zeros would read as
// counted (a year of no record leaves it no bins at all).
TEST_F(PlotsOfNoStep, HistogramOfTwoColumnsDrawsNoCellOfNoStep) {
  const std::unique_ptr<CDlgAnalyzeHistogram> pWindow = Open<CDlgAnalyzeHistogram>(IDD_ANALYZE_HISTOGRAM);
  ASSERT_NE(pWindow, nullptr);
  pWindow->GetAnalysisButton(CDlgAnalyzeHistogram::TWO_COLUMNS)->click();
  ASSERT_EQ(pWindow->GetAnalysis(), CDlgAnalyzeHistogram::TWO_COLUMNS);
  const CPlotJPDSurface* pSurface = FindPlot<CPlotJPDSurface>(*pWindow);
  ASSERT_NE(pSurface, nullptr);
  const auto drawnCells = [pSurface] {
    std::vector<float> cells;
    pSurface->m_values.ToVector(cells);
    return testing::CountDrawnValues(cells);
  };
  EXPECT_GT(drawnCells(), 0u);
  ASSERT_TRUE(testing::FilterToNothing(*pWindow, m_workbook, testing::ENothingKind::NO_VALUE_OF_ITS_OWN_COLUMN));
  EXPECT_EQ(drawnCells(), 0u);
}

TEST_F(PlotsOfNoStep, WindSpeedDistributionDrawsNoFitAndNoBarOfNoValue) {
  const std::unique_ptr<CDlgAnalyzeWindSpeedDistribution> pWindow =
      Open<CDlgAnalyzeWindSpeedDistribution>(IDD_ANALYZE_WIND_SPEED_DISTRIBUTION);
  ASSERT_NE(pWindow, nullptr);
  const plotting::MPlotCurvilinear& plot = pWindow->GetPlot()->GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 5u) << "the four fits and the bars";
  EXPECT_EQ(plot.GetSeriesLabel(0), "Maximum likelihood");
  EXPECT_EQ(plot.GetSeriesLabel(4), "Actual data");
  const auto& fit = pWindow->GetUnit().m_aFitResults[0].m_Distribution;
  EXPECT_NEAR(fit.m_fK, kMaximumLikelihoodK, 2e-3f);
  EXPECT_NEAR(fit.m_fA, kMaximumLikelihoodA, 2e-3f);
  EXPECT_NEAR(YAt(plot, 4, 5.5f), kShareOfBin5p5, 1e-4f);

  testing::FilterToAYearOfNoRecord(*pWindow);
  EXPECT_EQ(pWindow->GetUnit().m_nValueCount, 0u);
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetTitle(), "Wind Speed Frequency Distribution, empty period");
}

TEST_F(PlotsOfNoStep, DiurnalProfileNamesNoPeriodOfNoStep) {
  const std::unique_ptr<CDlgAnalyzeDiurnalProfile> pWindow =
      Open<CDlgAnalyzeDiurnalProfile>(IDD_ANALYZE_DIURNAL_PROFILE);
  ASSERT_NE(pWindow, nullptr);
  const CPlotDiurnalProfile& plot = *pWindow->GetAnnualPlot();
  ASSERT_GE(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Spd 80m A");
  EXPECT_NEAR(YAt(plot, 0, 0.5f), kMeanOfHour0, 1e-4f);
  EXPECT_NEAR(YAt(plot, 0, 13.5f), kMeanOfHour13, 1e-4f);
  EXPECT_EQ(plot.GetTitle(), "Mean Diurnal Profile");

  testing::FilterToAYearOfNoRecord(*pWindow);
  EXPECT_EQ(plot.GetTitle(), "Mean Diurnal Profile, empty period");
  // Every hour a gap.
  EXPECT_EQ(testing::FindPlotFiguresOfNothing(plot, testing::ESweepRule::NOTHING_COUNTED),
            std::vector<std::string>{});
}

// The EWTS ratios are the method's, functions of k alone: they stay; the
// site's k and the histogram of the peaks are the data's.
template <class TWindow>
void ExpectExtremeWindPlotsOfNoStep(TWindow& window) {
  const CPlotExtremeValueEWTS* pEwts = FindPlot<CPlotExtremeValueEWTS>(window);
  ASSERT_NE(pEwts, nullptr);
  ASSERT_EQ(pEwts->GetSeriesCount(), 4u) << "the three ratios and the site's line";
  EXPECT_NEAR(pEwts->GetXValue(3, 0), window.GetVizadiva()->m_ewts.m_fWeibullK, 1e-6f);
  EXPECT_NEAR(window.GetVizadiva()->m_ewts.m_fMeanSpeed, kMeanSpeed, 1e-4f);

  testing::FilterToAYearOfNoRecord(window);
  EXPECT_EQ(window.GetVizadiva()->m_ewts.m_nCount, 0u);
  ASSERT_EQ(pEwts->GetSeriesCount(), 3u) << "no site's line of no speed";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(pEwts->GetCurvilinearSettings().m_channels[i].m_bStandsWithoutData) << i;
    EXPECT_FALSE(pEwts->GetYValueList(i).empty()) << i;
  }
  // Each page's (the periodic maxima's and the storms'): no histogram of
  // no peak, no 50-year line of a fit not made.
  int nDensities = 0;
  int nReturnPeriods = 0;
  for (const QWidget* pChild : window.template findChildren<QWidget*>()) {
    if (const auto* pDensity = dynamic_cast<const CPlotExtremeValuePDF*>(pChild)) {
      EXPECT_EQ(pDensity->GetSeriesCount(), 0u) << "no bar of no peak";
      ++nDensities;
    }
    if (const auto* pPeriods = dynamic_cast<const CPlotExtremeValueReturnPeriod*>(pChild)) {
      EXPECT_TRUE(pPeriods->m_xCustomLabels.empty() && pPeriods->m_yCustomLabels.empty());
      ++nReturnPeriods;
    }
  }
  EXPECT_GT(nDensities, 0);
  EXPECT_GT(nReturnPeriods, 0);
  // The column's record stays, as measured, in each time-series pane.
  int nRecords = 0;
  for (const QWidget* pChild : window.template findChildren<QWidget*>()) {
    if (const auto* pPane = dynamic_cast<const plotting::MPlotTimeSeries*>(pChild)) {
      for (const plotting::CChannelPropertiesMPlot& channel : pPane->GetCurvilinearSettings().m_channels) {
        EXPECT_TRUE(channel.m_bStandsWithoutData) << channel.GetText();
        ++nRecords;
      }
    }
  }
  EXPECT_GT(nRecords, 0);
}

TEST_F(PlotsOfNoStep, ExtremeWindsKeepsTheMethodsRatiosAndDrawsNoFigureOfTheData) {
  const std::unique_ptr<CDlgAnalyzeExtremeWinds> pWindow = Open<CDlgAnalyzeExtremeWinds>(IDD_ANALYZE_EXTREME_WINDS);
  ASSERT_NE(pWindow, nullptr);
  ExpectExtremeWindPlotsOfNoStep(*pWindow);
}

TEST_F(PlotsOfNoStep, BasicSiteSuitabilityKeepsTheMethodsRatiosAndDrawsNoFigureOfTheData) {
  const std::unique_ptr<CDlgAnalyzeBasicSiteSuitability> pWindow =
      Open<CDlgAnalyzeBasicSiteSuitability>(IDD_ANALYZE_BASIC_SITE_SUITABILITY);
  ASSERT_NE(pWindow, nullptr);
  ExpectExtremeWindPlotsOfNoStep(*pWindow);
}

// Coloured by flag, every pair of the two speeds at 80 m is unflagged (the
// file's 188 steps hold both); of no step no pair of any flag is drawn.
TEST_F(PlotsOfNoStep, ScatterPlotColouredByFlagDrawsNoPairOfNoStep) {
  const std::unique_ptr<CDlgAnalyzeScatterPlot> pWindow = Open<CDlgAnalyzeScatterPlot>(IDD_ANALYZE_SCATTER_PLOT);
  ASSERT_NE(pWindow, nullptr);
  testing::Control<QAbstractButton>(*pWindow, IDC_SCATTER_COLOR_CODE).click();
  ASSERT_TRUE(testing::Control<QAbstractButton>(*pWindow, IDC_SCATTER_COLOR_BY_FLAG).isChecked());
  const plotting::MPlotCurvilinear& plot = *pWindow->GetPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesLabel(0), aeolyx_engine_lib::kUnflaggedDataFlagID);
  EXPECT_EQ(testing::CountDrawnPoints(plot, 0), 188u);

  testing::FilterToAYearOfNoRecord(*pWindow);
  EXPECT_EQ(testing::FindPlotFiguresOfNothing(plot, testing::ESweepRule::NOTHING_COUNTED), std::vector<std::string>{});
}

// The standard's representative turbulence, 0.18 (0.75 V + 5.6) / V for
// category A+, stands without data; no effective turbulence of no step.
TEST_F(PlotsOfNoStep, TurbineSpacingKeepsTheStandardsCurve) {
  const std::unique_ptr<CDlgAnalyzeTurbineSpacing> pWindow = Open<CDlgAnalyzeTurbineSpacing>(IDD_ANALYZE_TURBINE_SPACING);
  ASSERT_NE(pWindow, nullptr);
  CPlotEffectiveTurbulenceBySpeed* pHost = FindPlot<CPlotEffectiveTurbulenceBySpeed>(*pWindow);
  ASSERT_NE(pHost, nullptr);
  const plotting::MPlotCurvilinear& plot = pHost->GetCurvilinearPlot();
  for (const bool bNoStep : {false, true}) {
    SCOPED_TRACE(bNoStep ? "no step" : "the data");
    if (bNoStep) {
      testing::FilterToAYearOfNoRecord(*pWindow);
    }
    ASSERT_GE(plot.GetSeriesCount(), 2u);
    EXPECT_EQ(plot.GetSeriesLabel(0), "IEC Category A+ Rep. TI");
    EXPECT_TRUE(plot.GetCurvilinearSettings().m_channels[0].m_bStandsWithoutData);
    EXPECT_NEAR(YAt(plot, 0, 4.48f), 0.18f * (0.75f * 4.48f + 5.6f) / 4.48f, 1e-5f);
    EXPECT_FALSE(plot.GetCurvilinearSettings().m_channels[1].m_bStandsWithoutData);
  }
  EXPECT_EQ(testing::FindPlotFiguresOfNothing(plot, testing::ESweepRule::NOTHING_COUNTED), std::vector<std::string>{});
}

// The separations by sector of the demo mast: a sector of no step of its
// vane (counted apart: 16 sectors, steps in 2 to 11 only) requires none,
// those with steps one of at least the search's 2 diameters; under a
// filter that lets no step through no sector requires one. A fixed
// separation is the analysis's setting: drawn in every sector either way,
// marked as standing without data.
TEST_F(PlotsOfNoStep, TurbineSpacingRequiresNoSeparationOfNoStep) {
  const std::unique_ptr<CDlgAnalyzeTurbineSpacing> pWindow = Open<CDlgAnalyzeTurbineSpacing>(IDD_ANALYZE_TURBINE_SPACING);
  ASSERT_NE(pWindow, nullptr);
  CPlotTurbineSpacingBySector* pHost = FindPlot<CPlotTurbineSpacingBySector>(*pWindow);
  ASSERT_NE(pHost, nullptr);
  const plotting::MPlotRose& rose = pHost->GetRose();
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  const std::vector<float>& separations = rose.GetData().m_series[0].m_values;
  ASSERT_EQ(separations.size(), 16u);
  for (std::size_t k = 0; k < separations.size(); ++k) {
    if (k >= 2 && k <= 11) {
      EXPECT_GE(separations[k], 2.0f) << k;
      EXPECT_LE(separations[k], 10.0f) << k;
    } else {
      EXPECT_EQ(separations[k], plotting::MPlotPolar::kMissing) << k;
    }
  }
  EXPECT_FALSE(rose.GetRoseSettings().m_channels[0].m_bStandsWithoutData);

  testing::FilterToAYearOfNoRecord(*pWindow);
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  EXPECT_EQ(testing::CountDrawnValues(rose.GetData().m_series[0].m_values), 0u);
  EXPECT_EQ(testing::FindAnyPlotFiguresOfNothing(rose, testing::ESweepRule::NOTHING_COUNTED),
            std::vector<std::string>{});

  pWindow->GetSpacingSettings()->m_bFixedSpacing = true;
  pWindow->GetSpacingSettings()->m_fFixedSpacing = 4.0f;
  pWindow->OnSettingsChanged();
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  EXPECT_EQ(rose.GetData().m_series[0].m_values, std::vector<float>(16, 4.0f));
  EXPECT_TRUE(rose.GetRoseSettings().m_channels[0].m_bStandsWithoutData);
  EXPECT_EQ(testing::FindAnyPlotFiguresOfNothing(rose, testing::ESweepRule::NOTHING_COUNTED),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace ui
