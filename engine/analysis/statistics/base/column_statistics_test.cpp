// The statistics of a column under a filter, the units of its totals and
// the counts of valid values of the data-recovery analyses.

#include "engine/analysis/statistics/base/column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/filters/filtered_segment_chain.h"

#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/statistics/known_statistics.h"

namespace aeolyx_engine_lib {
namespace {

// Six ten-minute steps with index 2 missing. The five valid values sum to 20, so the tests expect
// a mean of 4, extremes of 1 and 10 and, from the sorted 1 2 3 4 10, a median of 3.
CDataColumn& AddTemperature(CDataFrame& frame) {
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  CDataColumn& column = testing::AddColumn(frame, "T", 6, 1);
  column.GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, MissingValue, 4.0f, 10.0f, 3.0f};
  column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 13;
  return column;
}

// Calls the computation directly instead of GetCachedStats, so statistics are made anew at each
// call, here without a callback receiver.
std::shared_ptr<CStatsDataColumn> Stats(const CDataColumn& column, const CFilterCriteria& filter,
                                        bool extended = false) {
  return CDataColumn::ComputeStats(column, filter, extended, {});
}

TEST(ColumnStatistics, MeansOfMonthlyMeansWeighMonthsByTheirSizeAndCompleteness) {
  // Hourly data: all of January at 6, the first ten days of February at 12,
  // and a last hour on 11 February left out of the selection.
  CDataFrame frame;
  // January has 31 * 24 = 744 hours. The other 241 are ten days of February (240 hours) and the
  // one hour that the filter leaves out.
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, 744 + 241);
  CDataColumn& column = testing::AddColumn(frame, "WS", 3, 1);
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  std::fill(values.begin(), values.begin() + 744, 6.0f);
  std::fill(values.begin() + 744, values.end(), 12.0f);
  // Segment ends are inclusive: 0 to 983 selects 984 steps, the figure expected of
  // m_nPossibleTimeSteps below.
  const auto stats = Stats(column, CFilterCriteria(CSegmentChain(frame, CSegment(0, 744 + 239))));
  // February counts as 28.24 days, or 677.76 hours, so 240 hours fill about 0.354 of it.
  const double february = 240.0 / (28.24 * 24.0);
  // Weighted by completeness, February brings 0.354 * 28.24 = 10 days: (186 + 120) / 41 = 7.463.
  // With no gaps in the selected hours this equals the plain mean checked below.
  EXPECT_NEAR(stats->m_fMoMMWithCFs, (6.0 * 31.0 + 12.0 * february * 28.24) / (31.0 + february * 28.24), 1e-4);
  // Here February weighs its full 28.24 days although only ten are present: (186 + 338.88) / 59.24
  // = 8.860.
  EXPECT_NEAR(stats->m_fMoMMSansCFs, (6.0 * 31.0 + 12.0 * 28.24) / (31.0 + 28.24), 1e-4);
  EXPECT_NEAR(stats->m_fMean, (6.0 * 744 + 12.0 * 240) / 984.0, 1e-4);
  EXPECT_EQ(stats->m_nPossibleTimeSteps, 984u);

  // The months are those of the record's own wall clock.
  CDataFrame shifted;
  // The first step is midnight on 1 January by the record's clock, but 23:00 on 31 December in
  // UTC.
  testing::SetGrid(shifted, "2021-01-01T00:00:00+01:00", kMicrosecondsPerHour, 2);
  CDataColumn& first = testing::AddColumn(shifted, "T", 6, 1);
  first.GetValuesForWriting(TestWriteKey()) = {1000.0f, MissingValue};
  // One valid hour is enough for this figure: its month counts in full, and the mean is that
  // single value.
  EXPECT_FLOAT_EQ(Stats(first, CFilterCriteria(shifted))->m_fMoMMSansCFs, 1000.0f);
}

