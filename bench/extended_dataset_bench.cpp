// The synthesis of a long-term adjustment's extended dataset: ten years of
// ten-minute target data (525,960 steps) extended over twenty years of
// hourly reference data (175,320 steps) on the 60-minute comparison grid,
// speed, direction and temperature. The whole synthesis (new dataset,
// measured values, predictions, statistics) with its relations fitted
// once, beside its anchor in the same run: the fitted relations' Apply
// over the same steps plus a plain loop copying the measured values.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/long_term_sites.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_outputs.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int32_t kTypes[] = {3, 5, 6};

CLongTermAdjustment& Adjustment() {
  static CLongTermAdjustment* adjustment = [] {
    auto* workbook = new CWorkbook();
    bench::AddLongTermSites(*workbook);
    CDataFrame& reference = *workbook->GetDataset("Ref")->m_pDataFrame;
    CLongTermAdjustment* kept = &bench::AddSiteAdjustment(*workbook);
    kept->SetRequestedExtendedDateRange(reference.GetDateRange());
    // The relations are fitted, and the frames resampled, once.
    kept->SynthesizeData();
    return kept;
  }();
  return *adjustment;
}

void SynthesisOfTheExtendedDataset(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  for (auto _ : state) {
    adjustment.SynthesizeData();
    state.counters["steps"] =
        static_cast<double>(adjustment.m_outputs.m_pExtendedDataset->m_pDataFrame->GetNumberOfTimeSteps());
  }
}
BENCHMARK(SynthesisOfTheExtendedDataset)->Unit(benchmark::kMillisecond)->Iterations(5);

// The dataset alone, without its statistics: a new extended dataset, each
// quantity's chains, its measured values and its relation's predictions.
void CreatingTheExtendedDataset(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  const CDataFrame& target =
      *adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
  for (auto _ : state) {
    CMCPOutputs& outputs = adjustment.m_outputs;
    outputs.CreateExtendedDataset(target, adjustment.m_requestedExtendedDateRange, adjustment);
    CDataFrame& extended = *outputs.m_pExtendedDataset->m_pDataFrame;
    for (const std::int32_t type : kTypes) {
      const CDataColumn& measured = *adjustment.GetTargetColumn(type, CLongTermAdjustment::COMPARISON_FRAME);
      const auto [kept, synthesise] = adjustment.GetSynthesisChains(type, extended);
      outputs.CopyMeasuredValues(type, *measured.GetDataFrame(), measured.GetID(), kept);
      CMCPAlgorithm& algorithm = *adjustment.GetAlgorithmForSynthesis(type);
      CMCPAlgorithm::ApplyResult result;
      algorithm.Apply(result, *adjustment.m_pWorkbook, algorithm.GetProperties(), synthesise, extended,
                      outputs.GetExtendedColumnID(type), false);
      benchmark::DoNotOptimize(result.m_nProcessed);
    }
  }
}
BENCHMARK(CreatingTheExtendedDataset)->Unit(benchmark::kMillisecond)->Iterations(5);

// Anchor: over the same chains, each fitted relation's Apply into the
// extended frame and a plain loop copying the measured values.
void AnchorApplyAndPlainCopy(benchmark::State& state) {
  CLongTermAdjustment& adjustment = Adjustment();
  CDataFrame& extended = *adjustment.m_outputs.m_pExtendedDataset->m_pDataFrame;
  struct SQuantity {
    CMCPAlgorithm* m_pAlgorithm;
    std::string m_sColumnID;
    CSegmentChain m_kept;
    CSegmentChain m_synthesise;
    const std::vector<float>* m_pMeasured;
    std::int64_t m_iOffset;
  };
  std::vector<SQuantity> quantities;
  for (const std::int32_t type : kTypes) {
    auto [kept, synthesise] = adjustment.GetSynthesisChains(type, extended);
    const CDataColumn& measured = *adjustment.GetTargetColumn(type, CLongTermAdjustment::COMPARISON_FRAME);
    const std::int64_t offset =
        (measured.GetDataFrame()->GetReferenceDate().GetTicks() - kept.GetReferenceDate().GetTicks()) /
        kTicksPerHour;
    quantities.push_back({adjustment.GetAlgorithmForSynthesis(type), adjustment.m_outputs.GetExtendedColumnID(type),
                          std::move(kept), std::move(synthesise), &measured.GetValues(), offset});
  }
  const std::int64_t extendedOffset =
      (extended.GetReferenceDate().GetTicks() - quantities[0].m_kept.GetReferenceDate().GetTicks()) / kTicksPerHour;
  for (auto _ : state) {
    for (SQuantity& q : quantities) {
      CMCPAlgorithm::ApplyResult result;
      q.m_pAlgorithm->Apply(result, *adjustment.m_pWorkbook, q.m_pAlgorithm->GetProperties(), q.m_synthesise,
                            extended, q.m_sColumnID, false);
      std::vector<float>& values = extended.FindColumnByID(q.m_sColumnID)->GetValuesForWriting(TestWriteKey());
      for (const CSegment& segment : q.m_kept.GetSegments()) {
        for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
          values[static_cast<std::size_t>(i - extendedOffset)] =
              (*q.m_pMeasured)[static_cast<std::size_t>(i - q.m_iOffset)];
        }
      }
      benchmark::DoNotOptimize(result.m_nProcessed);
    }
  }
}
BENCHMARK(AnchorApplyAndPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
