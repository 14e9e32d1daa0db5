/*
 * Drives the check box lists with synthetic keys, wheel turns and clicks as well as direct calls,
 * then compares the first visible row, the checked indices and the reported changes with fixed
 * expectations. The fixtures fill a list first and attach a recording callback last, so a test
 * starts with an empty log. Steps within a test share one list and build on each other, which
 * makes their order part of the expectation. The later tests repeat the idea on a list of columns,
 * where a limit on distinct units decides which items stay enabled.
 */
#include "widgets/controls/checkbox_list.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/column_expression.h"

namespace ui {
namespace {

using aeolyx_engine_lib::TriKey;

// Turns each notification into a short string, so one vector comparison covers kind, order and
// number at once. Checking item 5 by a click, for example, leaves "item 5 on" and then "changed".
struct CRecordingCallback final : ICheckBoxListCallBack {
  void OnCheckListChanged() override { m_calls.push_back("changed"); }
  void OnCheckListItemChanged(int index, bool checked) override {
    m_calls.push_back("item " + std::to_string(index) + (checked ? " on" : " off"));
  }
  void OnCheckListItemsChanged() override { m_calls.push_back("items"); }
  std::vector<std::string> m_calls;
};

// Ten items of which four rows fit: (70 - 3) / 16.
struct SListFixture {
  explicit SListFixture(int count = 10) {
    list.resize(200, 70);
    for (int n = 0; n < count; ++n) {
      list.AddItem(QString("Item %1").arg(n));
    }
    // Attached after the items are in, so nothing reported while filling reaches the log.
    list.SetCallback(&callback);
  }
  void Click(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QCheckBox* pButton = list.GetItemButton(index);
    // ScrollBy takes a distance, hence the subtraction. The item comes to the top row, or as near
    // as the end of the list allows: for item 8 of ten the first row stops at 6, which puts the
    // item in the third row, still in reach of the click.
    list.ScrollBy(index - list.GetFirstVisible());
    QTest::mouseClick(pButton, Qt::LeftButton, modifiers, QPoint(6, pButton->height() / 2));
  }
  CCheckboxList list;
  CRecordingCallback callback;
};

TEST(CheckboxList, ScrollsByKeyboardWheelAndScrollBar) {
  SListFixture f;
  ASSERT_EQ(f.list.GetVisibleRows(), 4);
  EXPECT_TRUE(f.list.IsScrollBarShown());
  struct SStep {
    const char* what;
    std::function<void(SListFixture&)> act;
    int firstVisible;
  };
  const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](SListFixture& fx) { QTest::keyClick(&fx.list, static_cast<Qt::Key>(k), m); };
  };
  // Only the vertical angle is filled in; the pixel delta stays empty. A negative delta turns the
  // wheel towards the user, which scrolls down.
  const auto wheel = [](int delta) {
    return [delta](SListFixture& fx) {
      QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(&fx.list, &event);
    };
  };
  // triggerAction moves the bar the way a user's click on its arrows or trough does, so the list
  // has to follow the bar here and not the other way round.
  const auto bar = [](QAbstractSlider::SliderAction action) {
    return [action](SListFixture& fx) { fx.list.GetScrollBar()->triggerAction(action); };
  };
  // The steps run in order on one list, so each expected row starts from the one before. The last
  // first row is 10 - 4 = 6. A page is four rows: 1 goes to 5, then 5 + 4 = 9 is held at 6. The
  // wheel moves one row whatever the size of its delta, so -360 takes 1 to 2.
  const std::vector<SStep> steps{
      {"Ctrl+End shows the last page", key(Qt::Key_End, Qt::ControlModifier), 6},
      {"Down at the end", key(Qt::Key_Down), 6},
      {"Up", key(Qt::Key_Up), 5},
      {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier), 0},
      {"Up at the top", key(Qt::Key_Up), 0},
      {"Down", key(Qt::Key_Down), 1},
      {"wheel down, a large delta", wheel(-360), 2},
      {"wheel up", wheel(120), 1},
      {"page down", bar(QAbstractSlider::SliderPageStepAdd), 5},
      {"page down at the end", bar(QAbstractSlider::SliderPageStepAdd), 6},
      {"line up", bar(QAbstractSlider::SliderSingleStepSub), 5},
      {"page up", bar(QAbstractSlider::SliderPageStepSub), 1},
      {"line down", bar(QAbstractSlider::SliderSingleStepAdd), 2},
      {"to the bottom is ignored", bar(QAbstractSlider::SliderToMaximum), 2},
  };
  for (const SStep& step : steps) {
    step.act(f);
    EXPECT_EQ(f.list.GetFirstVisible(), step.firstVisible) << step.what;
    // The bar is compared as well as the list, because either could move without the other.
    EXPECT_EQ(f.list.GetScrollBar()->value(), step.firstVisible) << step.what;
  }
  EXPECT_TRUE(f.list.GetCheckedItems().empty()) << "keys change no check";
  // The list is never shown in this test, so isVisible would be false for every box. isVisibleTo
  // asks whether the box would show if the list did. The steps end at first row 2, so item 1 lies
  // just above the view.
  EXPECT_TRUE(f.list.GetItemButton(2)->isVisibleTo(&f.list));
  EXPECT_FALSE(f.list.GetItemButton(1)->isVisibleTo(&f.list));
  // Item 3 is in the second row: a top margin of 3 pixels plus one row of 16.
  EXPECT_EQ(f.list.GetItemButton(3)->y(), 3 + 16);

  // Three items fit into four rows, so there is no bar and the keys have nowhere to scroll to.
  SListFixture fits(3);
  EXPECT_FALSE(fits.list.IsScrollBarShown());
  QTest::keyClick(&fits.list, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&fits.list, Qt::Key_Down);
  EXPECT_EQ(fits.list.GetFirstVisible(), 0);
}

