/*
 * Walks a list of files through import and append, filling one result per file and telling a
 * receiver how it goes. Begin opens the first result, TakeImportResult or SetCurrentImportMissing
 * records the import, and NextFile sums the file up and opens the next result. One index,
 * m_nCurrentFile, addresses both the file list and the result list, so the two must stay in step
 * and the result list must be empty when Begin is called. The receiver is held weakly and locked
 * for each use, so the walk continues when it has gone.
 */
#include "engine/editing/modifications/append/append_progress.h"

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace callbacks {
namespace {

using aeolyx_engine_lib::CAppendResult;
using aeolyx_engine_lib::EResultStatus;

// Keeps the order and count of the files, so that step i of the progress task is file i.
std::vector<std::string> FilePaths(const std::vector<aeolyx_engine_lib::SFileNameWithAppendSettings>& files) {
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const auto& file : files) {
    paths.push_back(file.m_sFilePath);
  }
  return paths;
}

}  // namespace

// The file list and the result list are kept as references: both must outlive the reporter, and
// the file list must not be a temporary.
CProgressReporterAppendFiles::CProgressReporterAppendFiles(
    const std::weak_ptr<ICallbackReceiver>& receiver,
    const std::vector<aeolyx_engine_lib::SFileNameWithAppendSettings>& files,
    aeolyx_engine_lib::CAppendFileResultList& results)
    : m_pReceiver(receiver),
      m_task(receiver, aeolyx_engine_lib::AppendTaskName, FilePaths(files), 0),
      m_files(files),
      m_results(results) {}

CProgressReporterAppendFiles::~CProgressReporterAppendFiles() = default;

// Nothing is cleared here. Were the result list not empty, index 0 would still address its old
// first entry and not the one just added. With no files no result is added.
void CProgressReporterAppendFiles::Begin() {
  m_nCurrentFile = 0;
  if (!m_files.empty()) {
    m_results.m_aFileResults.emplace_back(m_files.front().m_sFilePath);
  }
}

// Ask again after each NextFile, which adds to the list and makes another entry current. The
// result is null after the last file, so callers have to check it.
CAppendResult* CProgressReporterAppendFiles::GetCurrentResult() {
  return m_nCurrentFile < m_results.m_aFileResults.size() ? &m_results.m_aFileResults[m_nCurrentFile] : nullptr;
}

void CProgressReporterAppendFiles::SetCurrentImportResult(
    EResultStatus status, const std::string& filePath, const std::string& errorKey, const std::string& errorDetail,
    const std::vector<aeolyx_engine_lib::SErrorOrWarningMessage>& warnings) {
  CAppendResult* result = GetCurrentResult();
  if (result == nullptr) {
    return;
  }
  // Error fields and warnings are touched only at their own status; a plain success leaves
  // whatever the result already held.
  result->m_eStatus = status;
  result->m_sFileName = filePath;
  if (status == aeolyx_engine_lib::RESULT_STATUS_FAILED) {
    result->m_sErrorKey = errorKey;
    result->m_sErrorDetail = errorDetail;
  } else if (status == aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS) {
    result->m_aWarnings = warnings;
  }
}

bool CProgressReporterAppendFiles::TakeImportResult(
    EResultStatus status, const std::string& filePath, const std::string& errorKey, const std::string& errorDetail,
    const std::vector<aeolyx_engine_lib::SErrorOrWarningMessage>& warnings, std::size_t datasetCount) {
  // Must come before the warning below: at status 2 it assigns the whole warning list and would
  // wipe out a warning added earlier.
  SetCurrentImportResult(status, filePath, errorKey, errorDetail, warnings);
  const bool imported = status == aeolyx_engine_lib::RESULT_STATUS_SUCCESS ||
                        status == aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS;
  // Only the first dataset of a file is appended; the others are never
  // dropped without a word, whatever the import's status.
  if (imported && datasetCount > 1) {
    // Reached only for a successful import: 3 datasets at status 1 give the text and the warning,
    // while a failed import with 2 datasets gives neither.
    ReportStatus("Ignored all but first dataset in " + file_functions::GetFileNameFromPath(filePath));
    if (CAppendResult* result = GetCurrentResult()) {
      result->AddWarningFromText("WARNING_IMPORT_INGORED_EXTRA_TIMESERIES_IN_FILE");
    }
  }
  // Tests the status passed in, not the result's, which the added warning may have changed. A
  // successful import without datasets still returns false.
  return imported && datasetCount > 0;
}

void CProgressReporterAppendFiles::SetCurrentImportMissing(const std::string& filePath) {
  ReportStatus("Failed to open or import '" + filePath + "' and function failed to return result pointer.");
  if (CAppendResult* result = GetCurrentResult()) {
    result->SetErrorFromText("ERROR_IMPORT_UNKNOWN");
  }
}

// A receiver that has gone and one that cannot review settings both end in a null reviewer, hence
// in cancel. The locked pointer keeps the receiver alive while the question is open.
int CProgressReporterAppendFiles::AskUser(aeolyx_engine_lib::SAppendSettingsQuery& query) const {
  const std::shared_ptr<ICallbackReceiver> receiver = m_pReceiver.lock();
  auto* reviewer = dynamic_cast<IAppendCallback*>(receiver.get());
  return reviewer != nullptr ? reviewer->ReviewAppendSettings(query) : IAppendCallback::CANCEL_APPEND;
}

CProgressReporterAppendFiles::SummaryRows CProgressReporterAppendFiles::GetCurrentSummary() const {
  if (m_nCurrentFile >= m_results.m_aFileResults.size()) {
    return {};
  }
  const CAppendResult& result = m_results.m_aFileResults[m_nCurrentFile];
  std::string message;
  // A failed file shows its error even if warnings were gathered before it failed.
  if (result.m_eStatus == aeolyx_engine_lib::RESULT_STATUS_FAILED) {
    message = result.m_sErrorKey;
  } else if (!result.m_aWarnings.empty()) {
    message = result.m_aWarnings.front().m_sKey;
  }
  // A negative count means unknown and leaves the cell empty; zero is a known count and is passed
  // on.
  const std::string steps = result.m_nTimeSteps >= 0 ? utilities::IntToString(result.m_nTimeSteps, true, false) : "";
  return {{aeolyx_engine_lib::GetUserPreferences().GetTaskOutcomeName(result.m_eStatus), message, steps}};
}

// The summary must precede the increment, because GetCurrentSummary reads the current index.
void CProgressReporterAppendFiles::NextFile() {
  if (const std::shared_ptr<ICallbackReceiver> receiver = m_pReceiver.lock()) {
    receiver->ReportItemSummary(GetCurrentSummary());
  }
  ++m_nCurrentFile;
  // After the last file the index equals the file count and no result is added, so there is no
  // current result. The step below is still counted, so three files give three steps.
  if (m_nCurrentFile < m_files.size()) {
    const CAppendResult& added = m_results.m_aFileResults.emplace_back(m_files[m_nCurrentFile].m_sFilePath);
    m_results.m_bMasterChanged = m_results.m_bMasterChanged || added.m_bMasterChanged;
  }
  m_task.Step();
}

// Without a receiver the text is dropped silently.
void CProgressReporterAppendFiles::ReportStatus(const std::string& text) const {
  if (const std::shared_ptr<ICallbackReceiver> receiver = m_pReceiver.lock()) {
    receiver->SetStatusText(text, false);
  }
}

}  // namespace callbacks
