/*
 * Measures how well gap filling restores values that were in fact measured, by hiding them in
 * copies, filling the copies and comparing. Start copies the involved datasets and queues Run on
 * the thread pool; Wait collects the outcome. Run repeats RunIteration, which prepares fold copies
 * in a temporary workbook and calls RunFolds for a tested dataset; that fills the training copies
 * and passes a fold and column at a time to EvaluateFold, which appends an entry to the outputs.
 * One random state runs through the iterations and datasets of a run. Cancellation is polled
 * between stages and keeps the entries already appended.
 */
#include <algorithm>
#include <exception>
#include <set>

#include "engine/editing/changers/reconstruction/linked_columns_to_fill.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_uncertainty_outputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "platform/available_memory.h"

namespace aeolyx_engine_lib {

namespace {

// The generator state every run starts from, so that two runs on the same
// inputs hide the same steps.
constexpr std::int32_t kFirstState = -6912;
// What gap filling keeps beside the frames (chains, caches, results), as
// a share of the frames' values.
constexpr double kWorkingShare = 0.25;

using Outputs = CReconstructionUncertaintyTestOutputs;

// The tested datasets: the distinct datasets of the columns to fill, in
// ascending order, with the nickname and colour the settings list.
std::vector<CDatasetMetadata> GetTestedDatasets(const CWorkbook& workbook,
                                                const CWorkbookSettingsReconstruction& settings) {
  // The set removes duplicates and fixes the order. The order matters because RunIteration
  // prepares datasets in this sequence from one random state.
  std::set<std::string> ids;
  for (const TriKey& key : settings.m_akColumnsToReconstruct) {
    ids.insert(key.m_sDatasetID);
  }
  std::vector<CDatasetMetadata> tested;
  for (const std::string& id : ids) {
    const auto listed = std::find_if(settings.m_aMetadata.begin(), settings.m_aMetadata.end(),
                                     [&id](const CDatasetMetadata& m) { return m.m_sDatasetID == id; });
    // A dataset missing from the settings' list still gets metadata, built from the workbook.
    tested.push_back(listed != settings.m_aMetadata.end() ? *listed : CDatasetMetadata::Of(workbook, id));
  }
  return tested;
}

// Every dataset the settings involve, the tested ones included, each once.
std::vector<std::string> GetInvolvedDatasetIDs(const CWorkbook& workbook,
                                               const CWorkbookSettingsReconstruction& settings) {
  // Keeps the settings' order and appends tested datasets that the settings do not list.
  // EstimateMemory counts by this list, so a duplicate would be counted twice.
  std::vector<std::string> ids;
  const auto add = [&ids](const std::string& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
    }
  };
  for (const CDatasetMetadata& metadata : settings.m_aMetadata) {
    add(metadata.m_sDatasetID);
  }
  for (const CDatasetMetadata& metadata : GetTestedDatasets(workbook, settings)) {
    add(metadata.m_sDatasetID);
  }
  return ids;
}

// Counts the column values only, at four bytes each: 52560 steps and 20 column slots give 4204800
// bytes. The cast comes first so that the product is formed in 64 bits.
std::uint64_t GetFrameBytes(const CDataset& dataset) {
  const CDataFrame& frame = *dataset.m_pDataFrame;
  return static_cast<std::uint64_t>(frame.GetNumberOfTimeSteps()) * frame.GetColumnSlots().size() * sizeof(float);
}

void CopyDatasets(const CWorkbook& from, const std::vector<std::string>& ids, CWorkbook& into) {
  CWorkbookChanger changer(into);
  for (const std::string& id : ids) {
    if (const CDataset* dataset = from.FindDataset(id)) {
      // The copy keeps its id, so the dataset ids in the settings' keys still apply in the new
      // workbook. An id not found in the source is skipped.
      AddDatasetCopy(into, *dataset, id);
    }
  }
}

// The steps of the chain among the compared ones, with the withheld and
// the filled value at each; a step missing either value is left out of
// both lists, so that they stay paired.
SFoldTestData MakeTestData(const CSegmentChain& chain, const CSegmentChain& testSteps, const CDataColumn& truth,
                           const CDataColumn& filled) {
  SFoldTestData data;
  data.m_pChain = std::make_shared<CSegmentChain>(chain);
  // A fill can also cover gaps that were never measured; only hidden steps have a truth to compare
  // with. A fill of steps 10 to 30 against test steps 20 to 40 leaves 20 to 30.
  data.m_pChain->And(testSteps);
  std::vector<std::int64_t> indices;
  data.m_pChain->GetTimeStepIndices(*truth.GetDataFrame(), indices);
  const std::vector<float>& trueValues = truth.GetValues();
  const std::vector<float>& filledValues = filled.GetValues();
  for (const std::int64_t i : indices) {
    const auto index = static_cast<std::size_t>(i);
    // Skipped steps stay in m_pChain, so the chain can hold more steps than the lists have values.
    // If one of the 11 steps 20 to 30 lacks a filled value, the lists have 10 pairs.
    if (i < 0 || index >= trueValues.size() || index >= filledValues.size() || trueValues[index] == MissingValue ||
        filledValues[index] == MissingValue) {
      continue;
    }
    data.m_afTrueValues.push_back(trueValues[index]);
    data.m_afReconstructedValues.push_back(filledValues[index]);
  }
  return data;
}

// The first result of the kind decides. Null stands both for a kind that is absent and for one
// that inserted nothing. The pointer refers into results and is valid only as long as they are.
const SReconstructionResultsIntraDataset* FindFillOfKind(const CReconstructionResultsForOneDestinationColumn& results,
                                                         std::int32_t kind) {
  for (const SReconstructionResultsIntraDataset& result : results.m_aIntraDatasetResults) {
    if (result.m_iKind == kind) {
      return result.GetNumberOfInsertedTimeSteps() > 0 ? &result : nullptr;
    }
  }
  return nullptr;
}

}  // namespace

