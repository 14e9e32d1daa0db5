/*
 * Carries out changes at the level of a workbook: modifying, renaming, undoing, moving, copying
 * and removing datasets, and emptying the whole workbook. Constructing a changer stops the
 * workbook's background readers, and destroying a CWorkbookChanger runs FinishChange, which resets
 * caches and may start background work again. In between, most methods look a dataset up by ID,
 * change it through a short-lived CDatasetChanger, and then bring in line what the workbook keeps
 * beside it: long-term adjustments, addenda, the file header and the flag for unsaved changes. An
 * ID that is not found leads to a false or empty result or is skipped, not to an exception thrown
 * from here.
 */
#include "engine/editing/changers/workbook_changer.h"

#include <algorithm>
#include <iterator>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/finish_without_throwing.h"
#include "engine/editing/changers/flag_settings_undo.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/workbook_settings.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Kinds below it are records of the import, never applied.
constexpr std::int32_t kFirstAppliedKind = 100000;
// FinishChange compares this with the workbook's serial number; a workbook with another number has
// its caches reset but its background work is not restarted.
constexpr std::int64_t kDocumentWorkbook = 1;

// A frame's background statistics read the flags of every dataset of its
// workbook: before one dataset changes, the work of all of them stops.
void StopBackgroundWork(CDataset* dataset) {
  // Null is accepted so that callers can pass the result of FindDataset straight on and test it
  // afterwards.
  if (dataset == nullptr) {
    return;
  }
  if (dataset->m_pWorkbook != nullptr) {
    dataset->m_pWorkbook->GetSpy().StopBackgroundWork();
  } else {
    // A dataset that belongs to no workbook has no neighbours whose work could read its flags, so
    // stopping its own frame's work is enough.
    dataset->m_pDataFrame->GetSpy().StopBackgroundWork();
  }
}

}  // namespace

CDatasetIDChange::~CDatasetIDChange() = default;

IWorkbookChanger::IWorkbookChanger(CWorkbook& workbook, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver)
    : m_pWorkbook(&workbook) {
  // Comes before the receiver is attached and the readers are stopped: if this call throws, the
  // workbook's readers have not been disturbed, and no destructor of the changer runs to finish a
  // change that never began.
  workbook.RefuseChangeWhileBlocked();
  SetCallbackReceiver(receiver);
  workbook.StopBackgroundReaders();
}

IWorkbookChanger::~IWorkbookChanger() = default;

// Runs from a destructor and is noexcept, so an exception leaving it would end the process. The
// steps are therefore wrapped one by one, which also keeps a failure in the nicknames from
// skipping the caches or the restart. The order matters: caches are cleared before background work
// restarts, or that work could begin on values from before the change.
void IWorkbookChanger::FinishChange(bool withNicknames, bool withUncalculated) noexcept {
  CWorkbook& workbook = *m_pWorkbook;
  if (withNicknames) {
    FinishWithoutThrowing("CWorkbookChanger", [this] { AssignDatasetNicknames(); });
  }
  FinishWithoutThrowing("CWorkbookChanger", [&workbook] {
    workbook.GetSpy().ResetCache();
    for (CDataset* dataset : workbook.GetAllDatasets()) {
      dataset->m_pDataFrame->ClearCache(0);
    }
  });
  // Temporary workbooks (imports, copies) never compute in the background.
  if (workbook.m_nSerialNumber == kDocumentWorkbook) {
    FinishWithoutThrowing("CWorkbookChanger",
                          [&workbook, withUncalculated] { workbook.GetSpy().RestartBackgroundWork(withUncalculated); });
  }
}

// The finishing hangs on this destructor; the base class's own destructor does nothing of the
// kind. Work that must see the finished workbook has to wait until the changer is gone.
CWorkbookChanger::~CWorkbookChanger() { FinishChange(true, m_bRestartUncalculated); }

