// The summary graphs panes on workbooks imported from the repository's
// real mast files, driven by the refresh messages.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "platform/held_clock.h"
#include "plotting/data_coverage.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_workbook_graphs.h"
#include "ui/analysis/dlg_workbook_graphs_tester.h"
#include "ui/analysis/workbook_graphs_windows.h"
#include "widgets/status/text_progress_ctrl.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_frequency_by_sector.h"
#include "ui/plots/plot_monthly_means_profile.h"
#include "ui/plots/plot_wind_shear_profile.h"

namespace ui {
namespace workbook_graphs_test {

using namespace std::chrono_literals;
using aeolyx_engine_lib::CWorkbook;

// The pane with its status texts kept instead of shown in a pop-up.
class CRecordedGraphs final : public CDlgWorkbookGraphs {
 public:
  using CDlgWorkbookGraphs::CDlgWorkbookGraphs;

  // MakeStatusReceiver appends one entry per call, so the size counts the computations and the
  // index picks the texts of one of them. Sharing ownership keeps those texts readable after a run
  // has ended.
  std::vector<std::shared_ptr<aeolyx_engine_lib::testing::CStatusReceiver>> m_runs;

 protected:
  // emplace_back returns a reference to the new element, and the return copies it: the pane and
  // m_runs then hold the same receiver.
  std::shared_ptr<callbacks::ICallbackReceiver> MakeStatusReceiver() override {
    return m_runs.emplace_back(std::make_shared<aeolyx_engine_lib::testing::CStatusReceiver>());
  }
};

// The pointers stay owned by the window and are good only while it lives.
std::vector<QWidget*> Graphs(const CDlgWorkbookGraphsBase& window) {
  return {&window.GetCoverage(), &window.GetShearPlot(), &window.GetRosePlot(), &window.GetMonthlyPlot(),
          &window.GetDiurnalPlot()};
}

// With some graphs shown and others hidden, the answer is false for either value of `shown`, so
// AllShown(window, false) is not the negation of AllShown(window, true). A widget counts as
// visible only when its parents are shown too, so a true answer for `shown` also needs the window
// itself on screen.
bool AllShown(const CDlgWorkbookGraphsBase& window, bool shown) {
  for (QWidget* graph : Graphs(window)) {
    if (graph->isVisible() != shown) {
      return false;
    }
  }
  return true;
}

// A dataset with speed and direction at one height only.
void AddSingleHeightDataset(CWorkbook& workbook) {
  aeolyx_engine_lib::CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "Single", "2016-09-01T15:30", 48);
  aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  for (auto [id, type] : {std::pair<const char*, int>{"WS", 3}, {"WD", 5}}) {
    std::vector<float>& values =
        aeolyx_engine_lib::testing::AddColumn(frame, id, type, 1, 50.0f).GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    for (std::size_t t = 0; t < values.size(); ++t) {
      // Speeds run 6, 7, 8, 9, 10 and start again at the sixth row; directions run 0, 7, 14 and so
      // on, the remainder keeping them below 360.
      values[t] = type == 3 ? 6.0f + static_cast<float>(t % 5) : static_cast<float>(t * 7 % 360);
    }
  }
}

// The tests hold the window in a local variable, so it goes before the fixture's m_workbook, to
// which it was given a plain pointer.
class WorkbookGraphs : public ::testing::Test {
 protected:
  std::unique_ptr<CRecordedGraphs> Open(int width = 800, int height = 600) {
    auto window = std::make_unique<CRecordedGraphs>(&m_workbook, nullptr);
    window->resize(width, height);
    window->show();
    return window;
  }