TEST(CheckboxList, AFocusedBoxScrollsTheListAndKeepsTheFocus) {
  SListFixture f;
  // Keyboard focus is only given in an active window, so the list has to be shown and activated
  // before hasFocus can hold.
  f.list.show();
  f.list.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.list));
  f.list.ScrollBy(2);
  QCheckBox* pButton = f.list.GetItemButton(3);
  pButton->setFocus();
  // The key goes to the box, not to the list. The first row moves from 2 to 3, which leaves item 3
  // in view as the top row.
  QTest::keyClick(pButton, Qt::Key_Down);
  EXPECT_EQ(f.list.GetFirstVisible(), 3);
  EXPECT_TRUE(pButton->hasFocus()) << "the box stayed in view and kept the focus";
  QTest::keyClick(pButton, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(f.list.GetFirstVisible(), 6);
  EXPECT_TRUE(f.list.GetCheckedItems().empty());
  EXPECT_TRUE(f.callback.m_calls.empty());
}

TEST(CheckboxList, ShiftClicksApplyTheNewStateFromTheClickedBoxToTheAnchor) {
  SListFixture f;
  f.Click(5, Qt::ShiftModifier);
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{5})) << "no anchor: a plain click";
  EXPECT_EQ(f.callback.m_calls, (std::vector<std::string>{"item 5 on", "changed"}));
  // Had the first shift click set an anchor at 5, this one would have checked 6 as well.
  f.Click(7, Qt::ShiftModifier);
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{5, 7})) << "the anchor stayed unset";

  // A plain click sets the anchor, here at 3.
  f.Click(3);
  f.list.GetItemButton(5)->setEnabled(false);
  f.callback.m_calls.clear();
  // The range runs from 8 down to 3. Items 7 and 3 are checked already and keep their place in the
  // check order, the disabled 5 is passed over, and so 8, 6 and 4 are appended in that order. The
  // whole range is reported once as "items", not item by item.
  f.Click(8, Qt::ShiftModifier);
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{3, 4, 5, 6, 7, 8})) << "5 disabled but still checked";
  EXPECT_EQ(f.list.GetCheckOrder(), (std::vector<int>{5, 7, 3, 8, 6, 4})) << "from the clicked box down";
  EXPECT_EQ(f.callback.m_calls, (std::vector<std::string>{"items", "changed"}));

  // Unchecking 8 unchecks back to the anchor at 3 except the disabled 5.
  f.Click(8, Qt::ShiftModifier);
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{5}));
  // Upwards to the anchor.
  f.Click(1, Qt::ShiftModifier);
  // The anchor is still 3, since shift clicks do not move it. With an anchor at 8 the range would
  // have reached from 1 to 8.
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{1, 2, 3, 5}));
}

TEST(CheckboxList, ABoxBeyondTenThousandItemsIsRecordedWhenClicked) {
  SListFixture f(0);
  f.list.SetItemCount(10003);
  // The callback is attached already when the count is set, so the log is emptied to leave just
  // what the click reports.
  f.callback.m_calls.clear();
  f.Click(10002);
  EXPECT_TRUE(f.list.GetItemButton(10002)->isChecked());
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{10002})) << "the box and the list agree";
  EXPECT_EQ(f.callback.m_calls, (std::vector<std::string>{"item 10002 on", "changed"}));
}

