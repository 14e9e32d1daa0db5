#pragma once
// For the sweeps: the figures of nothing they find that wait for a mend,
// or that are of a filter other than the one they restrict,
// each with the window, the part of the finding that names it, why it is
// there, the kinds of nothing it is found under (none named: every kind)
// and the sweeps that find it. The sweep passes over them and fails on an
// entry it no longer finds under a kind it names: drop the entry when its
// mend lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "widgets/command_ids.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"

namespace app_testing {

// The sweeps that find an entry: the grid sweep reads cells, labels and
// plots of each window's first choices, the plot sweep the plots of every
// choice; their sweeps of the command dialogs with a filter panel are
// apart.
enum ESweep : unsigned { GRID = 1, PLOTS = 2, BOTH_SWEEPS = 3, DIALOG_GRID = 4, DIALOG_PLOTS = 8 };

struct SKnownFigureOfNothing {
  int m_nDialogID;  // a command dialog's: its command
  const char* m_szFinding;  // a part of the sweep's text of each finding
  const char* m_szReason;
  std::vector<ui::testing::ENothingKind> m_aKinds{};  // empty: every kind
  unsigned m_nSweeps = GRID;

  bool IsFoundUnder(ui::testing::ENothingKind kind) const {
    return m_aKinds.empty() || std::ranges::find(m_aKinds, kind) != m_aKinds.end();
  }
};

// An empty finding names every finding of the window under its kinds.
inline const std::vector<SKnownFigureOfNothing>& KnownFiguresOfNothing() {
  using K = ui::testing::ENothingKind;
  // The dialog is named apart under the kind of a dataset of no shared step.
  static const std::vector<K> kNamedApart{K::YEAR_OF_NO_RECORD, K::NO_VALUE_OF_ITS_OWN_COLUMN,
                                          K::NO_VALUE_OF_ANOTHER_DATASETS_COLUMN, K::NO_FLAG_TAKEN_IN,
                                          K::NO_SHARED_PART_ON_ANOTHER_GRID};
  static const std::vector<SKnownFigureOfNothing> known{
      // Not of nothing: the lidar is checked but not selected, and its
      // model keeps a filter of its own, which the panel does not edit.
      {command_ids::ID_REVISE_SHEAR_MODEL, "plot 'Modeled Shear Profile': series 'Demo'",
       "the modeled profile of a checked dataset not selected is of its own model's filter", kNamedApart, DIALOG_PLOTS},
      {command_ids::ID_REVISE_SHEAR_MODEL, "plot 'Modeled Shear Profile': series ''",
       "the curve of the modeled profile of a checked dataset not selected, of its own model's filter", kNamedApart, DIALOG_PLOTS},
  };
  return known;
}

// The findings in the window that no entry names; `matched` counts, by
// entry, the findings each one named.
inline std::vector<std::string> WithoutTheKnown(int nDialogID, ui::testing::ENothingKind kind,
                                                const std::vector<std::string>& found,
                                                std::vector<std::size_t>& matched) {
  const std::vector<SKnownFigureOfNothing>& known = KnownFiguresOfNothing();
  matched.resize(known.size());
  std::vector<std::string> left;
  for (const std::string& finding : found) {
    bool bKnown = false;
    for (std::size_t i = 0; i < known.size() && !bKnown; ++i) {
      if (known[i].m_nDialogID == nDialogID && known[i].IsFoundUnder(kind) && finding.find(known[i].m_szFinding) != std::string::npos) {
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

// Each entry of the kind and the sweep found at least once: one no longer
// found fails.
inline void ExpectEveryKnownFound(ui::testing::ENothingKind kind, std::vector<std::size_t> matched, ESweep sweep) {
  const std::vector<SKnownFigureOfNothing>& known = KnownFiguresOfNothing();
  matched.resize(known.size());
  for (std::size_t i = 0; i < known.size(); ++i) {
    EXPECT_TRUE(!known[i].IsFoundUnder(kind) || (known[i].m_nSweeps & sweep) == 0 || matched[i] > 0)
        << "a known figure of nothing no longer found, its entry to drop: " << known[i].m_szFinding << " ("
        << known[i].m_szReason << ")";
  }
}

}  // namespace app_testing
