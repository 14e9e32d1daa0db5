// The sensor comparison tests, each beside its anchor from the same run:
// shortening the in-situ periods over one year of ten-minute steps (52,560)
// against one test of the default eight-week periods times the number of
// tests the shortening made; and the remote-sensing test over ten years
// (525,960 paired steps) against the two sector correlations and the two
// regressions it runs, alone. Every column cache is emptied before each
// iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kYearSteps = 52'560;
constexpr std::uint64_t kTenYearSteps = 525'960;

// A seeded stream of its own per fixture, so that each is the same whichever
// benchmarks run.
struct SUniformStream {
  std::uint32_t m_iState;
  float Next() {
    m_iState = m_iState * 1664525u + 1013904223u;
    return (static_cast<float>(m_iState >> 8) + 0.5f) / 16777216.0f;
  }
};

void EmptyCachesOf(const CWorkbook& workbook) {
  for (const auto& dataset : workbook.m_apDatasets) {
    for (const auto& column : dataset->m_pDataFrame->GetColumnSlots()) {
      column->GetCache().Invalidate(1);
    }
  }
}

// ---- In-situ test ----------------------------------------------------------------

// Two anemometers a metre apart on one boom direction, a vane that wanders
// and a temperature above the requirement: control speeds of 2 to 14 m/s,
// the primary 1 % above them with a little noise.
struct SInSituMast {
  CWorkbook m_workbook;
  std::unique_ptr<CVizadivaSettingsInSituComparisonOfAnemometers> m_pSettings;
};

SInSituMast& InSituMast() {
  static SInSituMast& mast = []() -> SInSituMast& {
    auto* built = new SInSituMast();
    SUniformStream random{77};
    CDataFrame& frame =
        *testing::AddDataset(built->m_workbook, "Mast", "2021-01-01T00:00:00Z", kYearSteps).m_pDataFrame;
    std::vector<float>& primary = testing::AddColumn(frame, "P", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& control = testing::AddColumn(frame, "C", 3, 1, 79.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& direction = testing::AddColumn(frame, "D", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    testing::AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()).assign(kYearSteps, 10.0f);
    float d = 0.0f;
    for (std::uint64_t i = 0; i < kYearSteps; ++i) {
      d = std::fmod(d + 20.0f * (random.Next() - 0.5f) + 360.0f, 360.0f);
      direction[i] = d;
      control[i] = 2.0f + 12.0f * random.Next();
      primary[i] = 1.01f * control[i] + 0.05f * (random.Next() - 0.5f);
    }
    built->m_pSettings = std::make_unique<CVizadivaSettingsInSituComparisonOfAnemometers>(built->m_workbook);
    built->m_pSettings->m_idDataset = "Mast";
    built->m_pSettings->m_kPrimary = TriKey("Mast", "", "P");
    built->m_pSettings->m_kControl = TriKey("Mast", "", "C");
    built->m_pSettings->m_kDirection = TriKey("Mast", "", "D");
    return *built;
  }();
  return mast;
}

void BM_InSituAdjustPeriods(benchmark::State& state) {
  SInSituMast& mast = InSituMast();
  std::uint64_t tests = 0;
  std::int32_t status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCachesOf(mast.m_workbook);
    CVizadivaSettingsInSituComparisonOfAnemometers settings(*mast.m_pSettings);
    CVizadivaInSituComparisonOfAnemometers unit;
    state.ResumeTiming();
    status = unit.AdjustPeriods(mast.m_workbook, settings);
    tests = unit.GetNumberOfAdjustmentTests();
  }
  state.counters["tests"] = static_cast<double>(tests);
  if (status != CVizadivaInSituComparisonOfAnemometers::PASSED) {
    state.SkipWithError("the periods never met the minimum");
  }
}
BENCHMARK(BM_InSituAdjustPeriods)->Unit(benchmark::kMillisecond);

// Anchor: one test of the default eight-week periods.
void BM_AnchorInSituComputeOnce(benchmark::State& state) {
  SInSituMast& mast = InSituMast();
  CVizadivaInSituComparisonOfAnemometers::CInSituData data;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCachesOf(mast.m_workbook);
    state.ResumeTiming();
    benchmark::DoNotOptimize(data.Compute(mast.m_workbook, *mast.m_pSettings, {}));
  }
  state.counters["training_pairs"] = static_cast<double>(data.m_afTrainingPrimary.size());
}
BENCHMARK(BM_AnchorInSituComputeOnce)->Unit(benchmark::kMillisecond);

// ---- Remote-sensing test -----------------------------------------------------------

// Ten years of a mast with a vane and a LiDAR on the same grid: the LiDAR
// reads the mast's speed 1 % high with noise; one step in forty of each
// lacks its value, at different steps.
struct SRSDSite {
  CWorkbook m_workbook;
  SRSDComparisonSettings m_settings;
};

