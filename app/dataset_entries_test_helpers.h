#pragma once
// For the sweeps that take a window's choices as a user does: whether a
// control is the filter's, and each entry of the window's dataset combos
// chosen in turn.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace app_testing {

// Whether the widget lies inside a filter panel (its own controls are the
// filter, not a choice of the window).
inline bool IsInAFilterPanel(const QWidget& widget) {
  for (const QWidget* pUp = &widget; pUp != nullptr; pUp = pUp->parentWidget()) {
    if (dynamic_cast<const ui::CSubdlgFilterSettings*>(pUp) != nullptr) {
      return true;
    }
  }
  return false;
}

// Which dataset combos: every one the window holds, or those it shows
// outside its filter panels.
enum class EDatasetCombos { ALL, SHOWN_OUTSIDE_THE_FILTER };

// Each entry of each dataset combo of the window chosen as the user does,
// the last first, then `visit`ed with a name for the trace. A choice may
// rebuild the window's controls: those gone are passed by. The combos
// declare no meta-object of their own: found by their type.
inline void ForEachDatasetEntry(QWidget& window, EDatasetCombos which, const std::function<void()>& visit) {
  std::vector<QPointer<QComboBox>> combos;
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (auto* pCombo = dynamic_cast<ui::CComboBoxOfDatasets*>(pChild);
        pCombo != nullptr && (which == EDatasetCombos::ALL || (pCombo->isVisible() && !IsInAFilterPanel(*pCombo)))) {
      combos.emplace_back(pCombo);
    }
  }
  for (const QPointer<QComboBox>& pCombo : combos) {
    for (int nEntry = pCombo.isNull() ? -1 : pCombo->count() - 1; !pCombo.isNull() && nEntry >= 0; --nEntry) {
      SCOPED_TRACE("dataset entry " + std::to_string(nEntry) + " of combo " + std::to_string(ui::GetControlID(*pCombo)));
      ui::testing::Choose(*pCombo, nEntry);
      Drain();
      visit();
    }
  }
}

}  // namespace app_testing
