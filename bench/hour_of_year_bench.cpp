// A year of ten-minute steps (525,960, about 3 % of them missing in short
// and long gaps) filed by day of year and hour of day: the step index and
// the value index, beside the anchor of breaking the same time stamps into
// calendar fields, and the window searches over the index.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/hour_of_year_window.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int64_t kSteps = 525'960;

struct SData {
  CDataFrame m_frame;
  CSegmentChain m_chain;
};

// The frame's speeds are missing in the gaps; the chain holds the others.
const SData& Shared() {
  static const SData* data = [] {
    auto* built = new SData();
    testing::SetGrid(built->m_frame, "2015-01-01T00:00Z", testing::kTenMinutes, kSteps);
    std::vector<float>& speeds =
        testing::AddColumn(built->m_frame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::uint32_t state = 12345;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<float>(state >> 8) / 16777216.0f;
    };
    std::vector<std::int64_t> kept;
    kept.reserve(kSteps);
    for (std::int64_t i = 0; i < kSteps; ++i) {
      const bool shortGap = uniform() < 0.02f;
      const bool longGap = i % 50'000 < 500;  // a day or three every year-tenth
      speeds[static_cast<std::size_t>(i)] = shortGap || longGap ? MissingValue : 12.0f * uniform();
      if (!shortGap && !longGap) {
        kept.push_back(i);
      }
    }
    built->m_chain = CSegmentChain(built->m_frame);
    built->m_chain.SetTimeStepIndices(kept);
    return built;
  }();
  return *data;
}

void BM_DayHourIndex(benchmark::State& state) {
  const SData& data = Shared();
  for (auto _ : state) {
    const CDayHourIndex index(data.m_chain);
    benchmark::DoNotOptimize(index.m_aCells.data());
  }
  state.counters["steps"] = static_cast<double>(data.m_chain.GetNumberOfTimeSteps());
}
BENCHMARK(BM_DayHourIndex)->Unit(benchmark::kMillisecond);

// The anchor: the centre of every step of the chain broken into calendar
// fields.
void BM_CalendarFieldsOfTheSameSteps(benchmark::State& state) {
  const SData& data = Shared();
  const std::int64_t reference = data.m_chain.GetReferenceDate().GetTicks();
  const std::int64_t step = data.m_chain.GetTimeStep() * kTicksPerMicrosecond;
  const std::int64_t half = data.m_chain.GetTimeStep() / 2 * kTicksPerMicrosecond;
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const CSegment& segment : data.m_chain.GetSegments()) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(reference + (i + 1) * step - half);
        sum += fields.tm_yday + fields.tm_hour;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_CalendarFieldsOfTheSameSteps)->Unit(benchmark::kMillisecond);

void BM_DayHourValueIndex(benchmark::State& state) {
  const SData& data = Shared();
  const CDataColumn& column = *data.m_frame.FindColumnByID("WS80");
  const CFilterCriteria filter(data.m_frame);
  for (auto _ : state) {
    const CDayHourValueIndex index(column, filter);
    benchmark::DoNotOptimize(index.m_afAllValues.data());
  }
}
BENCHMARK(BM_DayHourValueIndex)->Unit(benchmark::kMillisecond);

// Windows of at least 1,000 steps around every 97th cell.
void BM_HourOfYearWindowChains(benchmark::State& state) {
  const SData& data = Shared();
  CDayHourIndex index(data.m_chain);
  CSegmentChain chain(data.m_chain);
  for (auto _ : state) {
    std::int64_t found = 0;
    for (std::int32_t cell = 0; cell < kHoursOfYear; cell += 97) {
      found += GetHourOfYearWindowChain(cell % 24, cell / 24 + 1, 1000, index, chain);
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_HourOfYearWindowChains)->Unit(benchmark::kMillisecond);

}  // namespace
