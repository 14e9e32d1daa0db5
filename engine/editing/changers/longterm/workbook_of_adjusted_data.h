#pragma once
// The workbook of the adjusted data that the aggregated results export: one
// dataset per selected long-term adjustment that has adjusted data, the
// scaled frame of a scaling-target adjustment or the extended dataset of an
// extending one.

#include <memory>

namespace aeolyx_engine_lib {

class CWorkbook;

// A new workbook, owned by the caller, with a copy of the adjusted frame of
// each selected adjustment that has one, in list order: the dataset named
// after the adjustment's target with "_MM", the frame's nickname with " MM"
// as if the user chose it. Null when no adjustment is selected; the
// workbook may hold no dataset.
std::unique_ptr<CWorkbook> CreateWorkbookOfAdjustedData(const CWorkbook& workbook);

}  // namespace aeolyx_engine_lib