// Returns an empty pointer when nothing was applied because the kind is too low or the dataset is
// unknown, so callers must test the result before using it. Only the unknown dataset is reported
// as an error. By kind, 99999 is passed over and 100000 is applied.
std::shared_ptr<IModResults> IWorkbookChanger::ModifyDataset(
    IModSettings& settings, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (const auto alive = receiver.lock()) {
    alive->ClearExceptions();
  }
  if (settings.GetKind() < kFirstAppliedKind) {
    return {};
  }
  CDataset* dataset = m_pWorkbook->FindDataset(settings.m_idDataset);
  if (dataset == nullptr) {
    callbacks::CCallbackTransmitter reporter;
    reporter.SetCallbackReceiver(receiver);
    reporter.ReportException(callbacks::general_exception(
        "ERROR_FAILED_TO_MODIFY_DATASET", "Could not find the `" + settings.m_idDataset + "` dataset in the workbook",
        3));
    return {};
  }
  StopBackgroundWork(dataset);
  // Has to be taken before the modification: KeepColumnsAfterChange below compares against this
  // state, which can no longer be read once the dataset has changed.
  const CWorkbookChangerLTA::SColumnsBeforeChange columnsBefore =
      CWorkbookChangerLTA(*m_pWorkbook, receiver).GetColumnsBeforeChange(settings.m_idDataset);
  std::shared_ptr<IModResults> results;
  {
    // The inner block ends the dataset changer's life, and with it whatever its destructor does,
    // before the workbook-level steps below look at the dataset.
    CDatasetChanger changer(*dataset);
    // The account of the modification goes to the changer's report.
    changer.SetTextReport(std::shared_ptr<callbacks::CTextReport>(std::shared_ptr<void>(), GetTextReport()));
    results = changer.ApplyModification(settings, receiver);
  }
  // The workbook applies a new dataset ID itself, because adjustments and addenda refer to
  // datasets by ID and the dataset's changer is handed only the dataset. This happens just for a
  // configuration change marked as part of a workbook change.
  if (settings.m_iSessionStep == kPartOfWorkbookChange && settings.GetKind() == MOD_KIND_CONFIG_CHANGE) {
    const auto* change = dynamic_cast<const CModSettingsConfigChange*>(&settings);
    if (change != nullptr && change->ChangesDatasetID() && ApplyDatasetIDChange(*change)) {
      m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
    }
  }
  if (results && results->HasEffect()) {
    CWorkbookChangerLTA adjustments(*m_pWorkbook, receiver);
    adjustments.KeepColumnsAfterChange(columnsBefore);
    adjustments.ReactToChangeInDataset(settings.m_idDataset);
    // The workbook no longer is what that file held.
    m_pWorkbook->m_pFileHeader.reset();
  }
  return results;
}

// Gives one entry per settings element, in the same order, so results can be matched by index;
// entries can be null, as ModifyDataset returns them. A modification kind of 0 gives an empty
// list.
std::vector<std::shared_ptr<IModResults>> IWorkbookChanger::ModifyDatasets(IWorkbookSettings& settings) {
  std::vector<std::shared_ptr<IModResults>> results;
  if (settings.GetModificationKind() == 0) {
    return results;
  }
  for (IModSettings* element : settings.GetModSettings()) {
    results.push_back(ModifyDataset(*element, GetReceiver()));
  }
  return results;
}

bool IWorkbookChanger::ApplyDatasetIDChange(const CModSettingsConfigChange& change) {
  const std::string& oldID = change.m_idDataset;
  const std::string& newID = change.m_idNewDatasetID;
  CDataset* dataset = m_pWorkbook->FindDataset(oldID);
  StopBackgroundWork(dataset);
  if (dataset == nullptr || newID.empty()) {
    return false;
  }
  bool renamed = false;
  {
    CDatasetChanger changer(*dataset);
    renamed = changer.SetDatasetID(newID);
  }
  // References follow only once the dataset has taken the new ID; after a refused rename they must
  // go on naming the old one.
  if (renamed) {
    RenameDatasetReferences(oldID, newID);
  }
  return renamed;
}

void IWorkbookChanger::RenameDatasetReferences(const std::string& oldID, const std::string& newID) {
  CWorkbook& workbook = *m_pWorkbook;
  for (const auto& entry : workbook.m_apAdjustments) {
    if (auto* adjustment = dynamic_cast<CLongTermAdjustment*>(entry.get())) {
      adjustment->RenameDataset(oldID, newID);
    }
  }
  // The reference mark moves to the new ID unless that ID already counts as a reference. The old
  // entry is erased afterwards in either case, so the mark has to be copied first.
  if (workbook.IsLongTermReferenceDataset(oldID) && !workbook.IsLongTermReferenceDataset(newID)) {
    workbook.m_mapDatasetAddenda[newID].m_bLongTermReference = workbook.m_mapDatasetAddenda[oldID].m_bLongTermReference;
  }
  workbook.m_mapDatasetAddenda.erase(oldID);
}

