/*
 * Checks which time steps pass a filter, by building small frames and workbooks whose missing
 * values, flags and grids are known and comparing the resulting segments with step numbers worked
 * out by hand. The first fixture is a lone frame, so a filter it cannot evaluate must end in an
 * empty chain. The later tests use workbooks, where the same filters are routed to other datasets
 * or to frames on another grid. Two further concerns run through the tests: possible steps must
 * not depend on flags, and evaluation from several threads must give the answers of one thread.
 */
#include "engine/model/filters/filtered_segment_chain.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/time/time_grid.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing_support::T;
using Segments = std::vector<CSegment>;

// A frame of ten ten-minute steps from 00:00 that belongs to no dataset, so nothing can be routed
// elsewhere. Column A misses step 2 and has steps 4 and 5 flagged; column B misses step 7 and
// carries no flag. The segments expected in the tests follow from these four steps.
class FilteredChain : public ::testing::Test {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2020-01-01T00:00", aeolyx_engine_lib::testing::kTenMinutes, 10);
    CDataColumn& a = AddColumn(m_frame, "A", 3, 1);
    CDataColumn& b = AddColumn(m_frame, "B", 3, 1);
    a.GetValuesForWriting(TestWriteKey())[2] = MissingValue;
    b.GetValuesForWriting(TestWriteKey())[7] = MissingValue;
    CFlag excluded;
    excluded.m_sFlagID = "Icing";
    // This switch is what makes a filter built from the frame leave out the flagged steps; the
    // flag must be registered before such a filter is constructed.
    excluded.m_bIncludeInCalculations = false;
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(excluded);
    a.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(4, 5)));
  }
  CSegmentChain Chain(const std::vector<std::string>& ids, const CFilterCriteria& filter) const {
    return GetFilteredSegmentChain(m_frame, ids, filter);
  }
  CDataFrame m_frame;
};

// The defaults of a filter built from the frame are at work here: excluded flags are left out and
// the analysed columns must hold data.
TEST_F(FilteredChain, ValuesFlagsAndPeriod) {
  const CFilterCriteria filter(m_frame);
  // Ten steps less the missing step 2 and the flagged steps 4 and 5.
  EXPECT_EQ(Chain({"A"}, filter).GetSegments(), (Segments{{0, 1}, {3, 3}, {6, 9}}));
  // With both columns a step must pass in each, so B's missing step 7 goes too and splits the last
  // segment.
  EXPECT_EQ(Chain({"A", "B"}, filter).GetSegments(), (Segments{{0, 1}, {3, 3}, {6, 6}, {8, 9}}));
  EXPECT_EQ(Chain({"B"}, filter).GetSegments(), (Segments{{0, 6}, {8, 9}}));
  EXPECT_EQ(Chain({"unknown"}, filter).GetNumberOfTimeSteps(), 10);  // the period alone
  CFilterCriteria period(m_frame);
  // The end of the range is exclusive: steps 3 to 6 start at 00:30, 00:40, 00:50 and 01:00, while
  // step 7 starts at 01:10 and stays out. B's gap at step 7 therefore does not show in the result.
  period.GetTimeCriterionForChange().RestrictToDateRange(CDateRange(T("2020-01-01T00:30"), T("2020-01-01T01:10")));
  EXPECT_EQ(Chain({"B"}, period).GetSegments(), (Segments{{3, 6}}));
  EXPECT_EQ(GetFilterPeriodSegmentChain(m_frame, period).GetNumberOfTimeSteps(), 4);
}

TEST_F(FilteredChain, DataRequirement) {
  CFilterCriteria filter(m_frame);
  // Flags are switched off so that the data requirement alone decides. With them on, steps 4 and 5
  // of A would be lacking from the ten steps expected without a requirement.
  filter.m_flagCriterion.m_bApply = false;
  filter.m_iDataRequirement = CFilterCriteria::MISSING_VALUES;
  // The requirement is turned round: a step passes because A has no value there.
  EXPECT_EQ(Chain({"A"}, filter).GetSegments(), (Segments{{2, 2}}));
  filter.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  EXPECT_EQ(Chain({"A"}, filter).GetNumberOfTimeSteps(), 10);
  EXPECT_EQ(GetFilteredSegmentChainForColumn(*m_frame.FindColumnByID("A"), filter).GetNumberOfTimeSteps(), 10);
}

