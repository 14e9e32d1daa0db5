/*
 * Runs small hand-counted direction series through the rose calculation and compares counts,
 * percentages and rose differences with values worked out by hand. The fixture puts each series
 * into a dataset of a workbook, optionally adds an associated speed column, and the tests then
 * call Calculate on the frame, CalculateForKey on the workbook, or both. Where both are used they
 * must agree, since they reach the same column by different routes. The last tests cover what
 * happens without a usable result: roses that cannot be compared and columns that are refused.
 */
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// m_pDirection ties the helpers together: MakeFrame points it at the newest direction column, and
// AssociateSpeed and the tests read it from there. MakeFrame therefore has to come first, and
// after a second call the earlier column is no longer reachable through it.
class FrequencyBySector : public ::testing::Test {
 protected:
  // A dataset of the workbook with one step per direction.
  CDataFrame& MakeFrame(std::vector<float> directions) {
    // The id is numbered by the datasets already present (Mast0, Mast1 and so on), so a test that
    // calls this in a loop gets distinct ids and a key names just one of the datasets.
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast" + std::to_string(m_workbook.m_apDatasets.size()),
                                            "2020-01-01T00:00:00Z", directions.size());
    CDataFrame& frame = *dataset.m_pDataFrame;
    // Has an effect only once a speed is associated; without one, each counted step goes to the
    // non-calm count.
    frame.GetMetadataForWriting(TestWriteKey()).m_fCalmThreshold = 3.0f;
    m_pDirection = &AddColumn(frame, "WD", 5, 1, 80.0f);
    m_pDirection->GetValuesForWriting(TestWriteKey()) = std::move(directions);
    return frame;
  }

  // Expects one speed per direction, in the same step order, with MissingValue where a step has
  // none. The units matter because the dataset's calm threshold has to be compared with these
  // values.
  void AssociateSpeed(CDataFrame& frame, std::vector<float> speeds, EUnit units = EUnit::METRES_PER_SECOND) {
    CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
    speed.GetValuesForWriting(TestWriteKey()) = std::move(speeds);
    CColumnExpression anchored;
    anchored.SetColumnAnchor(m_pDirection->GetTriKey(), 1.0f, 3);
    // This entry is what makes the speed count: a WS column merely standing beside WD would leave
    // the rose without a calm split.
    m_pDirection->GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, anchored);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pDirection = nullptr;
};

struct SSectorCase {
  float m_fDirection;
  std::size_t m_nSectors;
  std::int64_t m_iSector;  // -1: not counted
};

TEST_F(FrequencyBySector, SectorBoundariesAndOutOfRangeDirections) {
  // Sector 0 is centred on north and a sector includes its lower edge. With 16 sectors each is
  // 22.5 degrees wide, so sector 0 runs from 348.75 through north up to, but not including, 11.25.
  // With 4 sectors it starts at 315 and ends before 45. A value a hair above 360 is still taken as
  // north, while 360.002, negative values and NaN are not counted.
  const SSectorCase cases[] = {
      {11.25f, 16, 1},   {11.24f, 16, 0},    {348.75f, 16, 0},  {348.74f, 16, 15}, {0.0f, 16, 0},
      {360.0f, 16, 0},   {360.0005f, 16, 0}, {360.002f, 16, -1}, {-1.0f, 16, -1},  {45.0f, 4, 1},
      {315.0f, 4, 0},    {359.9f, 1, 0},     {180.0f, 1, 0},    {180.0f, 0, -1},
      {std::numeric_limits<float>::quiet_NaN(), 16, -1},
  };
  for (const SSectorCase& c : cases) {
    CDataFrame& frame = MakeFrame({c.m_fDirection});
    for (const bool overWorkbook : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.m_fDirection << " of " << c.m_nSectors << (overWorkbook ? " by key" : ""));
      CVizadivaFrequencyBySector unit;
      // The workbook also holds the datasets of the earlier cases, so the run by key shows as well
      // that only the keyed column is counted.
      ASSERT_TRUE(overWorkbook ? unit.CalculateForKey(m_workbook, m_pDirection->GetTriKey(), CFilterCriteria(m_workbook),
                                                      c.m_nSectors, true)
                               : unit.Calculate(frame, "WD", CFilterCriteria(frame), c.m_nSectors));
      // Zero sectors is accepted too: the calculation succeeds with an empty sector list and a
      // zero total.
      ASSERT_EQ(unit.GetSectors().size(), c.m_nSectors);
      std::vector<std::uint64_t> expected(c.m_nSectors, 0);
      if (c.m_iSector >= 0) {
        expected[static_cast<std::size_t>(c.m_iSector)] = 1;
      }
      EXPECT_EQ(unit.GetSectorCounts(), expected);
      EXPECT_EQ(unit.GetTotal().m_nCount, c.m_iSector >= 0 ? 1u : 0u);
      EXPECT_FLOAT_EQ(unit.GetTotal().m_fFrequency, c.m_iSector >= 0 ? 100.0f : 0.0f);  // T = 0: all 0
    }
  }
}