  CWorkbook m_workbook;
};

// The first message meets an empty workbook, the second one whose only dataset is inactive. An
// empty m_runs shows that neither got as far as asking for a status receiver.
TEST_F(WorkbookGraphs, NoActiveDatasetComputesNothingAndShowsNoGraphs) {
  std::unique_ptr<CRecordedGraphs> window = Open();
  platform::SendWindowMessage(window.get(), platform::WMU_REFRESH);
  testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
  m_workbook.GetFirstDataset()->m_bActive = false;
  platform::SendWindowMessage(window.get(), platform::WMU_DATASET_LIST_CHANGED);
  EXPECT_TRUE(window->m_runs.empty());
  EXPECT_TRUE(AllShown(*window, false));
}

TEST_F(WorkbookGraphs, OneDatasetShowsAllItsColumnsWithTheStatusTextsInOrder) {
  testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
  std::unique_ptr<CRecordedGraphs> window = Open();
  platform::SendWindowMessage(window.get(), platform::WMU_REFRESH);
  // An assertion that ends the test, because the first run is indexed below.
  ASSERT_EQ(window->m_runs.size(), 1u);
  // The pane's own texts in their order, between those of the units.
  const std::vector<std::string> own = {kSummaryGraphsStatus, kSummaryShearStatus, kSummaryRoseStatus,
                                        kSummaryMonthlyStatus};
  const std::vector<std::string>& texts = window->m_runs[0]->m_asTexts;
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), kSummaryGraphsStatus);
  std::vector<std::string> shown;
  // The filter drops the units' texts but keeps repeats, so the comparison proves that each of the
  // pane's own texts came exactly once as well as in order.
  std::copy_if(texts.begin(), texts.end(), std::back_inserter(shown),
               [&own](const std::string& text) { return std::find(own.begin(), own.end(), text) != own.end(); });
  EXPECT_EQ(shown, own);
  EXPECT_TRUE(AllShown(*window, true));
  EXPECT_FALSE(window->GetCoverage().GetRows().empty());
  EXPECT_EQ(window->GetCoverage().GetTitle(), kSummaryCoverageTitle);
  // The mast's three vanes and six mean speeds; one shear profile (its
  // points and its line).
  EXPECT_EQ(window->GetRosePlot().GetSeriesCount(), 3u);
  EXPECT_EQ(window->GetMonthlyPlot().GetSeriesCount(), 6u);
  EXPECT_EQ(window->GetShearPlot().GetSeriesCount(), 2u);
  EXPECT_GE(window->GetDiurnalPlot().GetSeriesCount(), 1u);
}

TEST_F(WorkbookGraphs, SeveralDatasetsTakeTheirPrimaryColumnsAndOneHeightIsLeftOutOfTheShear) {
  testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
  AddSingleHeightDataset(m_workbook);
  std::unique_ptr<CRecordedGraphs> window = Open();
  platform::SendWindowMessage(window.get(), platform::WMU_REFRESH);
  EXPECT_EQ(window->GetRosePlot().GetSeriesCount(), 3u);     // one vane per dataset
  EXPECT_EQ(window->GetMonthlyPlot().GetSeriesCount(), 3u);  // one primary speed each
  // Each profile gives two series, so two masts give 2 x 2 = 4. The labels are searched as well,
  // because the count alone would not tell which datasets were taken.
  EXPECT_EQ(window->GetShearPlot().GetSeriesCount(), 4u);    // the two masts only
  for (std::size_t i = 0; i < window->GetShearPlot().GetSeriesCount(); ++i) {
    EXPECT_EQ(window->GetShearPlot().GetSeriesLabel(i).find("Single"), std::string::npos);
  }
}

TEST_F(WorkbookGraphs, TheStripTakesAtMostAFifthAndTheGraphsShareTheRest) {
  testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
  std::unique_ptr<CRecordedGraphs> window = Open(800, 600);
  platform::SendWindowMessage(window.get(), platform::WMU_REFRESH);
  const int rows = static_cast<int>(window->GetCoverage().GetRows().size());
  // The expected strip height is derived from the row count, so the rows must exist first: they
  // are read after the refresh.
  ASSERT_GT(rows, 0);
  struct SCase {
    int height;
  };
  for (const SCase& c : {SCase{300}, SCase{2000}}) {
    SCOPED_TRACE(c.height);
    window->resize(800, c.height);
    // Called directly, so that the geometry read below does not depend on when the resize event is
    // handled.
    window->LayoutGraphs();
    // The strip wants three rows more than it has, times 1.3, but gets at most a fifth of the
    // height. Seven rows of 20 pixels would want 10 x 20 x 1.3 = 260: at height 300 the limit of
    // 60 applies, at 2000 the limit is 400 and the strip takes its 260.
    const int strip = std::min(c.height / 5, static_cast<int>((rows + 3) * window->GetCoverage().GetRowHeight() * 1.3));
    EXPECT_LE(window->GetCoverage().height(), c.height / 5);
    EXPECT_EQ(window->GetCoverage().geometry(), QRect(0, 0, 800, strip));
    // Whole-number division: an odd remainder leaves one pixel over. In the example with a strip
    // of 260, each half is (2000 - 260) / 2 = 870.
    const int half = (c.height - strip) / 2;
    EXPECT_EQ(window->GetShearPlot().geometry().topLeft(), QPoint(0, strip));
    EXPECT_EQ(window->GetRosePlot().geometry().topLeft(), QPoint(400, strip));
    EXPECT_EQ(window->GetMonthlyPlot().geometry().topLeft(), QPoint(0, strip + half));
    EXPECT_EQ(window->GetDiurnalPlot().geometry().topLeft(), QPoint(400, strip + half));
    EXPECT_EQ(window->GetShearPlot().width(), 400);
    EXPECT_EQ(window->GetShearPlot().height(), half);
  }
}

