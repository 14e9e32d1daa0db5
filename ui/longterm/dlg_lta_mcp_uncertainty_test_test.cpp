#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/regression_uncertainty_tables.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/mcp_test_dialogs_test_helpers.h"
#include "ui/longterm/mcp_uncertainty_test_launch.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "ui/plots/plot_single_pdf.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using UncertaintyDialog = CDlgLTAMCPUncertaintyTest;

// The Campbell mast extended on its long reference.
class UncertaintyTestDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    m_pAdjustment = &aeolyx_engine_lib::testing::AddAdjustment(
        m_workbook, m_workbook.m_apDatasets.front()->m_sDatasetID, testing::kLongReferenceID);
  }
  std::unique_ptr<UncertaintyDialog> Open() {
    auto pDialog = std::make_unique<UncertaintyDialog>(m_workbook, m_pAdjustment->GetID(), nullptr);
    pDialog->resize(1200, 760);
    pDialog->show();
    QCoreApplication::processEvents();
    return pDialog;
  }
  static void SetIterations(UncertaintyDialog& dialog, const QString& text) {
    auto* pEdit = FindControlAs<QLineEdit>(dialog, UncertaintyDialog::kIterationsID);
    pEdit->setText(text);
    emit pEdit->textEdited(text);
  }
  static bool Shown(const UncertaintyDialog& dialog, int nID) { return FindControl(dialog, nID)->isVisibleTo(&dialog); }
  static QPushButton& Button(const UncertaintyDialog& dialog, int nID) { return *FindControlAs<QPushButton>(dialog, nID); }

  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// A test runs in the background: the dialog cannot close, its results
// refresh while iterations finish, and at the end the tables are those of
// all of them. The test reports every millisecond here rather than once a
// second, so that refreshes come while its iterations run whatever the
// machine's speed: a run outlasting a real second took minutes under the
// thread sanitizer, and 300 iterations a quarter of a second optimized.
TEST_F(UncertaintyTestDialog, RefreshesWhileRunning) {
  auto pDialog = Open();
  pDialog->SetReportInterval(1);
  SetIterations(*pDialog, "300");
  EXPECT_EQ(pDialog->GetInputs().m_nIterations, 300);
  EXPECT_FALSE(Shown(*pDialog, UncertaintyDialog::kSummaryGridID));
  Button(*pDialog, UncertaintyDialog::kStartID).click();
  ASSERT_TRUE(pDialog->IsRunning());
  EXPECT_FALSE(Button(*pDialog, IDCANCEL).isEnabled());
  EXPECT_FALSE(Button(*pDialog, UncertaintyDialog::kStartID).isEnabled());
  EXPECT_TRUE(Button(*pDialog, UncertaintyDialog::kStopID).isEnabled());
  EXPECT_FALSE(FindControl(*pDialog, UncertaintyDialog::kIterationsID)->isEnabled());
  EXPECT_TRUE(Shown(*pDialog, UncertaintyDialog::kProgressID));
  pDialog->reject();
  pDialog->close();
  EXPECT_TRUE(pDialog->isVisible());
  testing::ExpectChangesRefused(m_workbook, m_pAdjustment->GetID());
  std::uint64_t refreshesWhileRunning = 0;
  ASSERT_TRUE(testing::HandleEventsUntil([&] {
    if (pDialog->IsRunning()) {
      refreshesWhileRunning = pDialog->GetRefreshCount();
    }
    return !pDialog->IsRunning();
  }));
  EXPECT_GT(refreshesWhileRunning, 0u);
  EXPECT_GT(pDialog->GetRefreshCount(), refreshesWhileRunning);
  ASSERT_EQ(pDialog->GetOutputs().GetIterationCount(), 300u);
  EXPECT_TRUE(Button(*pDialog, IDCANCEL).isEnabled());
  EXPECT_FALSE(Shown(*pDialog, UncertaintyDialog::kProgressID));
  EXPECT_FALSE(m_workbook.AreChangesBlocked());
  testing::ExpectSameTable(pDialog->GetShownFormatter(UncertaintyDialog::kSummaryGridID),
                  CGridFormatterRegressionUncertaintyTestResultsSummarized(pDialog->GetOutputs(), false));
}

