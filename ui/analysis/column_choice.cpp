/*
 * Refills the two combos in the same way: note the choice, fill anew, then select the noted entry
 * or fall back.
 */
#include "ui/analysis/column_choice.h"

#include <string>

#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"

namespace ui {

void RefillWithEveryVisibleColumn(CComboBoxOfColumns& combo, aeolyx_engine_lib::CWorkbook& workbook) {
  // Read before clear(), which drops the selection.
  const aeolyx_engine_lib::TriKey kept = combo.GetSelectedColumnKey();
  combo.clear();
  if (workbook.GetDatasetIDs(false).empty()) {
    return;
  }
  const aeolyx_engine_lib::CColumnExpression visible(
      std::string(), aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
      aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  combo.FillFromWorkbook(workbook, visible, true);
  if (!combo.SelectColumnKey(&workbook, kept) && combo.count() > 0) {
    combo.setCurrentIndex(0);
  }
}

void RefillTypesKeepingChoice(CComboBoxOfColumnTypes& combo, const std::vector<std::int32_t>& types, int nNameForm,
                              std::int32_t nDefaultType) {
  // An empty combo has no choice to keep, so the default stands in for it.
  const std::int32_t nChosen = combo.count() > 0 ? combo.GetSelectedType() : nDefaultType;
  combo.FillFromTypes(types, nNameForm);
  // The conditions stop at the first selection that succeeds. With types 3 and 5, a lost choice of
  // 7 and a default of 5, the entry 5 is selected; index 0 is reached when both fail.
  if (!combo.SelectType(nChosen) && !combo.SelectType(nDefaultType) && combo.count() > 0) {
    combo.setCurrentIndex(0);
  }
}

}  // namespace ui
