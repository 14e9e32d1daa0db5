/*
 * Brings data into a workbook by opening, importing or appending files, or from a database.
 * AddDataToWorkbook appends to a dataset the target holds in place; otherwise it reads into a
 * temporary workbook, whose datasets MoveDatasetsIntoWorkbook then moves over, so a cancel while
 * reading leaves the target unchanged. CWorkbookChangerImport does the reading: ImportFile tries
 * the workbook format first and the importer for other files after it. Each file is read into a
 * workbook of its own, and MoveDatasetsWithAddenda carries the datasets from one workbook to the
 * next with their addenda, adjustments and flag settings.
 */
#include "engine/io/workbookfiles/workbook_add_data.h"

#include <cereal/details/helpers.hpp>

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <stdexcept>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/workbookfiles/arriving_flag_settings.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/import/converter_setting_errors.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "platform/debug_output.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kImportCancelled[] = "ERROR_IMPORT_CANCELLED";
constexpr char kAppendCancelled[] = "ERROR_APPEND_PROCESS_CANCELLED";
constexpr char kAppendFailed[] = "ERROR_APPEND_PROCESS_FAILED";
constexpr char kNoFiles[] = "ERROR_IMPORT_NO_FILES";

// A receiver that is null or already gone counts as not cancelled.
bool IsCancelRequested(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const auto alive = receiver.lock();
  return alive && alive->IsCancelRequested();
}

bool Succeeded(const CModResultsFileImport& results) { return results.HasEffect(); }

void ClearFrameCaches(CWorkbook& workbook) {
  for (CDataset* dataset : workbook.GetAllDatasets()) {
    dataset->m_pDataFrame->ClearCache(0);
  }
}

// A workbook file written by an older or faulty program may hold frames
// that break the frame's own rules; when any does, every frame is repaired
// so that the datasets agree with one another again.
void RepairInconsistentFrames(CWorkbook& workbook, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const std::vector<CDataset*> datasets = workbook.GetAllDatasets();
  // A dataset without a frame counts as inconsistent too, so it sets off the repair of the others
  // although it is skipped itself below.
  const bool consistent = std::ranges::all_of(
      datasets, [](const CDataset* dataset) { return dataset->m_pDataFrame && dataset->m_pDataFrame->IsConsistent(); });
  if (consistent) {
    return;
  }
  for (CDataset* dataset : datasets) {
    if (!dataset->m_pDataFrame) {
      continue;
    }
    {
      // The inner block ends the repairing changer before a second one is made on the same frame.
      // Recalculation comes after the repair so that it works on the repaired frame.
      CDataFrameChangerBasic repair(*dataset->m_pDataFrame);
      repair.SetCallbackReceiver(receiver);
      repair.RepairDataFrame();
    }
    CDataFrameChangerDoNothingOnDestruction recalculation(*dataset->m_pDataFrame);
    recalculation.SetCallbackReceiver(receiver);
    recalculation.RecalculateStaleCalculatedColumns();
  }
}

