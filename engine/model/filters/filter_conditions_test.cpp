/*
 * Runs filters over small hand-made datasets and checks exactly which time steps survive the
 * sector, data and veer conditions. The fixture builds a mast and a lidar on one ten-step grid,
 * and its helpers make a filter with flags and data requirement switched off, so the expected
 * segments follow from the conditions alone. Some tests go through the chain builders, which find
 * the columns themselves; others collect or pick columns, bind them with BindConditionColumns and
 * pass the result to ApplyValueConditions. Segments are written as first and last step, both
 * included.
 */
#include "engine/model/filters/filter_conditions.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/vector_registers_test_helper.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing_support::T;
using Segments = std::vector<CSegment>;

class FilterConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataset& mast = AddDataset(m_workbook, "Mast", "2020-01-01T00:00", 10);
    CDataset& lidar = AddDataset(m_workbook, "Lidar", "2020-01-01T00:00", 10);
    m_pMast = mast.m_pDataFrame.get();
    m_pLidar = lidar.m_pDataFrame.get();
    CDataColumn& direction = AddColumn(*m_pMast, "WD", 5, 1);
    // The values sit on the edges of a 16-part compass, whose north sector runs from 348.75 to
    // 11.25: step 0 is exactly on the lower edge, step 8 just below it, step 7 just under the
    // upper edge and step 1 exactly on it. Steps 2, 3 and 4 lie outside 0 to 360, and step 5 has
    // no value.
    direction.GetValuesForWriting(TestWriteKey()) = {348.75f, 11.25f, 360.0005f, -1.0f, 400.0f, MissingValue, 0.0f, 11.24f, 348.74f, 360.0f};
    CDataColumn& speed = AddColumn(*m_pMast, "WS", 3, 1);
    // From step 0 on, each speed is the step's index plus one, apart from the gap at step 7, so an
    // at-least limit of 5 keeps steps 4 to 6 and 8 to 9.
    speed.GetValuesForWriting(TestWriteKey()) = {1, 2, 3, 4, 5, 6, 7, MissingValue, 9, 10};
    CDataColumn& veer = AddColumn(*m_pLidar, "Veer", 21, 1);
    veer.GetValuesForWriting(TestWriteKey()) = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // A second column with the ID WS, so that a key has to be matched by its dataset as well as
    // its column ID.
    AddColumn(*m_pLidar, "WS", 3, 1);
  }
  CFilterCriteria NoFlagsNoRequirement() const {
    CFilterCriteria filter(*m_pMast);
    filter.m_flagCriterion.m_bApply = false;
    // Without this, gaps in the involved columns could remove steps as well. The sector test, for
    // one, expects step 7, where WS itself has no value.
    filter.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
    return filter;
  }
  static CFilterCriterionDirectionSector Sector(const TriKey& key, std::uint64_t index, std::uint64_t sectors) {
    CFilterCriterionDirectionSector sector;
    sector.m_kDirectionColumn = key;
    sector.m_iSector = index;
    sector.m_nSectors = sectors;
    return sector;
  }
  CWorkbook m_workbook;
  // Both frames are owned by their datasets in m_workbook; these pointers are only views, filled
  // in by SetUp for each test.
  CDataFrame* m_pMast = nullptr;
  CDataFrame* m_pLidar = nullptr;
};

TEST_F(FilterConditions, SectorOfNorthKeepsOnlyDirectionsInsideIt) {
  CFilterCriteria filter = NoFlagsNoRequirement();
  filter.m_sectorCriteria.m_aSectors.push_back(Sector(TriKey("Mast", "", "WD"), 0, 16));
  // 348.75 up to 11.25 (excluded), 360 and 360.0005; never -1, 400 or a
  // missing value.
  EXPECT_EQ(GetFilteredSegmentChain(*m_pMast, {"WS"}, filter).GetSegments(),
            (Segments{{0, 0}, {2, 2}, {6, 7}, {9, 9}}));
  filter.m_sectorCriteria.m_aSectors[0].m_nSectors = 0;  // no compass: no sector
  EXPECT_TRUE(GetFilteredSegmentChain(*m_pMast, {"WS"}, filter).IsEmpty());
}

