// Ten years of ten-minute steps (525,960 seeded Weibull speeds, one step in
// fifty without a value, and a turning direction): the frequency, sector,
// period and hourly units, each beside the anchor it is held to from the
// same run, with every column cache emptied before each iteration unless a
// benchmark says "warm". Also a cache hit from one and from sixteen threads.
#include <benchmark/benchmark.h>

#include <tbb/global_control.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/time/diurnal_profile_by_month.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kSectors = 36;

struct SMast {
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pDirection = nullptr;
};

SMast& Mast() {
  static SMast& mast = []() -> SMast& {
    auto* built = new SMast();
    built->m_pFrame = testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame.get();
    built->m_pFrame->GetMetadataForWriting(TestWriteKey()).m_eWeibullFitAlgorithm = 1;
    built->m_pSpeed = &testing::AddColumn(*built->m_pFrame, "WS", 3, 1, 80.0f);
    built->m_pSpeed->GetUnitsForWriting(TestWriteKey()) = {2, ""};
    built->m_pDirection = &testing::AddColumn(*built->m_pFrame, "WD", 5, 1, 78.0f);
    std::mt19937 random(525960);
    std::weibull_distribution<float> weibull(2.1f, 8.0f);
    std::vector<float>& speeds = built->m_pSpeed->GetValuesForWriting(TestWriteKey());
    std::vector<float>& directions = built->m_pDirection->GetValuesForWriting(TestWriteKey());
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      speeds[i] = i % 50 == 7 ? MissingValue : weibull(random);
      directions[i] = std::fmod(static_cast<float>(i) * 0.37f + 40.0f * static_cast<float>(i % 7), 360.0f);
    }
    return *built;
  }();
  return mast;
}

void EmptyCaches(benchmark::State& state) {
  state.PauseTiming();
  Mast().m_pSpeed->GetCache().Invalidate(1);
  Mast().m_pDirection->GetCache().Invalidate(1);
  state.ResumeTiming();
}

std::vector<float> FilteredValues(const SMast& mast, const CFilterCriteria& filter) {
  return mast.m_pSpeed->GetValues(GetFilteredSegmentChain(*mast.m_pFrame, {"WS"}, filter), false);
}

// ---- Filtered chain and values of one column --------------------------------

void BM_FilteredChainAndValues(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  for (auto _ : state) {
    EmptyCaches(state);
    benchmark::DoNotOptimize(FilteredValues(mast, filter));
  }
}
BENCHMARK(BM_FilteredChainAndValues)->Unit(benchmark::kMillisecond);

// Anchor: the same values copied over the same chain's steps.
void BM_AnchorCopyValuesOverTheChain(benchmark::State& state) {
  const SMast& mast = Mast();
  const CSegmentChain chain = GetFilteredSegmentChain(*mast.m_pFrame, {"WS"}, CFilterCriteria(*mast.m_pFrame));
  const std::vector<float>& all = mast.m_pSpeed->GetValues();
  for (auto _ : state) {
    std::vector<float> values;
    for (const CSegment& segment : chain.GetSegments()) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        if (all[static_cast<std::size_t>(i)] != MissingValue) {
          values.push_back(all[static_cast<std::size_t>(i)]);
        }
      }
    }
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_AnchorCopyValuesOverTheChain)->Unit(benchmark::kMillisecond);

// ---- Frequency by bin with a maximum-likelihood fit, and its parts -----------

void BM_FrequencyByBinWithMaximumLikelihood(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  CVizadivaFrequencyByBin unit;
  for (auto _ : state) {
    EmptyCaches(state);
    benchmark::DoNotOptimize(unit.Calculate(*mast.m_pFrame, "WS", filter, CBinSettings()));
  }
}
BENCHMARK(BM_FrequencyByBinWithMaximumLikelihood)->Unit(benchmark::kMillisecond);

// Anchor parts: the histogram alone on the unit's edges, and the fit alone
// (the values alone are BM_FilteredChainAndValues).
void BM_PartHistogramAlone(benchmark::State& state) {
  const SMast& mast = Mast();
  const std::vector<float> values = FilteredValues(mast, CFilterCriteria(*mast.m_pFrame));
  CVizadivaFrequencyByBin unit;
  unit.BinValues(values, 2, "");
  const std::vector<float> edges = unit.m_afEdges;
  for (auto _ : state) {
    benchmark::DoNotOptimize(unit.BinWithEdges(values, 2, "", edges, 0));
  }
}
BENCHMARK(BM_PartHistogramAlone)->Unit(benchmark::kMillisecond);

void BM_PartMaximumLikelihoodFitAlone(benchmark::State& state) {
  const SMast& mast = Mast();
  const std::vector<float> values = FilteredValues(mast, CFilterCriteria(*mast.m_pFrame));
  for (auto _ : state) {
    benchmark::DoNotOptimize(CWeibullDistribution::FitMaximumLikelihood(values));
  }
}
BENCHMARK(BM_PartMaximumLikelihoodFitAlone)->Unit(benchmark::kMillisecond);

