/*
 * Carries status texts and progress from running database work to a dialog. SetStatusText writes a
 * text to the log file, appends it to the shared log text, then posts a message so that the dialog
 * fetches it through GetText. On the owner thread, both status and progress reports also pump
 * messages, so handlers of the dialog can run in the middle of a report.
 */
#include "ui/exchange/db_interaction_callback.h"

#include <filesystem>

#include "platform/text_conversion.h"
#include "platform/window_messages.h"
#include "widgets/registered_messages.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

// After "Start", the text "Connecting" begins a new line, while " done" continues the same one.
void CDialogLogText::Append(const std::string& text) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_strText.empty() && text.front() != '\n' && text.front() != ' ') {
    m_strText += "\r\n";
  }
  m_strText += text;
}

void CDialogLogText::Clear() {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_strText.clear();
}

// Returns a copy, since a reference would be read after the lock is released while a worker may be
// appending.
std::string CDialogLogText::GetText() const {
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_strText;
}

std::shared_ptr<SDBInteractionCallback> SDBInteractionCallback::Create(CDialogLogText& log, QWidget* pDialog) {
  return std::make_shared<SDBInteractionCallback>(log, pDialog);
}

// The constructing thread becomes the owner thread. The log is held by reference and must outlive
// this object, while the QPointer turns null when the dialog is destroyed.
SDBInteractionCallback::SDBInteractionCallback(CDialogLogText& log, QWidget* pDialog)
    : m_ownerThread(std::this_thread::get_id()), m_log(log), m_pDialog(pDialog) {}

// Without a profile application the path lies under the system's temporary folder.
std::string GetDialogLogPath(const std::string& fileName) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  const std::string folder = pApplication == nullptr ? std::filesystem::temp_directory_path().string()
                                                     : utilities::GetCommonAppDataFolder(*pApplication);
  return folder + "/Logs/" + fileName;
}

bool SDBInteractionCallback::OpenDialogLog(const std::string& fileName) {
  return OpenLogFile(platform::Utf16FromUtf8(GetDialogLogPath(fileName)), false);
}

void SDBInteractionCallback::SetStatusText(const std::string& text, bool /*flag*/) {
  if (text.empty()) {
    return;
  }
  WriteToLog(text);
  // Append comes before the post, so the handler finds the new text. Its lock is released on
  // return, which lets a handler run by PumpMessages below call GetText without blocking on the
  // mutex.
  m_log.Append(text);
  if (m_pDialog != nullptr) {
    platform::PostWindowMessage(m_pDialog.data(), UWM_DATABASE_IO_STATUS_MSG);
  }
  // Work on the dialog's own thread keeps it painted; a worker's reports
  // wait for the posted message.
  if (std::this_thread::get_id() == m_ownerThread) {
    utilities::PumpMessages();
  }
}

void SDBInteractionCallback::OnProgressChanged() {
  // Tasks register on the owner thread only; the progress task itself
  // spaces these calls out.
  if (std::this_thread::get_id() != m_ownerThread) {
    return;
  }
  const std::deque<callbacks::STaskEntry>& tasks = GetTaskStack();
  if (m_progress && !tasks.empty()) {
    m_progress(tasks.front().GetProgressFraction(), tasks.back().m_sTaskName);
  }
  utilities::PumpMessages();
}

void SDBInteractionCallback::WriteToLog(const std::string& text) {
  if (!HasLogFile() || text.empty()) {
    return;
  }
  // A text that brings its own line start, or begins with a semicolon or a blank, goes to the file
  // as it is; others are put on a new line.
  const bool bOwnLine = text.front() == '\n' || text.front() == '\r' || text.front() == ';' || text.front() == ' ';
  callbacks::ICallbackReceiver::WriteToLog(bOwnLine ? text : "\r\n" + text);
}

}  // namespace ui
