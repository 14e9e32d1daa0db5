/*
 * Builds column queries and moves columns into and out of combo boxes for the panes that need
 * them. Filling and selecting are separate steps: a pane first fills a list, then selects the
 * definition's input by column ID, because a selection can only land on a column already offered.
 * The functions keep no state of their own; all they change is the combo box passed in.
 */
#include "ui/dataset/subdlg_cc_column_choice.h"

#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/combos/combo_box_of_columns.h"

namespace ui {

aeolyx_engine_lib::CColumnExpression MakeColumnQuery(std::int32_t type, std::int32_t subtype,
                                                     aeolyx_engine_lib::EColumnVisibilityFilter visibility,
                                                     aeolyx_engine_lib::EColumnSortOrder order) {
  return aeolyx_engine_lib::CColumnExpression(std::string(), aeolyx_engine_lib::STypeSubtypeKey{type, subtype},
                                              visibility, aeolyx_engine_lib::EColumnOriginFilter::ANY, order);
}

void FillWithUserColumns(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataFrame& frame) {
  const aeolyx_engine_lib::CColumnExpression query(
      std::string(), aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
      aeolyx_engine_lib::EColumnOriginFilter::STATIC_OR_USER_GENERATED,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  combo.FillFromDataColumns(frame, aeolyx_engine_lib::CColumnFinderDF(&frame).FindColumns(query));
}

bool HaveSameUnits(const aeolyx_engine_lib::CDataColumn& a, const aeolyx_engine_lib::CDataColumn& b) {
  // Equal non-zero codes settle the match without looking at the text. Code 0 identifies no unit,
  // so two columns with 0 match only if their texts are equal: 0 with "V" and 0 with "mA" differ.
  return a.GetUnits().m_iUnits == b.GetUnits().m_iUnits &&
         (a.GetUnits().m_iUnits != 0 || a.GetUnitsText() == b.GetUnitsText());
}

void OfferColumns(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataFrame& frame,
                  const std::vector<aeolyx_engine_lib::CDataColumn*>& columns,
                  const aeolyx_engine_lib::CDataColumn* pUnitsOf,
                  std::vector<CComboBoxOfColumns::CColumnOption> options) {
  const aeolyx_engine_lib::CDataset* pDataset = frame.GetDataset();
  if (pDataset == nullptr || pDataset->m_pWorkbook == nullptr) {
    return;
  }
  for (const aeolyx_engine_lib::CDataColumn* pColumn : columns) {
    // Null entries are tolerated because callers may pass the results of lookups by ID unchecked.
    if (pColumn == nullptr || (pUnitsOf != nullptr && !HaveSameUnits(*pColumn, *pUnitsOf))) {
      continue;
    }
    // Appending to the by-value copy keeps the leading options first and the caller's vector
    // unchanged.
    CComboBoxOfColumns::CColumnOption& option = options.emplace_back();
    option.SetColumnKey(pColumn->GetTriKey());
    option.m_strText = pColumn->GetLabel(false);
  }
  combo.SetOptions(pDataset->m_pWorkbook, options);
}

void SelectInputColumn(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataFrame& frame,
                       const aeolyx_engine_lib::CDataColumn* pColumn, bool bClearWithout) {
  if (pColumn != nullptr) {
    combo.SelectDataColumn(frame, pColumn->GetID());
  } else if (bClearWithout) {
    // Index -1 is Qt's "no current item".
    combo.setCurrentIndex(-1);
  }
}

}  // namespace ui
