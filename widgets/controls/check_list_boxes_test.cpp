/*
 * Exercises check lists of datasets, flags, columns, column arrays and flag rules: the tests fill
 * a list, change checks and read back the row texts and the checked IDs or keys. Rows are
 * addressed by index and states by number, with 0 unchecked, 1 checked and 2 indeterminate. Row
 * texts are compared as ordered vectors, so the order of the rows is pinned along with their
 * content, while flag IDs come back as sets and say nothing about order. The data come from small
 * workbooks built in memory; SColumns is the one that several tests share.
 */
#include "widgets/controls/check_list_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <set>
#include <string>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/controls/list_texts_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TriKey;

using testing::ListRowTexts;

TEST(CheckboxListOfDatasets, NamesItemsAfterTheirDatasetsAndAnswersInIDs) {
  CWorkbook workbook;
  // Created in the order a, b, while the list below is asked for b first: the expected rows follow
  // the IDs passed in, not the workbook.
  for (const char* id : {"a", "b"}) {
    auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0);
    dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname(std::string("Mast ") + id, 3);
  }
  CCheckboxListOfDatasets list;
  list.SetDatasets(workbook, {"b", "gone", "a"});
  EXPECT_EQ(ListRowTexts(list), (std::vector<std::string>{"Mast b", "", "Mast a"})) << "an unknown ID keeps its item";
  // A fresh fill checks every row, the one without a dataset included, so its ID is answered like
  // the others.
  EXPECT_EQ(list.GetCheckedDatasetIDs(), (std::vector<std::string>{"b", "gone", "a"}));
  list.CheckDatasets({"a"});
  // Naming one dataset also unchecks the rest, since b and gone were checked before the call.
  EXPECT_EQ(list.GetCheckedDatasetIDs(), (std::vector<std::string>{"a"}));
}

TEST(CheckboxListOfFlags, TheUnflaggedEntryComesFirstAndIndeterminateCountsAsUnchecked) {
  CCheckboxListOfFlags list;
  list.SetFlags({}, "");
  EXPECT_EQ(list.count(), 0);
  // Besides the name, the flags differ in the fourth argument alone: false leaves Icing unchecked
  // after a fill, true checks Tower.
  const std::vector<CFlag> flags{CFlag("Icing", 0, true, false, ""), CFlag("Tower", 0, true, true, "")};
  list.SetFlags(flags, CCheckboxListOfFlags::kUnflaggedData);
  EXPECT_EQ(ListRowTexts(list), (std::vector<std::string>{"<Unflagged data>", "Icing", "Tower"}));
  EXPECT_EQ(list.GetCheckedFlagIDs(), (std::set<std::string>{"<Unflagged data>", "Tower"}));
  // Makes Tower in row 2 indeterminate. It is then answered along with the unchecked Icing,
  // although the fill had checked it.
  list.SetCheck(2, 2);
  EXPECT_EQ(list.GetUncheckedFlagIDs(), (std::set<std::string>{"Icing", "Tower"}));
  // CheckFlagIDs adds to the checks: row 0 stays checked without being named, and the unknown ID
  // is passed over. SetCheckedFlagIDs, tested next, would uncheck row 0 here.
  list.CheckFlagIDs({"Icing", "unknown"});
  EXPECT_EQ(list.GetCheckedFlagIDs(), (std::set<std::string>{"<Unflagged data>", "Icing"}));

  list.SetFlags(flags, "");
  EXPECT_EQ(list.GetCheckedFlagIDs(), (std::set<std::string>{"Tower"})) << "each flag's own switch";
  CWorkbook empty;
  // A dataset that the workbook does not hold still empties the list, so the rows of the previous
  // fill do not linger.
  list.SetFlagsOfDataset(empty, "none");
  EXPECT_EQ(list.count(), 0);
  list.SetFlagsOfWorkbook(empty, true);
  EXPECT_EQ(ListRowTexts(list), (std::vector<std::string>{"<Unflagged data>"}));
}

