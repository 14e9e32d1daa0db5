/*
 * Carries files into the document's workbook, writes that workbook out, and keeps path, title and
 * status text in step with the windows. An open passes through OpenDocumentFile, OnOpenDocument,
 * OpenFiles, AddFilesTo and RunAddData, and lands in a separate workbook whose content is
 * exchanged at the end. Adding and appending take the last two steps straight into m_workbook. A
 * save goes through DoSave and OnSaveDocument, and only a written file clears the modified state.
 * The window pointer may be null, so each path tests it and either shows nothing or, where an
 * answer is needed, gives up.
 */
#include "app/aeolyte_doc.h"

#include <chrono>
#include <cstdint>

#include "app/aeolyte_app.h"
#include "app/document_paths.h"
#include "app/file_open_summary.h"
#include "app/message_catalogue.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/import/result_status.h"
#include "platform/files.h"
#include "platform/wait_cursor.h"
#include "widgets/legacy_smart_dialog.h"
#include "widgets/utilities/save_failure_message.h"

using aeolyx_engine_lib::CWorkbookResultsAddData;
using aeolyx_engine_lib::CWorkbookSettingsAddData;

namespace {

constexpr const char* kUntitled = "Untitled";
// 1825 days of 10-minute steps, and 1825 days in microseconds.
constexpr std::int64_t kMaxMissingTimeSteps = 262800;
// Worked out: 1825 x 144 steps a day = 262800 steps, and 1825 x 86400 s x 1000000 =
// 157680000000000 microseconds. The two agree only for 10-minute data; with 1-minute steps 262800
// steps are already reached after 182.5 days.
constexpr std::int64_t kMaxGapDurationMicroseconds = 157680000000000;
// From five files on the user chooses where the data go.
constexpr std::size_t kFilesThatAskDestination = 5;

// A run with warnings counts as done, so a file with some rows left out is still a success.
// Cancelled and failed runs both give false; WasLastOpenCancelled tells a cancelled one apart.
bool IsSuccess(aeolyx_engine_lib::EResultStatus status) {
  return status == aeolyx_engine_lib::RESULT_STATUS_SUCCESS ||
         status == aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS;
}

}  // namespace

IDocumentWindows::~IDocumentWindows() = default;

// The title is set directly and not through SetTitle, so the windows hear nothing during
// construction. Their first OnTitleChanged comes with a new document or a path.
CAeolyteDoc::CAeolyteDoc(CAeolyteApp& app, IDocumentWindows* windows)
    : m_app(app), m_pWindows(windows), m_strTitle(kUntitled) {}

CAeolyteDoc::~CAeolyteDoc() = default;

// Does not ask about unsaved changes: callers settle that with SaveModified first. The path is
// cleared so that a later save of this document starts without the old file's name.
bool CAeolyteDoc::OnNewDocument() {
  m_strPathName.clear();
  SetTitle(kUntitled);
  ResetWorkbook();
  return true;
}

void CAeolyteDoc::ResetWorkbook() {
  // The workbook is emptied in place: the windows keep referring to it.
  {
    // The changer does its closing work when the block ends. The windows are told after that, so
    // they refill from a finished workbook.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    changer.EmptyWorkbook();
  }
  ShowFrameStatusText({});
  if (m_pWindows != nullptr) {
    m_pWindows->OnWorkbookReset();
  }
}

bool CAeolyteDoc::OnOpenDocument(const std::string& path) {
  // Tested before anything is read, so a wrong path costs neither the open workbook nor the
  // results of the last run.
  if (!platform::IsFile(path)) {
    ShowMessageBox("Could not find the file: `" + path + "`", EMessageIcon::Information);
    return false;
  }
  return OpenFiles({path});
}

bool CAeolyteDoc::OpenDocumentFile(const std::string& path, bool addToRecentFiles) {
  if (!OnOpenDocument(path)) {
    return false;
  }
  // The path must be in place before the event: its handler derives the converted file's name from
  // m_strPathName and would otherwise start from the previous document's path.
  SetPathName(path, addToRecentFiles);
  OnDocumentEvent(EDocumentEvent::OnAfterOpenDocument);
  return true;
}

