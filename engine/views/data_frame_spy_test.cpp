/*
 * Tests the view's append links, its caches and its background statistics job. Cache tests compare
 * pointers before and after ClearCaches: what was handed out as a shared pointer must outlive the
 * clear, and what was handed out as a reference must not be used afterwards. The job tests run the
 * cycle of starting, then waiting or stopping, and tell the two apart by whether a result is left
 * to take. A last test changes values through the column changer and checks that kept statistics
 * are not served again.
 */
#include "engine/views/data_frame_spy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <thread>

#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/frame/time_series_helper.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Reduces links to their master IDs in link order, so that a whole set compares in one line; an
// empty ID stands for an appended column without a partner.
std::vector<std::string> Masters(const std::vector<SDataColumnLink>& links) {
  std::vector<std::string> ids;
  for (const SDataColumnLink& link : links) {
    ids.push_back(link.m_idMasterColumn);
  }
  return ids;
}

class AppendLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetGrid(m_appended, "2020-01-01T00:00", testing::kTenMinutes, 2);
    testing::SetGrid(m_master, "2020-01-01T00:00", testing::kTenMinutes, 2);
    // The master shares WA and WC with the appended frame, in another order, and has WX besides.
    // Matching by position and by ID therefore give different links.
    for (const char* id : {"WA", "WB", "WC", "WD", "WE"}) {
      AddColumn(m_appended, id, 3, 1);
    }
    for (const char* id : {"WC", "WX", "WA"}) {
      AddColumn(m_master, id, 3, 1);
    }
  }
  CDataFrame m_appended;
  CDataFrame m_master;
};

TEST_F(AppendLinks, ReadyMadeLinks) {
  const CDataFrameSpy& spy = m_appended.GetSpy();
  // Columns are paired by position, whatever their IDs. The master has three, so the last two of
  // the five links stay empty.
  const std::vector<SDataColumnLink> across = spy.MakeStraightAcrossLinks(m_master);
  ASSERT_EQ(across.size(), 5u);
  EXPECT_EQ(across[0].m_idAppendedColumn, "WA");
  EXPECT_EQ(Masters(across), (std::vector<std::string>{"WC", "WX", "WA", "", ""}));
  EXPECT_EQ(Masters(spy.MakeIgnoreLinks()), std::vector<std::string>(5, ""));
  EXPECT_EQ(Masters(spy.MakeLinksByColumnID(m_master)), (std::vector<std::string>{"WA", "", "WC", "", ""}));
  // WB is free in the master and keeps its name. WA is taken there, so it gets the unique ID that
  // the master itself would make.
  const std::vector<std::string> fresh = Masters(spy.MakeLinksToNewColumns(m_master));
  EXPECT_EQ(fresh[1], "WB");
  EXPECT_NE(fresh[0], "WA");  // taken in the master
  EXPECT_EQ(fresh[0], m_master.MakeUniqueColumnID("WA"));
}

}  // namespace
}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// A frame of `columns` speed columns over `steps` ten-minute steps.
void FillFrame(CDataFrame& frame, std::size_t columns, std::uint64_t steps) {
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, steps);
  for (std::size_t i = 0; i < columns; ++i) {
    // Heights rise in steps of 10 m: WS0 at 10 m, WS1 at 20 m and so on.
    AddColumn(frame, "WS" + std::to_string(i), 3, 1, 10.0f * static_cast<float>(i + 1));
  }
}

TEST(DataFrameSpyStructure, NewViewAndPalette) {
  CDataFrame frame;
  const CDataFrameSpy& spy = frame.GetSpy();
  EXPECT_EQ(spy.m_iPaletteCursor, -1);
  // The colour is stored with blue in the high byte and red in the low one: 0xFF, 0xA3, 0xF0 reads
  // back as red 240, green 163, blue 255.
  EXPECT_EQ(spy.m_aPalette.front(), 0xFFA3F0u);  // 240, 163, 255
  EXPECT_EQ(spy.m_aPalette.back(), 0x0550FFu);
  EXPECT_EQ(spy.m_pActiveChanger, nullptr);
  EXPECT_FALSE(frame.GetLinksChecked());
}

TEST(DataFrameSpyStructure, ClearingCachesNeverFreesAHelperInUse) {
  CDataFrame frame;
  FillFrame(frame, 1, 48);
  frame.GetSpy().ClearCaches();  // nothing built yet
  // Holding the shared pointer is what keeps this helper alive; the view gives up its own share at
  // the next clear.
  const std::shared_ptr<CTimeSeriesHelper> held = frame.GetSpy().GetTimeSeriesHelper();
  frame.GetSpy().ClearCaches();
  // The second clear in a row finds nothing built and must pass just as quietly as the one before
  // the first use.
  frame.GetSpy().ClearCaches();
  // The reader's helper stays whole; the view builds a new one.
  EXPECT_EQ(held->GetSeries().GetNumberOfTimeSteps(), 48);
  EXPECT_NE(frame.GetSpy().GetTimeSeriesHelper(), held);
}