// Setting the checked flags leaves exactly the named ones checked (an
// indeterminate item included) and tells the list only of the items whose
// state changes.
TEST(CheckboxListOfFlags, SettingTheCheckedFlagsChecksExactlyThoseAndTellsOnlyChanges) {
  const std::vector<CFlag> flags{CFlag("Icing", 0, true, false, ""), CFlag("Tower", 0, true, true, "")};
  struct SCase {
    const char* m_szName;
    std::set<std::string> m_named;
    std::set<std::string> m_checked;
    int m_nChanges;
  };
  // From "<Unflagged data>" and "Tower" checked, "Icing" indeterminate.
  const std::vector<SCase> cases{
      {"the same checked", {"<Unflagged data>", "Tower"}, {"<Unflagged data>", "Tower"}, 1},
      {"one more", {"<Unflagged data>", "Tower", "Icing"}, {"<Unflagged data>", "Icing", "Tower"}, 1},
      {"one swapped", {"Tower", "Icing"}, {"Icing", "Tower"}, 2},
      {"an unknown flag", {"unknown"}, {}, 3},
      {"none", {}, {}, 3},
  };
  // The counts follow from the start state. For "the same checked" only Icing moves, from
  // indeterminate to unchecked, which is 1. For "one swapped" row 0 loses its check and Icing
  // gains one while Tower stays, which is 2. In the last two cases all three rows end unchecked,
  // which is 3.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CCheckboxListOfFlags list;
    list.SetFlags(flags, CCheckboxListOfFlags::kUnflaggedData);
    list.SetCheck(1, 2);
    int nChanges = 0;
    // Connected after the fill and the SetCheck above, so the counter sees just the changes that
    // SetCheckedFlagIDs makes.
    QObject::connect(&list, &QListWidget::itemChanged, &list, [&nChanges] { ++nChanges; });
    list.SetCheckedFlagIDs(c.m_named);
    EXPECT_EQ(list.GetCheckedFlagIDs(), c.m_checked);
    for (int n = 0; n < list.count(); ++n) {
      EXPECT_NE(list.item(n)->checkState(), Qt::PartiallyChecked) << n;
    }
    EXPECT_EQ(nChanges, c.m_nChanges);
  }
}

// A refill with the flags the list already shows keeps its rows (a
// refresh of an unchanged workbook must not lay the list out again) but
// sets the checks afresh; any other list of flags is rebuilt.
TEST(CheckboxListOfFlags, ARefillWithTheSameFlagsKeepsItsRowsAndSetsTheChecksAgain) {
  const CFlag icing("Icing", 0, true, false, "");
  const CFlag tower("Tower", 0, true, true, "");
  struct SCase {
    const char* m_szName;
    std::vector<CFlag> m_flags;
    std::string m_strExtra;
    bool m_bRowsKept;
    std::vector<std::string> m_texts;
    std::set<std::string> m_checked;
  };
  const std::vector<SCase> cases{
      {"the same flags", {icing, tower}, CCheckboxListOfFlags::kUnflaggedData, true,
       {"<Unflagged data>", "Icing", "Tower"}, {"<Unflagged data>", "Tower"}},
      {"a flag more", {icing, tower, CFlag("Gust", 0, true, true, "")}, CCheckboxListOfFlags::kUnflaggedData, false,
       {"<Unflagged data>", "Icing", "Tower", "Gust"}, {"<Unflagged data>", "Tower", "Gust"}},
      {"another order", {tower, icing}, CCheckboxListOfFlags::kUnflaggedData, false,
       {"<Unflagged data>", "Tower", "Icing"}, {"<Unflagged data>", "Tower"}},
      {"without the extra entry", {icing, tower}, "", false, {"Icing", "Tower"}, {"Tower"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CCheckboxListOfFlags list;
    list.SetFlags({icing, tower}, CCheckboxListOfFlags::kUnflaggedData);
    // Brings all three rows to checked. The refill must then take Icing back to its own switch;
    // without this step a refill that left the checks alone would pass the first case too.
    list.CheckFlagIDs({"Icing"});
    int nRowChanges = 0;
    // These two signals share a signature, so one loop can connect them; modelReset has another
    // and is connected apart. It is needed because clearing a QListWidget is reported as a reset,
    // not as removed rows.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
      QObject::connect(list.model(), signal, &list, [&nRowChanges] { ++nRowChanges; });
    }
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, &list, [&nRowChanges] { ++nRowChanges; });
    list.SetFlags(c.m_flags, c.m_strExtra);
    EXPECT_EQ(nRowChanges == 0, c.m_bRowsKept);
    EXPECT_EQ(ListRowTexts(list), c.m_texts);
    EXPECT_EQ(list.GetCheckedFlagIDs(), c.m_checked);
  }
}

