/*
 * Stacks the dataset row, the scroller made around the sheet and the button row in one vertical
 * layout, and hands the scroller back to the caller.
 */
#include "ui/flags/flag_window_layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "widgets/status/window_layout.h"

namespace ui {

QScrollArea& LayOutFlagWindow(QWidget& window, const SFlagWindowControls& controls) {
  auto* pLayout = new QVBoxLayout(&window);
  auto* pDatasetRow = new QHBoxLayout;
  pDatasetRow->addWidget(controls.pDatasetLabel);
  pDatasetRow->addWidget(controls.pDatasetCombo, 1);
  pDatasetRow->addStretch(2);
  pLayout->addLayout(pDatasetRow);
  QScrollArea* pScroller = &MakeBodyScroller(window, *controls.pSheet);
  pLayout->addWidget(pScroller, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(controls.pHelp);
  pButtons->addStretch(1);
  // The text takes four parts of the spare width against one for the stretch on either side.
  // Without a warning the first stretch alone pushes the buttons right.
  if (controls.pWarningIcon != nullptr && controls.pWarningText != nullptr) {
    pButtons->addWidget(controls.pWarningIcon);
    pButtons->addWidget(controls.pWarningText, 4);
    pButtons->addStretch(1);
  }
  // OK at the far right.
  pButtons->addWidget(controls.pCancel);
  pButtons->addWidget(controls.pOK);
  pLayout->addLayout(pButtons);
  return *pScroller;
}

}  // namespace ui