TEST_F(FilterConditions, DataCriteriaDropMissingValuesAndCombine) {
  CFilterCriteria filter = NoFlagsNoRequirement();
  filter.AddDataCriterionAtLeast(TriKey("Mast", "", "WS"), 5.0f);
  EXPECT_EQ(GetFilteredSegmentChain(*m_pMast, {"WD"}, filter).GetSegments(), (Segments{{4, 6}, {8, 9}}));
  // One sector of four is 90 degrees wide, so north runs from 315 to 45. Of the steps the speed
  // limit leaves (4, 5, 6, 8, 9), step 4 with 400 and step 5 without a direction drop out, while
  // step 8 with 348.74 is now inside.
  filter.m_sectorCriteria.m_aSectors.push_back(Sector(TriKey("Mast", "", "WD"), 0, 4));
  EXPECT_EQ(GetFilteredSegmentChain(*m_pMast, {"WD"}, filter).GetSegments(), (Segments{{6, 6}, {8, 9}}));
}

TEST_F(FilterConditions, ColumnsOfAnotherDatasetAreReadThroughTheWorkbook) {
  CFilterCriteria filter = NoFlagsNoRequirement();
  filter.AddDataCriterionAtLeast(TriKey("Lidar", "", "Veer"), 8.0f);
  // The veer belongs to the lidar, so the mast's frame alone cannot answer the condition. Veer is
  // the step's index plus one, and at least 8 therefore means steps 7 to 9.
  EXPECT_EQ(GetFilterRouteForFrame(*m_pMast, filter), EFilterRoute::COLUMNS_ELSEWHERE);
  EXPECT_EQ(GetFilteredSegmentChain(*m_pMast, {"WS"}, filter).GetSegments(), (Segments{{7, 9}}));
  // The dataset's veer, by dataset.
  CFilterCriteria veer = NoFlagsNoRequirement();
  veer.SetDatasetVeerLimit("Lidar", 3.0f);
  // The limit itself still passes: veers 1, 2 and 3 are steps 0 to 2.
  EXPECT_EQ(GetFilteredSegmentChain(*m_pMast, {"WS"}, veer).GetSegments(), (Segments{{0, 2}}));
}

// The veer limit of a dataset without a veer (a vane at one height) is
// left out alone: the filter's other conditions keep only their own steps,
// and another dataset's veer limit still holds.
TEST_F(FilterConditions, VeerLimitOfADatasetWithoutAVeerIsLeftOutAlone) {
  const TriKey speed("Mast", "", "WS");
  // Each row adds conditions to the mast's veer limit, and its expected segments are those of the
  // added conditions alone. With none added, all ten steps stay, gaps included.
  const struct {
    const char* name;
    bool atLeastFive;
    bool sectorOfNorth;
    bool lidarVeer;
    Segments expected;
  } cases[] = {
      {"the limit alone", false, false, false, {{0, 9}}},
      {"with a speed condition", true, false, false, {{4, 6}, {8, 9}}},
      {"with a speed and a sector condition", true, true, false, {{6, 6}, {8, 9}}},
      {"with the lidar's veer limit", false, false, true, {{0, 2}}},
  };
  for (const auto& c : cases) {
    CFilterCriteria filter = NoFlagsNoRequirement();
    filter.SetDatasetVeerLimit("Mast", 3.0f);  // the mast has no veer column
    if (c.atLeastFive) {
      filter.AddDataCriterionAtLeast(speed, 5.0f);
    }
    if (c.sectorOfNorth) {
      filter.m_sectorCriteria.m_aSectors.push_back(Sector(TriKey("Mast", "", "WD"), 0, 4));
    }
    if (c.lidarVeer) {
      filter.SetDatasetVeerLimit("Lidar", 3.0f);
    }
    EXPECT_EQ(GetFilteredSegmentChain(*m_pMast, {"WS"}, filter).GetSegments(), c.expected) << c.name;
    // The same filter is asked for by column keys as well, so both ways in have to agree on every
    // case.
    EXPECT_EQ(GetFilteredSegmentChainForKeys(m_workbook, {speed}, filter).GetSegments(), c.expected) << c.name;
  }
}

