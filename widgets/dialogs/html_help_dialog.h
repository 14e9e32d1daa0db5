#pragma once
// The base of the small modal dialogs with a Help button: Help (control
// IDHELP), F1 and the Help command open the dialog's topic.

#include <functional>

class QBoxLayout;

#include "widgets/dialogs/smart_controls.h"
#include "widgets/dialogs/smart_dialog.h"

namespace ui {

class CHTMLHelpDialog : public CSmartDialog {
 public:
  CHTMLHelpDialog(int nTemplateID, QWidget* pParent);

  virtual int GetHelpContextID() const = 0;
  virtual void ShowHelpTopic();

 protected:
  // Connects the Help button; a subclass runs this first.
  bool OnInitDialog() override;

  // "OK" (IDOK, the default button, accepts) and "Help" (IDHELP) at the
  // foot of the layout; with `withCancel` also "Cancel" (IDCANCEL,
  // rejects, as Escape does), for a dialog whose OK starts an operation.
  void AddOkAndHelpButtons(QBoxLayout& layout, bool withCancel = false);

  CSmartToolTipCtrl m_ToolTip;
};

// Connects the Help button (control IDHELP) of a dialog or page, when it
// has one, to the action.
void ConnectHelpButton(QWidget& window, const std::function<void()>& showHelp);
// Makes the window the owner of a help topic: F1 runs the action when the
// window is the nearest owner of the focus: the focus is the window or a
// control inside it, or a dock widget holding it, or the tab bar over it.
// Without an owner near the focus F1 is left to the windows' own keys. One
// key handler serves every owner, so that a page inside a dialog answers F1
// rather than two shortcuts of the same key cancelling each other out.
void AddHelpShortcut(QWidget& window, const std::function<void()>& showHelp);
// The program has put the user in the window (activated it, given it the
// focus): F1 opens the topic around the window also while the window
// system still gives the keys to another window, as it does until it has
// made the window the active one; until the keys reach the window, or the
// user clicks or presses another key.
void LeadHelpKeyTo(QWidget& window);

}  // namespace ui
