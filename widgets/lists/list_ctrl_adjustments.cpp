/*
 * Shows long-term adjustments as rows and ties each row to its adjustment through an ID stored as
 * item data. SetAdjustmentRow stores the ID, GetAdjustmentID reads it back, and SelectAdjustment
 * searches the rows through GetAdjustmentID.
 */
#include "widgets/lists/list_ctrl_adjustments.h"

#include <memory>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"

namespace ui {
namespace {

struct SAdjustmentItemData : platform::IListItemData {
  explicit SAdjustmentItemData(std::int64_t id) : m_nID(id) {}
  std::int64_t m_nID;
};

}  // namespace

int CListCtrlAdjustments::InsertAdjustmentColumn(int nWidth) {
  return InsertColumn(0, "Long Term Adjustment", platform::EColumnAlignment::Left, nWidth);
}

void CListCtrlAdjustments::SetAdjustmentRow(int nRow, const aeolyx_engine_lib::CLongTermAdjustment& adjustment) {
  SetItemData(nRow, std::make_unique<SAdjustmentItemData>(adjustment.GetID()));
  if (adjustment.IsSelected()) {
    SetCheck(nRow, true);
  }
  // The tooltip is set only after the text was accepted and when the row has attributes to hold
  // it.
  if (SetItemText(nRow, 0, QString::fromStdString(adjustment.GetDisplayName()))) {
    if (SReasonableCellAttributes* pCell = GetRowAttributes(nRow)) {
      pCell->m_strToolTip = QString::fromStdString(adjustment.m_sDescription);
    }
  }
}

std::int64_t CListCtrlAdjustments::GetAdjustmentID(int nRow) const {
  // The cast gives null both for a row without item data and for data of another kind, so both
  // yield kNoAdjustment.
  const auto* pData = dynamic_cast<const SAdjustmentItemData*>(GetItemData(nRow));
  return pData != nullptr ? pData->m_nID : kNoAdjustment;
}

bool CListCtrlAdjustments::SelectAdjustment(std::int64_t adjustmentID) {
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    if (GetAdjustmentID(nRow) == adjustmentID) {
      const bool bSelected = SelectOnlyItem(nRow);
      // NoUpdate moves the current cell without touching the selection made just above.
      setCurrentCell(nRow, 0, QItemSelectionModel::NoUpdate);
      return bSelected;
    }
  }
  return false;
}

}  // namespace ui
