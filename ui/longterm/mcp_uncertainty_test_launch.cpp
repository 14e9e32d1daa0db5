/*
 * Runs the uncertainty test as a modal dialog on the stack, so the call returns once the dialog
 * has closed; an ID without an adjustment opens nothing.
 */
#include "ui/longterm/mcp_uncertainty_test_launch.h"

#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"

namespace ui {

void OpenMCPUncertaintyTest(QWidget* parent, aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
  if (aeolyx_engine_lib::FindLongTermAdjustment(workbook, adjustmentID) == nullptr) {
    return;
  }
  CDlgLTAMCPUncertaintyTest dialog(workbook, adjustmentID, parent);
  dialog.m_strPlacementSection = CDlgLTAMCPUncertaintyTest::kPlacementSection;
  dialog.DoModal();
}

}  // namespace ui
