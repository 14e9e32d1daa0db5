#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/recording_draw_context.h"
#include "grids/formatters/mcp_scorecard_tables.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_rectangular.h"
#include "plotting/plot_with_legend.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/mcp_test_dialogs_test_helpers.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "ui/turbines/turbine_library_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMCPPerformanceTestType;
using PerformanceDialog = CDlgMCPAlgorithmPerformanceTest;

constexpr const char* kAlpha = "Alpha 2MW";
constexpr const char* kBeta = "Beta 3MW";

// The Campbell mast on its long reference, with two turbines in the user's
// library folder.
class PerformanceTestDialog : public testing::CTurbineFolders {
 protected:
  void SetUp() override {
    WriteTurbine(User(), "alpha.wtp", kAlpha);
    aeolyx_engine_lib::CTurbineProperties beta = testing::MakeTurbine(kBeta);
    beta.m_fRatedPower = 3000.0f;
    beta.m_aPowerCurves.back().SetPoints({3.0f, 5.0f, 8.0f, 12.0f}, {20.0f, 300.0f, 1500.0f, 3000.0f});
    WriteTurbine(User(), "beta.wtp", beta);
    m_pAdjustment = &MakeAdjustment(m_workbook);
  }
  static CLongTermAdjustment& MakeAdjustment(CWorkbook& workbook) {
    testing::MakeMastWithLongReference(workbook);
    return aeolyx_engine_lib::testing::AddAdjustment(workbook, workbook.m_apDatasets.front()->m_sDatasetID,
                                                     testing::kLongReferenceID);
  }
  std::unique_ptr<PerformanceDialog> Open() {
    auto pDialog = std::make_unique<PerformanceDialog>(m_workbook, m_pAdjustment->GetID(), nullptr);
    pDialog->resize(1400, 820);
    pDialog->show();
    QCoreApplication::processEvents();
    return pDialog;
  }
  static void WaitForEnd(PerformanceDialog& dialog) {
    ASSERT_TRUE(testing::HandleEventsUntil([&dialog] { return !dialog.IsTestRunning(); }));
  }
  static void Choose(PerformanceDialog& dialog, int nComboID, std::int64_t data) {
    auto* pCombo = FindControlAs<CComboBoxOfIntegers>(dialog, nComboID);
    ASSERT_NE(pCombo, nullptr);
    ASSERT_TRUE(pCombo->SelectItemData(data)) << data;
    emit pCombo->activated(pCombo->currentIndex());
    QCoreApplication::processEvents();
  }
  static void ChooseTurbine(PerformanceDialog& dialog, const std::string& name) {
    const int nIndex = dialog.GetTurbineLibrary().FindTurbineByName(name);
    ASSERT_GE(nIndex, 0) << name;
    Choose(dialog, PerformanceDialog::kTurbineID, nIndex);
  }
  static QPushButton& Button(const PerformanceDialog& dialog, int nID) { return *FindControlAs<QPushButton>(dialog, nID); }
  static bool Shown(const PerformanceDialog& dialog, int nID) { return FindControl(dialog, nID)->isVisibleTo(&dialog); }