bool CAeolyteDoc::WasLastOpenCancelled() const {
  return m_pLastAddDataResults != nullptr &&
         m_pLastAddDataResults->GetStatus() == aeolyx_engine_lib::RESULT_STATUS_CANCELLED;
}

void CAeolyteDoc::OnDocumentEvent(EDocumentEvent event) {
  if (event == EDocumentEvent::OnAfterOpenDocument) {
    UpdatePathForConvertedFile(m_strPathName);
  }
}

// True means the caller may replace the workbook. An unmodified workbook gives true without a
// question, even when there are no windows.
bool CAeolyteDoc::SaveModified() {
  if (!IsModified()) {
    return true;
  }
  // With changes pending and nobody to ask, the answer is the cautious one: the workbook stays.
  if (m_pWindows == nullptr) {
    return false;
  }
  const std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
  switch (m_pWindows->AskYesNoCancel("Save changes to " + name + "?")) {
    // A document without a path passes an empty one, which makes DoSave a save-as. Dismissing that
    // dialog gives false, so it holds up the caller just as Cancel does.
    case EMessageAnswer::Yes: return DoSave(m_strPathName, true);
    case EMessageAnswer::No: return true;
    case EMessageAnswer::Cancel: break;
  }
  return false;
}

// OnDocumentEvent passes m_strPathName itself as `path`, and SetPathName below overwrites it. The
// new name is therefore built first, in its own string, and `path` is not read again.
bool CAeolyteDoc::UpdatePathForConvertedFile(const std::string& path) {
  const std::string converted = GetConvertedWorkbookPath(path);
  // Both conditions are needed. A logger file is modified after its open too, but gets no
  // converted name and keeps its path; a workbook in the current format has a name to offer
  // (site.aeolyx gives site_v5.aeolyx) but is unmodified after loading.
  if (converted.empty() || !m_workbook.IsModified()) {
    return false;
  }
  // Kept off the recent-file list at first, because the converted file usually does not exist
  // until the next save; an entry for it would lead nowhere.
  SetPathName(converted, false);
  if (platform::IsFile(converted)) {
    m_app.AddToRecentFileList(converted);
  }
  return true;
}

// The title is the last part of the path, so /d/a.csv shows as a.csv. The windows learn of the
// change through SetTitle.
void CAeolyteDoc::SetPathName(const std::string& path, bool addToRecentFiles) {
  m_strPathName = path;
  SetTitle(file_functions::GetFileNameFromPath(path));
  if (addToRecentFiles) {
    m_app.AddToRecentFileList(path);
  }
}

void CAeolyteDoc::SetTitle(const std::string& title) {
  m_strTitle = title;
  if (m_pWindows != nullptr) {
    m_pWindows->OnTitleChanged(m_strTitle);
  }
}

// ChooseSavePath decides whether the given path can be written directly or has to be confirmed.
// For a measurement file it proposes a workbook name beside it: toa5_mast_demo.csv leads to a
// prompt with toa5_mast_demo.aeolyx.
bool CAeolyteDoc::DoSave(const std::string& newPath, bool replace) {
  const SSavePathChoice choice = ChooseSavePath(newPath, m_strPathName, m_strTitle, replace);
  std::string path = choice.m_sPath;
  if (choice.m_bPrompt) {
    const std::optional<std::string> chosen =
        m_pWindows != nullptr ? m_pWindows->PromptForSavePath(choice.m_sPath, !replace) : std::nullopt;
    // A dismissed dialog, an empty answer and a document without windows all end here, before
    // anything is written.
    if (!chosen.has_value() || chosen->empty()) {
      return false;
    }
    path = *chosen;
  }
  // A failed save leaves the chosen file as it was (the saver replaces it
  // only with a complete file), so there is nothing to delete.
  {
    const platform::CWaitCursor wait;
    if (!OnSaveDocument(path)) {
      return false;
    }
  }
  // A copy leaves path, title and recent-file list alone. OnSaveDocument has recorded the saved
  // state by then in either case, so the workbook counts as unmodified after a copy as well.
  if (replace) {
    SetPathName(path, true);
  }
  return true;
}

