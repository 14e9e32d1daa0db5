#pragma once
// For the sweeps that take a window's choices as a user does: whether a
// control is the filter's, each entry of the window's dataset combos
// chosen in turn, and each of its choices taken in turn.

#include <gtest/gtest.h>

#include <QAbstractButton>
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

// Each choice of the window (a checkable button outside its filter panels,
// not taken, shown and enabled) taken in turn as the user does, each then
// `visit`ed with its name; then each choice taken at the start again, under
// the others the walk left taken, and the choice of its set the walk left
// taken back after it: a table only a first choice shows in another form
// (a display of the opening kind as a table) is visited too. Returns the
// choices taken.
inline int ForEachChoice(QWidget& window, const std::function<void(const std::string& name)>& visit) {
  const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
  const std::vector<QPointer<QAbstractButton>> choices(buttons.begin(), buttons.end());
  const auto takable = [](const QPointer<QAbstractButton>& pChoice) {
    return !pChoice.isNull() && pChoice->isCheckable() && !pChoice->isChecked() && pChoice->isVisible() &&
           pChoice->isEnabled() && !IsInAFilterPanel(*pChoice);
  };
  const auto take = [&](QAbstractButton& choice, const std::string& name) {
    SCOPED_TRACE(name + " " + std::to_string(ui::GetControlID(choice)));
    choice.click();
    Drain();
    visit(name);
  };
  std::vector<QPointer<QAbstractButton>> opening;
  for (const QPointer<QAbstractButton>& pChoice : choices) {
    if (!pChoice.isNull() && pChoice->isCheckable() && pChoice->isChecked()) {
      opening.push_back(pChoice);
    }
  }
  int nTaken = 0;
  for (const QPointer<QAbstractButton>& pChoice : choices) {
    if (takable(pChoice)) {
      ++nTaken;
      take(*pChoice, "choice '" + pChoice->text().toStdString() + "'");
    }
  }
  for (const QPointer<QAbstractButton>& pChoice : opening) {
    if (!takable(pChoice)) {
      continue;
    }
    QPointer<QAbstractButton> pLeft;
    for (const QPointer<QAbstractButton>& pOther : choices) {
      if (!pOther.isNull() && pOther != pChoice && pOther->autoExclusive() && pOther->isChecked() &&
          pOther->parentWidget() == pChoice->parentWidget()) {
        pLeft = pOther;
      }
    }
    ++nTaken;
    take(*pChoice, "choice '" + pChoice->text().toStdString() + "' again");
    if (!pLeft.isNull() && pLeft->isVisible() && pLeft->isEnabled()) {
      pLeft->click();
      Drain();
    }
  }
  return nTaken;
}

}  // namespace app_testing