SRSDSite& RSDSite() {
  static SRSDSite& site = []() -> SRSDSite& {
    auto* built = new SRSDSite();
    SUniformStream random{51};
    CDataFrame& mast =
        *testing::AddDataset(built->m_workbook, "Mast", "2015-01-01T00:00:00Z", kTenYearSteps).m_pDataFrame;
    CDataFrame& lidar =
        *testing::AddDataset(built->m_workbook, "Lidar", "2015-01-01T00:00:00Z", kTenYearSteps).m_pDataFrame;
    std::vector<float>& reference = testing::AddColumn(mast, "R", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& direction = testing::AddColumn(mast, "D", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& rsd = testing::AddColumn(lidar, "L", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    float d = 200.0f;
    for (std::uint64_t i = 0; i < kTenYearSteps; ++i) {
      d = std::fmod(d + 12.0f * (random.Next() - 0.5f) + 360.0f, 360.0f);
      direction[i] = d;
      const float speed =
          6.0f + 3.0f * std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f) + 6.0f * random.Next();
      reference[i] = i % 40 == 3 ? MissingValue : speed;
      rsd[i] = i % 40 == 17 ? MissingValue : 1.01f * speed + 0.2f * (random.Next() - 0.5f);
    }
    built->m_settings.m_RSDDataset.m_idDataset = "Lidar";
    built->m_settings.m_RSDDataset.m_kSpeedColumn = TriKey("Lidar", "", "L");
    built->m_settings.m_ReferenceDataset.m_idDataset = "Mast";
    built->m_settings.m_ReferenceDataset.m_kSpeedColumn = TriKey("Mast", "", "R");
    built->m_settings.m_ReferenceDataset.m_kDirectionColumn = TriKey("Mast", "", "D");
    return *built;
  }();
  return site;
}

void BM_RSDComparisonTest(benchmark::State& state) {
  SRSDSite& site = RSDSite();
  const CFilterCriteria filter(site.m_workbook);
  CVizadivaValmerosaRSDComparisonTest unit;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCachesOf(site.m_workbook);
    state.ResumeTiming();
    benchmark::DoNotOptimize(unit.Calculate(site.m_workbook, site.m_settings, filter));
  }
  state.counters["pairs_above_2"] = static_cast<double>(unit.m_Above2MPS.m_afRSDSpeeds.size());
  state.counters["pairs_4_to_16"] = static_cast<double>(unit.m_4to16MPS.m_afRSDSpeeds.size());
  if (unit.m_Above2MPS.m_afRSDSpeeds.empty() || !unit.m_4to16MPS.m_Regression.m_bValid) {
    state.SkipWithError("no pairs");
  }
}
BENCHMARK(BM_RSDComparisonTest)->Unit(benchmark::kMillisecond);

// Anchor: what the test runs besides its own work, alone: the sector
// correlation of each range's filter and the regressions of its pairs.
void BM_AnchorCorrelationBySectorAndRegressions(benchmark::State& state) {
  SRSDSite& site = RSDSite();
  const TriKey& reference = site.m_settings.m_ReferenceDataset.m_kSpeedColumn;
  const TriKey& rsd = site.m_settings.m_RSDDataset.m_kSpeedColumn;
  const TriKey& direction = site.m_settings.m_ReferenceDataset.m_kDirectionColumn;
  CFilterCriteria above2(site.m_workbook);
  above2.AddDataCriterionAtLeast(reference, 2.0f);
  CFilterCriteria from4to16(site.m_workbook);
  from4to16.AddDataCriterionBetween(reference, 4.0f, 16.0f, false);
  // On the reference's grid, as the test gives them.
  above2.SetTimeContext(*site.m_workbook.GetDataset("Mast")->m_pDataFrame);
  from4to16.SetTimeContext(*site.m_workbook.GetDataset("Mast")->m_pDataFrame);
  // The pairs of each range, read before the clock starts.
  CVizadivaValmerosaRSDComparisonTest pairs;
  pairs.Calculate(site.m_workbook, site.m_settings, CFilterCriteria(site.m_workbook));
  for (auto _ : state) {
    state.PauseTiming();
    EmptyCachesOf(site.m_workbook);
    state.ResumeTiming();
    for (const CFilterCriteria* filter : {&above2, &from4to16}) {
      CVizadivaCorrelationBySector sectors;
      sectors.Generate(site.m_workbook, reference, rsd, direction, *filter, 16);
      benchmark::DoNotOptimize(sectors.GetDominantSectorsRSquared());
    }
    for (const SSpeedRangeResults* range : {&pairs.m_Above2MPS, &pairs.m_4to16MPS}) {
      benchmark::DoNotOptimize(CRegressionResultsLLS(range->m_afReferenceSpeeds, range->m_afRSDSpeeds));
    }
  }
}
BENCHMARK(BM_AnchorCorrelationBySectorAndRegressions)->Unit(benchmark::kMillisecond);

}  // namespace