bool CAeolyteDoc::OnSaveDocument(const std::string& path) {
  if (path.empty()) {
    return false;
  }
  // The pop-up also collects the errors of the save. Without one the saver runs with a null
  // receiver, and a failure is told by the return value alone.
  const std::shared_ptr<callbacks::ICallbackReceiver> popUp =
      m_pWindows != nullptr ? m_pWindows->CreateSaveStatusPopUp() : nullptr;
  aeolyx_engine_lib::SWorkbookSaver saver(popUp);
  if (saver.SaveWorkbook(path, m_workbook,
                         aeolyx_engine_lib::MakeWorkbookFileHeader(m_app.GetFileCreatorInfo()))) {
    // Reached only when the saver reports success; after a failure the workbook stays modified and
    // Save stays enabled.
    RecordSavedState();
    ShowFrameStatusText({});
    return true;
  }
  if (popUp != nullptr && popUp->HasExceptions()) {
    const CMessageCatalogue& catalogue = CMessageCatalogue::Get();
    const ui::SSaveFailureMessage message =
        ui::MakeSaveFailureMessage(popUp->GetExceptions(), [&catalogue](const callbacks::general_exception& error) {
          return catalogue.GetMessageForException(error);
        });
    ShowMessageBox(message.m_strText, message.m_bWarning ? EMessageIcon::Warning : EMessageIcon::Information);
  }
  return false;
}

// Changes are noted in two places, the workbook's own flag and each dataset's revision stack, so a
// save has to settle both.
void CAeolyteDoc::RecordSavedState() {
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  for (aeolyx_engine_lib::CDataset* dataset : m_workbook.GetAllDatasets()) {
    dataset->m_revisionStack.MarkAsSaved();
  }
}

CWorkbookSettingsAddData CAeolyteDoc::MakeAddDataSettings(const std::vector<std::string>& paths) const {
  using aeolyx_engine_lib::EHowValueZidSet;
  CWorkbookSettingsAddData settings;
  settings.m_iMode = 0;
  settings.m_asFiles = paths;
  aeolyx_engine_lib::CTextFileReadSettings& text = settings.m_textFileReadSettings;
  // Only the first file names the text import. The test for an empty list comes first because
  // front() on an empty vector is undefined.
  if (!paths.empty() && text.m_sFilePath.empty()) {
    text.m_sFilePath = paths.front();
    text.m_sOriginalFilePath = paths.front();
  }
  aeolyx_engine_lib::CTimeSeriesConfigParameters& series = text.m_timeSeriesConfig;
  series.m_bSortOutOfOrderTimeStamps.Set(true, EHowValueZidSet::BY_USER);
  series.m_eRepeatedTimeStamps.Set(aeolyx_engine_lib::ERepeatedTimestamps::AVERAGE, EHowValueZidSet::BY_USER);
  series.m_iMaxMissingTimeSteps.Set(kMaxMissingTimeSteps, EHowValueZidSet::BY_USER);
  series.m_maxGapDuration.Set(kMaxGapDurationMicroseconds, EHowValueZidSet::BY_USER);
  // Runs last, so what it writes into the text settings is what the engine gets.
  m_app.SetConverterDefaults(text);
  return settings;
}

// Expects m_idTargetDataset to be filled in already, since the dataset is looked up by it. Options
// kept with the frame win over the profile, so repeated appends to one dataset go on with the same
// rules.
void CAeolyteDoc::SetAppendOptions(CWorkbookSettingsAddData& settings) const {
  const aeolyx_engine_lib::CDataset* dataset = m_workbook.FindDataset(settings.m_idTargetDataset);
  if (dataset != nullptr && dataset->m_pDataFrame->GetAppendSettings() != nullptr) {
    dataset->m_pDataFrame->GetAppendSettings()->CopyToIfDifferent(settings.m_appendSettings);
    return;
  }
  settings.m_appendSettings = aeolyx_engine_lib::SAeolyxAppendSettings();
  settings.m_appendSettings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption =
      static_cast<aeolyx_engine_lib::ETimeSeriesDataConflictOption>(
          m_app.ReadProfileInt("AppendSettings", "OverwriteMode", 3));
}

