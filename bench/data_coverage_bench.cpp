// Ten years of ten-minute steps (525,960) from 15 January 2015, so that
// the record touches 121 calendar months: the data recovery by column of
// forty columns with seeded gaps and flags, beside its anchor from the same
// run, the forty filtered chains alone; and the monthly flag statistics of
// one column against the unflagged pseudo-flag and five flags, beside its
// anchor, one pass over the column's flag chains counting the steps of each
// month. Every column cache is emptied before each run of either.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/recovery_mast.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/year_month.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kColumns = 40;
constexpr std::int64_t kMonths = 121;
const char* const kStart = "2015-01-15T00:00:00Z";

// Each column carries each of five flags about every 4,000 steps.
const bench::SRecoveryMast& Mast() {
  static const bench::SRecoveryMast& mast = *bench::BuildRecoveryMast(
      kStart, kSteps, kColumns, {"Flag0", "Flag1", "Flag2", "Flag3", "Flag4"}, 4000, 2025);
  return mast;
}

void EmptyCaches() { Mast().EmptyCaches(); }

void BM_DataRecoveryStatsOfFortyColumns(benchmark::State& state) {
  const bench::SRecoveryMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  CVizadivaDataRecoveryStats unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    unit.Generate(*mast.m_pFrame, mast.m_asColumnIDs, filter);
  }
  if (unit.m_aCoverage.size() != kColumns || unit.m_aCoverage.front().m_GapChain.IsEmpty()) {
    state.SkipWithError("the columns were not counted");
  }
}
BENCHMARK(BM_DataRecoveryStatsOfFortyColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the forty filtered chains alone.
void BM_AnchorFortyFilteredChains(benchmark::State& state) {
  const bench::SRecoveryMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    for (const std::string& id : mast.m_asColumnIDs) {
      benchmark::DoNotOptimize(GetFilteredSegmentChain(*mast.m_pFrame, {id}, filter).GetNumberOfTimeSteps());
    }
  }
}
BENCHMARK(BM_AnchorFortyFilteredChains)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthlyFlagStatisticsOfSixFlags(benchmark::State& state) {
  const bench::SRecoveryMast& mast = Mast();
  const CFilterCriteria filter(*mast.m_pFrame);
  CVizadivaMonthlyFlagStatistics unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    unit.Generate(mast.m_workbook, mast.m_apColumns.front()->GetTriKey(), filter, false);
  }
  if (unit.m_aiRowYears.size() != static_cast<std::size_t>(kMonths) || unit.m_asFlagIDs.size() != 6 ||
      unit.m_anFlagTotals[1] == 0) {
    state.SkipWithError("the flags were not counted");
  }
}
BENCHMARK(BM_MonthlyFlagStatisticsOfSixFlags)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: one pass over each flag's chain of the column (and its unflagged
// steps with a value) counting the steps that fall in each month.
void BM_AnchorFlagChainsCountedByMonth(benchmark::State& state) {
  const bench::SRecoveryMast& mast = Mast();
  const CDataFrame& frame = *mast.m_pFrame;
  const CDataColumn& column = *mast.m_apColumns.front();
  // The first step of each month and the end of the last.
  std::vector<std::int64_t> monthStarts;
  for (std::int64_t m = 0; m <= kMonths; ++m) {
    const CYearMonth month(2015 + m / 12, m % 12 + 1);
    const std::int64_t index = date_time_functions::GetTimeStepIndex(frame, month.GetDateRange(frame.GetStart()).GetStart());
    monthStarts.push_back(std::max<std::int64_t>(index, 0));
  }
  std::vector<std::int64_t> counts(kMonths);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    std::vector<CSegmentChain> chains;
    CSegmentChain unflagged = *column.GetCache().GetSegmentChain(CDataColumnCache::UNFLAGGED);
    unflagged.Not(*column.GetCache().GetSegmentChain(CDataColumnCache::MISSING));
    chains.push_back(std::move(unflagged));
    for (const std::string& flagID : {"Flag0", "Flag1", "Flag2", "Flag3", "Flag4"}) {
      chains.push_back(column.GetFlaggedSegments().GetSegmentChainForFlag(flagID));
    }
    for (const CSegmentChain& chain : chains) {
      std::fill(counts.begin(), counts.end(), 0);
      std::size_t month = 0;
      for (const CSegment& segment : chain.GetSegments()) {
        std::int64_t first = segment.m_iFirst;
        while (first <= segment.m_iLast && month < counts.size()) {
          if (first >= monthStarts[month + 1]) {
            ++month;
            continue;
          }
          const std::int64_t last = std::min(segment.m_iLast, monthStarts[month + 1] - 1);
          counts[month] += last - first + 1;
          first = last + 1;
        }
      }
      benchmark::DoNotOptimize(counts.data());
    }
  }
}
BENCHMARK(BM_AnchorFlagChainsCountedByMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
