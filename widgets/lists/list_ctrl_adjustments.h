#pragma once
// The long-term adjustments of a workbook, one row each: the display name,
// the description as the row's tooltip, and a check box for the
// adjustments ticked for the results. A row's item data is its
// adjustment's ID.

#include <cstdint>

#include "widgets/lists/reasonable_list_ctrl.h"

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
}

namespace ui {

class CListCtrlAdjustments : public CReasonableListCtrl {
 public:
  explicit CListCtrlAdjustments(QWidget* pParent = nullptr) : CReasonableListCtrl(pParent) {}

  static constexpr std::int64_t kNoAdjustment = -1;

  // The one column, "Long Term Adjustment", of the width; its index.
  int InsertAdjustmentColumn(int nWidth);
  // The row shows the adjustment. A ticked adjustment ticks the row; an
  // unticked one leaves the row's check box as it is.
  void SetAdjustmentRow(int nRow, const aeolyx_engine_lib::CLongTermAdjustment& adjustment);
  // kNoAdjustment for a row without an adjustment.
  std::int64_t GetAdjustmentID(int nRow) const;
  // The first row of the ID becomes the only selected row and the current
  // one; false, leaving the selection, when no row has the ID.
  bool SelectAdjustment(std::int64_t adjustmentID);
};

}  // namespace ui