// The source's adjustments follow the IDs their datasets took in the
// target, then move in after the target's. The renames go through IDs no
// dataset has, so that one dataset's new ID that is another's old one is
// not renamed twice.
void MoveAdjustmentsFollowingRenames(CWorkbook& target, CWorkbook& source,
                                     const std::vector<std::pair<const CDataset*, std::string>>& formerIDs) {
  std::vector<std::pair<std::string, std::string>> renames;
  for (const auto& [dataset, formerID] : formerIDs) {
    // Datasets left behind in the source, and those that kept their ID, need no rename. The
    // pointers were taken before the move, so this relies on the move handing over the dataset
    // objects themselves and not copies.
    if (dataset->m_pWorkbook == &target && dataset->m_sDatasetID != formerID) {
      renames.emplace_back(formerID, dataset->m_sDatasetID);
    }
  }
  // The same datasets under new names: nothing the adjustments chose or
  // computed is dropped.
  const auto renameAll = [&source](const std::string& from, const std::string& to) {
    for (const auto& entry : source.m_apAdjustments) {
      if (auto* adjustment = dynamic_cast<CLongTermAdjustment*>(entry.get())) {
        if (adjustment->m_sTargetDatasetID == from) {
          adjustment->m_sTargetDatasetID = to;
        }
        CReferenceOption& reference = adjustment->m_referenceOption;
        if (reference.m_eKind == EReferenceOption::DATASET && reference.m_sDatasetID == from) {
          reference.m_sDatasetID = to;
        }
      }
    }
  };
  // With the renames A to B and B to C, a direct pass would turn A into B and then into C. Here A
  // becomes placeholder 0 and B placeholder 1, and the second loop turns these into B and C.
  for (std::size_t i = 0; i < renames.size(); ++i) {
    renameAll(renames[i].first, "\x01moving " + std::to_string(i));
  }
  for (std::size_t i = 0; i < renames.size(); ++i) {
    renameAll("\x01moving " + std::to_string(i), renames[i].second);
  }
  // The adjustments are renamed while still in the source, so those the target already had under
  // the same IDs are not touched.
  target.MoveLongTermAdjustmentsFrom(source);
}

// Moves the source's datasets into the target with what the source keeps
// about them: each addendum goes under the ID its dataset has in the
// target, and the long-term adjustments follow the datasets' IDs there. A
// target that held no datasets also takes the source's long-term reference
// period and choice (the two workbooks exchange them). A flag an arriving
// dataset counts otherwise than the target keeps its setting under a new
// ID; the results, when given, say so.
std::vector<std::string> MoveDatasetsWithAddenda(CWorkbook& target, CWorkbook& source, bool takeWorkbookSettings,
                                                 std::span<CModResultsFileImport> results = {},
                                                 std::vector<std::pair<std::string, std::string>>* keptIDs = nullptr) {
  // Collected before the move, while the datasets still have the IDs that key the source's
  // addenda. Afterwards a dataset may bear another ID, and only its pointer links it to its entry.
  std::vector<std::pair<const CDataset*, CDatasetAddenda>> addenda;
  std::vector<std::pair<const CDataset*, std::string>> formerIDs;
  for (const CDataset* dataset : source.GetAllDatasets()) {
    formerIDs.emplace_back(dataset, dataset->m_sDatasetID);
    const auto found = source.m_mapDatasetAddenda.find(dataset->m_sDatasetID);
    if (found != source.m_mapDatasetAddenda.end()) {
      addenda.emplace_back(dataset, found->second);
    }
  }
  // Read before the move, after which the target would no longer look empty.
  const bool targetWasEmpty = target.GetAllDatasets().empty();
  // Has to run before the move, while the arriving flags and the target's can still be told apart
  // by workbook.
  const std::vector<SKeptFlagSetting> kept = KeepArrivingFlagSettings(target, source);
  std::vector<std::string> moved = target.MoveDatasetsFrom(source);
  AddKeptFlagWarnings(kept, results);
  // Entries are appended, so a caller can gather the kept flags of several moves in one list.
  if (keptIDs != nullptr) {
    for (const SKeptFlagSetting& entry : kept) {
      keptIDs->emplace_back(entry.m_sFlagID, entry.m_sNewFlagID);
    }
  }
  // When no dataset moved, the adjustments and the long-term settings stay with the source as
  // well.
  if (moved.empty()) {
    return moved;
  }
  MoveAdjustmentsFollowingRenames(target, source, formerIDs);
  for (const auto& [dataset, entry] : addenda) {
    // An addendum follows its dataset only if that really moved; one whose dataset stayed behind
    // is not copied.
    if (dataset->m_pWorkbook == &target) {
      target.m_mapDatasetAddenda[dataset->m_sDatasetID] = entry;
    }
  }
  if (takeWorkbookSettings && targetWasEmpty) {
    std::swap(target.m_bLongTermReferenceDatasetsChosen, source.m_bLongTermReferenceDatasetsChosen);
    std::swap(target.m_tLongTermDataStart, source.m_tLongTermDataStart);
    std::swap(target.m_tLongTermDataEnd, source.m_tLongTermDataEnd);
  }
  return moved;
}