TEST_F(FrequencyBySector, SplitsCalmStepsAndPairsValuesOnTheirSteps) {
  CDataFrame& frame = MakeFrame({0.0f, 90.0f, 95.0f, 180.0f, 270.0f, 400.0f});
  // The speed misses the first step: a pairing by position would give the
  // 90 degree step the speed of the 95 degree step, and so on down the list.
  AssociateSpeed(frame, {MissingValue, 1.0f, 3.0f, 8.0f, 2.0f, 9.0f});
  CVizadivaFrequencyBySector byFrame;
  // Four of the six steps count: the first has no speed, and 400 degrees lies in no sector
  // although its speed is valid.
  ASSERT_TRUE(byFrame.Calculate(frame, "WD", CFilterCriteria(frame), 4));
  CVizadivaFrequencyBySector byKey;
  ASSERT_TRUE(byKey.CalculateForKey(m_workbook, m_pDirection->GetTriKey(), CFilterCriteria(m_workbook), 4, true));
  for (const CVizadivaFrequencyBySector* unit : {&byFrame, &byKey}) {
    const auto& sectors = unit->GetSectors();
    EXPECT_EQ(sectors[0].m_nCount + sectors[0].m_nCalmCount, 0u);  // north had no speed
    EXPECT_EQ(sectors[1].m_nCalmCount, 1u);                          // 90 degrees at 1 m/s
    EXPECT_EQ(sectors[1].m_nCount, 1u);                              // 95 degrees exactly at the threshold
    EXPECT_EQ(sectors[2].m_nCount, 1u);
    EXPECT_EQ(sectors[3].m_nCalmCount, 1u);
    EXPECT_EQ(unit->GetSectorTimeStepCounts(), (std::vector<std::uint64_t>{0, 2, 1, 1}));
    // Both percentages share one denominator, all counted steps: 2 of 4 above the threshold and 2
    // of 4 calm give 50 + 50. In sector 1 the single calm step is 1 of 4, or 25.
    EXPECT_FLOAT_EQ(unit->GetTotal().m_fFrequency + unit->GetTotal().m_fCalmFrequency, 100.0f);
    EXPECT_FLOAT_EQ(sectors[1].m_fCalmFrequency, 25.0f);
  }
  EXPECT_TRUE(byKey.GetSectorDifferences(byFrame) == std::vector<float>(4, 0.0f));

  // Without the split every step with a direction counts, calm or not.
  CVizadivaFrequencyBySector unsplit;
  // The speed column is now ignored, so the first step counts for north despite its missing speed.
  // The 400 degree step still does not, which leaves five.
  ASSERT_TRUE(unsplit.CalculateForKey(m_workbook, m_pDirection->GetTriKey(), CFilterCriteria(m_workbook), 4, false));
  EXPECT_EQ(unsplit.GetSectorCounts(), (std::vector<std::uint64_t>{1, 2, 1, 1}));
  EXPECT_EQ(unsplit.GetTotal().m_nCalmCount, 0u);
}