TEST_F(FilteredChain, FiltersThisFrameCannotEvaluateGiveNoSteps) {
  // Another grid, with no dataset to take the frame on that grid from.
  CFilterCriteria hourly(m_frame);
  // The grid starts with the frame, but its step is an hour, so the frame's ten-minute steps
  // cannot be counted on it.
  hourly.SetTimeContext(CTimeContext(T("2020-01-01T00:00"), 3'600'000'000));
  EXPECT_EQ(GetFilterRouteForFrame(m_frame, hourly), EFilterRoute::OTHER_GRID);
  EXPECT_TRUE(Chain({"A"}, hourly).IsEmpty());
  // A column of another dataset, with no workbook to find it in.
  CFilterCriteria elsewhere(m_frame);
  // The key names a dataset the frame does not belong to. Dropping the condition would pass steps
  // it might have rejected, so the whole result is empty.
  elsewhere.AddDataCriterionAtLeast(TriKey("Other", "", "B"), 0.5f);
  EXPECT_EQ(GetFilterRouteForFrame(m_frame, elsewhere), EFilterRoute::COLUMNS_ELSEWHERE);
  EXPECT_TRUE(Chain({"A"}, elsewhere).IsEmpty());
  EXPECT_EQ(GetFilterRouteForFrame(m_frame, CFilterCriteria(m_frame)), EFilterRoute::NONE);
}

TEST_F(FilteredChain, TimeSelectionsNarrowThePeriod) {
  CFilterCriteria january(m_frame);
  // The frame lies on 1 January, so this selection takes nothing away and the result is that of
  // the default filter.
  january.GetTimeCriterionForChange().SetMonth(1);
  EXPECT_EQ(GetFilterRouteForFrame(m_frame, january), EFilterRoute::NONE);
  EXPECT_EQ(Chain({"A"}, january).GetSegments(), (Segments{{0, 1}, {3, 3}, {6, 9}}));
  CFilterCriteria february(m_frame);
  february.GetTimeCriterionForChange().SetMonth(2);
  EXPECT_TRUE(Chain({"A"}, february).IsEmpty());
  // The period itself is already empty, before columns, flags or data come into play.
  EXPECT_TRUE(GetFilterPeriodSegmentChain(m_frame, february).IsEmpty());
  CFilterCriteria hour(m_frame);
  // The last of the ten steps starts at 01:30, so only the steps from 01:00 on, 6 to 9, can fall
  // into this hour.
  hour.GetTimeCriterionForChange().SetHour(1);
  const std::int64_t steps = GetFilterPeriodSegmentChain(m_frame, hour).GetNumberOfTimeSteps();
  EXPECT_GT(steps, 0);  // the steps of 01:00 to 02:00, not the whole period
  EXPECT_LT(steps, 10);
  // The frame's steps lie on a Wednesday: the weekend group keeps none of
  // them, the group of Monday to Friday all of them.
  CFilterCriteria weekends(m_frame);
  weekends.GetTimeCriterionForChange().m_iWeekday = CFilterCriterionTime::kWeekendsGroup;
  EXPECT_TRUE(GetFilterPeriodSegmentChain(m_frame, weekends).IsEmpty());
  EXPECT_TRUE(Chain({"A"}, weekends).IsEmpty());
  CFilterCriteria weekdays(m_frame);
  weekdays.GetTimeCriterionForChange().m_iWeekday = CFilterCriterionTime::kWeekdaysGroup;
  EXPECT_EQ(GetFilterPeriodSegmentChain(m_frame, weekdays).GetNumberOfTimeSteps(), 10);
}

// The column's steps derived from the frame's agree with both evaluated
// apart, whichever filter part narrows them or sends them another way.
TEST_F(FilteredChain, FrameAndColumnStepsTogether) {
  // Starts from the frame's default filter and applies one change, so that each row of the table
  // shows just what sets it apart.
  const auto with = [this](const std::function<void(CFilterCriteria&)>& change) {
    CFilterCriteria filter(m_frame);
    change(filter);
    return filter;
  };
  const struct {
    const char* name;
    CFilterCriteria filter;
  } cases[] = {
      {"default", CFilterCriteria(m_frame)},
      {"no flags", with([](CFilterCriteria& f) { f.m_flagCriterion.m_bApply = false; })},
      {"missing values", with([](CFilterCriteria& f) { f.m_iDataRequirement = CFilterCriteria::MISSING_VALUES; })},
      {"no requirement", with([](CFilterCriteria& f) { f.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT; })},
      {"period", with([](CFilterCriteria& f) {
         f.GetTimeCriterionForChange().RestrictToDateRange(CDateRange(T("2020-01-01T00:30"), T("2020-01-01T01:10")));
       })},
      {"own chain", with([this](CFilterCriteria& f) { f.SetSegmentChain(CSegmentChain(m_frame, CSegment(1, 4))); })},
      {"value condition", with([this](CFilterCriteria& f) {
         // A value condition rules out deriving the column's steps from the frame's, so this row
         // covers the way where both are evaluated apart.
         f.AddDataCriterionAtLeast(m_frame.FindColumnByID("A")->GetTriKey(), 0.5f);
       })},
      {"another grid", with([](CFilterCriteria& f) {
         // The lone frame has no dataset to supply an hourly frame, so both results have to be
         // empty here too.
         f.SetTimeContext(CTimeContext(T("2020-01-01T00:00"), 3'600'000'000));
       })},
  };
  for (const auto& c : cases) {
    // A has a gap and flagged steps, B only a gap, so the narrowing by flags is tested with and
    // without anything to remove.
    for (const char* id : {"A", "B"}) {
      const CDataColumn& column = *m_frame.FindColumnByID(id);
      CSegmentChain frameSteps;
      CSegmentChain columnSteps;
      GetFilteredSegmentChainsForFrameAndColumn(column, c.filter, frameSteps, columnSteps);
      // The reference for the frame's half is the filter evaluated for an empty column list.
      EXPECT_TRUE(frameSteps == GetFilteredSegmentChain(m_frame, {}, c.filter)) << c.name << " " << id;
      EXPECT_TRUE(columnSteps == GetFilteredSegmentChainForColumn(column, c.filter)) << c.name << " " << id;
    }
  }
  CSegmentChain frameSteps;
  CSegmentChain columnSteps;
  // The comparisons above would also hold if both sides were wrong in the same way, so the default
  // filter is checked against fixed numbers as well.
  GetFilteredSegmentChainsForFrameAndColumn(*m_frame.FindColumnByID("A"), CFilterCriteria(m_frame), frameSteps,
                                            columnSteps);
  EXPECT_EQ(frameSteps.GetNumberOfTimeSteps(), 10);
  EXPECT_EQ(columnSteps.GetSegments(), (Segments{{0, 1}, {3, 3}, {6, 9}}));
}

// A flag selection decides which steps are valid, never which are possible:
// the possible steps are those of the period and the value condition,
// whatever flags are chosen, and the column keeps those its flags pass.
TEST_F(FilteredChain, FlagsLeaveThePossibleSteps) {
  const TriKey a = m_frame.FindColumnByID("A")->GetTriKey();
  // Each row selects flags, may add the condition A >= 0.5 and gives the two expected results. The
  // condition lowers the possible steps from 10 to 9 because A has no value at step 2; the
  // selected flags change only the column's segments.
  const struct {
    const char* name;
    std::set<std::string> flags;
    bool condition;
    std::int64_t possible;  // the frame's 10 steps, 9 of them with A >= 0.5
    Segments columnA;
  } cases[] = {
      {"a flag no column carries", {"No such flag"}, false, 10, {}},
      {"a flag no column carries under a condition", {"No such flag"}, true, 9, {}},
      {"no flag at all under a condition", {}, true, 9, {}},
      {"the flag A carries under a condition", {"Icing"}, true, 9, {{4, 5}}},
  };
  for (const auto& c : cases) {
    CFilterCriteria filter(m_frame);
    // Replaces the default, which excludes flags, by a selection: now a step passes when it
    // carries one of the named flags. An empty selection or an unknown flag thus passes no step of
    // A, and Icing passes steps 4 and 5.
    filter.m_flagCriterion = CFilterCriterionFlag(c.flags);
    if (c.condition) {
      filter.AddDataCriterionAtLeast(a, 0.5f);
    }
    EXPECT_EQ(GetPossibleStepsChain(m_frame, filter).GetNumberOfTimeSteps(), c.possible) << c.name;
    CSegmentChain frameSteps;
    CSegmentChain columnSteps;
    // The joint call must keep the frame's possible steps even where the column ends up with none,
    // otherwise recovery would be worked out over too few steps.
    GetFilteredSegmentChainsForFrameAndColumn(*m_frame.FindColumnByID("A"), filter, frameSteps, columnSteps);
    EXPECT_EQ(frameSteps.GetNumberOfTimeSteps(), c.possible) << c.name;
    EXPECT_EQ(columnSteps.GetSegments(), c.columnA) << c.name;
  }
}

}  // namespace

namespace {

using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::kTenMinutes;

// Two datasets on one grid: a mast with an excluded flag on its speed and a
// lidar whose speed misses values.
class WorkbookFilteredChain : public ::testing::Test {
 protected:
  void SetUp() override {
    // The raw pointers stay usable for the whole test because the workbook's datasets own the
    // frames; a frame does not move when another dataset is added.
    m_pMast = AddDataset(m_workbook, "Mast", "2020-01-01T00:00", 10).m_pDataFrame.get();
    m_pLidar = AddDataset(m_workbook, "Lidar", "2020-01-01T00:00", 10).m_pDataFrame.get();
    CFlag icing;
    icing.m_sFlagID = "Icing";
    icing.m_bIncludeInCalculations = false;
    m_pMast->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
    CDataColumn& mast = AddColumn(*m_pMast, "WS", 3, 1);
    // The mast's flag covers steps 0 and 1. Together with the gap at step 9 in both columns and
    // the lidar's own gap at step 4, each reason to drop a step has its own place and can be told
    // apart in the results.
    mast.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(*m_pMast, CSegment(0, 1)));
    mast.GetValuesForWriting(TestWriteKey())[9] = MissingValue;
    CDataColumn& lidar = AddColumn(*m_pLidar, "WS", 3, 1);
    lidar.GetValuesForWriting(TestWriteKey())[4] = MissingValue;
    lidar.GetValuesForWriting(TestWriteKey())[9] = MissingValue;
  }
  CFilterCriteria Filter() const {
    CFilterCriteria filter(m_workbook);
    // Inserted by hand, so the tests do not depend on which flags the constructor collects from
    // the workbook; inserting an ID already there changes nothing.
    filter.m_flagCriterion.m_setExcludedFlagIDs.insert("Icing");
    return filter;
  }
  CWorkbook m_workbook;
  CDataFrame* m_pMast = nullptr;
  CDataFrame* m_pLidar = nullptr;
  const TriKey m_kMast{"Mast", "", "WS"};
  const TriKey m_kLidar{"Lidar", "", "WS"};
};

// One filter is changed step by step, so every expectation builds on the settings before it.
TEST_F(WorkbookFilteredChain, FlagsAndDataRequirementOverDatasets) {
  CFilterCriteria filter = Filter();
  // Steps 0 and 1 fail on the mast's flag, step 4 on the lidar's gap, step 9 on both gaps.
  EXPECT_EQ(GetFilteredSegmentChainForKeys(m_workbook, {m_kMast, m_kLidar}, filter).GetSegments(),
            (Segments{{2, 3}, {5, 8}}));
  // Steps 0 and 1 come back, since the lidar has no flag there. The data requirement is untouched
  // by this switch and still asks for a value in both columns, so 4 and 9 stay out.
  filter.m_flagCriterion.m_bAllColumns = false;  // passing the flags in the lidar is enough
  EXPECT_EQ(GetFilteredSegmentChainForKeys(m_workbook, {m_kMast, m_kLidar}, filter).GetSegments(),
            (Segments{{0, 3}, {5, 8}}));
  filter.m_iDataRequirement = CFilterCriteria::MISSING_VALUES;  // missing in both
  // Step 4 is missing in the lidar alone and does not count.
  EXPECT_EQ(GetFilteredSegmentChainForKeys(m_workbook, {m_kMast, m_kLidar}, filter).GetSegments(),
            (Segments{{9, 9}}));
  filter.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  // All ten steps pass because the lidar carries no flag and one passing column is still enough.
  EXPECT_EQ(GetFilteredSegmentChainForKeys(m_workbook, {m_kMast, m_kLidar}, filter).GetNumberOfTimeSteps(), 10);
  // No key: the period of the first dataset's grid.
  EXPECT_EQ(GetFilteredSegmentChainForKeys(m_workbook, {}, filter).GetNumberOfTimeSteps(), 10);
}

// One key that finds nothing spoils the whole result, although the mast's key is good. The lack of
// a time grid lets a caller tell this apart from a filter that merely passed no step.
TEST_F(WorkbookFilteredChain, KeyOfNoDatasetGivesAChainWithoutGrid) {
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(m_workbook, {m_kMast, TriKey("None", "", "WS")}, Filter());
  EXPECT_TRUE(chain.IsEmpty());
  EXPECT_FALSE(chain.HasTimeGrid());
}

TEST_F(WorkbookFilteredChain, RequiredColumnsOfAnotherDatasetCount) {
  CFilterCriteria filter = Filter();
  filter.SetRequiredValidDataColumn(m_kLidar);
  // The mast's speed alone would give steps 2 to 8; the required lidar column takes step 4 out.
  // The analysed column list stays the mast's.
  EXPECT_EQ(GetFilteredSegmentChain(*m_pMast, {"WS"}, filter).GetSegments(), (Segments{{2, 3}, {5, 8}}));
  // Through one column: the lidar's column is not there, so the workbook.
  EXPECT_EQ(GetFilteredSegmentChainForColumn(*m_pMast->FindColumnByID("WS"), filter).GetSegments(),
            (Segments{{2, 3}, {5, 8}}));
  // The columns form does not go on to the workbook. It gives an empty chain as soon as a route is
  // reported, so a caller has to ask for the route first or use another entry point.
  EXPECT_TRUE(GetFilteredSegmentChainForColumns({m_pMast->FindColumnByID("WS")}, filter).IsEmpty());
}

// Checks the reason reported for each kind of column list and filter. The columns are judged as
// well as the filter: the same plain filter gives three different routes depending on the list it
// is paired with, and none for a single good column.
TEST_F(WorkbookFilteredChain, RoutesForColumns) {
  CDataColumn* mast = m_pMast->FindColumnByID("WS");
  CDataColumn* lidar = m_pLidar->FindColumnByID("WS");
  // Belongs to no frame, so there is no grid on which its steps could be counted.
  CDataColumn orphan;
  CFilterCriteria plain = Filter();
  CFilterCriteria hourly = Filter();
  hourly.SetTimeContext(CTimeContext(T("2020-01-01T00:00"), 6 * kTenMinutes));
  CFilterCriteria foreignChain = Filter();
  foreignChain.SetSegmentChain(CSegmentChain(CTimeContext(T("2020-01-01T00:05"), kTenMinutes), CSegment(0, 3)));
  CFilterCriteria veer = Filter();
  // The limit is set for a dataset as a whole and not for a column, and is reported as a column
  // that is elsewhere.
  veer.SetDatasetVeerLimit("Lidar", 3.0f);
  CFilterCriteria required = Filter();
  required.SetRequiredValidDataColumn(m_kLidar);
  // The filters are held by pointer, so the filters above must outlive the table.
  const struct {
    std::vector<CDataColumn*> columns;
    const CFilterCriteria* filter;
    EFilterRoute route;
  } cases[] = {
      {{}, &plain, EFilterRoute::NO_COLUMNS},
      {{mast, lidar}, &plain, EFilterRoute::SEVERAL_FRAMES},
      {{mast, nullptr}, &plain, EFilterRoute::SEVERAL_FRAMES},
      {{&orphan}, &plain, EFilterRoute::SEVERAL_FRAMES},
      {{mast}, &veer, EFilterRoute::COLUMNS_ELSEWHERE},
      {{mast}, &plain, EFilterRoute::NONE},
      {{mast}, &hourly, EFilterRoute::OTHER_GRID},
      {{mast}, &foreignChain, EFilterRoute::OTHER_GRID},  // the filter takes its chain's grid
      {{mast}, &required, EFilterRoute::COLUMNS_ELSEWHERE},
      {{lidar}, &required, EFilterRoute::NONE},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(GetFilterRouteForColumns(cases[i].columns, *cases[i].filter), cases[i].route) << "case " << i;
  }
}

TEST_F(WorkbookFilteredChain, AnotherGridIsTakenFromTheDatasetsFrames) {
  CFilterCriteria hourly = Filter();
  // Six ten-minute steps, starting together with both datasets.
  const CTimeContext hour(T("2020-01-01T00:00"), 6 * kTenMinutes);
  hourly.SetTimeContext(hour);
  // No frame of the dataset lies on that grid: nothing is passed.
  const CSegmentChain none = GetFilteredSegmentChain(*m_pMast, {"WS"}, hourly);
  EXPECT_TRUE(none.IsEmpty());
  // The empty chain still lies on the frame's own ten-minute grid, not on the hourly grid that was
  // asked for.
  EXPECT_EQ(none.GetTimeStep(), kTenMinutes);
  CDataset& dataset = *m_pMast->GetDataset();
  // The frame is built for the mast's dataset and then put into that dataset's list of resampled
  // frames, which is where the evaluation looks for a grid the filter names.
  auto frame = std::make_unique<CDataFrame>(&dataset);
  frame->SetTimeContext(hour);
  frame->GetNumberOfTimeStepsForWriting(TestWriteKey()) = 2;
  // Hour 1 has no value, so only hour 0 can pass; a result counted on the ten-minute frame would
  // look different.
  AddColumn(*frame, "WS", 3, 1).GetValuesForWriting(TestWriteKey())[1] = MissingValue;
  // The list takes over ownership, so the local pointer is empty from here on.
  dataset.m_lstResampledDataFrames.push_back(std::move(frame));
  // The very same call as before now finds a frame and returns a chain on the hourly grid.
  const CSegmentChain chain = GetFilteredSegmentChain(*m_pMast, {"WS"}, hourly);
  EXPECT_EQ(chain.GetTimeStep(), 6 * kTenMinutes);
  EXPECT_EQ(chain.GetSegments(), (Segments{{0, 0}}));
  EXPECT_EQ(GetFilteredSegmentChainForKeys(m_workbook, {m_kMast}, hourly).GetSegments(), (Segments{{0, 0}}));
  // The lidar has no frame on the hourly grid.
  EXPECT_TRUE(GetFilteredSegmentChainForKeys(m_workbook, {m_kMast, m_kLidar}, hourly).IsEmpty());
}

// A resampled step can start before the first record or end after the last one. Such an edge step
// must count as long as it holds some of the period, otherwise data at both ends of a dataset
// would be lost.
TEST(FilterPeriodOnResampledFrame, EdgeStepsHoldingDataOfThePeriodCount) {
  // Data from 00:05 to 02:05; its hourly frame's first step starts at 00:00.
  CWorkbook workbook;
  CDataset& dataset = AddDataset(workbook, "Shifted", "2020-01-01T00:05", 12);
  auto hourly = std::make_unique<CDataFrame>(&dataset);
  // Three hours, 00:00 to 03:00, hold the two hours of data because the data starts and ends five
  // minutes past the hour.
  aeolyx_engine_lib::testing::SetGrid(*hourly, "2020-01-01T00:00", 6 * kTenMinutes, 3);
  // Adding to the list returns the stored pointer, which gives a lasting reference after the local
  // one was moved away.
  const CDataFrame& frame = *dataset.m_lstResampledDataFrames.emplace_back(std::move(hourly));
  struct SCase {
    const char* m_sName;
    std::function<void(CFilterCriteria&)> m_change;
    std::int64_t m_iSteps;
  };
  // A range to 03:00 touches all three hours; one to 01:55 ends inside the second hour and leaves
  // the third out. Starting at 00:05 never drops the first hour.
  const std::vector<SCase> cases{
      {"all data", [](CFilterCriteria&) {}, 3},
      {"the dataset's own range, unused in date mode 0",
       [&](CFilterCriteria& f) { f = CFilterCriteria(*dataset.m_pDataFrame); }, 3},
      // A range the user set keeps the steps it touches: from 00:05 the
      // hour from 00:00 too; to 01:55 the hour it ends in.
      {"custom range from 00:05", [](CFilterCriteria& f) {
         f.GetTimeCriterionForChange().RestrictToDateRange(CDateRange(T("2020-01-01T00:05"), T("2020-01-01T03:00")));
       }, 3},
      {"custom range from 00:05 to 01:55", [](CFilterCriteria& f) {
         f.GetTimeCriterionForChange().RestrictToDateRange(CDateRange(T("2020-01-01T00:05"), T("2020-01-01T01:55")));
       }, 2},
  };
  for (const SCase& c : cases) {
    CFilterCriteria filter(workbook);
    c.m_change(filter);
    EXPECT_EQ(GetFilterPeriodSegmentChain(frame, filter).GetNumberOfTimeSteps(), c.m_iSteps) << c.m_sName;
  }
  // The dataset's own frame keeps exactly its steps.
  EXPECT_EQ(GetFilterPeriodSegmentChain(*dataset.m_pDataFrame, CFilterCriteria(workbook)).GetNumberOfTimeSteps(), 12);
}

// The criterion is applied once for each dataset and the results are intersected, so a second
// column of a dataset adds nothing.
TEST(TimeCriterionChainForColumns, OneFramePerDataset) {
  EXPECT_TRUE(GetTimeCriterionChainForColumns({}, CFilterCriterionTime(), CDateRange()).IsEmpty());
  CWorkbook workbook;
  // This record runs from 00:00 to 02:00 and the next from 00:30 to 02:30; they share 00:30 to
  // 02:00.
  CDataFrame& first = *AddDataset(workbook, "A", "2020-01-01T00:00", 12).m_pDataFrame;
  CDataFrame& second = *AddDataset(workbook, "B", "2020-01-01T00:30", 12).m_pDataFrame;
  CFilterCriterionTime time;
  time.RestrictToDateRange(CDateRange(T("2020-01-01T00:00"), T("2020-01-01T01:30")));
  // The range is worked out once, here from the first frame, and handed in with the criterion.
  const CDateRange range = time.GetEffectiveDateRange(first);
  const CSegmentChain chain = GetTimeCriterionChainForColumns(
      {&AddColumn(first, "X", 3, 1), &AddColumn(first, "Y", 3, 1), &AddColumn(second, "X", 3, 1)}, time, range);
  // The steps both frames hold within the range: 00:30 to 01:30.
  EXPECT_EQ(chain.GetNumberOfTimeSteps(), 6);
  EXPECT_TRUE(chain.GetStart() == T("2020-01-01T00:30"));
}

}  // namespace

namespace {

// Analyses evaluate filters on pool workers at once: the column caches fill
// their chains under their own locks and every thread gets the answer that
// one thread alone gets.
TEST(FilteredChainThreads, FiltersEvaluatedFromSeveralThreadsAgree) {
  constexpr std::uint64_t kSteps = 5000;
  CWorkbook workbook;
  CDataFrame& mast = *AddDataset(workbook, "Mast", "2020-01-01T00:00", kSteps).m_pDataFrame;
  CDataFrame& lidar = *AddDataset(workbook, "Lidar", "2020-01-01T00:00", kSteps).m_pDataFrame;
  CFlag icing;
  icing.m_sFlagID = "Icing";
  mast.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
  CDataColumn& speed = AddColumn(mast, "WS", 3, 1);
  CDataColumn& direction = AddColumn(mast, "WD", 5, 1);
  CDataColumn& other = AddColumn(lidar, "WS", 3, 1);
  // The periods 17, 25, 13 and 11 differ, so gaps and values of the two speeds meet in changing
  // combinations, while the direction runs through the whole circle. This gives chains with many
  // short segments, where a mix-up between threads would show.
  for (std::size_t i = 0; i < kSteps; ++i) {
    speed.GetValuesForWriting(TestWriteKey())[i] = i % 17 == 0 ? MissingValue : static_cast<float>(i % 25);
    direction.GetValuesForWriting(TestWriteKey())[i] = static_cast<float>((i * 7) % 360);
    other.GetValuesForWriting(TestWriteKey())[i] = i % 13 == 0 ? MissingValue : static_cast<float>(i % 11);
  }
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(mast, CSegment(100, 900)));
  const TriKey speedKey("Mast", "", "WS");
  const TriKey directionKey("Mast", "", "WD");
  const TriKey otherKey("Lidar", "", "WS");

  std::vector<CFilterCriteria> filters;
  // Even variants keep the default flags; odd ones select Icing and accept it in any one column.
  // The threshold on the lidar's speed rises from 0 to 5, within its values of 0 to 10, and the
  // sector goes round the four quarters.
  for (int variant = 0; variant < 6; ++variant) {
    CFilterCriteria filter(workbook);
    if (variant % 2 == 1) {
      filter.m_flagCriterion.m_setSelectedFlagIDs = {"Icing"};
      filter.m_flagCriterion.m_setExcludedFlagIDs.clear();
      filter.m_flagCriterion.m_bAllColumns = false;
    }
    filter.AddDataCriterionAtLeast(otherKey, static_cast<float>(variant));
    CFilterCriterionDirectionSector sector;
    sector.m_kDirectionColumn = directionKey;
    sector.m_nSectors = 4;
    sector.m_iSector = static_cast<std::uint64_t>(variant % 4);
    filter.m_sectorCriteria.m_aSectors.push_back(sector);
    filters.push_back(filter);
  }
  // Returns the three forms in a fixed order: frame, keys, column. The comparisons and the last
  // two checks rely on these positions.
  const auto evaluate = [&](const CFilterCriteria& filter) {
    return std::vector<CSegmentChain>{GetFilteredSegmentChain(mast, {"WS"}, filter),
                                      GetFilteredSegmentChainForKeys(workbook, {speedKey, otherKey}, filter),
                                      GetFilteredSegmentChainForColumn(speed, filter)};
  };
  // The reference answers are worked out by this thread alone, before any other thread exists.
  std::vector<std::vector<CSegmentChain>> expected;
  for (const CFilterCriteria& filter : filters) {
    expected.push_back(evaluate(filter));
  }
  // Drops what the reference run has cached, so the threads have to fill the caches themselves and
  // do so at the same time. With the caches still filled, they would only read.
  mast.ClearCache(1);
  lidar.ClearCache(1);

  constexpr int kThreads = 8;
  // Sized in advance with one slot per thread: each thread appends to its own slot only, so the
  // test needs no lock of its own and the outer vector never grows.
  std::vector<std::vector<std::vector<CSegmentChain>>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop variable goes on changing; the rest
    // is captured by reference and lives until after the join.
    threads.emplace_back([&, t] {
      for (std::size_t round = 0; round < filters.size(); ++round) {
        // Each thread starts at another place in the filters, so different filters run side by
        // side. With six filters, threads 0 and 6 both start with filter 0, and threads 1 and 7
        // with filter 1, so equal filters meet as well.
        results[static_cast<std::size_t>(t)].push_back(evaluate(filters[(round + static_cast<std::size_t>(t)) % filters.size()]));
      }
    });
  }
  // Nothing may be read from the results before every thread has ended.
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < kThreads; ++t) {
    for (std::size_t round = 0; round < filters.size(); ++round) {
      const std::vector<CSegmentChain>& got = results[static_cast<std::size_t>(t)][round];
      // Uses the same shift as the thread did, so thread 7 in round 0 is compared with filter 1.
      const std::vector<CSegmentChain>& want = expected[(round + static_cast<std::size_t>(t)) % filters.size()];
      for (std::size_t form = 0; form < want.size(); ++form) {
        EXPECT_TRUE(got[form] == want[form]) << "thread " << t << " round " << round << " form " << form;
      }
    }
  }
  // Guards against a hollow success in which all threads agree on empty chains.
  EXPECT_FALSE(expected[0][0].IsEmpty());
  EXPECT_FALSE(expected[1][1].IsEmpty());
}

}  // namespace

