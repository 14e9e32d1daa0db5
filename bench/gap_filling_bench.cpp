// Gap filling on ten years of ten-minute steps (525,960) of the seeded
// mast: the Markov chain filling 10 % of the 80 m speed in one-day gaps
// (one day in ten) and one 30-day gap alone; the matrix time-series MCP
// method fitted on the first five years and applied to the last five,
// beside the Markov filling of a five-year gap of its own, which is the
// chain's share of the apply.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/seeded_mast.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_matrix.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int64_t kStepsPerDay = 144;
constexpr std::int64_t kHalf = static_cast<std::int64_t>(bench::kSeededMastSteps) / 2;

bench::SSeededMast& GetMast() {
  static bench::SSeededMast* mast =
      bench::BuildSeededMast([](CDataFrame& frame, const std::vector<float>&, bench::CSeededUniform& u) {
        const std::vector<float>& site = frame.FindColumnByID("WS80")->GetValues();
        std::vector<float>& reference =
            testing::AddColumn(frame, "Ref", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey());
        for (std::uint64_t i = 0; i < bench::kSeededMastSteps; ++i) {
          reference[i] = site[i] == MissingValue ? MissingValue : 0.9f * site[i] + 0.4f + 1.5f * (u() - 0.5f);
        }
        testing::AddColumn(frame, "Fill", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = site;
        testing::AddColumn(frame, "Out", 3, 1, 80.0f);
      });
  return *mast;
}

// The gaps are cut into the column before each fill, outside the clock.
void RunMarkov(benchmark::State& state, const CSegmentChain& gaps) {
  CDataFrame& frame = *GetMast().m_pFrame;
  CDataColumn& column = *frame.FindColumnByID("Fill");
  const std::vector<float> measured = frame.FindColumnByID("WS80")->GetValues();
  const std::vector<std::int64_t> steps = gaps.GetTimeStepIndices();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<float> cut = measured;
    for (const std::int64_t i : steps) {
      cut[static_cast<std::size_t>(i)] = MissingValue;
    }
    {
      CDataColumnChangerForSettingDataPoints writer(column);  // the column's caches follow
      writer.GetValues().swap(cut);
    }
    state.ResumeTiming();
    CDataFrameChangerReconstruction changer(frame);
    std::int32_t seed = -4711;
    SReconstructionResultsIntraDataset results;
    benchmark::DoNotOptimize(CWorkhorseReconstruction::FillGapsMarkovBased(changer, "Fill", gaps, results, seed));
  }
  state.counters["steps"] = static_cast<double>(steps.size());
}

void MarkovOneDayGaps(benchmark::State& state) {
  CSegmentChain gaps(*GetMast().m_pFrame);
  for (std::int64_t day = 5; day * kStepsPerDay < static_cast<std::int64_t>(bench::kSeededMastSteps); day += 10) {
    gaps.AppendSegment(CSegment(day * kStepsPerDay, day * kStepsPerDay + kStepsPerDay - 1));
  }
  RunMarkov(state, gaps);
}
BENCHMARK(MarkovOneDayGaps)->Unit(benchmark::kMillisecond);

void MarkovThirtyDayGap(benchmark::State& state) {
  RunMarkov(state, CSegmentChain(*GetMast().m_pFrame, CSegment(100 * kStepsPerDay, 130 * kStepsPerDay - 1)));
}
BENCHMARK(MarkovThirtyDayGap)->Unit(benchmark::kMillisecond);

// The chain's part of the matrix apply: a gap as long as the prediction.
void MarkovFiveYearGap(benchmark::State& state) {
  RunMarkov(state, CSegmentChain(*GetMast().m_pFrame,
                                 CSegment(kHalf, static_cast<std::int64_t>(bench::kSeededMastSteps) - 1)));
}
BENCHMARK(MarkovFiveYearGap)->Unit(benchmark::kMillisecond);

std::unique_ptr<CMCPDataPackage> MakePackage() {
  auto package = std::make_unique<CMCPDataPackage>();
  package->m_kTarget = TriKey("Mast", "", "WS80");
  package->m_kReference = TriKey("Mast", "", "Ref");
  package->m_ConcurrentPeriod = CSegmentChain(*GetMast().m_pFrame, CSegment(0, kHalf - 1));
  package->m_bUseLowerLimit = true;
  return package;
}

void MatrixFit(benchmark::State& state) {
  CMCPAlgorithmMatrix algorithm;
  for (auto _ : state) {
    benchmark::DoNotOptimize(algorithm.Run(&GetMast().m_workbook, MakePackage()));
  }
}
BENCHMARK(MatrixFit)->Unit(benchmark::kMillisecond);

void MatrixApply(benchmark::State& state) {
  CMCPAlgorithmMatrix algorithm;
  algorithm.Run(&GetMast().m_workbook, MakePackage());
  const CSegmentChain chain(*GetMast().m_pFrame,
                            CSegment(kHalf, static_cast<std::int64_t>(bench::kSeededMastSteps) - 1));
  CMCPAlgorithm::ApplyResult result;
  for (auto _ : state) {
    algorithm.Apply(result, GetMast().m_workbook, algorithm.GetProperties(), chain, *GetMast().m_pFrame, "Out", false);
    benchmark::DoNotOptimize(result.m_nProcessed);
  }
  state.counters["steps"] = static_cast<double>(result.m_nProcessed);
}
BENCHMARK(MatrixApply)->Unit(benchmark::kMillisecond);

}  // namespace
