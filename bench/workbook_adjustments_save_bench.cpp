// Saving and reopening a workbook file that holds long-term adjustments:
// ten years of ten-minute data of a mast and twenty years of hourly data of
// a reference, with 20 adjustments of the mast on the reference, beside
// its anchor in the same run: the same workbook without the adjustments.
// The adjustments' records are small next to the values.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/long_term_sites.h"
#include "bench/scratch_files.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr int kAdjustments = 20;

std::unique_ptr<CWorkbook> MakeWorkbook(int adjustments) {
  auto workbook = std::make_unique<CWorkbook>();
  bench::AddLongTermSites(*workbook);
  for (int i = 0; i < adjustments; ++i) {
    auto made = std::make_unique<CLongTermAdjustment>(workbook.get());
    CLongTermAdjustment& adjustment = *made;
    workbook->m_apAdjustments.push_back(std::move(made));
    adjustment.SetOnsiteDatasetID("Site");
    adjustment.SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, "Ref", kNoReferenceAdjustmentID));
    adjustment.SetTimeStepOfComparison(60 * (1 + i % 3));
  }
  return workbook;
}

void SaveAndReopen(benchmark::State& state, int adjustments, const char* name) {
  const std::unique_ptr<CWorkbook> workbook = MakeWorkbook(adjustments);
  const std::string path = bench::ScratchFile(name);
  const SWorkbookFileHeader header = MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo());
  for (auto _ : state) {
    if (!SWorkbookSaver().SaveWorkbook(path, *workbook, header)) {
      state.SkipWithError("the save failed");
      break;
    }
    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, header);
    if (reopened == nullptr || reopened->m_apAdjustments.size() != static_cast<std::size_t>(adjustments)) {
      state.SkipWithError("the reopened workbook lacks its adjustments");
      break;
    }
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1048576.0;
  std::filesystem::remove(path);
}

void SaveAndReopenWithTwentyAdjustments(benchmark::State& state) {
  SaveAndReopen(state, kAdjustments, "with.aeolyx");
}
BENCHMARK(SaveAndReopenWithTwentyAdjustments)->Unit(benchmark::kMillisecond)->Iterations(3);

// Anchor: the same workbook without adjustments.
void SaveAndReopenWithoutAdjustments(benchmark::State& state) { SaveAndReopen(state, 0, "without.aeolyx"); }
BENCHMARK(SaveAndReopenWithoutAdjustments)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
