#pragma once
// The document's windows in a start with a window: the main frame's status
// text and status updater, the splash and status pop-ups over the main
// window, the questions through the application's prompts, the
// data-destination dialog, and the panes' reaction when the workbook is
// emptied.

#include <memory>

#include "app/document_windows.h"

class CDlgSplash;
class CMainFrame;
class QWidget;

namespace ui {
class CDlgStatusAppend;
}

// The splash window of an open or add over the parent (on the screen
// without one), shown and in front; while the program's start-up has not
// completed it also has a button of its own in the taskbar.
std::shared_ptr<CDlgSplash> CreateSplashStatus(QWidget* pParent);

class CMainFrameDocumentWindows final : public IDocumentWindows {
 public:
  // The frame must outlive the object.
  explicit CMainFrameDocumentWindows(CMainFrame& frame) : m_frame(frame) {}

  void ShowFrameStatusText(const std::string& text) override;
  void ShowMessageBox(const std::string& text, EMessageIcon icon) override;
  EMessageAnswer AskYesNoCancel(const std::string& text) override;
  // The frame's title follows the document's.
  void OnTitleChanged(const std::string& title) override;
  void PostDatasetListChanged() override;
  std::shared_ptr<callbacks::ICallbackReceiver> CreateStatusWindow(bool forAppend) override;
  std::shared_ptr<callbacks::ICallbackReceiver> CreateSaveStatusPopUp() override;
  std::optional<std::string> PromptForSavePath(const std::string& proposedPath, bool saveCopy) override;
  SDataDestination AskDataDestination(const aeolyx_engine_lib::CWorkbook& workbook, EAddFilesRequest request,
                                      const std::vector<std::string>& files) override;
  void OnWorkbookReset() override;
  void OnFlagsKeptUnderNewIDs(const std::vector<std::pair<std::string, std::string>>& keptIDs) override;
  std::shared_ptr<callbacks::ICallbackReceiver> GetFrameStatusUpdater() override;

 private:
  CMainFrame& m_frame;
  // The last append's status window, kept after its append so that the
  // user reads and exports its list and closes it with its own button.
  std::shared_ptr<ui::CDlgStatusAppend> m_pLastAppendStatus;
};