TEST(DataFrameSpyStructure, DerivedColumnCachesLiveUntilTheCachesAreCleared) {
  CDataFrame frame;
  FillFrame(frame, 1, 48);
  CGingerbreadColumnContainer* first[2] = {nullptr, nullptr};
  // Both threads may arrive before a container exists. Each writes its own array slot, and the
  // slots are read only after the joins.
  std::thread a([&] { first[0] = &frame.GetSpy().GetGingerbreadColumnContainer(); });
  std::thread b([&] { first[1] = &frame.GetSpy().GetGingerbreadColumnContainer(); });
  a.join();
  b.join();
  EXPECT_EQ(first[0], first[1]);  // two first readers share one container
  EXPECT_EQ(first[0]->GetDataFrame(), &frame);
  EXPECT_TRUE(first[0]->GetShearEntries().empty());
  EXPECT_TRUE(first[0]->GetPowerLawEntries().empty());
  EXPECT_TRUE(first[0]->GetVeerEntries().empty());

  std::deque<CDataColumn>& pcv = frame.GetSpy().GetPCVColumnCache();
  // `shear` stays valid through the next emplace_back because a deque does not move its elements
  // when it grows at an end; a vector could. The clear below ends the reference.
  CDataColumn& shear = pcv.emplace_back();
  shear.GetIDForWriting(TestWriteKey()) = "PCV_Shear";
  pcv.emplace_back().GetIDForWriting(TestWriteKey()) = "PCV_Veer";
  EXPECT_EQ(&frame.GetSpy().GetPCVColumnCache().front(), &shear);  // an added column moves no other
  frame.GetSpy().ClearCaches();
  EXPECT_TRUE(frame.GetSpy().GetPCVColumnCache().empty());
  EXPECT_TRUE(frame.GetSpy().GetGingerbreadColumnContainer().GetShearEntries().empty());
}

TEST(DataFrameSpyStructure, ShearProfileCompositeIsMadeOnceAndDroppedWithTheCaches) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  AddColumn(frame, "WS40", 3, 1, 40.0f).GetValuesForWriting(TestWriteKey()) = {5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f};
  AddColumn(frame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {6.0f, 6.0f, 6.0f, 6.0f, 6.0f, 6.0f};
  std::shared_ptr<const CVizadivaWindShearProfileComposite> first[2];
  // The view builds the composite under a mutex, so the thread that comes second waits and
  // receives the one already made.
  std::thread a([&] { first[0] = frame.GetSpy().GetShearProfileComposite(); });
  std::thread b([&] { first[1] = frame.GetSpy().GetShearProfileComposite(); });
  a.join();
  b.join();
  ASSERT_NE(first[0], nullptr);
  EXPECT_EQ(first[0], first[1]);  // two first readers share one composite
  // The model used for the composite was a local default, so the frame must still have none of its
  // own.
  EXPECT_EQ(frame.GetExistingShearModel(), nullptr);  // the view never changes the frame
  ASSERT_EQ(first[0]->GetLayers().size(), 1u);
  // Two heights make one layer. Its exponent is ln(6/5) / ln(80/40), about 0.263.
  EXPECT_NEAR(first[0]->GetLayerExponent(0), std::log(6.0f / 5.0f) / std::log(2.0f), 1e-4f);
  EXPECT_FLOAT_EQ(first[0]->GetSpeedAtHeight(80.0f), 6.0f);

  frame.GetSpy().ClearCaches();
  // The reader's composite stays whole; the view makes a new one.
  EXPECT_FLOAT_EQ(first[0]->GetSpeedAtHeight(80.0f), 6.0f);
  // `first` still holds the old composite, so the new one cannot come to lie at the same address
  // and the comparison is meaningful.
  EXPECT_NE(frame.GetSpy().GetShearProfileComposite(), first[0]);
}

