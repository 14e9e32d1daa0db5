/*
 * Silences Enter's automatic button presses in pane windows as they show, and supplies the blank
 * placeholder window along with its entry in the window factory.
 */
#include "widgets/panes/dlg_for_dockable_pane_base.h"

#include <QPushButton>
#include <QResizeEvent>

#include "widgets/panes/window_factory.h"

namespace ui {

void IDlgForDockablePaneBase::showEvent(QShowEvent* pEvent) {
  // Before the dialog, once shown, makes its first such button the default.
  for (QPushButton* pButton : findChildren<QPushButton*>()) {
    // Runs at each show, so a button added after one show is covered at the next.
    if (!pButton->isDefault()) {
      pButton->setAutoDefault(false);
    }
  }
  CSmartDialog::showEvent(pEvent);
}

CDlgEmpty::CDlgEmpty(QWidget* pParent) : IDlgForDockablePaneBase(IDD_EMPTY, pParent) { resize(300, 300); }

void CDlgEmpty::resizeEvent(QResizeEvent* pEvent) {
  IDlgForDockablePaneBase::resizeEvent(pEvent);
  update();
}

void RegisterEmptyWindow(CAnalysisWindowFactory& windows) {
  windows.Add(IDD_EMPTY, [](aeolyx_engine_lib::CWorkbook& /*workbook*/, QWidget* pParent) {
    return std::make_unique<CDlgEmpty>(pParent);
  });
}

}  // namespace ui
