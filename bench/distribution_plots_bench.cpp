// Ten years of ten-minute steps (525,960 values): the builders of the
// distribution plots beside their anchors from the same run. The
// cumulative distribution of one column against sorting a copy of its
// values with std::sort; the exceedance and Q-Q builders, on results whose
// point lists hold that many values, against copying those lists in a
// plain loop. The plots are shown windows on Qt's offscreen platform; the
// column and the results are made once, untimed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/offscreen_application.h"
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/plot_probability_of_exceedence.h"
#include "ui/plots/plot_qq.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kSteps = 525'960;

struct SResults {
  SResults() {
    EnsureOffscreenApplication();
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2015-01-01T00:00:00Z", kSteps).m_pDataFrame;
    m_pColumn = &testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
    std::vector<float>& values = m_pColumn->GetValuesForWriting(TestWriteKey());
    std::uint32_t state = 12345;
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      state = state * 1664525u + 1013904223u;
      const float noise = (static_cast<float>(state >> 8) + 0.5f) / 16777216.0f;
      values[i] = i % 97 == 3 ? MissingValue : 7.0f + 2.0f * std::sin(static_cast<float>(i % 144) * 0.0436f) + 4.0f * noise;
    }
    for (float v : values) {
      if (v != MissingValue) {
        m_validValues.push_back(v);
      }
    }
    // Results whose point lists are as long as the column: the sorted
    // values with their exceedance, and the same quantiles of two columns.
    std::vector<float> sorted = m_validValues;
    std::sort(sorted.begin(), sorted.end());
    m_exceedance.Generate(sorted, 2, "");
    m_exceedance.m_afSortedValues = sorted;
    m_exceedance.m_afExceedance.resize(sorted.size());
    for (std::size_t j = 0; j < sorted.size(); ++j) {
      m_exceedance.m_afExceedance[j] = 100.0f - (static_cast<float>(j) + 0.5f) * 100.0f / static_cast<float>(sorted.size());
    }
    m_qq.ComputeQuantiles(sorted, sorted);
    m_qq.m_afXQuantiles = sorted;
    m_qq.m_afYQuantiles = sorted;
    for (float& y : m_qq.m_afYQuantiles) {
      y = 1.1f * y + 0.2f;
    }
    m_qq.m_afLineX = {sorted.front(), sorted.back()};
    m_qq.m_afLineY = {1.1f * sorted.front() + 0.2f, 1.1f * sorted.back() + 0.2f};
    m_qq.m_seriesX.m_sLabel = "WS80";
    m_qq.m_seriesY.m_sLabel = "WS60";
  }
  CWorkbook m_workbook;
  CDataColumn* m_pColumn = nullptr;
  std::vector<float> m_validValues;
  CVizadivaProbabilityOfExceedence m_exceedance;
  CVizadivaQQ m_qq;
};

SResults& Results() {
  static SResults* results = new SResults();
  return *results;
}

// The plot shown at the size of an analysis window's, then rebuilt from
// the unit on every iteration.
template <typename TPlot, typename TUnit>
void BuildEachTime(benchmark::State& state, const TUnit& unit) {
  TPlot plot;
  plot.resize(700, 450);
  plot.show();
  for (auto _ : state) {
    plot.SetData(unit);
    benchmark::DoNotOptimize(plot.GetSeriesCount());
  }
}

// Each list copied element by element into a new vector.
std::vector<std::vector<float>> CopyInLoop(const std::vector<const std::vector<float>*>& lists) {
  std::vector<std::vector<float>> copies;
  for (const std::vector<float>* pList : lists) {
    std::vector<float>& copy = copies.emplace_back(pList->size());
    for (std::size_t j = 0; j < pList->size(); ++j) {
      copy[j] = (*pList)[j];
    }
  }
  return copies;
}

void BM_CDFBuilder(benchmark::State& state) {
  const SResults& results = Results();
  ui::CPlotCDF plot;
  plot.resize(700, 450);
  plot.show();
  for (auto _ : state) {
    benchmark::DoNotOptimize(plot.SetData(*results.m_pColumn, false));
  }
}
BENCHMARK(BM_CDFBuilder)->Unit(benchmark::kMillisecond);

void BM_AnchorSortCopy(benchmark::State& state) {
  const SResults& results = Results();
  for (auto _ : state) {
    std::vector<float> copy = results.m_validValues;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_AnchorSortCopy)->Unit(benchmark::kMillisecond);

void BM_ExceedanceBuilder(benchmark::State& state) {
  BuildEachTime<ui::CPlotProbabilityOfExceedence>(state, Results().m_exceedance);
}
BENCHMARK(BM_ExceedanceBuilder)->Unit(benchmark::kMillisecond);

void BM_AnchorExceedanceCopy(benchmark::State& state) {
  const CVizadivaProbabilityOfExceedence& unit = Results().m_exceedance;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CopyInLoop({&unit.m_afSortedValues, &unit.m_afExceedance, &unit.m_afNormalValues,
                                         &unit.m_afNormalExceedance}));
  }
}
BENCHMARK(BM_AnchorExceedanceCopy)->Unit(benchmark::kMillisecond);

void BM_QQBuilder(benchmark::State& state) { BuildEachTime<ui::CPlotQQ>(state, Results().m_qq); }
BENCHMARK(BM_QQBuilder)->Unit(benchmark::kMillisecond);

void BM_AnchorQQCopy(benchmark::State& state) {
  const CVizadivaQQ& unit = Results().m_qq;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CopyInLoop({&unit.m_afXQuantiles, &unit.m_afYQuantiles, &unit.m_afLineX, &unit.m_afLineY}));
  }
}
BENCHMARK(BM_AnchorQQCopy)->Unit(benchmark::kMillisecond);

}  // namespace
