// The gap-filling uncertainty test with 10 folds on the seeded mast grown
// to 40 columns (its four speeds tested, 35 further columns that are
// copied but not tested), one iteration, against the gap filling it runs
// measured alone on the same fold datasets (made outside the clock). Run
// each benchmark in a process of its own: peak_MB is the process's peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/seeded_mast.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/flags/flag.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr std::int64_t kFolds = 10;

bench::SSeededMast& GetMast() {
  static bench::SSeededMast* mast =
      bench::BuildSeededMast([](CDataFrame& frame, const std::vector<float>&, bench::CSeededUniform& u) {
        CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
        for (const char* id : {"Shade", "Invalid", "Synthetic"}) {
          flags.AddFlagIfNew(CFlag(id, 0x119FFF, false, false, ""));
        }
        flags.SetSpecialPurposeFlagIDs({"Shade", "Invalid", "Synthetic"});
        for (int c = 0; c < 35; ++c) {
          std::vector<float>& values =
              testing::AddColumn(frame, "P" + std::to_string(c), 8, 1, 2.0f).GetValuesForWriting(TestWriteKey());
          for (float& v : values) {
            v = 1000.0f + 10.0f * u();
          }
        }
      });
  return *mast;
}

CReconstructionUncertaintyTestInputs MakeInputs() {
  CReconstructionUncertaintyTestInputs inputs;
  for (const char* id : {"WS40", "WS60", "WS80", "WS100"}) {
    inputs.m_settings.m_akColumnsToReconstruct.emplace_back("Mast", "", id);
  }
  inputs.m_settings.RefreshMetadata(GetMast().m_workbook);
  inputs.m_nFolds = kFolds;
  inputs.m_nIterations = 1;
  return inputs;
}

double PeakMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void UncertaintyTestTenFolds(benchmark::State& state) {
  const CReconstructionUncertaintyTestInputs inputs = MakeInputs();
  CReconstructionUncertaintyTestOutputs outputs;
  for (auto _ : state) {
    CWorkhorseReconstructionUncertainty workhorse;
    workhorse.Run(GetMast().m_workbook, inputs, outputs);
  }
  state.counters["status"] = outputs.m_iStatus;
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(UncertaintyTestTenFolds)->Unit(benchmark::kSecond)->Iterations(1);

// The anchor: the same fold datasets, made as the test makes them, filled
// by the same settings.
void GapFillingOfTheFolds(benchmark::State& state) {
  const CReconstructionUncertaintyTestInputs inputs = MakeInputs();
  double copySeconds = 0.0;
  double prepareSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    auto temporary = std::make_unique<CWorkbook>();
    std::vector<SFold> folds;
    {
      CWorkbookChanger changer(*temporary);
      AddDatasetCopy(*temporary, *GetMast().m_workbook.FindDataset("Mast"), "Mast");
    }
    const auto copied = std::chrono::steady_clock::now();
    {
      CWorkbookChanger changer(*temporary);
      CWorkhorseReconstructionUncertainty preparer;
      std::int32_t seed = -6912;
      preparer.CreateFoldDatasets(kFolds, "Mast", changer, folds);
      preparer.PrepareFolds(folds, "Mast", inputs.m_settings.m_akColumnsToReconstruct, seed, changer);
    }
    const CWorkbookSettingsReconstruction settings = MakeFoldSettings(*temporary, inputs.m_settings, "Mast", folds);
    const auto prepared = std::chrono::steady_clock::now();
    copySeconds += std::chrono::duration<double>(copied - start).count();
    prepareSeconds += std::chrono::duration<double>(prepared - copied).count();
    state.ResumeTiming();
    CWorkbookResultsReconstruction results;
    CWorkbookChanger changer(*temporary);
    benchmark::DoNotOptimize(CWorkhorseReconstruction().ReconstructAcrossDatasets(changer, settings, results));
  }
  // What the test spends beside the filling, made outside the clock: the
  // copy of the dataset, and the fold datasets with their hidden steps.
  state.counters["copy_s"] = copySeconds;
  state.counters["folds_s"] = prepareSeconds;
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(GapFillingOfTheFolds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
