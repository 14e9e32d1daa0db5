#pragma once
// Lets the workbook make the long-term adjustments of the records it
// reads; part of the editing layer's registration.

namespace aeolyx_engine_lib {

void RegisterLongTermAdjustmentMaker();

}  // namespace aeolyx_engine_lib
