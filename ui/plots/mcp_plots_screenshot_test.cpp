// The MCP test plots, each in a window of its own on a real X server:
// the performance test's plots and the scatter on an adjustment made from
// the demo mast of the test data, the discontinuity plot on seeded
// quarters. Each window is grabbed into AEOLYTE_SCREENSHOT_DIR, and no
// text of it may be cut off. Run inside scripts/xsession; on any other
// platform the tests are skipped.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtTest/QTest>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/concurrent_data.h"
#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/editing/modifications/longterm/stepped_quarters_test_helpers.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/preview/table_preview_window.h"
#include "grids/grid_formatted_data.h"
#include "platform/recording_draw_context.h"
#include "ui/plots/plot_lta_resulting_shear.h"
#include "ui/plots/plot_mcp_discontinuity_analysis.h"
#include "ui/plots/plot_mcp_performance.h"
#include "ui/plots/plot_mcp_scatter_plot.h"
#include "ui/plots/plot_monthly_selection_bar_charts.h"
#include "ui/plots/plot_onsite_reference_discrepancy_bar_charts.h"
#include "ui/plots/plot_onsite_reference_profiles.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/screenshot_test_helper.h"

namespace ui {
namespace mcp_plots_screenshot_test {

namespace lta = aeolyx_engine_lib::testing;

constexpr int kWidth = 900;
constexpr int kHeight = 600;

class MCPPlotsScreenshot : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so no window is opened on another
  // platform.
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs the X server of scripts/xsession";
    }
  }

  // Every text the plot draws starts inside it.
  static void ExpectTextsInside(plotting::MPlot& plot) {
    // Draws the plot once more into a recorder, which yields each text with its position; the
    // window on screen is not touched.
    platform::CRecordingDC dc;
    plot.Draw(dc);
    for (const platform::SDrawRecord& text : dc.GetTexts()) {
      // front() needs at least one point. A failed ASSERT leaves only this function, and the
      // calling test goes on.
      ASSERT_FALSE(text.points.empty());
      EXPECT_GE(text.points.front().x, 0) << text.text;
      // The range is half open: in a plot 900 wide x may be 0 to 899. Only the first point of a
      // text is compared, so a text that starts inside and runs over the edge has to be caught by
      // the CutTexts check in Show.
      EXPECT_LT(text.points.front().x, plot.width()) << text.text;
      EXPECT_GE(text.points.front().y, 0) << text.text;
      EXPECT_LT(text.points.front().y, plot.height()) << text.text;
    }
  }

  // `plot` is the window that is shown and grabbed, `drawn` the plot whose texts are recorded.
  // They are the same object for plain plots; a host with a curvilinear plot inside passes that
  // inner plot as `drawn`.
  template <class TPlot>
  void Show(TPlot& plot, const std::string& name, plotting::MPlot& drawn) {
    plot.setWindowTitle(QString::fromStdString(name));
    plot.show();
    // An X server exposes a window some time after show(), so the grab has to wait for it. If the
    // wait fails, the ASSERT leaves Show without a picture and the test continues with its next
    // plot.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    testing::Grab(plot, name + ".png");
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // texts that were cut.
    EXPECT_EQ(testing::CutTexts(plot), std::vector<std::string>{});
    ExpectTextsInside(drawn);
  }
};

