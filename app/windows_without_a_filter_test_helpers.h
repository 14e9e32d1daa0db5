#pragma once
// For the sweeps that judge every registered window under a filter: the
// windows without a filter of their own, by their dialog ID, and why none
// is given to them; and the windows a kind of nothing cannot be judged
// in, by dialog ID and kind, and why (their filter offers not every part
// the kind is made in, or their figures are not of the dataset the kind
// leaves nothing); a command dialog with a filter panel goes by its
// command. A window of no filter, or of no such part, that is not named
// here fails each sweep; one named as without a filter that has one fails
// too.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "ui/analysis/dlg_analyze_cdf.h"
#include "ui/analysis/dlg_analyze_correlation.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "ui/analysis/dlg_analyze_time_series.h"
#include "ui/analysis/dlg_workbook_graphs_base.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "widgets/command_ids.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"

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

inline const std::map<std::pair<int, ui::testing::ENothingKind>, std::string>& WindowsWithoutAKindOfNothing() {
  static const std::map<std::pair<int, ui::testing::ENothingKind>, std::string> windows{
      {{ui::IDD_ANALYZE_DATA_RECOVERY, ui::testing::ENothingKind::NO_FLAG_TAKEN_IN},
       "its filter offers no flags: its own list of the flags counted as valid stands in for them"},
      {{ui::IDD_ANALYZE_CDF, ui::testing::ENothingKind::A_DATASET_OF_NO_SHARED_STEP},
       "it draws every dataset at once: the other dataset's own steps pass a condition on its column"},
      {{ui::IDD_ANALYZE_CORRELATION, ui::testing::ENothingKind::A_DATASET_OF_NO_SHARED_STEP},
       "it correlates the columns of every dataset at once: the other dataset's own steps pass a condition on its "
       "column"},
      {{ui::IDD_ANALYZE_HISTOGRAM, ui::testing::ENothingKind::A_DATASET_OF_NO_SHARED_STEP},
       "its wind speed distribution draws the primary speeds of every dataset, whichever its filter is of: the "
       "other dataset's own steps pass a condition on its column"},
      {{command_ids::ID_REVISE_SHEAR_MODEL, ui::testing::ENothingKind::A_DATASET_OF_NO_SHARED_STEP},
       "its observed shear is of every checked dataset at once: the other dataset's own steps pass a condition on "
       "its column"},
  };
  return windows;
}

// Whether a sweep judges the window under the kind: it is not named, and
// its filter offers every part the kind is made in (else it is named).
inline bool TakesTheKind(const ui::CSubdlgFilterSettings& panel, int nDialogID, ui::testing::ENothingKind kind) {
  if (WindowsWithoutAKindOfNothing().contains({nDialogID, kind})) {
    return false;
  }
  const bool offered = ui::testing::PanelOffers(panel, ui::testing::KindOfNothing(kind));
  EXPECT_TRUE(offered) << "a window whose filter lacks a part the kind needs is named with the reason";
  return offered;
}

}  // namespace app_testing
