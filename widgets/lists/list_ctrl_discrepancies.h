#pragma once
// The conflicts found between a master dataset and appended data, one row
// each with its kind, object, property, both values and its resolution
// state, coloured by state. Filters keep one kind or the unresolved ones.

#include <cstdint>

#include "widgets/lists/colored_mediocre_list_ctrl.h"

namespace aeolyx_engine_lib {
class CDiscrepancy;
class CDiscrepancyList;
}  // namespace aeolyx_engine_lib

namespace ui {

class CListCtrlDiscrepancies : public CTTMediocreListCtrl {
 public:
  explicit CListCtrlDiscrepancies(QWidget* pParent = nullptr) : CTTMediocreListCtrl(pParent) {}

  // The columns again (the first call also sets the list's styles).
  void InitList();
  // `kindFilter` 0 keeps every kind; `unresolvedOnly` leaves out what is
  // settled (states 10 to 12 and 110 to 112).
  virtual void Fill(const aeolyx_engine_lib::CDiscrepancyList& list, std::int32_t kindFilter, bool unresolvedOnly);
  virtual void InsertColumns();

  // "Dataset properties" ... "Flag properties"; empty for other kinds.
  static const char* GetKindText(std::int32_t kind);

  bool m_bFirstInit = true;

 private:
  void FillRow(const aeolyx_engine_lib::CDiscrepancy& discrepancy, bool unresolvedOnly);
};

}  // namespace ui
