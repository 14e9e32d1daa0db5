#include "widgets/controls/smart_edit.h"

#include <algorithm>
#include <cstdint>

CSmartEdit::CSmartEdit(QWidget* pParent) : QLineEdit(pParent) {
  m_timer.setSingleShot(true);
  // Never before the delay is over.
  m_timer.setTimerType(Qt::PreciseTimer);
  m_timer.setInterval(kDelayMs);
  connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
  connect(this, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
}

void CSmartEdit::SetTextImmediately(const QString& text) {
  // An equal text changes nothing and tells no one (a panel's load after
  // every computation sets the same texts); setting it only reset the
  // cursor and the undo history.
  if (text == this->text()) {
    return;
  }
  m_bSettingText = true;
  setText(text);
  m_bSettingText = false;
}

void CSmartEdit::OnTextChanged() {
  if (m_bSettingText) {
    Notify();
    return;
  }
  // Held; each further change starts the delay again.
  m_tChanged = m_pClock->Now();
  m_timer.start(kDelayMs);
  m_bPending = true;
}

void CSmartEdit::focusOutEvent(QFocusEvent* pEvent) {
  if (m_bPending) {
    m_timer.stop();
    m_bPending = false;
    Notify();
  }
  QLineEdit::focusOutEvent(pEvent);
}

void CSmartEdit::OnTimer() {
  // The timer runs on the steady clock; on another the delay may not be
  // over yet.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_tChanged + std::chrono::milliseconds(kDelayMs) -
                                                                 m_pClock->Now());
  if (left.count() > 0) {
    m_timer.start(static_cast<int>(std::min<std::int64_t>(left.count(), kDelayMs)));
    return;
  }
  // Told from the event loop, as a posted notification arrives, and held
  // until then: an owner that commits its held changes (by taking the focus
  // away) before it reads the edits still finds this one to tell.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Told meanwhile by a focus change, or typed on: the delay runs again.
        if (!m_bPending || m_timer.isActive()) {
          return;
        }
        m_bPending = false;
        Notify();
      },
      Qt::QueuedConnection);
}

void CSmartEdit::Notify() {
  if (m_onChange) {
    m_onChange();
  }
}
