// The list of flagged segments: row texts with the end of the last step,
// rows written as they come into view, header sorts by IDs and steps that
// keep the selection, refills that reuse rows, the arrow keys acting as
// clicks, and the text export.
#include "widgets/lists/list_ctrl_flagged_segments.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"

namespace {

using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CVizadivaFlaggedSegments;
using aeolyx_engine_lib::SDateTime;
using ui::CListCtrlFlaggedSegments;

// 2020-01-01 00:00 on a ten-minute grid.
CVizadivaFlaggedSegments MakeResult(std::vector<aeolyx_engine_lib::SFlaggedSegment> segments) {
  CVizadivaFlaggedSegments result;
  const std::int64_t start = date_time_functions::DaysAndTimeToTicks(
      date_time_functions::DaysFromCivil(2020, 1, 1), 0, 0, 0, 0);
  result.m_TimeContext = aeolyx_engine_lib::CSmartSegment(
      aeolyx_engine_lib::CTimeContext(SDateTime::FromTicks(start), 600'000'000), 1000);
  result.m_aFlaggedSegments = std::move(segments);
  return result;
}

// Two columns share a label; their IDs order them the other way.
CVizadivaFlaggedSegments ThreeSegments() {
  return MakeResult({{"Spd80mN", "Speed 80", "Icing", CSegment(6, 6)},
                     {"A_Spd80mS", "Speed 80", "Bad", CSegment(0, 143)},
                     {"Dir78", "Dir 78", "Icing", CSegment(2, 4)}});
}

std::string DateOn2020January1() {
  return date_time_functions::FormatDate(
      SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(2020, 1, 1),
                                                                   0, 0, 0, 0)),
      2);
}

std::vector<std::string> RowTexts(const CListCtrlFlaggedSegments& list, int nRow) {
  std::vector<std::string> texts;
  for (int nColumn = 0; nColumn < 5; ++nColumn) {
    texts.push_back(list.GetItemText(nRow, nColumn).toStdString());
  }
  return texts;
}

TEST(ListCtrlFlaggedSegmentsTest, RowsShowLabelsFlagsAndTheSpanToTheEndOfTheLastStep) {
  CListCtrlFlaggedSegments list;
  list.Fill(ThreeSegments());
  ASSERT_EQ(list.GetItemCount(), 3);
  const std::string day = DateOn2020January1();
  // A one-step segment ends one step after it starts; a whole day of steps
  // ends at midnight of the next day.
  EXPECT_EQ(RowTexts(list, 0), (std::vector<std::string>{"Speed 80", "Icing", day + " 01:00", day + " 01:10", "1"}));
  EXPECT_EQ(list.GetItemText(1, 4).toStdString(), "144");
  EXPECT_EQ(list.GetItemText(1, 2).toStdString(), day + " 00:00");
  EXPECT_NE(list.GetItemText(1, 3).toStdString().rfind(" 00:00"), std::string::npos);
  EXPECT_NE(list.GetItemText(1, 3).toStdString(), day + " 00:00");
  EXPECT_EQ(RowTexts(list, 2), (std::vector<std::string>{"Dir 78", "Icing", day + " 00:20", day + " 00:50", "3"}));
}

// Many one-step segments, the k-th on step k.
CVizadivaFlaggedSegments ManySegments(int nCount) {
  std::vector<aeolyx_engine_lib::SFlaggedSegment> segments;
  for (int k = 0; k < nCount; ++k) {
    segments.push_back({"Spd80mN", "Speed 80", k % 2 == 0 ? "Icing" : "Bad", CSegment(k, k)});
  }
  return MakeResult(std::move(segments));
}

// The cell as the view paints it, written or not.
QString ShownText(const CListCtrlFlaggedSegments& list, int nRow, int nColumn) {
  return list.item(nRow, nColumn) != nullptr ? list.item(nRow, nColumn)->text() : QString();
}