TEST_F(WorkbookGraphs, EachRefreshMessageRecomputesOnce) {
  testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
  std::unique_ptr<CRecordedGraphs> window = Open();
  platform::PostWindowMessage(window.get(), platform::WMU_REFRESH);
  platform::PostWindowMessage(window.get(), platform::WMU_DATASET_LIST_CHANGED);
  EXPECT_TRUE(window->m_runs.empty());  // posted: nothing before the loop runs
  // Several passes instead of one, so that a surplus computation queued by the first two would
  // also run and be counted.
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(window->m_runs.size(), 2u);
}

TEST_F(WorkbookGraphs, TheProgramMakesBothPanesForTheirTemplates) {
  struct SCase {
    int id;
    const char* title;
  };
  for (const SCase& c : {SCase{IDD_WORKBOOK_GRAPHS, "Summary Graphs"},
                         SCase{IDD_WORKBOOK_GRAPHS_TESTER, "Summary Graphs Test Pane"}}) {
    std::unique_ptr<IDlgForDockablePaneBase> window = [&] {
      // The factory lives only inside this lambda, so the window is examined after its factory has
      // gone and must not depend on it.
      CAnalysisWindowFactory windows;
      RegisterWorkbookGraphsWindows(windows);
      return windows.MakeWindow(c.id, m_workbook, nullptr);
    }();
    ASSERT_NE(window, nullptr) << c.id;
    EXPECT_EQ(window->GetPaneTitle(), c.title);
    EXPECT_EQ(window->GetTemplateID(), c.id);
  }
}

// ---- The test pane ----

// What the gated pane's task does, owned by the test so that it outlives
// the window.
struct SGate {
  // All four are atomic because the task's thread and the test's thread both use them. m_bOpen is
  // set by the test, the others by the task.
  std::atomic<bool> m_bOpen{true};
  std::atomic<int> m_nRuns{0};
  std::atomic<bool> m_bInside{false};
  std::atomic<bool> m_bSawCancel{false};
};

// The real computation, held at its start until the gate opens or the run
// is cancelled.
class CGatedTester final : public CDlgWorkbookGraphsTester {
 public:
  CGatedTester(CWorkbook* pWorkbook, SGate& gate) : CDlgWorkbookGraphsTester(pWorkbook, nullptr), m_pGate(&gate) {
    SetDelayMs(20);
  }

 protected:
  // Runs on the task's thread. The count goes up before m_bInside is set, so a test that has seen
  // m_bInside finds the present run already counted in m_nRuns.
  unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) override {
    SGate& gate = *m_pGate;
    ++gate.m_nRuns;
    gate.m_bInside = true;
    while (!gate.m_bOpen && !spReceiver->IsCancelRequested()) {
      std::this_thread::sleep_for(1ms);
    }
    // Once true it stays true: a later run that is not cancelled must not wipe out what an earlier
    // one saw.
    gate.m_bSawCancel = gate.m_bSawCancel || spReceiver->IsCancelRequested();
    // Called after a cancel too, so that the real computation meets the cancelled receiver itself.
    // m_bInside falls only after it returns and so covers the whole task, not just the wait at the
    // gate.
    const unsigned result = CDlgWorkbookGraphsTester::RunSluggishTask(spReceiver);
    gate.m_bInside = false;
    return result;
  }

 private:
  SGate* m_pGate;
};

// Processes events on the test's thread while waiting, since sleeping alone would leave the pane's
// own events unhandled. The condition is tested before the time limit in each round, so one that
// comes true during the last sleep still counts; one that is true at the start returns without
// processing any event.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class WorkbookGraphsTester : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = std::make_unique<CGatedTester>(&m_workbook, m_gate);
    m_pWindow->resize(800, 600);
    m_pWindow->show();
  }
  // The window goes while the gate, the clock and the workbook still exist. A test that stopped
  // early with the gate shut can end as well, because closing the pane cancels the task and so
  // releases it from the gate.
  void TearDown() override { m_pWindow.reset(); }

  // Sent, not posted: the pane has handled the message when this returns.
  void Refresh() const { platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH); }
  bool Finished() const { return !m_pWindow->IsRunning(); }

  CWorkbook m_workbook;
  SGate m_gate;
  // The clock of a test that holds the delay; it outlives the window.
  platform::CHeldClock m_clock;
  std::unique_ptr<CGatedTester> m_pWindow;
};

