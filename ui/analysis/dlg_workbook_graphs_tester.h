#pragma once
// The summary graphs computed on a background task: a refresh message
// starts the computation once the workbook has been quiet for the delay,
// a refresh during the computation cancels it and starts anew, and the
// graphs appear only after a computation that ran to its end. The task
// reads the workbook without a lock, so the window is one of the
// workbook's background readers: a changer cancels the task, and waits for
// it, before it changes the workbook; the refresh message at the end of
// the change starts it again.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/model/frame/attachment.h"
#include "ui/analysis/dlg_workbook_graphs_base.h"
#include "ui/analysis/workbook_summary_units.h"
#include "widgets/status/sluggish.h"

class CTextProgressCtrl;

namespace ui {

inline constexpr int IDC_SUMMARY_PROGRESS = 1006;

class CDlgWorkbookGraphsTester : public CDlgWorkbookGraphsBase,
                                 public ISluggish,
                                 public aeolyx_engine_lib::IAttachment {
 public:
  CDlgWorkbookGraphsTester(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  // Cancels the computation and waits for its task first.
  ~CDlgWorkbookGraphsTester() override;

  std::string GetPaneTitle() const override { return "Summary Graphs Test Pane"; }
  // A new run: the events of earlier ones, still queued, are then ignored.
  void RefreshFromWorkbook() override;
  // The progress bar shows exactly while the task runs, the graphs then
  // stay hidden.
  void ShowGraphs() override;
  CTextProgressCtrl& GetProgressBar() const { return *m_pProgress; }

  // The workbook is about to change: the computation under way ends first
  // (not asked of the task's own thread).
  void StopWork() override;

 protected:
  bool AreGraphsReady() const override;
  bool event(QEvent* pEvent) override;
  void OnSluggishStart() override;
  unsigned RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) override;

 private:
  // The graph of the event's step (1 coverage to 5 diurnal) takes its
  // unit, for an event of the current run only: the task of a newer run may
  // be writing the units meanwhile.
  void ShowComputedGraph(std::intptr_t event);

  CTextProgressCtrl* m_pProgress;
  // Written by the task, read by the window after the matching event.
  SWorkbookSummaryUnits m_units;
  std::atomic<std::thread::id> m_taskThread;
  // Counts the runs; the task reads it as it begins and numbers its events.
  std::atomic<std::int64_t> m_nRun{0};
  bool m_bCompleted = false;
};

}  // namespace ui