TEST(CheckboxList, StatesSetTwiceNotifyOnlyTheListChange) {
  SListFixture f;
  // The last argument asks for notification. The first call reports the item and the list, the
  // repeated one only the list, and the call for item 4 passes false and reports nothing.
  f.list.SetCheck(2, true, true);
  f.list.SetCheck(2, true, true);
  f.list.SetCheck(4, true, false);
  // Indices 11 and -1 lie outside the ten items and are ignored.
  f.list.SetChecks({2, 4, 11, -1}, false, true);
  EXPECT_EQ(f.callback.m_calls, (std::vector<std::string>{"item 2 on", "changed", "changed", "items", "changed"}));
  EXPECT_TRUE(f.list.GetCheckedItems().empty());

  f.callback.m_calls.clear();
  // Replaces the checked set: 40 is out of range and dropped, and the result is read back in
  // ascending order, not in the order given.
  f.list.SetCheckedItems({9, 1, 40});
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{1, 9}));
  EXPECT_EQ(f.callback.m_calls, (std::vector<std::string>{"items", "changed"})) << "once, not for the uncheck";
}

TEST(CheckboxList, AllCheckedSkipsDisabledItems) {
  SListFixture empty(0);
  // Nothing is checked of no item: a "Select all" box over it shows unticked.
  EXPECT_FALSE(empty.list.AreAllChecked());
  EXPECT_EQ(empty.list.GetOverallCheckState(), 0);
  empty.list.CheckAll();
  EXPECT_TRUE(empty.callback.m_calls.empty()) << "nothing to do on an empty list";

  SListFixture f(3);
  EXPECT_EQ(f.list.GetOverallCheckState(), 0);
  f.list.SetCheck(0, true, false);
  // One of three items is checked, which gives 2 for "some"; 0 stands for none.
  EXPECT_EQ(f.list.GetOverallCheckState(), 2);
  f.list.GetItemButton(1)->setEnabled(false);
  f.list.CheckAll();
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{0, 2})) << "the disabled item stays unchecked";
  // With item 1 disabled, items 0 and 2 are all that count.
  EXPECT_TRUE(f.list.AreAllChecked());
  f.list.GetItemButton(0)->setEnabled(false);
  f.list.GetItemButton(2)->setEnabled(false);
  // Unlike CheckAll, this reaches disabled items too.
  f.list.UncheckAll();
  EXPECT_TRUE(f.list.GetCheckedItems().empty()) << "forgotten even while disabled";
  EXPECT_FALSE(f.list.GetItemButton(0)->isChecked() || f.list.GetItemButton(2)->isChecked())
      << "the boxes show what the list holds";
  EXPECT_EQ(f.list.GetOverallCheckState(), 0) << "all disabled: nothing to tick";
}

// Qt reports a child of a disabled window as disabled even though its own setting is unchanged.
// The list has to tell the two apart: a disabled window still lets its items be checked from code,
// while items disabled through Enable refuse.
TEST(CheckboxList, ItemsKeepTheirOwnStateInsideADisabledWindow) {
  QWidget dialog;
  // Owned by the dialog, which deletes it.
  auto* pList = new CCheckboxList(&dialog);
  pList->resize(200, 70);
  for (int n = 0; n < 3; ++n) {
    pList->AddItem(QString::number(n));
  }
  dialog.setEnabled(false);
  pList->SetCheck(1, true, false);
  EXPECT_EQ(pList->GetCheckedItems(), (std::vector<int>{1}));
  EXPECT_EQ(pList->GetOverallCheckState(), 2);
  pList->Enable(false);
  pList->SetCheck(2, true, false);
  EXPECT_EQ(pList->GetCheckedItems(), (std::vector<int>{1})) << "disabled items themselves are skipped";
}

TEST(CheckboxList, IntegerItemsAndRefills) {
  CCheckboxListOfIntegers list;
  list.resize(200, 200);
  list.SetItems({{"Edits", 3}, {"Flags", 9}});
  list.SetCheck(1, true, false);
  // "Flags" comes back at the same index with the same number, and still its check is not carried
  // over.
  list.SetItems({{"Edits", 3}, {"Flags", 9}, {"Imports", 1}});
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_TRUE(list.GetCheckedItems().empty()) << "a refill unchecks";
  EXPECT_EQ(list.GetItemButton(2)->text(), "Imports");
  EXPECT_EQ(list.GetItems()[2].second, 1);
  list.SetCheck(2, true, false);
  list.SetItems({});
  EXPECT_TRUE(list.GetCheckedItems().empty()) << "emptied: no item stays on record";
}

