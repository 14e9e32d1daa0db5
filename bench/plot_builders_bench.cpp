// Ten years of ten-minute steps (525,960), eight speed columns: each
// analysis plot's builder on its ten-year result (the monthly profile of
// every speed, their diurnal profiles, one speed's monthly means with its
// linear fit, the data recovery of every month of the dataset), beside its
// anchor from the same run: the unit's values copied into plain vectors,
// and the built plot laid out again. Beside them, what laying out an empty
// plot of each kind costs alone: the part of every build that no result
// can make smaller.
// The units are computed once, untimed; the plots are windows on Qt's
// offscreen platform.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "ui/plots/plot_annual_means.h"
#include "ui/plots/plot_data_recovery.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_monthly_means_profile.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;
constexpr std::size_t kColumns = 8;
constexpr float kMinCoverage = 80.0f;

// The mast and the four results, made on first use.
struct SResults {
  SResults() {
    EnsureOffscreenApplication();
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    std::uint32_t state = 12345;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
    };
    std::vector<TriKey> keys;
    for (std::size_t c = 0; c < kColumns; ++c) {
      CDataColumn& column =
          testing::AddColumn(frame, "WS" + std::to_string(c), 3, 1, 40.0f + 10.0f * static_cast<float>(c));
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < kSteps; ++i) {
        const float cycle = 2.0f * std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
        values[i] = (i + c) % 50 == 7 ? MissingValue : 7.0f + cycle + 3.0f * uniform();
      }
      keys.push_back(column.GetTriKey());
    }
    const CFilterCriteria filter(m_workbook);
    m_monthly.GenerateVizadivas(m_workbook, keys, filter, 1, kMinCoverage);
    m_diurnal.GenerateVizadivasForColumns(m_workbook, keys, filter);
    m_months.Calculate(*frame.FindColumnByID("WS0"), filter, false);
    std::vector<float> x;
    std::vector<float> y;
    m_months.GetSeries(kMinCoverage, x, y);
    m_trends.Generate(x, y, 0, TREND_PERIOD_MONTHLY);
    CVizadivaSettings settings;
    settings.m_akColumns = keys;
    settings.m_idDataset = "Mast";
    settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
    settings.m_FilterCriteria = filter;
    m_recovery.Generate(frame, settings);
  }
  CWorkbook m_workbook;
  CVizadivaMonthlyMeansCaboodle m_monthly;
  CVizadivaDiurnalProfileCaboodle m_diurnal;
  CVizadivaPeriodStatsMonthly m_months;
  CVizadivaTrendTests m_trends;
  CVizadivaDataRecoveryByMonthOfDataSet m_recovery;
};

SResults& Results() {
  static SResults* results = new SResults();
  return *results;
}

// A shown plot of the size the analysis windows give their plots.
template <typename TPlot>
void Show(TPlot& plot) {
  plot.resize(700, 450);
  plot.show();
}

void BM_MonthlyProfileBuilder(benchmark::State& state) {
  const SResults& results = Results();
  ui::CPlotMonthlyMeansProfile plot;
  Show(plot);
  for (auto _ : state) {
    benchmark::DoNotOptimize(plot.SetDataFromCaboodle(results.m_monthly));
  }
}
BENCHMARK(BM_MonthlyProfileBuilder)->Unit(benchmark::kMicrosecond);

void BM_AnchorMonthlyProfileCopy(benchmark::State& state) {
  const SResults& results = Results();
  for (auto _ : state) {
    std::vector<std::vector<float>> copies;
    for (const SMonthlyMeansVizadiva& monthly : results.m_monthly.m_aVizadivas) {
      copies.push_back(monthly.m_Unit.GetMeansOrMissing(results.m_monthly.m_fMinDataCoverage));
    }
    benchmark::DoNotOptimize(copies.data());
  }
}
BENCHMARK(BM_AnchorMonthlyProfileCopy)->Unit(benchmark::kMicrosecond);

// A second anchor: the built plot only laid out and rescaled again, the
// part of every build that does not depend on the result's size.
void BM_AnchorMonthlyProfileRefresh(benchmark::State& state) {
  const SResults& results = Results();
  ui::CPlotMonthlyMeansProfile plot;
  Show(plot);
  plot.SetDataFromCaboodle(results.m_monthly);
  for (auto _ : state) {
    plot.Refresh();
    benchmark::DoNotOptimize(plot.GetYMax());
  }
}
BENCHMARK(BM_AnchorMonthlyProfileRefresh)->Unit(benchmark::kMicrosecond);

void BM_DiurnalProfileBuilder(benchmark::State& state) {
  const SResults& results = Results();
  ui::CPlotDiurnalProfile plot;
  Show(plot);
  for (auto _ : state) {
    plot.SetProfiles(results.m_diurnal);
    benchmark::DoNotOptimize(plot.GetSeriesCount());
  }
}
BENCHMARK(BM_DiurnalProfileBuilder)->Unit(benchmark::kMicrosecond);

