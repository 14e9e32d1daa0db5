/*
 * Makes the dataset copies on which gap filling is tested and decides which measured steps each
 * one hides. CreateFoldDatasets comes first and lists a training and a testing copy per fold;
 * PrepareFolds then walks that list and flags steps invalid in the copies, while it reads the
 * measured data from the unchanged dataset. Gaps common to a measurement type are drawn first,
 * then the remaining steps of a tested column are split on their own. The random state is passed
 * by reference through these draws, so their order affects which steps are hidden.
 */
#include <algorithm>

#include "engine/editing/changers/reconstruction/workhorse_reconstruction_uncertainty.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/fold_split.h"
#include "engine/vocabulary/units/gap_filling_kinds.h"

namespace aeolyx_engine_lib {

namespace {

// Half the steps all sensors of a kind share are hidden in all of them at
// once, so that every fold also tests gaps of the whole set.
constexpr float kCommonFraction = 0.5f;

// The measured mean columns of one measurement type and, among them, the
// tested ones in column order.
struct SColumnGroup {
  std::vector<std::string> m_asColumnIDs;
  std::vector<std::string> m_asTestedIDs;
  std::string m_sName;
};

// One group per measurement type of a tested column.
std::vector<SColumnGroup> GroupTestedTypes(const CDataFrame& frame, const std::vector<TriKey>& columnsToReconstruct) {
  // Groups follow the order of kGapFillingMeasurementTypes, not that of the requested columns. A
  // requested column whose type is not in that table lands in no group, and PrepareFolds hides
  // nothing in it.
  std::vector<SColumnGroup> groups;
  for (const std::int32_t type : kGapFillingMeasurementTypes) {
    const bool tested = std::any_of(columnsToReconstruct.begin(), columnsToReconstruct.end(), [&](const TriKey& key) {
      const CDataColumn* column = frame.FindColumnByTriKey(key);
      return column != nullptr && column->GetType() == type;
    });
    if (!tested) {
      continue;
    }
    SColumnGroup group{CDataFrameQuery(&frame).GetStaticColumnIDsOfType({type, 1}, EColumnSortOrder::NONE), {},
                       GetUserPreferences().GetTypeName(type, 0)};
    for (const std::string& id : group.m_asColumnIDs) {
      // Compares column addresses. A key that finds no column in this frame gives null, which
      // matches none of the group's columns.
      const bool isTested = std::any_of(columnsToReconstruct.begin(), columnsToReconstruct.end(),
                                        [&](const TriKey& key) { return frame.FindColumnByTriKey(key) == frame.FindColumnByID(id); });
      if (isTested) {
        group.m_asTestedIDs.push_back(id);
      }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

// Leaves the list empty when the dataset is unknown, when folds is zero or negative, or on
// cancellation. Copies made before a cancellation stay in the workbook; only the list forgets
// them.
void CWorkhorseReconstructionUncertainty::CreateFoldDatasets(std::int64_t folds, const std::string& datasetID,
                                                             IWorkbookChanger& changer,
                                                             std::vector<SFold>& foldList) const {
  foldList.clear();
  CWorkbook& workbook = changer.GetWorkbook();
  const CDataset* source = workbook.FindDataset(datasetID);
  if (source == nullptr || folds <= 0) {
    return;
  }
  callbacks::CProgressTask progress(GetReceiver(), "Creating datasets", static_cast<std::uint64_t>(folds),
                                    callbacks::kDefaultProgressIntervalMs);
  for (std::int64_t i = 0; i < folds; ++i) {
    const std::string suffix = std::to_string(i);
    // For dataset "Mast" and i = 0 the ids are "Mast-Testing0" and "Mast-Training0". The index
    // stored with them later picks the fold's chain from a split.
    SFold fold{i, datasetID + "-Testing" + suffix, datasetID + "-Training" + suffix};
    AddDatasetCopy(workbook, *source, fold.m_idTrainingDataset);
    AddDatasetCopy(workbook, *source, fold.m_idTestingDataset);
    foldList.push_back(fold);
    if (IsCancelled()) {
      break;
    }
    progress.Step();
  }
  if (IsCancelled()) {
    foldList.clear();
  }
}

// Needs the copies named in foldList to be in the changer's workbook already. A cancellation
// returns at once and can leave the copies partly flagged, so the caller has to check for it
// before using them.
void CWorkhorseReconstructionUncertainty::PrepareFolds(const std::vector<SFold>& foldList,
                                                       const std::string& datasetID,
                                                       const std::vector<TriKey>& columnsToReconstruct,
                                                       std::int32_t& state, IWorkbookChanger& changer) const {
  CWorkbook& workbook = changer.GetWorkbook();
  const CDataset* dataset = workbook.FindDataset(datasetID);
  if (dataset == nullptr || IsCancelled()) {
    return;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  // The number of folds comes from the list, so a split yields one chain for each pair of copies.
  const auto folds = static_cast<std::int64_t>(foldList.size());
  const std::vector<SColumnGroup> groups = GroupTestedTypes(frame, columnsToReconstruct);
  const SFoldPieceLengths pieces = GetFoldPieceLengths(frame.GetTimeStep());
  const CFilterCriteria filter(frame);
  const CWorkhorseCrossValidation crossValidation;

  std::vector<std::string> groupNames;
  for (const SColumnGroup& group : groups) {
    groupNames.push_back(group.m_sName);
  }
  callbacks::CProgressTask typeProgress(GetReceiver(), "Preparing dataset column types", groupNames,
                                        callbacks::kDefaultProgressIntervalMs);
  for (const SColumnGroup& group : groups) {
    const CSegmentChain common = GetFilteredSegmentChain(frame, group.m_asColumnIDs, filter);
    CSegmentChain shared(frame);
    SFoldSplit sharedFolds;
    // The split is tried only if gaps could be drawn. If either fails, nothing is taken from the
    // columns' own steps below and they are split whole.
    const bool hasSharedFolds =
        crossValidation.SelectRandomGaps(common, kCommonFraction, pieces.m_nMinimum, pieces.m_nMaximum, shared,
                                         state) &&
        crossValidation.SplitIntoFolds(shared, folds, pieces.m_nMinimum, pieces.m_nMaximum, state, sharedFolds);

    // The common pieces hide every sensor of the kind; own pieces only the
    // tested ones.
    if (hasSharedFolds) {
      for (const std::string& columnID : group.m_asColumnIDs) {
        // Tested columns are left to the loop below, which flags their common and own pieces
        // together.
        if (std::find(group.m_asTestedIDs.begin(), group.m_asTestedIDs.end(), columnID) != group.m_asTestedIDs.end()) {
          continue;
        }
        for (const SFold& fold : foldList) {
          FlagColumnInvalid(changer, fold.m_idTrainingDataset, columnID,
                            *sharedFolds.m_apFolds[static_cast<std::size_t>(fold.m_iIndex)]);
        }
      }
    }
    callbacks::CProgressTask columnProgress(GetReceiver(), "Preparing Columns", group.m_asTestedIDs,
                                            callbacks::kDefaultProgressIntervalMs);
    for (const std::string& columnID : group.m_asTestedIDs) {
      CSegmentChain own = GetFilteredSegmentChain(frame, {columnID}, filter);
      // Common steps that no fold took stay with the column's own steps,
      // so that every valid step is hidden in exactly one fold.
      if (hasSharedFolds) {
        own.Not(shared);
      }
      SFoldSplit ownFolds;
      // If the split fails, the column gets no flags in any copy and the loop moves on to the next
      // one.
      if (crossValidation.SplitIntoFolds(own, folds, pieces.m_nMinimum, pieces.m_nMaximum, state, ownFolds)) {
        callbacks::CProgressTask foldProgress(GetReceiver(), "Folds", static_cast<std::uint64_t>(folds),
                                              callbacks::kDefaultProgressIntervalMs);
        for (const SFold& fold : foldList) {
          // A copy, because the common piece is merged into it while sharedFolds must stay intact
          // for the next columns.
          CSegmentChain testSteps = *ownFolds.m_apFolds[static_cast<std::size_t>(fold.m_iIndex)];
          if (hasSharedFolds) {
            testSteps.Or(*sharedFolds.m_apFolds[static_cast<std::size_t>(fold.m_iIndex)]);
          }
          FlagColumnInvalid(changer, fold.m_idTrainingDataset, columnID, testSteps);
          if (const CDataset* testing = workbook.FindDataset(fold.m_idTestingDataset)) {
            CFilterCriteria anyFlags(*testing->m_pDataFrame);
            // Without the flag criterion the chain also takes in steps that already carry flags.
            anyFlags.ClearFlagCriterion();
            CSegmentChain keep = GetFilteredSegmentChain(*testing->m_pDataFrame, {columnID}, anyFlags);
            // What remains are the steps outside the fold, and these are flagged. With steps 0 to
            // 99 and a fold of 20 to 29, training loses 20 to 29 and testing loses 0 to 19 and 30
            // to 99.
            keep.Not(testSteps);
            FlagColumnInvalid(changer, fold.m_idTestingDataset, columnID, keep);
          }
          if (IsCancelled()) {
            return;
          }
          foldProgress.Step();
        }
      }
      if (IsCancelled()) {
        return;
      }
      columnProgress.Step();
    }
    if (IsCancelled()) {
      return;
    }
    typeProgress.Step();
  }
}

}  // namespace aeolyx_engine_lib
