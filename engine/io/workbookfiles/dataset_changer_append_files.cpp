// The runner of the append of files (kind 100015): each file is read into
// a workbook of its own, as an import reads it, and appended to the frame.
// It lives with the readers of files; the append itself is the editing
// layer's (dataset_changer_append.cpp).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/append/append_progress.h"
#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/append/append_links.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "platform/debug_output.h"

namespace aeolyx_engine_lib {
namespace {

// The master frame as it was before one file's append; put back when that
// file ends failed or skipped, so that a failed file leaves nothing behind
// even when earlier files were appended.
class CFrameCheckpoint {
 public:
  explicit CFrameCheckpoint(const CDataFrame& frame) : m_abBytes(WriteSnapshot(frame, true)) {}

  void Restore(CDataFrame& frame) const {
    CDataFrame restored(frame.GetDataset());
    ReadSnapshot(m_abBytes, restored);
    frame.Clear();
    frame.TakeContentsFrom(restored);
    frame.UpdateAutomaticColumnNames();
  }

 private:
  std::vector<std::uint8_t> m_abBytes;
};

}  // namespace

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

  std::vector<SFileNameWithAppendSettings>& files = append->m_aFiles;
  callbacks::CProgressReporterAppendFiles reporter(GetReceiver(), files, *results);
  reporter.Begin();
  bool cancelledByUser = false;
  {
    CDataFrameChangerComplete master(frame);
    master.SetCallbackReceiver(GetReceiver());
    cancelledByUser = !AppendEachFile(*append, frame, master, reporter);
  }
  RecalculateStaleColumns(frame);
  if (cancelledByUser || IsCancelled()) {
    results->SetCancelled();
    if (cancelledByUser) {
      return results;
    }
  }
  for (const CAppendResult& result : results->m_aFileResults) {
    results->m_bMasterChanged = results->m_bMasterChanged || result.m_bMasterChanged;
    results->m_bDatabaseDisconnect = results->m_bDatabaseDisconnect || result.m_bExceedsDatabasePermissions;
  }
  return results;
}

bool CDatasetChanger::AppendEachFile(CModSettingsAppend& append, CDataFrame& frame, CDataFrameChangerComplete& master,
                                     callbacks::CProgressReporterAppendFiles& reporter) {
  std::vector<SFileNameWithAppendSettings>& files = append.m_aFiles;
  bool firstFile = true;
  while (reporter.GetCurrentFileIndex() < files.size()) {
    if (IsCancelled()) {
      break;
    }
    const std::size_t index = reporter.GetCurrentFileIndex();
    CWorkbook temporary;
    CWorkbookChangerImport importer(temporary, GetReceiver());
    CDataFrame* source = nullptr;
    if (ImportFileForAppend(reporter, importer, append, temporary)) {
      CDataset* dataset = temporary.GetAllDatasets().front();
      source = dataset->m_pDataFrame.get();
      source->GetSpy().StopBackgroundWork();
      temporary.GetSpy().ResetCache();
      for (CDataset* each : temporary.GetAllDatasets()) {
        each->m_pDataFrame->ClearCache(0);
      }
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
          if (!checkpoint) {
            checkpoint.emplace(frame);
          }
          if (AppendImportedDataFrame(files[index].m_appendSettings, master, *source, *reporter.GetCurrentResult())) {
            break;
          }
        }
        if (const std::shared_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver().lock()) {
          receiver->ReportItemSummary(reporter.GetCurrentSummary());
        }
        firstFile = false;
        SAppendSettingsQuery query;
        query.m_pAppendedDataFrame = source;
        query.m_pMasterDataset = m_pDataset;
        query.m_pFileResult = reporter.GetCurrentResult();
        query.m_nRemainingFiles = static_cast<std::int64_t>(files.size() - index - 1);
        query.m_sFilePath = files[index].m_sFilePath;
        query.m_appendSettings = files[index].m_appendSettings;
        const int answer = reporter.AskUser(query);
        if (answer == callbacks::IAppendCallback::RETRY_WITH_SETTINGS) {
          const std::size_t last = query.m_bApplyToRemainingFiles ? files.size() : index + 1;
          for (std::size_t i = index; i < last; ++i) {
            query.m_appendSettings.CopyToIfDifferent(files[i].m_appendSettings);
          }
          if (query.m_bStoreAsDatasetDefaults) {
            if (!frame.GetAppendSettings()) {
              frame.GetAppendSettingsForWriting(WriteKey()) = std::make_unique<SAeolyxAppendSettings>();
            }
            query.m_appendSettings.CopyToIfDifferent(*frame.GetAppendSettingsForWriting(WriteKey()));
          }
          AppendColumnLinksAutomatically(*source, &frame, files[index].m_appendSettings, 0);
          continue;
        }
        if (answer == callbacks::IAppendCallback::CANCEL_APPEND) {
          RequestCancel();
          return false;
        }
        // A file left without being appended is reported as skipped, not
        // as appended.
        if (answer == callbacks::IAppendCallback::SKIP_FILE || !attempted) {
          reporter.GetCurrentResult()->m_eStatus = RESULT_STATUS_SKIPPED;
        }
        break;
      }
      const EResultStatus status = reporter.GetCurrentResult()->m_eStatus;
      if (checkpoint && (status == RESULT_STATUS_FAILED || status == RESULT_STATUS_SKIPPED)) {
        checkpoint->Restore(frame);
      }
    }
    reporter.NextFile();
  }
  return true;
}

bool CDatasetChanger::ImportFileForAppend(callbacks::CProgressReporterAppendFiles& reporter,
                                          CWorkbookChangerImport& importer, CModSettingsAppend& settings,
                                          CWorkbook& into) {
  importer.SetCallbackReceiver(GetReceiver());
  CTextFileReadSettings fileSettings = settings.m_textImportSettings;
  const std::size_t index = reporter.GetCurrentFileIndex();
  std::string path = fileSettings.m_sFilePath;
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
  if (status == RESULT_STATUS_SUCCESS || status == RESULT_STATUS_SUCCESS_WITH_WARNINGS) {
    // A converter set up for one file serves the next ones.
    settings.m_textImportSettings.CopyConverterSettingsFrom(imported->m_textFileReadSettings);
  }
  return appendable;
}

}  // namespace aeolyx_engine_lib
