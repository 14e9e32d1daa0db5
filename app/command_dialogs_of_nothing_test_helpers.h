#pragma once
// For the sweeps over the command dialogs: a visit on a dialog as it opens
// and on each page of its sheets, and a dialog judged under a filter that
// lets no step through. Each filter panel a dialog shows, on any of its
// pages, is restricted to nothing of the kind as the user's edit restricts
// it (its host is told as the panel tells it); the dialog's computations
// are waited for, and what it shows is read. The plot sweep then takes
// each of the dialog's choices in turn (its options and its entries of
// integers: displays, variables, bins), the grid sweep its first choices
// only; both each entry of each dataset combo. A dialog, or a page, that
// shows no panel is passed by.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/dataset_entries_test_helpers.h"
#include "app/known_figures_of_nothing_test_helpers.h"
#include "app/windows_without_a_filter_test_helpers.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/sluggish.h"

namespace app_testing {

// The visit on the dialog as it opens, then on each page of its sheets.
inline void OnEachPage(QWidget& dialog, const std::function<void()>& visit) {
  visit();
  // The sheets have no meta-object of their own: found by their type.
  const QList<QWidget*> children = dialog.findChildren<QWidget*>();
  const std::vector<QPointer<QWidget>> watched(children.begin(), children.end());
  for (const QPointer<QWidget>& pChild : watched) {
    auto* pSheet = dynamic_cast<ui::CEmbeddedPropertySheet*>(pChild.data());
    for (int nPage = 0; pSheet != nullptr && !pChild.isNull() && nPage < pSheet->GetPageCount(); ++nPage) {
      SCOPED_TRACE("page " + std::to_string(nPage));
      pSheet->SetActivePage(nPage);
      Drain();
      visit();
    }
  }
}

// The filter panels the dialog shows now.
inline std::vector<QPointer<ui::CSubdlgFilterSettings>> ShownFilterPanels(QWidget& dialog) {
  std::vector<QPointer<ui::CSubdlgFilterSettings>> panels;
  // The panels declare no meta-object of their own: found by their type.
  for (QWidget* pChild : dialog.findChildren<QWidget*>()) {
    if (auto* pPanel = dynamic_cast<ui::CSubdlgFilterSettings*>(pChild);
        pPanel != nullptr && pPanel->IsCreated() && pPanel->isVisible()) {
      panels.emplace_back(pPanel);
    }
  }
  return panels;
}

// Until every background computation of the dialog has handed over its
// result. The sweep makes one change at a time: no typing pause to wait
// out before a computation starts.
inline void WaitForTheComputations(QWidget& dialog) {
  for (QWidget* pChild : dialog.findChildren<QWidget*>()) {
    if (auto* pSluggish = dynamic_cast<ui::ISluggish*>(pChild)) {
      pSluggish->SetDelayMs(0);
      EXPECT_TRUE(QTest::qWaitFor([pSluggish] { return !pSluggish->IsResultPending(); }, 120000))
          << "the computation of a page ended";
    }
  }
  Drain();
}

// What a sweep reads of a dialog: its figures of nothing.
using FFindFiguresOfNothing = std::function<std::vector<std::string>(const QWidget&)>;

// What a sweep counts over the command dialogs.
struct SDialogSweepCounts {
  int m_nWithAPanel = 0;  // dialogs that show a filter panel
  int m_nJudged = 0;      // dialogs judged under the kind at least once
  int m_nChoices = 0;     // options and entries taken under the filter
};

// The dialog (found by its command) on each page, each panel it shows
// restricted to nothing of the kind and its figures read; with every
// choice, each option not yet taken and each entry of each list of
// integers read in turn too; then each entry of each dataset combo,
// restricted and read again. A choice that hides the panel (a display of
// no filter) is passed by.
inline void JudgeTheDialogUnderNothing(QDialog& dialog, int nCommandID, const aeolyx_engine_lib::CWorkbook& workbook,
                                       ui::testing::ENothingKind kind, const FFindFiguresOfNothing& find,
                                       bool bEveryChoice, std::vector<std::size_t>& matched,
                                       SDialogSweepCounts& counts) {
  SCOPED_TRACE(dialog.windowTitle().toStdString() + " (command " + std::to_string(nCommandID) + ")");
  bool bShowsAPanel = false;
  bool bTaken = true;
  int nJudged = 0;
  const auto judge = [&](const QPointer<ui::CSubdlgFilterSettings>& pPanel) {
    if (pPanel.isNull() || !pPanel->isVisible()) {
      return;
    }
    WaitForTheComputations(dialog);
    ++nJudged;
    EXPECT_EQ(WithoutTheKnown(nCommandID, kind, find(dialog), matched), std::vector<std::string>{});
  };
  const auto filterAndJudge = [&] {
    for (const QPointer<ui::CSubdlgFilterSettings>& pPanel : ShownFilterPanels(dialog)) {
      bShowsAPanel = true;
      bTaken = bTaken && TakesTheKind(*pPanel, nCommandID, kind);
      if (!bTaken || !ui::testing::FilterPanelToNothing(*pPanel, workbook, kind)) {
        continue;
      }
      Drain();
      judge(pPanel);
      if (!bEveryChoice) {
        continue;
      }
      counts.m_nChoices += ForEachChoice(dialog, [&judge, &pPanel](const std::string&) { judge(pPanel); });
      // The lists of integers declare no meta-object of their own: found
      // by their type.
      std::vector<QPointer<QComboBox>> lists;
      for (QWidget* pChild : dialog.findChildren<QWidget*>()) {
        // A dataset is chosen below, the filter then made anew for it.
        if (auto* pList = dynamic_cast<ui::CComboBoxOfIntegers*>(pChild); pList != nullptr &&
            dynamic_cast<ui::CComboBoxOfDatasets*>(pChild) == nullptr && !IsInAFilterPanel(*pList)) {
          lists.emplace_back(pList);
        }
      }
      for (const QPointer<QComboBox>& pList : lists) {
        for (int nEntry = 0; !pList.isNull() && pList->isVisible() && pList->isEnabled() && nEntry < pList->count();
             ++nEntry) {
          SCOPED_TRACE("entry '" + pList->itemText(nEntry).toStdString() + "' of list " +
                       std::to_string(ui::GetControlID(*pList)));
          ui::testing::Choose(*pList, nEntry);
          Drain();
          ++counts.m_nChoices;
          judge(pPanel);
        }
      }
    }
  };
  OnEachPage(dialog, [&] {
    // A page without a panel shows figures of no filter: passed by.
    if (ShownFilterPanels(dialog).empty()) {
      return;
    }
    filterAndJudge();
    ForEachDatasetEntry(dialog, EDatasetCombos::SHOWN_OUTSIDE_THE_FILTER, filterAndJudge);
  });
  if (!bShowsAPanel) {
    return;
  }
  ++counts.m_nWithAPanel;
  counts.m_nJudged += nJudged > 0 ? 1 : 0;
  EXPECT_TRUE(!bTaken || nJudged > 0) << "the workbook offers no entry of the dialog the kind ("
                                      << ui::testing::KindOfNothing(kind).m_szOfferedWhen << ")";
}

}  // namespace app_testing
