#pragma once
// The windows of the main frame's dockable panes: the Analyze commands in
// menu order with the template of the window each opens, and the factory
// that makes a window from its template. Each window joins the program's
// factory with its own line, once its class exists; until then its Analyze
// command is shown disabled, and a template the factory does not know gives
// no pane.

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {
class IDlgForDockablePaneBase;
}

// Templates of windows that no Analyze command opens.
inline constexpr int IDD_VIEW_REPORTS = 661;
inline constexpr int IDD_WORKBOOK_GRAPHS = 663;
inline constexpr int IDD_WORKBOOK_GRAPHS_TESTER = 664;

struct SAnalyzeCommand {
  int m_nCommandID;
  const char* m_szMenuText;
  int m_nDialogID;
  // The menu draws a separator below the entry.
  bool m_bSeparatorAfter = false;
};

// The Analyze menu, in order.
const std::vector<SAnalyzeCommand>& GetAnalyzeCommands();

class CAnalysisWindowFactory {
 public:
  // Makes the window over the document's workbook; the parent is the frame.
  using FMakeWindow =
      std::function<std::unique_ptr<ui::IDlgForDockablePaneBase>(aeolyx_engine_lib::CWorkbook&, QWidget* pParent)>;

  void Add(int nDialogID, FMakeWindow makeWindow);
  bool Knows(int nDialogID) const;
  // Null for a template the factory does not know and for a window whose
  // construction failed.
  std::unique_ptr<ui::IDlgForDockablePaneBase> MakeWindow(int nDialogID, aeolyx_engine_lib::CWorkbook& workbook,
                                                          QWidget* pParent) const;

 private:
  std::map<int, FMakeWindow> m_makers;
};

// The program's windows.
const CAnalysisWindowFactory& GetProgramWindowFactory();
