#pragma once
// The windows of the main frame's dockable panes: the Analyze commands in
// menu order with the template of the window each opens. A window joins
// the program through its family's registration function
// (window_families.h); until then its Analyze command is shown disabled,
// and a template the factory does not know gives no pane.

#include <vector>

#include "ui/analysis/dlg_workbook_graphs_base.h"

// Templates of windows that no Analyze command opens.
using ui::IDD_WORKBOOK_GRAPHS;
using ui::IDD_WORKBOOK_GRAPHS_TESTER;

struct SAnalyzeCommand {
  int m_nCommandID;
  const char* m_szMenuText;
  int m_nDialogID;
  // The menu draws a separator below the entry.
  bool m_bSeparatorAfter = false;
};

// The Analyze menu, in order.
const std::vector<SAnalyzeCommand>& GetAnalyzeCommands();
