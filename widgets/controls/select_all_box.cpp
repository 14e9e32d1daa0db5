/*
 * Builds the three-state box and carries state between it and a check list, with the signals of
 * the written side blocked so that the write does not come back as a change.
 */
#include "widgets/controls/select_all_box.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "widgets/control_ids.h"
#include "widgets/controls/common_check_list_box.h"

namespace ui {

QCheckBox* MakeSelectAllBox(QWidget* pParent, int nID) {
  auto* pBox = new QCheckBox("Select all", pParent);
  pBox->setTristate(true);
  SetControlID(*pBox, nID);
  return pBox;
}

void ShowOverallCheckState(QCheckBox& selectAll, const CCommonCheckListBox& list) {
  const QSignalBlocker blocker(&selectAll);
  const int nState = list.GetOverallCheckState();
  // State 1 shows as checked and 2 as partial; any other number shows as unchecked.
  selectAll.setCheckState(nState == 1 ? Qt::Checked : nState == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void ToggleAllEnabledItems(CCommonCheckListBox& list) {
  const QSignalBlocker blocker(&list);
  if (list.AreAllEnabledChecked()) {
    list.UncheckAll();
  } else {
    list.CheckAllEnabled();
  }
}

}  // namespace ui