  // The same test run by the workhorse alone on a copy of the workbook.
  struct SAlone {
    CWorkbook workbook;
    CLongTermAdjustment* pAdjustment = nullptr;
    aeolyx_engine_lib::CWorkhorseMCP workhorse;
  };
  std::unique_ptr<SAlone> RunAlone(EMCPPerformanceTestType type, const std::string& turbine) const {
    auto pAlone = std::make_unique<SAlone>();
    pAlone->pAdjustment = &MakeAdjustment(pAlone->workbook);
    CTurbineLibrary library;
    library.Load();
    pAlone->workhorse.m_inputs.m_eTestType = type;
    pAlone->workhorse.m_inputs.m_turbine =
        library.GetTurbines()[static_cast<std::size_t>(library.FindTurbineByName(turbine))].m_properties;
    pAlone->workhorse.m_inputs.m_specificPeriod = pAlone->pAdjustment->GetConcurrentDateRange(true);
    pAlone->workhorse.RunTestScenarios(*pAlone->pAdjustment);
    pAlone->workhorse.WaitForTest();
    for (const auto& algorithm : pAlone->pAdjustment->m_apSpeedAlgorithms) {
      if (algorithm->GetTestResults() != nullptr) {
        algorithm->GetTestResults()->CalculateSummaries();
      }
    }
    return pAlone;
  }
  // Each algorithm's whole-period and divided summaries of speed and power
  // errors, absolute and relative, equal the workhorse's alone.
  void ExpectSameStatistics(const CLongTermAdjustment& alone) const {
    const auto& ours = m_pAdjustment->m_apSpeedAlgorithms;
    ASSERT_EQ(ours.size(), alone.m_apSpeedAlgorithms.size());
    for (std::size_t a = 0; a < ours.size(); ++a) {
      const auto* pOurs = ours[a]->GetTestResults();
      const auto* pAlone = alone.m_apSpeedAlgorithms[a]->GetTestResults();
      ASSERT_NE(pOurs, nullptr);
      ASSERT_NE(pAlone, nullptr);
      for (const std::int32_t statistic : {0x555, 0x556, 0x558, 0x565, 0x566, 0x656, 0x666}) {
        for (const std::int32_t summary : {0x50000, 0x80000}) {
          SCOPED_TRACE(::testing::Message() << a << " " << std::hex << (statistic | summary));
          EXPECT_EQ(pOurs->GetSummaryStatistic(statistic | summary), pAlone->GetSummaryStatistic(statistic | summary));
          std::vector<float> ourMonths;
          std::vector<float> aloneMonths;
          pOurs->GetSummaryStatistics(statistic | 0x6000 | summary, ourMonths);
          pAlone->GetSummaryStatistics(statistic | 0x6000 | summary, aloneMonths);
          EXPECT_EQ(ourMonths, aloneMonths);
        }
      }
    }
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// The remembered kind 0 runs at once on this thread, without Cancel; the
// scorecard, the error statistics and the month curves are those of the
// workhorse alone; afterwards "Run Test" waits for a changed input.
TEST_F(PerformanceTestDialog, OneScenarioRunsAtOnceAsTheWorkhorseAlone) {
  auto pDialog = Open();
  EXPECT_FALSE(pDialog->HasResults());
  ASSERT_TRUE(Button(*pDialog, PerformanceDialog::kRunID).isEnabled());
  pDialog->OnRunTest();
  EXPECT_FALSE(Shown(*pDialog, PerformanceDialog::kCancelID));
  QCoreApplication::processEvents();
  ASSERT_FALSE(pDialog->IsTestRunning());
  ASSERT_TRUE(pDialog->HasResults());
  EXPECT_FALSE(Button(*pDialog, PerformanceDialog::kRunID).isEnabled());
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kSummaryGridID));
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kFirstBarChartID + n));
    EXPECT_FALSE(Shown(*pDialog, PerformanceDialog::kFirstSummaryBoxplotID + n));
  }

  const auto pAlone = RunAlone(EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD, kAlpha);
  ExpectSameStatistics(*pAlone->pAdjustment);
  testing::ExpectSameTable(pDialog->GetShownFormatter(PerformanceDialog::kSummaryGridID),
                  CGridFormatterMCPScorecardSummary(pAlone->pAdjustment, 0x50, 0x500, false));
  // The summary's curves by month: mean absolute error in speed.
  auto& months = FindControlAs<plotting::MPlotCurvilinearWithLegend>(*pDialog, PerformanceDialog::kMonthPlotID)
                     ->GetCurvilinearPlot();
  ASSERT_EQ(months.GetSeriesCount(), m_pAdjustment->m_apSpeedAlgorithms.size());
  for (std::size_t a = 0; a < months.GetSeriesCount(); ++a) {
    std::vector<float> expected;
    pAlone->pAdjustment->m_apSpeedAlgorithms[a]->GetTestResults()->GetSummaryStatistics(0x556 | 0x56000, expected);
    EXPECT_EQ(months.GetYValueList(a), expected) << a;
  }

  // The single scenario's other views: the measured target and each
  // algorithm's predictions in the histogram, and the periods.
  Choose(*pDialog, PerformanceDialog::kDisplayID, PerformanceDialog::DISPLAY_PREDICTIONS);
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kPredictionsHistogramID));
  auto& predictions =
      FindControlAs<plotting::MPlotCurvilinearWithLegend>(*pDialog, PerformanceDialog::kPredictionsHistogramID)
          ->GetCurvilinearPlot();
  ASSERT_EQ(predictions.GetSeriesCount(), m_pAdjustment->m_apSpeedAlgorithms.size() + 1);
  EXPECT_EQ(predictions.GetSeriesLabel(0), "Target speed");
  Choose(*pDialog, PerformanceDialog::kDisplayID, PerformanceDialog::DISPLAY_PERIODS);
  ASSERT_TRUE(Shown(*pDialog, PerformanceDialog::kPeriodsID));
  const auto& rows = FindControlAs<plotting::CDataCoverage>(*pDialog, PerformanceDialog::kPeriodsID)->GetRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->m_sName, "Target-reference concurrent");
  EXPECT_EQ(rows[1]->m_sName, "Training period");
  EXPECT_EQ(rows[2]->m_sName, "Testing period");
  EXPECT_EQ(rows[1]->m_Chain.GetNumberOfTimeSteps(), m_pAdjustment->GetRestrictedConcurrentSegmentChain().GetNumberOfTimeSteps());
}