namespace {

using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::kTenMinutes;

// An hourly dataset that starts an hour before a ten-minute one: a value
// condition on the hourly speed, for the ten-minute frame, passes steps of
// that frame's own grid, counted from its own first step, within its steps
// (with or without columns of the frame named).
TEST(FilterOnAnotherDatasetsColumn, PassesStepsOfTheFramesOwnGrid) {
  CWorkbook workbook;
  CDataset& hourly = AddDataset(workbook, "Hourly", nullptr, 0);
  aeolyx_engine_lib::testing::SetGrid(*hourly.m_pDataFrame, "2020-01-01T00:00", 6 * kTenMinutes, 4);
  CDataColumn& hourlySpeed = AddColumn(*hourly.m_pDataFrame, "WS", 3, 1);
  // The hourly dataset also gets a frame with its values on ten-minute steps; the condition needs
  // it to be read on the mast's grid.
  auto onTenMinutes = std::make_unique<CDataFrame>(&hourly);
  aeolyx_engine_lib::testing::SetGrid(*onTenMinutes, "2020-01-01T00:00", kTenMinutes, 24);
  CDataColumn& resampled = AddColumn(*onTenMinutes, "WS", 3, 1);
  hourly.m_lstResampledDataFrames.push_back(std::move(onTenMinutes));
  // Hours 0 and 2 are fast; the ten-minute record covers hours 1 to 3.
  for (std::size_t step = 0; step < 24; ++step) {
    // Each hour is six steps, so steps 0 to 5 and 12 to 17 are fast.
    resampled.GetValuesForWriting(TestWriteKey())[step] = step / 6 == 0 || step / 6 == 2 ? 10.0f : 1.0f;
  }
  for (std::size_t hour = 0; hour < 4; ++hour) {
    hourlySpeed.GetValuesForWriting(TestWriteKey())[hour] = hour == 0 || hour == 2 ? 10.0f : 1.0f;
  }
  // Starts an hour after the hourly dataset and runs to 04:00, so the same moment has a step
  // number six lower here than in the resampled frame.
  CDataFrame& mast = *AddDataset(workbook, "Mast", "2020-01-01T01:00", 18).m_pDataFrame;
  CDataColumn& mastSpeed = AddColumn(mast, "WS", 3, 1);
  CFilterCriteria fast(workbook);
  fast.AddDataCriterionAtLeast(TriKey("Hourly", "", "WS"), 5.0f);
  for (const std::vector<std::string>& ids : {std::vector<std::string>{}, std::vector<std::string>{"WS"}}) {
    const CSegmentChain chain = GetFilteredSegmentChain(mast, ids, fast);
    EXPECT_TRUE(date_time_functions::AreTimeContextsEqual(chain, mast)) << ids.size();
    // The fast hour from 02:00 is steps 12 to 17 of the resampled frame and steps 6 to 11 of the
    // mast. Hour 0 is fast too but lies before the mast's first step, so it must not appear.
    EXPECT_EQ(chain.GetSegments(), (Segments{{6, 11}})) << ids.size();
  }
  const CSegmentChain ofColumn = GetFilteredSegmentChainForColumn(mastSpeed, fast);
  EXPECT_TRUE(date_time_functions::AreTimeContextsEqual(ofColumn, mast));
  EXPECT_EQ(ofColumn.GetSegments(), (Segments{{6, 11}}));
  // The hourly dataset's own column is filtered on its own grid.
  const CSegmentChain ofHourly = GetFilteredSegmentChainForColumn(hourlySpeed, fast);
  EXPECT_EQ(ofHourly.GetTimeStep(), 6 * kTenMinutes);
  // On the hourly grid, hours 0 and 2 are within the record and both pass.
  EXPECT_EQ(ofHourly.GetSegments(), (Segments{{0, 0}, {2, 2}}));
}

}  // namespace

