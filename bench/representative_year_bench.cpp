// Representative years with the default 50 years to choose from. From an
// hourly source of five years with a speed, its direction and a
// temperature, on the hourly grid (no resampling) and on a daily one, beside
// the gap filling and the resampling the generation runs, measured alone on
// a copy prepared as the generation prepares it (outside the clock). And
// the representative-year comparison on the seeded ten-year ten-minute
// mast beside the generation it makes, measured alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kHours = 5 * 8760 + 24;  // 2015 to 2019
constexpr std::int64_t kYears = 50;

// The hourly source in dataset "S" and an empty dataset "Y" for the year.
struct SHourlySource {
  CWorkbook m_workbook;
  CDataFrame* m_pSource = nullptr;
};

SHourlySource& GetHourlySource() {
  static SHourlySource* built = [] {
    auto* source = new SHourlySource();
    source->m_pSource = testing::AddDataset(source->m_workbook, "S", nullptr, 0).m_pDataFrame.get();
    testing::SetGrid(*source->m_pSource, "2015-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
    bench::CSeededUniform u;
    std::vector<float>& speed = testing::AddColumn(*source->m_pSource, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    CDataColumn& vane = testing::AddColumn(*source->m_pSource, "WD", 5, 1, 78.0f);
    vane.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, testing::ExpressionNaming("WS"));
    std::vector<float>& direction = vane.GetValuesForWriting(TestWriteKey());
    std::vector<float>& temperature = testing::AddColumn(*source->m_pSource, "TMP", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    float turning = 200.0f;
    for (std::uint64_t t = 0; t < kHours; ++t) {
      const float season = std::sin(6.2831853f * static_cast<float>(t) / 8766.0f);
      const float day = std::sin(6.2831853f * static_cast<float>(t % 24) / 24.0f);
      turning = std::fmod(turning + 30.0f * (u() - 0.5f) + 360.0f, 360.0f);
      speed[t] = 7.0f + 2.0f * season + 1.5f * day + 3.0f * (u() - 0.5f);
      direction[t] = turning;
      temperature[t] = 10.0f + 8.0f * season + 3.0f * day + 2.0f * (u() - 0.5f);
    }
    testing::AddDataset(source->m_workbook, "Y", nullptr, 0);
    return source;
  }();
  return *built;
}

CVizadivaSettingsRepresentativeYear HourlySettings(std::int64_t minutes) {
  CVizadivaSettingsRepresentativeYear settings(*GetHourlySource().m_pSource);
  settings.m_aidColumns = {"WS", "WD", "TMP"};
  settings.m_iTimeStepMinutes = minutes;
  settings.m_iYears = kYears;
  return settings;
}

void RepresentativeYearFromHourlySource(benchmark::State& state) {
  SHourlySource& source = GetHourlySource();
  const CVizadivaSettingsRepresentativeYear settings = HourlySettings(state.range(0));
  CDataFrame& year = *source.m_workbook.FindDataset("Y")->m_pDataFrame;
  std::int32_t result = 0;
  for (auto _ : state) {
    result = CWorkhorseDownsample().GenerateRepresentativeYear(*source.m_pSource, settings, year);
  }
  state.counters["result"] = result;
  state.counters["steps"] = static_cast<double>(year.GetNumberOfTimeSteps());
}
BENCHMARK(RepresentativeYearFromHourlySource)->Arg(60)->Arg(1440)->Unit(benchmark::kSecond)->Iterations(5);

// The anchor: the source's copy extended by the 50 years (outside the
// clock), filled by the same gap filling, then one year of it resampled
// when the step asks for it.
void GapFillingAndResamplingAlone(benchmark::State& state) {
  SHourlySource& source = GetHourlySource();
  CDataFrame& year = *source.m_workbook.FindDataset("Y")->m_pDataFrame;
  const SDateTime& zone = source.m_pSource->GetReferenceDate();
  const CDateRange generated(CDateRange::Year(2020, zone).GetStart(), CDateRange::Year(2019 + kYears, zone).GetEnd());
  double resampleSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      CDataFrameChangerComplete changer(year);
      year.Clear();
      changer.AssignDataFrame(*source.m_pSource);
      changer.FillEmptyDatasetIDsInColumnLinks();
      changer.ExtendToEndDate(generated.GetEnd());
      changer.FreezeCalculatedColumns();
    }
    CModSettingsReconstruction fill;
    fill.ResetForDataset(year.GetDataset());
    fill.m_eMechanism = EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
    fill.m_bFlagReconstructedData = false;
    fill.m_dateRange = COptionalDateRange(generated);
    fill.m_asColumnsToReconstruct = {"TMP", "WD", "WS"};
    CModResultsReconstruction results;
    state.ResumeTiming();
    benchmark::DoNotOptimize(CWorkhorseReconstruction().ReconstructDataset(year, fill, results).m_iResult);
    if (state.range(0) != 60) {
      state.PauseTiming();
      CDataFrame oneYear(year.GetDataset());
      {
        CDataFrameChangerComplete changer(oneYear);
        changer.AssignDataFrame(year);
        changer.RemoveTimeStepsAtStart(static_cast<std::uint64_t>(kHours));
        changer.RemoveTimeStepsAtEnd(static_cast<std::uint64_t>(oneYear.GetNumberOfTimeSteps()) - 8760);
      }
      const CTimeContext grid(oneYear.GetStart(), state.range(0) * kMicrosecondsPerMinute);
      CDataFrame resampled(year.GetDataset());
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      CWorkhorseDownsample().ResampleDataFrame(resampled, oneYear, grid, CFilterCriteria(oneYear), false);
      resampleSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  state.counters["resample_s"] = resampleSeconds;
}
BENCHMARK(GapFillingAndResamplingAlone)->Arg(60)->Arg(1440)->Unit(benchmark::kSecond)->Iterations(5);

// The comparison of the seeded mast's speed and direction at the default
// settings but for the columns, beside the generation alone.
bench::SSeededMast& GetMast() {
  static bench::SSeededMast* mast = bench::BuildSeededMast();
  return *mast;
}

void RepresentativeYearComparisonTenYears(benchmark::State& state) {
  CDataFrame& source = *GetMast().m_pFrame;
  std::int32_t result = 0;
  for (auto _ : state) {
    CVizadivaRepresentativeYearComparison unit(source);
    unit.m_Settings.m_aidColumns = {"WS80", "WD"};
    result = unit.Generate();
  }
  state.counters["result"] = result;
}
BENCHMARK(RepresentativeYearComparisonTenYears)->Unit(benchmark::kSecond)->Iterations(3);

void RepresentativeYearGenerationTenYears(benchmark::State& state) {
  CDataFrame& source = *GetMast().m_pFrame;
  CWorkbook workbook;
  CDataFrame& year = *testing::AddDataset(workbook, "Year", nullptr, 0).m_pDataFrame;
  CVizadivaSettingsRepresentativeYear settings(source);
  settings.m_aidColumns = {"WS80", "WD"};
  std::int32_t result = 0;
  for (auto _ : state) {
    result = CWorkhorseDownsample().GenerateRepresentativeYear(source, settings, year);
  }
  state.counters["result"] = result;
}
BENCHMARK(RepresentativeYearGenerationTenYears)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
