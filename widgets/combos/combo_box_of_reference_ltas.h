#pragma once
// The drop-down list from which a long-term adjustment picks its
// reference: "<none>", another dataset of the workbook, or another
// adjustment that does not itself take an adjustment as its reference (so
// that references are one step deep). A refill keeps the choice.

#include <vector>

#include "engine/vocabulary/settings/reference_option.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfReferenceLTAs : public CComboBoxOfIntegers {
 public:
  explicit CComboBoxOfReferenceLTAs(QWidget* pParent = nullptr) : CComboBoxOfIntegers(pParent) {}

  // The references the adjustment may take, in workbook order; the choice
  // before, else "<none>", selected.
  void FillReferences(const aeolyx_engine_lib::CWorkbook& workbook,
                      const aeolyx_engine_lib::CLongTermAdjustment& adjustment);
  // Empty, with no references.
  void ClearReferences();
  // The kind-0 reference when nothing is selected.
  aeolyx_engine_lib::CReferenceOption GetSelectedReference() const;
  // The first entry of the same kind and, for a dataset or an adjustment,
  // of the same ID; false, leaving the selection, when none.
  bool SelectReference(const aeolyx_engine_lib::CReferenceOption& reference);
  const std::vector<aeolyx_engine_lib::CReferenceOption>& GetReferences() const { return m_aReferences; }

 private:
  std::vector<aeolyx_engine_lib::CReferenceOption> m_aReferences;
};

}  // namespace ui
