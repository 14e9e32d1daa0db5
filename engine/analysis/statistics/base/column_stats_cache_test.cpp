/*
 * Checks the results a column's cache hands out by shared pointer: an unchanged column gives the
 * same object again, ClearCache forces a new one, and objects already held keep their figures.
 * Comparing two pointers therefore tests whether an entry was kept, while comparing what they
 * point to tests the figures. The tests write values first and call ClearCache after, then ask
 * again. Later tests run readers beside a clearing thread, and compare statistics of narrowed
 * filters with direct computation.
 */
#include "engine/analysis/statistics/base/column_stats_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>
#include <thread>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// Ten ten-minute steps with the values 0, 1, missing, missing, 4 to 9, so a filter on the whole
// frame counts eight values and one on steps 4 to 7 counts four.
class ColumnStatsCache : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 10);
    CDataColumn& column = AddColumn(m_frame, "WS", 3, 1);
    for (std::size_t i = 0; i < 10; ++i) {
      // The write goes by index, so the column must already hold ten values when AddColumn
      // returns.
      column.GetValuesForWriting(TestWriteKey())[i] = i == 2 || i == 3 ? MissingValue : static_cast<float>(i);
    }
  }
  CDataColumn& Column() { return *m_frame.FindColumnByID("WS"); }

  CDataFrame m_frame;
};

TEST_F(ColumnStatsCache, StatisticsAreKeptPerFilterUntilTheValuesChange) {
  // Steps 4 to 7 of the frame.
  const CFilterCriteria filter(CSegmentChain(m_frame, CSegment(4, 7)));
  // The last argument asks for the distribution as well, which the median below depends on.
  const std::shared_ptr<const CStatsDataColumn> stats = GetCachedStats(Column().GetCache(), filter, true);
  EXPECT_EQ(stats->m_nCount, 4u);
  EXPECT_EQ(stats->m_nPossibleTimeSteps, 4u);
  // (4 + 5 + 6 + 7) / 4 = 5.5.
  EXPECT_FLOAT_EQ(stats->m_fMean, 5.5f);
  EXPECT_FLOAT_EQ(stats->m_fMin, 4.0f);
  EXPECT_FLOAT_EQ(stats->m_fMax, 7.0f);
  // With an even count the median is the upper of the two middle values, sorted[2] of 4, 5, 6, 7,
  // and not their mean of 5.5.
  EXPECT_FLOAT_EQ(stats->m_fMedian, 6.0f);
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, true), stats);   // kept
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, false), stats);  // serves without the distribution
  // The second copy holds the same figures in an entry of its own.
  const std::shared_ptr<const CStatsDataColumn> second = GetCachedStatsSecondCopy(Column().GetCache(), filter, true);
  // Different objects with equal contents: the second copy is neither the first entry handed out
  // again nor a different result.
  EXPECT_NE(second, stats);
  EXPECT_EQ(*second, *stats);
  EXPECT_EQ(GetCachedStatsSecondCopy(Column().GetCache(), filter, true), second);
  // Step 5 lies inside the filter, so losing it leaves 4, 6 and 7. Both copies have to be dropped
  // by the one ClearCache, or one of them would still report four values.
  Column().GetValuesForWriting(TestWriteKey())[5] = MissingValue;
  Column().ClearCache(1);
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, true)->m_nCount, 3u);
  EXPECT_EQ(GetCachedStatsSecondCopy(Column().GetCache(), filter, true)->m_nCount, 3u);
}

TEST_F(ColumnStatsCache, StatisticsWithTheDistributionReplaceThoseWithout) {
  const CFilterCriteria filter(m_frame);
  const std::shared_ptr<const CStatsDataColumn> plain = GetCachedStats(Column().GetCache(), filter, false);
  // Without the distribution the median is not worked out and stays 0, which here must not be read
  // as a result.
  EXPECT_EQ(plain->m_fMedian, 0.0f);
  const std::shared_ptr<const CStatsDataColumn> full = GetCachedStats(Column().GetCache(), filter, true);
  // The entry without a distribution cannot serve this request, so a new object is made instead of
  // filling in the one that callers may be reading.
  EXPECT_NE(full, plain);
  EXPECT_FLOAT_EQ(full->m_fMedian, 6.0f);  // sorted[4] of 0, 1, 4 .. 9
  EXPECT_NE(full->m_Weibull.m_eMethod, 0);  // a mean speed is fitted
  // The fuller entry now answers both kinds of request; asking without the distribution does not
  // bring the plain one back.
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, false), full);
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, true), full);
  EXPECT_EQ(plain->m_fMedian, 0.0f);  // what was handed out stays as it was
}