TEST(DataFrameSpyBackground, FillsEveryColumnsStatistics) {
  CDataFrame frame;
  FillFrame(frame, 3, 144);
  // One of WS1's 144 values goes missing before the job starts, which gives the 143 counted below,
  // out of 144 possible steps.
  frame.FindColumnByID("WS1")->GetValuesForWriting(TestWriteKey())[5] = MissingValue;
  frame.GetSpy().StartBackgroundWork();
  frame.GetSpy().StopBackgroundWork();  // waits for the job
  // A job can be started again after a stop. This one is waited for instead, which hands over its
  // result.
  frame.GetSpy().StartBackgroundWork();
  const std::optional<task_manager::ETaskResults> result = frame.GetSpy().WaitForBackgroundWork();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, task_manager::TASK_RESULT_COMPLETED);
  // Waiting has already taken the result, and it can be taken once.
  EXPECT_FALSE(frame.GetSpy().TakeBackgroundResult().has_value());  // taken
  frame.GetSpy().StopBackgroundWork();                              // returns at once
  const CStatsDataColumn stats = frame.GetSpy().GetColumnStats("WS1", CFilterCriteria(frame), false);
  EXPECT_EQ(stats.m_nCount, 143u);
  EXPECT_EQ(stats.m_nPossibleTimeSteps, 144u);
  EXPECT_FLOAT_EQ(stats.m_fMean, 1.0f);
}

TEST(DataFrameSpyBackground, StopWaitsForTheJobAndDropsItsResult) {
  CDataFrame frame;
  // 52,560 ten-minute steps are 365 days; with 40 columns the job has enough work that the stop is
  // likely to come while it runs.
  FillFrame(frame, 40, 52'560);
  frame.GetSpy().StartBackgroundWork();
  frame.GetSpy().StopBackgroundWork();
  const std::optional<task_manager::ETaskResults> result = frame.GetSpy().TakeBackgroundResult();
  EXPECT_FALSE(result.has_value());  // stopped: the result was dropped
  // Clearing the frame stops a job first; the frame's destruction does too.
  frame.GetSpy().StartBackgroundWork();
  frame.StopAttachedWork();
  EXPECT_FALSE(frame.GetSpy().TakeBackgroundResult().has_value());
  // This job is left running on purpose, so that the frame goes out of scope while it may still be
  // at work.
  frame.GetSpy().StartBackgroundWork();
}

TEST(DataFrameSpyBackground, ReadersShareTheCachesWithTheJob) {
  CDataFrame frame;
  FillFrame(frame, 12, 4'000);
  frame.GetSpy().StartBackgroundWork();
  const CFilterCriteria filter(frame);
  // The loop asks for statistics and the time series helper while the job may be filling the same
  // caches. Every count must be complete, whichever side computed it.
  for (const CDataColumn* column : frame.GetColumns()) {
    EXPECT_EQ(frame.GetSpy().GetColumnStats(column->GetID(), filter, false).m_nCount, 4'000u);
    EXPECT_NE(frame.GetSpy().GetTimeSeriesHelper(), nullptr);
  }
  EXPECT_EQ(frame.GetSpy().WaitForBackgroundWork(), task_manager::TASK_RESULT_COMPLETED);
}

TEST(DataFrameSpyBackground, StatisticsOfUnknownColumnAreEmpty) {
  CDataFrame frame;
  FillFrame(frame, 1, 10);
  // An unknown ID is not an error: the count is 0 and the Weibull shape keeps the value 2.
  const CStatsDataColumn stats = frame.GetSpy().GetColumnStats("nope", CFilterCriteria(frame), true);
  EXPECT_EQ(stats.m_nCount, 0u);
  EXPECT_FLOAT_EQ(stats.m_Weibull.m_fK, 2.0f);
}

// Scaling through the column changer leaves missing and excluded values and
// drops the statistics the view kept.
TEST(FrameViewAfterChange, ScalingLeavesMissingAndExcludedValues) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Check", 0, true, true, ""));
  CDataColumn& column = AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1);
  column.GetValuesForWriting(TestWriteKey()) = {1.0f, MissingValue, 3.0f, 4.0f, 5.0f, 6.0f};
  // Steps 2 and 3 are excluded by "Icing" and keep 3 and 4. "Check" does not exclude, so step 4 is
  // scaled from 5 to 10.
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(2, 3)));
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Check", CSegmentChain(frame, CSegment(4, 4)));
  // The filter covers step 5 alone, so the mean is simply that value: 6 before the scaling and 12
  // after it.
  const CFilterCriteria all(CSegmentChain(frame, CSegment(5, 5)));
  // This first query is needed to make the view keep a figure; without it the last check could not
  // tell a dropped result from one never stored.
  EXPECT_EQ(frame.GetSpy().GetColumnStats("WS", all, false).m_fMean, 6.0f);
  CDataColumnChangerForConfigChanges(column).ScaleUsableValues(2.0f);
  EXPECT_EQ(column.GetValues(), (std::vector<float>{2.0f, MissingValue, 3.0f, 4.0f, 10.0f, 12.0f}));
  // Statistics kept from before are not read again.
  EXPECT_EQ(frame.GetSpy().GetColumnStats("WS", all, false).m_fMean, 12.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