TEST_F(FrequencyBySector, CalmThresholdIsComparedInTheSpeedsUnits) {
  // 0.5 m/s is 1.8 km/h.
  CDataFrame& frame = MakeFrame({0.0f, 90.0f, 180.0f});
  frame.GetMetadataForWriting(TestWriteKey()).m_fCalmThreshold = 0.5f;
  // All three numbers exceed 0.5, so a comparison without conversion would find no calm step.
  // Against 1.8 km/h only the first reaches the threshold.
  AssociateSpeed(frame, {1.8f, 1.79f, 0.6f}, EUnit::KILOMETRES_PER_HOUR);
  CVizadivaFrequencyBySector unit;
  ASSERT_TRUE(unit.CalculateForKey(m_workbook, m_pDirection->GetTriKey(), CFilterCriteria(m_workbook), 4, true));
  EXPECT_EQ(unit.GetSectorCounts(), (std::vector<std::uint64_t>{1, 0, 0, 0}));
  EXPECT_EQ(unit.GetTotal().m_nCalmCount, 2u);
}

TEST_F(FrequencyBySector, AllCalmStepsLeaveOnlyCalmFrequencies) {
  CDataFrame& frame = MakeFrame({0.0f, 90.0f, 100.0f, 270.0f});
  AssociateSpeed(frame, {0.1f, 0.2f, 0.3f, 0.4f});
  CVizadivaFrequencyBySector unit;
  ASSERT_TRUE(unit.Calculate(frame, "WD", CFilterCriteria(frame), 4));
  float calm = 0.0f;
  for (const auto& sector : unit.GetSectors()) {
    EXPECT_EQ(sector.m_fFrequency, 0.0f);
    calm += sector.m_fCalmFrequency;
  }
  EXPECT_FLOAT_EQ(calm, 100.0f);
  // 90 and 100 degrees both fall in sector 1 (45 up to 135), so it holds 2 of the 4 steps.
  EXPECT_FLOAT_EQ(unit.GetSectors()[1].m_fCalmFrequency, 50.0f);
}

