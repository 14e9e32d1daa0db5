#pragma once
// The column and type choices of the analysis windows, refilled at a
// workbook refresh without losing what the user chose.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfColumnTypes;

// Every visible column of the workbook, grouped by dataset and labelled
// with its dataset's name; the chosen column stays chosen where it is still
// listed, else the first entry is. Empty without datasets.
void RefillWithEveryVisibleColumn(CComboBoxOfColumns& combo, aeolyx_engine_lib::CWorkbook& workbook);

// The types listed anew; the chosen type stays chosen where it is still
// listed, else the default type is, else the first entry.
void RefillTypesKeepingChoice(CComboBoxOfColumnTypes& combo, const std::vector<std::int32_t>& types, int nNameForm,
                              std::int32_t nDefaultType);

}  // namespace ui