bool IWorkbookChanger::UndoLastRevision(const std::string& datasetID) {
  CDataset* dataset = m_pWorkbook->FindDataset(datasetID);
  StopBackgroundWork(dataset);
  if (dataset == nullptr) {
    return false;
  }
  // A non-empty text is the reason for refusing. It is asked before a changer is made, so a
  // refused undo leaves the dataset's data and revisions as they were.
  if (const std::string split = DescribeFlagSettingsSplitByUndo(*m_pWorkbook, *dataset); !split.empty()) {
    ReportError(kUndoSplitsFlagSettingKey, split, 1);
    return false;
  }
  // Asked always, not only when long-term adjustments refer to the
  // dataset: the workbook's addendum of the dataset follows the ID too.
  CDatasetIDChange change;
  // Read before the undo, since the undone revision may no longer be on the stack afterwards.
  dataset->m_revisionStack.GetLastRename(change.m_idOldDatasetID, change.m_idNewDatasetID);
  bool undone = false;
  {
    CDatasetChanger changer(*dataset);
    changer.SetCallbackReceiver(GetReceiver());
    undone = changer.UndoLastRevision();
  }
  if (undone && !change.m_idOldDatasetID.empty() && !change.m_idNewDatasetID.empty()) {
    // The IDs are passed in reverse. If the last revision renamed A to B, undoing it gives the
    // dataset the ID A again, so references to B are renamed to A. An empty ID on either side
    // means there is no rename to take back.
    RenameDatasetReferences(change.m_idNewDatasetID, change.m_idOldDatasetID);
  }
  return undone;
}

bool IWorkbookChanger::TrimAllRevisions(const std::string& datasetID) {
  CDataset* dataset = m_pWorkbook->FindDataset(datasetID);
  if (dataset == nullptr) {
    return false;
  }
  bool trimmed = false;
  {
    // No method of this changer is called; it is here for what its construction and destruction do
    // around the direct work on the stack.
    CDatasetChanger changer(*dataset);
    CRevisionStack& stack = dataset->m_revisionStack;
    for (const std::string& id : stack.GetRevisionIDs()) {
      if (stack.HasRevision(id)) {
        // DropValues stands on the left of the || so that it runs for every revision still
        // present. With the operands swapped, the first success would short-circuit the rest and
        // leave their values in place.
        trimmed = stack.DropValues(id) || trimmed;
      }
    }
  }
  if (trimmed) {
    MarkWorkbookChanged("IWorkbookChanger::TrimAllRevisions");
  }
  return trimmed;
}

bool IWorkbookChanger::TrimThisAndOlderRevisions(const std::string& datasetID, const std::string& revisionID) {
  CDataset* dataset = m_pWorkbook->FindDataset(datasetID);
  if (dataset == nullptr) {
    return false;
  }
  bool trimmed = false;
  {
    CDatasetChanger changer(*dataset);
    trimmed = changer.TrimThisAndOlderRevisions(revisionID);
  }
  if (trimmed) {
    MarkWorkbookChanged("IWorkbookChanger::TrimThisAndOlderRevisions");
  }
  return trimmed;
}

void IWorkbookChanger::MarkWorkbookChanged(const std::string& source) {
  m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
  // An empty source sets the flag without a status message.
  if (!source.empty()) {
    ReportStatus("m_bWorkbookChangedSinceLastFileSave set to true from " + source, false);
  }
}

bool IWorkbookChanger::SetDatasetActive(const std::string& datasetID, bool active) {
  CDataset* dataset = m_pWorkbook->FindDataset(datasetID);
  // Asking for the state the dataset already has counts as no change, so the workbook is not
  // marked as unsaved for it.
  if (dataset == nullptr || dataset->m_bActive == active) {
    return false;
  }
  dataset->m_bActive = active;
  m_pWorkbook->ReactToChangeInListOfDatasets();
  m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
  return true;
}

