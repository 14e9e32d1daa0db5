// Ten years of ten-minute steps (525,960), twenty columns with seeded gaps
// and flagged stretches: the data recovery by year and month, beside its
// anchor from the same run, the counting calls it makes one after another
// (per year its twelve months and the year). Every column cache is emptied
// before each run of either.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/data_recovery_two_way.h"
#include "engine/analysis/statistics/vizadiva_settings.h"
#include "engine/model/data_column.h"
#include "engine/model/data_column_cache.h"
#include "engine/model/data_recovery_count.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/model_write_key_test_helpers.h"
#include "engine/model/workbook_test_helpers.h"
#include "engine/vocabulary/flag.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/shared_label_texts.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kColumns = 20;
constexpr std::int64_t kFirstYear = 2015;
constexpr std::int64_t kYears = 10;

struct SMast {
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  std::vector<CDataColumn*> m_apColumns;
  CVizadivaSettings m_settings;
};

// Each column loses a stretch of 1 to 64 steps about every 500 steps and
// carries "Icing" (left out of calculations) about every 2,000 steps, at
// places of its own.
SMast& Mast() {
  static SMast& mast = []() -> SMast& {
    auto* built = new SMast();
    built->m_pFrame = testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame.get();
    CDataFrame& frame = *built->m_pFrame;
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    std::uint32_t state = 2024;
    auto next = [&state](std::uint32_t below) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % below;
    };
    for (std::size_t c = 0; c < kColumns; ++c) {
      CDataColumn& column =
          testing::AddColumn(frame, "WS" + std::to_string(c), 3, 1, 40.0f + 10.0f * static_cast<float>(c % 5));
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      CSegmentChain icing(frame);
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        values[i] = 5.0f + static_cast<float>(next(1000)) * 0.01f;
      }
      for (std::uint64_t i = next(500); i < kSteps; i += 1 + next(1000)) {
        const std::uint64_t length = 1 + next(64);
        for (std::uint64_t k = i; k < i + length && k < kSteps; ++k) {
          values[k] = MissingValue;
        }
      }
      for (std::uint64_t i = next(2000); i < kSteps; i += 1 + next(4000)) {
        icing.Or(CSegmentChain(frame, CSegment(static_cast<std::int64_t>(i), static_cast<std::int64_t>(i + next(36)))));
      }
      icing.And(CSegmentChain(frame, CSegment(0, kSteps - 1)));
      column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", icing);
      built->m_apColumns.push_back(&column);
      built->m_settings.m_akColumns.push_back(column.GetTriKey());
    }
    built->m_settings.m_idDataset = "Mast";
    built->m_settings.m_kValueColumn = built->m_settings.m_akColumns.front();
    built->m_settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
    built->m_settings.m_FilterCriteria = CFilterCriteria(built->m_workbook);
    return *built;
  }();
  return mast;
}

void EmptyCaches() {
  for (CDataColumn* column : Mast().m_apColumns) {
    column->GetCache().Invalidate(1);
  }
}

void BM_DataRecoveryByYearAndMonthOfTwentyColumns(benchmark::State& state) {
  const SMast& mast = Mast();
  CVizadivaDataRecoveryByYearAndMonth unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCaches();
    state.ResumeTiming();
    benchmark::DoNotOptimize(unit.Generate(mast.m_workbook, mast.m_settings));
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
  std::vector<std::string> ids;
  for (const CDataColumn* column : mast.m_apColumns) {
    ids.push_back(column->GetID());
  }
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
        CountDataRecovery(*mast.m_pFrame, ids, mast.m_settings.m_aidSelectedFlags, month, possible, valid, byColumn);
      }
      CountDataRecovery(*mast.m_pFrame, ids, mast.m_settings.m_aidSelectedFlags, year, possible, valid, byColumn);
      benchmark::DoNotOptimize(valid);
    }
  }
}
BENCHMARK(BM_AnchorCountDataRecoveryCallsOfYearAndMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
