// The onsite dataset of a long-term adjustment against ten candidate
// references: ten years of ten-minute onsite data (525,960 steps) and ten
// twenty-year hourly records (175,320 steps each) on the 60-minute
// comparison grid. Both comparisons made afresh each iteration, beside
// their anchor in the same run: the regressions, the frequency-by-sector
// units and the column statistics they run, over the same steps, alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_series.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/views/data_column_spy.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kTenYearsOfTenMinutes = 525'960;
constexpr std::uint64_t kTwentyYearsOfHours = 175'320;
constexpr int kCandidates = 10;
constexpr std::size_t kSectors = 12;

using bench::MakeSeededValues;

void AddQuantities(CDataFrame& frame, std::uint64_t steps, std::uint64_t stepsPerDay, std::uint32_t& seed) {
  for (const auto& c : bench::kSeededQuantities) {
    testing::AddColumn(frame, c.m_sID, c.m_iType, 1, 60.0f).GetValuesForWriting(TestWriteKey()) =
        MakeSeededValues(steps, stepsPerDay, seed++, c.m_fBase, c.m_fSwing, c.m_iType == 5);
  }
}

CLongTermAdjustment& Adjustment() {
  static CLongTermAdjustment* adjustment = [] {
    auto* workbook = new CWorkbook();
    std::uint32_t seed = 1;
    AddQuantities(*testing::AddDataset(*workbook, "Site", "2010-01-01T00:00:00Z", kTenYearsOfTenMinutes).m_pDataFrame,
                  kTenYearsOfTenMinutes, 144, seed);
    std::vector<std::string> references;
    for (int i = 0; i < kCandidates; ++i) {
      const std::string id = "R" + std::to_string(i);
      CDataFrame& frame = *testing::AddDataset(*workbook, id, nullptr, 0).m_pDataFrame;
      testing::SetGrid(frame, "2000-01-01T00:00:00Z", kMicrosecondsPerHour, kTwentyYearsOfHours);
      AddQuantities(frame, kTwentyYearsOfHours, 24, seed);
      references.push_back(id);
    }
    workbook->SetLongTermReferenceDatasets(references, true);
    auto made = std::make_unique<CLongTermAdjustment>(workbook);
    made->m_sTargetDatasetID = "Site";
    made->m_referenceOption = CReferenceOption(EReferenceOption::DATASET, "R0", kNoReferenceAdjustmentID);
    CLongTermAdjustment* kept = made.get();
    workbook->m_apAdjustments.push_back(std::move(made));
    return kept;
  }();
  return *adjustment;
}

// Once before any timing: the resampled frames, the column caches and the
// adjustment's own figures, which every run below then finds made.
void WarmUp(CLongTermAdjustment& adjustment) {
  static const bool warmed = [&adjustment] {
    const CVizadivaOnsiteVsAllOtherDatasets primary(adjustment, false, {});
    const CVizadivaOnsiteVsAllOtherDatasetsExtra extra(adjustment, kSectors, false, {});
    return !primary.m_aCandidates.empty() && !extra.m_aCandidates.empty();
  }();
  benchmark::DoNotOptimize(warmed);
}

// Both comparisons, made afresh; the frames and column caches stay warm,
// as they do for the anchor.
void OnsiteVersusTenCandidates(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  WarmUp(adjustment);
  for (auto _ : state) {
    const CVizadivaOnsiteVsAllOtherDatasets primary(adjustment, false, {});
    const CVizadivaOnsiteVsAllOtherDatasetsExtra extra(adjustment, kSectors, false, {});
    benchmark::DoNotOptimize(primary.m_aCandidates.size() + extra.m_aCandidates.size());
    state.counters["candidates"] = static_cast<double>(primary.m_aCandidates.size());
    state.counters["pairs"] = static_cast<double>(primary.m_aCandidates[0].m_regressionLLS.m_iCount);
  }
}
BENCHMARK(OnsiteVersusTenCandidates)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each comparison alone, to see where the time goes.
void PrimaryComparisonAlone(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  WarmUp(Adjustment());
  for (auto _ : state) {
    const CVizadivaOnsiteVsAllOtherDatasets primary(adjustment, false, {});
    benchmark::DoNotOptimize(primary.m_aCandidates.size());
  }
}
BENCHMARK(PrimaryComparisonAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

void ExtraComparisonAlone(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  WarmUp(Adjustment());
  for (auto _ : state) {
    const CVizadivaOnsiteVsAllOtherDatasetsExtra extra(adjustment, kSectors, false, {});
    benchmark::DoNotOptimize(extra.m_aCandidates.size());
  }
}
BENCHMARK(ExtraComparisonAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

// Anchor: for each candidate, the concurrent steps and values with both
// regressions, the candidate's statistics over its record, by year and at
// the comparison step, the two correlations and its wind rose; then the
// adjustment's own regression.
void AnchorRegressionsRosesAndStatistics(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CWorkbook& workbook = *adjustment.m_pWorkbook;
  const CWorkbookQuery query(&workbook);
  const CDataFrame& onGrid =
      *adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
  WarmUp(Adjustment());
  for (auto _ : state) {
    float sum = 0.0f;
    for (int i = 0; i < kCandidates; ++i) {
      const std::string id = "R" + std::to_string(i);
      CDataset& candidate = *workbook.GetDataset(id);
      const CDataFrame& own = *candidate.m_pDataFrame;
      const CDataFrame& resampled = *candidate.GetResampledDataFrame(onGrid);
      CFilterCriteria filter = query.GetFilterCriteriaForDataFrame(own);
      CFilterCriteria concurrent = filter;
      concurrent.SetTimeContext(onGrid);
      const CSegmentChain chain =
          GetFilteredSegmentChainForKeys(workbook, {TriKey("Site", "", "WS"), TriKey(id, "", "WS")}, concurrent);
      const std::vector<float> y = onGrid.FindColumnByID("WS")->GetValues(chain, false);
      const std::vector<float> x = resampled.FindColumnByID("WS")->GetValues(chain, false);
      const CRegressionResultsLLS lls(x, y);
      const CRegressionResultsBasic orthogonal(x, y);
      CFilterCriteria atStep = filter;
      atStep.SetTimeContext(resampled);
      sum += own.GetSpy().GetColumnStats("WS", filter, true).m_fMean +
             own.GetSpy().GetColumnStats("WS", atStep, true).m_fMean + lls.m_fR2 + orthogonal.m_fSlope;
      sum += query.GetRSquared(TriKey(id, "", "WD"), TriKey("Site", "", "WD"), concurrent, onGrid, {}).m_fRSquared;
      sum += query.GetRSquared(TriKey(id, "", "T2"), TriKey("Site", "", "T2"), concurrent, onGrid, {}).m_fRSquared;
      CVizadivaFrequencyBySector rose;
      rose.CalculateForKey(workbook, TriKey(id, "", "WD"), query.GetFilterCriteriaForDataFrame(resampled), kSectors,
                           true);
      sum += static_cast<float>(rose.GetSectors().size());
      const auto annual = CDataColumnSpy(own.FindColumnByID("WS")).GetAnnualStatsForFilter(filter);
      sum += annual->GetInterAnnualVariability(90.0f);
    }
    sum += adjustment.GetSpeedRegression(query.GetEffectiveDateRange(onGrid)).m_fSlope;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(AnchorRegressionsRosesAndStatistics)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