TEST(ColumnStatistics, ValidValuesUnderTheFilterAgainstItsSelectedSteps) {
  CDataFrame frame;
  CDataColumn& column = AddTemperature(frame);
  // Without flags every step counts; the median only on request, as the
  // value at index n / 2 of the sorted values.
  auto stats = Stats(column, CFilterCriteria(frame));
  EXPECT_EQ(stats->m_nCount, 5u);
  EXPECT_EQ(stats->m_nPossibleTimeSteps, 6u);
  EXPECT_FLOAT_EQ(stats->m_fMean, 4.0f);
  EXPECT_FLOAT_EQ(stats->m_fMin, 1.0f);
  EXPECT_FLOAT_EQ(stats->m_fMax, 10.0f);
  // Without the extended flag GetMedian is not called and the field keeps its default of 0.
  EXPECT_EQ(stats->m_fMedian, 0.0f);
  EXPECT_EQ(stats->m_iUnits, 13);
  EXPECT_FLOAT_EQ(Stats(column, CFilterCriteria(frame), true)->m_fMedian, 3.0f);

  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  // Flags the step that holds 10, the maximum, so that leaving it out shows in the count, the
  // maximum and the median at once.
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(4, 4)));
  column.ClearCache(0);
  stats = Stats(column, CFilterCriteria(frame), true);
  EXPECT_EQ(stats->m_nCount, 4u);
  // A flag narrows the column's steps but not the filter's steps in the frame, so the possible
  // steps stay at 6 while the count drops to 4.
  EXPECT_EQ(stats->m_nPossibleTimeSteps, 6u);
  EXPECT_FLOAT_EQ(stats->m_fMax, 4.0f);
  EXPECT_FLOAT_EQ(stats->m_fMedian, 3.0f);  // 1 2 3 4: index 2

  // A column of no frame: the defaults.
  CDataColumn orphan;
  // ComputeStats returns a default object as soon as it finds no frame, before it reads the
  // filter, so an empty filter will do.
  stats = Stats(orphan, CFilterCriteria());
  EXPECT_EQ(stats->m_nCount, 0u);
  EXPECT_EQ(stats->m_Weibull.m_fK, 2.0f);
  EXPECT_EQ(stats->m_fTotalFactor, 1.0f);
}

// A power or rate is multiplied by the step's hours, then scaled to the reported unit. For watts
// that is 1/6 hour * 1/1000 from watt hours to kilowatt hours, or 1/6000; metres per second are
// neither, so their factor stays 1.
TEST(ColumnStatistics, TotalUnitsAndFactors) {
  const struct {
    EUnit m_eUnit;
    EUnit m_eTotal;
    float m_fFactor;  // for ten-minute steps
  } cases[] = {
      {EUnit::WATTS, EUnit::KILOWATT_HOURS, 1.0f / 6000.0f},
      {EUnit::KILOWATTS, EUnit::KILOWATT_HOURS, 1.0f / 6.0f},
      {EUnit::MEGAWATTS, EUnit::MEGAWATT_HOURS, 1.0f / 6.0f},
      {EUnit::WATTS_PER_SQUARE_METRE, EUnit::KILOWATT_HOURS_PER_SQUARE_METRE, 1.0f / 6000.0f},
      {EUnit::KILOWATTS_PER_SQUARE_METRE, EUnit::KILOWATT_HOURS_PER_SQUARE_METRE, 1.0f / 6.0f},
      {EUnit::MILLIMETRES_PER_HOUR, EUnit::MILLIMETRES, 1.0f / 6.0f},
      {EUnit::METRES_PER_SECOND, EUnit::METRES_PER_SECOND, 1.0f},
      {EUnit::WATT_HOURS, EUnit::WATT_HOURS, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToCode(c.m_eUnit));
    EXPECT_EQ(GetTotalUnitCode(ToCode(c.m_eUnit)), ToCode(c.m_eTotal));
    // The tolerance is relative because the factors run from 1/6000 to 1; an absolute one fit for
    // the largest would be loose for the smallest.
    EXPECT_NEAR(GetTotalFactor(ToCode(c.m_eUnit), 1.0 / 6.0), c.m_fFactor, 1e-6f * c.m_fFactor);
  }
  CDataFrame frame;
  CDataColumn& column = AddTemperature(frame);
  column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KILOWATTS);
  const auto stats = Stats(column, CFilterCriteria(frame));
  EXPECT_EQ(stats->m_iTotalUnits, ToCode(EUnit::KILOWATT_HOURS));
  // The 1/6 now comes from the frame's own time step, which FillStatsOf turns from microseconds
  // into hours.
  EXPECT_FLOAT_EQ(stats->m_fTotalFactor, 1.0f / 6.0f);
}

