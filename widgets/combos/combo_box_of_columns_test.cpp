// The column combo keeps the user's choice across refills, and the
// combo-box list lays out, scrolls and reports its rows.
#include "widgets/combos/combo_box_of_columns.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/flags/flag.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_list.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using COption = CComboBoxOfColumns::CColumnOption;
using aeolyx_engine_lib::CDataColumn;

// Both datasets live in one workbook, and the pointers are taken from the references the import
// returns. m_pFirst is used after the second import, so the tests rely on the workbook leaving a
// dataset in place when another joins.
class ComboBoxOfColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFirst = &testing::ImportAsDataset(m_workbook, m_parts.Write("first.csv", 1, 30));
    m_pSecond = &testing::ImportAsDataset(m_workbook, m_parts.Write("second.csv", 30, 60));
  }

  // The key has to be set before the text, because SetColumnKey empties the text and zeroes the
  // ID. The flag decides whether the label carries the dataset's name, which lets a test change an
  // entry's text while its key stays the same.
  static COption Option(const CDataColumn& column, bool bWithDatasetName) {
    COption option;
    option.SetColumnKey(column.GetTriKey());
    option.m_strText = column.GetLabel(bWithDatasetName);
    return option;
  }
  const CDataColumn& Column(const aeolyx_engine_lib::CDataset& dataset, std::size_t index) const {
    // at() throws on an index the frame doesn't have, so a changed test file ends the test instead
    // of reading past the columns.
    return *dataset.m_pDataFrame->GetColumns().at(index);
  }

  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataset* m_pFirst = nullptr;
  aeolyx_engine_lib::CDataset* m_pSecond = nullptr;
  CComboBoxOfColumns m_combo;
};

TEST_F(ComboBoxOfColumnsTest, TheChoiceSurvivesRefills) {
  const COption a = Option(Column(*m_pFirst, 0), false);
  const COption b = Option(Column(*m_pFirst, 1), false);
  m_combo.SetOptions(&m_workbook, {a, b});
  // The second entry is chosen on purpose: the fallback is the first entry, so a lost choice would
  // show.
  ASSERT_TRUE(m_combo.SelectOption(b));

  // Entries added in front of it.
  const COption special(7, "<calculated SD>");
  // The new order is special 0, third column 1, a 2, b 3. The choice must move from index 1 to 3;
  // a combo that merely kept its index would land on the third column.
  m_combo.SetOptions(&m_workbook, {special, Option(Column(*m_pFirst, 2), false), a, b});
  EXPECT_EQ(m_combo.currentIndex(), 3);
  // A second dataset joins: the texts carry dataset names, the key still
  // matches.
  m_combo.SetOptions(&m_workbook, {Option(Column(*m_pFirst, 0), true), Option(Column(*m_pFirst, 1), true),
                                   Option(Column(*m_pSecond, 1), true)});
  EXPECT_EQ(m_combo.currentIndex(), 1);
  EXPECT_EQ(m_combo.GetSelectedColumnKey(), Column(*m_pFirst, 1).GetTriKey());
  // The window switches to the other dataset: the column of the same label.
  m_combo.SetOptions(&m_workbook, {Option(Column(*m_pSecond, 0), false), Option(Column(*m_pSecond, 1), false)});
  // The dataset differs, so neither the identical entry nor the key can match, and the remembered
  // text still carries a dataset name that the new texts lack. Only the column's own label leads
  // to index 1 rather than to the fallback at 0.
  EXPECT_EQ(m_combo.GetSelectedColumnKey(), Column(*m_pSecond, 1).GetTriKey());
}

TEST_F(ComboBoxOfColumnsTest, ADeletedColumnGivesWayToTheSpecialEntryOrTheFirst) {
  COption gone;
  // The key names a real dataset and revision but a column the frame lacks, as after a deletion,
  // so no rule based on a column can find a successor.
  gone.SetColumnKey({m_pFirst->m_sDatasetID, m_pFirst->m_pDataFrame->GetRevisionID(), "Deleted"});
  gone.m_strText = "Deleted";
  const COption special(7, "<calculated SD>");
  m_combo.SetOptions(&m_workbook, {gone, special});
  ASSERT_TRUE(m_combo.SelectOption(gone));
  m_combo.SetOptions(&m_workbook, {Option(Column(*m_pFirst, 0), false), Option(Column(*m_pFirst, 1), false), special});
  // The special entry stands behind two columns, so index 2 can't be confused with the fallback to
  // the first entry.
  EXPECT_EQ(m_combo.currentIndex(), 2);

  m_combo.SetOptions(&m_workbook, {gone});
  m_combo.SelectOption(gone);
  // The same lost choice without a special entry in the new list ends at the first column.
  m_combo.SetOptions(&m_workbook, {Option(Column(*m_pFirst, 0), false), Option(Column(*m_pFirst, 1), false)});
  EXPECT_EQ(m_combo.currentIndex(), 0);
}

