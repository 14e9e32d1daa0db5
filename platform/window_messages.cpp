/*
 * Carries numbered window messages over Qt's event system. A post hands a heap event to Qt, which
 * delivers and then deletes it; a send keeps the event on the sender's stack, so that the
 * handler's result can be read from it. Receivers recognise both through AsWindowMessage, whose
 * HappensAfter pairs with the HappensBefore of a post.
 */
#include "platform/window_messages.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <mutex>
#include <unordered_map>

#include "platform/happens_before.h"
#include "platform/window_message_event.h"

namespace platform {

// The header writes Qt's first user event type as the literal 1000; these checks tie it to the
// real value.
static_assert(WM_USER == QEvent::User + 0x0400);
static_assert(WM_DROPFILES == QEvent::User + 0x0233);
static_assert(WM_FILTER_SETTINGS_CHANGED < QEvent::MaxUser);

CWindowMessageEvent::CWindowMessageEvent(WindowMessage message, WPARAM wParam, LPARAM lParam, bool bPosted)
    : QEvent(static_cast<QEvent::Type>(message)), m_wParam(wParam), m_lParam(lParam), m_bPosted(bPosted) {}

CWindowMessageEvent* AsWindowMessage(QEvent* pEvent) {
  auto* pMessage = dynamic_cast<CWindowMessageEvent*>(pEvent);
  // A message posted from another thread crossed Qt's event queue.
  if (pMessage != nullptr) {
    HappensAfter(pMessage);
  }
  return pMessage;
}

WindowMessage RegisterWindowMessage(const std::string& name) {
  static std::mutex mtxNames;
  static std::unordered_map<std::string, WindowMessage> numbers;
  std::lock_guard lock(mtxNames);
  auto it = numbers.find(name);
  if (it == numbers.end()) {
    // Qt hands out event types from the top of the user range downwards, far
    // above the private message numbers.
    it = numbers.emplace(name, QEvent::registerEventType()).first;
  }
  return it->second;
}

bool PostWindowMessage(QObject* pReceiver, WindowMessage message, WPARAM wParam, LPARAM lParam) {
  if (pReceiver == nullptr || QCoreApplication::instance() == nullptr) {
    return false;
  }
  auto* pEvent = new CWindowMessageEvent(message, wParam, lParam, true);
  // Must come before postEvent: once queued, the event may already be handled and deleted on the
  // receiver's thread.
  HappensBefore(pEvent);
  QCoreApplication::postEvent(pReceiver, pEvent);
  return true;
}

LRESULT SendWindowMessage(QObject* pReceiver, WindowMessage message, WPARAM wParam, LPARAM lParam) {
  if (pReceiver == nullptr) {
    return 0;
  }
  CWindowMessageEvent event(message, wParam, lParam, false);
  // A blocking queued call to the sender's own thread would deadlock, so that case dispatches
  // directly. In the other, blocking keeps the captured stack event alive until it is handled.
  if (pReceiver->thread() == QThread::currentThread()) {
    QCoreApplication::sendEvent(pReceiver, &event);
  } else {
    QMetaObject::invokeMethod(
        pReceiver, [pReceiver, &event] { QCoreApplication::sendEvent(pReceiver, &event); },
        Qt::BlockingQueuedConnection);
  }
  return event.GetResult();
}

}  // namespace platform
