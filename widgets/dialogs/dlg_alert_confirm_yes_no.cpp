/*
 * Asks a yes/no question with an optional "Always ask" switch. The caller fills the public fields
 * after construction and before the dialog runs; OnInitDialog copies them into the controls. Only
 * accept copies the switch back to m_bAlwaysAsk, so No and Escape, which go through reject, leave
 * the caller's value as it was.
 */
#include "widgets/dialogs/dlg_alert_confirm_yes_no.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "widgets/control_ids.h"
#include "widgets/status/window_layout.h"

namespace ui {

CDlgAlertConfirmYesNo::CDlgAlertConfirmYesNo(QWidget* pParent)
    : CHTMLHelpDialog(IDD_ALERT_CONFIRM_YES_NO, pParent),
      m_strMessage(QStringLiteral("You will lose your changes if you cancel.\n\nAre you sure you would like to cancel?")),
      m_pMessage(new QLabel(this)),
      m_pIcon(new QLabel(this)),
      m_pAlwaysAsk(new QCheckBox(QStringLiteral("Always ask this question"), this)) {
  setWindowTitle(QStringLiteral("Confirm Action"));
  // The icon beside the message, which wraps at the width of old and takes
  // the lines it needs; the question below it, the buttons at the bottom.
  auto* pLayout = new QGridLayout(this);
  pLayout->setSizeConstraint(QLayout::SetFixedSize);
  pLayout->addWidget(m_pIcon, 0, 0, 2, 1, Qt::AlignTop);
  m_pMessage->setWordWrap(true);
  // A wrapping label has no natural width of its own; this minimum keeps the message from being
  // broken into a narrow column.
  m_pMessage->setMinimumWidth(DialogUnitsToPixels(0, 0, 178, 0).width());
  pLayout->addWidget(m_pMessage, 0, 1);
  pLayout->addWidget(m_pAlwaysAsk, 1, 1);
  auto* pButtons = new QDialogButtonBox(this);
  pLayout->addWidget(pButtons, 2, 0, 1, 2);
  QPushButton* pYes = pButtons->addButton(QStringLiteral("Yes"), QDialogButtonBox::YesRole);
  QPushButton* pNo = pButtons->addButton(QStringLiteral("No"), QDialogButtonBox::NoRole);
  // No is the default: Enter keeps the user's changes.
  pNo->setDefault(true);
  // An auto-default button becomes the default while it has the focus. With that off, Enter
  // presses No even when the focus is on Yes.
  pYes->setAutoDefault(false);
  const std::pair<QWidget*, int> controls[] = {{m_pMessage, IDC_CONFIRM_MESSAGE},
                                               {m_pAlwaysAsk, IDC_CONFIRM_ALWAYS_ASK},
                                               {m_pIcon, IDC_CONFIRM_ICON},
                                               {pYes, IDOK},
                                               {pNo, IDCANCEL}};
  for (const auto& [pControl, nID] : controls) {
    SetControlID(*pControl, nID);
  }
  // accept is virtual, so the connection reaches the override below, which saves the switch.
  connect(pYes, &QPushButton::clicked, this, &QDialog::accept);
  connect(pNo, &QPushButton::clicked, this, &QDialog::reject);
}

bool CDlgAlertConfirmYesNo::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pMessage->setText(m_strMessage);
  m_pAlwaysAsk->setChecked(m_bAlwaysAsk);
  const int nIcon = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  m_pIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(nIcon, nIcon));
  // A hidden switch still holds the state set above, so Yes hands m_bAlwaysAsk back unchanged.
  m_pAlwaysAsk->setVisible(m_bShowAlwaysAsk);
  m_ToolTip.AddTool(m_pAlwaysAsk, "You can always turn this message back on in Tools > Options");
  return false;
}

void CDlgAlertConfirmYesNo::accept() {
  m_bAlwaysAsk = m_pAlwaysAsk->isChecked();
  CHTMLHelpDialog::accept();
}

}  // namespace ui
