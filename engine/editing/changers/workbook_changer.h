#pragma once
// Workbook changers: short-lived objects, made on the stack for one user
// action on one workbook, through which the list of datasets changes and
// through which the user interface modifies datasets. Every operation
// works on any member of the family; what the destruction finishes
// depends on the class:
//
//   class                                    finishing work
//   IWorkbookChanger                         none
//   CWorkbookChanger                         nicknames, workbook cache,
//                                            frame caches, background work
//                                            (unless told, also of frames
//                                            left to calculate)
//   CWorkbookChangerDoNothingOnDestruction   none
//   CWorkbookChangerImport                   none (the import path runs the
//                                            set-up steps itself)
//   CWorkbookChangerLTA                      the workbook marked changed
//                                            after a change of an adjustment
//
// Before an operation changes a dataset it stops the background job of the
// dataset's frame, so that no worker reads the frame while it changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/workbook/model_write_key.h"

namespace aeolyx_engine_lib {

class CDataset;
class CFlagRuleManager;
class CModSettingsConfigChange;
class CWorkbook;
class IModResults;
class IModSettings;
class IWorkbookSettings;

// The dataset ID a change gave and the one it replaced; both empty when
// made.
class CDatasetIDChange {
 public:
  virtual ~CDatasetIDChange();

  std::string m_idOldDatasetID;
  std::string m_idNewDatasetID;
};

class IWorkbookChanger : public callbacks::CCallbackTransmitter {
 public:
  IWorkbookChanger(const IWorkbookChanger&) = delete;
  IWorkbookChanger& operator=(const IWorkbookChanger&) = delete;
  ~IWorkbookChanger() override;

  CWorkbook& GetWorkbook() const { return *m_pWorkbook; }

