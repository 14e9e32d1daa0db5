// The dataset changer combining sensors into calculated columns: pairs of
// anemometers (kind 100007) at equal and unequal heights, with and without
// statistic columns, by each method; wind vanes (kind 100008) with and
// without SD columns; the names, the hiding, the records and undo.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using CAnemometers = CModSettingsCombineAnemometers;

// Applies the two combine settings to a four-step frame and checks which columns are made, their
// values, links and visibility, and that undo restores the frame. SetUp places gaps so that each
// step shows a different choice between sensors, and fills both settings with usable defaults that
// a test then alters. Apply uses a new CDatasetChanger each time; all lasting state is in the
// dataset. Several tests run more than one change on the same frame, so they undo one before
// making the next, or names and visibility would carry over.
class CombineRunner : public ::testing::Test {
 protected:
  // Four ten-minute steps; "A" and "B" at 59.5 and 60.5 m, each with SD
  // and maximum columns, "C" at 40 m; vanes "D1" (with SD) at 58 m and
  // "D2" (with SD), "D3" at 40 m.
  void SetUp() override {
    m_dataset.m_sDatasetID = "DS1";
    testing::SetGrid(Frame(), "2020-01-01T00:00", testing::kTenMinutes, 4);
    // Steps 0 and 3 have both A and B, step 1 has only A and step 2 only B, so averaging and
    // primary with backup can be told apart.
    Add("A", 3, 1, 59.5f, {6.0f, 8.0f, MissingValue, 4.0f});
    Add("B", 3, 1, 60.5f, {8.0f, MissingValue, 5.0f, 6.0f});
    Add("C", 3, 1, 40.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    AddStatistic("A", "A SD", 2, {1.0f, 1.0f, 1.0f, 1.0f});
    AddStatistic("B", "B SD", 2, {3.0f, 3.0f, 3.0f, 3.0f});
    AddStatistic("A", "A Max", 4, {9.0f, 9.0f, 9.0f, 9.0f});
    AddStatistic("B", "B Max", 4, {11.0f, 11.0f, 11.0f, 11.0f});
    // The first vane with data is D1 at step 0, D2 at step 1, D3 at step 2 and D1 again at step 3.
    Add("D1", 5, 1, 58.0f, {10.0f, MissingValue, MissingValue, 40.0f});
    Add("D2", 5, 1, 40.0f, {20.0f, 25.0f, MissingValue, 50.0f});
    Add("D3", 5, 1, 40.0f, {30.0f, 35.0f, 36.0f, 60.0f});
    // The SDs are missing where their vanes are. D3 has none, which leaves step 2 without any SD.
    AddStatistic("D1", "D1 SD", 2, {5.0f, MissingValue, MissingValue, 5.0f});
    AddStatistic("D2", "D2 SD", 2, {7.0f, 7.0f, MissingValue, 7.0f});
    m_anemometers.m_idDataset = "DS1";
    m_anemometers.m_aSensorPairs = {{"A", "B"}};
    m_vanes.m_idDataset = "DS1";
    m_vanes.m_asColumnIDs = {"D1", "D2", "D3"};
    m_vanes.m_sNewColumnName = "Dir cmb";
  }

  CDataFrame& Frame() { return *m_dataset.m_pDataFrame; }
  void Add(const char* id, std::int32_t type, std::int32_t subtype, float height, std::vector<float> values) {
    // The list must have one value for each of the four steps of the grid, since it replaces the
    // column's values.
    testing::AddColumn(Frame(), id, type, subtype, height).GetValuesForWriting(TestWriteKey()) = std::move(values);
  }
  // The mean must have been added before, as its type and height are taken over. Links go both
  // ways: the runners find the SD from the mean, and the statistic knows its mean.
  void AddStatistic(const char* mean, const char* id, std::int32_t subtype, std::vector<float> values) {
    CDataColumn& owner = *Frame().FindColumnByID(mean);
    CDataColumn& column = testing::AddColumn(Frame(), id, owner.GetType(), subtype, owner.GetHeight());
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    testing::Link(owner, column, LINK_TO_STATISTIC);
    testing::Link(column, owner, LINK_TO_MEAN);
  }
  const CDataColumn* Column(const std::string& id) { return Frame().FindColumnByID(id); }
  std::vector<float> Values(const std::string& id) {
    const CDataColumn* column = Column(id);
    // An absent column gives an empty list, so a comparison fails and does not crash. Indexing the
    // result needs a column that exists.
    return column != nullptr ? column->GetValues() : std::vector<float>{};
  }
  bool IsHidden(const char* id) { return Column(id)->GetVisibility() == EColumnVisibility::HIDDEN; }
  std::vector<std::string> Recorded(const std::shared_ptr<IModResults>& results) {
    // A cast to a reference throws if the result is of another type, so the test fails there and
    // does not read a wrong object.
    return dynamic_cast<const CModResultsNewDataColumns&>(*results).GetColumnIDs(0, 0);
  }
  std::shared_ptr<IModResults> Apply(IModSettings& settings) {
    return CDatasetChanger(m_dataset).ApplyModification(settings, {});
  }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  CAnemometers m_anemometers;
  CModSettingsCombineDirectionSensors m_vanes;
};

TEST_F(CombineRunner, APairGetsSpeedSDAndMaximumColumnsAtItsMeanHeight) {
  // Taken before the change, to be compared once undo has run.
  const testing::SFrameState before(m_dataset);
  const std::shared_ptr<IModResults> results = Apply(m_anemometers);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(Recorded(results), (std::vector<std::string>{"Speed 60m cmb", "Speed 60m cmb SD", "Speed 60m cmb Max"}));
  const CDataColumn* mean = Column("Speed 60m cmb");
  ASSERT_NE(mean, nullptr);
  EXPECT_FLOAT_EQ(mean->GetHeight(), 60.0f);
  EXPECT_EQ(mean->GetType(), 3);
  EXPECT_EQ(mean->GetSubtype(), 1);
  ASSERT_NE(mean->GetCalculator(), nullptr);
  // The settings' method is left at its default; the table in the next test lists 300 for AVERAGE.
  EXPECT_EQ(mean->GetCalculator()->GetDefinition()->m_iTypeCode, 300);
  EXPECT_EQ(mean->FindLinkedColumnWithSubtype(2), Column("Speed 60m cmb SD"));
  EXPECT_EQ(mean->FindLinkedColumnWithSubtype(4), Column("Speed 60m cmb Max"));
  EXPECT_EQ(Column("Speed 60m cmb SD")->GetSubtype(), 2);
  // Calculated with the frame: the mean of the two where both read.
  EXPECT_FLOAT_EQ(Values("Speed 60m cmb")[0], 7.0f);
  EXPECT_FLOAT_EQ(Values("Speed 60m cmb Max")[3], 10.0f);
  // The sensors and their statistic columns are hidden; others are not.
  for (const char* id : {"A", "B", "A SD", "B Max"}) {
    EXPECT_TRUE(IsHidden(id)) << id;
  }
  EXPECT_FALSE(IsHidden("C"));
  // Three columns and the hiding form one revision, so a single undo takes back everything.
  ASSERT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(m_dataset));
  EXPECT_FALSE(IsHidden("A"));
}

