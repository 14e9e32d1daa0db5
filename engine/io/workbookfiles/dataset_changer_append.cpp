// The two append modifications of the dataset changer: files read and
// appended one after the other, and a frame already in memory appended.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/discrepancy_list.h"
#include "engine/foundation/path_texts.h"
#include "engine/model/append_links.h"
#include "engine/editing/modifications/append_progress.h"
#include "engine/model/data_frame.h"
#include "engine/editing/changers/dataset_changer.h"
#include "engine/editing/modifications/mod_results_append_files.h"
#include "engine/editing/modifications/mod_settings_append.h"
#include "engine/model/revision.h"
#include "engine/model/data_column.h"
#include "engine/editing/changers/data_frame_append.h"
#include "engine/model/dataset.h"
#include "engine/model/workbook.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "platform/debug_output.h"

namespace aeolyx_engine_lib {
namespace {

// Naming modes up to this one name a column by its label when it has one.
constexpr std::uint64_t kLastLabelNamingMode = 7;

// Without a database link everything is permitted; with one, the link's own array replaces the
// whole set.
DatabasePermissions GetPermissions(const CDataset& dataset) {
  DatabasePermissions permissions;
  permissions.fill(true);
  if (dataset.m_pDatabaseLink) {
    permissions = dataset.m_pDatabaseLink->m_abDatabasePermissions;
  }
  return permissions;
}

// With a label present, mode 7 gives the label and mode 8 the column ID. A missing or empty label
// gives the ID in either mode.
std::string GetColumnName(const CDataColumn& column, std::uint64_t namingMode) {
  const auto& texts = column.m_properties.m_mapTextProperties;
  const auto label = texts.find(CDataColumn::ALTERNATIVE_NAME);
  if (namingMode <= kLastLabelNamingMode && label != texts.end() && !label->second.empty()) {
    return label->second;
  }
  return column.m_idColumn;
}

// The master frame as it was before one file's append; put back when that
// file ends failed or skipped, so that a failed file leaves nothing behind
// even when earlier files were appended.
class CFrameCheckpoint {
 public:
  // Holds the whole frame as bytes, so later changes to the frame do not reach it, at the cost of
  // a full copy in memory.
  explicit CFrameCheckpoint(const CDataFrame& frame) : m_abBytes(WriteSnapshot(frame, true)) {}

  // The snapshot is read into a separate frame first: if reading throws, the master has not been
  // cleared yet. Only the contents are exchanged, so the appender's reference to the frame stays
  // valid.
  void Restore(CDataFrame& frame) const {
    CDataFrame restored(frame.m_pDataset);
    ReadSnapshot(m_abBytes, restored);
    frame.Clear();
    frame.TakeContentsFrom(restored);
    frame.UpdateAutomaticColumnNames();
  }

