// Define Flags' OK on two datasets of the ten-year 10-minute mast file with
// 20 flags: ten renamed and ten deleted, each flagging one segment of every
// column. The dialog's path (the workbook-wide run: session steps, a
// logging changer, the evaluation of the results) against the same
// settings through CWorkbookChanger::ModifyDatasets alone. Each run is
// undone outside the timing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/mast_workbook.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "platform/window_messages.h"
#include "widgets/utilities/workbook_wide_run.h"

namespace {

using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CWorkbook;

constexpr int kFlags = 20;

// Both benchmarks share one instance of this, so a run has to leave the workbook as it found it,
// with the "Bench " flags back in place.
struct SEnvironment {
  SEnvironment() {
    for (int n = 0; n < 2; ++n) {
      aeolyx_engine_lib::bench::ImportMastFile(workbook);
    }
    // One changer lives through all the setup edits, because each write access to a frame or
    // column takes its write key.
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    for (const auto& pDataset : workbook.m_apDatasets) {
      auto& frame = *pDataset->m_pDataFrame;
      for (int f = 0; f < kFlags; ++f) {
        const std::string id = "Bench " + std::to_string(f);
        frame.GetFlagManagerForWriting(changer.WriteKey()).AddFlagIfNew(CFlag(id, 0x808080, true, false, ""));
        for (auto* pColumn : frame.GetColumns()) {
          // Both ends of a segment belong to it, so flag 0 covers steps 0 to 50 and flag 19 steps
          // 1900 to 1950, and no two flags overlap.
          pColumn->GetFlaggedSegmentsForWriting(changer.WriteKey())
              .AddSegments(id, aeolyx_engine_lib::CSegmentChain(frame, aeolyx_engine_lib::CSegment(f * 100, f * 100 + 50)));
        }
      }
    }
  }

  // What Define Flags gives on OK: the first ten renamed, the others
  // deleted, for every dataset.
  aeolyx_engine_lib::CWorkbookSettingsModifyFlags MakeSettings() const {
    // The flag list is read from the first dataset only and reused for the others, which holds
    // because the constructor gives every dataset the same flags.
    aeolyx_engine_lib::CModSettingsAddRemoveModifyFlags part;
    const auto& flags = workbook.m_apDatasets.front()->m_pDataFrame->GetFlagManager();
    part.m_modification.m_SpecialPurposeFlagIDs = flags.GetSpecialPurposeFlagIDs();
    for (const CFlag& flag : flags.GetFlagList()) {
      const std::string& id = flag.m_sFlagID;
      if (id.rfind("Bench ", 0) != 0) {
        // Flags that were not added here stay in the list under their own ID, with no rename
        // entry.
        part.m_modification.m_aFlags.push_back(flag);
        continue;
      }
      // Skips the six characters of the prefix: "Bench 12" gives 12, which is not below 10, so
      // that flag is deleted. std::stoi throws if no number follows the prefix.
      const int f = std::stoi(id.substr(6));
      if (f < kFlags / 2) {
        // A rename needs both entries: the pair of old and new ID, and a copy of the flag under
        // its new ID in m_aFlags.
        part.m_modification.m_aRenames.emplace_back(id, "Renamed " + std::to_string(f));
        CFlag renamed = flag;
        renamed.m_sFlagID = "Renamed " + std::to_string(f);
        part.m_modification.m_aFlags.push_back(renamed);
      } else {
        // A deleted flag is listed among the renames too, but gets no entry in m_aFlags.
        part.m_modification.m_aRenames.emplace_back(id, std::string());
      }
    }
    aeolyx_engine_lib::CWorkbookSettingsModifyFlags settings;
    for (const auto& pDataset : workbook.m_apDatasets) {
      // Only the dataset ID differs between the parts; push_back copies, so part can be
      // overwritten on the next pass.
      part.m_idDataset = pDataset->m_sDatasetID;
      settings.m_aSettings.push_back(part);
    }
    return settings;
  }

  // Takes back one revision per dataset, so call it once after each run. Without it the next
  // MakeSettings would find no "Bench " flags and the run would have nothing to rename or delete.
  void Undo() {
    aeolyx_engine_lib::CWorkbookChanger changer(workbook);
    for (const auto& pDataset : workbook.m_apDatasets) {
      changer.UndoLastRevision(pDataset->m_sDatasetID);
    }
    aeolyx_engine_lib::bench::StopBackgroundWork(workbook);
  }

  CWorkbook workbook;
};

SEnvironment& Environment() {
  // Built on the first call, which both benchmarks make before their timing loop.
  static SEnvironment environment;
  return environment;
}

void BM_DefineFlagsOK(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    // Building the settings is timed here and in the anchor alike, so it cancels out of the
    // comparison.
    auto settings = e.MakeSettings();
    benchmark::DoNotOptimize(ui::RunWorkbookWideModification(e.workbook, settings, "some failed",
                                                             platform::WMU_REFRESH, nullptr));
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DefineFlagsOK)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same settings through the changer alone.
void BM_ModifyDatasetsAlone(benchmark::State& state) {
  SEnvironment& e = Environment();
  for (auto _ : state) {
    auto settings = e.MakeSettings();
    settings.SetSessionStep(aeolyx_engine_lib::kPartOfWorkbookChange);
    {
      // The inner block ends this changer, within the timed part, before Undo creates its own on
      // the same workbook.
      aeolyx_engine_lib::CWorkbookChanger changer(e.workbook);
      benchmark::DoNotOptimize(changer.ModifyDatasets(settings));
    }
    state.PauseTiming();
    e.Undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ModifyDatasetsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