bool IWorkbookChanger::RemoveDataset(const std::string& datasetID) {
  CWorkbook& workbook = *m_pWorkbook;
  // Erasing the dataset below destroys it and its frame, so background work that may still read
  // them is stopped first.
  StopBackgroundWork(workbook.FindDataset(datasetID));
  const bool adjustmentsRemoved = workbook.RemoveLongTermAdjustmentsOfDataset(datasetID);
  auto& datasets = workbook.m_apDatasets;
  const auto found = std::find_if(datasets.begin(), datasets.end(), [&datasetID](const std::unique_ptr<CDataset>& d) {
    return d && d->m_sDatasetID == datasetID;
  });
  // Adjustments can refer to an ID that has no dataset here. Removing just those is still a
  // change, so false is returned only if neither a dataset nor an adjustment went.
  if (found == datasets.end() && !adjustmentsRemoved) {
    return false;
  }
  if (found != datasets.end()) {
    datasets.erase(found);
  }
  workbook.ReactToChangeInListOfDatasets();
  workbook.m_bWorkbookChangedSinceLastFileSave = true;
  return true;
}

bool IWorkbookChanger::MoveDatasets(const std::vector<std::string>& datasetIDs, const std::string& targetID) {
  auto& datasets = m_pWorkbook->m_apDatasets;
  const auto positionOf = [&datasets](const std::string& id) {
    const auto found = std::find_if(datasets.begin(), datasets.end(),
                                    [&id](const std::unique_ptr<CDataset>& d) { return d && d->m_sDatasetID == id; });
    // For an unknown ID this equals datasets.size(), which the callers below use as the sign for
    // "not found".
    return static_cast<std::size_t>(std::distance(datasets.begin(), found));
  };
  std::vector<std::size_t> positions;
  for (const std::string& id : datasetIDs) {
    const std::size_t position = positionOf(id);
    // Skips unknown IDs and repeats. A repeated position would be moved from twice and put a null
    // pointer into the list: with datasets A, B, C and the IDs B, X, B, the positions are just
    // {1}.
    if (position < datasets.size() && std::find(positions.begin(), positions.end(), position) == positions.end()) {
      positions.push_back(position);
    }
  }
  // The moved datasets keep their order in the workbook, whatever the order of the IDs: C, A in a
  // workbook A, B, C gives {0, 2}.
  std::sort(positions.begin(), positions.end());
  const std::size_t target = positionOf(targetID);
  // Must be settled before the first move below, as returning after it would destroy the datasets
  // already taken out.
  if (target >= datasets.size()) {
    return false;
  }
  std::vector<std::unique_ptr<CDataset>> moved;
  for (const std::size_t position : positions) {
    // Moving leaves a null pointer in the slot, so the remaining positions stay valid; the gaps
    // are closed in one go afterwards.
    moved.push_back(std::move(datasets[position]));
  }
  std::erase_if(datasets, [](const std::unique_ptr<CDataset>& d) { return !d; });
  // Counts the moved datasets that stood before the target, since closing their gaps shifts it
  // down by as many. Moving A to C in A, B, C, D gives target 2 and below 1; C is now at 1, and
  // inserting there yields B, A, C, D.
  const std::size_t below = static_cast<std::size_t>(
      std::count_if(positions.begin(), positions.end(), [target](std::size_t p) { return p < target; }));
  const std::size_t insertAt = target < datasets.size() ? target - below : datasets.size();
  datasets.insert(datasets.begin() + static_cast<std::ptrdiff_t>(insertAt), std::make_move_iterator(moved.begin()),
                  std::make_move_iterator(moved.end()));
  m_pWorkbook->ReactToChangeInListOfDatasets();
  m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
  return true;
}

void IWorkbookChanger::AddCopiesOfDatasets(const std::vector<const CDataset*>& datasets) {
  for (const CDataset* source : datasets) {
    if (source == nullptr) {
      continue;
    }
    auto copy = std::make_unique<CDataset>(m_pWorkbook);
    {
      // The changer is destroyed before the copy is offered to the workbook, so the dataset is
      // finished by the time AddDataset sees it.
      CDatasetChanger changer(*copy);
      changer.CopyDatasetFrom(*source);
    }
    // A refused copy goes with `copy`.
    m_pWorkbook->AddDataset(copy);
  }
}

void IWorkbookChanger::AddCopiesOfDatasetsFrom(const CWorkbook& source, const std::vector<std::string>& datasetIDs) {
  // Borrowed pointers: the source workbook must keep these datasets until the copying is done. IDs
  // it does not know are skipped.
  std::vector<const CDataset*> datasets;
  for (const std::string& id : datasetIDs) {
    if (const CDataset* dataset = source.GetDataset(id)) {
      datasets.push_back(dataset);
    }
  }
  AddCopiesOfDatasets(datasets);
}

