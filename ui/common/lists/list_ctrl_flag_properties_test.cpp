// The list of flags with their colours and switches: the columns the first
// fill decides, the rows' pictures by the choice, the colour cell and the
// flag IDs in the row records.
#include "ui/common/lists/list_ctrl_flag_properties.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/flags/flag.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;

std::vector<QString> Headings(const CListCtrlFlagProperties& list) {
  std::vector<QString> headings;
  for (int nColumn = 0; nColumn < list.GetColumnCount(); ++nColumn) {
    headings.push_back(list.GetColumnHeading(nColumn));
  }
  return headings;
}

TEST(ListCtrlFlagPropertiesTest, TheFirstInitDecidesTheDatabaseColumnForGood) {
  CFlag plain("Icing", 0x0000FF, true, false, "");
  CFlag stored("Tower shading", 0x00FF00, false, false, "");
  stored.m_sDatabaseID = "17";
  const std::vector<QString> four = {"Name", "Color", "Include In Calculations", "Show In Graphs"};
  std::vector<QString> five = four;
  five.push_back("In DB");
  struct SCase {
    std::vector<CFlag> first;
    std::vector<CFlag> second;
    std::vector<QString> headings;
    int nameWidth;
  };
  const std::vector<SCase> cases = {
      {{plain}, {plain, stored}, four, 225},
      {{plain, stored}, {plain}, five, 190},
  };
  for (const SCase& testCase : cases) {
    CListCtrlFlagProperties list;
    list.InitList(testCase.first);
    list.InitList(testCase.second);
    EXPECT_EQ(Headings(list), testCase.headings);
    EXPECT_EQ(list.GetColumnWidth(0), testCase.nameWidth);
  }
}

TEST(ListCtrlFlagPropertiesTest, RowsShowTheChoiceColourSwitchesAndCarryTheFlagID) {
  CFlag stored("Tower shading", 0x00FF00, false, false, "");
  stored.m_sDatabaseID = "17";
  const std::vector<CFlag> flags = {CFlag("Icing", 0x123456, true, false, "cold"), stored,
                                    CFlag("Invalid", 0xABCDEF, true, true, "")};
  CListCtrlFlagProperties list;
  list.InitList(flags);
  // Only the second and the third are chosen: bits 1 and 2 of the first word.
  list.Fill(flags, {0b110});
  ASSERT_EQ(list.GetItemCount(), 3);
  struct SRow {
    int image;
    QString include;
    QString show;
    QString inDB;
  };
  const std::vector<SRow> expected = {{0, "No", "Yes", "No"}, {1, "No", "No", "Yes"}, {1, "Yes", "Yes", "No"}};
  for (int nRow = 0; nRow < 3; ++nRow) {
    SCOPED_TRACE(nRow);
    const auto& flag = flags[static_cast<std::size_t>(nRow)];
    EXPECT_EQ(list.GetItemImage(nRow, 0), expected[nRow].image);
    EXPECT_EQ(list.GetItemText(nRow, 0).toStdString(), flag.m_sFlagID);
    EXPECT_EQ(list.GetItemText(nRow, 1), QString());
    EXPECT_EQ(list.GetItemText(nRow, 2), expected[nRow].include);
    EXPECT_EQ(list.GetItemText(nRow, 3), expected[nRow].show);
    EXPECT_EQ(list.GetItemText(nRow, 4), expected[nRow].inDB);
    const auto* pRecord = dynamic_cast<const SMediocreDatasetItemData*>(list.GetRowRecord(nRow));
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->m_strDatasetID, flag.m_sFlagID);
    EXPECT_EQ(pRecord->m_mapCells.at(1)->m_clrBackground, static_cast<std::int32_t>(flag.m_iColor));
    EXPECT_EQ(list.GetCellBkColor(nRow, 1), QColor(flag.m_iColor & 0xFF, (flag.m_iColor >> 8) & 0xFF,
                                                   (flag.m_iColor >> 16) & 0xFF));
  }
  EXPECT_FALSE(list.GetImageList()[0].isNull());
  EXPECT_FALSE(list.GetImageList()[1].isNull());
  EXPECT_NE(list.GetImageList()[0].toImage(), list.GetImageList()[1].toImage());
}

TEST(ListCtrlFlagPropertiesTest, ChoiceBitsReachPastTheFirstWord) {
  std::vector<CFlag> flags;
  for (int n = 0; n < 40; ++n) {
    flags.emplace_back("Flag " + std::to_string(n), 0, true, false, "");
  }
  CListCtrlFlagProperties list;
  list.InitList(flags);
  list.Fill(flags, {1U << 31, 1U << 3});
  for (int nRow = 0; nRow < 40; ++nRow) {
    EXPECT_EQ(list.GetItemImage(nRow, 0), nRow == 31 || nRow == 35 ? 1 : 0) << nRow;
  }
}

}  // namespace
}  // namespace ui
