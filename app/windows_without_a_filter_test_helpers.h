#pragma once
// For the sweeps that judge every registered window under a filter: the
// windows without a filter of their own, by their dialog ID, and why none
// is given to them. A window of no filter that is not named here fails
// each sweep; one named here that has a filter fails too.

#include <map>
#include <string>

#include "ui/analysis/dlg_analyze_time_series.h"
#include "ui/analysis/dlg_workbook_graphs_base.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"

namespace app_testing {

inline const std::map<int, std::string>& WindowsWithoutAFilter() {
  static const std::map<int, std::string> windows{
      {ui::IDD_ANALYZE_TIME_SERIES, "it draws every step of its datasets"},
      {ui::IDD_TURBINE_OUTPUT,
       "it sums every step of its dataset; its filter sits in its detailed results, judged there"},
      {ui::IDD_WORKBOOK_GRAPHS, "the workbook's summary: every step of its active dataset"},
      {ui::IDD_WORKBOOK_GRAPHS_TESTER, "the workbook's summary: every step of its active dataset"},
      {ui::IDD_EMPTY, "it shows nothing"},
  };
  return windows;
}

inline bool IsNamedAsWithoutAFilter(int nDialogID) { return WindowsWithoutAFilter().contains(nDialogID); }

}  // namespace app_testing