// A condition on a column that cannot be found must not be dropped: the
// filter then keeps no step.
TEST_F(FilterConditions, ConditionWithoutColumnKeepsNoStep) {
  CFilterCriteria unknown = NoFlagsNoRequirement();
  // Every speed in the mast's record would meet a limit of 0, so an empty result comes from the
  // column that is not there and not from the limit.
  unknown.AddDataCriterionAtLeast(TriKey("Mast", "", "Nothing"), 0.0f);
  EXPECT_TRUE(GetFilteredSegmentChain(*m_pMast, {"WS"}, unknown).IsEmpty());
  CFilterCriteria unknownSector = NoFlagsNoRequirement();
  unknownSector.m_sectorCriteria.m_aSectors.push_back(Sector(TriKey("Nowhere", "", "WD"), 0, 16));
  EXPECT_TRUE(GetFilteredSegmentChain(*m_pMast, {"WS"}, unknownSector).IsEmpty());
  EXPECT_TRUE(GetFilteredSegmentChainForKeys(m_workbook, {TriKey("Mast", "", "WS")}, unknownSector).IsEmpty());
}

TEST_F(FilterConditions, BindingTakesTheFirstFittingColumn) {
  CFilterCriteria filter = NoFlagsNoRequirement();
  filter.SetDatasetVeerLimit("Lidar", 3.0f);
  filter.AddDataCriterionAtLeast(TriKey("Mast", "", "WS"), 1.0f);
  filter.m_sectorCriteria.m_aSectors.push_back(Sector(TriKey("Mast", "", "WD"), 0, 16));
  // The columns come back with the data criteria's first, in the order they were added, and the
  // sector's after them: veer, speed, direction. The erase below relies on the speed being at
  // index 1.
  std::vector<CDataColumn*> columns = GetConditionColumns(*m_pMast, filter);
  SBoundConditions bound;
  // An assertion rather than an expectation, because the entries of bound are indexed right after
  // it.
  ASSERT_TRUE(BindConditionColumns(columns, filter, bound));
  EXPECT_EQ(bound.m_apDataColumns[0], m_pLidar->FindColumnByID("Veer"));
  EXPECT_EQ(bound.m_apDataColumns[1], m_pMast->FindColumnByID("WS"));
  EXPECT_EQ(bound.m_apSectorColumns[0], m_pMast->FindColumnByID("WD"));
  columns.erase(columns.begin() + 1);  // without the mast's speed
  // One condition without a fitting column is enough to make the whole binding fail, although the
  // veer and the direction are still in the list.
  EXPECT_FALSE(BindConditionColumns(columns, filter, bound));
}

TEST_F(FilterConditions, ColumnOnAForeignGridPassesNoCondition) {
  CFilterCriteria filter = NoFlagsNoRequirement();
  filter.AddDataCriterionAtLeast(TriKey("Mast", "", "WS"), 0.0f);
  SBoundConditions bound;
  ASSERT_TRUE(BindConditionColumns({m_pMast->FindColumnByID("WS")}, filter, bound));
  // Five minutes off a ten-minute grid, none of these steps coincides with a step of the mast, so
  // there is no value to judge them by.
  const CSegmentChain shifted(CTimeContext(T("2020-01-01T00:05"), aeolyx_engine_lib::testing::kTenMinutes),
                              CSegment(0, 5));
  EXPECT_TRUE(ApplyValueConditions(shifted, filter, bound).IsEmpty());
  const CSegmentChain later(CTimeContext(T("2020-01-01T00:20"), aeolyx_engine_lib::testing::kTenMinutes),
                            CSegment(0, 9));
  // Steps 0 to 7 of the later grid are the mast's 2 to 9; its step 5 (the
  // mast's 7) has no value; 8 and 9 lie after the mast's record.
  EXPECT_EQ(ApplyValueConditions(later, filter, bound).GetSegments(), (Segments{{0, 4}, {6, 7}}));
}

