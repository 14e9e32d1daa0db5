#pragma once
// The list of the files of an append with their outcome: number, file
// name, status, description and time steps.

#include "widgets/lists/colored_mediocre_list_ctrl.h"

namespace aeolyx_engine_lib {
class CAppendFileResultList;
}

namespace ui {

class CAppendStatusSummary;

class CListCtrlAppendStatus : public CTTMediocreListCtrl {
 public:
  explicit CListCtrlAppendStatus(QWidget* pParent = nullptr) : CTTMediocreListCtrl(pParent) {}

  void InsertColumns();
  // One row per file of an append's results: its number, file name,
  // outcome, the text of its first message and, for an appended file, its
  // time steps (0 otherwise).
  void FillFromAppendResults(const aeolyx_engine_lib::CAppendFileResultList& results);
  // One row per file an older workbook recorded: its number, file name,
  // status (with the percentage while between 1 and 99), description and
  // time steps (empty when not counted).
  void FillFromSummary(const CAppendStatusSummary& summary);

 private:
  void SetFilledWidths();
};

}  // namespace ui
