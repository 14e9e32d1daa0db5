/*
 * Lets an operation that occupies the user-interface thread report its progress while windows
 * still repaint. Status texts go to a log or to the status bar, and the pumping runs under a
 * CPumpRestriction that names the windows whose input may pass. The import wizard's calls are
 * handed on to the installed runner.
 */
#include "widgets/status/callback_receivers.h"

#include <QStatusBar>

#include "engine/foundation/texts/string_utilities.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "widgets/status/import_wizard_runner.h"

namespace utilities {

void PumpMessages() { platform::PumpMessages(100); }

}  // namespace utilities

namespace ui {

void PumpForStatusWindow(QWidget& statusWindow) {
  {
    // The block limits the restriction to the pump; it is lifted before the status window is
    // painted.
    const platform::CPumpRestriction onlyThisWindow({&statusWindow});
    utilities::PumpMessages();
  }
  platform::UpdateWindow(statusWindow);
}

// "done" becomes "\r\ndone", while " done" and "\ndone" stay as they are. A tab does not count as
// indentation, and an empty text gives a bare line break.
std::string MakeLogLine(const std::string& text) {
  if (!text.empty() && (text.front() == '\n' || text.front() == ' ' || text.front() == '\r')) {
    return text;
  }
  return "\r\n" + text;
}

std::shared_ptr<SInvisibleLogger> SInvisibleLogger::Create() { return std::make_shared<SInvisibleLogger>(); }

void SInvisibleLogger::SetStatusText(const std::string& text, bool /*flag*/) { WriteToLog(text); }

void SInvisibleLogger::WriteToLog(const std::string& text) {
  // Empty texts stop here because MakeLogLine would turn them into blank lines.
  if (!HasLogFile() || text.empty()) {
    return;
  }
  // The qualified name calls the base class's writer; without it this method would call itself
  // endlessly.
  callbacks::ICallbackReceiver::WriteToLog(MakeLogLine(text));
}

bool SInvisibleLogger::ShowMessage(const std::string& text) {
  platform::ShowMessageBoxOK(text);
  return true;
}

CStatusUpdater::CStatusUpdater(QStatusBar* pStatusBar) : m_pStatusBar(pStatusBar) {}

void CStatusUpdater::SetStatusText(const std::string& text, bool /*flag*/) {
  if (m_pStatusBar != nullptr) {
    const QString message = QString::fromStdU16String(utilities::WCharFromUTF8(text));
    if (message.isEmpty()) {
      m_pStatusBar->clearMessage();
    } else {
      m_pStatusBar->showMessage(message);
    }
    // repaint paints at once, whereas update would only queue the painting.
    m_pStatusBar->repaint();
  }
  // The empty list lets no window's input through. The pump runs even when there is no status bar.
  const platform::CPumpRestriction onlyPainting({});
  utilities::PumpMessages();
}

bool CStatusUpdater::IsImportWizardAvailable() const { return IsImportWizardInstalled(); }

bool CStatusUpdater::RunImportWizard(aeolyx_engine_lib::CImportFileFormatHandler& handler,
                                     aeolyx_engine_lib::CTextFileReadSettings& settings,
                                     std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>& file,
                                     std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>& scan) {
  // The wizard's parent is the top-level window that holds the status bar, or null once the bar is
  // gone.
  QWidget* pParent = m_pStatusBar != nullptr ? m_pStatusBar->window() : nullptr;
  return AnswerImportWizard(*this, pParent, handler, settings, file, scan);
}

}  // namespace ui
