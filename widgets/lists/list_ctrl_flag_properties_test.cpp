// The lists of flags with their colours and switches and of flag rules
// with their criteria: the columns the first fill decides, the rows'
// pictures by the choice, the colour cell, the flag IDs in the row records
// and the rules' texts joined as lists.
#include "widgets/lists/list_ctrl_flag_properties.h"

#include <gtest/gtest.h>

#include "engine/model/flags/flag_rule_definition.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/flags/flag.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;

// Reads the headings from the list itself, so a column too many or too few fails the comparison as
// well as a wrong name.
std::vector<QString> Headings(const CListCtrlFlagProperties& list) {
  std::vector<QString> headings;
  for (int nColumn = 0; nColumn < list.GetColumnCount(); ++nColumn) {
    headings.push_back(list.GetColumnHeading(nColumn));
  }
  return headings;
}

// Each case initialises the same list twice with flags that would call for different columns; the
// first call must win both ways, whether the database column is first absent or first present.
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
  // The name column is 225 wide with four columns and 190 with five, where 35 go to the database
  // column.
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
  // One of the three flags has a database ID, which is enough for the fifth column checked below.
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
  // Each row differs from the others in its switches, so values taken from a neighbouring row or a
  // swapped pair of columns would be noticed. Only the second flag has a database ID.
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
    // The cast fails if the row kept a plain record, which has no place for the flag ID that the
    // dialogs read back.
    const auto* pRecord = dynamic_cast<const SMediocreDatasetItemData*>(list.GetRowRecord(nRow));
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->m_strDatasetID, flag.m_sFlagID);
    // The colour is checked twice: as the number kept in the record, and as the colour the list
    // reports for the cell. For 0x123456 the latter means red 0x56, green 0x34 and blue 0x12,
    // since red is the lowest byte.
    EXPECT_EQ(pRecord->m_mapCells.at(1)->m_clrBackground, static_cast<std::int32_t>(flag.m_iColor));
    EXPECT_EQ(list.GetCellBkColor(nRow, 1), QColor(flag.m_iColor & 0xFF, (flag.m_iColor >> 8) & 0xFF,
                                                   (flag.m_iColor >> 16) & 0xFF));
  }
  EXPECT_FALSE(list.GetImageList()[0].isNull());
  EXPECT_FALSE(list.GetImageList()[1].isNull());
  // Two pictures that load but look alike would hide the choice, so they must differ too.
  EXPECT_NE(list.GetImageList()[0].toImage(), list.GetImageList()[1].toImage());
}

TEST(ListCtrlFlagPropertiesTest, ChoiceBitsReachPastTheFirstWord) {
  std::vector<CFlag> flags;
  // Forty flags need two words of 32 bits, the second used for the flags 32 to 39.
  for (int n = 0; n < 40; ++n) {
    flags.emplace_back("Flag " + std::to_string(n), 0, true, false, "");
  }
  CListCtrlFlagProperties list;
  list.InitList(flags);
  // The highest bit of word 0 is item 31, and bit 3 of word 1 is item 32 + 3 = 35. These catch a
  // shift that goes wrong at the top bit and a word index that stays at 0.
  list.Fill(flags, {1U << 31, 1U << 3});
  for (int nRow = 0; nRow < 40; ++nRow) {
    EXPECT_EQ(list.GetItemImage(nRow, 0), nRow == 31 || nRow == 35 ? 1 : 0) << nRow;
  }
}

TEST(ListCtrlFlagRulePropertiesTest, RowsShowNameFlagCriteriaAndColumnsJoinedAsLists) {
  using aeolyx_engine_lib::CFlagRuleCriteriaDefinition;
  using aeolyx_engine_lib::CFlagRuleDefinition;
  using aeolyx_engine_lib::EComparison;
  using aeolyx_engine_lib::ECriterionType;
  // Sets both column expressions whatever the type, because the difference criterion needs the
  // second one. The type key {6, 1} is what the expected text calls a Temp column.
  const auto criterion = [](ECriterionType kind, EComparison comparison, float value) {
    CFlagRuleCriteriaDefinition result;
    result.m_eType = kind;
    result.m_eComparison = comparison;
    result.m_fParameter1 = value;
    result.m_columnExpression1.m_typekey = {6, 1};
    result.m_columnExpression2.m_typekey = {6, 1};
    return result;
  };
  CFlagRuleDefinition icing;
  icing.m_sName = "Icing";
  icing.m_idFlag = "Rime";
  // Three criteria make the joined text use both separators, the comma and the final "and". The
  // last one also shows that 0.1f is written as 0.1, without the digits of its binary value.
  icing.m_aCriteria = {criterion(ECriterionType::VALUE_OF, EComparison::LESS_THAN, 2),
                       criterion(ECriterionType::VALUE_OF, EComparison::GREATER_THAN, -40),
                       criterion(ECriterionType::DIFFERENCE_BETWEEN, EComparison::CHANGES_LESS_THAN, 0.1f)};
  icing.m_aColumnsToFlag.resize(2);
  // The two targets cover both ways to name columns: by type, giving "all Spd columns", and by a
  // listed column, whose label is quoted.
  icing.m_aColumnsToFlag[0].m_typekey = {3, 1};
  icing.m_aColumnsToFlag[1].m_akLimitingColumns = {aeolyx_engine_lib::TriKey("", "", "Dir 58m")};
  // A rule with neither criteria nor columns: its joined texts must be empty and not disturb the
  // row.
  CFlagRuleDefinition empty;
  empty.m_sName = "Nothing";
  empty.m_idFlag = "Bird";
  CListCtrlFlagRuleProperties list;
  list.InitList();
  ASSERT_EQ(list.GetColumnCount(), 4);
  EXPECT_EQ(list.GetColumnHeading(2), QString("Search Criteria"));
  // Bit 1 alone is set, so the second rule gets the chosen picture and the first does not.
  list.Fill({icing, empty}, {0b10});
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemImage(0, 0), 0);
  EXPECT_EQ(list.GetItemImage(1, 0), 1);
  EXPECT_EQ(list.GetItemText(0, 0), QString("Icing"));
  EXPECT_EQ(list.GetItemText(0, 1), QString("Rime"));
  EXPECT_EQ(list.GetItemText(0, 2).toStdString(),
            "value of 'any Temp column' < 2, value of 'any Temp column' > -40 and difference between 'any Temp "
            "column' and 'any other Temp column' changes less than 0.1");
  EXPECT_EQ(list.GetItemText(0, 3).toStdString(), "all Spd columns and 'Dir 58m'");
  EXPECT_EQ(list.GetItemText(1, 2), QString());
  // A second fill must drop both earlier rows and follow the new choice vector, which again starts
  // at bit 0.
  list.Fill({empty}, {0});
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 0), QString("Nothing"));
}

}  // namespace
}  // namespace ui