// Drawing can leave the wide registers' upper halves marked in use, which
// slows every scalar float step of the pass; the pass clears them first.
TEST_F(FilterConditions, APassClearsWideRegistersThatADrawingLeftMarked) {
  if (!platform::testing::CanReadVectorStateInUse()) {
    GTEST_SKIP() << "the processor does not tell which register states are in use";
  }
  CFilterCriteria filter = NoFlagsNoRequirement();
  filter.m_sectorCriteria.m_aSectors.push_back(Sector(TriKey("Mast", "", "WD"), 0, 16));
  SBoundConditions bound;
  ASSERT_TRUE(BindConditionColumns({m_pMast->FindColumnByID("WD")}, filter, bound));
  const CSegmentChain all(*m_pMast, CSegment(0, 9));
  platform::testing::DirtyWideVectorUppers();
  // Confirms that the marking took effect. Otherwise the final check could succeed without the
  // pass having cleared anything.
  ASSERT_TRUE(platform::testing::AreWideVectorUppersInUse());
  EXPECT_EQ(ApplyValueConditions(all, filter, bound).GetSegments(), (Segments{{0, 0}, {2, 2}, {6, 7}, {9, 9}}));
  EXPECT_FALSE(platform::testing::AreWideVectorUppersInUse());
}

// A record longer than a block, read on a grid that starts three steps
// before it, over segments that cross the blocks' edges and run past its
// end: every step is judged by its own values, as the closed forms below
// give them.
TEST_F(FilterConditions, LongChainsAreJudgedStepByStepAcrossBlocksAndRecordEdges) {
  constexpr std::int64_t kSteps = 5000;
  // Three ten-minute steps lie between the chain's start at 00:00 and the record's at 00:30, so
  // step i of the chain is step i - 3 of the record.
  constexpr std::int64_t kLead = 3;
  CDataFrame& frame = *AddDataset(m_workbook, "Long", "2020-01-01T00:30", kSteps).m_pDataFrame;
  std::vector<float>& directions = AddColumn(frame, "WD", 5, 1).GetValuesForWriting(TestWriteKey());
  std::vector<float>& speeds = AddColumn(frame, "WS", 3, 1).GetValuesForWriting(TestWriteKey());
  directions.resize(kSteps);
  speeds.resize(kSteps);
  for (std::int64_t i = 0; i < kSteps; ++i) {
    // The gaps of the two columns meet only at step 0, since 97 and 89 have no common factor and
    // their product, 8633, lies beyond the 5000 steps. Elsewhere a gap in one column is tested
    // against a value in the other.
    directions[static_cast<std::size_t>(i)] = i % 97 == 0 ? MissingValue : static_cast<float>((i * 7) % 360);
    speeds[static_cast<std::size_t>(i)] = i % 89 == 0 ? MissingValue : static_cast<float>(i % 10);
  }
  CFilterCriteria filter(frame);
  filter.m_flagCriterion.m_bApply = false;
  filter.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  filter.AddDataCriterionAtLeast(TriKey("Long", "", "WS"), 5.0f);
  filter.m_sectorCriteria.m_aSectors.push_back(Sector(TriKey("Long", "", "WD"), 0, 16));
  SBoundConditions bound;
  ASSERT_TRUE(BindConditionColumns({frame.FindColumnByID("WS"), frame.FindColumnByID("WD")}, filter, bound));
  const CTimeContext earlier(T("2020-01-01T00:00"), aeolyx_engine_lib::testing::kTenMinutes);
  CSegmentChain chain(earlier);
  // Steps 0 to 2 precede the record and those from 5003 on follow it. The chain also leaves out
  // 2501 to 2599 and the single step 4701, which must not reappear in the result.
  for (const CSegment& segment : {CSegment(0, 2500), CSegment(2600, 4700), CSegment(4702, kSteps + 40)}) {
    chain.AppendSegment(segment);
  }
  // North's sector of 16 holds the whole degrees from 349 up to 11.
  const auto kept = [](std::int64_t own) {
    if (own < 0 || own >= kSteps || own % 97 == 0 || own % 89 == 0) {
      return false;
    }
    // Record step 155 has direction 1085 % 360 = 5 and speed 5, so it is kept, as chain step 158.
    // Step 52 has direction 4 but speed 2 and is dropped.
    const std::int64_t degrees = (own * 7) % 360;
    return own % 10 >= 5 && (degrees >= 349 || degrees <= 11);
  };
  CSegmentChain expected(earlier);
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      if (kept(i - kLead)) {
        expected.AddTimeStep(i);
      }
    }
  }
  // Guards against a comparison of two nearly empty chains, which would show little.
  ASSERT_GT(expected.GetNumberOfTimeSteps(), 100);
  EXPECT_EQ(ApplyValueConditions(chain, filter, bound).GetSegments(), expected.GetSegments());
}

}  // namespace