 private:
  std::vector<std::uint8_t> m_abBytes;
};

}  // namespace

// Imports each file into a temporary workbook, appends its first dataset to the frame and asks the
// user when needed. A file goes round the inner loop until its append needs no more questions or
// the user stops retrying; then a failed or skipped one is undone from its checkpoint.
std::shared_ptr<IModResults> CDatasetChanger::AppendFiles(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsAppendFiles>();
  if (GetReceiver().expired()) {
    platform::WriteDebugOutput("No callback to attempt append process - cancelling process.\n");
    results->SetCancelled();
    return results;
  }
  auto* append = dynamic_cast<CModSettingsAppend*>(&settings);
  if (append == nullptr) {
    ReportStatus("Failed to create CModSettingsAppend");
    results->SetErrorOnLastFile("ERROR_APPEND_PROCESS_FAILED");
    return results;
  }
  ReportStatus("Appending data...");
  if (append->m_aFiles.empty()) {
    ReportStatus("No files to append");
    results->SetErrorOnLastFile("ERROR_APPEND_NO_FILES");
    return results;
  }

  // Refers to the caller's own list, so settings the user changes along the way stay in the
  // modification.
  std::vector<SFileNameWithAppendSettings>& files = append->m_aFiles;
  callbacks::CProgressReporterAppendFiles reporter(GetReceiver(), files, *results);
  reporter.Begin();
  // One appender serves all files, and each is appended to the frame as the earlier ones left it.
  CDataFrameAppender appender(frame, GetReceiver());
  bool firstFile = true;
  while (reporter.GetCurrentFileIndex() < files.size()) {
    // Cancelling between files leaves the remaining ones unread; the results are marked cancelled
    // after the loop.
    if (IsCancelled()) {
      break;
    }
    const std::size_t index = reporter.GetCurrentFileIndex();
    // Owns the imported data for this turn of the loop only, so source must not be kept beyond it.
    // The importer is declared later and is therefore destroyed before the workbook it refers to.
    CWorkbook temporary;
    CWorkbookChangerImport importer(temporary, GetReceiver());
    CDataFrame* source = nullptr;
    if (ImportFileForAppend(reporter, importer, *append, temporary)) {
      CDataset* dataset = temporary.GetAllDatasets().front();
      source = dataset->m_pDataFrame.get();
      source->GetSpy().StopBackgroundWork();
      temporary.GetSpy().ResetCache();
      for (CDataset* each : temporary.GetAllDatasets()) {
        each->m_pDataFrame->ClearCache(0);
      }
      // A later file is tried before any question, so its column links must exist by now. The
      // first file gets its links after the user's answer, below.
      if (!firstFile) {
        AppendColumnLinksAutomatically(*source, &frame, files[index].m_appendSettings, 0);
      }
    }
    CAppendResult* result = reporter.GetCurrentResult();
    if (source != nullptr && result != nullptr) {
      std::optional<CFrameCheckpoint> checkpoint;  // taken before the first attempt
      // The first file is put to the user before it is appended, so that
      // the settings can be confirmed; later files only when their append
      // leaves conflicts.
      bool attempted = false;
      for (;;) {
        if (!firstFile) {
          attempted = true;
          // Taken once per file: a retry must not replace it with a frame that an earlier attempt
          // may have changed.
          if (!checkpoint) {
            checkpoint.emplace(frame);
          }
          // True means that there is nothing to ask, not that the append succeeded; a failure is
          // told by the result's status.
          if (AppendImportedDataFrame(files[index].m_appendSettings, appender, *source, *reporter.GetCurrentResult())) {
            break;
          }
        }
        if (const std::shared_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver().lock()) {
          receiver->ReportItemSummary(reporter.GetCurrentSummary());
        }
        // Stays set while files cannot be imported, so the question before appending goes to the
        // first file that can be read, not necessarily the first in the list.
        firstFile = false;
        SAppendSettingsQuery query;
        query.m_pAppendedDataFrame = source;
        query.m_pMasterDataset = m_pDataset;
        query.m_pFileResult = reporter.GetCurrentResult();
        // With three files, the first (index 0) leaves 2 and the last leaves 0.
        query.m_nRemainingFiles = static_cast<std::int64_t>(files.size() - index - 1);
        query.m_sFilePath = files[index].m_sFilePath;
        query.m_appendSettings = files[index].m_appendSettings;
        const int answer = reporter.AskUser(query);
        if (answer == callbacks::IAppendCallback::RETRY_WITH_SETTINGS) {
          // With five files and index 1, applying to the remaining files covers 1 to 4, otherwise
          // just 1. Files already handled keep their settings.
          const std::size_t last = query.m_bApplyToRemainingFiles ? files.size() : index + 1;
          for (std::size_t i = index; i < last; ++i) {
            query.m_appendSettings.CopyToIfDifferent(files[i].m_appendSettings);
          }
          if (query.m_bStoreAsDatasetDefaults) {
            if (!frame.m_pAppendSettings) {
              frame.m_pAppendSettings = std::make_unique<SAeolyxAppendSettings>();
            }
            query.m_appendSettings.CopyToIfDifferent(*frame.m_pAppendSettings);
          }
          // The links are made again under the changed settings before the next attempt. As
          // firstFile is now false, that pass does append.
          AppendColumnLinksAutomatically(*source, &frame, files[index].m_appendSettings, 0);
          continue;
        }
        if (answer == callbacks::IAppendCallback::CANCEL_APPEND) {
          RequestCancel();
          results->SetCancelled();
          return results;
        }
        // A file left without being appended is reported as skipped, not
        // as appended.
        if (answer == callbacks::IAppendCallback::SKIP_FILE || !attempted) {
          reporter.GetCurrentResult()->m_eStatus = RESULT_STATUS_SKIPPED;
        }
        break;
      }
      // After an attempt, an answer other than retry, cancel or skip leaves the status as the
      // append set it, so a file with open conflicts is kept unless it failed.
      const EResultStatus status = reporter.GetCurrentResult()->m_eStatus;
      // There is no checkpoint if the file was never attempted, and then there is nothing to put
      // back.
      if (checkpoint && (status == RESULT_STATUS_FAILED || status == RESULT_STATUS_SKIPPED)) {
        checkpoint->Restore(frame);
      }
    }
    // Reached for files that could not be imported too; the loop ends only when the index moves
    // past the last file.
    reporter.NextFile();
  }
  if (IsCancelled()) {
    results->SetCancelled();
  }
  // One file is enough to set either flag for the whole append.
  for (const CAppendResult& result : results->m_aFileResults) {
    results->m_bMasterChanged = results->m_bMasterChanged || result.m_bMasterChanged;
    results->m_bDatabaseDisconnect = results->m_bDatabaseDisconnect || result.m_bExceedsDatabasePermissions;
  }
  return results;
}

// Reads the reporter's current file into the given workbook and returns the reporter's verdict on
// whether it can be appended. The importer's result, its warnings and the number of datasets read
// are handed over for that.
bool CDatasetChanger::ImportFileForAppend(callbacks::CProgressReporterAppendFiles& reporter,
                                          CWorkbookChangerImport& importer, CModSettingsAppend& settings,
                                          CWorkbook& into) {
  importer.SetCallbackReceiver(GetReceiver());
  // A copy, so that one file's path does not end up in the shared settings; only the converter
  // settings are carried back, below.
  CTextFileReadSettings fileSettings = settings.m_textImportSettings;
  const std::size_t index = reporter.GetCurrentFileIndex();
  std::string path = fileSettings.m_sFilePath;
  // Past the end of the list, the path in the import settings is used instead.
  if (index < settings.m_aFiles.size()) {
    path = settings.m_aFiles[index].m_sFilePath;
    fileSettings.m_sFilePath = path;
    fileSettings.m_sOriginalFilePath = path;
  }
  bool readAsWorkbook = false;
  // Appended files are not configured as new datasets are.
  const std::shared_ptr<CModResultsFileImport> imported = importer.ImportFile(true, fileSettings, into, readAsWorkbook);
  if (!imported) {
    reporter.SetCurrentImportMissing(file_functions::GetFileNameFromPath(path));
    FlushLog();
    return false;
  }
  const auto status = static_cast<EResultStatus>(imported->m_iStatus);
  const bool appendable = reporter.TakeImportResult(status, path, imported->m_sErrorKey, imported->m_sErrorDetail,
                                                    imported->m_aWarnings, into.GetAllDatasets().size());
  // Only a successful import passes its converter on, so a failed file does not alter how the next
  // one is read.
  if (status == RESULT_STATUS_SUCCESS || status == RESULT_STATUS_SUCCESS_WITH_WARNINGS) {
    // A converter set up for one file serves the next ones.
    settings.m_textImportSettings.CopyConverterSettingsFrom(imported->m_textFileReadSettings);
  }
  return appendable;
}

// Returns false only when other settings might settle what is left, which makes AppendFiles ask
// the user. Success, cancellation, unresolvable discrepancies and errors all return true.
// Exceptions end here and become an error on the result.
bool CDatasetChanger::AppendImportedDataFrame(SAeolyxAppendSettings& settings, CDataFrameAppender& appender,
                                              const CDataFrame& source, CAppendResult& result) {
  if (IsCancelled()) {
    return true;
  }
  result.m_nTimeSteps = static_cast<std::int32_t>(source.m_nTimeSteps);
  try {
    appender.AppendDataFrame(source, settings, GetPermissions(*m_pDataset), result);
    const CDiscrepancyList& discrepancies = result.m_discrepancies;
    // Different settings cannot help with these, so the user is not asked to retry.
    if (!discrepancies.GetUnresolvable().empty()) {
      return true;
    }
    // Two unresolved discrepancies give 2 and so false. With none unresolved but one column
    // missing a link, the count is 1 if perfect links are required and 0, hence true, if they are
    // not.
    std::size_t problems = discrepancies.GetUnresolved().size();
    if (settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks) {
      problems += discrepancies.GetMissingLinkColumnIDs().size() + discrepancies.GetExtraLinkColumnIDs().size();
    }
    return problems == 0;
  } catch (const std::runtime_error& exception) {
    ReportStatus(std::string("Append process threw error: `") + exception.what() + "`");
  } catch (...) {
    ReportStatus("Append process threw an unknown error");
  }
  // Reached only after an exception. A key set before the throw is more specific and is kept;
  // otherwise the general one makes sure the failure shows.
  if (!result.m_sErrorKey.empty()) {
    return true;
  }
  ReportStatus("Append process failed with no error message");
  result.SetError("ERROR_APPEND_PROCESS_FAILED", std::string());
  return true;
}

// Appends one frame in memory, without questions, retries or a checkpoint. The links are made
// first, then their display texts, then the append.
std::shared_ptr<IModResults> CDatasetChanger::AppendDataFrame(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsAppendFiles>();
  auto* append = dynamic_cast<CModSettingsAppendExistingDataframe*>(&settings);
  if (append == nullptr || append->m_pSourceDataFrame == nullptr) {
    // The key is not in the upper-case form that the text setter takes
    // for an error: set as it is, so that the append is reported failed.
    results->m_aFileResults.emplace_back().SetError("FAILED_TO_CREATE_CModSettingsAppend", std::string());
    return results;
  }
  const CDataFrame& source = *append->m_pSourceDataFrame;
  SAeolyxAppendSettings& appendSettings = append->m_appendSettings;
  std::string status = "Appending `" + source.GetDatasetID() + "` to `" + frame.GetDatasetID() + "`";
  if (!appendSettings.m_sSettingsFilePath.empty()) {
    status += " using settings from `" + appendSettings.m_sSettingsFilePath + "`";
  }
  ReportStatus(status + "...");
  AppendColumnLinksAutomatically(source, &frame, appendSettings, append->m_nLinkOption);
  // A link whose column is not found keeps the text it had. The appended side is named by the link
  // option, the master side by its own match text.
  for (SDataColumnLink& link : appendSettings.m_aLinksInUse) {
    if (const CDataColumn* column = source.FindColumnByID(link.m_idAppendedColumn)) {
      link.m_sAppendedColumnText = GetColumnName(*column, append->m_nLinkOption);
    }
    if (const CDataColumn* column = frame.FindColumnByID(link.m_idMasterColumn)) {
      link.m_sMasterColumnText = column->m_sAppendMatchText;
    }
  }
  CAppendResult result(append->m_sSourceName);
  {
    // The scope destroys the appender before the cancel check and before the result is copied.
    CDataFrameAppender appender(frame, GetReceiver());
    // The return value is not needed, as nobody is asked here; open conflicts stay in the result's
    // discrepancies.
    AppendImportedDataFrame(appendSettings, appender, source, result);
  }
  // A cancelled append returns without a file result, since the local one is added only below.
  if (IsCancelled()) {
    results->SetCancelled();
    return results;
  }
  results->m_aFileResults.push_back(result);
  results->m_bMasterChanged = result.m_bMasterChanged;
  results->m_bDatabaseDisconnect = result.m_bExceedsDatabasePermissions;
  return results;
}

}  // namespace aeolyx_engine_lib
