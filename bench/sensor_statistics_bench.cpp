// Ten years of ten-minute steps: the reconstruct-and-average column with its
// 72-sector regression, and the statistics of a column (plain, extended
// with the median and a maximum-likelihood Weibull fit, and a cache hit,
// also by the column under a filter that owns its shared steps), each
// beside its anchor from the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;

// Two anemometers of one height (B = 1.03 A + 0.1 with some noise), a
// direction that turns slowly, one step in fifty missing in each sensor.
CDataFrame& SharedFrame() {
  static CDataFrame& frame = [] () -> CDataFrame& {
    auto* built = new CDataFrame();
    testing::SetGrid(*built, "2015-01-01T00:00Z", testing::kTenMinutes, kSteps);
    std::vector<float>& a = testing::AddColumn(*built, "A", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& b = testing::AddColumn(*built, "B", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& d = testing::AddColumn(*built, "D", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    testing::AddColumn(*built, "Out", 3, 1, 80.0f);
    std::uint32_t state = 12345;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
    };
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      const float speed = 8.0f * std::sqrt(-std::log(uniform()));  // Rayleigh, mean about 7
      a[i] = i % 50 == 7 ? MissingValue : speed;
      b[i] = i % 50 == 31 ? MissingValue : 1.03f * speed + 0.1f + 0.2f * (uniform() - 0.5f);
      d[i] = std::fmod(static_cast<float>(i) * 0.37f + 40.0f * uniform(), 360.0f);
    }
    return *built;
  }();
  return frame;
}

void BM_ReconstructAndAverage72Sectors(benchmark::State& state) {
  CDataFrame& frame = SharedFrame();
  CCalculatedColumnDefinitionReconstructAndAverage definition;
  definition.SetFirstSourceColumnID("A");
  definition.SetSecondColumnID("B");
  definition.SetDirectionColumnID("D");
  CDataColumn& out = *frame.FindColumnByID("Out");
  for (auto _ : state) {
    benchmark::DoNotOptimize(definition.Calculate(out, {}));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSteps));
}
BENCHMARK(BM_ReconstructAndAverage72Sectors)->Unit(benchmark::kMillisecond);

// Anchor of the plain statistics: one pass over the column computing the
// count, mean, extremes and SD of its values.
void BM_AnchorOnePassMeanExtremesSD(benchmark::State& state) {
  const std::vector<float>& values = SharedFrame().FindColumnByID("A")->GetValues();
  for (auto _ : state) {
    std::uint64_t count = 0;
    double sum = 0.0;
    double squares = 0.0;
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const float v : values) {
      if (v != MissingValue) {
        ++count;
        sum += v;
        squares += static_cast<double>(v) * v;
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    const double mean = sum / static_cast<double>(count);
    benchmark::DoNotOptimize(mean);
    benchmark::DoNotOptimize(std::sqrt(squares / static_cast<double>(count) - mean * mean));
    benchmark::DoNotOptimize(low + high);
  }
}
BENCHMARK(BM_AnchorOnePassMeanExtremesSD)->Unit(benchmark::kMillisecond);

void BM_ComputeStatsPlain(benchmark::State& state) {
  const CDataFrame& frame = SharedFrame();
  const CFilterCriteria filter(frame);
  const CDataColumn& column = *frame.FindColumnByID("A");
  for (auto _ : state) {
    benchmark::DoNotOptimize(CDataColumn::ComputeStats(column, filter, false, {}));
  }
}
BENCHMARK(BM_ComputeStatsPlain)->Unit(benchmark::kMillisecond);

// The median and a maximum-likelihood Weibull fit besides.
void BM_ComputeStatsExtended(benchmark::State& state) {
  CDataFrame& frame = SharedFrame();
  frame.GetMetadataForWriting(TestWriteKey()).m_eWeibullFitAlgorithm = 1;
  const CFilterCriteria filter(frame);
  const CDataColumn& column = *frame.FindColumnByID("A");
  for (auto _ : state) {
    benchmark::DoNotOptimize(CDataColumn::ComputeStats(column, filter, true, {}));
  }
}
BENCHMARK(BM_ComputeStatsExtended)->Unit(benchmark::kMillisecond);

void BM_CachedStatsHit(benchmark::State& state) {
  const CDataFrame& frame = SharedFrame();
  const CFilterCriteria filter(frame);
  const CDataColumn& column = *frame.FindColumnByID("A");
  GetCachedStats(column.GetCache(), filter, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetCachedStats(column.GetCache(), filter, false));
  }
}
BENCHMARK(BM_CachedStatsHit)->Unit(benchmark::kNanosecond);

// A column's statistics asked for by its filter, a hit: the look-up takes
// the filter onto the column's grid first, a copy whose hash is computed
// again on every call. The filter owns the steps the column shares with
// another (the column's valid steps, one gap in fifty: some 10,500
// segments), as a comparison's pairs or a table's cut of them are, beside
// the hit on the same filter whose hash is kept.
const CFilterCriteria& SharedStepsFilter() {
  static const CFilterCriteria filter = [] {
    const CDataFrame& frame = SharedFrame();
    CFilterCriteria owning(frame);
    owning.SetSegmentChain(GetFilteredSegmentChainForColumn(*frame.FindColumnByID("A"), CFilterCriteria(frame)));
    return owning;
  }();
  return filter;
}

void BM_CachedStatsHitOfSharedSteps(benchmark::State& state) {
  const CDataColumn& column = *SharedFrame().FindColumnByID("A");
  const CFilterCriteria& filter = SharedStepsFilter();
  GetCachedStats(column.GetCache(), filter, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetCachedStats(column.GetCache(), filter, false));
  }
  state.counters["segments"] = static_cast<double>(filter.GetSegmentChain()->GetSegments().size());
}
BENCHMARK(BM_CachedStatsHitOfSharedSteps)->Unit(benchmark::kMicrosecond);

void BM_CachedStatsOfColumnHitOfSharedSteps(benchmark::State& state) {
  const CDataColumn& column = *SharedFrame().FindColumnByID("A");
  const CFilterCriteria& filter = SharedStepsFilter();
  GetCachedStatsOfColumn(column, filter, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetCachedStatsOfColumn(column, filter, false));
  }
}
BENCHMARK(BM_CachedStatsOfColumnHitOfSharedSteps)->Unit(benchmark::kMicrosecond);

// The statistics themselves under that filter, a miss, for the scale.
void BM_ComputeStatsOfSharedSteps(benchmark::State& state) {
  const CDataColumn& column = *SharedFrame().FindColumnByID("A");
  const CFilterCriteria& filter = SharedStepsFilter();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CDataColumn::ComputeStats(column, filter, false, {}));
  }
}
BENCHMARK(BM_ComputeStatsOfSharedSteps)->Unit(benchmark::kMillisecond);

}  // namespace
