/*
 * Tests the small list dialogs that choose a dataset or a worksheet, and the version text of the
 * about box. Most dialogs are opened without a modal loop and driven by simulated mouse and key
 * events, after which result and selection are read from the object. ChooseWorksheet opens its own
 * dialog, so there scripted prompts must be registered first and removed before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QtTest/QTest>

#include <thread>

#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_help_about.h"
#include "widgets/dialogs/dlg_select_dataset.h"
#include "widgets/dialogs/dlg_select_excel_sheet.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

QListWidget* List(const QWidget& dialog, int nID) { return qobject_cast<QListWidget*>(FindControl(dialog, nID)); }

// An item view reports a double click only on the row that was pressed just before, hence the
// plain click first. Both go to the viewport, because visualItemRect answers in its coordinates.
void DoubleClickRow(QListWidget& list, int nRow) {
  const QRect rect = list.visualItemRect(list.item(nRow));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

TEST(SelectDataset, ListsEveryDatasetByNameAndGivesTheChosenID) {
  CWorkbook workbook;
  // The first element names its type so that the braces after it can be read as pairs too.
  for (const auto& [id, name] : {std::pair{"a", "Mast A"}, {"b", ""}, {"c", "Lidar"}}) {
    aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0)
        .m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
        .SetNickname(name, 3);
  }
  workbook.GetDataset("c")->m_bActive = false;

  CDlgSelectDataset dialog(&workbook, "To which dataset would you like to append data?", nullptr);
  dialog.open();
  QListWidget& list = *List(dialog, IDC_SELECT_DATASET_LIST);
  ASSERT_EQ(list.count(), 3) << "inactive datasets are offered too";
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("Mast A"));
  EXPECT_EQ(list.item(1)->text(), QString()) << "a dataset without a name is an empty line";
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(qobject_cast<QLabel*>(FindControl(dialog, IDC_SELECT_DATASET_PROMPT))->text().toStdString(),
            "To which dataset would you like to append data?");

  // Row 1 is the dataset with the empty name: the choice is told by ID, so it gives "b" although
  // its line shows nothing.
  DoubleClickRow(list, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetSelectedDatasetID(), "b");

  CDlgSelectDataset cancelled(&workbook, "Which dataset would you like to use as a template?", nullptr);
  cancelled.open();
  QTest::keyClick(&cancelled, Qt::Key_Escape);
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_EQ(cancelled.GetSelectedDatasetID(), "");
}

TEST(SelectWorksheet, ADoubleClickChoosesTheSheet) {
  CDlgSelectExcelSheet chosen({"Summary", "Mast", "Notes"});
  chosen.open();
  QListWidget& list = *List(chosen, IDC_WORKSHEET_LIST);
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.currentRow(), 0);
  DoubleClickRow(list, 2);
  EXPECT_EQ(chosen.result(), QDialog::Accepted);
  EXPECT_EQ(chosen.GetSelectedIndex(), 2);

  // One worksheet is read without asking, and so is a file imported on
  // another thread than the windows'.
  EXPECT_EQ(ChooseWorksheet({"Only"}), 0);
  // Starts at -1, the value that stands for a cancelled choice, so the 0 below must have come from
  // the worker.
  std::int64_t fromWorker = -1;
  std::thread worker([&fromWorker] { fromWorker = ChooseWorksheet({"Summary", "Mast"}); });
  // The result may be read only after the join, which ends the worker's write to it.
  worker.join();
  EXPECT_EQ(fromWorker, 0);
}

// Both choices start an operation: Cancel and Escape end the dialog
// rejected, and the caller is told nothing was chosen.
TEST(SelectDatasetAndWorksheet, CancelAndEscapeChooseNothing) {
  CWorkbook workbook;
  for (const char* id : {"a", "b"}) {
    aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0);
  }
  for (const bool bEscape : {false, true}) {
    SCOPED_TRACE(bEscape ? "Escape" : "Cancel");
    const auto cancel = [bEscape](QDialog& dialog) {
      if (bEscape) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
      } else {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(FindControl(dialog, IDCANCEL)), Qt::LeftButton);
      }
    };
    CDlgSelectDataset dataset(&workbook, "To which dataset would you like to append data?", nullptr);
    dataset.open();
    // Moves off the first row, so the empty ID below shows that cancelling discards a selection
    // the user did make.
    List(dataset, IDC_SELECT_DATASET_LIST)->setCurrentRow(1);
    cancel(dataset);
    EXPECT_EQ(dataset.result(), QDialog::Rejected);
    EXPECT_EQ(dataset.GetSelectedDatasetID(), "");

    platform::CScriptedUserPrompts prompts;
    SetApplicationPrompts(&prompts);
    prompts.AnswerDialog([&cancel](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Worksheet"));
      List(dialog, IDC_WORKSHEET_LIST)->setCurrentRow(1);
      cancel(dialog);
      return false;
    });
    EXPECT_EQ(ChooseWorksheet({"Summary", "Mast"}), -1);
    // The same row, now accepted, gives 1; so the -1 above comes from cancelling and not from the
    // row.
    prompts.AnswerDialog([](QDialog& dialog) {
      List(dialog, IDC_WORKSHEET_LIST)->setCurrentRow(1);
      return true;
    });
    EXPECT_EQ(ChooseWorksheet({"Summary", "Mast"}), 1);
    // The prompts live for one pass of the loop, so they are unregistered before they are
    // destroyed.
    SetApplicationPrompts(nullptr);
  }
}

TEST(HelpAbout, ShowsTheProductAndTheVersionLine) {
  // One space stands before the number and three before the bracket, so with both texts empty four
  // spaces remain.
  EXPECT_EQ(CDlgHelpAbout::MakeVersionLine("", ""), "Version    ()");
  CDlgHelpAbout dialog("Aeolyte", "5.2.14", "May 6, 2024");
  dialog.open();
  EXPECT_EQ(qobject_cast<QLabel*>(FindControl(dialog, IDC_ABOUT_PRODUCT))->text(), QStringLiteral("Aeolyte"));
  EXPECT_EQ(qobject_cast<QLabel*>(FindControl(dialog, IDC_ABOUT_VERSION))->text(),
            QStringLiteral("Version 5.2.14   (May 6, 2024)"));
}

}  // namespace
}  // namespace ui