// One dataset "m" with four columns, whose keys are stored in the order of adding: 0 is s80 in
// m/s, 1 is t2 in C, 2 is s60 in m/s and 3 is v in V. After a fill with all the keys the same
// numbers serve as row indices. The members are constructed before the constructor body runs, so
// it can fill them although they are declared below it.
struct SColumns {
  SColumns() {
    auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "m", "2020-01-01T00:00:00", 6);
    struct SColumn {
      const char* id;
      EMeasurementType type;
      const char* units;
    };
    for (const SColumn& c : std::vector<SColumn>{{"s80", EMeasurementType::HWS, "m/s"},
                                                 {"t2", EMeasurementType::TMP, "C"},
                                                 {"s60", EMeasurementType::HWS, "m/s"},
                                                 {"v", EMeasurementType::BATTV, "V"}}) {
      auto& column = aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, c.id, static_cast<std::int32_t>(c.type), 0);
      column.GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_sUnits = c.units;
      keys.push_back(column.GetTriKey());
    }
  }
  CWorkbook workbook;
  std::vector<TriKey> keys;
};

TEST(CheckboxListOfColumns, TheUnitsLimitDisablesAndUnchecksOtherUnits) {
  SColumns f;
  CCheckboxListOfColumns list;
  list.SetMaxUnits(1);
  list.FillFromWorkbook(f.workbook, aeolyx_engine_lib::CColumnExpression(f.keys), false);
  ASSERT_EQ(list.count(), 4);
  // t2 is checked first and s80 second, but the units are counted in item order, so m/s from row 0
  // takes the single place and t2 loses its check. By order of checking, C would have stayed.
  list.SetCheck(1, 1);
  EXPECT_TRUE(list.CheckColumnKeys({f.keys[0]}, false));
  EXPECT_EQ(list.GetCheckedUnitsTexts(), (std::vector<std::string>{"m/s"})) << "in item order: m/s first";
  EXPECT_EQ(list.GetCheckedColumnKeys(), (std::vector<TriKey>{f.keys[0]})) << "C unchecked by the limit";
  // Rows 0 and 2 share m/s and stay available, while the rows in C and V are disabled.
  for (const auto& [index, enabled] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, true}, {3, false}}) {
    EXPECT_EQ(list.IsItemEnabled(index), enabled) << index;
  }
  list.SetCheck(0, 0);
  list.ApplyUnitsLimit();
  EXPECT_TRUE(list.IsItemEnabled(1)) << "no units checked: all available again";
  EXPECT_FALSE(list.CheckColumnKeys({TriKey("m", "", "nope")}, true));
}

TEST(CheckboxListOfColumns, SetColumnsSkipsMissingKeysAndChecksNonMeteorologicalColumns) {
  SColumns f;
  CCheckboxListOfColumns list;
  // Two of the four keys are found. The workbook has no dataset x, although s80 exists in m, and m
  // has no column gone, so a key must match in its dataset as well as in its column.
  list.SetColumns(f.workbook, {f.keys[3], TriKey("x", "", "s80"), TriKey("m", "", "gone"), f.keys[0]}, false);
  EXPECT_EQ(list.count(), 2);
  EXPECT_TRUE(list.CheckColumnKey(f.keys[0]));
  EXPECT_EQ(list.GetCheckedColumnKeys(), (std::vector<TriKey>{f.keys[0]}));
  list.FillFromWorkbook(f.workbook, aeolyx_engine_lib::CColumnExpression(f.keys), false);
  list.CheckNonMeteorologicalColumns(f.workbook);
  EXPECT_EQ(list.GetCheckedColumnKeys(), (std::vector<TriKey>{f.keys[3]})) << "only the battery voltage";
  list.FillFromWorkbookByID(f.workbook, aeolyx_engine_lib::CColumnExpression(f.keys));
  EXPECT_EQ(ListRowTexts(list), (std::vector<std::string>{"s80", "t2", "s60", "v"}));
  // Four keys meet one text and one units entry. The four rows of the previous fill go and nothing
  // takes their place.
  list.SetItems(f.keys, {"one"}, {"m/s"});
  EXPECT_EQ(list.count(), 0) << "lists of different lengths: empty";
}