// The header of the file a workbook was read from tells which version
// wrote it, also when reading it failed.
void TakeFileHeader(CWorkbook& target, CWorkbook& source) {
  // A source without a header leaves the target's header in place.
  if (source.m_pFileHeader) {
    target.m_pFileHeader = std::move(source.m_pFileHeader);
  }
}

// The changed state is kept in two places, the workbook's flag and each dataset's revision stack,
// and both have to be reset.
void MarkAsSaved(CWorkbook& workbook) {
  workbook.m_bWorkbookChangedSinceLastFileSave = false;
  for (CDataset* dataset : workbook.GetAllDatasets()) {
    dataset->m_revisionStack.MarkAsSaved();
  }
}

// The dataset's view stops reading it, and nothing cached of the workbook
// outlives the change.
void PrepareForAppend(CWorkbook& workbook, CDataset& dataset) {
  // Background work is stopped for this one dataset, while the frame caches are cleared for all
  // datasets of the workbook.
  dataset.m_pDataFrame->GetSpy().StopBackgroundWork();
  workbook.GetSpy().ResetCache();
  ClearFrameCaches(workbook);
}

// The configuration of an imported file shows its datasets under a
// nickname and in a colour. Both are automatic ones, which the set-up in
// the destination workbook assigns again among its datasets; a nickname or
// colour chosen during the configuration stays.
void AssignAutomaticNicknamesAndColors(CWorkbook& fileWorkbook) {
  CWorkbookChangerDoNothingOnDestruction changer(fileWorkbook);
  changer.AssignDatasetColors();
  changer.AssignDatasetNicknames();
}

}  // namespace

// Returns the outcome of each file or of the database import. For an append to a dataset the
// target does not hold, the first file makes a new dataset and the others are appended to it.
std::shared_ptr<CWorkbookResultsAddData> AddDataToWorkbook(
    CWorkbook& target, const CWorkbookSettingsAddData& request,
    const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  callbacks::CProgressTask task(receiver, "Base task for open-import-append", 1, callbacks::kDefaultProgressIntervalMs);
  // Opening needs a target without datasets and without unsaved changes. Otherwise an empty result
  // comes back and no file is read.
  if (request.m_iMode == CWorkbookSettingsAddData::MODE_OPEN &&
      (!target.GetAllDatasets().empty() || target.IsModified())) {
    return std::make_shared<CWorkbookResultsAddData>();
  }
  // The one path that works on the target itself, because the rows have to join a dataset that
  // lives there. A database import never takes it, whatever its mode.
  if (request.m_iMode == CWorkbookSettingsAddData::MODE_APPEND && !request.m_pDatabaseImportRequest &&
      target.FindDataset(request.m_idTargetDataset) != nullptr) {
    CWorkbookChangerImport changer(target, receiver);
    CDataset* dataset = target.FindDataset(request.m_idTargetDataset);
    PrepareForAppend(target, *dataset);
    return changer.AppendFilesToDataset(request, *dataset);
  }
  CWorkbook temporary;
  std::shared_ptr<CWorkbookResultsAddData> results;
  {
    CWorkbookChangerImport changer(temporary, receiver);
    results = changer.AddData(request);
  }
  // Checked before anything moves: the temporary workbook is dropped and the target stays as it
  // was.
  if (IsCancelRequested(receiver)) {
    results->m_sErrorKey = kImportCancelled;
    return results;
  }
  // The import results go along so that warnings about kept flags reach them. The list of kept
  // flag IDs may already hold entries from moving files into the temporary workbook; this move
  // appends to it.
  MoveDatasetsIntoWorkbook(target, temporary, results->m_bOpenedAsWorkbook, receiver, results->m_aImportResults,
                           &results->m_aKeptFlagIDs);
  // A database's dataset the target holds already stays behind: its
  // outcome says so, rather than success with nothing added.
  for (const CDataset* left : temporary.GetAllDatasets()) {
    if (!left->m_pDatabaseLink || target.FindDatasetByDatabaseKey(left->m_pDatabaseLink->m_sDatabaseKey) == nullptr) {
      continue;
    }
    for (CModResultsFileImport& result : results->m_aImportResults) {
      // The origins recorded at import tell which result brought this dataset. SetError then turns
      // that result from success to failure.
      if (result.m_mapDatasetOrigins.contains(left->m_sDatasetID)) {
        result.SetError("ERROR_DB_DATASET_ALREADY_IN_WORKBOOK",
                        "`" + left->m_sDatasetID + "` (" + left->m_pDatabaseLink->m_sDatabaseKey + ")");
      }
    }
  }
  // By now the datasets may have moved, so a cancel at this stage changes the reported key and
  // does not take them out again.
  if (IsCancelRequested(receiver)) {
    results->m_sErrorKey = kImportCancelled;
  }
  return results;
}