CReconstructionUncertaintyTestInputs::~CReconstructionUncertaintyTestInputs() = default;

CWorkhorseReconstructionUncertainty::CWorkhorseReconstructionUncertainty() = default;

// The queued task uses this object and m_pSource, so it must end before they go. Nothing here
// requests cancellation, so the destructor can block for the rest of the run.
CWorkhorseReconstructionUncertainty::~CWorkhorseReconstructionUncertainty() {
  if (m_job.valid()) {
    m_job.wait();
  }
}

// Turns the user's settings into those for one dataset's folds. The training copies must already
// be in temporary, since the new keys refer to them.
CWorkbookSettingsReconstruction MakeFoldSettings(const CWorkbook& temporary,
                                                 const CWorkbookSettingsReconstruction& settings,
                                                 const std::string& datasetID, const std::vector<SFold>& folds) {
  CWorkbookSettingsReconstruction foldSettings = settings;
  std::vector<TriKey>& mcp = foldSettings.m_akMCPReferenceColumns;
  const std::size_t before = mcp.size();
  // The tested dataset is still in the temporary workbook under its own id with nothing hidden. As
  // a reference it would hand the withheld values straight to the fill.
  mcp.erase(std::remove_if(mcp.begin(), mcp.end(), [&](const TriKey& key) { return key.m_sDatasetID == datasetID; }),
            mcp.end());
  if (mcp.size() != before) {
    foldSettings.RefreshMetadata(temporary);
  }
  std::vector<TriKey> destinations;
  // Only the dataset id of a key changes. Two columns and ten folds give 20 destinations, listed
  // fold by fold, so a single reconstruction call can fill the copies of all folds.
  for (const SFold& fold : folds) {
    for (const TriKey& key : settings.m_akColumnsToReconstruct) {
      if (key.m_sDatasetID == datasetID) {
        destinations.emplace_back(fold.m_idTrainingDataset, key.m_sRevisionID, key.m_sColumnID);
      }
    }
  }
  foldSettings.SetColumnsToReconstruct(temporary, destinations);
  // Patterns are taken from the training columns themselves. The former references could include
  // the tested columns with their withheld values.
  if (foldSettings.m_akPatternReferenceColumns != destinations) {
    foldSettings.m_akPatternReferenceColumns = destinations;
    foldSettings.RefreshMetadata(temporary);
  }
  return foldSettings;
}

// Involved datasets count twice, for m_pSource and for the iteration's temporary workbook, and
// tested ones twice more per fold, for training and testing. One tested dataset of 4 MB with ten
// folds gives 8 + 80 = 88 MB, or 110 MB with the working share. A negative fold count adds
// nothing.
std::uint64_t CWorkhorseReconstructionUncertainty::EstimateMemory(const CWorkbook& workbook,
                                                                  const CReconstructionUncertaintyTestInputs& inputs) {
  double bytes = 0.0;
  for (const std::string& id : GetInvolvedDatasetIDs(workbook, inputs.m_settings)) {
    if (const CDataset* dataset = workbook.FindDataset(id)) {
      bytes += 2.0 * static_cast<double>(GetFrameBytes(*dataset));
    }
  }
  for (const CDatasetMetadata& tested : GetTestedDatasets(workbook, inputs.m_settings)) {
    if (const CDataset* dataset = workbook.FindDataset(tested.m_sDatasetID)) {
      bytes += 2.0 * static_cast<double>(std::max<std::int64_t>(inputs.m_nFolds, 0)) *
               static_cast<double>(GetFrameBytes(*dataset));
    }
  }
  return static_cast<std::uint64_t>(bytes * (1.0 + kWorkingShare));
}

