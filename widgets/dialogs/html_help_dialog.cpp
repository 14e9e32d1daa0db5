#include "widgets/dialogs/html_help_dialog.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>

#include "widgets/control_ids.h"
#include "widgets/dialogs/help_routine.h"

namespace ui {

void ConnectHelpButton(QWidget& window, const std::function<void()>& showHelp) {
  if (auto* pButton = qobject_cast<QAbstractButton*>(FindControl(window, IDHELP))) {
    QObject::connect(pButton, &QAbstractButton::clicked, &window, [showHelp] { showHelp(); });
  }
}

void AddHelpShortcut(QWidget& window, const std::function<void()>& showHelp) {
  auto* pShortcut = new QShortcut(QKeySequence::HelpContents, &window);
  pShortcut->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(pShortcut, &QShortcut::activated, &window, [showHelp] { showHelp(); });
}

CHTMLHelpDialog::CHTMLHelpDialog(int nTemplateID, QWidget* pParent) : CSmartDialog(nTemplateID, pParent) {
  AddHelpShortcut(*this, [this] { ShowHelpTopic(); });
}

void CHTMLHelpDialog::ShowHelpTopic() { ShowHelp(HH_HELP_CONTEXT, static_cast<std::uintptr_t>(GetHelpContextID())); }

void CHTMLHelpDialog::AddOkAndHelpButtons(QBoxLayout& layout, bool withCancel) {
  auto* pButtons = new QDialogButtonBox(this);
  QPushButton* pOk = pButtons->addButton(QDialogButtonBox::Ok);
  pOk->setDefault(true);
  SetControlID(*pOk, IDOK);
  if (withCancel) {
    SetControlID(*pButtons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }
  QPushButton* pHelp = pButtons->addButton(QDialogButtonBox::Help);
  SetControlID(*pHelp, IDHELP);
  layout.addWidget(pButtons);
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

bool CHTMLHelpDialog::OnInitDialog() {
  ConnectHelpButton(*this, [this] { ShowHelpTopic(); });
  return false;
}

}  // namespace ui
