/*
 * Sends status texts down one path, from SetStatusText through WriteToLog and MakeLogLine to the
 * base class's log.
 */
#include "ui/callback_receivers.h"

#include "platform/message_box.h"

namespace ui {

std::string MakeLogLine(const std::string& text) {
  if (!text.empty() && (text.front() == '\n' || text.front() == ' ' || text.front() == '\r')) {
    return text;
  }
  return "\r\n" + text;
}

std::shared_ptr<SInvisibleLogger> SInvisibleLogger::Create() { return std::make_shared<SInvisibleLogger>(); }

void SInvisibleLogger::SetStatusText(const std::string& text, bool /*flag*/) { WriteToLog(text); }

void SInvisibleLogger::WriteToLog(const std::string& text) {
  // Empty texts stop here; MakeLogLine would turn them into bare line breaks.
  if (!HasLogFile() || text.empty()) {
    return;
  }
  // The qualified name reaches the base class; unqualified, this would call itself.
  callbacks::ICallbackReceiver::WriteToLog(MakeLogLine(text));
}

bool SInvisibleLogger::ShowMessage(const std::string& text) {
  platform::ShowMessageBoxOK(text);
  return true;
}

}  // namespace ui