TEST_F(CombineRunner, EachMethodGivesItsDefinitionAndValues) {
  // The codes are those of the definitions on the mean and the SD column. They differ only for
  // reconstruction, where statistics have their own definition.
  struct SCase {
    std::int32_t method;
    std::int32_t meanKind;
    std::int32_t sdKind;
    // A negative number means the value at step 1 is not checked for that method.
    float atStep1;  // only A reads
  };
  const SCase cases[] = {
      {CAnemometers::AVERAGE, 300, 300, 8.0f},
      {CAnemometers::PRIMARY_BACKUP, 302, 302, 8.0f},
      {CAnemometers::BY_BOOM_ORIENTATION, 400, 400, -1.0f},  // no direction at step 1
      {CAnemometers::RECONSTRUCT_AND_AVERAGE, 1500, 1510, -1.0f},
      {9, 300, 300, 8.0f},  // a method without a name averages, as its file says
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.method);
    // An empty stack for each method, so that the undo at the end of the round concerns this
    // round's change.
    m_dataset.m_revisionStack = CRevisionStack();
    const testing::SFrameState before(m_dataset);
    m_anemometers.m_iCombinationMethod = c.method;
    // Only the mean of RECONSTRUCT_AND_AVERAGE reads the number of sectors; the other rows ignore
    // it.
    m_anemometers.m_iSectors = 12;
    ASSERT_TRUE(Apply(m_anemometers)->HasEffect());
    const CDataColumn* mean = Column("Speed 60m cmb");
    ASSERT_NE(mean, nullptr);
    EXPECT_EQ(mean->GetCalculator()->GetDefinition()->m_iTypeCode, c.meanKind);
    EXPECT_EQ(Column("Speed 60m cmb SD")->GetCalculator()->GetDefinition()->m_iTypeCode, c.sdKind);
    if (c.atStep1 >= 0.0f) {
      EXPECT_FLOAT_EQ(Values("Speed 60m cmb")[1], c.atStep1);
    }
    if (c.method == CAnemometers::BY_BOOM_ORIENTATION) {
      // 6 is A alone; an average with B would be 7.
      EXPECT_FLOAT_EQ(Values("Speed 60m cmb")[0], 6.0f);  // booms unknown: the first sensor
    }
    if (c.method == CAnemometers::PRIMARY_BACKUP) {
      EXPECT_FLOAT_EQ(Values("Speed 60m cmb")[0], 6.0f);  // the first sensor first
      // A is missing at step 2, so B's 5 is taken. At step 0 both have data and A's 6 wins over
      // B's 8.
      EXPECT_FLOAT_EQ(Values("Speed 60m cmb")[2], 5.0f);  // its backup where it lacks data
    }
    ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
    before.ExpectEqual(testing::SFrameState(m_dataset));
  }
}

