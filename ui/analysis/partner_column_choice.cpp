#include "ui/analysis/partner_column_choice.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "widgets/combos/combo_box_of_columns.h"

namespace ui {

void SelectPartnerColumn(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CWorkbook& workbook,
                         const aeolyx_engine_lib::TriKey& other) {
  const std::vector<CComboBoxOfColumns::CColumnOption>& options = combo.GetOptions();
  if (options.empty()) {
    return;
  }
  const aeolyx_engine_lib::CDataColumn* pOther = workbook.GetDataColumn(other);
  int nPartner = -1;
  int nNotOther = -1;
  float fNearest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < options.size(); ++i) {
    const aeolyx_engine_lib::TriKey* pKey = options[i].GetColumnKey();
    if (pKey == nullptr || *pKey == other) {
      continue;
    }
    if (nNotOther < 0) {
      nNotOther = static_cast<int>(i);
    }
    const aeolyx_engine_lib::CDataColumn* pColumn = workbook.GetDataColumn(*pKey);
    if (pOther == nullptr || pColumn == nullptr || pColumn->GetType() != pOther->GetType() ||
        pColumn->GetSubtype() != pOther->GetSubtype()) {
      continue;
    }
    const float fDistance = std::fabs(pColumn->GetHeightInMetres() - pOther->GetHeightInMetres());
    // A height that does not convert (not a number) still beats no partner.
    if (nPartner < 0 || fDistance < fNearest) {
      nPartner = static_cast<int>(i);
      fNearest = std::isnan(fDistance) ? std::numeric_limits<float>::infinity() : fDistance;
    }
  }
  const int nChoice = nPartner >= 0 ? nPartner : nNotOther >= 0 ? nNotOther : 0;
  combo.setCurrentIndex(nChoice);
}

}  // namespace ui
