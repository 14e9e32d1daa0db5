/*
 * Runs the check box menu through scripted answers and tests the list and "Select all" helpers on
 * their own. A handler given to AnswerDialog is called with the open dialog during DoModal, so it
 * has to be registered first; its return value of true or false ends the dialog as OK or Cancel.
 * The tests of the helpers need no dialog and drive the widgets directly.
 */
#include "widgets/dialogs/dlg_alert_checkbox_menu.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/controls/select_all_box.h"

namespace ui {
namespace {

TEST(CheckboxMenu, SelectAllFollowsTheListAndTheItemsComeBackAfterOk) {
  testing::CTestApplicationServices services;
  CDlgAlertCheckboxMenu dialog("Create Basic Site Suitability Report", "Choose the sections to include in the report",
                               {{"Wind speed", true}, {"Turbulence", false}, {"Shear", true}}, nullptr);
  services.Prompts().AnswerDialog([](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle(), "Create Basic Site Suitability Report");
    EXPECT_EQ(FindControlAs<QLabel>(shown, IDC_CHECKBOX_MENU_CAPTION)->text(),
              "Choose the sections to include in the report");
    auto* pList = FindControlAs<CCommonCheckListBox>(shown, IDC_CHECKBOX_MENU_LIST);
    auto* pSelectAll = FindControlAs<QCheckBox>(shown, IDC_CHECKBOX_MENU_SELECT_ALL);
    // Rows 0 and 2 came in as true, so the load has kept both states and the box starts as
    // partially checked.
    EXPECT_EQ(pList->GetCheckedIndices(), (std::vector<int>{0, 2}));
    EXPECT_EQ(pSelectAll->checkState(), Qt::PartiallyChecked);
    // A check set by code also raises itemChanged, so the box follows as it does for a click on
    // the row.
    pList->SetCheck(1, 1);
    EXPECT_EQ(pSelectAll->checkState(), Qt::Checked);
    // mouseClick aims at the middle of the widget; the box is laid out only as wide as its text,
    // so the middle is a place that reacts.
    QTest::mouseClick(pSelectAll, Qt::LeftButton);
    EXPECT_TRUE(pList->GetCheckedIndices().empty()) << "all checked: Select all clears";
    EXPECT_EQ(pSelectAll->checkState(), Qt::Unchecked);
    QTest::mouseClick(pSelectAll, Qt::LeftButton);
    EXPECT_EQ(pList->GetCheckedIndices(), (std::vector<int>{0, 1, 2}));
    pList->SetCheck(0, 0);
    // State 2 is indeterminate. With row 0 off and row 1 on, the list is mixed, and on OK only row
    // 1 comes back as true.
    pList->SetCheck(2, 2);
    EXPECT_EQ(pSelectAll->checkState(), Qt::PartiallyChecked);
    return true;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetItems(), (CDlgAlertCheckboxMenu::Items{{"Wind speed", false}, {"Turbulence", true}, {"Shear", false}}))
      << "indeterminate counts as unchecked";
}

// Nothing is selected of an empty menu: "Select all" shows unticked, and a
// click, which has nothing to tick, leaves it so.
TEST(CheckboxMenu, AnEmptyMenuShowsSelectAllUncheckedAndKeepsIt) {
  testing::CTestApplicationServices services;
  CDlgAlertCheckboxMenu dialog("Title", "Caption", {}, nullptr);
  services.Prompts().AnswerDialog([](QDialog& shown) {
    auto* pSelectAll = FindControlAs<QCheckBox>(shown, IDC_CHECKBOX_MENU_SELECT_ALL);
    EXPECT_EQ(pSelectAll->checkState(), Qt::Unchecked);
    // Qt moves the three-state box to partially checked on this click; the refresh from the empty
    // list has to take it back.
    QTest::mouseClick(pSelectAll, Qt::LeftButton);
    EXPECT_EQ(pSelectAll->checkState(), Qt::Unchecked);
    return false;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// "Select all" over a list of no item, or of no enabled item, shows
// unticked: nothing there is selected.
TEST(SelectAllBox, ShowsUntickedOverAListOfNoEnabledItem) {
  // The parent is declared first so that the list, which lives on the stack, is destroyed before
  // it and the parent does not try to delete it.
  QWidget parent;
  QCheckBox* pBox = MakeSelectAllBox(&parent, 1234);
  CCommonCheckListBox list(&parent);
  ShowOverallCheckState(*pBox, list);
  EXPECT_EQ(pBox->checkState(), Qt::Unchecked) << "empty list";
  list.AddItem("a");
  list.SetCheck(0, 1);
  ShowOverallCheckState(*pBox, list);
  EXPECT_EQ(pBox->checkState(), Qt::Checked);
  // The item keeps its place but no longer counts, so the box goes from checked to unticked.
  list.EnableItem(0, false);
  ShowOverallCheckState(*pBox, list);
  EXPECT_EQ(pBox->checkState(), Qt::Unchecked) << "no enabled item";
}

TEST(CommonCheckListBox, CountsOnlyEnabledItemsAndFollowsWithItsPartner) {
  CCommonCheckListBox list;
  // Of no item nothing is checked: a "Select all" box over it shows unticked.
  EXPECT_FALSE(list.AreAllEnabledChecked());
  EXPECT_EQ(list.GetOverallCheckState(), 0);
  for (const char* text : {"a", "b", "c"}) {
    list.AddItem(text);
  }
  // Row 1 is left out of the count: checking rows 0 and 2 is enough for all enabled items to be
  // checked.
  list.EnableItem(1, false);
  list.CheckAllEnabled();
  EXPECT_EQ(list.GetCheckedIndices(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(list.AreAllEnabledChecked());
  list.SetCheck(2, 2);
  EXPECT_EQ(list.GetOverallCheckState(), 2);
  list.UncheckAll();
  EXPECT_EQ(list.GetOverallCheckState(), 0);
  for (int n : {0, 2}) {
    list.EnableItem(n, false);
  }
  EXPECT_EQ(list.GetOverallCheckState(), 0) << "all disabled: nothing to tick";
  list.EnableAll();
  EXPECT_TRUE(list.IsItemEnabled(1));
  EXPECT_EQ(list.GetItemsHeight(2), list.sizeHintForRow(0) + list.sizeHintForRow(1));
  // Asking for 10 rows of a list of 3 gives the height of the 3.
  EXPECT_EQ(list.GetItemsHeight(10), list.GetItemsHeight(3));

  CCommonCheckListBox partner;
  CCommonCheckListBox scrolled;
  for (int n = 0; n < 100; ++n) {
    partner.AddItem(QString::number(n));
    scrolled.AddItem(QString::number(n));
  }
  // A hundred rows in 60 pixels overflow the lists. A scroll bar limits its value to its range, so
  // without the overflow, and the show() that lays the lists out, 7 could not be reached.
  partner.resize(100, 60);
  scrolled.resize(100, 60);
  partner.show();
  scrolled.show();
  scrolled.SetScrollPartner(&partner);
  scrolled.verticalScrollBar()->setValue(7);
  EXPECT_EQ(partner.verticalScrollBar()->value(), 7);
}

}  // namespace
}  // namespace ui
