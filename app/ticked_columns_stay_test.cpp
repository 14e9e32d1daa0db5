// Every window the program registers with a list of ticked columns, on the
// generic mast and an hourly dataset of one height (whose automatic shear
// columns hold no value): after the user unticks the list and ticks one
// column, each entry of each of the window's other lists and each of its
// choices leaves the ticks as the user left them, so that what is counted
// is what is drawn ticked. A list a choice fills anew (other columns) is
// the window's to tick. A window joins by being registered.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/dataset_entries_test_helpers.h"
#include "app/window_families.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/program_shear_defaults_test_helper.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/window_factory.h"

namespace {

using aeolyx_engine_lib::TriKey;
using app_testing::Drain;

std::vector<TriKey> ListedColumns(const ui::CCheckboxListOfColumns& list) {
  std::vector<TriKey> keys;
  for (int i = 0; i < list.count(); ++i) {
    keys.push_back(list.GetColumnKey(i));
  }
  return keys;
}

std::string Names(const std::vector<TriKey>& keys) {
  std::string out;
  for (const TriKey& key : keys) {
    out += (out.empty() ? "" : ", ") + key.m_sDatasetID + "~" + key.m_sColumnID;
  }
  return out.empty() ? "none" : out;
}

// A shown list of two or more enabled columns, outside the filter panels.
std::vector<QPointer<ui::CCheckboxListOfColumns>> TickedColumnLists(QWidget& window) {
  std::vector<QPointer<ui::CCheckboxListOfColumns>> lists;
  for (auto* pList : window.findChildren<ui::CCheckboxListOfColumns*>()) {
    int nEnabled = 0;
    for (int i = 0; i < pList->count(); ++i) {
      nEnabled += pList->IsItemEnabled(i) ? 1 : 0;
    }
    if (pList->isVisible() && pList->isEnabled() && nEnabled >= 2 && !app_testing::IsInAFilterPanel(*pList)) {
      lists.emplace_back(pList);
    }
  }
  return lists;
}

TEST(TickedColumnsStay, NoChoiceOfAnyWindowTicksAColumnTheUserLeftUnticked) {
  const ui::testing::CProgramShearDefaults preferences;
  ui::testing::CTestApplicationServices services;
  RegisterWindowFamilies(ui::GetProgramWindowFactory());
  aeolyx_engine_lib::CWorkbook workbook;
  ui::testing::ImportMastFiles(workbook, {ui::testing::kGenericMastFile, ui::testing::kHourlyPartOfTheMastFile});
  const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory();
  int nLists = 0;
  int nChoices = 0;
  for (const int nDialogID : windows.GetWindows()) {
    std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, workbook, nullptr);
    ASSERT_NE(pWindow, nullptr) << nDialogID;
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Drain();
    const std::string window = pWindow->GetPaneTitle() + " (" + std::to_string(nDialogID) + ")";
    const auto sweep = [&] {
      for (const QPointer<ui::CCheckboxListOfColumns>& pList : TickedColumnLists(*pWindow)) {
        if (pList.isNull()) {
          continue;
        }
        ++nLists;
        // The user unticks every column and ticks the last enabled one.
        for (int i = 0; i < pList->count(); ++i) {
          pList->item(i)->setCheckState(Qt::Unchecked);
        }
        for (int i = pList->count() - 1; i >= 0; --i) {
          if (pList->IsItemEnabled(i)) {
            pList->item(i)->setCheckState(Qt::Checked);
            break;
          }
        }
        Drain();
        const std::vector<TriKey> listed = ListedColumns(*pList);
        std::vector<TriKey> ticked = pList->GetCheckedColumnKeys();
        const std::string list = window + ", column list " + std::to_string(ui::GetControlID(*pList));
        const auto expectTheTicksStay = [&](const std::string& choice) {
          ++nChoices;
          if (pList.isNull() || !pList->isVisible() || ListedColumns(*pList) != listed) {
            return;
          }
          EXPECT_EQ(Names(pList->GetCheckedColumnKeys()), Names(ticked))
              << list << ": after " << choice << " the ticks are not the user's";
        };
        std::vector<QPointer<QComboBox>> combos;
        for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
          if (dynamic_cast<ui::CComboBoxOfDatasets*>(pCombo) == nullptr && pCombo->isVisible() &&
              pCombo->isEnabled() && !app_testing::IsInAFilterPanel(*pCombo)) {
            combos.emplace_back(pCombo);
          }
        }
        for (const QPointer<QComboBox>& pCombo : combos) {
          for (int nEntry = 0; !pCombo.isNull() && nEntry < pCombo->count(); ++nEntry) {
            const int nOpening = pCombo->currentIndex();
            if (nEntry == nOpening) {
              continue;
            }
            ui::testing::Choose(*pCombo, nEntry);
            Drain();
            expectTheTicksStay("entry '" + pCombo->itemText(nEntry).toStdString() + "' of list " +
                               std::to_string(ui::GetControlID(*pCombo)));
          }
        }
        // "Select all" is the user's own tick of every column.
        app_testing::ForEachChoice(*pWindow, [&](const std::string& choice) {
          if (choice.find("'Select all'") == std::string::npos) {
            expectTheTicksStay(choice);
          } else if (!pList.isNull()) {
            ticked = pList->GetCheckedColumnKeys();
          }
        });
      }
    };
    // As it opens, then under each dataset it offers.
    sweep();
    app_testing::ForEachDatasetEntry(*pWindow, app_testing::EDatasetCombos::SHOWN_OUTSIDE_THE_FILTER, sweep);
  }
  EXPECT_GT(nLists, 0) << "no window showed a list of ticked columns";
  EXPECT_GT(nChoices, 0);
}

}  // namespace
