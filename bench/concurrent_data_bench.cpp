// The concurrent data of a long-term adjustment: ten years of ten-minute
// target data (525,960 steps) against twenty years of hourly reference data
// (175,320 steps) on the 60-minute comparison grid. The three quantities'
// concurrent data and r2, the target resampled afresh in each iteration,
// beside their anchor in the same run: the same resampling and a plain loop
// that pairs the valid values of the ready arrays and takes r. Then a
// second request answered from the adjustment's holders, the frame
// summaries of both sides over all and concurrent data, and every figure
// the comparison pages show of both sides.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_series.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/analysis/statistics/longterm/concurrent_data.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::uint64_t kTenYearsOfTenMinutes = 525'960;
constexpr std::uint64_t kTwentyYearsOfHours = 175'320;
const char* const kQuantities[] = {"WS", "WD", "T2"};

using bench::MakeSeededValues;

CWorkbook& Masts() {
  static CWorkbook* workbook = [] {
    auto* built = new CWorkbook();
    CDataFrame& site = *testing::AddDataset(*built, "Site", "2010-01-01T00:00:00Z", kTenYearsOfTenMinutes).m_pDataFrame;
    CDataFrame& reference = *testing::AddDataset(*built, "Ref", nullptr, 0).m_pDataFrame;
    testing::SetGrid(reference, "2000-01-01T00:00:00Z", kMicrosecondsPerHour, kTwentyYearsOfHours);
    std::uint32_t seed = 1;
    for (const auto& c : bench::kSeededQuantities) {
      testing::AddColumn(site, c.m_sID, c.m_iType, 1, 60.0f).GetValuesForWriting(TestWriteKey()) =
          MakeSeededValues(kTenYearsOfTenMinutes, 144, seed++, c.m_fBase, c.m_fSwing, c.m_iType == 5);
      testing::AddColumn(reference, c.m_sID, c.m_iType, 1, 10.0f).GetValuesForWriting(TestWriteKey()) =
          MakeSeededValues(kTwentyYearsOfHours, 24, seed++, c.m_fBase, c.m_fSwing, c.m_iType == 5);
    }
    return built;
  }();
  return *workbook;
}

// Midnight of 1 January 1900, hourly.
CTimeContext ComparisonGrid() {
  SDateTimeFields fields;
  fields.tm_mday = 1;
  fields.tm_mon = 0;
  fields.tm_year = 0;
  fields.m_oiUTCOffsetMinutes = 0;
  return CTimeContext(date_time_functions::GetDateTime(fields), kMicrosecondsPerHour);
}

void DropResampledFrames(CWorkbook& workbook) {
  for (const auto& dataset : workbook.m_apDatasets) {
    dataset->m_lstResampledDataFrames.clear();
  }
}

void ConcurrentDataOfThreeQuantities(benchmark::State& state) {
  CWorkbook& workbook = Masts();
  const CTimeContext grid = ComparisonGrid();
  for (auto _ : state) {
    DropResampledFrames(workbook);
    float sum = 0.0f;
    std::size_t pairs = 0;
    for (const char* id : kQuantities) {
      const CConcurrentData data(workbook, TriKey("Site", "", id), TriKey("Ref", "", id), grid, COptionalDateRange(), {});
      sum += data.m_fR2;
      pairs += data.m_afTarget.size();
      state.counters[id] = static_cast<double>(data.m_afTarget.size());
    }
    benchmark::DoNotOptimize(sum);
    state.counters["pairs"] = static_cast<double>(pairs);
  }
}
BENCHMARK(ConcurrentDataOfThreeQuantities)->Unit(benchmark::kMillisecond)->Iterations(5);

