#pragma once
// For tests: records the window messages an object receives, in order,
// before its own handler runs.

#include <QEvent>
#include <QObject>
#include <vector>

#include "platform/window_message_event.h"

namespace platform::testing {

class CMessageRecorder final : public QObject {
 public:
  explicit CMessageRecorder(QObject& watched) { watched.installEventFilter(this); }
  std::vector<WindowMessage> m_messages;

 protected:
  bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
    if (const auto* pMessage = AsWindowMessage(pEvent)) {
      m_messages.push_back(pMessage->GetMessage());
    }
    return false;
  }
};

}  // namespace platform::testing
