// The scorecard of the MCP performance test dialog: its views, the
// statistic key of the user's choices and the refresh of every view.

#include <memory>

#include "engine/analysis/mcp/mcp_error_statistics.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "grids/formatters/mcp_scorecard_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"
#include "ui/plots/plot_mcp_performance.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"

#include <QRadioButton>

namespace ui {
namespace {

// The low three groups of a statistic key, four bits each: the statistic, then speed or power,
// then absolute or relative. Bits 12 to 15 are left for a breakdown and 16 to 19 for the summary
// over the scenarios, whose two codes here match those of the error graphs.
constexpr std::int32_t kMBE = 5;
constexpr std::int32_t kMAE = 6;
constexpr std::int32_t kDE = 8;
constexpr std::int32_t kSpeedBits = 0x50;
constexpr std::int32_t kPowerBits = 0x60;
constexpr std::int32_t kAbsoluteBits = 0x500;
constexpr std::int32_t kRelativeBits = 0x600;
constexpr std::int32_t kMeanOverScenarios = 0x50000;
constexpr std::int32_t kDeviationOverScenarios = 0x80000;

// A hidden child of the parent with its window ID.
template <typename T>
T* MakeView(QWidget* pParent, int nID) {
  // T needs a default constructor. The Qt parent owns the view and deletes it, so the pointers
  // kept by the dialog must not be deleted. The explicit hide keeps the view from appearing
  // together with its parent.
  auto* pView = new T();
  pView->setParent(pParent);
  SetControlID(*pView, nID);
  pView->hide();
  return pView;
}

}  // namespace

// Builds the key from the current display and the two pairs of buttons. Displays that are tied to
// neither MBE nor DE fall back to MAE. DE of relative power gives 8 | 0x60 | 0x600 = 0x668,
// absolute speed on a general display 0x556.
std::int32_t CDlgMCPAlgorithmPerformanceTest::GetStatisticKey() const {
  const int nDisplay = GetDisplay();
  const std::int32_t statistic = nDisplay == DISPLAY_MBE || nDisplay == DISPLAY_EVOLUTION_MBE ? kMBE
                                 : nDisplay == DISPLAY_DE || nDisplay == DISPLAY_EVOLUTION_DE ? kDE
                                                                                              : kMAE;
  return statistic | (m_pPower->isChecked() ? kPowerBits : kSpeedBits) |
         (m_pRelative->isChecked() ? kRelativeBits : kAbsoluteBits);
}

std::string CDlgMCPAlgorithmPerformanceTest::GetStatisticUnits(std::int32_t key) {
  return aeolyx_engine_lib::GetMCPTestStatisticUnits(key);
}

// Creates all views of the graph area once. It has to run before any of the update methods, since
// they use these pointers without a check.
void CDlgMCPAlgorithmPerformanceTest::CreatePlotWindows() {
  QWidget* pArea = m_pGraphArea;
  for (int n = 0; n < 3; ++n) {
    // The three charts take consecutive window IDs from the first one, in the order MBE, MAE, DE
    // that UpdateSummaryCharts relies on.
    m_apBarCharts[n] = MakeView<CPlotMCPPerformanceTestBarChart>(pArea, kFirstBarChartID + n);
    m_apBarCharts[n]->SetAnalysisStyle();
  }
  for (int n = 0; n < 3; ++n) {
    m_apSummaryBoxplots[n] = MakeView<CPlotMCPPerformanceTestBoxplot>(pArea, kFirstSummaryBoxplotID + n);
    m_apSummaryBoxplots[n]->SetAnalysisStyle();
    m_apSummaryBoxplots[n]->AddCustomAxisLabel(0.0f, "");
  }
  const auto makeHost = [pArea](plotting::MPlotWithLegend& host, int nID) {
    host.Create(pArea, {0, 0, 100, 100});
    SetControlID(host, nID);
    host.SetAnalysisStyle();
    // In a third of the summary the algorithms' names would squeeze the
    // plot: they go under it there.
    host.SetRowsBelowWhenNarrow(true);
    host.hide();
  };
  m_pHourPlot = new plotting::MPlotCurvilinearWithLegend();
  makeHost(*m_pHourPlot, kHourPlotID);
  plotting::MPlotAxis& hourAxis = m_pHourPlot->GetCurvilinearPlot().GetRectangularSettings().xAxis;
  // Both ends are fixed so that the axis covers the whole day even when the curves do not reach
  // its ends: their points run from 0.5 to 23.5.
  hourAxis.fixedMinimum = true;
  hourAxis.minimum = 0.0f;
  hourAxis.fixedMaximum = true;
  hourAxis.maximum = 24.0f;
  m_pHourPlot->GetCurvilinearPlot().GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] =
      "Hour of Day";
  m_pMonthPlot = new plotting::MPlotCurvilinearWithLegend();
  makeHost(*m_pMonthPlot, kMonthPlotID);
  // The month curves are added without x values and depend on this axis.
  m_pMonthPlot->GetCurvilinearPlot().m_bMonthAxis = true;
  m_pMonthPlot->GetCurvilinearPlot().m_nFirstMonth = -1;
  m_pMonthPlot->GetCurvilinearPlot().m_nFirstYear = -1;
  m_pDirectionRose = new plotting::MPlotRoseWithLegend();
  makeHost(*m_pDirectionRose, kDirectionRoseID);
  // The column beside the rose names the algorithms.
  m_pDirectionRose->GetRose().GetSettings().m_legend.m_bShown = false;
  m_pHourBoxplot = MakeView<plotting::MPlotBoxplot>(pArea, kHourBoxplotID);
  m_pMonthBoxplot = MakeView<plotting::MPlotBoxplot>(pArea, kMonthBoxplotID);
  m_pDirectionBoxplot = MakeView<plotting::MPlotBoxplot>(pArea, kDirectionBoxplotID);
  for (plotting::MPlotBoxplot* pPlot : {m_pHourBoxplot, m_pMonthBoxplot, m_pDirectionBoxplot}) {
    pPlot->SetAnalysisStyle();
    pPlot->AddCustomAxisLabel(0.0f, "");
  }
  m_pPredictionsHistogram = new plotting::MPlotCurvilinearWithLegend();
  makeHost(*m_pPredictionsHistogram, kPredictionsHistogramID);
  m_pErrorsHistogram = new plotting::MPlotCurvilinearWithLegend();
  makeHost(*m_pErrorsHistogram, kErrorsHistogramID);
  // The frequency title is set once here, because the histogram updates write only the texts of
  // the x axis.
  for (plotting::MPlotCurvilinearWithLegend* pHost : {m_pPredictionsHistogram, m_pErrorsHistogram}) {
    pHost->GetCurvilinearPlot().GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
  }
  for (int n = 0; n < 2; ++n) {
    m_apEvolution[n] = new CPlotMCPPerformanceTestEvolution();
    // Index 0 is for the mean and 1 for the deviation, the order in which UpdateScoreCard hands
    // out the keys.
    makeHost(*m_apEvolution[n], n == 0 ? kMeanEvolutionID : kDeviationEvolutionID);
  }
  m_pTimeSeries = MakeView<plotting::CTripleTimeSeriesPlot>(pArea, kTimeSeriesID);
  m_pPeriods = MakeView<plotting::CDataCoverage>(pArea, kPeriodsID);
}