// The algorithms' legends in the summary's thirds and in a whole view, at
// the dialog's least size and at a large one: each plot keeps more than
// half of its window, and no legend meets the plot's data rectangle.
TEST_F(PerformanceTestDialog, LegendsLeaveThePlotsTheirRoom) {
  auto pDialog = Open();
  pDialog->OnRunTest();
  QCoreApplication::processEvents();
  ASSERT_TRUE(pDialog->HasResults());
  for (const QSize size : {pDialog->minimumSize(), QSize(1400, 820)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    pDialog->resize(size);
    for (const int nDisplay : {PerformanceDialog::DISPLAY_SUMMARY, PerformanceDialog::DISPLAY_PREDICTIONS}) {
      Choose(*pDialog, PerformanceDialog::kDisplayID, nDisplay);
      int nShown = 0;
      for (const int nID : {PerformanceDialog::kMonthPlotID, PerformanceDialog::kHourPlotID,
                            PerformanceDialog::kDirectionRoseID, PerformanceDialog::kPredictionsHistogramID}) {
        if (!Shown(*pDialog, nID)) {
          continue;
        }
        SCOPED_TRACE(nID);
        ++nShown;
        const auto& host = *FindControlAs<plotting::MPlotWithLegend>(*pDialog, nID);
        const QRect plot = const_cast<plotting::MPlotWithLegend&>(host).GetPlot().geometry();
        const platform::SPixelRect data = const_cast<plotting::MPlotWithLegend&>(host).GetPlot().GetPlotRect();
        const QRect dataInHost(plot.left() + data.nLeft, plot.top() + data.nTop, data.Width(), data.Height());
        EXPECT_GT(2 * plot.width() * plot.height(), host.width() * host.height());
        EXPECT_GT(data.Width(), 0);
        EXPECT_GT(data.Height(), 0);
        const QRect legend = host.GetLegendArea();
        EXPECT_FALSE(legend.isEmpty()) << "the algorithms are named";
        EXPECT_FALSE(legend.intersects(plot));
        EXPECT_FALSE(legend.intersects(dataInHost));
      }
      EXPECT_GT(nShown, 0);
    }
  }
}

// At the dialog's least size, in the program's font, the summary's three
// small bar charts draw their y axis titles ("MBE in Speed (m/s)" and the
// others) whole, though their axes are short.
TEST_F(PerformanceTestDialog, SummaryBarChartsDrawTheirAxisTitlesWholeAtTheLeastSize) {
  const testing::CProgramFontGuard font;
  auto pDialog = Open();
  pDialog->OnRunTest();
  QCoreApplication::processEvents();
  ASSERT_TRUE(pDialog->HasResults());
  pDialog->resize(pDialog->minimumSize());
  QCoreApplication::processEvents();
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(Shown(*pDialog, PerformanceDialog::kFirstBarChartID + n));
    auto& plot = *FindControlAs<plotting::MPlotRectangular>(*pDialog, PerformanceDialog::kFirstBarChartID + n);
    ASSERT_FALSE(plot.GetYAxisTitle().empty());
    ASSERT_TRUE(plot.IsYAxisTitleShown());
    platform::CRecordingDC dc;
    plot.Draw(dc);
    std::string drawn;
    for (const platform::SDrawRecord& record : dc.GetRecords()) {
      if (record.eKind == platform::SDrawRecord::EKind::Text && record.state.font.nEscapement == 900 &&
          record.state.font.bBold) {
        drawn += (drawn.empty() ? "" : " ") + record.text;
      }
    }
    EXPECT_EQ(drawn, plot.GetYAxisTitle()) << "on an axis of " << plot.GetPlotRect().Height() << " pixels";
  }
}