  // ---- Datasets (workbook_changer.cpp) ----
  // Applies the modification to the dataset its settings name. Empty
  // results for kinds below 100000, and, after reporting
  // "ERROR_FAILED_TO_MODIFY_DATASET" to the receiver, for an unknown
  // dataset. A configuration change that is part of a workbook-wide change
  // (origin code 4) also gives the dataset its new ID. A change drops the
  // header of the file the workbook was read from, and the long-term
  // adjustments that use the dataset drop what they computed from it.
  // Exceptions of the dataset changer pass through.
  std::shared_ptr<IModResults> ModifyDataset(IModSettings& settings,
                                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  // One result per element of the workbook-wide settings, in order, each
  // applied with this changer's receiver.
  std::vector<std::shared_ptr<IModResults>> ModifyDatasets(IWorkbookSettings& settings);
  // The dataset of the change takes the change's new ID, when the workbook
  // accepts it, and the workbook's references follow; whether it did.
  bool ApplyDatasetIDChange(const CModSettingsConfigChange& change);
  // What the workbook keeps about the dataset under the old ID moves to the
  // new one, and the long-term adjustments that name it follow.
  void RenameDatasetReferences(const std::string& oldID, const std::string& newID);
  // False for an unknown dataset or a revision that cannot be undone. An
  // undone change of the dataset ID takes the workbook's references back
  // to the old ID.
  bool UndoLastRevision(const std::string& datasetID);
  // Drops the snapshots of every revision of the dataset; true when any was
  // dropped (the workbook is then marked changed).
  bool TrimAllRevisions(const std::string& datasetID);
  // The same for the revision with the ID and every older one.
  bool TrimThisAndOlderRevisions(const std::string& datasetID, const std::string& revisionID);
  // Sets the workbook's changed switch; a non-empty source is named in a
  // status text.
  void MarkWorkbookChanged(const std::string& source);
  // The dataset's active switch (its check box in the dataset lists); the
  // workbook reacts as to a change of its list and is marked changed.
  // False, changing nothing, for an unknown dataset and one already in that
  // state.
  bool SetDatasetActive(const std::string& datasetID, bool active);
  // The long-term adjustments that use the dataset go, then the first
  // dataset with the ID (with its addendum); false when neither was there.
  bool RemoveDataset(const std::string& datasetID);
  // The datasets of the IDs (unknown ones ignored) leave their places and
  // stand together, in list order, where the target stood, or at the end
  // when the target was among the last; false, changing nothing, when the
  // target is not in the list.
  bool MoveDatasets(const std::vector<std::string>& datasetIDs, const std::string& targetID);
  // A copy of each dataset (properties and current frame) is offered to
  // the workbook, which may give it a new ID or refuse it.
  void AddCopiesOfDatasets(const std::vector<const CDataset*>& datasets);
  // The same for the source's datasets of the IDs; unknown IDs skipped.
  void AddCopiesOfDatasetsFrom(const CWorkbook& source, const std::vector<std::string>& datasetIDs);
  // A copy of each dataset with its history, a colour apart from the
  // others and a nickname no dataset has; the IDs the copies got.
  std::vector<std::string> DuplicateDatasets(const std::vector<std::string>& datasetIDs);
  // After the user changed the options: the resampled frames and every
  // cache of the datasets and of the long-term adjustments go.
  void ReactToChangeInPreferences();
  // Every dataset goes, with what the workbook keeps about them and about
  // the file it was read from, its long-term adjustments, reference
  // datasets and period (back to a new workbook's); the workbook is then
  // unchanged.
  void EmptyWorkbook();

  // ---- Workbook-wide set-up steps (workbook_changer_setup.cpp) ----
  // Values offered here do not replace nicknames and colours that the user
  // or a file set. Each of the first two gives false when cancelled before
  // it changed anything.
  // Short distinct nicknames (at most 8 characters) made from the IDs for
  // the datasets that have none; one once given stays while the dataset
  // keeps its ID and no other dataset is called the same.
  bool AssignDatasetNicknames();
  // Every dataset whose colour the user did not choose gets one apart from
  // the chosen ones and from those given before it.
  bool AssignDatasetColors();
  // The user's preferred column display settings (the library entry the
  // preferences name) for every dataset; whether any frame changed. False
  // when cancelled, for an empty workbook and without preferred settings.
  bool ApplyDefaultColumnDisplaySettings();
  // After an import: every dataset takes the type its import format tells
  // (`fileType`, 0 for none), else the one its columns and span suggest,
  // and the preferred column display settings when there are any.
  void AssignDatasetTypesAndDisplaySettings(std::int32_t fileType);
  // Recalculates every dataset whose calculated columns are not ready;
  // whether any was.
  bool CalculateColumnsInWorkbook();
  // Gives every dataset a copy of the rules (where they differ); whether
  // any dataset changed. `markChanged` marks the workbook changed then.
  bool SetFlagRuleManager(const CFlagRuleManager& rules, bool markChanged);
  // The rules of all datasets merged, first dataset's first, given to
  // every dataset; whether it ran.
  bool SynchronizeFlagRules();
  // The flags of all datasets merged, first dataset's first, given to every
  // dataset; whether it ran.
  bool SynchronizeFlags();

  // The key to the model's mutable accessors: code that writes the model
  // while this changer lives writes with it.
  CModelWriteKey WriteKey() const { return CModelWriteKey(); }

 protected:

  IWorkbookChanger(CWorkbook& workbook, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

  // The finishing work of the general changer; `withNicknames` also gives
  // the nicknames first, and without `withUncalculated` the frames whose
  // calculated columns wait for their calculation keep their background
  // work stopped. Never throws.
  void FinishChange(bool withNicknames, bool withUncalculated) noexcept;

  CWorkbook* m_pWorkbook;  // never owned, never null
};

// The general changer: when it ends, the datasets get their nicknames, the
// workbook's caches and every frame's cache are cleared, and the document's
// workbook (the first of the process) restarts its background statistics.
class CWorkbookChanger final : public IWorkbookChanger {
 public:
  explicit CWorkbookChanger(CWorkbook& workbook, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {})
      : IWorkbookChanger(workbook, receiver) {}
  ~CWorkbookChanger() override;

  // For a caller that calculates the calculated columns as soon as this
  // changer ends: that calculation would stop the background statistics
  // of the frames it computes as soon as they started (a thread made, then
  // waited for), so those frames are not restarted.
  void LeaveUncalculatedFramesStopped() { m_bRestartUncalculated = false; }

 private:
  bool m_bRestartUncalculated = true;
};

// For callers that finish the change themselves.
class CWorkbookChangerDoNothingOnDestruction final : public IWorkbookChanger {
 public:
  explicit CWorkbookChangerDoNothingOnDestruction(CWorkbook& workbook,
                                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {})
      : IWorkbookChanger(workbook, receiver) {}
};

}  // namespace aeolyx_engine_lib
