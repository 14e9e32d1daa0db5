#pragma once
// The "Select all" box over a check list: it shows whether all, some or
// none of the list's enabled items are checked, and a click checks every
// enabled item, or unchecks all when every one was checked.

class QCheckBox;
class QWidget;

namespace ui {

class CCommonCheckListBox;

// The three-state "Select all" box with its control number.
QCheckBox* MakeSelectAllBox(QWidget* pParent, int nID);
void ShowOverallCheckState(QCheckBox& selectAll, const CCommonCheckListBox& list);
// Without notifications of the list's items.
void ToggleAllEnabledItems(CCommonCheckListBox& list);

}  // namespace ui
