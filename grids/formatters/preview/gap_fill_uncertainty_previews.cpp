/*
 * Runs a short gap-filling uncertainty test on a dataset and shows its outputs in four preview
 * tables. Making a table first asks for the shared run: the first request runs the test, and later
 * ones get the same object for as long as some instance still holds it. The three summary tables
 * read summaries built once after the run, while the details table also needs the inputs and the
 * column ID, so the run carries all of them.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/gap_fill_uncertainty_details_table.h"
#include "grids/formatters/gap_fill_uncertainty_summary_tables.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TriKey;

// A short test of the dataset's first mean speed: two folds of one
// iteration, filled by linear MCP from the first other dataset's mean
// speeds, and by patterns of its own second mean speed.
struct SUncertaintyRun {
  std::string m_idColumn;
  aeolyx_engine_lib::CReconstructionUncertaintyTestInputs m_inputs;
  CReconstructionUncertaintyTestOutputs m_outputs;
};

std::shared_ptr<SUncertaintyRun> RunUncertaintyTest(const CWorkbook& workbook, const CDataset& dataset) {
  if (dataset.m_pDataFrame == nullptr) {
    return nullptr;
  }
  const auto speeds = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS, 2);
  if (speeds.empty()) {
    return nullptr;
  }
  auto run = std::make_shared<SUncertaintyRun>();
  run->m_idColumn = speeds.front()->GetID();
  aeolyx_engine_lib::CWorkbookSettingsReconstruction& settings = run->m_inputs.m_settings;
  settings.m_akColumnsToReconstruct = {TriKey(dataset.m_sDatasetID, "", run->m_idColumn)};
  // With a single speed column there is no second one to take patterns from, and the pattern
  // references stay empty.
  if (speeds.size() > 1) {
    settings.m_akPatternReferenceColumns = {TriKey(dataset.m_sDatasetID, "", speeds[1]->GetID())};
  }
  for (const CDataset* other : workbook.GetAllDatasets()) {
    if (other != &dataset && other->m_pDataFrame != nullptr) {
      for (const aeolyx_engine_lib::CDataColumn* column :
           GetMeanColumns(*other->m_pDataFrame, EMeasurementType::HWS, 2)) {
        settings.m_akMCPReferenceColumns.emplace_back(other->m_sDatasetID, "", column->GetID());
      }
      // A dataset without mean speeds adds nothing, so the search goes on to the next; the first
      // one that adds a key ends it, and the references never mix two datasets.
      if (!settings.m_akMCPReferenceColumns.empty()) {
        break;
      }
    }
  }
  settings.m_eSpeedAlgorithm = aeolyx_engine_lib::EMCPAlgorithm::LINEAR_LEAST_SQUARES;
  settings.m_nSpeedSectors = 1;
  // Called once the column keys and the algorithm are in place, and before the run reads the
  // settings.
  settings.RefreshMetadata(workbook);
  run->m_inputs.m_nFolds = 2;
  run->m_inputs.m_nIterations = 1;
  aeolyx_engine_lib::CWorkhorseReconstructionUncertainty().Run(workbook, run->m_inputs, run->m_outputs);
  // Only status 1 counts as a finished run; anything else gives null and so an empty preview.
  if (run->m_outputs.m_iStatus != 1) {
    return nullptr;
  }
  run->m_outputs.BuildSummariesByColumn();
  run->m_outputs.BuildSummariesByDataset();
  run->m_outputs.BuildSummariesByType();
  return run;
}

// The four tables read one run of the dataset, kept while any of them is
// shown, so that the preview runs the test once, not once per table.
std::shared_ptr<SUncertaintyRun> GetSharedUncertaintyRun(const CWorkbook& workbook, const CDataset& dataset) {
  // The map holds weak pointers, so it never keeps a run alive: the instances do that through
  // m_pUnit. The key is the workbook's address and the dataset ID, not the data, so a live run is
  // returned unchanged. Nothing locks the map, so calls must come from one thread at a time.
  static std::map<std::pair<const CWorkbook*, std::string>, std::weak_ptr<SUncertaintyRun>> runs;
  // Dead entries go first, before slot refers into the map. A failed run is stored as an empty
  // pointer, which counts as expired, so the next request tries again.
  std::erase_if(runs, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<SUncertaintyRun>& slot = runs[{&workbook, dataset.m_sDatasetID}];
  std::shared_ptr<SUncertaintyRun> run = slot.lock();
  if (run == nullptr) {
    run = RunUncertaintyTest(workbook, dataset);
    slot = run;
  }
  return run;
}

template <class TMake>
SPreviewTable MakeUncertaintyPreview(const char* title, TMake make) {
  return {QString::fromUtf8(title), [make](CWorkbook& workbook, const CDataset& dataset) {
            SPreviewTableInstance instance;
            if (std::shared_ptr<SUncertaintyRun> run = GetSharedUncertaintyRun(workbook, dataset)) {
              instance.m_pFormatter = make(*run);
              instance.m_pUnit = std::move(run);
            }
            return instance;
          }};
}

}  // namespace

void RegisterGapFillUncertaintyPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeUncertaintyPreview("Gap Filling Uncertainty by Type", [](const SUncertaintyRun& run) {
    return std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsSummaryByType>(run.m_outputs);
  }));
  registry.Add(MakeUncertaintyPreview("Gap Filling Uncertainty by Dataset", [](const SUncertaintyRun& run) {
    return std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsSummaryByDataset>(run.m_outputs);
  }));
  registry.Add(MakeUncertaintyPreview("Gap Filling Uncertainty by Column", [](const SUncertaintyRun& run) {
    return std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsSummaryByColumn>(run.m_outputs);
  }));
  registry.Add(MakeUncertaintyPreview("Gap Filling Uncertainty Test Details", [](const SUncertaintyRun& run) {
    // front() is valid here, as RunUncertaintyTest puts exactly one key in
    // m_akColumnsToReconstruct.
    return std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsColumnDetails>(
        run.m_outputs, run.m_inputs.m_settings.m_akColumnsToReconstruct.front().m_sDatasetID, run.m_idColumn);
  }));
}

}  // namespace ui::preview