// Every worker that calls the waiter waits until the hold opens, at the
// latest when it goes; declared after the dialog, it goes first, so that a
// failed assertion does not leave the dialog waiting for a held run.
class CHold {
 public:
  CHold() = default;
  CHold(const CHold&) = delete;
  CHold& operator=(const CHold&) = delete;
  ~CHold() { Open(); }
  void Open() {
    std::call_once(m_once, [this] { m_promise.set_value(); });
  }
  std::function<void()> Waiter() const {
    return [opened = m_opened] { opened.wait(); };
  }

 private:
  std::promise<void> m_promise;
  std::shared_future<void> m_opened = m_promise.get_future().share();
  std::once_flag m_once;
};

// Stop: the test goes on until the engine reports its end, with the
// iterations that finished; the detailed view chosen meanwhile shows them.
// Each worker is held after its first iteration until Stop is pressed, so
// the run cannot end before Stop however fast the machine.
TEST_F(UncertaintyTestDialog, StopKeepsTheFinishedIterations) {
  auto pDialog = Open();
  CHold hold;
  pDialog->SetReportInterval(1);
  pDialog->SetAfterIteration(hold.Waiter());
  SetIterations(*pDialog, "10000");
  Button(*pDialog, UncertaintyDialog::kStartID).click();
  ASSERT_TRUE(testing::HandleEventsUntil(
      [&] { return pDialog->GetRefreshCount() > 0 && pDialog->GetOutputs().GetIterationCount() > 0; }));
  ASSERT_TRUE(pDialog->IsRunning());
  Button(*pDialog, UncertaintyDialog::kStopID).click();
  hold.Open();
  EXPECT_TRUE(pDialog->IsRunning());
  FindControlAs<QRadioButton>(*pDialog, UncertaintyDialog::kDetailedID)->click();
  EXPECT_TRUE(Shown(*pDialog, UncertaintyDialog::kDetailedGridID));
  EXPECT_FALSE(Shown(*pDialog, UncertaintyDialog::kSummaryGridID));
  ASSERT_NE(pDialog->GetShownFormatter(UncertaintyDialog::kDetailedGridID), nullptr);
  EXPECT_GE(pDialog->GetShownFormatter(UncertaintyDialog::kDetailedGridID)->GetNumberOfRows(), 1);
  ASSERT_TRUE(testing::HandleEventsUntil([&] { return !pDialog->IsRunning(); }));
  const std::size_t finished = pDialog->GetOutputs().GetIterationCount();
  EXPECT_GE(finished, 1u);
  EXPECT_LT(finished, 10000u);
  testing::ExpectSameTable(pDialog->GetShownFormatter(UncertaintyDialog::kDetailedGridID),
                  CGridFormatterRegressionUncertaintyTestResultsDetailed(pDialog->GetOutputs(), false));
}

// A dialog destroyed with its parent during a test stops it and waits for
// its end: the test writes into the dialog's inputs and outputs.
TEST_F(UncertaintyTestDialog, DestroyedDuringATestWaitsForItsEnd) {
  auto pDialog = Open();
  SetIterations(*pDialog, "10000");
  Button(*pDialog, UncertaintyDialog::kStartID).click();
  ASSERT_TRUE(testing::HandleEventsUntil([&] { return pDialog->GetOutputs().GetIterationCount() > 0 || !pDialog->IsRunning(); }));
  ASSERT_TRUE(pDialog->IsRunning());
  pDialog.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_workbook.AreChangesBlocked());
}

// A finished test: the summary and the detailed table are those of its
// outputs, the three distributions show; a new iteration count discards
// the outputs, and going back does not bring them back.
TEST_F(UncertaintyTestDialog, FinishedTestShowsItsOutputs) {
  auto pDialog = Open();
  SetIterations(*pDialog, "6");
  Button(*pDialog, UncertaintyDialog::kStartID).click();
  ASSERT_TRUE(testing::HandleEventsUntil([&] { return !pDialog->IsRunning(); }));
  ASSERT_EQ(pDialog->GetOutputs().GetIterationCount(), 6u);
  for (const int nID : {UncertaintyDialog::kSummaryGridID, UncertaintyDialog::kSpeedPlotID, UncertaintyDialog::kDirectionPlotID,
                        UncertaintyDialog::kTemperaturePlotID, UncertaintyDialog::kSummarizedID, UncertaintyDialog::kDetailedID}) {
    EXPECT_TRUE(Shown(*pDialog, nID)) << nID;
  }
  EXPECT_FALSE(Shown(*pDialog, UncertaintyDialog::kDetailedGridID));
  testing::ExpectSameTable(pDialog->GetShownFormatter(UncertaintyDialog::kSummaryGridID),
                  CGridFormatterRegressionUncertaintyTestResultsSummarized(pDialog->GetOutputs(), false));
  FindControlAs<QRadioButton>(*pDialog, UncertaintyDialog::kDetailedID)->click();
  testing::ExpectSameTable(pDialog->GetShownFormatter(UncertaintyDialog::kDetailedGridID),
                  CGridFormatterRegressionUncertaintyTestResultsDetailed(pDialog->GetOutputs(), false));
  EXPECT_EQ(pDialog->GetShownFormatter(UncertaintyDialog::kDetailedGridID)->GetNumberOfRows(), 6);

  SetIterations(*pDialog, "7");
  EXPECT_EQ(pDialog->GetOutputs().GetIterationCount(), 0u);
  SetIterations(*pDialog, "6");
  EXPECT_EQ(pDialog->GetOutputs().GetIterationCount(), 0u);
  for (const int nID : {UncertaintyDialog::kSummaryGridID, UncertaintyDialog::kDetailedGridID, UncertaintyDialog::kSpeedPlotID, UncertaintyDialog::kDetailedID}) {
    EXPECT_FALSE(Shown(*pDialog, nID)) << nID;
  }
}