// Returns the IDs of the moved datasets as they are in the target, or an empty list when none
// moved or the final calculation was cancelled.
std::vector<std::string> MoveDatasetsIntoWorkbook(CWorkbook& target, CWorkbook& temporary, bool openedAsWorkbook,
                                                  const std::shared_ptr<callbacks::ICallbackReceiver>& receiver,
                                                  std::span<CModResultsFileImport> results,
                                                  std::vector<std::pair<std::string, std::string>>* keptIDs) {
  // Taken before the move, since both the header and the saved state below depend on how the
  // target was at the start.
  const bool targetWasEmpty = target.GetAllDatasets().empty();
  if (targetWasEmpty) {
    TakeFileHeader(target, temporary);
  }
  CWorkbookChangerImport changer(target, receiver);
  std::vector<std::string> moved = MoveDatasetsWithAddenda(target, temporary, true, results, keptIDs);
  for (const CDataset* left : temporary.GetAllDatasets()) {
    // A dataset without a database link gets an empty key, which never counts as already held and
    // so leads to the general failure message.
    const std::string databaseKey = left->m_pDatabaseLink ? left->m_pDatabaseLink->m_sDatabaseKey : std::string();
    const std::vector<CDataset*> held = target.GetAllDatasets();
    const bool alreadyHeld = !databaseKey.empty() && std::any_of(held.begin(), held.end(), [&](const CDataset* d) {
      return d->m_pDatabaseLink && d->m_pDatabaseLink->m_sDatabaseKey == databaseKey;
    });
    const std::string named = "`" + left->m_sDatasetID + "` (" + databaseKey + ") dataset from the database";
    changer.ReportStatus(alreadyHeld ? "Could not add the " + named + " because the workbook already has that dataset."
                                     : "Failed to add the " + named + ".");
  }
  if (moved.empty()) {
    return moved;
  }
  // Opening one workbook file into an empty workbook leaves it unmodified.
  if (openedAsWorkbook && targetWasEmpty) {
    MarkAsSaved(target);
  } else {
    // Colours, nicknames and display settings are assigned after the move, when the changer can
    // see the arriving datasets beside the earlier ones.
    changer.AssignDatasetColors();
    changer.AssignDatasetNicknames();
    changer.ApplyDefaultColumnDisplaySettings();
    changer.MarkWorkbookChanged({});
  }
  // Datasets from different files may bring different flags or rules. They are made equal only if
  // they differ.
  if (!target.AreFlagsEqualInAllDatasets()) {
    changer.SynchronizeFlags();
  }
  if (!target.AreFlagRulesEqualInAllDatasets()) {
    changer.SynchronizeFlagRules();
  }
  // Runs last, when the datasets, their flags and the flag rules are settled. If it is cancelled
  // the list returned is empty, although the datasets stay in the target.
  changer.CalculateColumnsInWorkbook();
  if (changer.IsCancelled()) {
    return {};
  }
  return moved;
}

