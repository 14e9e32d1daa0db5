#pragma once
// What the panes that choose their inputs from lists of columns share: the
// column query of one type and subtype, and selecting a definition's
// input column in a list.

#include <cstdint>
#include <vector>

#include "engine/vocabulary/columns/column_expression.h"
#include "widgets/combos/combo_box_of_columns.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace ui {


// Every column of the type and subtype, in any dataset, of any origin.
aeolyx_engine_lib::CColumnExpression MakeColumnQuery(std::int32_t type, std::int32_t subtype,
                                                     aeolyx_engine_lib::EColumnVisibilityFilter visibility,
                                                     aeolyx_engine_lib::EColumnSortOrder order);
// The frame's static columns and the user's calculated ones, hidden ones
// too, in display order: none of the program's own calculations.
void FillWithUserColumns(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataFrame& frame);
// The same unit code and, for two columns without one, the same units text.
bool HaveSameUnits(const aeolyx_engine_lib::CDataColumn& a, const aeolyx_engine_lib::CDataColumn& b);
// Offers the columns, labelled without the frame's name, after the leading
// options; only those in the units of `pUnitsOf` when it is given. The list
// keeps its choice where it can; nothing when the frame has no workbook.
void OfferColumns(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataFrame& frame,
                  const std::vector<aeolyx_engine_lib::CDataColumn*>& columns,
                  const aeolyx_engine_lib::CDataColumn* pUnitsOf,
                  std::vector<CComboBoxOfColumns::CColumnOption> options = {});
// Selects the column by its ID when there is one; otherwise the list keeps
// no selection when `bClearWithout`, else what it shows.
void SelectInputColumn(CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataFrame& frame,
                       const aeolyx_engine_lib::CDataColumn* pColumn, bool bClearWithout);

}  // namespace ui