// What a plot last painted: the bars of its first series at each paint.
class CPaintedBars final : public QObject {
 public:
  explicit CPaintedBars(CPlotSinglePDF& plot) : m_plot(plot) { plot.installEventFilter(this); }
  const std::vector<float>& Get() const { return m_afPainted; }

 protected:
  bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) {
      m_afPainted = m_plot.GetSeriesCount() > 0 ? m_plot.GetYValueList(0) : std::vector<float>();
    }
    return false;
  }

 private:
  CPlotSinglePDF& m_plot;
  std::vector<float> m_afPainted;
};

// The three histograms of a finished test of 500 iterations show every
// iteration, as the summary table does: their bars, as last painted, are
// the frequencies of all 500 values, and every value falls in a bar (the
// plots refreshed during the run and once more at its end, each asking
// for its paint).
TEST_F(UncertaintyTestDialog, TheHistogramsShowEveryFinishedIteration) {
  auto pDialog = Open();
  SetIterations(*pDialog, "500");
  std::vector<std::unique_ptr<CPaintedBars>> painted;
  for (const int nID : {UncertaintyDialog::kSpeedPlotID, UncertaintyDialog::kDirectionPlotID,
                        UncertaintyDialog::kTemperaturePlotID}) {
    painted.push_back(std::make_unique<CPaintedBars>(*FindControlAs<CPlotSinglePDF>(*pDialog, nID)));
  }
  Button(*pDialog, UncertaintyDialog::kStartID).click();
  ASSERT_TRUE(testing::HandleEventsUntil([&] { return !pDialog->IsRunning(); }));
  for (int n = 0; n < 3; ++n) {
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(pDialog->GetOutputs().GetIterationCount(), 500u);
  std::size_t nPlot = 0;
  const struct {
    int m_nPlotID;
    aeolyx_engine_lib::EMeasurementType m_eType;
  } plots[] = {{UncertaintyDialog::kSpeedPlotID, aeolyx_engine_lib::EMeasurementType::HWS},
               {UncertaintyDialog::kDirectionPlotID, aeolyx_engine_lib::EMeasurementType::WD},
               {UncertaintyDialog::kTemperaturePlotID, aeolyx_engine_lib::EMeasurementType::TMP}};
  for (const auto& plot : plots) {
    SCOPED_TRACE(plot.m_nPlotID);
    const aeolyx_engine_lib::CVizadivaFrequencyByBin all =
        pDialog->GetOutputs().GetIterationFrequencyByBin(aeolyx_engine_lib::ToCode(plot.m_eType));
    std::uint64_t binned = 0;
    for (const std::uint64_t count : all.m_anCounts) {
      binned += count;
    }
    EXPECT_EQ(binned + all.m_nOutside, 500u);
    EXPECT_EQ(binned, 500u);
    const auto& shown = *FindControlAs<CPlotSinglePDF>(*pDialog, plot.m_nPlotID);
    ASSERT_GE(shown.GetSeriesCount(), 1u);
    EXPECT_EQ(shown.GetYValueList(0), all.GetFrequencies());
    EXPECT_EQ(painted[nPlot++]->Get(), all.GetFrequencies()) << "the picture on screen";
  }
}

// "Start Test" takes 1 to 10000 iterations; a text that is no count in
// that range keeps the count in force, disables Start and says why.
TEST_F(UncertaintyTestDialog, IterationCountsOutsideTheRangeDisableStart) {
  auto pDialog = Open();
  EXPECT_EQ(pDialog->GetInputs().m_nIterations, 500);
  const struct {
    const char* text;
    std::int64_t count;
    bool bStart;
  } cases[] = {{"0", 500, false},     {"1", 1, true},          {"10000", 10000, true},
               {"10001", 10000, false}, {"12x", 10000, false}, {"-3", 10000, false}, {"250", 250, true}};
  const auto noticeShown = [&] {
    const QList<QLabel*> labels = pDialog->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [](const QLabel* pLabel) {
      return pLabel->isVisible() && pLabel->text() == QString("Iterations must be a number from 1 to 10000.");
    });
  };
  for (const auto& c : cases) {
    SetIterations(*pDialog, c.text);
    EXPECT_EQ(pDialog->GetInputs().m_nIterations, c.count) << c.text;
    EXPECT_EQ(Button(*pDialog, UncertaintyDialog::kStartID).isEnabled(), c.bStart) << c.text;
    EXPECT_EQ(noticeShown(), !c.bStart) << c.text;
  }
}

