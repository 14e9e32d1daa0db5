#include "ui/common/lists/list_selection.h"

#include "platform/list_view_ctrl.h"

namespace ui {

void ClearListSelection(platform::CListViewCtrl* pList) {
  if (pList == nullptr) {
    return;
  }
  for (const int nRow : pList->GetSelectedItems()) {
    pList->SetItemSelected(nRow, false);
  }
}

}  // namespace ui
