#include "ui/common/panes/dlg_for_dockable_pane_base.h"

#include <QResizeEvent>

namespace ui {

CDlgEmpty::CDlgEmpty(QWidget* pParent) : IDlgForDockablePaneBase(IDD_EMPTY, pParent) { resize(300, 300); }

void CDlgEmpty::resizeEvent(QResizeEvent* pEvent) {
  IDlgForDockablePaneBase::resizeEvent(pEvent);
  update();
}

}  // namespace ui
