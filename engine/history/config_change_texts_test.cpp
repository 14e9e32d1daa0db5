// Configuration changes in words: each kind of change alone, the groups
// of one change on several columns and of several changes of one column,
// the summary of mixed kinds, and the roster of added and removed columns.
#include "engine/history/config_change_texts.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// The before and after texts decide what a roster entry means: an empty after is a removed column,
// an empty before an added one. The cases fill the fields by position, so their order must stay as
// it is.
struct SChange {
  std::int32_t m_iKind;
  const char* m_sObject;
  const char* m_sProperty;
  const char* m_sBefore;
  const char* m_sAfter;
};

// Keeps the order of the changes, which the expected texts rely on when they name columns or write
// one line per change.
CDiscrepancyList ListOf(const std::vector<SChange>& changes) {
  CDiscrepancyList list;
  for (const SChange& change : changes) {
    list.AddDiscrepancy(change.m_iKind, change.m_sObject, change.m_sProperty, std::string(change.m_sBefore),
                        std::string(change.m_sAfter), CDiscrepancy::NO_STATE);
  }
  return list;
}

constexpr std::int32_t kDataset = CDiscrepancy::DATASET_PROPERTIES;
constexpr std::int32_t kRoster = CDiscrepancy::COLUMN_ROSTER;
constexpr std::int32_t kColumn = CDiscrepancy::COLUMN_PROPERTIES;
constexpr std::int32_t kFlag = CDiscrepancy::FLAG_PROPERTIES;

// Each case pairs a list with its summary. The unit moves from the property name to the value, so
// "Height (m)" with "60" reads "Height changed to 60 m". Text values are quoted, numbers such as
// -12.5 are not, and an emptied value leaves just "Notes changed". With mixed kinds the dataset
// change comes first even when a column change precedes it in the list. A roster entry with both a
// before and an after text gives no text at all.
TEST(ConfigChangeTexts, OneLineTexts) {
  const struct {
    std::vector<SChange> m_aChanges;
    const char* m_sText;
  } cases[] = {
      {{}, ""},
      {{{kColumn, "Spd 60m", "Height (m)", "50", "60"}}, "Height changed to 60 m for data column 'Spd 60m'"},
      {{{kColumn, "Spd 60m", "Height (m)", "50", "60"},
        {kColumn, "Spd 40m", "Height (m)", "50", "60"},
        {kColumn, "Spd 20m", "Height (m)", "50", "60"}},
       "Height changed to 60 m for data columns 'Spd 60m', 'Spd 40m' and 'Spd 20m'"},
      {{{kColumn, "Spd 60m", "Label", "a", "b"}, {kColumn, "Spd 60m", "Offset", "0", "1"}},
       "Changed column properties 'label' and 'offset' of 'Spd 60m'"},
      {{{kColumn, "7", "RH Sensor Model", "a", "b"}, {kColumn, "7", "Boom Length (m)", "1", "2"}},
       "Changed column properties 'RH sensor model' and 'boom length' of 7"},
      {{{kRoster, "DataColumn", "Column Existence", "Old1", ""},
        {kRoster, "DataColumn", "Column Existence", "Old2", ""},
        {kRoster, "DataColumn", "Column Existence", "", "New1"}},
       "Deleted columns Old1 and Old2, added column New1"},
      {{{kRoster, "DataColumn", "Column Existence", "", "A"}, {kRoster, "DataColumn", "Column Existence", "", "B"}},
       "Added columns A and B"},
      {{{kRoster, "DataColumn", "Column Existence", "a", "b"}}, ""},
      {{{kFlag, "F1", "Colour", "red", "blue"},
        {kFlag, "F2", "Name", "x", "y"},
        {kFlag, "F3", "Colour", "red", "green"},
        {kFlag, "F4", "Exclude", "no", "yes"},
        {kFlag, "F5", "Colour", "a", "b"}},
       "Changed 5 flag properties"},
      {{{kColumn, "B", "Offset", "0", "1"},
        {kDataset, "Dataset", "Dataset name", "Mast", "Mast 2"},
        {kColumn, "A", "Label", "a", "b"}},
       "Dataset name changed to 'Mast 2', changed 2 data column properties"},
      {{{kDataset, "Dataset", "Notes", "a", ""}}, "Notes changed"},
      {{{kDataset, "Dataset", "Latitude", "1", "-12.5"}}, "Latitude changed to -12.5"},
  };
  for (const auto& entry : cases) {
    // All cases share this one line, so the expected text is streamed to show which case failed.
    EXPECT_EQ(DescribeConfigurationChange(ListOf(entry.m_aChanges), false), entry.m_sText) << entry.m_sText;
  }
}

// Three changes of different kinds stay in list order here, unlike in the summary, where the
// dataset change moves to the front.
TEST(ConfigChangeTexts, DetailedTextsEndEveryLine) {
  const CDiscrepancyList list = ListOf({{kColumn, "Spd 60m", "Height (m)", "50", "60"},
                                        {kRoster, "DataColumn", "Column Existence", "", "New"},
                                        {kDataset, "Dataset", "Dataset name", "Mast", "Mast 2"}});
  EXPECT_EQ(DescribeConfigurationChange(list, true),
            "Height changed to 60 m for data column 'Spd 60m'\nAdded column 'New'\n"
            "Dataset name changed to 'Mast 2'\n");
  // A single change comes back without a line end, even when detailed is set.
  const CDiscrepancyList one = ListOf({{kRoster, "DataColumn", "Column Existence", "Old", ""}});
  EXPECT_EQ(DescribeConfigurationChange(one, true), "Removed column 'Old'");
}

// The same change on several columns names up to six of them. The seventh column turns the names
// into a count.
TEST(ConfigChangeTexts, GroupsNameTheirObjectsUpToTheirMaximum) {
  std::vector<SChange> changes;
  const char* columns[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7"};
  for (const char* column : columns) {
    changes.push_back({kColumn, column, "Sensor type", "a", "b"});
  }
  EXPECT_EQ(DescribeConfigurationChange(ListOf(changes), false), "Sensor type changed to 'b' for 7 data columns");
  // Dropping c7 leaves six columns, the largest number still named.
  changes.pop_back();
  EXPECT_EQ(DescribeConfigurationChange(ListOf(changes), false),
            "Sensor type changed to 'b' for data columns 'c1', 'c2', 'c3', 'c4', 'c5' and 'c6'");

  // Five properties of one column are counted, where two would be named as in the one-line cases.
  const CDiscrepancyList many = ListOf({{kColumn, "X", "A", "1", "2"},
                                        {kColumn, "X", "B", "1", "2"},
                                        {kColumn, "X", "C", "1", "2"},
                                        {kColumn, "X", "D", "1", "2"},
                                        {kColumn, "X", "E", "1", "2"}});
  EXPECT_EQ(DescribeDiscrepancyGroup(many), "Changed 5 column properties of 'X'");
  // A group needs a single kind: the same object name under a column kind and a dataset kind gives
  // an empty text.
  EXPECT_EQ(DescribeDiscrepancyGroup(ListOf({{kColumn, "X", "A", "1", "2"}, {kDataset, "X", "B", "1", "2"}})), "");
  // One kind is not enough either. Here both the object and the property differ, so there is
  // nothing in common to put in the sentence.
  EXPECT_EQ(DescribeDiscrepancyGroup(ListOf({{kColumn, "X", "A", "1", "2"}, {kColumn, "Y", "B", "1", "2"}})), "");
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