// Unlike MoveDatasetsIntoWorkbook, this assigns no colours or nicknames and calculates nothing:
// the source is taken as it stands.
void TakeOverWorkbook(CWorkbook& target, CWorkbook& source) {
  TakeFileHeader(target, source);
  MoveDatasetsWithAddenda(target, source, true);
  // Copied last, so that the source's own state holds whatever the move did to the flag.
  target.m_bWorkbookChangedSinceLastFileSave = source.m_bWorkbookChangedSinceLastFileSave;
}

CWorkbookChangerImport::CWorkbookChangerImport(CWorkbook& workbook,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver)
    : IWorkbookChanger(workbook, receiver) {}

// A database request goes first whatever the mode says; any mode other than append is handled as
// opening or importing.
std::shared_ptr<CWorkbookResultsAddData> CWorkbookChangerImport::AddData(const CWorkbookSettingsAddData& request) {
  if (request.m_pDatabaseImportRequest) {
    return ImportFromDatabase(*request.m_pDatabaseImportRequest);
  }
  if (request.m_iMode == CWorkbookSettingsAddData::MODE_APPEND) {
    return ImportAndAppendFiles(request);
  }
  return OpenOrImportMultipleFiles(request);
}

// Reads the files one after another. A file that fails keeps its error in its own result and the
// next one is still read; only a cancel ends the loop early.
std::shared_ptr<CWorkbookResultsAddData> CWorkbookChangerImport::OpenOrImportMultipleFiles(
    const CWorkbookSettingsAddData& request) {
  auto results = std::make_shared<CWorkbookResultsAddData>();
  if (request.m_asFiles.empty()) {
    results->m_sErrorKey = kNoFiles;
    return results;
  }
  CWorkbook& workbook = *m_pWorkbook;
  // Counted before the loop, because the files read in it add datasets.
  const std::size_t earlierDatasets = workbook.GetAllDatasets().size();
  callbacks::CProgressTask task(GetReceiver(), "OpenOrImportMultipleFiles", request.m_asFiles, 0);
  ReportStatus(request.GetStatusText());
  CTextFileReadSettings settings = request.m_textFileReadSettings;
  bool readAsWorkbook = false;
  for (const std::string& path : request.m_asFiles) {
    if (IsCancelled()) {
      break;
    }
    CWorkbook fileWorkbook;
    // Each file gets a copy of the settings, so its path and whatever a failed read changed do not
    // carry over to the next file.
    CTextFileReadSettings fileSettings = settings;
    fileSettings.m_sFilePath = path;
    fileSettings.m_sOriginalFilePath = path;
    const auto fileResults = ImportFile(false, fileSettings, fileWorkbook, readAsWorkbook);
    results->m_aImportResults.push_back(*fileResults);
    // A file that failed still hands over its header, but none of its datasets.
    if (!Succeeded(*fileResults) || IsCancelled()) {
      TakeFileHeader(workbook, fileWorkbook);
    } else {
      // Once the workbook has datasets, a later file that succeeds no longer replaces the header.
      if (workbook.GetAllDatasets().empty()) {
        TakeFileHeader(workbook, fileWorkbook);
      }
      // The results were copied into the list above, so the span covers that last copy: warnings
      // about kept flags go to the file that caused them.
      MoveDatasetsWithAddenda(workbook, fileWorkbook, true,
                              std::span<CModResultsFileImport>(&results->m_aImportResults.back(), 1),
                              &results->m_aKeptFlagIDs);
      // An answer given for one file (a converter's location or a
      // logger's code) serves the next ones.
      settings.CopyConverterSettingsFrom(fileResults->m_textFileReadSettings);
    }
    task.Step();
  }
  // With a single file the flag speaks for that file. Several files, or a workbook that already
  // had datasets, count as an import and leave the result modified.
  if (earlierDatasets == 0 && readAsWorkbook && request.m_asFiles.size() == 1 && !IsCancelled()) {
    MarkAsSaved(workbook);
    results->m_bOpenedAsWorkbook = true;
  }
  return results;
}

