#include "ui/exchange/database_dialog_controls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "widgets/control_ids.h"

namespace ui {

QPlainTextEdit* MakeReadOnlyText(QWidget* pParent, int nID) {
  auto* pEdit = MakeControlWithID<QPlainTextEdit>(pParent, nID);
  pEdit->setReadOnly(true);
  return pEdit;
}

void SetMessageIcon(QLabel& icon, bool bWarning) {
  QStyle* pStyle = icon.style();
  const int nSize = pStyle->pixelMetric(QStyle::PM_SmallIconSize);
  icon.setPixmap(pStyle->standardIcon(bWarning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
                     .pixmap(nSize, nSize));
}

void AddMessageAndButtons(QBoxLayout& layout, QWidget* pDialog, QLabel* pIcon, QLabel* pMessage,
                          QPushButton* pClosing, QPushButton* pDefault) {
  pMessage->setWordWrap(true);
  auto* pMessageRow = new QHBoxLayout;
  pMessageRow->addWidget(pIcon);
  pMessageRow->addWidget(pMessage, 1);
  layout.addLayout(pMessageRow);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(pDialog, IDHELP, "Help"));
  pButtons->addStretch(1);
  pButtons->addWidget(pClosing);
  pButtons->addWidget(pDefault);
  pDefault->setDefault(true);
  layout.addLayout(pButtons);
}

}  // namespace ui
