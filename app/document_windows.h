#pragma once
// What the document shows and asks through the program's windows: the
// main frame's status text, message boxes, the status windows of long
// work, the save dialog, the data-destination dialog and the refresh of
// the explorer and the analysis panes. The window layer implements it; the
// command-line mode and tests run the document without it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {
class CWorkbook;
}

// The kinds of CAeolyteDoc::AddFiles.
enum class EAddFilesRequest : std::int32_t {
  AskDestination = 1,   // the user chooses in the data-destination dialog
  Open = 2,             // empty the workbook, then open the files
  Add = 3,              // add them as new datasets
  AppendToDataset = 4,  // append them to the named dataset
};

enum class EMessageIcon { Information, Warning };
enum class EMessageAnswer { Yes, No, Cancel };

// The choice made in the data-destination dialog: mode 2 (a new dataset
// per file) or 1 (into the target, or one new dataset when it is empty).
struct SDataDestination {
  bool m_bChosen = false;
  std::int32_t m_iMode = 0;
  std::string m_idTargetDataset;
};

class IDocumentWindows {
 public:
  virtual ~IDocumentWindows();

  // The main frame's information text; an empty text clears it.
  virtual void ShowFrameStatusText(const std::string& text) = 0;
  virtual void ShowMessageBox(const std::string& text, EMessageIcon icon) = 0;
  // A question with Yes, No and Cancel; closing the box cancels.
  virtual EMessageAnswer AskYesNoCancel(const std::string& text) = 0;
  // The document's title changed: the main window shows it.
  virtual void OnTitleChanged(const std::string& title) = 0;
  // Posts the dataset-list message to the main window.
  virtual void PostDatasetListChanged() = 0;
  // The status window of an open, add or append over the main window: the
  // append status window for an append, the splash window otherwise.
  virtual std::shared_ptr<callbacks::ICallbackReceiver> CreateStatusWindow(bool forAppend) = 0;
  // The status pop-up of a save ("SaveWorkbook").
  virtual std::shared_ptr<callbacks::ICallbackReceiver> CreateSaveStatusPopUp() = 0;
  // The save dialog with the proposed name; none when the user cancels.
  virtual std::optional<std::string> PromptForSavePath(const std::string& proposedPath, bool saveCopy) = 0;
  virtual SDataDestination AskDataDestination(const aeolyx_engine_lib::CWorkbook& workbook, EAddFilesRequest request,
                                              const std::vector<std::string>& files) = 0;
  // After the workbook was emptied: the explorer list is refilled and every
  // analysis pane reacts to the change.
  virtual void OnWorkbookReset() = 0;
  // After data arrived whose flags were kept under new IDs, each given as
  // (the workbook's ID, the kept ID): the open windows' filters that name
  // the first take in the second's steps too.
  virtual void OnFlagsKeptUnderNewIDs(const std::vector<std::pair<std::string, std::string>>& keptIDs) = 0;
  // The main frame's receiver of status texts and progress, which the
  // changes of the dataset list report to.
  virtual std::shared_ptr<callbacks::ICallbackReceiver> GetFrameStatusUpdater() = 0;
};