// The first file is imported as a new dataset and the others are appended to it: of the files a, b
// and c, a makes the dataset, and b and c add to it.
std::shared_ptr<CWorkbookResultsAddData> CWorkbookChangerImport::ImportAndAppendFiles(
    const CWorkbookSettingsAddData& request) {
  auto results = std::make_shared<CWorkbookResultsAddData>();
  if (request.m_asFiles.empty()) {
    results->m_sErrorKey = kNoFiles;
    return results;
  }
  ReportStatus(request.GetStatusText());
  CWorkbook& workbook = *m_pWorkbook;
  CTextFileReadSettings settings = request.m_textFileReadSettings;
  std::vector<std::string> moved;
  {
    CWorkbook fileWorkbook;
    CTextFileReadSettings fileSettings = settings;
    fileSettings.m_sFilePath = request.m_asFiles.front();
    fileSettings.m_sOriginalFilePath = request.m_asFiles.front();
    bool readAsWorkbook = false;
    const auto fileResults = ImportFile(false, fileSettings, fileWorkbook, readAsWorkbook);
    results->m_aImportResults.push_back(*fileResults);
    if (Succeeded(*fileResults) && !IsCancelled()) {
      // The workbook's long-term settings are not taken over on this path, hence the false.
      moved = MoveDatasetsWithAddenda(workbook, fileWorkbook, false);
      settings.CopyConverterSettingsFrom(fileResults->m_textFileReadSettings);
    }
  }
  // Covers a failed read, a cancel and a file without datasets alike. The file's own error, if it
  // has one, stays in the import results.
  if (moved.empty()) {
    results->m_sErrorKey = "ERROR_IMPORT_ADDING_DATASET";
    return results;
  }
  if (request.m_asFiles.size() == 1 || IsCancelled()) {
    return results;
  }
  // Only the first dataset of the first file receives the other files, even if that file brought
  // several.
  CDataset* dataset = workbook.FindDataset(moved.front());
  if (dataset != nullptr) {
    PrepareForAppend(workbook, *dataset);
    // The request is copied because the caller's is const. At least one file remains after the
    // erase, as a single file has returned above, so front() below is valid.
    CWorkbookSettingsAddData rest(request);
    rest.m_asFiles.erase(rest.m_asFiles.begin());
    rest.m_textFileReadSettings = settings;
    if (rest.m_textFileReadSettings.m_sFilePath.empty()) {
      rest.m_textFileReadSettings.m_sFilePath = rest.m_asFiles.front();
      rest.m_textFileReadSettings.m_sOriginalFilePath = rest.m_asFiles.front();
    }
    const auto appended = AppendFilesToDataset(rest, *dataset);
    const EResultStatus status = appended->GetStatus();
    // The details of the append are passed on only after a success. Any other status falls through
    // to the general append error, as does a dataset that was not found.
    if (status == RESULT_STATUS_SUCCESS || status == RESULT_STATUS_SUCCESS_WITH_WARNINGS) {
      results->m_aAppendResults = appended->m_aAppendResults;
      return results;
    }
  }
  results->m_sErrorKey = kAppendFailed;
  return results;
}