// ---- Frequency and statistics by 36 sectors ---------------------------------

void BM_FrequencyBySector36(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  CVizadivaFrequencyBySector unit;
  for (auto _ : state) {
    EmptyCaches(state);
    benchmark::DoNotOptimize(unit.Calculate(*mast.m_pFrame, "WD", filter, kSectors));
  }
}
BENCHMARK(BM_FrequencyBySector36)->Unit(benchmark::kMillisecond);

// Anchor: the same directions assigned to 36 sectors in a plain loop.
void BM_AnchorSectorLoop(benchmark::State& state) {
  const std::vector<float>& directions = Mast().m_pDirection->GetValues();
  for (auto _ : state) {
    std::vector<std::uint64_t> counts(kSectors, 0);
    for (const float d : directions) {
      const std::int64_t sector = GetDirectionSector(d, kSectors);
      if (sector >= 0) {
        ++counts[static_cast<std::size_t>(sector)];
      }
    }
    benchmark::DoNotOptimize(counts);
  }
}
BENCHMARK(BM_AnchorSectorLoop)->Unit(benchmark::kMillisecond);

void BM_StatisticsBySector36(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  for (auto _ : state) {
    EmptyCaches(state);
    CVizadivaStatisticsBySector unit;
    benchmark::DoNotOptimize(unit.GenerateForKeys(mast.m_workbook, mast.m_pSpeed->GetTriKey(),
                                                  mast.m_pDirection->GetTriKey(), filter, kSectors, true));
  }
}
BENCHMARK(BM_StatisticsBySector36)->Unit(benchmark::kMillisecond);

// ---- Monthly statistics -----------------------------------------------------

void BM_MonthlyEachMonthOfTheRecordCold(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  for (auto _ : state) {
    EmptyCaches(state);
    CVizadivaPeriodStatsMonthly unit;
    benchmark::DoNotOptimize(unit.Calculate(*mast.m_pSpeed, filter, false));
  }
}
BENCHMARK(BM_MonthlyEachMonthOfTheRecordCold)->Unit(benchmark::kMillisecond);

// Warm: every month's statistics are in the cache already.
void BM_MonthlyEachMonthOfTheRecordWarm(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  CVizadivaPeriodStatsMonthly warmup;
  warmup.Calculate(*mast.m_pSpeed, filter, false);
  for (auto _ : state) {
    CVizadivaPeriodStatsMonthly unit;
    benchmark::DoNotOptimize(unit.Calculate(*mast.m_pSpeed, filter, false));
  }
}
BENCHMARK(BM_MonthlyEachMonthOfTheRecordWarm)->Unit(benchmark::kMillisecond);

// The twelve months of the year on at most `threads` threads (1: the same
// run forced serial).
void BM_MonthlyMonthsOfTheYear(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  const tbb::global_control limit(tbb::global_control::max_allowed_parallelism,
                                  static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    EmptyCaches(state);
    CVizadivaPeriodStatsMonthly unit;
    benchmark::DoNotOptimize(unit.Calculate(*mast.m_pSpeed, filter, true));
  }
}
BENCHMARK(BM_MonthlyMonthsOfTheYear)->Arg(1)->Arg(2)->Arg(0x7fff)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Diurnal profile and the profiles by month -------------------------------

void BM_DiurnalProfile(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  for (auto _ : state) {
    EmptyCaches(state);
    CVizadivaDiurnalProfile unit;
    benchmark::DoNotOptimize(unit.Calculate(*mast.m_pFrame, "WS", filter));
  }
}
BENCHMARK(BM_DiurnalProfile)->Unit(benchmark::kMillisecond)->UseRealTime();

// 288 statistics of one column: 24 hours of each month.
void BM_DiurnalProfileByMonth(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(mast.m_workbook);
  for (auto _ : state) {
    EmptyCaches(state);
    CVizadivaDiurnalProfileByMonth unit;
    benchmark::DoNotOptimize(unit.Calculate(mast.m_workbook, mast.m_pSpeed->GetTriKey(), filter));
  }
}
BENCHMARK(BM_DiurnalProfileByMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- A cache hit ------------------------------------------------------------

// The statistics of a kept filter, asked again through a filter object
// that keeps its hash; from one thread and from sixteen at once (each its
// own filter copy of the same settings, as the units' filters are).
void BM_CacheHit(benchmark::State& state) {
  const SMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  // Kept before any thread starts timing.
  static const bool kept = GetCachedStats(mast.m_pSpeed->GetCache(), filter, false) != nullptr;
  benchmark::DoNotOptimize(kept);
  const CFilterCriteria mine(filter);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetCachedStats(mast.m_pSpeed->GetCache(), mine, false));
  }
}
BENCHMARK(BM_CacheHit)->Unit(benchmark::kMicrosecond)->Threads(1)->Threads(16)->UseRealTime();

}  // namespace
