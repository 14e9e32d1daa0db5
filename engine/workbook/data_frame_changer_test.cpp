/*
 * Exercises frame changers and column changers on one small frame of ten ten-minute steps, where
 * column 0 is a mean column and column 1 its statistic column, linked in both directions. The
 * frame changers used here are of kind 0, so what a test observes comes from the call itself and
 * not from finishing work at destruction. The last test turns to column changers, first on a
 * column outside any frame and then on a column of the frame.
 */
#include "engine/workbook/data_frame_changer.h"

#include <gtest/gtest.h>

#include "engine/modifications/append_settings.h"
#include "engine/modifications/data_frame.h"
#include "engine/modifications/data_frame_test_helpers.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/missing_value.h"
#include "engine/workbook/data_column_changer.h"

namespace aeolyx_engine_lib {
namespace {

// The test framework builds a new fixture for each test, so edits to the frame do not carry over.
class DataFrameChangerTest : public ::testing::Test {
 protected:
  DataFrameChangerTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 10);
    CDataColumn& mean = testing::AddColumn(m_frame, "WS80", 3, 1, 80.0f);
    CDataColumn& sd = testing::AddColumn(m_frame, "WS80SD", 3, 2, 80.0f);
    // Both references are still good here: the frame holds its columns by pointer, so adding the
    // second does not move the first.
    testing::Link(mean, sd, LINK_TO_STATISTIC);
    testing::Link(sd, mean, LINK_TO_MEAN);
  }

  CDataColumn& Column(std::size_t index) { return *m_frame.m_apColumns[index]; }

  CDataFrame m_frame;
};

TEST_F(DataFrameChangerTest, RegistersWhileItLivesAndPresentsTheFramesAxis) {
  {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    EXPECT_EQ(m_frame.m_spy.m_pActiveChanger, &changer);
    EXPECT_EQ(changer.GetChangerKind(), 0);
    EXPECT_EQ(changer.GetNumberOfTimeSteps(), 10);
    EXPECT_EQ(changer.GetStart(), m_frame.GetStart());
    EXPECT_EQ(changer.GetTimeStep(), testing::kTenMinutes);
    EXPECT_EQ(changer.GetColumn("WS80"), &Column(0));
    EXPECT_EQ(changer.GetColumn("ws80"), nullptr);
    EXPECT_EQ(changer.GetColumns().size(), 2u);
  }
  // The inner scope has ended the first changer, so the frame must be free again before the next
  // one registers.
  EXPECT_EQ(m_frame.m_spy.m_pActiveChanger, nullptr);
  CDataFrameChangerFlagDuringSession flagging(m_frame);
  EXPECT_EQ(flagging.GetChangerKind(), 0);
}

TEST_F(DataFrameChangerTest, AppendTimeSteps) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.AppendTimeSteps(0));
  // A call that appends nothing must not ask for a full clearing of the caches either.
  EXPECT_FALSE(changer.m_bValuesChangedOnFinish);
  EXPECT_EQ(m_frame.m_nTimeSteps, 10u);
  EXPECT_TRUE(changer.AppendTimeSteps(3));
  EXPECT_TRUE(changer.m_bValuesChangedOnFinish);
  EXPECT_EQ(m_frame.m_nTimeSteps, 13u);
  // Growth happens at the end: step 9, the last old one, keeps 1.0, while steps 10 to 12 hold the
  // missing value in both columns.
  for (const CDataColumn* column : changer.GetColumns()) {
    ASSERT_EQ(column->m_afValues.size(), 13u);
    EXPECT_EQ(column->m_afValues[9], 1.0f);
    for (std::size_t step = 10; step < 13; ++step) {
      EXPECT_EQ(column->m_afValues[step], MissingValue);
    }
  }
}

TEST_F(DataFrameChangerTest, VisibilityFollowsToStatisticColumns) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.SetVisibilityMode("nothing", 1));
  // Written directly, past the changer, so that the two columns disagree before the call.
  Column(1).m_eVisibility = EColumnVisibility::HIDDEN;
  // The mean column has the mode already; its statistic column does not.
  EXPECT_TRUE(changer.SetVisibilityMode("WS80", static_cast<std::int32_t>(EColumnVisibility::BY_DISPLAY_SETTINGS)));
  EXPECT_EQ(Column(1).m_eVisibility, EColumnVisibility::BY_DISPLAY_SETTINGS);
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
  // Both columns have the mode now, so the same call reports no change.
  EXPECT_FALSE(changer.SetVisibilityMode("WS80", static_cast<std::int32_t>(EColumnVisibility::BY_DISPLAY_SETTINGS)));
  // A statistic column alone.
  EXPECT_TRUE(changer.SetVisibilityMode("WS80SD", static_cast<std::int32_t>(EColumnVisibility::VISIBLE)));
  // A mode set on the statistic column does not travel up to its mean column.
  EXPECT_EQ(Column(0).m_eVisibility, EColumnVisibility::BY_DISPLAY_SETTINGS);
}

TEST_F(DataFrameChangerTest, AppendSettingsAreMadeOnce) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_EQ(m_frame.m_pAppendSettings, nullptr);
  SAeolyxAppendSettings& settings = changer.GetAppendSettings();
  // Serves as a mark: if the second request made new settings, the mark would be lost.
  settings.m_bFlag = true;
  EXPECT_EQ(&changer.GetAppendSettings(), m_frame.m_pAppendSettings.get());
  EXPECT_TRUE(changer.GetAppendSettings().m_bFlag);
}

TEST_F(DataFrameChangerTest, ColumnChangerOperations) {
  CDataColumn orphan;
  orphan.m_afValues = {1.0f};
  {
    CDataColumnChangerForOrphans changer(orphan);
    // The orphan starts with one value and has no frame whose step count must be met, so filling
    // may resize it to three.
    EXPECT_TRUE(changer.FillValues(3, 2.5f));
    EXPECT_TRUE(changer.SetHeight(40.0f));
    EXPECT_FALSE(changer.SetHeight(40.0f));
    EXPECT_TRUE(changer.SetSubtype(4));
    EXPECT_FALSE(changer.SetSubtype(4));
    EXPECT_TRUE(changer.SetColumnID("T40"));
  }
  EXPECT_EQ(orphan.m_afValues, (std::vector<float>{2.5f, 2.5f, 2.5f}));
  EXPECT_EQ(orphan.GetHeight(), 40.0f);
  EXPECT_EQ(orphan.m_iSubtype, 4);
  EXPECT_EQ(orphan.m_idColumn, "T40");

  // A frame's column keeps its values when the count misses a step.
  CDataColumnChangerForSettingDataPoints changer(Column(0));
  // Nine values do not fit ten steps: the call is refused as a whole and the old values stay.
  EXPECT_FALSE(changer.FillValues(9, 7.0f));
  EXPECT_EQ(Column(0).m_afValues, std::vector<float>(10, 1.0f));
  EXPECT_TRUE(changer.FillValues(10, 7.0f));
  EXPECT_EQ(Column(0).m_afValues, std::vector<float>(10, 7.0f));
}

}  // namespace
}  // namespace aeolyx_engine_lib
