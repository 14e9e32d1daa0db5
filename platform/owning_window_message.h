#pragma once
// A posted window message that owns the object it carries (its LPARAM is
// the object's address): the object goes with the event, whether a window
// handled it, did not, or went before the message reached it.

#include <QObject>
#include <memory>

#include "platform/window_message_event.h"

namespace platform {

class COwningWindowMessageEvent final : public CWindowMessageEvent {
 public:
  COwningWindowMessageEvent(WindowMessage message, std::shared_ptr<void> pObject);

  bool HasObject() const { return m_pObject != nullptr; }
  // Frees the object at once; the event frees it anyway when it goes.
  void FreeObject() { m_pObject.reset(); }

 private:
  std::shared_ptr<void> m_pObject;
};

// Queues the message with its object for the receiver, as PostWindowMessage
// does; without a receiver or an application object the object is freed
// at once and the answer is false.
bool PostOwningWindowMessage(QObject* pReceiver, WindowMessage message, std::shared_ptr<void> pObject);

}  // namespace platform