TEST_F(ColumnStatsCache, TwoThreadsMissingOneFilterBothComputeAndOneEntryStays) {
  const CFilterCriteria filter(m_frame);
  std::shared_ptr<const CStatsDataColumn> first;
  std::shared_ptr<const CStatsDataColumn> second;
  // Each thread writes a pointer of its own, and the main thread reads them only after the joins.
  // Nothing forces the two requests to overlap, so the checks below hold for either timing.
  std::thread a([&] { first = GetCachedStats(Column().GetCache(), filter, true); });
  std::thread b([&] { second = GetCachedStats(Column().GetCache(), filter, true); });
  a.join();
  b.join();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(*first, *second);
  EXPECT_EQ(first->m_nCount, 8u);
  const std::shared_ptr<const CStatsDataColumn> kept = GetCachedStats(Column().GetCache(), filter, true);
  // Which thread's object stays depends on timing, so either is accepted; the next line then
  // checks that the choice is settled.
  EXPECT_TRUE(kept == first || kept == second);
  EXPECT_EQ(GetCachedStats(Column().GetCache(), filter, true), kept);
}

// Directions of eight steps in four sectors: 400 degrees lies in none, one
// step has no direction.
TEST(ColumnSectorCache, SectorFiltersAndCountsAreKeptPerFilterAndSectorsUntilTheColumnChanges) {
  CWorkbook workbook;
  CDataFrame& frame = *AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 8).m_pDataFrame;
  CDataColumn& direction = AddColumn(frame, "WD", 5, 1);
  // With four sectors 0 falls in the first, the three 90s in the second, 180 in the third and 270
  // in the fourth: 1, 3, 1, 1, which adds up to six of the eight steps.
  direction.GetValuesForWriting(TestWriteKey()) = {0.0f, 90.0f, 90.0f, 180.0f, 400.0f, 270.0f, MissingValue, 90.0f};
  const TriKey key = direction.GetTriKey();
  const CFilterCriteria all(workbook);
  CFilterCriteria firstHalf(all);
  // Steps 0 to 3 hold 0, 90, 90 and 180, hence the counts 1, 2, 1, 0 expected for this filter
  // further down.
  firstHalf.SetSegmentChain(CSegmentChain(frame, CSegment(0, 3)));

  const auto filters = GetCachedSectorFiltersForKey(workbook, key, all, 4);
  const auto counts = GetCachedSectorCountsForKey(workbook, key, all, 4);
  ASSERT_EQ(filters->size(), 4u);
  EXPECT_EQ(*counts, (std::vector<std::uint64_t>{1, 3, 1, 1}));
  // Each sector's filter is the filter narrowed to the sector's steps.
  const std::vector<CSegmentChain> chains = GetSegmentChainsBySectorForKey(workbook, key, all, 4);
  for (std::size_t k = 0; k < 4; ++k) {
    CFilterCriteria expected(all);
    expected.AndSegmentChain(chains[k]);
    EXPECT_TRUE((*filters)[k] == expected) << k;
    // Filters and counts are separate cached results, so they are checked against each other too:
    // a sector's filter must select as many steps as its count says.
    EXPECT_EQ((*filters)[k].GetSegmentChain()->GetNumberOfTimeSteps(), static_cast<std::int64_t>((*counts)[k]));
  }

  EXPECT_EQ(GetCachedSectorFiltersForKey(workbook, key, all, 4), filters);  // kept
  // A copy of the filter finds the same entry, so filters are matched by what they contain and not
  // by their address.
  EXPECT_EQ(GetCachedSectorCountsForKey(workbook, key, CFilterCriteria(all), 4), counts);
  // Two sectors put 0 and 270 in the first and the three 90s and 180 in the second. A value on a
  // boundary thus belongs to the sector that begins there: 270 opens the first, 90 the second.
  EXPECT_EQ(*GetCachedSectorCountsForKey(workbook, key, all, 2), (std::vector<std::uint64_t>{2, 4}));
  EXPECT_EQ(*GetCachedSectorCountsForKey(workbook, key, firstHalf, 4), (std::vector<std::uint64_t>{1, 2, 1, 0}));
  // Too many sectors give an empty list, whereas a key that leads to no column gives null; callers
  // have to tell the two apart.
  EXPECT_EQ(GetCachedSectorFiltersForKey(workbook, key, all, 361)->size(), 0u);
  EXPECT_EQ(GetCachedSectorCountsForKey(workbook, TriKey("None", "", "WD"), all, 4), nullptr);

  // Step 4 moves from no sector into the first, whose count goes from 1 to 2 while the others
  // stay.
  direction.GetValuesForWriting(TestWriteKey())[4] = 0.0f;
  direction.ClearCache(1);
  EXPECT_EQ(*GetCachedSectorCountsForKey(workbook, key, all, 4), (std::vector<std::uint64_t>{2, 3, 1, 1}));
  EXPECT_EQ((*GetCachedSectorFiltersForKey(workbook, key, all, 4))[0].GetSegmentChain()->GetNumberOfTimeSteps(), 2);
}