TEST_F(CombineRunner, WhatThePairsHaveDecidesTheColumns) {
  // `made` lists the recorded IDs in order, each pair giving mean, SD and maximum before the next
  // pair begins. Empty means the settings have no effect.
  struct SCase {
    const char* what;
    std::vector<CAnemometers::CCombineAnemometersObject> pairs;
    bool hide;
    std::vector<std::string> made;
  };
  // Built apart from the table because switching a pair off takes a separate assignment.
  CAnemometers::CCombineAnemometersObject off("A", "B");
  off.m_bEnabled = false;
  // A at 59.5 and C at 40 give 49.75 in the name. A with B and B with A both come to 60, so the
  // second set gets its suffix after the complete name, statistic included.
  const SCase cases[] = {
      // Only A has statistic columns of a pair with C: a speed column only.
      {"one sensor with statistics", {{"A", "C"}}, true, {"Speed 49.75m cmb"}},
      // The same name twice: the second is made unique.
      {"two pairs of one name",
       {{"A", "B"}, {"B", "A"}},
       false,
       {"Speed 60m cmb", "Speed 60m cmb SD", "Speed 60m cmb Max", "Speed 60m cmb (1)", "Speed 60m cmb SD (1)",
        "Speed 60m cmb Max (1)"}},
      {"a missing sensor", {{"A", "Gone"}}, true, {}},
      {"no enabled pair", {off}, true, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_anemometers.m_aSensorPairs = c.pairs;
    m_anemometers.m_bHideOriginalColumns = c.hide;
    const testing::SFrameState before(m_dataset);
    const std::shared_ptr<IModResults> results = CDatasetChanger(m_dataset).ApplyModification(m_anemometers, {});
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Recorded(results), c.made);
    // Asking to hide is not enough: with a missing sensor the pair is skipped before the hiding,
    // so A stays visible.
    EXPECT_EQ(IsHidden("A"), c.hide && !c.made.empty());
    // A row that makes nothing leaves no revision to undo, but the frame must still equal its
    // former state.
    if (results->HasEffect()) {
      ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
    }
    before.ExpectEqual(testing::SFrameState(m_dataset));
  }
  // Settings of another dataset make nothing.
  m_anemometers.m_idDataset = "DS2";
  // A valid pair again, as the last row left a disabled one. The dataset's ID is then the one
  // reason for having no effect.
  m_anemometers.m_aSensorPairs = {{"A", "B"}};
  EXPECT_FALSE(CDatasetChanger(m_dataset).CombineAnemometers(m_anemometers, Frame())->HasEffect());
}

