#include <benchmark/benchmark.h>

#include <random>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace {

using namespace aeolyx_engine_lib;

const CTimeContext kTenMinuteGrid(date_time_functions::ParseISO8601DateTime("2010-01-01T00:00Z"),
                                  kMicrosecondsPerTenMinutes);

// Segments of 1 to 20 steps with gaps of 1 to 20 steps.
CSegmentChain RandomChain(std::uint64_t seed, std::size_t segments) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::int64_t> length(1, 20);
  CSegmentChain chain(kTenMinuteGrid);
  std::int64_t next = 0;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::int64_t first = next + length(random);
    const std::int64_t last = first + length(random) - 1;
    chain.AppendSegment(CSegment(first, last));
    next = last + 1;
  }
  return chain;
}

enum EOperation { kOr, kAnd, kNot };

// Two chains of 100,000 segments each, combined once per iteration.
void CombineChains(benchmark::State& state) {
  const CSegmentChain a = RandomChain(1, 100'000);
  // On a reference date 12 steps later, so that the other is re-anchored.
  CSegmentChain b = RandomChain(2, 100'000);
  SDateTime later = kTenMinuteGrid.GetReferenceDate();
  later.m_tp.m_iTicks += 12 * kMicrosecondsPerTenMinutes * 10;
  b.SetReferenceDate(later);
  for (auto _ : state) {
    state.PauseTiming();
    CSegmentChain chain = a;
    state.ResumeTiming();
    switch (state.range(0)) {
      case kOr:
        chain.Or(b);
        break;
      case kAnd:
        chain.And(b);
        break;
      default:
        chain.Not(b);
        break;
    }
    benchmark::DoNotOptimize(chain.GetSegments().data());
  }
}
BENCHMARK(CombineChains)->ArgName("or_and_not")->Arg(kOr)->Arg(kAnd)->Arg(kNot)->Unit(benchmark::kMillisecond);

// 5,000,000 ascending additions, each followed by a membership test.
void AddAndLookUpAscending(benchmark::State& state) {
  for (auto _ : state) {
    CSegmentChain chain(kTenMinuteGrid);
    bool all = true;
    for (std::int64_t i = 0; i < 5'000'000; ++i) {
      // Every 97th step is left out, so that the chain has many segments.
      if (i % 97 != 0) {
        chain.AddTimeStep(i);
      }
      all = chain.Contains(kTenMinuteGrid, i) == (i % 97 != 0) && all;
    }
    benchmark::DoNotOptimize(all);
  }
}
BENCHMARK(AddAndLookUpAscending)->Unit(benchmark::kMillisecond);

// Ten years of 1-minute steps with 10 % of them missing at random, to hours.
void ResampleTenYearsToHours(benchmark::State& state) {
  const CTimeContext minutes(kTenMinuteGrid.GetReferenceDate(), kMicrosecondsPerMinute);
  const std::int64_t count = 10 * 365 * 24 * 60;
  std::mt19937_64 random(3);
  std::bernoulli_distribution present(0.9);
  CSegmentChain source(minutes);
  for (std::int64_t i = 0; i < count; ++i) {
    if (present(random)) {
      source.AddTimeStep(i);
    }
  }
  const CTimeContext hours(kTenMinuteGrid.GetReferenceDate(), kMicrosecondsPerHour);
  for (auto _ : state) {
    state.PauseTiming();
    CSegmentChain chain = source;
    state.ResumeTiming();
    chain.ConvertToTimeContext(hours);
    benchmark::DoNotOptimize(chain.GetSegments().data());
  }
  state.counters["segments"] = static_cast<double>(source.GetSegmentCount());
}
BENCHMARK(ResampleTenYearsToHours)->Unit(benchmark::kMillisecond);

// The 24 hour-of-day chains of a 10-minute series of 1,000,000 steps.
void HourOfDayChains(benchmark::State& state) {
  const CSmartSegment series(kTenMinuteGrid, 1'000'000);
  for (auto _ : state) {
    std::int64_t steps = 0;
    for (std::int32_t hour = 0; hour < 24; ++hour) {
      steps += series.GetHourOfDaySegmentChain(hour, series.GetStart()).GetNumberOfTimeSteps();
    }
    benchmark::DoNotOptimize(steps);
  }
}
BENCHMARK(HourOfDayChains)->Unit(benchmark::kMillisecond);

// The time part of a filter over ten years of 10-minute steps (526,000):
// months over New Year, a time-of-day window over midnight and a weekday,
// the last two visiting the steps still kept.
void TimeCriterionChain(benchmark::State& state) {
  const CSmartSegment series(kTenMinuteGrid, 526'000);
  CFilterCriterionTime criterion;
  criterion.m_iFirstMonth = 11;
  criterion.m_iLastMonth = 2;
  criterion.m_iTimeOfDayStart = 22 * kMicrosecondsPerHour;
  criterion.m_iTimeOfDayEnd = 2 * kMicrosecondsPerHour;
  criterion.m_iWeekday = 0;
  for (auto _ : state) {
    const CSegmentChain chain = GetSegmentChainForTimeCriterion(series, criterion, {});
    benchmark::DoNotOptimize(chain.GetSegments().data());
  }
}
BENCHMARK(TimeCriterionChain)->Unit(benchmark::kMillisecond);

}  // namespace