// Five columns with four distinct units, s1 and s2 sharing m/s, under a limit of two units. The
// keys are collected in the order the columns are added, so keys[n] belongs to item n.
struct SColumnsFixture {
  SColumnsFixture() {
    auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "m", "2020-01-01T00:00:00", 6);
    for (const auto& [id, units] : std::vector<std::pair<std::string, std::string>>{
             {"s1", "m/s"}, {"s2", "m/s"}, {"t", "C"}, {"p", "hPa"}, {"d", "deg"}}) {
      auto& column = aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, id, 0, 0);
      column.GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_sUnits = units;
      keys.push_back(column.GetTriKey());
    }
    list.resize(200, 200);
    list.SetMaxUnits(2);
    list.FillFromWorkbook(workbook, aeolyx_engine_lib::CColumnExpression(keys));
    list.SetCallback(&callback);
  }
  aeolyx_engine_lib::CWorkbook workbook;
  std::vector<TriKey> keys;
  CLegacyCheckboxListOfColumns list;
  CRecordingCallback callback;
};

TEST(CheckboxListOfColumns, TheUnitsLimitDisablesAndReleasesItems) {
  SColumnsFixture f;
  ASSERT_EQ(f.list.GetItemCount(), 5);
  // Returns true although one key names no column: the known ones are checked and the unknown one
  // is skipped. The next call, with an unknown key alone, returns false.
  EXPECT_TRUE(f.list.CheckColumnKeys({f.keys[2], TriKey("m", "", "gone"), f.keys[0]}));
  EXPECT_FALSE(f.list.CheckColumnKey(TriKey("m", "", "gone")));
  EXPECT_EQ(f.list.GetCheckedUnitsTexts(), (std::vector<std::string>{"C", "m/s"})) << "in the order checked";
  EXPECT_EQ(f.list.GetCheckedColumnKeys(), (std::vector<TriKey>{f.keys[0], f.keys[2]}));
  // C and m/s use up the limit of two. Item 1 stays enabled because its m/s is counted already,
  // while hPa and deg would each add a third unit.
  for (const auto& [index, enabled] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, false}, {4, false}}) {
    EXPECT_EQ(f.list.GetItemButton(index)->isEnabled(), enabled) << index;
    EXPECT_EQ(f.list.IsItemDisabledByLimit(index), !enabled) << index;
  }
  f.list.Enable(false);
  f.list.Enable(true);
  EXPECT_FALSE(f.list.GetItemButton(3)->isEnabled()) << "enabling keeps the limit";
  // Only m/s is left, one unit of two, so the blocked items are released.
  f.list.SetCheck(2, false, true);
  EXPECT_TRUE(f.list.GetItemButton(3)->isEnabled()) << "below the limit again";
  EXPECT_FALSE(f.list.IsItemDisabledByLimit(4));
}

TEST(CheckboxListOfColumns, ARefillWithNoColumnsForgetsTheChecks) {
  SColumnsFixture f;
  f.list.SetCheck(1, true, true);
  // The single key matches no column of the workbook, so the refill leaves the list empty.
  f.list.FillFromWorkbook(f.workbook, aeolyx_engine_lib::CColumnExpression(std::vector<TriKey>{TriKey("m", "", "gone")}));
  EXPECT_EQ(f.list.GetItemCount(), 0);
  EXPECT_TRUE(f.list.GetCheckedUnitsTexts().empty());
  EXPECT_TRUE(f.list.GetCheckedColumnKeys().empty());
}

TEST(CheckboxListOfColumns, AShiftClickWithAnAnchorActsAsAPlainClick) {
  SColumnsFixture f;
  // No scrolling is needed before the click, as the list is 200 pixels high and the five items
  // fit.
  const auto click = [&](int index, Qt::KeyboardModifiers modifiers) {
    QCheckBox* pButton = f.list.GetItemButton(index);
    QTest::mouseClick(pButton, Qt::LeftButton, modifiers, QPoint(6, pButton->height() / 2));
  };
  click(0, Qt::NoModifier);
  f.callback.m_calls.clear();
  click(3, Qt::ShiftModifier);
  EXPECT_TRUE(f.list.GetItemButton(3)->isChecked());
  EXPECT_EQ(f.list.GetCheckedItems(), (std::vector<int>{0, 3})) << "recorded as the box shows, no range";
  EXPECT_EQ(f.callback.m_calls, (std::vector<std::string>{"item 3 on", "changed"}));
  // m/s and hPa now fill the limit, so the item in C is disabled.
  EXPECT_FALSE(f.list.GetItemButton(2)->isEnabled()) << "the limit follows the click";
}

}  // namespace
}  // namespace ui
