#pragma once
// The program's one document: it owns the open workbook and is the only
// place where files enter it (opening a workbook or a measurement file,
// adding files as new datasets, appending files to a dataset) and where it
// is saved. Its modified state is the workbook's own. It reports through
// the program's windows when it has them (IDocumentWindows); in the
// command-line mode and in tests it has none and shows nothing.

#include <memory>
#include <string>
#include <vector>

#include "app/document_windows.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
class CWorkbookResultsAddData;
class CWorkbookSettingsAddData;
}  // namespace aeolyx_engine_lib

class CAeolyteApp;

class CAeolyteDoc {
 public:
  // `windows` may be null (no window: nothing is shown or asked) and must
  // outlive the document.
  explicit CAeolyteDoc(CAeolyteApp& app, IDocumentWindows* windows = nullptr);
  CAeolyteDoc(const CAeolyteDoc&) = delete;
  CAeolyteDoc& operator=(const CAeolyteDoc&) = delete;
  ~CAeolyteDoc();

  // The windows from now on (null: none); they must outlive the document
  // or be replaced before they go.
  void SetWindows(IDocumentWindows* windows) { m_pWindows = windows; }

  // File > New: an empty workbook without a path.
  bool OnNewDocument();
  // Opens one file (a workbook or a measurement file) in place of the
  // workbook. A missing file or a folder is reported ("Could not find the
  // file: `...`") and nothing changes; otherwise true when the file replaced
  // the workbook (OpenFiles).
  bool OnOpenDocument(const std::string& path);
  // As the document template opens a file: OnOpenDocument, then the path
  // (on the recent-file list when asked) and UpdatePathForConvertedFile.
  // False, with the path unchanged, when the open failed.
  bool OpenDocumentFile(const std::string& path, bool addToRecentFiles);
  // After an open: a workbook file converted from an older version on
  // loading is saved later under GetConvertedWorkbookPath, which becomes the
  // document's path (put on the recent-file list when that file exists
  // already). True when the path changed.
  bool UpdatePathForConvertedFile(const std::string& path);
  // Chooses the path (through the save dialog where needed) and writes.
  // `newPath` empty: a save-as. `replace`: the written file becomes the
  // document's path; otherwise a copy is saved.
  bool DoSave(const std::string& newPath, bool replace);
  // Writes the workbook file; failures are reported with the catalogue's
  // sentences. On success the saved state is recorded.
  bool OnSaveDocument(const std::string& path);

  // Before the workbook is replaced or the program ends: a modified
  // workbook asks "Save changes to ...?"; Yes saves (as File > Save does),
  // No goes on without saving. False when the user cancelled or the save
  // failed: nothing may replace the workbook then.
  bool SaveModified();

  // The framework's events about the document; only the one after an open
  // is handled: a converted workbook gets its new name.
  enum class EDocumentEvent { OnAfterNewDocument = 0, OnAfterOpenDocument = 1, OnAfterSaveDocument = 2 };
  void OnDocumentEvent(EDocumentEvent event);

  // The workbook's modified state, whatever SetModifiedFlag stored; File >
  // Save is enabled exactly then (OnUpdateFileSave).
  bool IsModified() const { return m_workbook.IsModified(); }
  bool OnUpdateFileSave() const { return IsModified(); }
  // Kept for the framework's callers only: the workbook knows its changes.
  void SetModifiedFlag(bool modified) { m_bModifiedFlag = modified; }

  // Puts the files into the workbook as the request says; true when the
  // outcome is "success" or "success with warning"; an open is OpenFiles.
  bool AddFiles(EAddFilesRequest request, const std::vector<std::string>& paths, const std::string& target);
  // An open: the files are read into a workbook of their own, which
  // replaces the document's once it holds a dataset; true then. A failed or
  // cancelled open leaves the workbook as it was. `succeeded`, when given,
  // tells whether the outcome was "success" or "success with warning".
  bool OpenFiles(const std::vector<std::string>& paths, bool* succeeded = nullptr);
  // Empties the workbook and tells the windows.
  void ResetWorkbook();