// Returns false while an earlier job is still running. The task holds inputs and outputs by
// reference, so the caller must keep both alive, and leave them alone, until the job has ended.
bool CWorkhorseReconstructionUncertainty::Start(const CWorkbook& workbook,
                                                const CReconstructionUncertaintyTestInputs& inputs,
                                                CReconstructionUncertaintyTestOutputs& outputs) {
  // A zero timeout only asks for the state and does not block. A finished job that was never
  // collected passes, and its result is dropped when m_job is replaced.
  if (m_job.valid() && m_job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return false;
  }
  m_pSource = std::make_unique<CWorkbook>();
  // Copied before the task is queued, on the caller's thread, so edits to the workbook after Start
  // returns do not reach the run.
  CopyDatasets(workbook, GetInvolvedDatasetIDs(workbook, inputs.m_settings), *m_pSource);
  auto [job, task] = task_manager::MakeTask([this, &inputs, &outputs] {
    Run(*m_pSource, inputs, outputs);
    // Asked first, because a cancelled run also ends with a status other than 1 and would
    // otherwise be reported as failed.
    if (IsCancelled()) {
      return task_manager::TASK_RESULT_CANCELLED;
    }
    return outputs.m_iStatus == 1 ? task_manager::TASK_RESULT_COMPLETED : task_manager::TASK_RESULT_FAILED;
  });
  m_job = std::move(job);
  task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
  return true;
}

// Blocks until the job ends. Taking the result leaves m_job invalid, so a second call without a
// new Start returns TASK_RESULT_FAILED.
task_manager::ETaskResults CWorkhorseReconstructionUncertainty::Wait() {
  if (!m_job.valid()) {
    return task_manager::TASK_RESULT_FAILED;
  }
  const task_manager::ETaskResults result = m_job.get();
  // Released only now, because the task reads this workbook until it ends.
  m_pSource.reset();
  return result;
}

// Leaves its outcome in m_iStatus: 1 for a completed run, -1 for a cancellation, a standard
// exception or too little memory, -2 for anything else thrown. With -1, m_bFailed tells a failure
// from a cancellation.
void CWorkhorseReconstructionUncertainty::Run(const CWorkbook& workbook,
                                              const CReconstructionUncertaintyTestInputs& inputs,
                                              CReconstructionUncertaintyTestOutputs& outputs) {
  try {
    ReportStatus("Starting Reconstruction Uncertainty Test...");
    outputs.Reset(inputs.m_nFolds);
    m_nCurrentIteration = 0;
    // An exhausted memory would end the process, not raise an error.
    const std::uint64_t available = platform::GetAvailablePhysicalMemory();
    // A reading of 0 skips the check instead of refusing the run.
    if (available != 0 && EstimateMemory(workbook, inputs) > available) {
      outputs.m_bFailed = true;
      outputs.m_iStatus = -1;
      ReportError("ERROR_GAP_FILLING_TEST_OUT_OF_MEMORY");
      return;
    }
    const std::vector<CDatasetMetadata> tested = GetTestedDatasets(workbook, inputs.m_settings);
    callbacks::CProgressTask progress(GetReceiver(), "Test Iterations",
                                      static_cast<std::uint64_t>(std::max<std::int64_t>(inputs.m_nIterations, 0)),
                                      callbacks::kDefaultProgressIntervalMs);
    // Set once, outside the loop. Resetting it for each iteration would make the iterations repeat
    // the same draws and add no information.
    std::int32_t state = kFirstState;
    // With zero or negative iterations the loop is skipped, and the run still ends with status 1
    // unless it was cancelled.
    while (m_nCurrentIteration < inputs.m_nIterations && !IsCancelled()) {
      RunIteration(workbook, inputs, tested, state, outputs);
      if (IsCancelled()) {
        break;
      }
      progress.Step();
      ++m_nCurrentIteration;
    }
    outputs.m_iStatus = IsCancelled() ? -1 : 1;
  } catch (const std::exception&) {
    outputs.m_bFailed = true;
    outputs.m_iStatus = -1;
  } catch (...) {
    outputs.m_iStatus = -2;
  }
}

