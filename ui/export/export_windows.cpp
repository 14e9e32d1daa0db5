/*
 * Ties the export command to a callback that captures nothing and takes workbook, parent, path and
 * title from the context passed at each call, so registration itself holds no workbook state.
 */
#include "ui/export/export_windows.h"

#include "widgets/command_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/export/dlg_file_export.h"

namespace ui {

void RegisterExportWindows(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_FILE_EXPORT_DATA, ECommandAvailability::WITH_DATASET,
                           [](const SCommandContext& context) {
                             RunFileExportDialog(context.m_workbook, context.m_pParent, context.m_strWorkbookPath,
                                                 context.m_strDocumentTitle);
                           });
}

}  // namespace ui
