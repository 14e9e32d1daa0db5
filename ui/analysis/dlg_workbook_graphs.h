#pragma once
// The main frame's default pane: the summary graphs of the whole workbook,
// recomputed on the user-interface thread at every refresh message, with a
// status pop-up and a waiting text in each graph while they are computed.

#include <memory>

#include "ui/analysis/dlg_workbook_graphs_base.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace ui {

class CDlgWorkbookGraphs : public CDlgWorkbookGraphsBase {
 public:
  CDlgWorkbookGraphs(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgWorkbookGraphs() override;

  std::string GetPaneTitle() const override { return "Summary Graphs"; }
  void RefreshFromWorkbook() override;
  // Every graph from the workbook; nothing without an active dataset.
  void CreateGraphs();

 protected:
  // What the run reports its status texts and progress to: a status
  // pop-up over the window.
  virtual std::shared_ptr<callbacks::ICallbackReceiver> MakeStatusReceiver();
};

}  // namespace ui
