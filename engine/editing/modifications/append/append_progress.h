#pragma once
// Progress of an append of several files: walks the file list, keeps one
// result per file, sums each finished file up for the receiver and asks the
// user what to do with a file that cannot be appended as it stands.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/append/append_result.h"
#include "engine/model/append/append_settings.h"

namespace aeolyx_engine_lib {

// The name of the progress task of an append; the append status window
// recognises the task by it.
inline constexpr const char* AppendTaskName = "Appending files";

class CDataFrame;
class CDataset;

// The question put to the user about one file; the answer may change the
// settings and the two switches.
struct SAppendSettingsQuery {
  const CDataFrame* m_pAppendedDataFrame = nullptr;
  const CDataset* m_pMasterDataset = nullptr;
  const CAppendResult* m_pFileResult = nullptr;  // with the conflicts found so far
  std::int64_t m_nRemainingFiles = 0;            // files after this one
  std::string m_sFilePath;
  SAeolyxAppendSettings m_appendSettings;
  bool m_bApplyToRemainingFiles = false;
  bool m_bStoreAsDatasetDefaults = false;
};

}  // namespace aeolyx_engine_lib

namespace callbacks {

// A receiver that reviews append settings (the append status window).
class IAppendCallback : public ICallbackReceiver {
 public:
  enum EAnswer : int { RETRY_WITH_SETTINGS = 1, CANCEL_APPEND = 3, SKIP_FILE = 4 };
  // 1: append again with the settings in the query; 3: cancel the append;
  // 4: skip the file; anything else: stop asking about this file.
  virtual int ReviewAppendSettings(aeolyx_engine_lib::SAppendSettingsQuery& query) = 0;
};

class CProgressReporterAppendFiles {
 public:
  using SummaryRows = std::vector<std::array<std::string, 3>>;

  // Registers the task AppendTaskName with one step per file path.
  CProgressReporterAppendFiles(const std::weak_ptr<ICallbackReceiver>& receiver,
                               const std::vector<aeolyx_engine_lib::SFileNameWithAppendSettings>& files,
                               aeolyx_engine_lib::CAppendFileResultList& results);
  CProgressReporterAppendFiles(const CProgressReporterAppendFiles&) = delete;
  CProgressReporterAppendFiles& operator=(const CProgressReporterAppendFiles&) = delete;
  virtual ~CProgressReporterAppendFiles();

  // The first file becomes current, with a new result named by its path.
  void Begin();
  std::uint64_t GetCurrentFileIndex() const { return m_nCurrentFile; }
  // The current file's result; null when it has none.
  aeolyx_engine_lib::CAppendResult* GetCurrentResult();

  // Files the import of the current file under its result: status and file
  // name; at status 5 the error, at status 2 the import's warnings in place
  // of the result's.
  void SetCurrentImportResult(aeolyx_engine_lib::EResultStatus status, const std::string& filePath,
                              const std::string& errorKey, const std::string& errorDetail,
                              const std::vector<aeolyx_engine_lib::SErrorOrWarningMessage>& warnings);
  // The whole import step of a file: the import's outcome as above and,
  // whatever its status, a warning (and a status text) when datasets beyond
  // the first were dropped. True when the file goes on to be appended:
  // the import succeeded and gave a dataset.
  bool TakeImportResult(aeolyx_engine_lib::EResultStatus status, const std::string& filePath,
                        const std::string& errorKey, const std::string& errorDetail,
                        const std::vector<aeolyx_engine_lib::SErrorOrWarningMessage>& warnings,
                        std::size_t datasetCount);
  // The import gave no result at all: "ERROR_IMPORT_UNKNOWN".
  void SetCurrentImportMissing(const std::string& filePath);

  // The reviewing receiver's answer; 3 (cancel) without one.
  int AskUser(aeolyx_engine_lib::SAppendSettingsQuery& query) const;
  // One row for the current file: its status text, its error key (failed)
  // or first warning key, and its time steps with digit grouping (empty
  // when unknown). No row without a current result.
  SummaryRows GetCurrentSummary() const;
  // Sums the current file up for the receiver, moves to the next file (with
  // a new result named by its path) and counts a step.
  void NextFile();

 private:
  void ReportStatus(const std::string& text) const;

  std::weak_ptr<ICallbackReceiver> m_pReceiver;
  CProgressTask m_task;
  std::uint64_t m_nCurrentFile = 0;
  const std::vector<aeolyx_engine_lib::SFileNameWithAppendSettings>& m_files;
  aeolyx_engine_lib::CAppendFileResultList& m_results;
};

}  // namespace callbacks