// Refreshes every view from the current choices, whether it is on display or not. The key is read
// once for the grid and the evolution plots, while the graph methods read it again themselves, so
// the buttons must not change in between.
void CDlgMCPAlgorithmPerformanceTest::UpdateScoreCard() {
  const platform::CWaitCursor wait;
  UpdateControls();
  aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = FindAdjustment();
  const std::int32_t key = GetStatisticKey();
  // The masks cut out single groups of the key: 0x668 gives the quantity 0x60 and the form 0x600.
  const std::int32_t quantity = key & 0xF0;
  const std::int32_t form = key & 0xF00;
  auto pSummary =
      std::make_unique<CGridFormatterMCPScorecardSummary>(pAdjustment, quantity, form, IsMultiScenarioTest());
  pSummary->PrepareData();
  m_pSummaryGrid->DisplayFormatter(*pSummary, false);
  // The member keeps the new formatter alive after this method. The move comes after
  // DisplayFormatter, so the previous formatter is destroyed only once the grid has been given the
  // new one. The results grid below follows the same order.
  m_pSummaryFormatter = std::move(pSummary);
  UpdateSummaryCharts();
  UpdateErrorGraphs();
  UpdateHistogramOfPredictions();
  UpdateHistogramOfErrors();
  // Speed and power share one time series view, so just one of them is filled.
  if (m_pPower->isChecked()) {
    UpdatePowerTimeSeries();
  } else {
    UpdateSpeedTimeSeries();
  }
  UpdateTrainingAndTestPeriods();
  auto pResults = std::make_unique<CGridFormatterMCPTestResults>(m_workhorse.m_inputs, pAdjustment,
                                                                 m_pSpeed->isChecked(), m_pAbsolute->isChecked());
  pResults->PrepareData();
  m_pTestResultsGrid->DisplayFormatter(*pResults, false);
  m_pTestResultsFormatter = std::move(pResults);
  // The key has no summary code yet, so one can be added here with a plain OR.
  m_apEvolution[0]->SetData(pAdjustment, key | kMeanOverScenarios);
  m_apEvolution[1]->SetData(pAdjustment, key | kDeviationOverScenarios);
  m_pGraphArea->update();
  UpdateControls();
}

void CDlgMCPAlgorithmPerformanceTest::UpdateSummaryCharts() {
  aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = FindAdjustment();
  // Drops the statistic and keeps quantity and form, as the summary shows MBE, MAE and DE side by
  // side whichever is selected. From 0x556 come 0x555, 0x556 and 0x558; without the mask 6 | 5
  // would give 7, a different code.
  const std::int32_t flags = GetStatisticKey() & 0xFF0;
  const std::int32_t statistics[3] = {kMBE, kMAE, kDE};
  for (int n = 0; n < 3; ++n) {
    // Several scenarios have a spread and get box plots, a single one gets bars. The set that does
    // not apply is left untouched.
    if (IsMultiScenarioTest()) {
      m_apSummaryBoxplots[n]->SetData(pAdjustment, flags | statistics[n]);
      m_apSummaryBoxplots[n]->update();
    } else {
      m_apBarCharts[n]->SetData(pAdjustment, flags | statistics[n]);
      m_apBarCharts[n]->update();
    }
  }
}

}  // namespace ui