// Runs the append as a modification of the dataset, through the same changer call that takes its
// settings and returns its results.
std::shared_ptr<CWorkbookResultsAddData> CWorkbookChangerImport::AppendFilesToDataset(
    const CWorkbookSettingsAddData& request, CDataset& target) {
  auto results = std::make_shared<CWorkbookResultsAddData>();
  if (request.m_asFiles.empty()) {
    results->m_sErrorKey = "ERROR_APPEND_NO_FILES";
    return results;
  }
  CModSettingsAppend settings(request.m_asFiles, request.m_textFileReadSettings, request.m_appendSettings);
  settings.m_idDataset = target.m_sDatasetID;
  CDatasetChanger changer(target);
  changer.SetCallbackReceiver(GetReceiver());
  const std::shared_ptr<IModResults> applied = changer.ApplyModification(settings, GetReceiver());
  // The cast gives null both when nothing came back and when the results are of another type, so
  // one check covers the two failures.
  const auto* append = dynamic_cast<const CModResultsAppendFiles*>(applied.get());
  if (append == nullptr) {
    results->m_sErrorKey = kAppendFailed;
    return results;
  }
  // A cancelled append still returns the results of its files, next to the cancel key.
  if (append->GetStatus() == RESULT_STATUS_CANCELLED) {
    results->m_sErrorKey = kAppendCancelled;
  }
  results->m_aAppendResults = append->m_aFileResults;
  return results;
}

// Reads one file into the given workbook. The settings are input and output: for a file read by
// the importer they return with what was really used, including answers given on the way. For a
// workbook file they stay unchanged.
std::shared_ptr<CModResultsFileImport> CWorkbookChangerImport::ImportFile(bool noFinish,
                                                                          CTextFileReadSettings& settings,
                                                                          CWorkbook& into, bool& readAsWorkbook) {
  // Null means that the file could not be opened or is not a workbook file, and the importer gets
  // its turn. A workbook file that failed to load returns here with its error and is not tried
  // again as text.
  if (std::shared_ptr<CModResultsFileImport> opened = UnserializeAeolyxFile(settings.m_sFilePath, into)) {
    readAsWorkbook = Succeeded(*opened);
    if (readAsWorkbook) {
      RepairInconsistentFrames(into, GetReceiver());
    }
    return opened;
  }
  const auto start = std::chrono::steady_clock::now();
  // The copy collects the changes made while reading, so that the settings as given are still
  // there to compare with when a converter setting changes.
  CTextFileReadSettings used = settings;
  CWorkbookImporter importer;
  importer.SetCallbackReceiver(GetReceiver());
  std::shared_ptr<CModResultsFileImport> results = importer.ReadFileAddDatasetsToWorkbook(into, used);
  // A missing converter or an encrypted logger file: the user may give
  // the program's location or the file's code, and the file is read again.
  const std::shared_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver().lock();
  // Repeats for as long as an answer resolves the current error. It ends on success, on an error
  // that cannot be resolved, or at once when there is no receiver to ask.
  while (results && receiver && !Succeeded(*results)) {
    const std::string key = results->m_sErrorKey;
    if (!ResolveConverterError(key, used, receiver)) {
      break;
    }
    results = importer.ReadFileAddDatasetsToWorkbook(into, used);
    // A different error, or none after a success, shows that the answer settled the earlier
    // problem. The same key again means it did not, and nothing is reported.
    if (results && results->m_sErrorKey != key) {
      ReportConverterSettingChange(key, settings, used, receiver);
    }
  }
  if (!results) {
    ReportStatus("Did not get valid result from wbi.ReadFileAddDatasetsToWorkbook");
    // Callers dereference the result without a check, so a failed one takes the place of a missing
    // one.
    results = std::make_shared<CModResultsFileImport>();
    results->m_sFilePath = settings.m_sFilePath;
    results->SetError("ERROR_IMPORT_UNKNOWN", {});
  }
  if (Succeeded(*results)) {
    // The steady clock is not moved by changes of the system time. The span includes any wait for
    // the user's answers above.
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    ReportStatus("File import succeeded in " + date_time_functions::TimeSpanToText(elapsed.count()));
    const std::int32_t fileType = results->m_textFileReadSettings.m_eFileType.value;
    // A workbook file keeps the types it was saved with; a logger's file
    // tells its station's kind through its format or its columns, which the
    // configuration that follows may change.
    CWorkbookChangerDoNothingOnDestruction(into).AssignDatasetTypesAndDisplaySettings(fileType);
    for (CDataset* dataset : into.GetAllDatasets()) {
      dataset->m_pDataFrame->UpdateAutomaticColumnNames();
    }
    // Older workbooks and MCP files bring datasets that were configured when
    // they were made.
    if (!noFinish && receiver && fileType != static_cast<std::int32_t>(EFileTypes::AEOLYX_LEGACY) &&
        fileType != static_cast<std::int32_t>(EFileTypes::AEOLYX_MCP_LEGACY)) {
      // Has to come before the configuration, which already shows the names and colours.
      AssignAutomaticNicknamesAndColors(into);
      std::string text;
      receiver->ConfigureDataset(into, text, results->m_iConfigurationMode);
      // A text from the configuration turns the successful read into a failure, or into a
      // cancellation if it is the cancel key. The callers then do not move the datasets out of
      // this workbook.
      if (!text.empty()) {
        results->SetErrorFromText(text);
      } else {
        // The user may have given the dataset its pressure column.
        ReviewDensityWarnings(into, *results);
      }
    }
  } else {
    ReportStatus("File import failed");
  }
  // Written back after a failure too, so the caller sees the settings of the last attempt.
  settings = used;
  return results;
}