void CWorkhorseReconstructionUncertainty::RunIteration(const CWorkbook& workbook,
                                                       const CReconstructionUncertaintyTestInputs& inputs,
                                                       const std::vector<CDatasetMetadata>& tested,
                                                       std::int32_t& state, CReconstructionUncertaintyTestOutputs& outputs) {
  const CWorkbookSettingsReconstruction& settings = inputs.m_settings;
  // A new workbook for each iteration, because the flags that hide steps would otherwise pile up
  // from one iteration to the next. It is freed on return.
  auto temporary = std::make_unique<CWorkbook>();
  std::map<std::string, std::vector<SFold>> folds;
  CopyDatasets(workbook, GetInvolvedDatasetIDs(workbook, settings), *temporary);
  // The first pass prepares the folds, the second fills and evaluates them. A cancellation in the
  // first therefore adds no entries for this iteration.
  for (const CDatasetMetadata& dataset : tested) {
    // A dataset missing here gets no entry in folds, which is how the second pass knows to skip
    // it.
    if (workbook.FindDataset(dataset.m_sDatasetID) == nullptr) {
      continue;
    }
    ReportStatus("Initializing test for iteration " + std::to_string(m_nCurrentIteration.load() + 1) +
                 "; preparing dataset `" + dataset.m_sNickname + "`");
    CWorkbookChanger changer(*temporary);
    std::vector<SFold>& list = folds[dataset.m_sDatasetID];
    CreateFoldDatasets(inputs.m_nFolds, dataset.m_sDatasetID, changer, list);
    PrepareFolds(list, dataset.m_sDatasetID, settings.m_akColumnsToReconstruct, state, changer);
    if (IsCancelled()) {
      return;
    }
  }

  CWorkhorseReconstruction workhorse;
  // Sharing the receiver lets a cancellation reach the filling itself, not only the loops here.
  workhorse.SetCallbackReceiver(GetReceiver());
  std::vector<std::string> names;
  for (const CDatasetMetadata& dataset : tested) {
    names.push_back(dataset.m_sNickname);
  }
  callbacks::CProgressTask progress(GetReceiver(), "Dataset", names, callbacks::kDefaultProgressIntervalMs);
  for (const CDatasetMetadata& dataset : tested) {
    const auto found = folds.find(dataset.m_sDatasetID);
    if (found == folds.end()) {
      continue;
    }
    const CWorkbookSettingsReconstruction foldSettings =
        MakeFoldSettings(*temporary, settings, dataset.m_sDatasetID, found->second);
    RunFolds(m_nCurrentIteration.load(), dataset, found->second, foldSettings, workhorse, *temporary, outputs);
    if (IsCancelled()) {
      return;
    }
    progress.Step();
  }
}