// With the matrix time series chosen for the synthesis the warning shows
// at once and the speed distribution is left out.
TEST_F(UncertaintyTestDialog, MatrixTimeSeriesWarning) {
  {
    auto pDialog = Open();
    EXPECT_FALSE(pDialog->IsMTS());
    EXPECT_FALSE(Shown(*pDialog, UncertaintyDialog::kWarningTextID));
  }
  {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    changer.AddSpeedAlgorithm(m_pAdjustment->GetID(),
                              aeolyx_engine_lib::CreateMCPAlgorithm(aeolyx_engine_lib::EMCPAlgorithm::MATRIX_TIME_SERIES));
  }
  m_pAdjustment->m_nSynthesisAlgorithmIndex = m_pAdjustment->m_apSpeedAlgorithms.size() - 1;
  auto pDialog = Open();
  EXPECT_TRUE(pDialog->IsMTS());
  EXPECT_TRUE(Shown(*pDialog, UncertaintyDialog::kWarningTextID));
  EXPECT_TRUE(Shown(*pDialog, UncertaintyDialog::kWarningIconID));
  EXPECT_EQ(FindControlAs<QLabel>(*pDialog, UncertaintyDialog::kWarningTextID)->text().toStdString(),
            "Aeolyte cannot apply the bootstrap approach to the MTS algorithm.");
}

// The synthesis page's entry opens the dialog modally for an adjustment
// that exists, and nothing for one that does not.
TEST_F(UncertaintyTestDialog, OpenedThroughTheLaunch) {
  m_services.Prompts().AnswerDialog([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Test MCP Uncertainty");
    auto* pDialog = dynamic_cast<UncertaintyDialog*>(&dialog);
    EXPECT_NE(pDialog, nullptr);
    if (pDialog != nullptr) {
      EXPECT_EQ(pDialog->m_strPlacementSection, UncertaintyDialog::kPlacementSection);
    }
    return false;
  });
  OpenMCPUncertaintyTest(nullptr, m_workbook, m_pAdjustment->GetID());
  OpenMCPUncertaintyTest(nullptr, m_workbook, m_pAdjustment->GetID() + 1000);
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
}

// "Test Uncertainty..." on the synthesis page opens the dialog over the
// page's adjustment.
TEST_F(UncertaintyTestDialog, OpenedFromTheSynthesisPage) {
  CPageReviseLTASynthesizeData page(&m_workbook, m_pAdjustment->GetID());
  page.show();
  page.OnSetActive();
  QCoreApplication::processEvents();
  auto* pButton = FindControlAs<QPushButton>(page, CPageReviseLTASynthesizeData::kTestUncertaintyID);
  ASSERT_TRUE(pButton->isEnabled());
  const std::int64_t id = m_pAdjustment->GetID();
  m_services.Prompts().AnswerDialog([id](QDialog& dialog) {
    auto* pDialog = dynamic_cast<UncertaintyDialog*>(&dialog);
    EXPECT_NE(pDialog, nullptr);
    if (pDialog != nullptr) {
      EXPECT_EQ(pDialog->GetInputs().m_nAdjustmentID, id);
    }
    return false;
  });
  pButton->click();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
}

}  // namespace
}  // namespace ui
