/*
 * Computes the summary units step by step on a background task and loads each into its graph as it
 * is finished. A refresh raises the run number and starts the task, which fills m_units and after
 * each step sends a custom event made of run and step. The window receives these in event(), drops
 * those of other runs and loads the matching graph. The completion message sets m_bCompleted, on
 * which AreGraphsReady depends.
 */
#include "ui/analysis/dlg_workbook_graphs_tester.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_message_event.h"
#include "plotting/data_coverage.h"
#include "widgets/control_ids.h"
#include "widgets/registered_messages.h"
#include "widgets/status/text_progress_ctrl.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_frequency_by_sector.h"
#include "ui/plots/plot_monthly_means_profile.h"
#include "ui/plots/plot_wind_shear_profile.h"

namespace ui {

namespace {

// The task's return value, tested by the completion handler in event(). The cast of -1 gives the
// largest unsigned value, so the two cannot meet.
constexpr unsigned kCompleted = 1;
constexpr unsigned kCancelled = static_cast<unsigned>(-1);

// The order has to match the list of steps in RunSluggishTask, which sends COVERAGE plus the list
// index. Values must stay below kEventsPerRun, or the step would spill into the run number.
enum ESummaryStep : std::intptr_t { COVERAGE = 1, SHEAR, ROSE, MONTHLY, DIURNAL };
// An event carries its run's number (modulo) above its step.
constexpr std::intptr_t kEventsPerRun = 8;
// The event passes through an int, so the run number is kept small: the largest event is 999 * 8 +
// 5 = 7997.
constexpr std::int64_t kRunNumbers = 1000;

// Run 1002 at step ROSE gives 2 * 8 + 3 = 19; ShowComputedGraph gets run 2 back from 19 / 8 and
// step 3 from 19 % 8.
std::intptr_t MakeEvent(std::int64_t run, std::intptr_t step) {
  return static_cast<std::intptr_t>(run % kRunNumbers) * kEventsPerRun + step;
}

}  // namespace

CDlgWorkbookGraphsTester::CDlgWorkbookGraphsTester(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgWorkbookGraphsBase(pWorkbook, IDD_WORKBOOK_GRAPHS_TESTER, pParent),
      ISluggish(this),
      m_pProgress(new CTextProgressCtrl(this)) {
  SetControlID(*m_pProgress, IDC_SUMMARY_PROGRESS);
  m_pProgress->setGeometry(100, 50, 200, 20);
  m_pProgress->hide();
  m_pWorkbook->AddBackgroundReader(*this);
}

CDlgWorkbookGraphsTester::~CDlgWorkbookGraphsTester() {
  // The task writes m_units and reads m_nRun, members that go away after this body, so it has to
  // end first.
  Cancel();
  m_pWorkbook->RemoveBackgroundReader(*this);
}

void CDlgWorkbookGraphsTester::StopWork() {
  // The task's thread would otherwise wait for its own end. Between runs m_taskThread holds the
  // default id, which equals no running thread's.
  if (std::this_thread::get_id() != m_taskThread.load()) {
    Cancel();
  }
}

void CDlgWorkbookGraphsTester::RefreshFromWorkbook() {
  // Raised before Start, so that queued events of the earlier run already fail the comparison in
  // ShowComputedGraph.
  ++m_nRun;
  Start();
}

bool CDlgWorkbookGraphsTester::AreGraphsReady() const { return m_bCompleted && !IsRunning(); }

void CDlgWorkbookGraphsTester::ShowGraphs() {
  CDlgWorkbookGraphsBase::ShowGraphs();
  m_pProgress->setVisible(IsRunning());
}

void CDlgWorkbookGraphsTester::OnSluggishStart() {
  // Cleared before ShowGraphs, which would otherwise still see the previous run as finished.
  m_bCompleted = false;
  ClearGraphs();
  ShowGraphs();
}

unsigned CDlgWorkbookGraphsTester::RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) {
  m_taskThread.store(std::this_thread::get_id());
  // Read once, so the events of this task keep one number even when a refresh raises m_nRun
  // meanwhile.
  const std::int64_t run = m_nRun.load();
  const aeolyx_engine_lib::CWorkbook& workbook = *m_pWorkbook;
  // Without an active dataset no step runs and no event is sent, yet the run still counts as
  // completed unless it was cancelled.
  if (!workbook.GetDatasetIDs(true).empty()) {
    spReceiver->SetStatusText(kSummaryGraphsStatus, false);
    callbacks::CProgressTask progress(spReceiver, kSummaryTaskName, kSummarySteps, kSummaryProgressIntervalMs);
    const aeolyx_engine_lib::CFilterCriteria filter(workbook);
    struct SStep {
      const char* m_szStatus;  // null: the step has no text of its own
      std::function<void()> m_compute;
    };
    const std::vector<SStep> steps = {
        {nullptr, [&] { m_units.ComputeCoverage(workbook); }},
        {kSummaryShearStatus, [&] { m_units.ComputeShear(workbook, spReceiver); }},
        {kSummaryRoseStatus, [&] { m_units.ComputeRose(workbook, filter, spReceiver); }},
        {kSummaryMonthlyStatus, [&] { m_units.ComputeMonthly(workbook, filter, spReceiver); }},
        {nullptr, [&] { m_units.ComputeDiurnal(workbook, filter, spReceiver); }},
    };
    // A cancelled run stops at the next step and shows nothing more.
    for (std::size_t i = 0; i < steps.size() && !spReceiver->IsCancelRequested(); ++i) {
      if (steps[i].m_szStatus != nullptr) {
        spReceiver->SetStatusText(steps[i].m_szStatus, false);
      }
      steps[i].m_compute();
      // Sent only after the step has written its unit, since the window reads m_units on receiving
      // it.
      spReceiver->OnCustomEvent(static_cast<int>(MakeEvent(run, COVERAGE + static_cast<std::intptr_t>(i))));
      progress.Step();
    }
  }
  m_taskThread.store(std::thread::id());
  return spReceiver->IsCancelRequested() ? kCancelled : kCompleted;
}

bool CDlgWorkbookGraphsTester::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  if (pMessage == nullptr) {
    return CDlgWorkbookGraphsBase::event(pEvent);
  }
  const int message = pMessage->GetMessage();
  if (message == UWM_SLUGGISH_STATUS_UPDATE) {
    m_pProgress->SetWindowText(PopStatusText());
    m_pProgress->update();
  } else if (message == UWM_SLUGGISH_PROCESS_UPDATE) {
    m_pProgress->SetPos(static_cast<int>(pMessage->GetLParam()));
    m_pProgress->update();
  } else if (message == UWM_SLUGGISH_CUSTOM_EVENT) {
    ShowComputedGraph(pMessage->GetLParam());
  } else if (message == UWM_SLUGGISH_PROCESS_COMPLETE) {
    // A cancelled run, or a message with no result to take, leaves m_bCompleted as OnSluggishStart
    // set it.
    if (const std::optional<unsigned> result = TakeResult(); result && *result == kCompleted) {
      m_bCompleted = true;
      ShowGraphs();
      LayoutGraphs();
    }
  } else {
    return CDlgWorkbookGraphsBase::event(pEvent);
  }
  return true;
}

void CDlgWorkbookGraphsTester::ShowComputedGraph(std::intptr_t event) {
  // The division drops the step: with m_nRun at 7, event 51 (6 * 8 + 3) yields 6 and is ignored.
  if (event / kEventsPerRun != m_nRun.load() % kRunNumbers) {
    return;
  }
  // The event of a run that has ended since (cancelled, or complete and
  // about to show everything) loads its graph without showing it.
  const bool show = IsRunning();
  switch (event % kEventsPerRun) {
    case COVERAGE:
      LoadCoverage(m_units);
      m_pCoverage->setVisible(show);
      LayoutGraphs();
      break;
    case SHEAR:
      LoadShear(m_units);
      m_pShear->setVisible(show);
      InvalidateControl(m_pShear);
      break;
    case ROSE:
      LoadRose(m_units);
      m_pRose->setVisible(show);
      InvalidateControl(m_pRose);
      break;
    case MONTHLY:
      LoadMonthly(m_units);
      InvalidateControl(m_pMonthly);
      break;
    case DIURNAL:
      LoadDiurnal(m_units);
      InvalidateControl(m_pDiurnal);
      break;
    default:
      break;
  }
}

}  // namespace ui