// In the program's font, after a run of a kind without and one with its
// testing period, at the dialog's least size (which a 1024 x 768 screen holds)
// and at its opening size: no label, button, combo box or edit cuts its
// text, and every shown control lies wholly inside the dialog, the
// scorecard too.
TEST_F(PerformanceTestDialog, SettingsAndScorecardFitTheLeastSize) {
  const testing::CProgramFontGuard font;
  auto pDialog = Open();
  EXPECT_LE(pDialog->minimumWidth(), 1024);
  EXPECT_LE(pDialog->minimumHeight(), 768 - 60) << "room for the frame and a task bar";
  for (const EMCPPerformanceTestType kind :
       {EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD, EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Choose(*pDialog, PerformanceDialog::kTestKindID, static_cast<int>(kind));
    // The mast's first day to test, the second to train on.
    auto* pStart = FindControlAs<CAeolyxDateCtrl>(*pDialog, PerformanceDialog::kPeriodStartID);
    FindControlAs<CAeolyxDateCtrl>(*pDialog, PerformanceDialog::kPeriodEndID)->setDateTime(pStart->dateTime());
    QCoreApplication::processEvents();
    pDialog->OnRunTest();
    WaitForEnd(*pDialog);
    ASSERT_TRUE(pDialog->HasResults());
    EXPECT_EQ(Shown(*pDialog, PerformanceDialog::kPeriodStartID),
              kind == EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD);
    for (const QSize size : {pDialog->minimumSize(), QSize(1400, 820)}) {
      SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
      pDialog->resize(size);
      QCoreApplication::processEvents();
      ASSERT_EQ(pDialog->size(), size);
      EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kSummaryGridID));
      EXPECT_EQ(testing::CutTexts(*pDialog), std::vector<std::string>{});
      for (const QWidget* pChild : pDialog->findChildren<QWidget*>()) {
        if (pChild->isVisibleTo(pDialog.get()) && pChild->parentWidget() == pDialog.get()) {
          EXPECT_TRUE(pDialog->rect().contains(pChild->geometry()))
              << pChild->metaObject()->className() << " " << GetControlID(*pChild) << " at " << pChild->x() << ","
              << pChild->y() << " " << pChild->width() << " x " << pChild->height();
          EXPECT_GE(pChild->height(), std::max(pChild->minimumSizeHint().height(), pChild->minimumHeight()))
              << pChild->metaObject()->className() << " " << GetControlID(*pChild) << " squeezed";
        }
      }
    }
  }
}

