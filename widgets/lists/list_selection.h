#pragma once
// Deselecting every row of a list: the selected rows are collected first,
// then deselected one by one.

namespace platform {
class CListViewCtrl;
}

namespace ui {

// Nothing without a list.
void ClearListSelection(platform::CListViewCtrl* pList);

}  // namespace ui
