#include "ui/exchange/exchange_windows.h"

#include "widgets/command_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/exchange/dlg_export_to_database.h"

namespace ui {

void RegisterExchangeWindows(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_FILE_EXPORT_TO_DATABASE, ECommandAvailability::WITH_ACTIVE_DATASET,
                           [](const SCommandContext& context) {
                             CDlgExportToDatabase dialog(context.m_workbook, context.m_pParent);
                             dialog.DoModal();
                           });
}

}  // namespace ui