// Fills the training copies of one tested dataset and evaluates them fold by fold. The fold list
// must be the one from which foldSettings was made, since results are looked up by the training
// ids.
void CWorkhorseReconstructionUncertainty::RunFolds(std::int64_t iteration, const CDatasetMetadata& dataset,
                                                   const std::vector<SFold>& folds,
                                                   const CWorkbookSettingsReconstruction& foldSettings,
                                                   const CWorkhorseReconstruction& workhorse, CWorkbook& temporary,
                                                   CReconstructionUncertaintyTestOutputs& outputs) const {
  CWorkbookResultsReconstruction results;
  {
    CWorkbookChanger changer(temporary);
    workhorse.ReconstructAcrossDatasets(changer, foldSettings, results);
  }
  // Added even when there are no folds. EvaluateFold relies on it: it drops its entry if the
  // dataset is not in the outputs.
  Outputs::CDatasetOutputs& datasetOutputs = outputs.FindOrAddDataset(dataset.m_sDatasetID);
  datasetOutputs.m_sName = dataset.m_sNickname;
  if (folds.empty()) {
    return;
  }
  // A reference refused in a training copy is told of the tested dataset,
  // under its own column's label.
  const CDataset* copy = temporary.FindDataset(dataset.m_sDatasetID);
  for (const SReconstructionNotice& notice : results.m_aNotices) {
    const bool ofFold = std::any_of(folds.begin(), folds.end(), [&notice](const SFold& fold) {
      return fold.m_idTrainingDataset == notice.m_sDatasetID;
    });
    // Other kinds of notice, and those about datasets that are not training copies of these folds,
    // are not passed on.
    if (notice.m_iCode != kNoticeSourceMadeNoRelation || !ofFold || copy == nullptr) {
      continue;
    }
    SReconstructionNotice told = notice;
    told.m_sDatasetID = dataset.m_sDatasetID;
    if (const CDataColumn* target = copy->m_pDataFrame->FindColumnByID(notice.m_sTargetColumnID)) {
      told.m_sTargetLabel = target->GetLabel(true);
    }
    outputs.AddNoRelationNotice(told);
  }
  // The first training copy stands for the others, since all are copies of the same dataset and
  // differ only in their hidden and filled steps.
  if (const CDataset* firstTraining = temporary.FindDataset(folds.front().m_idTrainingDataset)) {
    std::vector<const CDataColumn*> columns;
    for (const TriKey& key : foldSettings.m_akColumnsToReconstruct) {
      // The settings list the columns once per fold. With ten folds and two columns, 2 of the 20
      // keys pass this test and the rest would only repeat them.
      const CDataColumn* column = key.m_sDatasetID == firstTraining->m_sDatasetID
                                      ? firstTraining->m_pDataFrame->FindColumnByID(key.m_sColumnID)
                                      : nullptr;
      if (column == nullptr) {
        continue;
      }
      columns.push_back(column);
      // Linked columns are filled along with their main column, so they need a description in the
      // outputs too.
      for (const CDataColumn* linked : GetLinkedColumnsToFill(*column)) {
        columns.push_back(linked);
      }
    }
    for (const CDataColumn* column : columns) {
      // Later iterations find the same column again and overwrite its description with equal
      // values; the tests gathered so far are kept.
      Outputs::CColumnOutputs& outputsOfColumn = datasetOutputs.FindOrAddColumn(column->GetID());
      outputsOfColumn.m_kType = {column->GetType(), column->GetSubtype()};
      outputsOfColumn.m_sLabel = column->GetLabel(false);
      outputsOfColumn.m_sUnitsText = column->GetUnitsText();
      outputsOfColumn.m_nColour = column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)
                                      ? GetMeasurementTypeColor(static_cast<EMeasurementType>(column->GetType()))
                                      : 0xFFFFFFU;
      outputsOfColumn.m_iPreferredUnits = column->GetPreferredUnits();
    }
  }

  std::map<std::string, CSegmentChain> validInCopy;
  callbacks::CProgressTask progress(GetReceiver(), "Process results by fold", folds.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  for (const SFold& fold : folds) {
    const CDataset* testing = temporary.FindDataset(fold.m_idTestingDataset);
    const CDataset* training = temporary.FindDataset(fold.m_idTrainingDataset);
    const CModResultsReconstruction* trainingResults = results.FindModResults(fold.m_idTrainingDataset);
    // A fold that lacks a copy or its results is passed over but still counts as progress.
    if (copy != nullptr && testing != nullptr && training != nullptr && trainingResults != nullptr) {
      const CFilterCriteria testingFilter(*testing->m_pDataFrame);
      for (const TriKey& key : trainingResults->GetDestinationColumnKeys()) {
        // The column's valid steps in the unchanged copy are the same for
        // every fold: filtered once.
        auto valid = validInCopy.find(key.m_sColumnID);
        if (valid == validInCopy.end()) {
          valid = validInCopy
                      .emplace(key.m_sColumnID, GetFilteredSegmentChainDefault(*copy->m_pDataFrame, {key.m_sColumnID}))
                      .first;
        }
        // FindDestinationColumn is dereferenced unchecked because the key comes from the same
        // results object.
        EvaluateFold(iteration, dataset.m_sDatasetID, fold.m_iIndex, key, testingFilter, *copy->m_pDataFrame,
                     valid->second, *testing->m_pDataFrame, *training->m_pDataFrame,
                     *trainingResults->FindDestinationColumn(key), outputs);
      }
    }
    if (IsCancelled()) {
      return;
    }
    progress.Step();
  }
}

