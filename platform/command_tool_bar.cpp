/*
 * Buttons and handlers are kept apart and meet only through the command number, so either may be
 * added first. AdjustLayout combines them into the enabled state of each action, and a click goes
 * through RunCommand, which looks the handler up at that moment.
 */
#include "platform/command_tool_bar.h"

#include <QAction>

namespace platform {
namespace {

// A tooltip holds at most this many characters.
constexpr int kLongestToolTip = 63;

}  // namespace

CCommandToolBar::CCommandToolBar(QWidget* pParent) : QToolBar(pParent) {
  setMovable(false);
  setFloatable(false);
}

int CCommandToolBar::AddButton(int nCommandID, const QString& text, const QIcon& icon) {
  QAction* pAction = addAction(icon, text);
  pAction->setData(nCommandID);
  pAction->setToolTip(text.left(kLongestToolTip));
  pAction->setStatusTip(text);
  connect(pAction, &QAction::triggered, this, [this, nCommandID] { RunCommand(nCommandID); });
  m_buttons.push_back({nCommandID, pAction, false});
  AdjustLayout();
  // Buttons are only appended, so an index stays valid for the life of the toolbar.
  return static_cast<int>(m_buttons.size()) - 1;
}

int CCommandToolBar::CommandToIndex(int nCommandID) const {
  // When two buttons share a command, the one added first is found.
  for (std::size_t n = 0; n < m_buttons.size(); ++n) {
    if (m_buttons[n].nCommandID == nCommandID) {
      return static_cast<int>(n);
    }
  }
  return -1;
}

int CCommandToolBar::GetCommandID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetButtonCount() ? m_buttons[static_cast<std::size_t>(nIndex)].nCommandID : 0;
}

QAction* CCommandToolBar::GetButtonAction(int nIndex) const {
  return nIndex >= 0 && nIndex < GetButtonCount() ? m_buttons[static_cast<std::size_t>(nIndex)].pAction : nullptr;
}

void CCommandToolBar::SetButtonDisabled(int nIndex, bool bDisabled) {
  if (nIndex >= 0 && nIndex < GetButtonCount()) {
    // Only records the style; the action itself changes at the next AdjustLayout.
    m_buttons[static_cast<std::size_t>(nIndex)].bDisabled = bDisabled;
  }
}

bool CCommandToolBar::IsButtonDisabled(int nIndex) const {
  return nIndex >= 0 && nIndex < GetButtonCount() && m_buttons[static_cast<std::size_t>(nIndex)].bDisabled;
}

void CCommandToolBar::SetCommandHandler(int nCommandID, std::function<void()> handler) {
  // An empty function removes the entry, so a stored handler can be called without a check;
  // calling an empty std::function would throw.
  if (handler) {
    m_handlers[nCommandID] = std::move(handler);
  } else {
    m_handlers.erase(nCommandID);
  }
  AdjustLayout();
}

bool CCommandToolBar::HasCommandHandler(int nCommandID) const { return m_handlers.contains(nCommandID); }

bool CCommandToolBar::RunCommand(int nCommandID) {
  const auto found = m_handlers.find(nCommandID);
  if (found == m_handlers.end()) {
    return false;
  }
  // A copy: the handler may replace itself.
  const std::function<void()> handler = found->second;
  handler();
  return true;
}

void CCommandToolBar::AdjustLayout() {
  for (const SButton& button : m_buttons) {
    button.pAction->setEnabled(!button.bDisabled && HasCommandHandler(button.nCommandID));
  }
  update();
}

}  // namespace platform
