/*
 * Posts window messages through Qt's event queue, with the event sharing ownership of its object.
 */
#include "platform/owning_window_message.h"

#include <QCoreApplication>
#include <utility>

namespace platform {

// The base is initialised before the member, so get() reads the address before the move empties
// pObject.
COwningWindowMessageEvent::COwningWindowMessageEvent(WindowMessage message, std::shared_ptr<void> pObject)
    : CWindowMessageEvent(message, 0, reinterpret_cast<LPARAM>(pObject.get()), true), m_pObject(std::move(pObject)) {}

bool PostOwningWindowMessage(QObject* pReceiver, WindowMessage message, std::shared_ptr<void> pObject) {
  if (pReceiver == nullptr || QCoreApplication::instance() == nullptr) {
    return false;
  }
  QCoreApplication::postEvent(pReceiver, new COwningWindowMessageEvent(message, std::move(pObject)));
  return true;
}

}  // namespace platform