// Compares one column in one fold. The testing frame supplies the withheld truth, the training
// frame the filled values and the copy frame the values the fill could learn from. A column
// missing from one of the three yields no entry.
void CWorkhorseReconstructionUncertainty::EvaluateFold(
    std::int64_t iteration, const std::string& datasetID, std::int64_t fold, const TriKey& key,
    const CFilterCriteria& testingFilter, const CDataFrame& copyFrame, const CSegmentChain& validInCopy,
    const CDataFrame& testingFrame, const CDataFrame& trainingFrame,
    const CReconstructionResultsForOneDestinationColumn& results, CReconstructionUncertaintyTestOutputs& outputs) const {
  const CDataColumn* truth = testingFrame.FindColumnByID(key.m_sColumnID);
  const CDataColumn* filled = trainingFrame.FindColumnByID(key.m_sColumnID);
  const CDataColumn* original = copyFrame.FindColumnByID(key.m_sColumnID);
  if (truth == nullptr || filled == nullptr || original == nullptr) {
    return;
  }
  // Directions wrap around, so their mean needs its own treatment: 350 and 10 degrees average to
  // 0, not 180. Other subtypes of a direction column, such as a standard deviation, are ordinary
  // numbers.
  const bool isDirection = original->GetType() == ToCode(EMeasurementType::WD) &&
                           original->GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
  // PrepareFolds flagged the steps outside the fold in this frame, so the filter leaves the fold's
  // withheld steps.
  const CSegmentChain testSteps = GetFilteredSegmentChain(testingFrame, {key.m_sColumnID}, testingFilter);

  // Slot 0 holds the fills of all methods together, slot 1 the MCP fills and slots 2 to 4 the
  // intra-dataset kinds 0 to 2. A fill of another kind counts in slot 0 only.
  std::array<SFoldTestData, kUncertaintySubdivisions> data;
  CSegmentChain all(trainingFrame);
  for (const SReconstructionResultsIntraDataset& result : results.m_aIntraDatasetResults) {
    if (result.GetNumberOfInsertedTimeSteps() > 0) {
      all.Or(result.m_filledSteps);
    }
  }
  for (const SReconstructionResultsMCPBased& result : results.m_aMCPBasedResults) {
    all.Or(result.m_filledSteps);
  }
  data[0] = MakeTestData(all, testSteps, *truth, *filled);
  data[1] = MakeTestData(results.GetMCPFilledSegments(), testSteps, *truth, *filled);
  for (std::int32_t kind = 0; kind < 3; ++kind) {
    // A kind that filled nothing leaves its slot empty, and the slot is still passed on below so
    // that the subdivisions keep their positions.
    if (const SReconstructionResultsIntraDataset* result = FindFillOfKind(results, kind)) {
      data[static_cast<std::size_t>(kind) + 2] = MakeTestData(result->m_filledSteps, testSteps, *truth, *filled);
    }
  }

  // Worked on as a copy, because the caller reuses validInCopy for the other folds. With 1000
  // valid steps and 100 of them in the fold, 900 remain for training.
  CSegmentChain trainingSteps = validInCopy;
  trainingSteps.Not(testSteps);
  std::vector<std::int64_t> indices;
  trainingSteps.GetTimeStepIndices(copyFrame, indices);
  std::vector<float> trainingValues;
  trainingValues.reserve(indices.size());
  for (const std::int64_t i : indices) {
    // Read from the original column rather than the training copy, which has been through the
    // fill.
    trainingValues.push_back(original->GetValues()[static_cast<std::size_t>(i)]);
  }

  // Checked before anything is stored, because FindOrAddDataset below would create a missing
  // dataset. A cancelled evaluation leaves no entry behind.
  if (IsCancelled() || outputs.FindDatasetIndex(datasetID) < 0) {
    return;
  }
  Outputs::SSingleTestEntry entry;
  entry.m_iIteration = iteration;
  entry.m_iFold = fold;
  for (std::size_t d = 0; d < kUncertaintySubdivisions; ++d) {
    entry.m_test.m_aSubdivisions[d].FillFromTestData(isDirection, data[d]);
  }
  // The same statistic as the withheld side, so that directions compare
  // vector means.
  entry.m_test.m_statsTraining.Calculate(trainingValues, isDirection);
  // Compares the withheld values with the training values, not with the fill, so it tells how
  // alike the two sets are. The true mean covers only steps that were both withheld and filled.
  entry.m_test.m_fSimilarityError = GetEstimateError(entry.m_test.m_aSubdivisions[0].m_statsTrue.m_fMean,
                                                     entry.m_test.m_statsTraining.m_fMean, isDirection);
  // Adds one entry per iteration, fold and column: five iterations of ten folds give a column up
  // to 50.
  outputs.FindOrAddDataset(datasetID).FindOrAddColumn(key.m_sColumnID).m_aSingleTests.push_back(std::move(entry));
}

}  // namespace aeolyx_engine_lib
