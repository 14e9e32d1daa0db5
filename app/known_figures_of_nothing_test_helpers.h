#pragma once
// For the grid sweep: the figures of nothing it finds that wait for a mend
// being made elsewhere, each with the window, the part of the finding that
// names it, and why it is there. The sweep passes over them and fails on
// an entry it no longer finds: drop the entry when its mend lands.

#include <cstddef>
#include <string>
#include <vector>

#include "ui/analysis/dlg_analyze_rsd_comparison.h"

namespace app_testing {

struct SKnownFigureOfNothing {
  int m_nDialogID;
  const char* m_szFinding;  // a part of the sweep's text of each finding
  const char* m_szReason;
};

inline const std::vector<SKnownFigureOfNothing>& KnownFiguresOfNothing() {
  static const std::vector<SKnownFigureOfNothing> known{
      {ui::IDD_ANALYZE_RSD_COMPARISON, "in row 'Measurement height (m)'",
       "the sensor summary's height is the column's own, declared as resting on the selection"},
      {ui::IDD_ANALYZE_RSD_COMPARISON, "in row 'Calm threshold (m/s)'",
       "the sensor summary's calm threshold is a setting, declared as resting on the selection"},
      {ui::IDD_ANALYZE_RSD_COMPARISON, " data points'",
       "the sensor summary's counts of data points are not declared as counts"},
  };
  return known;
}

// The findings in the window that no entry names; `matched` counts, by
// entry, the findings each one named.
inline std::vector<std::string> WithoutTheKnown(int nDialogID, const std::vector<std::string>& found,
                                                std::vector<std::size_t>& matched) {
  const std::vector<SKnownFigureOfNothing>& known = KnownFiguresOfNothing();
  matched.resize(known.size());
  std::vector<std::string> left;
  for (const std::string& finding : found) {
    bool bKnown = false;
    for (std::size_t i = 0; i < known.size() && !bKnown; ++i) {
      if (known[i].m_nDialogID == nDialogID && finding.find(known[i].m_szFinding) != std::string::npos) {
        ++matched[i];
        bKnown = true;
      }
    }
    if (!bKnown) {
      left.push_back(finding);
    }
  }
  return left;
}

}  // namespace app_testing
