#pragma once
// The column choice of the windows that analyse one column of any dataset.

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfColumns;

// Every visible column of the workbook, grouped by dataset and labelled
// with its dataset's name; the chosen column stays chosen where it is still
// listed, else the first entry is. Empty without datasets.
void RefillWithEveryVisibleColumn(CComboBoxOfColumns& combo, aeolyx_engine_lib::CWorkbook& workbook);

}  // namespace ui
