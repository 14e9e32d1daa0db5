/*
 * Checks the data recovery bin and the settings handling of the base unit without running a count
 * over the mast's data. The first two tests share a bin filled by hand, so the expected rates
 * follow from 200 possible and 150 valid points, and the mast supplies the columns whose keys and
 * labels the bin takes up. The last test stores settings, copies the unit and stores again, in
 * that order, to separate what a copy keeps from what a new store resets.
 */
#include "engine/analysis/statistics/recovery/data_recovery.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/recovery/data_recovery_test_helpers.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CDataRecoveryMast;

// Two columns over 100 selected steps, one with 100 values, one with 50.
CVizadivaDataRecoveryBin HalfOfTheSecondColumn(CDataRecoveryMast& mast) {
  // The possible points span both columns, 2 x 100 steps = 200, so the bin's rate is 150 / 200 =
  // 75 %. A column is measured against its share of 100, which gives 100 % and 50 %.
  CVizadivaDataRecoveryBin bin;
  bin.m_nPossibleDataPoints = 200;
  EXPECT_TRUE(
      bin.SetColumnCounts(150, {mast.m_frame.FindColumnByID("Spd80"), mast.m_frame.FindColumnByID("Dir")}, {100, 50}));
  return bin;
}

TEST(DataRecoveryBin, ValuesOfTheBinAndOfEachColumn) {
  CDataRecoveryMast mast;
  const CVizadivaDataRecoveryBin bin = HalfOfTheSecondColumn(mast);
  const CVizadivaDataRecoveryBin empty;
  struct SCase {
    std::int32_t m_iType;
    float m_fBin, m_fFirst, m_fSecond, m_fPastTheList, m_fEmpty;
    const char* m_sLabel;
  };
  // Index 2 lies past the two listed columns: its rate and valid count are 0, but its possible
  // points are still 200 / 2 = 100. The empty bin has no possible points, so its rates are
  // MissingValue while its counts are 0. Type 5 is expected to answer as type 0 does, label
  // included.
  const SCase cases[] = {
      {0, 75.0f, 100.0f, 50.0f, 0.0f, MissingValue, "Data Recovery Rate (%)"},
      {1, 150.0f, 100.0f, 50.0f, 0.0f, 0.0f, "Valid Data Points"},
      {2, 200.0f, 100.0f, 100.0f, 100.0f, 0.0f, "Possible Data Points"},
      {5, 75.0f, 100.0f, 50.0f, 0.0f, MissingValue, "Data Recovery Rate (%)"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_iType);
    EXPECT_FLOAT_EQ(bin.GetValue(c.m_iType), c.m_fBin);
    EXPECT_FLOAT_EQ(bin.GetColumnValue(0, c.m_iType), c.m_fFirst);
    EXPECT_FLOAT_EQ(bin.GetColumnValue(1, c.m_iType), c.m_fSecond);
    EXPECT_FLOAT_EQ(bin.GetColumnValue(2, c.m_iType), c.m_fPastTheList);
    EXPECT_FLOAT_EQ(empty.GetValue(c.m_iType), c.m_fEmpty);
    EXPECT_EQ(GetDataRecoveryValueLabel(c.m_iType), c.m_sLabel);
  }
  EXPECT_EQ(bin.m_aColumns[1].m_kColumn, mast.Key("Dir"));
  EXPECT_EQ(bin.m_aColumns[1].m_sLabel, mast.m_frame.FindColumnByID("Dir")->GetLabel(false));
  // Entries but no possible points: no rate for any column.
  CVizadivaDataRecoveryBin unpossible = bin;
  unpossible.m_nPossibleDataPoints = 0;
  EXPECT_FLOAT_EQ(unpossible.GetColumnRecoveryRate(0), MissingValue);
  EXPECT_FLOAT_EQ(empty.GetColumnRecoveryRate(0), MissingValue);
}

TEST(DataRecoveryBin, ListsOfUnequalLengthAreRefused) {
  CDataRecoveryMast mast;
  // The bin arrives with two column entries, so the empty list below shows that a refused call
  // also drops the earlier ones, while the new total of 7 is still taken.
  CVizadivaDataRecoveryBin bin = HalfOfTheSecondColumn(mast);
  EXPECT_FALSE(bin.SetColumnCounts(7, {mast.m_frame.FindColumnByID("Spd80")}, {3, 4}));
  EXPECT_TRUE(bin.m_aColumns.empty());
  EXPECT_EQ(bin.m_nValidDataPoints, 7u);
}

TEST(DataRecoveryBase, CopiesKeepTheirOwnSettingsAndNoReceiver) {
  CDataRecoveryMast mast;
  CVizadivaDataRecovery unit;
  // Held here until the end of the test, so an expired receiver in the copy means that it was not
  // copied, not that it died.
  auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  unit.SetCallbackReceiver(receiver);
  unit.StoreSettings(mast.m_workbook, mast.Settings({"Spd80"}));
  // Set after StoreSettings, which would empty it again.
  unit.m_sHeightUnits = "m";
  const CVizadivaDataRecovery copy(unit);
  // Changing the original after the copy shows that the two do not share one settings object.
  unit.m_pSettings->m_akColumns.clear();
  ASSERT_NE(copy.m_pSettings, nullptr);
  EXPECT_EQ(copy.m_pSettings->m_akColumns.size(), 1u);
  EXPECT_EQ(copy.m_sFilterDescription, unit.m_sFilterDescription);
  EXPECT_EQ(copy.m_sHeightUnits, "m");
  EXPECT_TRUE(copy.GetReceiver().expired());
  // Storing again empties the height units.
  unit.StoreSettings(mast.m_workbook, mast.Settings({}));
  EXPECT_TRUE(unit.m_sHeightUnits.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