// Add and append write into the document's workbook as they go; only an open is kept apart until
// it is complete. `target` plays no part in an open.
bool CAeolyteDoc::AddFiles(EAddFilesRequest request, const std::vector<std::string>& paths,
                           const std::string& target) {
  if (request != EAddFilesRequest::Open) {
    return AddFilesTo(m_workbook, request, paths, target);
  }
  bool succeeded = false;
  // OpenFiles gives two answers: its return value says whether the workbook was replaced,
  // `succeeded` whether the status was a success. AddFiles promises the second, so the first is
  // dropped.
  OpenFiles(paths, &succeeded);
  return succeeded;
}

bool CAeolyteDoc::OpenFiles(const std::vector<std::string>& paths, bool* succeeded) {
  // The files are read into a workbook of their own: the one in the window
  // stays as it was (its datasets, title and modified state) unless the
  // new one has been read completely.
  aeolyx_engine_lib::CWorkbook incoming;
  const bool outcome = AddFilesTo(incoming, EAddFilesRequest::Open, paths, {});
  if (succeeded != nullptr) {
    *succeeded = outcome;
  }
  // Datasets decide here and not the status: a run that ended badly but left a dataset still
  // replaces the workbook, while one that left none never touches it.
  if (incoming.GetAllDatasets().empty()) {
    return false;
  }
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    changer.EmptyWorkbook();
    aeolyx_engine_lib::TakeOverWorkbook(m_workbook, incoming);
  }
  // Nothing paints between the exchange and the windows' refill, so no
  // window meets a dataset that went; the open's summary stays in the
  // status bar.
  if (m_pWindows != nullptr) {
    // The reset comes first, so the windows drop what they held before they are told to list the
    // new datasets. RunAddData has not posted this change, because it was working on `incoming`.
    m_pWindows->OnWorkbookReset();
    m_pWindows->PostDatasetListChanged();
  }
  return true;
}

bool CAeolyteDoc::AddFilesTo(aeolyx_engine_lib::CWorkbook& workbook, EAddFilesRequest request,
                             const std::vector<std::string>& paths, const std::string& target) {
  CWorkbookSettingsAddData settings = MakeAddDataSettings(paths);
  // The order of these tests matters. An append with a known target comes before the count of
  // files, so five files go onto it without a question; any other request with five or more files
  // asks, an open included.
  if (request == EAddFilesRequest::AppendToDataset && !target.empty()) {
    settings.m_iMode = CWorkbookSettingsAddData::MODE_APPEND;
    settings.m_idTargetDataset = target;
    SetAppendOptions(settings);
  } else if (request == EAddFilesRequest::AskDestination || paths.size() >= kFilesThatAskDestination) {
    // A dismissed dialog returns before a status window exists and before the engine runs.
    if (!AskDataDestination(workbook, request, settings)) {
      return false;
    }
  } else if (request == EAddFilesRequest::Add) {
    settings.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  } else if (request == EAddFilesRequest::Open) {
    settings.m_iMode = CWorkbookSettingsAddData::MODE_OPEN;
  }
  std::shared_ptr<callbacks::ICallbackReceiver> statusWindow;
  // The receiver stays null in command-line mode or without windows, and RunAddData takes that as
  // the sign to report nothing.
  if (!m_app.IsCommandLineMode() && m_pWindows != nullptr) {
    const bool ontoDataset =
        settings.m_iMode == CWorkbookSettingsAddData::MODE_APPEND && !settings.m_idTargetDataset.empty();
    std::string description = settings.GetStatusText();
    if (ontoDataset) {
      description += " onto '" + settings.m_idTargetDataset + "'";
    }
    statusWindow = m_pWindows->CreateStatusWindow(settings.m_iMode == CWorkbookSettingsAddData::MODE_APPEND);
    ShowFrameStatusText(description);
    if (statusWindow != nullptr) {
      statusWindow->SetStatusText(description, false);
    }
  }
  return IsSuccess(RunAddData(workbook, settings, statusWindow)->GetStatus());
}

