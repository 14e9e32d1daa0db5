#pragma once
// The workbook's long-term adjustments found by their ID or their target,
// for the displays that are told which one to show.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

class CLongTermAdjustment;
class CWorkbook;

// Null when the workbook's list holds none.
CLongTermAdjustment* FindLongTermAdjustment(const CWorkbook& workbook, std::int64_t adjustmentID);
// The first of the list whose target is the dataset.
CLongTermAdjustment* FindLongTermAdjustmentOf(const CWorkbook& workbook, const std::string& targetDatasetID);

}  // namespace aeolyx_engine_lib
