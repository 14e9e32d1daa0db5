/*
 * Runs the three turbine tools as modal dialogs and enters them in the window factory, together
 * with the turbine output window. The factory creates the output window on a workbook and receives
 * ownership of it, whereas the tools need only a parent and are destroyed when their Run function
 * returns.
 */
#include "ui/turbines/turbine_windows.h"

#include <QWidget>

#include "platform/wait_cursor.h"
#include "widgets/command_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/turbines/dlg_tool_extreme_winds.h"
#include "ui/turbines/dlg_tool_turbine_library.h"
#include "ui/turbines/dlg_tool_turbine_output_estimator.h"
#include "ui/turbines/dlg_turbine_output.h"

namespace ui {

int RunTurbineLibraryTool(QWidget* pParent) {
  // Declared outside the block so that the dialog outlives the wait cursor, which must be gone
  // before DoModal waits for the user.
  std::unique_ptr<CDlgToolTurbineLibrary> pDialog;
  {
    // Reading every turbine file of the library can take a moment.
    const platform::CWaitCursor wait;
    pDialog = std::make_unique<CDlgToolTurbineLibrary>(pParent);
  }
  // Set before DoModal, since the call returns only after the dialog has closed.
  pDialog->m_strPlacementSection = CDlgToolTurbineLibrary::kPlacementSection;
  return pDialog->DoModal();
}

int RunExtremeWindTool(QWidget* pParent) {
  CDlgToolExtremeWinds dialog(pParent);
  dialog.m_strPlacementSection = CDlgToolExtremeWinds::kPlacementSection;
  return dialog.DoModal();
}

int RunTurbineOutputEstimator(QWidget* pParent) {
  std::unique_ptr<CDlgToolTurbineOutputEstimator> pDialog;
  {
    const platform::CWaitCursor wait;
    pDialog = std::make_unique<CDlgToolTurbineOutputEstimator>(pParent);
  }
  pDialog->m_strPlacementSection = CDlgToolTurbineOutputEstimator::kPlacementSection;
  return pDialog->DoModal();
}

void RegisterTurbineWindows(CAnalysisWindowFactory& windows) {
  windows.Add(IDD_TURBINE_OUTPUT, [](aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
    return std::make_unique<CDlgTurbineOutput>(&workbook, pParent);
  });
  // The menu commands drop the dialog's answer; a caller that needs it calls the Run function
  // directly.
  windows.AddCommandDialog(command_ids::ID_TOOLS_WIND_TURBINE_OUTPUT_ESTIMATOR, ECommandAvailability::ALWAYS,
                           [](const SCommandContext& context) { RunTurbineOutputEstimator(context.m_pParent); });
  windows.AddCommandDialog(command_ids::ID_TOOLS_EXTREME_WIND, ECommandAvailability::ALWAYS,
                           [](const SCommandContext& context) { RunExtremeWindTool(context.m_pParent); });
  windows.AddCommandDialog(command_ids::ID_TOOLS_WIND_TURBINE_LIBRARY, ECommandAvailability::ALWAYS,
                           [](const SCommandContext& context) { RunTurbineLibraryTool(context.m_pParent); });
}

}  // namespace ui