// Runs the engine once, keeps the results, then reports in a fixed order: kept flags, cleared
// status text, summary, headline, and last the changed dataset list.
std::shared_ptr<CWorkbookResultsAddData> CAeolyteDoc::RunAddData(
    aeolyx_engine_lib::CWorkbook& workbook, const CWorkbookSettingsAddData& settings,
    const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  const auto started = std::chrono::steady_clock::now();
  // The waiting time is a running total, so its value before the run is taken off again. If a run
  // lasts 12 s and the user spends 9 s of it in a dialog, the summary reports 3 s.
  const std::int64_t waitedBefore = ui::GetTimeWaitingForUser();
  std::shared_ptr<CWorkbookResultsAddData> results =
      aeolyx_engine_lib::AddDataToWorkbook(workbook, settings, receiver);
  // The open's own time: the user's time in its dialogs (Configure Dataset)
  // is not the program's.
  const std::int64_t elapsed =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count() -
      (ui::GetTimeWaitingForUser() - waitedBefore);
  // Stored before any window is called, so a window that asks for the last results gets those of
  // this run.
  m_pLastAddDataResults = results;
  // An open replaces the windows; an added dataset meets the open ones.
  if (m_pWindows != nullptr && settings.m_iMode != CWorkbookSettingsAddData::MODE_OPEN &&
      !results->m_aKeptFlagIDs.empty()) {
    m_pWindows->OnFlagsKeptUnderNewIDs(results->m_aKeptFlagIDs);
  }
  if (receiver == nullptr || m_pWindows == nullptr) {
    return results;
  }
  ShowFrameStatusText({});
  // The workbook keeps no note of a conversion from an older format yet.
  const SFileOpenSummary summary = GetFileOpenSummary(*results, settings, {}, elapsed);
  // An append's own dialog reports its outcome.
  if (settings.m_iMode != CWorkbookSettingsAddData::MODE_APPEND) {
    summary.Show(*m_pWindows);
  }
  if (!summary.m_sHeadline.empty()) {
    ShowFrameStatusText(summary.m_sHeadline);
    receiver->SetStatusText(summary.m_sHeadline, false);
  }
  bool changed = false;
  // Each mode has its own sign of a change: an add must succeed, an open must have left a dataset,
  // and an append counts unless it was cancelled, whatever its status.
  switch (settings.m_iMode) {
    case CWorkbookSettingsAddData::MODE_ADD: changed = IsSuccess(results->GetStatus()); break;
    case CWorkbookSettingsAddData::MODE_OPEN: changed = !workbook.GetDatasetIDs(false).empty(); break;
    case CWorkbookSettingsAddData::MODE_APPEND: changed = !receiver->IsCancelRequested(); break;
    default: break;
  }
  // An open's own workbook is announced once it has replaced the window's.
  if (changed && &workbook == &m_workbook) {
    m_pWindows->PostDatasetListChanged();
  }
  return results;
}

// Changes the settings only when a destination was chosen; on false they are as they came in.
bool CAeolyteDoc::AskDataDestination(const aeolyx_engine_lib::CWorkbook& workbook, EAddFilesRequest request,
                                     CWorkbookSettingsAddData& settings) {
  if (m_pWindows == nullptr) {
    return false;
  }
  const SDataDestination destination = m_pWindows->AskDataDestination(workbook, request, settings.m_asFiles);
  if (!destination.m_bChosen) {
    return false;
  }
  settings.m_iMode = destination.m_iMode;
  settings.m_idTargetDataset = destination.m_idTargetDataset;
  return true;
}

void CAeolyteDoc::ShowFrameStatusText(const std::string& text) {
  if (m_pWindows != nullptr) {
    m_pWindows->ShowFrameStatusText(text);
  }
}

void CAeolyteDoc::ShowMessageBox(const std::string& text, EMessageIcon icon) {
  if (m_pWindows != nullptr) {
    m_pWindows->ShowMessageBox(text, icon);
  }
}
