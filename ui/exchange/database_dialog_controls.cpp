/*
 * Lays out and fills the parts the database dialogs have in common: the connection grid, the log
 * pane, and the foot with icon, message and buttons. The layout helpers arrange widgets the caller
 * hands in and add labels and a Help button of their own. ShowLogText and ClearLogText bring a
 * pane into step with a CDialogLogText, which holds the text itself.
 */
#include "ui/exchange/database_dialog_controls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "widgets/control_ids.h"
#include "ui/exchange/db_interaction_callback.h"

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

// The grid is returned without a parent; the caller must set it on a widget or add it to a layout,
// which then owns it.
QGridLayout* MakeConnectionGrid(QWidget* pDialog, QWidget* pCombo, const std::initializer_list<QWidget*>& buttons,
                                QPlainTextEdit* pDescription) {
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(MakeLabelWithID(pDialog, -1, "Database connection"), 0, 0);
  pGrid->addWidget(pCombo, 0, 1);
  int nColumn = 2;
  for (QWidget* pButton : buttons) {
    pGrid->addWidget(pButton, 0, nColumn++);
  }
  pGrid->addWidget(MakeLabelWithID(pDialog, 3822, "Description"), 1, 0, Qt::AlignTop);
  // nColumn stands one past the last button here: four buttons leave it at 6, so the description
  // spans 5 columns, 1 to 5, and ends under the last button.
  pGrid->addWidget(pDescription, 1, 1, 1, nColumn - 1);
  pDescription->setMaximumHeight(pDescription->fontMetrics().lineSpacing() * 3);
  pGrid->setColumnStretch(1, 1);
  return pGrid;
}

void ShowLogText(QPlainTextEdit& pane, const CDialogLogText& log) {
  pane.setPlainText(QString::fromStdString(log.GetText()));
  // setPlainText puts the view back at the top, so the scroll to the end has to follow it.
  pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
  // Painted now rather than through update(), which would wait for an event loop that work on this
  // thread may be holding up.
  pane.repaint();
}

void ClearLogText(QPlainTextEdit& pane, CDialogLogText& log) {
  log.Clear();
  pane.clear();
  pane.repaint();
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
