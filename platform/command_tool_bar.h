#pragma once
// A toolbar of command buttons in the manner of the system the window code
// comes from: buttons found by their command number, each with a disabled
// style its owner sets, and run by the handler its owner gives the command.
// A button whose command has no handler shows disabled whatever its style,
// as the owner could not carry it out. The text of a command is its tooltip
// (at most 63 characters) and its status-bar text.

#include <QToolBar>
#include <functional>
#include <map>

namespace platform {

class CCommandToolBar : public QToolBar {
 public:
  explicit CCommandToolBar(QWidget* pParent = nullptr);

  // The new button's index; buttons start enabled.
  int AddButton(int nCommandID, const QString& text, const QIcon& icon);
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  // -1 for a command no button has.
  int CommandToIndex(int nCommandID) const;
  int GetCommandID(int nIndex) const;
  QAction* GetButtonAction(int nIndex) const;
  void SetButtonDisabled(int nIndex, bool bDisabled);
  bool IsButtonDisabled(int nIndex) const;

  void SetCommandHandler(int nCommandID, std::function<void()> handler);
  bool HasCommandHandler(int nCommandID) const;
  // Runs the command's handler, as its button does; false without one.
  bool RunCommand(int nCommandID);

  // Shows every button as its style and its command's handler allow.
  void AdjustLayout();

 private:
  struct SButton {
    int nCommandID;
    QAction* pAction;
    bool bDisabled;
  };
  std::vector<SButton> m_buttons;
  std::map<int, std::function<void()>> m_handlers;
};

}  // namespace platform
