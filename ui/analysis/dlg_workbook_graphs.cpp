/*
 * Recomputes the five summary graphs one after another on the calling thread and shows each as
 * soon as it is ready. CreateGraphs clears the graphs, puts a waiting text in each, then computes,
 * loads and repaints them in turn. Messages are pumped between the steps, since the event loop
 * does not run by itself during the calculation. One status receiver carries the texts and
 * progress of the whole run.
 */
#include "ui/analysis/dlg_workbook_graphs.h"

#include <string>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/message_pump.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "ui/analysis/workbook_summary_units.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_frequency_by_sector.h"
#include "ui/plots/plot_monthly_means_profile.h"
#include "ui/plots/plot_wind_shear_profile.h"

namespace ui {

namespace {

constexpr std::uint64_t kPopUpIntervalMs = 50;

void ShowWaitingText(plotting::MPlot& graph, std::string text) { graph.ShowBusyMessage(text); }

}  // namespace

CDlgWorkbookGraphs::CDlgWorkbookGraphs(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgWorkbookGraphsBase(pWorkbook, IDD_WORKBOOK_GRAPHS, pParent) {}

CDlgWorkbookGraphs::~CDlgWorkbookGraphs() = default;

// Virtual, so a derived class can send the run's texts and progress to another receiver.
std::shared_ptr<callbacks::ICallbackReceiver> CDlgWorkbookGraphs::MakeStatusReceiver() {
  return CDlgPopUpStatus::Create(this, std::string(), false, kPopUpIntervalMs);
}

// CreateGraphs does nothing without an active dataset, and ShowGraphs then hides the graphs. The
// layout comes last because the height of the coverage strip depends on the rows just loaded.
void CDlgWorkbookGraphs::RefreshFromWorkbook() {
  CreateGraphs();
  ShowGraphs();
  LayoutGraphs();
}

void CDlgWorkbookGraphs::CreateGraphs() {
  if (!HasActiveDataset()) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<callbacks::ICallbackReceiver> status = MakeStatusReceiver();
  status->SetStatusText(kSummaryGraphsStatus, false);
  ShowGraphs();
  ClearGraphs();
  // Lets the cleared graphs be painted before the waiting texts are set.
  platform::PumpMessages();
  ShowWaitingText(*m_pCoverage, "Calculating data coverage...");
  ShowWaitingText(*m_pShear, "Creating wind shear graph...");
  ShowWaitingText(*m_pRose, "Creating wind rose...");
  ShowWaitingText(*m_pMonthly, "Creating seasonality profile...");
  ShowWaitingText(*m_pDiurnal, "Creating diurnal profile...");
  platform::PumpMessages();

  callbacks::CProgressTask progress(status, kSummaryTaskName, kSummarySteps, kSummaryProgressIntervalMs);
  const aeolyx_engine_lib::CFilterCriteria filter(*m_pWorkbook);
  // Each run computes afresh; the graphs keep only what they were given.
  SWorkbookSummaryUnits units;
  // Marks the finished graph for painting, advances the progress and pumps messages, so that the
  // graph appears before the next calculation blocks the thread. It is called once for each of the
  // five graphs.
  const auto finishStep = [this, &progress](QWidget* graph) {
    InvalidateControl(graph);
    progress.Step();
    platform::PumpMessages();
  };
  units.ComputeCoverage(*m_pWorkbook);
  LoadCoverage(units);
  finishStep(m_pCoverage);

  status->SetStatusText(kSummaryShearStatus, false);
  units.ComputeShear(*m_pWorkbook, status);
  LoadShear(units);
  finishStep(m_pShear);

  status->SetStatusText(kSummaryRoseStatus, false);
  units.ComputeRose(*m_pWorkbook, filter, status);
  LoadRose(units);
  finishStep(m_pRose);

  status->SetStatusText(kSummaryMonthlyStatus, false);
  // This graph works from the workbook itself, so nothing passes through units and LoadMonthly is
  // not called here.
  m_pMonthly->SetDataForWorkbook(*m_pWorkbook, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
                                 filter);
  finishStep(m_pMonthly);

  units.ComputeDiurnal(*m_pWorkbook, filter, status);
  LoadDiurnal(units);
  finishStep(m_pDiurnal);
}

}  // namespace ui
