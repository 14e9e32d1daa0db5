#include "ui/turbines/turbine_windows.h"

#include <QWidget>

#include "platform/wait_cursor.h"
#include "widgets/command_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/turbines/dlg_tool_turbine_library.h"

namespace ui {

int RunTurbineLibraryTool(QWidget* pParent) {
  std::unique_ptr<CDlgToolTurbineLibrary> pDialog;
  {
    // Reading every turbine file of the library can take a moment.
    const platform::CWaitCursor wait;
    pDialog = std::make_unique<CDlgToolTurbineLibrary>(pParent);
  }
  pDialog->m_strPlacementSection = CDlgToolTurbineLibrary::kPlacementSection;
  return pDialog->DoModal();
}

void RegisterTurbineWindows(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_TOOLS_WIND_TURBINE_LIBRARY, ECommandAvailability::ALWAYS,
                           [](const SCommandContext& context) { RunTurbineLibraryTool(context.m_pParent); });
}

}  // namespace ui