// Returns null when the file cannot be opened or is not recognised as a workbook file, which lets
// the caller try another reader. Errors while loading a recognised file come back as a failed
// result and are not thrown.
std::shared_ptr<CModResultsFileImport> CWorkbookChangerImport::UnserializeAeolyxFile(const std::string& path,
                                                                                     CWorkbook& into) {
  auto results = std::make_shared<CModResultsFileImport>();
  results->m_sFilePath = path;
  std::ifstream file(platform::NativePath(path), std::ios::binary);
  if (!file) {
    return nullptr;
  }
  const SWorkbookFileHeader program = MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo());
  const std::string name = platform::NativePath(path).filename().string();
  // The technical text goes to the debug output only; the result gets one general key.
  const auto failed = [&](const char* kind, const char* what) {
    platform::WriteDebugOutput(std::string(kind) + " while unserializing v5 file: " + what + "\n");
    results->SetError("ERROR_OPEN_V5_UNKNOWN", {});
  };
  // The handlers run from special to general. cereal::Exception is a std::runtime_error, and that
  // is a std::exception, so a wider handler placed earlier would catch what belongs to a later
  // one.
  try {
    if (!ReadWorkbookFile(file, program, into, name, this)) {
      return nullptr;
    }
    for (const std::string& id : into.GetDatasetIDs(false)) {
      // Datasets from a workbook file existed before, so they are recorded as not new and
      // IsNewDataset returns false for them.
      results->SetDatasetOrigin(id, false);
    }
  } catch (const cereal::Exception& exception) {
    failed("cereal::Exception", exception.what());
  } catch (const callbacks::general_exception& exception) {
    platform::WriteDebugOutput(std::string("callbacks::general_exception while unserializing v5 file: ") +
                               exception.what() + "\n");
    // This exception's text may itself be a message key, which is then kept as the error; other
    // text becomes the detail of the unknown import error.
    results->SetErrorFromText(exception.what());
  } catch (const std::runtime_error& exception) {
    failed("std::runtime_error", exception.what());
  } catch (const std::exception& exception) {
    failed("std::exception", exception.what());
  } catch (...) {
    ReportStatus("Unknown exception in CWorkbookChanger::UnserializeAeolyxFile");
    results->SetError("ERROR_OPEN_V5_UNKNOWN", {});
  }
  return results;
}

}  // namespace aeolyx_engine_lib