std::vector<std::string> IWorkbookChanger::DuplicateDatasets(const std::vector<std::string>& datasetIDs) {
  std::vector<std::string> added;
  for (const std::string& id : datasetIDs) {
    const CDataset* source = m_pWorkbook->FindDataset(id);
    if (source == nullptr) {
      continue;
    }
    auto copy = std::make_unique<CDataset>();
    {
      CDatasetChanger changer(*copy);
      changer.DuplicateDataset(*source);
      // Colour and nickname are chosen against the workbook as it stands now. As every accepted
      // copy is added before the next one is made, several copies from one call also take account
      // of each other.
      const std::uint32_t color = utilities::GetMostDistinctColor(m_pWorkbook->GetSpy().GetDatasetColors());
      SDataFrameMetadata& metadata = copy->m_pDataFrame->GetMetadataForWriting(WriteKey());
      const std::string nickname = m_pWorkbook->GetSpy().MakeUniqueNickname(metadata.m_sNickname);
      CDataFrameChangerComplete frameChanger(*copy->m_pDataFrame);
      metadata.SetNickname(nickname, metadata.m_iNicknameSourceLevel);
      // A colour that was never set stays that way; writing one would turn an unset colour into a
      // set one.
      if (metadata.m_iColorSourceLevel != SDataFrameMetadata::NEVER_SET) {
        metadata.SetColor(color, metadata.m_iColorSourceLevel);
      }
    }
    CDataset* taken = m_pWorkbook->AddDataset(copy);
    if (taken == nullptr) {
      continue;
    }
    m_pWorkbook->m_bWorkbookChangedSinceLastFileSave = true;
    // Taken from the dataset in the workbook rather than from the requested ID, so callers can
    // find the copy by it. Skipped or refused datasets have no entry, so the list can be shorter
    // than the request.
    added.push_back(taken->m_sDatasetID);
    // The finishing of the complete changer left the calculated columns
    // without values; in the workbook the copy computes what its source
    // shows.
    CDataFrameChangerDoNothingOnDestruction recalculation(*taken->m_pDataFrame);
    recalculation.SetCallbackReceiver(GetReceiver());
    recalculation.RecalculateStaleCalculatedColumns();
  }
  return added;
}

void IWorkbookChanger::ReactToChangeInPreferences() {
  for (CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    CDatasetChanger changer(*dataset);
    // Resampled frames and, below, the adjustments' caches are derived data that may rest on the
    // old preferences. They are dropped here, not rebuilt.
    dataset->m_lstResampledDataFrames.clear();
  }
  const CWorkbookChangerLTA adjustments(*m_pWorkbook, GetReceiver());
  for (const auto& entry : m_pWorkbook->m_apAdjustments) {
    if (auto* adjustment = dynamic_cast<CLongTermAdjustment*>(entry.get())) {
      adjustment->FlushCaches();
    }
  }
}

void IWorkbookChanger::EmptyWorkbook() {
  CWorkbook& workbook = *m_pWorkbook;
  // Background work has to stop before the datasets are destroyed, as it reads their frames.
  workbook.GetSpy().StopBackgroundWork();
  workbook.GetSpy().ResetCache();
  workbook.m_apDatasets.clear();
  workbook.m_mapDatasetAddenda.clear();
  // The long-term adjustments and period belong to the workbook too: the
  // next one opened or made in this place starts without them.
  workbook.m_apAdjustments.clear();
  workbook.m_bLongTermReferenceDatasetsChosen = false;
  workbook.m_tLongTermDataStart = CWorkbook::GetDefaultLongTermDataStart();
  workbook.m_tLongTermDataEnd = STimePoint();
  // The process's turbine-output copy of a dataset of this workbook is not
  // the next one's, which keeps the workbook's serial number.
  if (const CWorkhorseTurbineOutput* workhorse = GetTurbineOutputWorkhorse();
      workhorse != nullptr && workhorse->GetSourceWorkbookSerial() == workbook.m_nSerialNumber) {
    // Reached only if the copy's source has this workbook's serial number; a copy made from
    // another workbook is left alone.
    DestroyTurbineOutputWorkhorse();
  }
  workbook.m_pFileHeader.reset();
  workbook.m_bWorkbookChangedSinceLastFileSave = false;
  // Called last, so that whatever reacts finds the emptied lists and the reset period.
  workbook.ReactToChangeInListOfDatasets();
}

}  // namespace aeolyx_engine_lib