  // The explorer's changes of the dataset list, each through one workbook
  // changer that reports to the main frame's status updater; the frame's
  // status text is cleared afterwards. The callers tell the windows.
  // Each ID in order; true when any was removed.
  bool RemoveDatasets(const std::vector<std::string>& datasetIDs);
  // The first dataset of the ID changes places with its neighbour; false
  // for an empty or unknown ID and at the end of the list.
  bool MoveDatasetUp(const std::string& datasetID);
  bool MoveDatasetDown(const std::string& datasetID);
  // The datasets go together to the target's place (IWorkbookChanger::
  // MoveDatasets); false for no IDs or no target.
  bool MoveDatasets(const std::vector<std::string>& datasetIDs, const std::string& targetID);
  // A dropped flag segments file: the flags it defines are added to the
  // frame of the dataset it names (when that frame lacks them), then its
  // instructions are applied there as one revision. A file that cannot be
  // read ("Failed to parse flag segments XML file.") or names no dataset of
  // the workbook ("XML file did not specify a dataset in this workbook.")
  // is reported and gives false; otherwise true when the dataset changed.
  bool ApplyFlagSegmentsFile(const std::string& path);
  // A dropped IEA Task 43 JSON file: each dataset of the document takes the
  // column configuration and calibration of the file's measurement location
  // at its position. False, after showing the most severe error's detail,
  // when the file cannot be read or changes nothing.
  bool ApplyTask43File(const std::string& path);

  // The add-data settings of the files: their list, the text-import file
  // names of the first one, the time-series options the user is taken to
  // have set (sorted out-of-order stamps, averaged repeated stamps, at most
  // 1825 days of 10-minute steps missing and no gap above 1825 days), then
  // the user's converter programs.
  aeolyx_engine_lib::CWorkbookSettingsAddData MakeAddDataSettings(const std::vector<std::string>& paths) const;

  // The framework's path and title. SetPathName with `addToRecentFiles`
  // puts the path on the recent-file list.
  const std::string& GetPathName() const { return m_strPathName; }
  const std::string& GetTitle() const { return m_strTitle; }
  void SetPathName(const std::string& path, bool addToRecentFiles);
  // The main window shows the new title.
  void SetTitle(const std::string& title);

  aeolyx_engine_lib::CWorkbook& GetWorkbook() { return m_workbook; }
  const aeolyx_engine_lib::CWorkbook& GetWorkbook() const { return m_workbook; }
  // The outcome of the last request that put files into the workbook (the
  // error and warnings of each file); null before the first.
  const std::shared_ptr<aeolyx_engine_lib::CWorkbookResultsAddData>& GetLastAddDataResults() const {
    return m_pLastAddDataResults;
  }
  // Whether that request ended by the user's cancel (Cancel in Configure
  // Dataset, say) rather than by a failure.
  bool WasLastOpenCancelled() const;

 private:
  // AddFiles into the given workbook: the document's, or the one an open
  // reads into.
  bool AddFilesTo(aeolyx_engine_lib::CWorkbook& workbook, EAddFilesRequest request,
                  const std::vector<std::string>& paths, const std::string& target);
  // Runs the request through the engine; with a status window the windows
  // are told the outcome.
  std::shared_ptr<aeolyx_engine_lib::CWorkbookResultsAddData> RunAddData(
      aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CWorkbookSettingsAddData& settings,
      const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
  // Fills the settings from the data-destination dialog; false when the
  // user chose no destination.
  bool AskDataDestination(const aeolyx_engine_lib::CWorkbook& workbook, EAddFilesRequest request,
                          aeolyx_engine_lib::CWorkbookSettingsAddData& settings);
  // Copies the append options of the target's frame, or the defaults with
  // the user's choice for overlapping time-series data.
  void SetAppendOptions(aeolyx_engine_lib::CWorkbookSettingsAddData& settings) const;
  void RecordSavedState();
  // Moves the dataset one place towards the front or the end.
  bool MoveDatasetOnePlace(const std::string& datasetID, bool up);
  std::shared_ptr<callbacks::ICallbackReceiver> GetFrameStatusUpdater() const;
  void ShowFrameStatusText(const std::string& text);
  void ShowMessageBox(const std::string& text, EMessageIcon icon);

  CAeolyteApp& m_app;
  IDocumentWindows* m_pWindows;  // never owned; null without windows
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::string m_strPathName;
  std::string m_strTitle;
  std::shared_ptr<aeolyx_engine_lib::CWorkbookResultsAddData> m_pLastAddDataResults;
  bool m_bModifiedFlag = false;
};
