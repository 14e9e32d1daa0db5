#pragma once
// The program's edit control: it holds back its change notification until
// the user has stopped typing for 1.5 s, or leaves the control, so that a
// dialog that recomputes on every change does not recompute on every
// keystroke. Texts the program sets with SetTextImmediately notify at once.

#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "platform/wait_clock.h"

class CSmartEdit : public QLineEdit {
 public:
  explicit CSmartEdit(QWidget* pParent = nullptr);

  // The owner's handler of the (held back) change notification.
  void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
  virtual void SetTextImmediately(const QString& text);

  // A change waits to be told: from the keystroke until the owner's
  // handler is called.
  bool IsChangePending() const { return m_bPending; }

  static constexpr int kDelayMs = 1500;
  // The clock the delay passes on, the steady clock unless a test holds
  // its own.
  void SetClock(platform::IWaitClock& clock) { m_pClock = &clock; }

 protected:
  void focusOutEvent(QFocusEvent* pEvent) override;

 private:
  void OnTextChanged();
  void OnTimer();
  void Notify();

  // A child, so that a test sees it run out.
  QTimer m_timer{this};
  platform::IWaitClock* m_pClock = &platform::SteadyWaitClock();
  // When the change that the timer holds back was made.
  platform::IWaitClock::TimePoint m_tChanged;
  bool m_bPending = false;
  bool m_bSettingText = false;
  std::function<void()> m_onChange;
};