// Anchor: the target resampled to hourly, then the valid pairs of each
// quantity gathered by a plain loop and their r taken.
void AnchorResampleAndPairLoop(benchmark::State& state) {
  CWorkbook& workbook = Masts();
  const CTimeContext grid = ComparisonGrid();
  CDataFrame& reference = *workbook.GetDataset("Ref")->m_pDataFrame;
  for (auto _ : state) {
    DropResampledFrames(workbook);
    CDataFrame* hourly = workbook.GetDataset("Site")->GetResampledDataFrame(grid);
    if (hourly == nullptr) {
      state.SkipWithError("the target was not resampled");
      break;
    }
    const std::int64_t offset =
        (hourly->GetReferenceDate().GetTicks() - reference.GetReferenceDate().GetTicks()) / (kTicksPerHour);
    float sum = 0.0f;
    std::size_t pairs = 0;
    for (const char* id : kQuantities) {
      const CDataColumn* resampled = hourly->FindColumnByID(id);
      if (resampled == nullptr) {
        state.SkipWithError("a column was not resampled");
        return;
      }
      const std::vector<float>& target = resampled->GetValues();
      const std::vector<float>& other = reference.FindColumnByID(id)->GetValues();
      std::vector<float> x;
      std::vector<float> y;
      for (std::size_t i = 0; i < target.size(); ++i) {
        const std::int64_t j = static_cast<std::int64_t>(i) + offset;
        if (j >= 0 && j < static_cast<std::int64_t>(other.size()) && target[i] != MissingValue &&
            other[static_cast<std::size_t>(j)] != MissingValue) {
          x.push_back(target[i]);
          y.push_back(other[static_cast<std::size_t>(j)]);
        }
      }
      const float r = utilities::GetCorrelation(x, y);
      sum += r * r;
      pairs += x.size();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["pairs"] = static_cast<double>(pairs);
  }
}
BENCHMARK(AnchorResampleAndPairLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

CLongTermAdjustment& Adjustment() {
  static CLongTermAdjustment* adjustment = [] {
    CWorkbook& workbook = Masts();
    auto made = std::make_unique<CLongTermAdjustment>(&workbook);
    made->m_sTargetDatasetID = "Site";
    made->m_referenceOption = CReferenceOption(EReferenceOption::DATASET, "Ref", kNoReferenceAdjustmentID);
    made->m_sTargetTemperatureColumnID = "T2";
    made->m_sReferenceTemperatureColumnID = "T2";
    CLongTermAdjustment* kept = made.get();
    workbook.m_apAdjustments.push_back(std::move(made));
    return kept;
  }();
  return *adjustment;
}

// A second request of the three quantities, answered from the holders.
void ConcurrentDataFromTheHolders(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CFascinatingDataAS& figures = adjustment.GetFigures(false);
  for (const std::int32_t type : {3, 5, 6}) {
    figures.GetConcurrentData(adjustment, type);
  }
  for (auto _ : state) {
    std::size_t pairs = 0;
    for (const std::int32_t type : {3, 5, 6}) {
      pairs += figures.GetConcurrentData(adjustment, type).m_afTarget.size();
    }
    benchmark::DoNotOptimize(pairs);
    state.counters["pairs"] = static_cast<double>(pairs);
  }
}
BENCHMARK(ConcurrentDataFromTheHolders)->Unit(benchmark::kMicrosecond);

// The frame summaries of both sides, at their own and the comparison step,
// over all valid and over concurrent data, from fresh figures.
void FrameSummariesOfBothSides(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  for (auto _ : state) {
    DropResampledFrames(Masts());
    CFascinatingDataAS& figures = adjustment.GetFigures(false);
    figures.ResetData();
    std::uint64_t count = 0;
    for (const std::int32_t side : {0, 1}) {
      for (const std::int32_t frame : {0, 1}) {
        for (const std::int32_t period : {0, 1}) {
          count += figures.GetByType(side, frame, period).GetDataFrameStats(adjustment).m_speedStats.m_nCount;
        }
      }
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(FrameSummariesOfBothSides)->Unit(benchmark::kMillisecond)->Iterations(3);

// Everything the comparison pages show of both sides over all valid and
// over concurrent data on the comparison grid, from fresh figures: frame
// summaries, speed and temperature distributions, monthly and diurnal
// profiles, speeds by twelve sectors and their ratio.
void ComparisonFiguresOfBothSides(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  for (auto _ : state) {
    DropResampledFrames(Masts());
    CFascinatingDataAS& figures = adjustment.GetFigures(false);
    figures.ResetData();
    double sum = 0.0;
    for (const std::int32_t side : {0, 1}) {
      for (const std::int32_t period : {0, 1}) {
        CFascinatingDataByType& block = adjustment.GetResultsBlock(side, 1, period, false);
        sum += static_cast<double>(block.GetDataFrameStats(adjustment).m_speedStats.m_nCount);
        for (const std::int32_t type : {3, 6}) {
          sum += static_cast<double>(adjustment.GetFrequencyByBin(side, period, type, false).GetNumberOfBins());
          sum += adjustment.GetMonthlyProfile(side, period, type, false).GetCountWeightedMean();
          CFascinatingData& quantity = type == 3 ? block.m_speed : block.m_temperature;
          sum += quantity.GetDiurnalProfile(adjustment).GetCountWeightedMean();
        }
      }
    }
    CVizadivaSpeedRatioBySector ratios;
    std::size_t compared = 0;
    for (const std::int32_t period : {0, 1}) {
      if (adjustment.FillSectorComparison(ratios, 12, period, false)) {
        sum += ratios.m_fOverallRatio;
        compared += ratios.m_afRatios.size();
      }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["sectors compared"] = static_cast<double>(compared);
  }
}
BENCHMARK(ComparisonFiguresOfBothSides)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
