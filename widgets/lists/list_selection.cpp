#include "widgets/lists/list_selection.h"

#include <QItemSelectionModel>

#include "platform/list_view_ctrl.h"

namespace ui {

void ClearListSelection(platform::CListViewCtrl* pList) {
  // Without a selection the rows of a long list are not asked one by one.
  if (pList == nullptr || !pList->selectionModel()->hasSelection()) {
    return;
  }
  for (const int nRow : pList->GetSelectedItems()) {
    pList->SetItemSelected(nRow, false);
  }
}

}  // namespace ui