TEST(ColumnStatistics, DirectionMeansAreVectorMeans) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 3);
  CDataColumn& direction = testing::AddColumn(frame, "D", 5, 1);
  // The arithmetic mean of 350 and 10 is 180, the opposite direction; as vectors they average to
  // north.
  direction.GetValuesForWriting(TestWriteKey()) = {350.0f, 10.0f, MissingValue};
  const auto stats = Stats(direction, CFilterCriteria(frame), true);
  EXPECT_EQ(stats->m_nCount, 2u);
  // Rounding may leave the mean just above 0 or just below 360, so its distance from north is
  // measured either way round.
  const float fromNorth = std::min(stats->m_fMean, 360.0f - stats->m_fMean);
  EXPECT_NEAR(fromNorth, 0.0f, 1e-3f);  // not 180
  EXPECT_NEAR(stats->m_fSD, 10.0f, 0.5f);  // across north, not 170
  // Extended statistics were asked for, yet the fit is made only for mean speeds, so the method
  // stays at its default.
  EXPECT_EQ(stats->m_Weibull.m_eMethod, 0);
}

// A direction's mean is weighted by its speed: where no step has both, the
// mean and the means of monthly means are not made (not north), on either
// walk (the chain on the frame's grid and one counted from another start),
// while the vane's values still count and spread.
TEST(ColumnStatistics, NoDirectionMeanWithoutAStepOfItsSpeed) {
  const struct {
    const char* m_szCase;
    float m_fSpeed;
    bool m_bMade;
  } cases[] = {
      {"speed missing throughout", MissingValue, false},
      {"calm throughout", 0.0f, false},
      {"a speed at every step", 4.0f, true},
  };
  for (const auto& c : cases) {
    for (const bool elsewhere : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.m_szCase << (elsewhere ? ", a chain from another start" : ""));
      CDataFrame frame;
      testing::SetGrid(frame, "2019-01-21T00:00:00Z", kMicrosecondsPerHour, 14 * 24);
      const CDataColumn& direction = testing::AddVaneWithItsSpeed(frame, "WD", "WS", c.m_fSpeed, 190.0f, 210.0f);
      CDataFrame dayBefore;
      testing::SetGrid(dayBefore, "2019-01-20T00:00:00Z", kMicrosecondsPerHour, 15 * 24);
      // The other grid starts 24 hours earlier, so its steps 24 to 359 are the same instants as
      // steps 0 to 335 of the frame. Values are read by index, so ComputeStats must recount such a
      // chain from the frame's start, or it would read a day off.
      const CSegmentChain chain = elsewhere ? CSegmentChain(dayBefore, CSegment(24, 15 * 24 - 1))
                                            : CSegmentChain(frame, CSegment(0, 14 * 24 - 1));
      const auto stats = Stats(direction, CFilterCriteria(chain));
      // Count and spread come from the column's own steps, not from those shared with the speed,
      // so they hold in all three cases.
      EXPECT_EQ(stats->m_nCount, 14u * 24);
      EXPECT_NEAR(stats->m_fSD, 10.0f, 0.5f);
      // When no direction can be averaged, ComputeStats stores kFigureNotMade, and the
      // known-figure getters must then answer empty. The raw value is printed on failure.
      EXPECT_EQ(GetKnownMean(*stats).has_value(), c.m_bMade) << stats->m_fMean;
      EXPECT_EQ(GetKnownMoMM(*stats, true).has_value(), c.m_bMade) << stats->m_fMoMMWithCFs;
      EXPECT_EQ(GetKnownMoMM(*stats, false).has_value(), c.m_bMade) << stats->m_fMoMMSansCFs;
      if (c.m_bMade) {
        // 200 lies midway between the vane's 190 and 210, each 10 away, which is also the spread
        // expected above.
        EXPECT_NEAR(stats->m_fMean, 200.0f, 1e-3f);
        EXPECT_NEAR(stats->m_fMoMMSansCFs, 200.0f, 1e-3f);
      }
    }
  }
}