namespace {

using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::kTenMinutes;
constexpr std::int64_t kFiveMinutes = kTenMinutes / 2;

// Registers the flag with one frame only; each dataset whose flag should count needs its own call,
// made before a flag criterion is built from the workbook.
void AddExcludingFlag(CDataFrame& frame) {
  CFlag icing;
  icing.m_sFlagID = "Icing";
  icing.m_bIncludeInCalculations = false;
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(icing);
}

// A condition's own sensor under the filter's flags: an iced reading of
// the speed a condition reads selects no step for any column, of its own
// dataset or of another, read on the frame's grid (the hourly reference's
// iced second hour takes the mast's six steps of that hour out); the steps
// any column could hold stay the condition's alone.
TEST(FilterFlagsOfAConditionsSensor, AnIcedReadingSelectsNoStep) {
  CWorkbook workbook;
  CDataFrame& mast = *AddDataset(workbook, "Mast", "2020-01-01T00:00", 12).m_pDataFrame;
  CDataColumn& speed80 = AddColumn(mast, "Spd80", 3, 1);
  AddColumn(mast, "Spd60", 3, 1);
  // 6.0 meets the condition of 5 to 9 at every step, so any step that is lost can only be lost to
  // the flags.
  for (float& value : speed80.GetValuesForWriting(TestWriteKey())) {
    value = 6.0f;
  }
  AddExcludingFlag(mast);
  speed80.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(mast, CSegment(2, 3)));
  CDataset& reference = AddDataset(workbook, "Reference", nullptr, 0);
  aeolyx_engine_lib::testing::SetGrid(*reference.m_pDataFrame, "2020-01-01T00:00", 6 * kTenMinutes, 2);
  AddColumn(*reference.m_pDataFrame, "WS", 3, 1);
  AddExcludingFlag(*reference.m_pDataFrame);
  auto onTenMinutes = std::make_unique<CDataFrame>(&reference);
  aeolyx_engine_lib::testing::SetGrid(*onTenMinutes, "2020-01-01T00:00", kTenMinutes, 12);
  CDataColumn& resampled = AddColumn(*onTenMinutes, "WS", 3, 1);
  for (float& value : resampled.GetValuesForWriting(TestWriteKey())) {
    value = 6.0f;
  }
  // The flagged steps are set on the ten-minute frame, since that is the one read for the mast:
  // steps 6 to 11 are the second hour.
  resampled.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(*onTenMinutes, CSegment(6, 11)));
  reference.m_lstResampledDataFrames.push_back(std::move(onTenMinutes));

  struct SCase {
    const char* m_szName;
    TriKey m_kCondition;
    Segments m_aSelected;
  };
  const SCase cases[] = {
      {"the mast's own speed", TriKey("Mast", "", "Spd80"), Segments{{0, 1}, {4, 11}}},
      {"the reference's speed", TriKey("Reference", "", "WS"), Segments{{0, 5}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CFilterCriteria filter(workbook);
    // Takes the flag selection from the workbook, where both datasets have registered the
    // excluding flag by now.
    filter.m_flagCriterion = CFilterCriterionFlag(workbook);
    filter.AddDataCriterionBetween(c.m_kCondition, 5.0f, 9.0f, false);
    // The analysed column carries no flag itself, so the steps missing here come from the sensor
    // that the condition reads.
    EXPECT_EQ(GetFilteredSegmentChain(mast, {"Spd60"}, filter).GetSegments(), c.m_aSelected);
    EXPECT_EQ(GetFilteredSegmentChainForColumn(*mast.FindColumnByID("Spd60"), filter).GetSegments(), c.m_aSelected);
    EXPECT_EQ(GetPossibleStepsChain(mast, filter).GetSegments(), (Segments{{0, 11}})) << "the flags decide none";
    // With the flags off the condition alone remains and all twelve steps return, which shows that
    // the flags had removed the others.
    filter.m_flagCriterion.m_bApply = false;
    EXPECT_EQ(GetFilteredSegmentChain(mast, {"Spd60"}, filter).GetSegments(), (Segments{{0, 11}}));
  }
}

// A period that starts and ends inside steps takes in the steps it touches,
// whichever dataset a condition reads: 23:57 to 00:03 on a five-minute
// record, the steps of 23:55 and 00:00; 23:55 to 00:05, the same two.
TEST(FilterPeriodInsideAStep, TakesTheStepsItTouchesWhicheverDatasetAConditionReads) {
  CWorkbook workbook;
  CDataFrame& mast = *AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  // Counted from 23:00 in steps of five minutes, step 11 starts at 23:55 and step 12 at 00:00.
  aeolyx_engine_lib::testing::SetGrid(mast, "2019-12-31T23:00", kFiveMinutes, 24);
  CDataColumn& speed = AddColumn(mast, "WS", 3, 1);
  CDataset& other = AddDataset(workbook, "Other", nullptr, 0);
  aeolyx_engine_lib::testing::SetGrid(*other.m_pDataFrame, "2019-12-31T23:00", kFiveMinutes, 24);
  CDataColumn& otherSpeed = AddColumn(*other.m_pDataFrame, "WS", 3, 1);
  for (CDataColumn* column : {&speed, &otherSpeed}) {
    for (float& value : column->GetValuesForWriting(TestWriteKey())) {
      value = 6.0f;
    }
  }
  for (const auto& [from, to] : {std::pair{"2019-12-31T23:57", "2020-01-01T00:03"},
                                 std::pair{"2019-12-31T23:55", "2020-01-01T00:05"}}) {
    // No condition, one on the frame's own dataset and one on the other dataset: the last cannot
    // be evaluated on the mast's frame alone, yet it must not change how the period is rounded to
    // steps.
    for (const char* dataset : {"", "Mast", "Other"}) {
      SCOPED_TRACE(std::string(from) + " to " + to + ", a condition on " + dataset);
      CFilterCriteria filter(workbook);
      filter.m_flagCriterion.m_bApply = false;
      filter.GetTimeCriterionForChange().RestrictToDateRange(CDateRange(T(from), T(to)));
      if (*dataset != '\0') {
        filter.AddDataCriterionAtLeast(TriKey(dataset, "", "WS"), 5.0f);
      }
      // The first range cuts into both steps and the second meets their outer edges exactly. Step
      // 13 starts at 00:05, where the second range ends, and stays out.
      EXPECT_EQ(GetFilteredSegmentChain(mast, {"WS"}, filter).GetSegments(), (Segments{{11, 12}}));
      EXPECT_EQ(GetPossibleStepsChain(mast, filter).GetSegments(), (Segments{{11, 12}}));
    }
  }
}

}  // namespace

