#pragma once
// The Qt event that carries one window message (window_messages.h). A
// window handles it in its event() or customEvent() override:
//
//   if (auto* pMessage = platform::AsWindowMessage(pEvent)) { ... }

#include <QEvent>

#include "platform/window_messages.h"

namespace platform {

class CWindowMessageEvent : public QEvent {
 public:
  CWindowMessageEvent(WindowMessage message, WPARAM wParam, LPARAM lParam, bool bPosted);

  WindowMessage GetMessage() const { return static_cast<WindowMessage>(type()); }
  WPARAM GetWParam() const { return m_wParam; }
  LPARAM GetLParam() const { return m_lParam; }
  // True for a posted message, false for a sent one.
  bool IsPosted() const { return m_bPosted; }

  // What a sent message answers to its sender.
  void SetResult(LRESULT result) { m_lResult = result; }
  LRESULT GetResult() const { return m_lResult; }

 private:
  WPARAM m_wParam;
  LPARAM m_lParam;
  bool m_bPosted;
  LRESULT m_lResult = 0;
};

// The window message the event carries, or null for any other event.
CWindowMessageEvent* AsWindowMessage(QEvent* pEvent);

}  // namespace platform