TEST(CheckboxListOfColumnArrays, PairsOfHeightLevelsAndTheirColumnGroups) {
  CWorkbook workbook;
  auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, "m", "2020-01-01T00:00:00", 6);
  auto& frame = *dataset.m_pDataFrame;
  const auto add = [&frame](const char* id, EMeasurementType type, float height) {
    aeolyx_engine_lib::testing::AddColumn(frame, id, static_cast<std::int32_t>(type), 1, height);
  };
  add("s40", EMeasurementType::HWS, 40.0f);
  add("d40", EMeasurementType::WD, 40.0f);
  add("s60", EMeasurementType::HWS, 60.0f);
  add("v", EMeasurementType::BATTV, 2.0f);
  add("s80.5", EMeasurementType::HWS, 80.5f);
  CCheckboxListOfColumnArrays list;
  // The speed and the direction at 40 m form one level, so the levels are 40, 60 and 80.5, which
  // give 3 pairs.
  list.SetHeightPairs(frame, {"s40", "d40", "s60", "v", "s80.5"});
  EXPECT_EQ(ListRowTexts(list), (std::vector<std::string>{"40m & 60m", "40m & 80.5m", "60m & 80.5m"}))
      << "the battery voltage is no level";
  using Arrays = std::vector<std::vector<std::string>>;
  // The arrays are named in the reverse of the row order; the answer below comes back in row
  // order.
  EXPECT_TRUE(list.CheckColumnArrays({{"s60", "s80.5"}, {"s40", "d40", "s60"}}, true));
  EXPECT_EQ(list.GetCheckedColumnArrays(), (Arrays{{"s40", "d40", "s60"}, {"s60", "s80.5"}}));
  EXPECT_FALSE(list.CheckColumnArrays({{"s60", "s40"}}, false)) << "order matters";
  list.SetHeightPairs(frame, {"s40"});
  EXPECT_EQ(list.count(), 0);

  // Every group of one level with every group of the other, largest first.
  list.SetColumnPairs(frame.GetSpy(), {"s40", "d40", "v", "s60", "gone"});
  EXPECT_EQ(list.GetCheckedColumnArrays(), Arrays{});
  EXPECT_TRUE(list.CheckColumnArrays({{"s40", "d40", "s60"}, {"s40", "s60"}, {"d40", "s60"}}, false));
  EXPECT_EQ(list.GetCheckedColumnArrays(), (Arrays{{"s40", "d40", "s60"}, {"s40", "s60"}, {"d40", "s60"}}));
  const auto& spy = frame.GetSpy();
  EXPECT_EQ(ListRowTexts(list), (std::vector<std::string>{spy.JoinColumnNames({"s40", "d40", "s60"}),
                                                   spy.JoinColumnNames({"s40", "s60"}),
                                                   spy.JoinColumnNames({"d40", "s60"})}));
  EXPECT_NE(ListRowTexts(list)[1].find(" | "), std::string::npos);
  list.SetColumnPairs(spy, {"s40", "d40"});
  EXPECT_EQ(list.count(), 0) << "one level gives no pair";
}

TEST(CheckboxListOfFlagRules, ListsOnlyRulesThatFlagSomething) {
  SColumns f;
  auto& dataset = *f.workbook.GetDataset("m");
  aeolyx_engine_lib::CFlagRuleDefinition flagging;
  flagging.m_sName = "Icing";
  flagging.SetDefaultCriterionForDataFrame(dataset.m_pDataFrame.get());
  flagging.SetColumnsToFlag({"s80"});
  aeolyx_engine_lib::CFlagRuleDefinition empty;
  empty.m_sName = "Nothing to flag";
  // Added first, so the rule shown in row 0 is the second one in the manager, and the expected ID
  // has to come from AddRule rather than from the row.
  dataset.m_flagRuleManager.AddRule(empty);
  const std::int32_t id = dataset.m_flagRuleManager.AddRule(flagging);
  CCheckboxListOfFlagRules list;
  list.SetFlagRules(f.workbook, {"m"});
  EXPECT_EQ(ListRowTexts(list), (std::vector<std::string>{"Icing"}));
  EXPECT_EQ(list.GetCheckedFlagRuleIDs(), (std::vector<std::uint16_t>{static_cast<std::uint16_t>(id)}));
  list.SetCheck(0, 2);
  EXPECT_EQ(list.GetUncheckedFlagRuleIDs(), (std::vector<std::uint16_t>{static_cast<std::uint16_t>(id)}));
  list.SetFlagRules(f.workbook, {});
  EXPECT_EQ(list.count(), 0);
}

}  // namespace
}  // namespace ui