TEST_F(MCPPlotsScreenshot, PerformanceTestAndScatterPlotsOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  const lta::SDemoMastAdjustment made = lta::AddDemoMastAdjustment(workbook);
  // Ends the test here, as the lines below dereference the adjustment.
  ASSERT_NE(made.m_pAdjustment, nullptr);
  aeolyx_engine_lib::CWorkhorseMCP workhorse;
  // The performance test has to run before the plots are filled: they are given only the
  // adjustment, not the workhorse.
  lta::RunPerformanceTest(workhorse, *made.m_pAdjustment, aeolyx_engine_lib::EMCPPerformanceTestType::RANDOM_HALF_50);

  CPlotMCPPerformanceTestBarChart bars;
  bars.resize(kWidth, kHeight);
  bars.SetData(made.m_pAdjustment, 0x556);
  Show(bars, "mcp_performance_bar_chart", bars);

  CPlotMCPPerformanceTestBoxplot boxes;
  boxes.resize(kWidth, kHeight);
  boxes.SetData(made.m_pAdjustment, 0x556);
  Show(boxes, "mcp_performance_boxplot", boxes);

  CPlotMCPPerformanceTestEvolution evolution;
  // This plot gets its size from the rectangle given to Create, not from resize, and Create must
  // succeed before SetData.
  ASSERT_TRUE(evolution.Create(nullptr, {0, 0, kWidth, kHeight}));
  evolution.SetData(made.m_pAdjustment, 0x50556);
  Show(evolution, "mcp_performance_evolution", evolution.GetCurvilinearPlot());

  CPlotMCPScatterPlot scatter;
  scatter.resize(kWidth, kHeight);
  // The 3 passed to GetConcurrentData and the 3 passed to SetData belong together; change both or
  // neither.
  scatter.SetData(*made.m_pAdjustment, made.m_pAdjustment->GetFigures(false).GetConcurrentData(*made.m_pAdjustment, 3),
                  3, "m/s", platform::MakeColorRef(51, 128, 204));
  Show(scatter, "mcp_scatter_plot", scatter);
}

TEST_F(MCPPlotsScreenshot, LongTermAdjustmentPlotsOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  const lta::SDemoMastAdjustment made = lta::AddDemoMastAdjustment(workbook);
  ASSERT_NE(made.m_pAdjustment, nullptr);
  // The scaling runs before any plot is filled, and the test stops if it fails, so no picture is
  // taken of an adjustment that was not scaled.
  ASSERT_TRUE(lta::RunDemoMastScaling(*made.m_pAdjustment));

  CPlotLTAResultingShear shear;
  shear.resize(kWidth, kHeight);
  // This plot takes the workbook and a list of adjustment IDs, not the adjustment itself.
  shear.SetData(workbook, {made.m_pAdjustment->GetID()});
  Show(shear, "lta_resulting_shear", shear);

  CPlotMonthlySelectionBarCharts months;
  months.resize(kWidth, kHeight);
  // SetData is static here and fills the plots in the list, so the window has to be passed as a
  // pointer.
  CPlotMonthlySelectionBarCharts::SetData(made.m_pAdjustment->GetExpurgatedDatasetStats(), {&months});
  Show(months, "lta_monthly_selection", months);

  // The reference must be marked as a long-term reference before the candidates are built on the
  // next line, or it would not be among them.
  workbook.SetLongTermReferenceDatasets({lta::kScaledReferenceID}, true);
  aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasetsExtra candidates(*made.m_pAdjustment, 12, false, {});
  // An empty candidate list would leave nothing to draw, and the checks on texts could then pass
  // without testing the bars.
  ASSERT_FALSE(candidates.m_aCandidates.empty());
  CPlotOnsiteReferenceDiscrepancyBarCharts discrepancies;
  discrepancies.resize(kWidth, kHeight);
  discrepancies.SetPlotSize(kWidth, kHeight);
  discrepancies.SetData(candidates.m_aCandidates);
  Show(discrepancies, "lta_discrepancy_bar_charts", discrepancies);
}

TEST_F(MCPPlotsScreenshot, OnsiteReferenceProfilesOnTheDemoMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  const lta::SDemoMastAdjustment made = lta::AddDemoMastAdjustment(workbook);
  ASSERT_NE(made.m_pAdjustment, nullptr);
  // The concurrent range becomes the comparison range before either plot is filled, so that both
  // are built on the same dates.
  const aeolyx_engine_lib::CDateRange range = made.m_pAdjustment->GetConcurrentDateRange(false);
  made.m_pAdjustment->SetComparisonDateRange(range);
  made.m_pAdjustment->m_comparisonDateRange = aeolyx_engine_lib::COptionalDateRange(range, true);

  CPlotOnsiteReferenceDiurnalProfile diurnal;
  diurnal.resize(kWidth, kHeight);
  diurnal.SetData(workbook, *made.m_pAdjustment, 3, true, false);
  Show(diurnal, "onsite_reference_diurnal", diurnal);

  CPlotOnsiteReferenceMonthlyMeans monthly;
  monthly.resize(kWidth, kHeight);
  monthly.SetDataProcessed(*made.m_pAdjustment, true);
  Show(monthly, "onsite_reference_monthly", monthly);
}

