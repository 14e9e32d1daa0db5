// Every window the program registers with a filter, on a mast of two vanes
// one of which has no weighting speed (its speed missing at every step),
// against the same mast with that vane weighted by a measured speed: the
// window as it opens, with the vane chosen in each column list that offers
// it, under each of its choices and each entry of its other lists, each
// reading compared as ui/plots/vane_without_its_speed_test_helpers.h says.
// A window joins by being registered.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/dataset_entries_test_helpers.h"
#include "app/window_families.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/plots/vane_without_its_speed_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/window_factory.h"

namespace {

namespace model = aeolyx_engine_lib::testing;
using app_testing::Drain;
using ui::testing::SReading;

// The lists of the window it shows outside its filter panel, but those of
// datasets and columns.
std::vector<QPointer<QComboBox>> OtherListsShown(QWidget& window) {
  std::vector<QPointer<QComboBox>> lists;
  for (QComboBox* pCombo : window.findChildren<QComboBox*>()) {
    if (dynamic_cast<ui::CComboBoxOfDatasets*>(pCombo) == nullptr &&
        dynamic_cast<ui::CComboBoxOfColumns*>(pCombo) == nullptr && pCombo->isVisible() && pCombo->isEnabled() &&
        !app_testing::IsInAFilterPanel(*pCombo)) {
      lists.emplace_back(pCombo);
    }
  }
  return lists;
}

// Each reading of every registered window with a filter, in the walk's
// order, named by window and step.
std::vector<SReading> WalkTheWindows(aeolyx_engine_lib::CWorkbook& workbook, int& nWindows) {
  std::vector<SReading> readings;
  nWindows = 0;
  const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory();
  for (const int nDialogID : windows.GetWindows()) {
    std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow = windows.MakeWindow(nDialogID, workbook, nullptr);
    if (pWindow == nullptr) {
      continue;
    }
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    Drain();
    const auto* pFiltered = dynamic_cast<const ui::CDlgWorkbookFiltered*>(pWindow.get());
    if (pFiltered == nullptr || pFiltered->GetFilterSubdialog() == nullptr) {
      continue;
    }
    ++nWindows;
    const std::string title = pWindow->GetPaneTitle() + " (" + std::to_string(nDialogID) + ")";
    const auto read = [&](const std::string& step) {
      readings.push_back({title + " " + step, ui::testing::ReadWindow(*pWindow, app_testing::IsInAFilterPanel)});
    };
    // Each entry of the lists it shows now (a table, a display, a month).
    const auto readEveryEntry = [&](const std::string& under) {
      for (const QPointer<QComboBox>& pList : OtherListsShown(*pWindow)) {
        const int nOpening = pList.isNull() ? -1 : pList->currentIndex();
        for (int nEntry = 0; !pList.isNull() && nEntry < pList->count(); ++nEntry) {
          if (nEntry != nOpening) {
            ui::testing::Choose(*pList, nEntry);
            Drain();
            read(under + " entry '" + pList->itemText(nEntry).toStdString() + "'");
          }
        }
        if (!pList.isNull() && nOpening >= 0) {
          ui::testing::Choose(*pList, nOpening);
          Drain();
        }
      }
    };
    // As it is, then under each of its choices (an analysis, a display),
    // each with every entry of its lists.
    const auto readEveryChoice = [&](const std::string& under) {
      read(under);
      readEveryEntry(under);
      app_testing::ForEachChoice(*pWindow, [&](const std::string& choice) {
        read(under + " " + choice);
        readEveryEntry(under + " " + choice);
      });
    };
    readEveryChoice("as it opens");
    // The vane chosen in each column list that offers it but shows another.
    std::vector<QPointer<QComboBox>> columnLists;
    for (QComboBox* pCombo : pWindow->findChildren<QComboBox*>()) {
      if (dynamic_cast<ui::CComboBoxOfColumns*>(pCombo) != nullptr && !app_testing::IsInAFilterPanel(*pCombo)) {
        columnLists.emplace_back(pCombo);
      }
    }
    for (std::size_t n = 0; n < columnLists.size(); ++n) {
      auto* pColumns = dynamic_cast<ui::CComboBoxOfColumns*>(columnLists[n].data());
      if (pColumns == nullptr || !pColumns->isVisible() || !pColumns->isEnabled() ||
          pColumns->GetSelectedColumnKey().m_sColumnID == model::kVaneWithoutItsSpeed) {
        continue;
      }
      const int nOpening = pColumns->currentIndex();
      for (int nEntry = 0; nEntry < pColumns->count(); ++nEntry) {
        pColumns->setCurrentIndex(nEntry);
        if (pColumns->GetSelectedColumnKey().m_sColumnID == model::kVaneWithoutItsSpeed) {
          ui::testing::Choose(*pColumns, nEntry);
          Drain();
          readEveryChoice("with the vane in column list " + std::to_string(n));
          break;
        }
      }
      if (!columnLists[n].isNull()) {
        ui::testing::Choose(*columnLists[n], nOpening);
        Drain();
      }
    }
  }
  return readings;
}

TEST(WindowsOfAVaneWithoutItsSpeed, EveryWindowLeavesItsMeanOut) {
  static const bool bRegistered = (RegisterWindowFamilies(ui::GetProgramWindowFactory()), true);
  ASSERT_TRUE(bRegistered);
  const ui::testing::CTestApplicationServices services;
  // The vanes and their speeds at the heights they are named by, so that
  // a profile of the vanes (their veer) has two levels.
  const auto mast = [](aeolyx_engine_lib::CWorkbook& workbook) -> aeolyx_engine_lib::CDataFrame& {
    aeolyx_engine_lib::CDataFrame& frame = model::AddMastOfTwoVanes(workbook, 190.0f, 210.0f);
    for (const auto& [id, height] : {std::pair{"WS80", 80.0f}, std::pair{model::kVaneWithItsSpeed, 80.0f},
                                     std::pair{"WS100", 100.0f}, std::pair{model::kVaneWithoutItsSpeed, 100.0f}}) {
      frame.FindColumnByID(id)->SetNumericProperty(aeolyx_engine_lib::CDataColumn::HEIGHT, height);
    }
    frame.ClearCache(0);
    return frame;
  };
  aeolyx_engine_lib::CWorkbook without;
  mast(without);
  aeolyx_engine_lib::CWorkbook with;
  mast(with)
      .FindColumnByID(model::kVaneWithoutItsSpeed)
      ->GetColumnExpressionsForWriting(aeolyx_engine_lib::TestWriteKey())
      .insert_or_assign(aeolyx_engine_lib::ASSOCIATED_HWS_COLUMN, model::ExpressionNaming("WS80"));
  int nWindows = 0;
  int nWeightedWindows = 0;
  const std::vector<SReading> readingsWithout = WalkTheWindows(without, nWindows);
  const std::vector<SReading> readingsWith = WalkTheWindows(with, nWeightedWindows);
  ASSERT_EQ(nWindows, nWeightedWindows);
  std::size_t nEmptied = 0;
  const std::size_t nCompared = ui::testing::ExpectReadingsAlike(readingsWithout, readingsWith, nEmptied);
  EXPECT_GE(nCompared, readingsWith.size() * 9 / 10) << "most readings of the second mast have one of the first";
  // The analysis windows with a filter (28 when these lines were written):
  // a registry that lost them, or a mast whose vane's mean shows nowhere,
  // would compare nothing.
  EXPECT_GE(nWindows, 20);
  EXPECT_GT(nEmptied, 0u);
}

}  // namespace