void BM_AnchorDiurnalProfileCopy(benchmark::State& state) {
  const SResults& results = Results();
  for (auto _ : state) {
    std::vector<std::vector<float>> copies;
    for (const SDiurnalProfileEntry& entry : results.m_diurnal.GetEntries()) {
      copies.push_back(entry.m_Vizadiva.GetHourlyMeans());
    }
    benchmark::DoNotOptimize(copies.data());
  }
}
BENCHMARK(BM_AnchorDiurnalProfileCopy)->Unit(benchmark::kMicrosecond);

void BM_AnnualMeansBuilder(benchmark::State& state) {
  const SResults& results = Results();
  ui::CPlotAnnualMeans plot;
  plot.Create(nullptr, {0, 0, 700, 450});
  plot.show();
  for (auto _ : state) {
    plot.SetData(results.m_months, results.m_trends, "WS0", "m/s", 0x0000FF, kMinCoverage);
    benchmark::DoNotOptimize(plot.GetCurvilinearPlot().GetSeriesCount());
  }
}
BENCHMARK(BM_AnnualMeansBuilder)->Unit(benchmark::kMicrosecond);

void BM_AnchorAnnualMeansCopy(benchmark::State& state) {
  const SResults& results = Results();
  for (auto _ : state) {
    std::vector<float> x;
    std::vector<float> y;
    results.m_months.GetSeries(kMinCoverage, x, y);
    std::vector<float> lineX;
    std::vector<float> lineY;
    results.m_trends.GetLinearTrendLine(lineX, lineY);
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(lineY.data());
  }
}
BENCHMARK(BM_AnchorAnnualMeansCopy)->Unit(benchmark::kMicrosecond);

void BM_DataRecoveryBuilder(benchmark::State& state) {
  const SResults& results = Results();
  ui::CPlotDataRecoveryByMonthOfDataSet plot;
  plot.Create(nullptr, {0, 0, 700, 450});
  plot.show();
  for (auto _ : state) {
    plot.SetData(results.m_recovery, results.m_workbook, 0);
    benchmark::DoNotOptimize(plot.GetCurvilinearPlot().GetSeriesCount());
  }
}
BENCHMARK(BM_DataRecoveryBuilder)->Unit(benchmark::kMicrosecond);

void BM_AnchorDataRecoveryCopy(benchmark::State& state) {
  const SResults& results = Results();
  for (auto _ : state) {
    std::vector<std::vector<float>> copies(kColumns + 1);
    for (const CVizadivaDataRecoveryBin& bin : results.m_recovery.m_aMonthBins) {
      copies[0].push_back(bin.GetValue(0));
      for (std::size_t c = 0; c < kColumns; ++c) {
        copies[c + 1].push_back(bin.GetColumnValue(c, 0));
      }
    }
    benchmark::DoNotOptimize(copies.data());
  }
}
BENCHMARK(BM_AnchorDataRecoveryCopy)->Unit(benchmark::kMicrosecond);

// An empty plot of the kind, shown at the analysis windows' size, laid
// out again: ranges, ticks, their texts measured, margins.
void LayOutEmpty(benchmark::State& state, plotting::MPlotCurvilinear& plot) {
  for (auto _ : state) {
    plot.Refresh();
    benchmark::DoNotOptimize(plot.GetYMax());
  }
}

void BM_EmptyMonthlyProfileLayout(benchmark::State& state) {
  EnsureOffscreenApplication();
  ui::CPlotMonthlyMeansProfile plot;
  Show(plot);
  LayOutEmpty(state, plot);
}
BENCHMARK(BM_EmptyMonthlyProfileLayout)->Unit(benchmark::kMicrosecond);

void BM_EmptyDiurnalProfileLayout(benchmark::State& state) {
  EnsureOffscreenApplication();
  ui::CPlotDiurnalProfile plot;
  Show(plot);
  LayOutEmpty(state, plot);
}
BENCHMARK(BM_EmptyDiurnalProfileLayout)->Unit(benchmark::kMicrosecond);

void BM_EmptyAnnualMeansLayout(benchmark::State& state) {
  EnsureOffscreenApplication();
  ui::CPlotAnnualMeans plot;
  plot.Create(nullptr, {0, 0, 700, 450});
  plot.show();
  LayOutEmpty(state, plot.GetCurvilinearPlot());
}
BENCHMARK(BM_EmptyAnnualMeansLayout)->Unit(benchmark::kMicrosecond);

void BM_EmptyDataRecoveryLayout(benchmark::State& state) {
  EnsureOffscreenApplication();
  ui::CPlotDataRecoveryByMonthOfDataSet plot;
  plot.Create(nullptr, {0, 0, 700, 450});
  plot.show();
  LayOutEmpty(state, plot.GetCurvilinearPlot());
}
BENCHMARK(BM_EmptyDataRecoveryLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