TEST(ListCtrlFlaggedSegmentsTest, RowsAreWrittenAsTheyComeIntoViewAndReadOrExportedWhole) {
  const int nCount = 5000;
  CListCtrlFlaggedSegments list;
  list.resize(500, 300);
  list.Fill(ManySegments(nCount));
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  list.viewport()->repaint();
  const int nLast = nCount - 1;
  EXPECT_EQ(ShownText(list, 0, 4), QStringLiteral("1"));
  EXPECT_EQ(ShownText(list, 0, 1), QStringLiteral("Icing"));
  EXPECT_TRUE(ShownText(list, nLast, 1).isEmpty()) << "out of view, not written";
  EXPECT_EQ(list.GetItemText(nLast, 1), QStringLiteral("Bad")) << "read from its segment all the same";
  list.scrollToBottom();
  list.viewport()->repaint();
  EXPECT_EQ(ShownText(list, nLast, 1), QStringLiteral("Bad"));
  EXPECT_EQ(ShownText(list, nLast, 2), list.GetItemText(nLast, 2));

  // A sort by flag puts every Bad row first; the rows in view follow.
  list.SortByColumn(1);
  list.scrollToTop();
  list.viewport()->repaint();
  EXPECT_EQ(ShownText(list, 0, 1), QStringLiteral("Bad"));
  EXPECT_EQ(list.GetItemText(nCount / 2, 1), QStringLiteral("Icing"));

  // A refill with other segments rewrites what shows.
  list.Fill(MakeResult({{"Dir78", "Dir 78", "Rime", CSegment(10, 12)}}));
  list.viewport()->repaint();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(ShownText(list, 0, 0), QStringLiteral("Dir 78"));
  EXPECT_EQ(ShownText(list, 0, 4), QStringLiteral("3"));

  // Exported rows that never came into view have their texts.
  list.Fill(ManySegments(nCount));
  const file_functions::CTemporaryFolder folder("flagged_segments_many");
  const std::string path = folder.GetPath() + "list.txt";
  ASSERT_TRUE(list.ExportToTextFile(path));
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(nCount + 1));
  EXPECT_EQ(lines.back(), "Speed 80\tBad\t" + list.GetItemText(nLast, 2).toStdString() + "\t" +
                              list.GetItemText(nLast, 3).toStdString() + "\t1");
}

TEST(ListCtrlFlaggedSegmentsTest, HeadingClicksSortByIDsAndStepsAndKeepTheSelection) {
  CListCtrlFlaggedSegments list;
  list.Fill(ThreeSegments());
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  list.SetItemSelected(0, true);  // Spd80mN
  const struct {
    int column;
    std::vector<std::int64_t> segments;  // the row order after the click
  } clicks[] = {
      {0, {1, 2, 0}},  // by ID: A_Spd80mS, Dir78, Spd80mN, though two labels are equal
      {0, {0, 2, 1}},  // the same heading again reverses
      {1, {1, 0, 2}},  // by flag, stable among equals
      {2, {1, 2, 0}},  // by first step
      {3, {2, 0, 1}},  // by last step
      {4, {0, 2, 1}},  // by the number of steps
  };
  for (const auto& click : clicks) {
    QTest::mouseClick(list.horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(list.horizontalHeader()->sectionViewportPosition(click.column) + 5, 5));
    // The selected segment moved with its row.
    EXPECT_EQ(list.GetSelectedSegments(), std::vector<std::int64_t>{0}) << click.column;
    // The item data of every row, read through a full selection.
    for (int nRow = 0; nRow < 3; ++nRow) {
      list.SetItemSelected(nRow, true);
    }
    const std::vector<std::int64_t> all = list.GetSelectedSegments();
    EXPECT_EQ(all, click.segments) << click.column;
    for (int nRow = 0; nRow < 3; ++nRow) {
      list.SetItemSelected(nRow, all[static_cast<std::size_t>(nRow)] == 0);
    }
  }
}

TEST(ListCtrlFlaggedSegmentsTest, RefillingWithFewerSegmentsDropsTheRowsAtTheEnd) {
  CListCtrlFlaggedSegments list;
  list.Fill(ThreeSegments());
  list.Fill(MakeResult({{"Dir78", "Dir 78", "Bad", CSegment(10, 11)}}));
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 0).toStdString(), "Dir 78");
  EXPECT_EQ(list.GetItemText(0, 4).toStdString(), "2");
  list.SetItemSelected(0, true);
  EXPECT_EQ(list.GetSelectedSegments(), std::vector<std::int64_t>{0});
}

TEST(ListCtrlFlaggedSegmentsTest, ReleasingAnArrowKeyActsAsAClickOnTheCurrentRow) {
  CListCtrlFlaggedSegments list;
  list.Fill(ThreeSegments());
  std::vector<int> clicked;
  list.SetRowClickHandler([&clicked](int nRow) { clicked.push_back(nRow); });
  list.setCurrentCell(1, 0);
  QTest::keyRelease(&list, Qt::Key_Down);
  QTest::keyRelease(&list, Qt::Key_Up);
  QTest::keyRelease(&list, Qt::Key_Left);
  EXPECT_EQ(clicked, (std::vector<int>{1, 1}));
}

TEST(ListCtrlFlaggedSegmentsTest, ExportWritesTheHeadingsAndRowsTabSeparated) {
  CListCtrlFlaggedSegments list;
  list.Fill(MakeResult({{"Dir78", "Dir 78", "Bad", CSegment(0, 0)}}));
  const file_functions::CTemporaryFolder folder("flagged_segments");
  const std::string path = folder.GetPath() + "list.txt";
  ASSERT_TRUE(list.ExportToTextFile(path));
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const std::string day = DateOn2020January1();
  EXPECT_EQ(text.str(), "Column\tFlag\tStart Time\tEnd Time\tTime Steps\nDir 78\tBad\t" + day + " 00:00\t" + day +
                            " 00:10\t1\n");
  EXPECT_FALSE(list.ExportToTextFile(folder.GetPath() + "missing/list.txt"));
}

}  // namespace