// A direction's mean, spread and means of monthly means come from one
// walk over its values: each must equal, bit for bit, what the separate
// vector average, monthly vector sums and spread give on the same steps,
// with and without an associated speed (gaps of its own, a calm step), over
// the whole record and over a stretch of it.
TEST(ColumnStatistics, DirectionFiguresEqualThoseOfTheirSeparateWalks) {
  CDataFrame frame;
  constexpr std::size_t kSteps = 31 * 24 + 40;  // hourly, into February
  testing::SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kSteps);
  CDataColumn& direction = testing::AddColumn(frame, "WD", 5, 1);
  CDataColumn& speed = testing::AddColumn(frame, "WS", 3, 1);
  std::vector<float>& d = direction.GetValuesForWriting(TestWriteKey());
  std::vector<float>& s = speed.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < kSteps; ++i) {
    // Directions climb from 330 and wrap past north: i = 4 gives 359.2 and i = 5 gives 6.5. Every
    // seventeenth value is missing.
    d[i] = i % 17 == 3 ? MissingValue : std::fmod(330.0f + 7.3f * static_cast<float>(i % 23), 360.0f);
    // The periods 17, 11, 29, 23 and 13 share no factor, so gaps, calms and values meet in
    // changing combinations. The gap is tested before the calm: i = 203 fits both and is missing.
    s[i] = i % 11 == 5 ? MissingValue : (i % 29 == 0 ? 0.0f : 2.0f + 0.37f * static_cast<float>(i % 13));
  }
  // The record's last index is 783, so the second segment ends beyond it; ReadValuesOf stops at
  // the last step.
  const CFilterCriteria filters[] = {CFilterCriteria(frame), CFilterCriteria(CSegmentChain(frame, CSegment(100, 790)))};
  for (const bool associated : {false, true}) {
    // Cleared on each pass, so that the first runs without an associated speed and the second with
    // just the one added here.
    direction.GetColumnExpressionsForWriting(TestWriteKey()).clear();
    if (associated) {
      direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN,
                                                                        testing::ExpressionNaming("WS"));
    }
    // Stops the test if the name does not resolve to this very column; otherwise the weighted pass
    // could compare unweighted figures and still succeed.
    ASSERT_EQ(direction.GetAssociatedColumn(), associated ? &speed : nullptr);
    for (const CFilterCriteria& filter : filters) {
      for (const bool extended : {false, true}) {
        const auto stats = Stats(direction, filter, extended);
        // The mean and the monthly means are checked on the vector steps, the spread and the count
        // on the column's own steps, as ComputeStats divides them.
        const CSegmentChain vectorSteps = GetFilteredVectorSteps(direction, filter);
        float mean = 0.0f;
        ASSERT_TRUE(CWorkhorseDownsample().VectorAverageDirection(direction, direction.GetAssociatedColumn(),
                                                                  vectorSteps, mean));
        const SMeansOfMonthlyMeans monthly =
            GetMeanOfMonthlyMeanDirections(direction, direction.GetAssociatedColumn(), vectorSteps);
        const CSegmentChain columnSteps = GetFilteredSegmentChainForColumn(direction, filter, {});
        // Exact comparison is meant: floating-point sums depend on the order of additions, so
        // reordering them in one walk alone can break these checks.
        EXPECT_EQ(stats->m_fMean, mean) << associated << extended;
        EXPECT_EQ(stats->m_fMoMMWithCFs, monthly.m_fFractional) << associated << extended;
        EXPECT_EQ(stats->m_fMoMMSansCFs, monthly.m_fAllOrNothing) << associated << extended;
        EXPECT_EQ(stats->m_fSD, utilities::CalculateStandardDeviation(direction.GetValues(columnSteps, false), true))
            << associated << extended;
        EXPECT_EQ(stats->m_nCount, static_cast<std::uint64_t>(direction.GetValues(columnSteps, false).size()));
      }
    }
  }
}

TEST(ColumnStatistics, WeibullFitOnlyForExtendedSpeedMeans) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 40);
  CDataColumn& mean = testing::AddColumn(frame, "WS", 3, 1);
  CDataColumn& sd = testing::AddColumn(frame, "SD", 3, 2);
  for (std::size_t i = 0; i < 40; ++i) {
    mean.GetValuesForWriting(TestWriteKey())[i] = 2.0f + static_cast<float>(i % 13);
    // Both columns hold the same values, 2 to 14 repeating, so a difference in the results can
    // come only from the subtype.
    sd.GetValuesForWriting(TestWriteKey())[i] = mean.GetValues()[i];
  }
  // A method other than the default 0, so finding it in the result shows that the fit ran with the
  // frame's setting.
  frame.GetMetadataForWriting(TestWriteKey()).m_eWeibullFitAlgorithm = 3;
  const CFilterCriteria filter(frame);
  const auto extended = Stats(mean, filter, true);
  EXPECT_EQ(extended->m_Weibull.m_eMethod, 3);
  EXPECT_GT(extended->m_Weibull.m_fA, 0.0f);
  EXPECT_EQ(Stats(mean, filter, false)->m_Weibull.m_eMethod, 0);
  EXPECT_EQ(Stats(sd, filter, true)->m_Weibull.m_eMethod, 0);
  // The median needs only the extended flag, so the spread column gets one too, equal because its
  // values are.
  EXPECT_EQ(Stats(sd, filter, true)->m_fMedian, extended->m_fMedian);
}

}  // namespace
}  // namespace aeolyx_engine_lib