TEST_F(ComboBoxOfColumnsTest, ASpecialChoiceIsKeptByItsIDAndAnEmptyListAnswersEmpty) {
  m_combo.SetOptions(&m_workbook, {Option(Column(*m_pFirst, 0), false), COption(7, "<calculated SD>")});
  ASSERT_TRUE(m_combo.SelectSpecialOption(7));
  // The text changes while the ID stays 7, so the match has to come from the ID. Index 1 rules out
  // the fallback.
  m_combo.SetOptions(&m_workbook, {Option(Column(*m_pFirst, 0), false), COption(7, "<calc. SD>")});
  EXPECT_EQ(m_combo.currentIndex(), 1);
  EXPECT_EQ(m_combo.GetSelectedColumnKey(), aeolyx_engine_lib::TriKey());

  // Without the workbook only the identical entry is chosen again.
  m_combo.SetOptionsWithoutWorkbook({COption(7, "<other>")});
  // The ID is 7 again but the text differs, which is not identical, and this way of filling leaves
  // no selection instead of taking the first entry.
  EXPECT_EQ(m_combo.currentIndex(), -1);

  m_combo.SetOptions(&m_workbook, {});
  EXPECT_FALSE(m_combo.SelectSpecialOption(7));
  EXPECT_EQ(m_combo.GetSelectedOption(), COption());
}

TEST_F(ComboBoxOfColumnsTest, ColumnPairsAreOfferedOnlyAtExactlyTwoHeights) {
  const std::string dataset = m_pFirst->m_sDatasetID;
  const auto key = [&dataset](const char* id) { return aeolyx_engine_lib::TriKey(dataset, "", id); };
  CComboBoxOfColumnArrays combo;
  // Of the five arrays, the first has three heights, the second has two columns at 80 m only, the
  // fourth repeats the third and the last is empty. One entry remains.
  combo.FillFromColumnArrays(m_workbook, {{key("Spd80mN"), key("Spd60mN"), key("Spd40mN")},
                                          {key("Spd80mN"), key("Spd80mS")},
                                          {key("Spd80mN"), key("Spd60mN")},
                                          {key("Spd80mN"), key("Spd60mN")},
                                          {}});
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemText(0).toStdString(), aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetDatasetNickname(dataset) + " 80m & 60m");
  EXPECT_EQ(combo.GetSelectedColumnIDs(), (std::vector<std::string>{"Spd80mN", "Spd60mN"}));
  EXPECT_EQ(combo.GetSelectedDatasetID(), dataset);
}

TEST(ColumnCombosTest, IDsFlagsAndTypesKeepOrOfferTheirChoice) {
  CComboBoxOfColumnIDs ids;
  ids.Fill({"a", "b", "c"}, "b", true);
  EXPECT_EQ(ids.GetSelectedColumnID(), "b");
  ids.Fill({"b", "c"}, "x", true);
  EXPECT_EQ(ids.GetSelectedColumnID(), "b") << "the earlier choice, still offered";
  // Neither the requested "x" nor the earlier "b" is offered, so the entry for no column is
  // chosen, not "c", and its ID is empty.
  ids.Fill({"c"}, "x", true);
  EXPECT_EQ(ids.currentText().toStdString(), "<None>");
  EXPECT_EQ(ids.GetSelectedColumnID(), "");

  CComboBoxOfFlags flags;
  std::vector<aeolyx_engine_lib::CFlag> three(3);
  three[0].m_sFlagID = "b";
  three[1].m_sFlagID = "a";
  three[2].m_sFlagID = "b";
  // The IDs b, a, b become two entries in sorted order: duplicates are merged and "a" comes first.
  flags.FillFromFlags(three);
  ASSERT_EQ(flags.count(), 2);
  EXPECT_EQ(flags.itemText(0).toStdString(), "a");
  EXPECT_TRUE(flags.SelectFlagID("b"));
  flags.FillFromFlagIDs({"b", "c"});
  EXPECT_EQ(flags.GetSelectedFlagID(), "b");
  EXPECT_FALSE(flags.SelectFlagID("z"));
  EXPECT_EQ(flags.GetSelectedFlagID(), "b") << "the first entry";

  CComboBoxOfColumnTypes types;
  types.m_bPrimaryColumnsWording = true;
  types.FillFromTypes({0, 2, 3, 5}, 1);
  ASSERT_EQ(types.count(), 3) << "other columns are never offered";
  EXPECT_EQ(types.itemText(0).toStdString(), "primary <all> columns");
  EXPECT_EQ(types.itemText(1).toStdString(), "primary Wind Speed columns");
  // The refill asks for type 0, yet type 5 is expected afterwards: the earlier choice wins over
  // the requested type while it is still offered.
  types.setCurrentIndex(2);
  types.FillFromTypes({3, 5}, 0);
  EXPECT_EQ(types.GetSelectedType(), 5);
  types.FillFromTypes({}, 0);
  EXPECT_EQ(types.GetSelectedType(), 0);
}