// Fifty scenarios run on the pool while the dialog stays live: Cancel
// shows, Close and the test's inputs are disabled, the dialog does not
// close and the workbook refuses changes until the end; the results then
// equal the workhorse's alone for the same seed, shown as box plots.
TEST_F(PerformanceTestDialog, FiftyScenariosInTheBackground) {
  auto pDialog = Open();
  Choose(*pDialog, PerformanceDialog::kTestKindID, static_cast<int>(EMCPPerformanceTestType::RANDOM_HALF_50));
  pDialog->OnRunTest();
  ASSERT_TRUE(pDialog->IsTestRunning());
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kCancelID));
  EXPECT_FALSE(Button(*pDialog, IDCANCEL).isEnabled());
  EXPECT_FALSE(FindControl(*pDialog, PerformanceDialog::kTestKindID)->isEnabled());
  EXPECT_FALSE(FindControl(*pDialog, PerformanceDialog::kTurbineID)->isEnabled());
  pDialog->reject();
  EXPECT_TRUE(pDialog->isVisible());
  testing::ExpectChangesRefused(m_workbook, m_pAdjustment->GetID());
  WaitForEnd(*pDialog);
  ASSERT_TRUE(pDialog->HasResults());
  EXPECT_FALSE(Shown(*pDialog, PerformanceDialog::kCancelID));
  EXPECT_TRUE(Button(*pDialog, IDCANCEL).isEnabled());
  for (int n = 0; n < 3; ++n) {
    EXPECT_FALSE(Shown(*pDialog, PerformanceDialog::kFirstBarChartID + n));
    EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kFirstSummaryBoxplotID + n));
  }
  const auto pAlone = RunAlone(EMCPPerformanceTestType::RANDOM_HALF_50, kAlpha);
  ExpectSameStatistics(*pAlone->pAdjustment);
  testing::ExpectSameTable(pDialog->GetShownFormatter(PerformanceDialog::kSummaryGridID),
                  CGridFormatterMCPScorecardSummary(pAlone->pAdjustment, 0x50, 0x500, true));
  ASSERT_NE(pDialog->GetShownFormatter(PerformanceDialog::kTestResultsGridID), nullptr);
  EXPECT_EQ(pDialog->GetShownFormatter(PerformanceDialog::kTestResultsGridID)->GetNumberOfRows(), 50 + 4);

  // One algorithm's mean bias error by hour of day over the scenarios: a
  // box per hour in its colour, from its mean, extremes and deviation.
  Choose(*pDialog, PerformanceDialog::kDisplayID, PerformanceDialog::DISPLAY_MBE);
  Choose(*pDialog, PerformanceDialog::kVersusID, PerformanceDialog::VERSUS_HOUR);
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kForID));
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kHourPlotID));
  Choose(*pDialog, PerformanceDialog::kForID, 1);
  EXPECT_FALSE(Shown(*pDialog, PerformanceDialog::kHourPlotID));
  ASSERT_TRUE(Shown(*pDialog, PerformanceDialog::kHourBoxplotID));
  const auto& boxes = FindControlAs<plotting::MPlotBoxplot>(*pDialog, PerformanceDialog::kHourBoxplotID)->GetData();
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(boxes[0].m_boxes.size(), 24u);
  const auto& results = *pAlone->pAdjustment->m_apSpeedAlgorithms[1]->GetTestResults();
  std::vector<float> mean;
  std::vector<float> minimum;
  std::vector<float> maximum;
  std::vector<float> deviation;
  results.GetSummaryStatistics(0x57555, mean);
  results.GetSummaryStatistics(0x67555, minimum);
  results.GetSummaryStatistics(0x77555, maximum);
  results.GetSummaryStatistics(0x87555, deviation);
  ASSERT_EQ(mean.size(), 24u);
  for (std::size_t h = 0; h < 24; ++h) {
    const plotting::CBoxplotBox& box = boxes[0].m_boxes[h];
    EXPECT_EQ(box.strLabel, std::to_string(h + 1));
    EXPECT_EQ(box.crFill, m_pAdjustment->m_apSpeedAlgorithms[1]->GetColor());
    EXPECT_EQ(box.fMedian, mean[h]);
    EXPECT_EQ(box.fUpperQuartile, mean[h] + deviation[h]);
    EXPECT_EQ(box.fLowerQuartile, mean[h] - deviation[h]);
    EXPECT_EQ(box.fMaximum, maximum[h]);
    EXPECT_EQ(box.fMinimum, minimum[h]);
  }
}