// A year of hourly speeds in a workbook: the analyses the cache keeps.
class ColumnCacheSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    SetGrid(*m_pFrame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, 365 * 24);
    m_pColumn = &AddColumn(*m_pFrame, "WS", 3, 1);
    std::vector<float>& values = m_pColumn->GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Every eleventh value from step 0 on is missing; the rest are half the hour of the day,
      // from 0 to 11.5. A given hour thus has the same speed on every day, which makes its mean
      // known in advance.
      values[i] = i % 11 == 0 ? MissingValue : static_cast<float>(i % 24) * 0.5f;
    }
  }

  CWorkbook m_workbook;
  // Both pointers are borrowed from what the workbook holds, so they are good only as long as
  // m_workbook lives.
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pColumn = nullptr;
};

TEST_F(ColumnCacheSlots, UnitsAreKeptPerFilterUntilTheColumnChanges) {
  // The reference is used again after ClearCache, which empties the cache but must leave the
  // object itself in place.
  const CDataColumnCache& cache = m_pColumn->GetCache();
  const CFilterCriteria filter(m_workbook);
  const auto monthly = GetCachedMonthlyStats(cache, filter);
  const auto diurnal = GetCachedDiurnalProfile(cache, filter);
  const auto distribution = GetCachedFrequencyDistribution(cache, filter);
  const auto boxplot = GetCachedBoxplot(cache, filter);
  ASSERT_NE(monthly, nullptr);
  ASSERT_NE(diurnal, nullptr);
  EXPECT_EQ(monthly->m_Periods.size(), 12u);
  // Hour 3 holds 3 * 0.5 = 1.5 on each day with a value; the missing ones must be left out for the
  // mean to come out exactly so.
  EXPECT_FLOAT_EQ(diurnal->GetHourlyMeans()[3], 1.5f);
  EXPECT_GE(distribution->GetNumberOfBins(), CVizadivaFrequencyByBin::kFewestBins);
  EXPECT_NE(distribution->m_Weibull.m_eMethod, 0);
  EXPECT_EQ(boxplot->m_aGroups.size(), 12u);
  EXPECT_EQ(GetCachedMonthlyStats(cache, CFilterCriteria(filter)), monthly);
  EXPECT_EQ(GetCachedDiurnalProfile(cache, filter), diurnal);
  EXPECT_EQ(GetCachedFrequencyDistribution(cache, filter), distribution);
  EXPECT_EQ(GetCachedBoxplot(cache, filter), boxplot);
  CFilterCriteria june(filter);
  // Only the copy is narrowed to June; the original must stay as it was, since it is used for
  // lookups again below.
  june.GetTimeCriterionForChange().SetMonth(6);
  EXPECT_NE(GetCachedBoxplot(cache, june), boxplot);
  m_pColumn->ClearCache(0);
  // The old objects are still held here, so their addresses cannot be reused and a different
  // pointer proves a new result.
  EXPECT_NE(GetCachedMonthlyStats(cache, filter), monthly);
  EXPECT_NE(GetCachedDiurnalProfile(cache, filter), diurnal);
  EXPECT_EQ(monthly->m_Periods.size(), 12u);  // what was handed out stays
}

