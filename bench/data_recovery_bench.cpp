// Ten years of ten-minute steps (525,960), twenty columns with seeded gaps
// and flagged stretches: the data recovery by year and month, beside its
// anchor from the same run, the counting calls it makes one after another
// (per year its twelve months and the year). Every column cache is emptied
// before each run of either.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/recovery_mast.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/settings/shared_label_texts.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kColumns = 20;
constexpr std::int64_t kFirstYear = 2015;
constexpr std::int64_t kYears = 10;

// Each column loses a stretch of 1 to 64 steps about every 500 steps and
// carries "Icing" (left out of calculations) about every 2,000 steps.
struct SMast {
  bench::SRecoveryMast& m_mast;
  CVizadivaSettings m_settings;
};

SMast& Mast() {
  static SMast& mast = []() -> SMast& {
    auto* built = new SMast{*bench::BuildRecoveryMast("2015-01-01T00:00:00Z", kSteps, kColumns, {"Icing"}, 2000, 2024), {}};
    for (const CDataColumn* column : built->m_mast.m_apColumns) {
      built->m_settings.m_akColumns.push_back(column->GetTriKey());
    }
    built->m_settings.m_idDataset = "Mast";
    built->m_settings.m_kValueColumn = built->m_settings.m_akColumns.front();
    built->m_settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
    built->m_settings.m_FilterCriteria = CFilterCriteria(built->m_mast.m_workbook);
    return *built;
  }();
  return mast;
}

void EmptyCaches() { Mast().m_mast.EmptyCaches(); }

void BM_DataRecoveryByYearAndMonthOfTwentyColumns(benchmark::State& state) {
  const SMast& mast = Mast();
  CVizadivaDataRecoveryByYearAndMonth unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(unit.Generate(mast.m_mast.m_workbook, mast.m_settings));
  }
  if (unit.m_aYearUnits.size() != static_cast<std::size_t>(kYears) ||
      unit.m_aYearUnits.front().m_OverallBin.m_nValidDataPoints == 0) {
    state.SkipWithError("the years were not counted");
  }
}
BENCHMARK(BM_DataRecoveryByYearAndMonthOfTwentyColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

// Anchor: the counting calls the unit makes, one after another.
void BM_AnchorCountDataRecoveryCallsOfYearAndMonth(benchmark::State& state) {
  const SMast& mast = Mast();
  const std::vector<std::string>& ids = mast.m_mast.m_asColumnIDs;
  std::uint64_t possible = 0;
  std::uint64_t valid = 0;
  std::vector<std::uint64_t> byColumn;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    for (std::int64_t y = kFirstYear; y < kFirstYear + kYears; ++y) {
      CFilterCriteria year(mast.m_settings.m_FilterCriteria);
      year.GetTimeCriterionForChange().SetYear(y);
      for (std::int64_t m = 1; m <= 12; ++m) {
        CFilterCriteria month(year);
        month.GetTimeCriterionForChange().SetMonth(m);
        CountDataRecovery(*mast.m_mast.m_pFrame, ids, mast.m_settings.m_aidSelectedFlags, month, possible, valid, byColumn);
      }
      CountDataRecovery(*mast.m_mast.m_pFrame, ids, mast.m_settings.m_aidSelectedFlags, year, possible, valid, byColumn);
      benchmark::DoNotOptimize(valid);
    }
  }
}
BENCHMARK(BM_AnchorCountDataRecoveryCallsOfYearAndMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