namespace {

using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::kTenMinutes;

// A dataset counted on another grid the filter names, under a condition on
// a third dataset's column: its steps are those of its own record on that
// grid (the lidar's two hours as twelve ten-minute steps), not the
// workbook's whole period on it.
TEST(FilterOnAnotherGridAndAnotherDatasetsColumn, KeepsTheDatasetsOwnRecord) {
  CWorkbook workbook;
  // Six hours from 00:00, which makes this record longer than the lidar's on both sides.
  CDataFrame& mast = *AddDataset(workbook, "Mast", "2020-01-01T00:00", 36).m_pDataFrame;
  for (float& value : AddColumn(mast, "WS", 3, 1).GetValuesForWriting(TestWriteKey())) {
    value = 6.0f;
  }
  CDataset& lidar = AddDataset(workbook, "Lidar", nullptr, 0);
  aeolyx_engine_lib::testing::SetGrid(*lidar.m_pDataFrame, "2020-01-01T02:00", 6 * kTenMinutes, 2);
  AddColumn(*lidar.m_pDataFrame, "WS", 3, 1);
  auto onTenMinutes = std::make_unique<CDataFrame>(&lidar);
  aeolyx_engine_lib::testing::SetGrid(*onTenMinutes, "2020-01-01T02:00", kTenMinutes, 12);
  AddColumn(*onTenMinutes, "WS", 3, 1);
  // Keeps a reference to the stored frame, as its grid is what the result is compared with.
  const CDataFrame& lidarOnTenMinutes = *lidar.m_lstResampledDataFrames.emplace_back(std::move(onTenMinutes));
  CFilterCriteria filter(workbook);
  filter.m_flagCriterion.m_bApply = false;
  filter.AddDataCriterionAtLeast(TriKey("Mast", "", "WS"), 5.0f);
  // The filter now names a ten-minute grid counted from 00:00, while the lidar's ten-minute frame
  // starts at 02:00. The steps fall on the same moments but carry different numbers.
  ASSERT_TRUE(filter.SetTimeContext(mast));
  for (const std::vector<std::string>& ids : {std::vector<std::string>{}, std::vector<std::string>{"WS"}}) {
    SCOPED_TRACE(ids.size());
    const CSegmentChain chain = GetFilteredSegmentChain(*lidar.m_pDataFrame, ids, filter);
    // The result has to be numbered from the lidar's own first step, not from the start of the
    // grid that the filter names.
    EXPECT_TRUE(date_time_functions::AreTimeContextsEqual(chain, lidarOnTenMinutes));
    // Two hours give twelve steps. Taking the workbook's period would have passed all 36 steps of
    // the mast's record.
    EXPECT_EQ(chain.GetSegments(), (Segments{{0, 11}}));
  }
  // The count of possible steps takes the same way to the ten-minute frame, so a recovery rate
  // compares like with like.
  EXPECT_EQ(GetPossibleStepsChain(*lidar.m_pDataFrame, filter).GetNumberOfTimeSteps(), 12);
}

}  // namespace
