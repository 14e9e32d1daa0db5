/*
 * Passes refresh messages on from a frame: the view gets the message as it came, pane windows get
 * WMU_REFRESH for either kind, and all are posted, so none is handled inside the call.
 */
#include "widgets/panes/refresh_relay.h"

#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"

namespace ui {

bool IsRefreshProtocolMessage(platform::WindowMessage message) {
  return message == platform::WMU_REFRESH || message == platform::WMU_DATASET_LIST_CHANGED;
}

void RelayRefreshMessage(QObject* pView, const std::vector<CAeolytePane*>& dockedPanes,
                         platform::WindowMessage message) {
  if (pView != nullptr) {
    platform::PostWindowMessage(pView, message);
  }
  for (CAeolytePane* pPane : dockedPanes) {
    // A pane can be empty, with no window to refresh.
    if (pPane->GetDialog() != nullptr) {
      platform::PostWindowMessage(pPane->GetDialog(), platform::WMU_REFRESH);
    }
  }
}

}  // namespace ui