class RecordingCallback final : public IComboBoxListOfColumnsCallBack {
 public:
  void OnComboBoxListSelChange(int nRow) override { m_anRows.push_back(nRow); }
  std::vector<int> m_anRows;
};

TEST(ComboBoxListTest, ScrollsByWholeRowsAndReportsTheRowChanged) {
  CComboBoxListOfColumns list;
  list.resize(300, 100);
  list.show();
  RecordingCallback callback;
  // The callback is set before the rows exist, so a report caused by filling, scrolling or
  // resizing would also be recorded and spoil the comparison with {3} below.
  list.m_pCallback = &callback;
  list.SetRowCount(10);
  for (int nRow = 0; nRow < 10; ++nRow) {
    list.SetRow(nRow, "Row" + std::to_string(nRow), nullptr, {COption(1, "one"), COption(2, "two")}, nRow == 9);
  }
  EXPECT_EQ(list.GetVisibleRowCount(), 4);
  EXPECT_TRUE(list.IsScrollBarShown());
  const auto key = [&list](int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent delivers the key before it returns, so the scroll position can be checked on the
    // next line.
    QKeyEvent event(QEvent::KeyPress, nKey, modifiers);
    QCoreApplication::sendEvent(&list, &event);
  };
  key(Qt::Key_End, Qt::ControlModifier);
  // With ten rows and four visible, the last possible first row is 10 - 4 = 6.
  EXPECT_EQ(list.GetFirstVisibleRow(), 6);
  key(Qt::Key_Down);
  EXPECT_EQ(list.GetFirstVisibleRow(), 6) << "the last row is already the last visible";
  key(Qt::Key_Home, Qt::ControlModifier);
  key(Qt::Key_Up);
  EXPECT_EQ(list.GetFirstVisibleRow(), 0);
  // An angle of +120 is one wheel notch upwards. At the top it must change nothing, just as the Up
  // key before it.
  QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&list, &wheel);
  EXPECT_EQ(list.GetFirstVisibleRow(), 0);
  list.GetScrollBar()->setValue(3);
  EXPECT_EQ(list.GetFirstVisibleRow(), 3);
  EXPECT_EQ(list.GetRowCombo(3)->geometry().top(), 3);

  // Tall enough for all: no scroll bar, back at the top, and the lists get
  // the bar's 18 pixels.
  const int nNarrow = list.GetRowCombo(3)->width();
  list.resize(300, 400);
  EXPECT_FALSE(list.IsScrollBarShown());
  EXPECT_EQ(list.GetFirstVisibleRow(), 0);
  EXPECT_EQ(list.GetRowCombo(0)->width(), std::min(350, nNarrow + 18));

  list.GetRowCombo(3)->setCurrentIndex(1);
  // setCurrentIndex doesn't emit activated, which Qt reserves for the user's choices, so the
  // signal is sent by hand to play the user.
  emit list.GetRowCombo(3)->activated(1);
  EXPECT_EQ(callback.m_anRows, std::vector<int>{3});
  EXPECT_EQ(list.GetRowOption(3), COption(2, "two"));
  // Row 11 is beyond the ten rows and answers the empty option.
  EXPECT_EQ(list.GetRowOption(11), COption());
}

TEST(ComboBoxListTest, ADroppedListWidensToItsLongestEntryAndNeverNarrows) {
  CComboBoxList list;
  list.resize(300, 100);
  list.AddRow("Type", {{"short", 1}});
  const int nShort = list.GetRowCombo(0)->view()->minimumWidth();
  list.SetRow(0, "Type", {{"a much, much longer entry than the first", 2}});
  list.FitDroppedWidth(0);
  const int nLong = list.GetRowCombo(0)->view()->minimumWidth();
  EXPECT_GT(nLong, nShort);
  list.SetRow(0, "Type", {{"x", 3}});
  // The longest entry is now a single letter, but the width reached before is kept.
  list.FitDroppedWidth(0);
  EXPECT_EQ(list.GetRowCombo(0)->view()->minimumWidth(), nLong);
  EXPECT_EQ(list.GetRowChoice(0), -1) << "a refilled row chooses nothing";
  list.GetRowCombo(0)->setCurrentIndex(0);
  // The choice is the entry's value 3, not its index 0.
  EXPECT_EQ(list.GetAllChoices(), std::vector<int>{3});
}

}  // namespace
}  // namespace ui