// A column that no workbook holds has an empty distribution; a grid without
// a step at every top of the hour has no profile until its frame can be
// resampled, and no failed profile is kept.
TEST(ColumnCacheSlotsLoose, EmptyDistributionsAndProfilesThatCannotBeMade) {
  CDataFrame frame;
  // The steps fall at 5, 15, 25 minutes past and so on, never on a full hour.
  SetGrid(frame, "2021-01-01T00:05", kTenMinutes, 144);
  const CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  const CFilterCriteria filter(frame);
  EXPECT_EQ(GetCachedFrequencyDistribution(column.GetCache(), filter)->GetNumberOfBins(), 0u);
  EXPECT_EQ(GetCachedDiurnalProfile(column.GetCache(), filter), nullptr);
  SetGrid(frame, "2021-01-01T00:00", kTenMinutes, 144);
  // The filter is made anew because the frame's grid has moved. A profile here shows that the
  // earlier null was not remembered as the answer.
  const auto profile = GetCachedDiurnalProfile(column.GetCache(), CFilterCriteria(frame));
  ASSERT_NE(profile, nullptr);
  // Hour 5 covers the six steps from 05:00 to 05:50.
  EXPECT_EQ(profile->m_aHours[5].m_nCount, 6u);
}

// Sixteen threads ask for the same and for different results while
// another clears the cache again and again: every answer is the quiet one
// (built with ThreadSanitizer by scripts/tsan, no access races).
TEST_F(ColumnCacheSlots, SixteenThreadsBesideInvalidation) {
  const CDataColumnCache& cache = m_pColumn->GetCache();
  std::vector<CFilterCriteria> filters;
  for (std::int64_t m = 1; m <= 12; ++m) {
    // emplace_back returns the new filter, so the month is set on the element inside the vector.
    filters.emplace_back(m_workbook).GetTimeCriterionForChange().SetMonth(m);
  }
  std::vector<CStatsDataColumn> expected;
  for (const CFilterCriteria& filter : filters) {
    // Copied by value before any thread starts, so clearing the cache cannot touch the reference
    // figures.
    expected.push_back(*GetCachedStats(cache, filter, true));
  }
  const std::int64_t valid = cache.GetSegmentChain(CDataColumnCache::VALID)->GetNumberOfTimeSteps();
  const CFilterCriteria whole(m_workbook);
  // The number of values at hour 7, against which the readers compare.
  const std::size_t hourMean = GetCachedDiurnalProfile(cache, whole)->m_aHours[7].m_nCount;
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::thread clearing([&] {
    // Stops after 200 rounds, or sooner once the readers are done.
    for (int i = 0; i < 200 && !stop; ++i) {
      m_pColumn->ClearCache(i % 2);
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> readers;
  for (std::size_t t = 0; t < 16; ++t) {
    // The thread's number is captured by value because the loop goes on changing it; what is
    // captured by reference outlives the threads, which are joined below.
    readers.emplace_back([&, t] {
      for (std::size_t k = 0; k < 40; ++k) {
        // Neighbouring threads start on different months, while threads 0 and 12 both start on the
        // first, so equal and different requests meet.
        const std::size_t m = (t + k) % filters.size();
        // The distribution is asked for in every other round only; the count and the mean compared
        // next do not depend on it.
        const auto stats = GetCachedStats(cache, filters[m], k % 2 == 0);
        wrong += stats->m_nCount != expected[m].m_nCount || stats->m_fMean != expected[m].m_fMean ? 1 : 0;
        const auto chain = cache.GetSegmentChain(CDataColumnCache::VALID);
        // Step 0 is missing by the fixture's rule, so the chain of valid steps must not contain
        // it.
        wrong += chain->GetNumberOfTimeSteps() != valid || chain->ContainsTimeStep(0) ? 1 : 0;
        // Steps 1 to 40 must be valid except the multiples of eleven: 11, 22 and 33.
        wrong += !chain->ContainsTimeStep(static_cast<std::int64_t>(1 + k)) && (1 + k) % 11 != 0 ? 1 : 0;
        // Four of a thread's forty rounds also ask for the profile, for thread 13 rounds 3, 13, 23
        // and 33.
        if (k % 10 == t % 10) {
          const auto profile = GetCachedDiurnalProfile(cache, whole);
          wrong += profile == nullptr || profile->m_aHours[7].m_nCount != hourMean ? 1 : 0;
        }
      }
    });
  }
  for (std::thread& reader : readers) {
    reader.join();
  }
  // Set only after the readers have ended, so that clearing runs beside them for as long as its
  // rounds last.
  stop = true;
  clearing.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace

// A table's cells asked for as one base filter narrowed by many chains give
// every figure that evaluating each narrowed filter on its own gives, for
// every kind of base (including those that must be evaluated cell by cell)
// and every kind of chain.
TEST(NarrowedColumnStats, EqualTheStatisticsOfEachNarrowedFilter) {
  constexpr std::int64_t kStepsPerDay = kMicrosecondsPerDay / kMicrosecondsPerTenMinutes;
  CWorkbook workbook;
  CDataFrame& frame = *AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 40 * kStepsPerDay).m_pDataFrame;
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Every seventh value from step 3 on is missing; the others run through 0 to 100 sevenths in a
    // scattered order, at most about 14.3, so the value condition of 5 splits them.
    values[i] = i % 7 == 3 ? MissingValue : static_cast<float>(i * 37 % 101) / 7.0f;
  }
  speed.GetFlaggedSegmentsForWriting(TestWriteKey())
      .SetChain("Icing", CSegmentChain(frame, {2 * kStepsPerDay, 9 * kStepsPerDay}));

  // One kind of base filter: a name for the failure trace and the change that turns a fresh filter
  // into it.
  struct SBase {
    const char* m_szName;
    std::function<void(CFilterCriteria&)> m_narrow;
  };
  const SBase bases[] = {
      {"everything", [](CFilterCriteria&) {}},
      {"missing values", [](CFilterCriteria& f) { f.m_iDataRequirement = CFilterCriteria::MISSING_VALUES; }},
      {"any value", [](CFilterCriteria& f) { f.m_iDataRequirement = -1; }},
      {"icing flag",
       [](CFilterCriteria& f) {
         f.m_flagCriterion.m_bApply = true;
         f.m_flagCriterion.IncludeFlag("Icing");
       }},
      {"days of the year", [](CFilterCriteria& f) {
         f.GetTimeCriterionForChange().m_iFirstDayOfYear = 5;
         f.GetTimeCriterionForChange().m_iLastDayOfYear = 20;
       }},
      {"own chain", [&frame](CFilterCriteria& f) { f.SetSegmentChain(CSegmentChain(frame, {50, 3000})); }},
      {"value condition",
       [&speed](CFilterCriteria& f) { f.AddDataCriterionAtLeast(speed.GetTriKey(), 5.0f); }},
  };
  // Steps 10 to 30 and 1008 to 1728, so the chain has a gap.
  CSegmentChain twoRuns(frame, {10, 30});
  twoRuns.Or(CSegmentChain(frame, {7 * kStepsPerDay, 12 * kStepsPerDay}));
  // Five minutes off the frame's ten-minute grid.
  const CTimeContext shifted(date_time_functions::AddTicks(frame.GetReferenceDate(), 5 * kTicksPerMinute),
                             frame.GetTimeStep());
  // The same indices as the first run above but other times: step 10 is 01:45 here and 01:40 on
  // the frame.
  const CSegmentChain otherGrid(shifted, {10, 30});
  const std::pair<const char*, CSegmentChain> chains[] = {
      {"empty", CSegmentChain(frame)},
      {"whole frame", CSegmentChain(frame, {0, 40 * kStepsPerDay - 1})},
      {"two runs", twoRuns},
      {"day 3", frame.GetDayOfYearSegmentChain(3, frame.GetReferenceDate())},
      {"hour 13", frame.GetHourOfDaySegmentChain(13, frame.GetReferenceDate())},
      {"another grid", otherGrid},
  };
  for (const SBase& base : bases) {
    SCOPED_TRACE(base.m_szName);
    CFilterCriteria filter(frame);
    base.m_narrow(filter);
    // Drops what the previous base left behind, so each base starts without kept statistics.
    speed.ClearCache(1);
    CNarrowedColumnStats requests(speed, filter);
    EXPECT_EQ(*requests.GetWhole(), *CDataColumn::ComputeStats(speed, filter, false, {}));
    for (const auto& [name, chain] : chains) {
      SCOPED_TRACE(name);
      // The reference: the base filter with the chain added to it, evaluated directly and without
      // the cache.
      CFilterCriteria narrowed(filter);
      narrowed.AndSegmentChain(chain);
      const std::shared_ptr<const CStatsDataColumn> cell = requests.GetNarrowed(chain);
      EXPECT_EQ(*cell, *CDataColumn::ComputeStats(speed, narrowed, false, {}));
      // Kept where a request under the narrowed filter finds it.
      EXPECT_EQ(GetCachedStatsOfColumn(speed, narrowed, false), cell);
    }
  }
}