TEST_F(CombineRunner, VanesCombineFirstWithDataAndTheirSDsWhenTwoHaveOne) {
  const testing::SFrameState before(m_dataset);
  const std::shared_ptr<IModResults> results = Apply(m_vanes);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(Recorded(results), (std::vector<std::string>{"Dir cmb", "Dir cmb SD"}));
  const CDataColumn* direction = Column("Dir cmb");
  ASSERT_NE(direction, nullptr);
  EXPECT_EQ(direction->GetType(), 5);
  // The code of degrees, which the runner sets itself and does not take from a vane.
  EXPECT_EQ(direction->GetUnits().m_iUnits, 14);
  // The height of D1, the first listed, and not the mean of the three, which would be 46.
  EXPECT_FLOAT_EQ(direction->GetHeight(), 58.0f);
  EXPECT_EQ(direction->GetCalculator()->GetDefinition()->m_iTypeCode, 302);
  EXPECT_EQ(Values("Dir cmb"), (std::vector<float>{10.0f, 25.0f, 36.0f, 40.0f}));
  // At step 2 the direction comes from D3, which has no SD, and the other two are missing there.
  EXPECT_EQ(Values("Dir cmb SD"), (std::vector<float>{5.0f, 7.0f, MissingValue, 5.0f}));
  EXPECT_EQ(direction->FindLinkedColumnWithSubtype(2), Column("Dir cmb SD"));
  for (const char* id : {"D1", "D2", "D3", "D1 SD", "D2 SD"}) {
    EXPECT_TRUE(IsHidden(id)) << id;
  }
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(m_dataset));

  // One vane with an SD column among those listed: no SD column.
  m_vanes.m_asColumnIDs = {"D3", "D1"};
  m_vanes.m_bHideOriginalColumns = false;
  EXPECT_EQ(Recorded(Apply(m_vanes)), std::vector<std::string>{"Dir cmb"});
  EXPECT_FALSE(IsHidden("D3"));
  // An empty list ends the runner before it looks for a first vane.
  m_vanes.m_asColumnIDs.clear();
  EXPECT_FALSE(CDatasetChanger(m_dataset).CombineDirectionSensors(m_vanes, Frame())->HasEffect());
}

TEST_F(CombineRunner, DefaultsComeFromTheFrame) {
  CAnemometers anemometers;
  // Method and offset are first moved away from their defaults, to show that
  // SetDefaultsFromDataFrame puts them back.
  anemometers.m_iCombinationMethod = CAnemometers::PRIMARY_BACKUP;
  anemometers.m_fOptimalOffsetInDegrees = 90.0f;
  // A and B are exactly 1 m apart, so a difference equal to the threshold still makes a pair. C is
  // 19.5 m below A and stays out.
  Frame().GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  anemometers.SetDefaultsFromDataFrame(Frame());
  EXPECT_EQ(anemometers.m_iCombinationMethod, CAnemometers::AVERAGE);
  // In the frame's column order, the higher first.
  EXPECT_EQ(anemometers.m_aSensorPairs, (std::vector<CAnemometers::CCombineAnemometersObject>{{"B", "A"}}));
  EXPECT_EQ(anemometers.m_fOptimalOffsetInDegrees, 45.0f);
  // Pairs that no longer fit the frame go, the others keep their order.
  anemometers.m_aSensorPairs = {{"A", "C"}, {"A", "B"}, {"A", "Gone"}, {"A", "A SD"}, {"B", "A"}};
  EXPECT_TRUE(anemometers.RemoveInvalidPairs(&Frame()));
  EXPECT_EQ(anemometers.m_aSensorPairs, (std::vector<CAnemometers::CCombineAnemometersObject>{{"A", "B"}, {"B", "A"}}));
  anemometers.m_aSensorPairs = {{"A", "C"}};
  // False when no pair is left. Above, pairs were removed too, but the answer was true because two
  // remained.
  EXPECT_FALSE(anemometers.RemoveInvalidPairs(&Frame()));
  EXPECT_FALSE(anemometers.RemoveInvalidPairs(nullptr));

  CModSettingsCombineDirectionSensors vanes;
  vanes.m_bHideOriginalColumns = false;
  // Without chosen vanes the name has no height; once the defaults list D1 first, its 58 m enters
  // the name.
  EXPECT_EQ(vanes.GetDefaultColumnName(Frame()), "Dir cmb");
  vanes.SetDefaultsFromDataFrame(Frame());
  EXPECT_EQ(vanes.m_asColumnIDs, (std::vector<std::string>{"D1", "D2", "D3"}));
  EXPECT_TRUE(vanes.m_bHideOriginalColumns);
  EXPECT_EQ(vanes.m_sNewColumnName, "Dir 58m cmb");
}

}  // namespace
}  // namespace aeolyx_engine_lib