// A cancelled test of 400 scenarios leaves no stored results and lets the
// test run again.
TEST_F(PerformanceTestDialog, CancelLeavesNoResults) {
  auto pDialog = Open();
  Choose(*pDialog, PerformanceDialog::kTestKindID, static_cast<int>(EMCPPerformanceTestType::RANDOM_HALF_400));
  pDialog->OnRunTest();
  ASSERT_TRUE(pDialog->IsTestRunning());
  Button(*pDialog, PerformanceDialog::kCancelID).click();
  WaitForEnd(*pDialog);
  EXPECT_FALSE(pDialog->HasResults());
  for (std::size_t a = 0; a < m_pAdjustment->m_apSpeedAlgorithms.size(); ++a) {
    EXPECT_FALSE(m_pAdjustment->HasCompletedTestResults(a)) << a;
  }
  EXPECT_TRUE(Button(*pDialog, PerformanceDialog::kRunID).isEnabled());
  EXPECT_FALSE(m_workbook.AreChangesBlocked());
}

// Each input's change discards the results and enables "Run Test" again:
// the test kind, the turbine and the specific period.
TEST_F(PerformanceTestDialog, ChangedInputsDiscardTheResults) {
  auto pDialog = Open();
  const auto runAndExpectDiscardBy = [&](const std::function<void()>& change, const char* what) {
    SCOPED_TRACE(what);
    pDialog->OnRunTest();
    WaitForEnd(*pDialog);
    ASSERT_TRUE(pDialog->HasResults());
    ASSERT_FALSE(Button(*pDialog, PerformanceDialog::kRunID).isEnabled());
    change();
    EXPECT_FALSE(pDialog->HasResults());
    EXPECT_TRUE(Button(*pDialog, PerformanceDialog::kRunID).isEnabled());
  };
  runAndExpectDiscardBy([&] { Choose(*pDialog, PerformanceDialog::kTestKindID, 1); }, "kind");
  runAndExpectDiscardBy([&] { ChooseTurbine(*pDialog, kBeta); }, "turbine");
  EXPECT_EQ(pDialog->GetWorkhorse().m_inputs.m_turbine.m_strDescription, kBeta);
  Choose(*pDialog, PerformanceDialog::kTestKindID,
         static_cast<int>(EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD));
  EXPECT_EQ(FindControlAs<QLabel>(*pDialog, PerformanceDialog::kPeriodLabelID)->text(), "Training period");
  Choose(*pDialog, PerformanceDialog::kTestKindID, static_cast<int>(EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD));
  EXPECT_EQ(FindControlAs<QLabel>(*pDialog, PerformanceDialog::kPeriodLabelID)->text(), "Testing period");
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kPeriodStartID));
  // The mast's two days: the first to test, the second to train on, then
  // the other way round.
  auto* pStart = FindControlAs<CAeolyxDateCtrl>(*pDialog, PerformanceDialog::kPeriodStartID);
  auto* pEnd = FindControlAs<CAeolyxDateCtrl>(*pDialog, PerformanceDialog::kPeriodEndID);
  const QDateTime first = pStart->dateTime();
  pEnd->setDateTime(first);
  QCoreApplication::processEvents();
  runAndExpectDiscardBy(
      [&] {
        pEnd->setDateTime(first.addDays(1));
        pStart->setDateTime(first.addDays(1));
        QCoreApplication::processEvents();
      },
      "period");
  Choose(*pDialog, PerformanceDialog::kTestKindID, 1);
  EXPECT_FALSE(Shown(*pDialog, PerformanceDialog::kPeriodStartID));
}

// The test kind, the turbine and the error form come from the profile and
// go back to it when the dialog closes.
TEST_F(PerformanceTestDialog, RemembersKindTurbineAndErrorForm) {
  utilities::IProfileApplication& profile = *utilities::GetProfileApplication();
  utilities::WriteProfileInt(profile, "Settings", "MCPPerformanceTestType", 3);
  utilities::WriteProfileString(profile, "Settings", "MCPTestTurbine", kBeta);
  utilities::WriteProfileInt(profile, "Settings", "MCPTestErrorDisplay", 1);
  {
    auto pDialog = Open();
    std::int64_t kind = -1;
    ASSERT_TRUE(FindControlAs<CComboBoxOfIntegers>(*pDialog, PerformanceDialog::kTestKindID)->GetSelectedItemData(kind));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(pDialog->GetWorkhorse().m_inputs.m_eTestType, EMCPPerformanceTestType::RANDOM_HALF_100);
    EXPECT_EQ(pDialog->GetWorkhorse().m_inputs.m_turbine.m_strDescription, kBeta);
    EXPECT_TRUE(FindControlAs<QRadioButton>(*pDialog, PerformanceDialog::kRelativeID)->isChecked());
    Choose(*pDialog, PerformanceDialog::kTestKindID, 1);
    ChooseTurbine(*pDialog, kAlpha);
    FindControlAs<QRadioButton>(*pDialog, PerformanceDialog::kAbsoluteID)->setChecked(true);
  }
  EXPECT_EQ(utilities::ReadProfileInt(profile, "Settings", "MCPPerformanceTestType", -1), 1);
  EXPECT_EQ(utilities::ReadProfileString(profile, "Settings", "MCPTestTurbine", ""), kAlpha);
  EXPECT_EQ(utilities::ReadProfileInt(profile, "Settings", "MCPTestErrorDisplay", -1), 0);
}

