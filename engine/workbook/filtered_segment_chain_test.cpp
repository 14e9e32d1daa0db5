/*
 * Checks the filtered steps on a frame of ten ten-minute steps starting at midnight, with gaps and
 * a flagged stretch placed so that each condition removes different steps. Expected segments have
 * inclusive ends. The tests go from the default filter through the data requirement and refused
 * filters to selections by month and hour.
 */
#include "engine/workbook/filtered_segment_chain.h"

#include <gtest/gtest.h>

#include "engine/modifications/data_frame_test_helpers.h"
#include "engine/timeseries/filter_criteria.h"
#include "engine/timeseries/flag.h"
#include "engine/timeseries/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::T;
using Segments = std::vector<CSegment>;

class FilteredChain : public ::testing::Test {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2020-01-01T00:00", aeolyx_engine_lib::testing::kTenMinutes, 10);
    CDataColumn& a = AddColumn(m_frame, "A", 3, 1);
    CDataColumn& b = AddColumn(m_frame, "B", 3, 1);
    // The gaps lie at different steps, so a result shows which column's values were consulted.
    a.m_afValues[2] = MissingValue;
    b.m_afValues[7] = MissingValue;
    CFlag excluded;
    excluded.m_sFlagID = "Icing";
    // Leaving the flag out of calculations is what makes the default flag criterion drop steps 4
    // and 5 of A.
    excluded.m_bIncludeInCalculations = false;
    m_frame.m_flagManager.AddFlagIfNew(excluded);
    a.m_flaggedSegments.SetChain("Icing", CSegmentChain(m_frame, CSegment(4, 5)));
  }
  CSegmentChain Chain(const std::vector<std::string>& ids, const CFilterCriteria& filter) const {
    return GetFilteredSegmentChain(m_frame, ids, filter);
  }
  CDataFrame m_frame;
};

TEST_F(FilteredChain, ValuesFlagsAndPeriod) {
  const CFilterCriteria filter(m_frame);
  // Of steps 0 to 9, the gap takes 2 and the flag takes 4 and 5.
  EXPECT_EQ(Chain({"A"}, filter).GetSegments(), (Segments{{0, 1}, {3, 3}, {6, 9}}));
  // B carries no flag, yet 4 and 5 are gone: by default a step must pass the flags in all named
  // columns. B's gap also takes 7.
  EXPECT_EQ(Chain({"A", "B"}, filter).GetSegments(), (Segments{{0, 1}, {3, 3}, {6, 6}, {8, 9}}));
  EXPECT_EQ(Chain({"B"}, filter).GetSegments(), (Segments{{0, 6}, {8, 9}}));
  EXPECT_EQ(Chain({"unknown"}, filter).GetNumberOfTimeSteps(), 10);  // the period alone
  CFilterCriteria period(m_frame);
  // The end is exclusive: 00:30 is step 3, while 01:10 would be step 7, so steps 3 to 6 remain.
  period.GetTimeCriterionForChange().RestrictToDateRange(CDateRange(T("2020-01-01T00:30"), T("2020-01-01T01:10")));
  EXPECT_EQ(Chain({"B"}, period).GetSegments(), (Segments{{3, 6}}));
  // B has a gap at step 7 anyway, so the period is counted alone to prove where it ends.
  EXPECT_EQ(GetFilterPeriodSegmentChain(m_frame, period).GetNumberOfTimeSteps(), 4);
}

TEST_F(FilteredChain, DataRequirement) {
  CFilterCriteria filter(m_frame);
  // With flags off, the data requirement alone decides what is removed.
  filter.m_flagCriterion.m_bApply = false;
  filter.m_iDataRequirement = CFilterCriteria::MISSING_VALUES;
  EXPECT_EQ(Chain({"A"}, filter).GetSegments(), (Segments{{2, 2}}));
  filter.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  EXPECT_EQ(Chain({"A"}, filter).GetNumberOfTimeSteps(), 10);
  EXPECT_EQ(GetFilteredSegmentChainForColumn(*m_frame.FindColumnByID("A"), filter).GetNumberOfTimeSteps(), 10);
}

TEST_F(FilteredChain, ConditionsThisFrameCannotEvaluateGiveNoSteps) {
  CFilterCriteria data(m_frame);
  data.AddDataCriterionAtLeast(m_frame.FindColumnByID("B")->GetTriKey(), 0.5f);
  EXPECT_FALSE(CanEvaluateFilterOnFrame(m_frame, data));
  EXPECT_TRUE(Chain({"A"}, data).IsEmpty());
  CFilterCriteria hourly(m_frame);
  // The start is the same but the step is one hour in microseconds, so the filter's grid does not
  // fit the ten-minute frame.
  hourly.SetTimeContext(CTimeContext(T("2020-01-01T00:00"), 3'600'000'000));
  EXPECT_TRUE(Chain({"A"}, hourly).IsEmpty());
  // The counterpart: a plain filter made for the frame is accepted, so the refusals above come
  // from the added conditions.
  EXPECT_TRUE(CanEvaluateFilterOnFrame(m_frame, CFilterCriteria(m_frame)));
}

TEST_F(FilteredChain, TimeSelectionsNarrowThePeriod) {
  CFilterCriteria january(m_frame);
  january.GetTimeCriterionForChange().SetMonth(1);
  EXPECT_TRUE(CanEvaluateFilterOnFrame(m_frame, january));
  // The whole grid lies on 1 January, so the month removes nothing and the default result returns.
  EXPECT_EQ(Chain({"A"}, january).GetSegments(), (Segments{{0, 1}, {3, 3}, {6, 9}}));
  CFilterCriteria february(m_frame);
  february.GetTimeCriterionForChange().SetMonth(2);
  EXPECT_TRUE(Chain({"A"}, february).IsEmpty());
  // The period itself is empty, so neither flags nor gaps caused the empty result above.
  EXPECT_TRUE(GetFilterPeriodSegmentChain(m_frame, february).IsEmpty());
  CFilterCriteria hour(m_frame);
  hour.GetTimeCriterionForChange().SetHour(1);
  // The grid ends at 01:40, so at most steps 6 to 9 can fall in this hour.
  const std::int64_t steps = GetFilterPeriodSegmentChain(m_frame, hour).GetNumberOfTimeSteps();
  EXPECT_GT(steps, 0);  // the steps of 01:00 to 02:00, not the whole period
  EXPECT_LT(steps, 10);
}

}  // namespace
