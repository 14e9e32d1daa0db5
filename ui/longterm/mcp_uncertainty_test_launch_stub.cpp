// Stands in until the uncertainty test's dialog joins the library.
#include "ui/longterm/mcp_uncertainty_test_launch.h"

namespace ui {

void OpenMCPUncertaintyTest(QWidget* /*parent*/, aeolyx_engine_lib::CWorkbook& /*workbook*/,
                            std::int64_t /*adjustmentID*/) {}

}  // namespace ui
