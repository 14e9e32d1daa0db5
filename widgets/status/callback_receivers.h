#pragma once
// Receivers of the user interface that have no window of their own, the
// log writer that the receivers of the user interface share, and the pump
// with which they keep windows responsive.

#include <memory>
#include <string>

#include <QPointer>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/file_import_wizard_callback.h"

class QStatusBar;
class QWidget;

namespace utilities {

// Dispatches at most 100 of the messages waiting for the calling
// (user-interface) thread, and what else waits there, then returns.
void PumpMessages();

}  // namespace utilities

namespace ui {

// While an operation runs on the user-interface thread, its status window
// keeps the program painted: at each progress report the waiting messages
// are pumped, letting through only the status window's own input (its
// Cancel) and painting, so that no command starts inside the operation and
// changes what it works on; then what changed in the status window is
// painted at once (the bar when its value moved), not its whole picture.
void PumpForStatusWindow(QWidget& statusWindow);

// The log text as the receivers of the user interface write it: on a line
// of its own unless it brings its own line break or indentation.
std::string MakeLogLine(const std::string& text);

// Shows nothing: collects errors, writes status texts to its log when one
// is open, and shows a message box when the engine asks for one. Lives for
// one operation; no progress task ever registers with it.
struct SInvisibleLogger final : public callbacks::ICallbackReceiver {
  static std::shared_ptr<SInvisibleLogger> Create();

  void SetStatusText(const std::string& text, bool flag) override;
  std::thread::id GetOwnerThreadId() const override { return {}; }
  void WriteToLog(const std::string& text) override;
  bool ShowMessage(const std::string& text) override;
};

// Shows status texts in the main frame's status bar, in place of its panes
// while the text is not empty, and pumps messages after each one. While it
// pumps, user input and commands wait, so that nothing starts inside the
// operation it reports on; painting goes through. Only for operations on
// the user-interface thread; no progress task registers with it.
class CStatusUpdater final : public callbacks::ICallbackReceiver, public callbacks::IFileImportWizardCallback {
 public:
  // The status bar is not owned; it may be null, or go before the updater.
  explicit CStatusUpdater(QStatusBar* pStatusBar);

  void SetStatusText(const std::string& text, bool flag) override;
  std::thread::id GetOwnerThreadId() const override { return {}; }

  // Whenever the program installed its wizard.
  bool IsImportWizardAvailable() const override;
  bool RunImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& handler,
                       aeolyx_engine_lib::CTextFileReadSettings& settings,
                       std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                       std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) override;

 private:
  QPointer<QStatusBar> m_pStatusBar;
};

}  // namespace ui
