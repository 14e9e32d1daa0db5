/*
 * Runs one bounded pass of the Qt event loop and lets a scope decide which windows take part in
 * it. While a pump runs, an event filter on the application sees an event before its receiver does
 * and passes it on, drops it or copies it into a held list. The filter keeps one list for messages
 * beyond the limit, posted again when the pump ends; a restriction keeps another, posted again
 * when the restriction ends. The filter finds the innermost restriction through a thread-local
 * pointer, so pumps on other threads are not affected.
 */
#include "platform/message_pump.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/window_message_event.h"

namespace platform {

namespace {

struct SHeldMessage {
  // Turns null when the receiver is destroyed while its message waits; PostAgain then skips the
  // message.
  QPointer<QObject> pReceiver;
  WindowMessage message;
  WPARAM wParam;
  LPARAM lParam;
};

// Held messages go back ahead of whatever was posted after them.
void PostAgain(std::vector<SHeldMessage>& held) {
  for (const SHeldMessage& m : held) {
    if (!m.pReceiver.isNull()) {
      // Qt sorts its queue by priority and keeps posting order among equals, so 100, 101, 102 come
      // back in that order.
      QCoreApplication::postEvent(m.pReceiver.data(), new CWindowMessageEvent(m.message, m.wParam, m.lParam, true),
                                  Qt::HighEventPriority);
    }
  }
  held.clear();
}

bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
      return true;
    case QEvent::Close:
      // A close request of the window system; the program's own closes go
      // through.
      return event.spontaneous();
    default:
      return false;
  }
}

QWidget* ActiveModalWidget() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr ? QApplication::activeModalWidget()
                                                                              : nullptr;
}

}  // namespace

struct CPumpRestriction::SImpl {
  std::vector<QPointer<QObject>> allowedWindows;
  std::vector<SHeldMessage> held;
  // The restriction to return to, not owned. Restrictions must therefore end in the reverse order
  // of their creation, as nested scopes do.
  SImpl* pOuter = nullptr;

  // Climbs the parents, so a button inside an allowed window passes. An allowed window destroyed
  // meanwhile reads as null and matches nothing; an empty list allows nothing.
  bool Allows(const QObject* pReceiver) const {
    for (const QObject* p = pReceiver; p != nullptr; p = p->parent()) {
      for (const QPointer<QObject>& pAllowed : allowedWindows) {
        if (pAllowed.data() == p) {
          return true;
        }
      }
    }
    return false;
  }
};

namespace {

thread_local CPumpRestriction::SImpl* t_pRestriction = nullptr;

// Watches every event the thread dispatches while a pump runs.
class CPumpFilter : public QObject {
 public:
  explicit CPumpFilter(std::size_t maxMessages)
      : m_maxMessages(maxMessages), m_pModalAtStart(ActiveModalWidget()) {}

  std::vector<SHeldMessage>& Overflow() { return m_overflow; }

 protected:
  bool eventFilter(QObject* pReceiver, QEvent* pEvent) override {
    // A modal window opened by a handler runs its own event loop under this same filter, so
    // everything passes while it is active.
    if (ActiveModalWidget() != m_pModalAtStart) {
      return false;
    }
    CWindowMessageEvent* pMessage = AsWindowMessage(pEvent);
    CPumpRestriction::SImpl* pRestriction = t_pRestriction;
    if (pMessage != nullptr) {
      if (!pMessage->IsPosted()) {
        return false;
      }
      // Tested before the limit, so that messages held for other windows use up none of it.
      if (pRestriction != nullptr && !pRestriction->Allows(pReceiver)) {
        Hold(pRestriction->held, pReceiver, *pMessage);
        return true;
      }
      // With a limit of 100 and 150 waiting, the first 100 pass and the other 50 are held.
      if (m_dispatched >= m_maxMessages) {
        Hold(m_overflow, pReceiver, *pMessage);
        return true;
      }
      ++m_dispatched;
      return false;
    }
    // Input reaches a top-level window first, which hands it on to the
    // widget it is meant for; the widget decides.
    if (pRestriction != nullptr && IsUserInput(*pEvent) && !pReceiver->isWindowType() &&
        !pRestriction->Allows(pReceiver)) {
      // A close event starts out accepted: swallowed without this, it would still let the window
      // close.
      pEvent->ignore();
      return true;
    }
    return false;
  }

 private:
  static void Hold(std::vector<SHeldMessage>& held, QObject* pReceiver, const CWindowMessageEvent& message) {
    held.push_back({pReceiver, message.GetMessage(), message.GetWParam(), message.GetLParam()});
  }

  std::size_t m_maxMessages;
  std::size_t m_dispatched = 0;
  QPointer<QWidget> m_pModalAtStart;
  std::vector<SHeldMessage> m_overflow;
};

}  // namespace

void PumpMessages(std::size_t maxMessages) {
  QCoreApplication* pApplication = QCoreApplication::instance();
  if (pApplication == nullptr) {
    return;
  }
  CPumpFilter filter(maxMessages);
  pApplication->installEventFilter(&filter);
  // One pass: Qt dispatches what waits at its start and never blocks.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  pApplication->removeEventFilter(&filter);
  // Each pump has a new filter that counts from 0, so the overflow is first in line for the next
  // pump's limit.
  PostAgain(filter.Overflow());
}

void UpdateWindow(QWidget& widget) {
  // A change marks its area and asks the window for one painting; the
  // request waiting is answered now.
  QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}

CPumpRestriction::CPumpRestriction(std::vector<QObject*> allowedWindows) : m_pImpl(std::make_unique<SImpl>()) {
  for (QObject* p : allowedWindows) {
    m_pImpl->allowedWindows.emplace_back(p);
  }
  m_pImpl->pOuter = t_pRestriction;
  t_pRestriction = m_pImpl.get();
}

CPumpRestriction::~CPumpRestriction() {
  // The outer restriction is back in force before the held messages are posted: those it refuses
  // are held again by its next pump.
  t_pRestriction = m_pImpl->pOuter;
  PostAgain(m_pImpl->held);
}

}  // namespace platform