// The button beside the turbines shows the chosen one's properties.
TEST_F(PerformanceTestDialog, TurbineButtonShowsTheChosenTurbine) {
  auto pDialog = Open();
  ChooseTurbine(*pDialog, kBeta);
  m_prompts.AnswerDialog([](QDialog& dialog) {
    auto* pView = dynamic_cast<CDlgTurbinePropertiesView*>(&dialog);
    EXPECT_NE(pView, nullptr);
    if (pView != nullptr) {
      // The description field.
      EXPECT_EQ(pView->GetFieldText(3932).toStdString(), kBeta);
    }
    return false;
  });
  Button(*pDialog, PerformanceDialog::kTurbineButtonID).click();
  EXPECT_EQ(m_prompts.GetQuestions().size(), 1u);
}

// A turbine file the library refuses is named when the window opens, and
// the readable ones are offered.
TEST_F(PerformanceTestDialog, NamesATurbineFileItCannotRead) {
  aeolyx_engine_lib::CTurbineProperties zero = testing::MakeTurbine("Zero");
  zero.m_fRotorDiameter = 0.0f;
  WriteTurbine(User(), "zero.wtp", zero);
  m_prompts.AnswerMessageBoxSaying("`Zero`: rotor diameter = 0", platform::EPromptAnswer::Ok);
  auto pDialog = Open();
  EXPECT_EQ(m_prompts.GetQuestions().size(), 1u);
  ChooseTurbine(*pDialog, kBeta);
}

// A testing period over the whole concurrent period leaves nothing to
// train on: the engine's message shows with the error icon and the test
// cannot run.
TEST_F(PerformanceTestDialog, EngineStatusMessageDisablesTheRun) {
  auto pDialog = Open();
  EXPECT_FALSE(Shown(*pDialog, PerformanceDialog::kWarningTextID));
  Choose(*pDialog, PerformanceDialog::kTestKindID, static_cast<int>(EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD));
  EXPECT_EQ(FindControlAs<QLabel>(*pDialog, PerformanceDialog::kPeriodLabelID)->text(), "Testing period");
  EXPECT_EQ(pDialog->GetWorkhorse().m_inputs.m_iStatus, aeolyx_engine_lib::CMCPPerformanceTestInputs::CANNOT_RUN);
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kWarningTextID));
  EXPECT_TRUE(Shown(*pDialog, PerformanceDialog::kWarningIconID));
  EXPECT_EQ(FindControlAs<QLabel>(*pDialog, PerformanceDialog::kWarningTextID)->text().toStdString(),
            "The training period is empty. Reduce the size of the test period.");
  EXPECT_FALSE(Button(*pDialog, PerformanceDialog::kRunID).isEnabled());
  pDialog->OnRunTest();
  EXPECT_FALSE(pDialog->IsTestRunning());
  EXPECT_FALSE(pDialog->HasResults());
}