TEST_F(MCPPlotsScreenshot, DiscontinuityPlotOnSeededQuarters) {
  aeolyx_engine_lib::CWorkbook workbook;
  // The adjustment is a reference handed out for this workbook, so the workbook has to stay alive
  // as long as the test uses it.
  aeolyx_engine_lib::CLongTermAdjustment& adjustment = aeolyx_engine_lib::testing::AddSteppedSite(workbook);
  aeolyx_engine_lib::CVizadivaMCPDiscontinuityTest test(90.0f);
  // Generate comes before SetData, since the plot is filled from the test object and not from the
  // adjustment.
  ASSERT_TRUE(test.Generate(adjustment, false));
  CPlotMCPDiscontinuityAnalysis plot;
  ASSERT_TRUE(plot.Create(nullptr, {0, 0, kWidth, kHeight}));
  plot.SetData(test);
  Show(plot, "mcp_discontinuity_analysis", plot.GetCurvilinearPlot());
}

// Every long-term adjustment table in the table preview, a picture per
// tab: on the demo mast's adjustment (its reference a long-term reference,
// so that it is a candidate) and, for the discontinuity test, on seeded
// quarters.
TEST_F(MCPPlotsScreenshot, LongTermAdjustmentTablesInThePreview) {
  preview::CPreviewTableRegistry registry;
  preview::RegisterLongTermComparisonPreviews(registry);
  // Grabs each tab of a preview window. A failed ASSERT inside the lambda leaves only the lambda,
  // so the second half of the test still runs.
  const auto grabTabs = [](preview::CTablePreviewWindow& window, int expected) {
    window.resize(1100, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.count(), expected);
    for (int tab = 0; tab < window.count(); ++tab) {
      // The tab is made current before the grab, so that the picture shows the table it is named
      // after.
      window.setCurrentIndex(tab);
      EXPECT_GT(window.GetGrid(tab).GetNumberOfRows(), 0) << window.tabText(tab).toStdString();
      std::string name = window.tabText(tab).toStdString();
      // Makes a file name from the tab's text: "Wind Speed (m/s)" would become "wind_speed__m_s_".
      // The cast to unsigned char is needed because isalnum is undefined for negative values,
      // which bytes outside ASCII can have.
      for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? static_cast<char>(std::tolower(c)) : '_';
      }
      testing::Grab(window, "table_" + name + ".png");
    }
  };
  aeolyx_engine_lib::CWorkbook workbook;
  ASSERT_NE(lta::AddDemoMastAdjustment(workbook).m_pAdjustment, nullptr);
  workbook.SetLongTermReferenceDatasets({lta::kScaledReferenceID}, true);
  preview::CTablePreviewWindow window(workbook, registry);
  // All registered tables but the two for the discontinuity test are expected on the demo mast. A
  // newly registered table raises the expected count by one, so it needs a tab here too, or this
  // number has to change.
  grabTabs(window, static_cast<int>(registry.GetTables().size()) - 2);

  aeolyx_engine_lib::CWorkbook quarters;
  aeolyx_engine_lib::testing::AddSteppedSite(quarters);
  preview::CTablePreviewWindow discontinuity(quarters, registry);
  // The two discontinuity tables among those the seeded site has.
  EXPECT_GE(discontinuity.count(), 2);
  // Only the discontinuity tabs are grabbed from this workbook. The tab's index goes into the file
  // name, which keeps the pictures apart.
  for (int tab = 0; tab < discontinuity.count(); ++tab) {
    if (discontinuity.tabText(tab).contains(QStringLiteral("Discontinuity"))) {
      discontinuity.setCurrentIndex(tab);
      discontinuity.resize(1100, 500);
      discontinuity.show();
      testing::Grab(discontinuity, "table_" + std::to_string(tab) + "_discontinuity.png");
    }
  }
}

}  // namespace mcp_plots_screenshot_test
}  // namespace ui