TEST_F(WorkbookGraphsTester, GraphsAppearOnlyAfterACompletedRun) {
  // Shut before the refresh, so that the run cannot slip through before the test looks at it.
  m_gate.m_bOpen = false;
  Refresh();
  ASSERT_TRUE(PumpUntil([this] { return m_gate.m_bInside.load(); }));
  // Asking for the graphs in the middle of a run must leave them hidden.
  m_pWindow->ShowGraphs();
  EXPECT_TRUE(AllShown(*m_pWindow, false));
  EXPECT_TRUE(m_pWindow->GetProgressBar().isVisible());
  m_gate.m_bOpen = true;
  ASSERT_TRUE(PumpUntil([this] { return AllShown(*m_pWindow, true); }));
  EXPECT_FALSE(m_pWindow->GetProgressBar().isVisible());
  EXPECT_EQ(m_pWindow->GetRosePlot().GetSeriesCount(), 3u);
  EXPECT_EQ(m_pWindow->GetMonthlyPlot().GetSeriesCount(), 6u);
  EXPECT_EQ(m_pWindow->GetShearPlot().GetSeriesCount(), 2u);
  EXPECT_EQ(m_pWindow->GetCoverage().GetTitle(), kSummaryCoverageTitle);
  EXPECT_EQ(m_gate.m_nRuns, 1);
}

// The delay, an hour, passes on the test's clock: the two refreshes fall
// within it however late the test's thread runs, and only the test ends it.
TEST_F(WorkbookGraphsTester, RefreshesDuringTheDelayAndDuringARunComputeOnceMore) {
  constexpr std::chrono::hours kDelay(1);
  m_pWindow->SetClock(m_clock);
  m_pWindow->SetDelayMs(std::chrono::milliseconds(kDelay).count());
  Refresh();
  // Far less than the hour, so the first wait is still pending when the second refresh arrives.
  m_clock.Advance(std::chrono::milliseconds(300));
  Refresh();  // the wait starts again: still one run
  EXPECT_EQ(m_gate.m_nRuns, 0) << "nothing computed within the delay";
  // A full hour counted from the second refresh, which is one hour and 300 ms after the first.
  m_clock.Advance(kDelay);
  ASSERT_TRUE(PumpUntil([this] { return AllShown(*m_pWindow, true); }));
  EXPECT_EQ(m_gate.m_nRuns, 1);

  // Without a delay the second half needs no further advance of the held clock.
  m_pWindow->SetDelayMs(0);
  m_gate.m_bOpen = false;
  Refresh();
  ASSERT_TRUE(PumpUntil([this] { return m_gate.m_bInside.load(); }));
  EXPECT_TRUE(AllShown(*m_pWindow, false));  // a new run hides the old graphs
  Refresh();  // cancels the run and starts anew
  // Read straight after the refresh with no events processed in between, so the refresh itself
  // must have waited for the old task to notice the cancel.
  EXPECT_TRUE(m_gate.m_bSawCancel);
  m_gate.m_bOpen = true;
  ASSERT_TRUE(PumpUntil([this] { return AllShown(*m_pWindow, true); }));
  // The run after the delay, the cancelled one and the one that replaced it.
  EXPECT_EQ(m_gate.m_nRuns, 3);
}

TEST_F(WorkbookGraphsTester, AChangeOfTheWorkbookWaitsForTheRunningTask) {
  m_gate.m_bOpen = false;
  Refresh();
  ASSERT_TRUE(PumpUntil([this] { return m_gate.m_bInside.load(); }));
  {
    // Constructing the changer is what cancels the task and waits for it, so the checks follow at
    // once without pumping. The inner scope ends the change before the next refresh.
    aeolyx_engine_lib::CDatasetChanger changer(*m_workbook.GetFirstDataset());
    // The task ended before the change could begin.
    EXPECT_TRUE(m_gate.m_bSawCancel);
    EXPECT_FALSE(m_gate.m_bInside);
    EXPECT_TRUE(Finished());
  }
  // A cancelled run shows nothing; the refresh at the change's end computes anew.
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(AllShown(*m_pWindow, false));
  m_gate.m_bOpen = true;
  Refresh();
  ASSERT_TRUE(PumpUntil([this] { return AllShown(*m_pWindow, true); }));
  // The cancelled run and the one of the second refresh.
  EXPECT_EQ(m_gate.m_nRuns, 2);
}

TEST_F(WorkbookGraphsTester, ClosingThePaneWaitsForItsTask) {
  m_gate.m_bOpen = false;
  Refresh();
  ASSERT_TRUE(PumpUntil([this] { return m_gate.m_bInside.load(); }));
  // The gate stays shut, so only a cancel can let the task end, and the destructor must return
  // after that end. The reset in TearDown then finds a null pointer and does nothing.
  m_pWindow.reset();
  EXPECT_TRUE(m_gate.m_bSawCancel);
  EXPECT_FALSE(m_gate.m_bInside);
  // A workbook change after the pane went asks nothing of it.
  aeolyx_engine_lib::CDatasetChanger changer(*m_workbook.GetFirstDataset());
}

}  // namespace workbook_graphs_test
}  // namespace ui
