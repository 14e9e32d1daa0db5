#pragma once
// The list of the files of an append with their outcome: number, file
// name, status, description and time steps.

#include "ui/common/lists/colored_mediocre_list_ctrl.h"

namespace ui {

class CListCtrlAppendStatus : public CTTMediocreListCtrl {
 public:
  explicit CListCtrlAppendStatus(QWidget* pParent = nullptr) : CTTMediocreListCtrl(pParent) {}

  void InsertColumns();
};

}  // namespace ui
