#include "ui/common/panes/refresh_relay.h"

#include <QMainWindow>

#include "ui/common/panes/aeolyte_pane.h"
#include "ui/common/panes/dlg_for_dockable_pane_base.h"

namespace ui {

bool IsRefreshProtocolMessage(platform::WindowMessage message) {
  return message == platform::WMU_REFRESH || message == platform::WMU_DATASET_LIST_CHANGED;
}

void RelayRefreshMessage(QMainWindow& frame, QObject* pView, platform::WindowMessage message) {
  if (pView != nullptr) {
    platform::PostWindowMessage(pView, message);
  }
  for (CAeolytePane* pPane : frame.findChildren<CAeolytePane*>()) {
    // A pane taken out of the docking to be closed has no area; a
    // floating one keeps the area it was docked in.
    if (pPane->GetDialog() != nullptr && frame.dockWidgetArea(pPane) != Qt::NoDockWidgetArea) {
      platform::PostWindowMessage(pPane->GetDialog(), platform::WMU_REFRESH);
    }
  }
}

}  // namespace ui
