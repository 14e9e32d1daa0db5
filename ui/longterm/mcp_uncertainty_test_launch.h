#pragma once
// The entry to the bootstrap uncertainty test for the pages that offer it.

#include <cstdint>

class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

// Opens the bootstrap uncertainty test of one adjustment, modal over parent.
void OpenMCPUncertaintyTest(QWidget* parent, aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID);

}  // namespace ui