TEST_F(FrequencyBySector, AnotherGridIsReadOnlyOnTheFrameResampledOntoIt) {
  // Six ten-minute steps; the filter asks for the hour they make up.
  CDataFrame& frame = MakeFrame({0.0f, 90.0f, 180.0f, 270.0f, 0.0f, 90.0f});
  AssociateSpeed(frame, std::vector<float>(6, 5.0f));
  CFilterCriteria hourly(m_workbook);
  ASSERT_TRUE(hourly.SetTimeContext(CTimeContext(testing::T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour)));
  const TriKey key = m_pDirection->GetTriKey();
  CVizadivaFrequencyBySector byFrame;
  CVizadivaFrequencyBySector unsplit;
  CVizadivaFrequencyBySector split;
  // Called before and after the resampled frame exists, on the same three roses, so a failed run
  // must not spoil a later one.
  const auto run = [&] {
    return std::vector<bool>{byFrame.Calculate(frame, "WD", hourly, 4),
                             unsplit.CalculateForKey(m_workbook, key, hourly, 4, false),
                             split.CalculateForKey(m_workbook, key, hourly, 4, true)};
  };
  // Until that frame is made there is nothing to count: zero counts would
  // pass for the hour's rose.
  EXPECT_EQ(run(), std::vector<bool>(3, false));

  // The one hourly step has values of its own. Counting the six original steps instead would give
  // 2, 2, 1, 1, so the expected single step in sector 1 shows which frame was read.
  CDataFrame& resampled =
      testing::AddResampledFrame(*frame.GetDataset(), "2020-01-01T00:00:00Z", kMicrosecondsPerHour, 1);
  AddColumn(resampled, "WD", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {90.0f};
  AddColumn(resampled, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {5.0f};
  EXPECT_EQ(run(), std::vector<bool>(3, true));
  for (const CVizadivaFrequencyBySector* unit : {&byFrame, &unsplit, &split}) {
    EXPECT_EQ(unit->GetSectorTimeStepCounts(), (std::vector<std::uint64_t>{0, 1, 0, 0}));
  }
}

TEST_F(FrequencyBySector, DifferencesBetweenRoses) {
  CDataFrame& frame = MakeFrame({0.0f, 90.0f, 90.0f, 180.0f});
  CVizadivaFrequencyBySector first;
  ASSERT_TRUE(first.Calculate(frame, "WD", CFilterCriteria(frame), 4));
  // The first rose holds its own results, so changing the column leaves it alone. It has 25, 50,
  // 25, 0 percent and the second 50, 25, 0, 25: each sector differs by 25 without sign, and the
  // sum is 100.
  m_pDirection->GetValuesForWriting(TestWriteKey()) = {0.0f, 0.0f, 90.0f, 270.0f};
  CVizadivaFrequencyBySector second;
  ASSERT_TRUE(second.Calculate(frame, "WD", CFilterCriteria(frame), 4));
  EXPECT_EQ(first.GetSectorDifferences(second), (std::vector<float>{25.0f, 25.0f, 25.0f, 25.0f}));
  EXPECT_EQ(first.GetTotalDifference(second), std::optional<float>(100.0f));
  EXPECT_EQ(first.GetSectorDifference(second, 2), std::optional<float>(25.0f));
  EXPECT_EQ(first.GetSectorDifference(second, 4), std::nullopt);  // no such sector

  CVizadivaFrequencyBySector sixteen;
  ASSERT_TRUE(sixteen.Calculate(frame, "WD", CFilterCriteria(frame), 16));
  CVizadivaFrequencyBySector twelve;
  ASSERT_TRUE(twelve.Calculate(frame, "WD", CFilterCriteria(frame), 12));
  EXPECT_EQ(twelve.GetTotalDifference(sixteen), std::nullopt);
  EXPECT_TRUE(twelve.GetSectorDifferences(sixteen).empty());
  EXPECT_EQ(twelve.GetSectorDifference(sixteen, 0), std::nullopt);

  // A rose of no step, or one never counted, differs from no other: none,
  // where its zeros would read as a difference of the other's whole rose.
  CFilterCriteria nothing(frame);
  // No direction reaches 1000, so the filter lets no step through. The calculation still succeeds,
  // with four zeroed sectors.
  nothing.AddDataCriterionAtLeast(m_pDirection->GetTriKey(), 1000.0f);
  CVizadivaFrequencyBySector empty;
  ASSERT_TRUE(empty.Calculate(frame, "WD", nothing, 4));
  ASSERT_EQ(empty.GetSectors().size(), 4u);
  const CVizadivaFrequencyBySector never;
  // as_const gives both pointers the same type, which the braced list needs to be deduced.
  for (const CVizadivaFrequencyBySector* unit : {&std::as_const(empty), &never}) {
    using SPair = std::pair<const CVizadivaFrequencyBySector*, const CVizadivaFrequencyBySector*>;
    // Both orders are tried because either rose may be the one without steps.
    for (const auto& [a, b] : {SPair(unit, &first), SPair(&first, unit)}) {
      EXPECT_EQ(a->GetTotalDifference(*b), std::nullopt);
      EXPECT_TRUE(a->GetSectorDifferences(*b).empty());
      EXPECT_EQ(a->GetSectorDifference(*b, 0), std::nullopt);
    }
  }
}

TEST_F(FrequencyBySector, OnlyAMeanDirectionColumnIsCounted) {
  CDataFrame& frame = MakeFrame({0.0f, 90.0f});
  const CDataColumn& deviation = AddColumn(frame, "WDsd", 5, 2);
  CVizadivaFrequencyBySector unit;
  // Two sectors here and four in the refused calls below, so the size checked afterwards tells
  // whether a refusal had already reset the rose.
  ASSERT_TRUE(unit.Calculate(frame, "WD", CFilterCriteria(frame), 2));
  EXPECT_FALSE(unit.Calculate(frame, "WDsd", CFilterCriteria(frame), 4));
  EXPECT_FALSE(unit.Calculate(frame, "Unknown", CFilterCriteria(frame), 4));
  EXPECT_FALSE(unit.CalculateForKey(m_workbook, deviation.GetTriKey(), CFilterCriteria(m_workbook), 4, true));
  EXPECT_EQ(unit.GetSectors().size(), 2u);  // a refused column keeps the earlier result
  const CVizadivaFrequencyBySector copy(unit);
  EXPECT_EQ(copy.GetSectorCounts(), unit.GetSectorCounts());
  // The filter is held by a unique_ptr, so the copy has to make its own.
  ASSERT_NE(copy.GetFilterCriteria(), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