// The breakdowns offered: months when the concurrent period touches more
// than one, hours of day up to a step of 240 minutes, directions with
// concurrent directions; months alone when none qualifies.
TEST(PerformanceTestBreakdowns, FollowTheConcurrentData) {
  testing::CTestApplicationServices services;
  const struct {
    bool bMast;
    std::int32_t minutes;  // 0 keeps the adjustment's step
    std::vector<std::int64_t> offered;
  } cases[] = {{true, 0, {PerformanceDialog::VERSUS_HOUR, PerformanceDialog::VERSUS_DIRECTION}},
               {false, 0, {PerformanceDialog::VERSUS_HOUR}},
               {false, 300, {PerformanceDialog::VERSUS_MONTH}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bMast << " " << c.minutes);
    CWorkbook workbook;
    CLongTermAdjustment* pAdjustment = nullptr;
    if (c.bMast) {
      testing::MakeMastWithLongReference(workbook);
      pAdjustment = &aeolyx_engine_lib::testing::AddAdjustment(workbook, workbook.m_apDatasets.front()->m_sDatasetID,
                                                               testing::kLongReferenceID);
    } else {
      pAdjustment = aeolyx_engine_lib::testing::AddSpeedPair(workbook, [](std::size_t i) {
                      return 20.0f + static_cast<float>(i % 9);
                    }).m_pAdjustment;
    }
    if (c.minutes != 0) {
      ASSERT_TRUE(aeolyx_engine_lib::CWorkbookChangerLTA(workbook).SetTimeStepOfComparisonInMinutes(
          pAdjustment->GetID(), c.minutes));
    }
    PerformanceDialog dialog(workbook, pAdjustment->GetID(), nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    const auto& versus = *FindControlAs<CComboBoxOfIntegers>(dialog, PerformanceDialog::kVersusID);
    std::vector<std::int64_t> offered;
    for (int i = 0; i < versus.count(); ++i) {
      offered.push_back(versus.GetItemData(i));
    }
    EXPECT_EQ(offered, c.offered);
  }
}

// The units of a key's values.
TEST(PerformanceTestUnits, FollowTheQuantityFormAndStatistic) {
  const struct {
    std::int32_t key;
    const char* units;
  } cases[] = {{0x555, "m/s"}, {0x556, "m/s"}, {0x565, "kW"}, {0x655, "%"}, {0x666, "%"}, {0x558, "%"}, {0x568, "%"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PerformanceDialog::GetStatisticUnits(c.key), c.units) << std::hex << c.key;
  }
}

// "Test Algorithm Performance..." on the speed page opens the dialog over
// its adjustment.
// Outside a running test, Escape closes the dialog as Close does, wherever
// the focus lies: as it opens, and on each control that takes the focus,
// before and after a run.
TEST_F(PerformanceTestDialog, EscapeClosesItOutsideATest) {
  auto pDialog = Open();
  for (const bool bRun : {false, true}) {
    SCOPED_TRACE(bRun ? "after a run" : "as it opens");
    if (bRun) {
      pDialog->show();
      pDialog->OnRunTest();
      WaitForEnd(*pDialog);
      ASSERT_TRUE(pDialog->HasResults());
    }
    std::vector<QWidget*> targets{pDialog->focusWidget() != nullptr ? pDialog->focusWidget() : pDialog.get()};
    for (QWidget* pChild : pDialog->findChildren<QWidget*>()) {
      if (pChild->isVisible() && pChild->isEnabled() && pChild->focusPolicy() != Qt::NoFocus) {
        targets.push_back(pChild);
      }
    }
    for (QWidget* pTarget : targets) {
      pDialog->show();
      QCoreApplication::processEvents();
      pTarget->setFocus();
      QTest::keyClick(pTarget, Qt::Key_Escape);
      QCoreApplication::processEvents();
      EXPECT_FALSE(pDialog->isVisible()) << pTarget->metaObject()->className() << " "
                                         << GetControlID(*pTarget) << " kept the dialog open";
    }
  }
}

TEST_F(PerformanceTestDialog, OpenedFromTheSpeedPage) {
  CPageReviseLTACorrelateHWS page(&m_workbook, m_pAdjustment->GetID());
  page.show();
  page.OnSetActive();
  auto* pTest = FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
  ASSERT_TRUE(pTest->isEnabled());
  m_prompts.AnswerDialog([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Algorithm Performance Test");
    EXPECT_NE(dynamic_cast<PerformanceDialog*>(&dialog), nullptr);
    return false;
  });
  pTest->click();
}

}  // namespace
}  // namespace ui
