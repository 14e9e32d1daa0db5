/*
 * Registers two command dialogs with the window factory, each as a lambda that builds its dialog
 * on the stack from the command's context and runs it modally. The import entry also compares the
 * dataset count before and after the run to decide whether to post a list-changed message.
 */
#include "ui/exchange/exchange_windows.h"

#include <QWidget>

#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "widgets/command_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/exchange/dlg_export_to_database.h"
#include "ui/exchange/dlg_import_from_database.h"

namespace ui {

void RegisterExchangeWindows(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_FILE_EXPORT_TO_DATABASE, ECommandAvailability::WITH_ACTIVE_DATASET,
                           [](const SCommandContext& context) {
                             CDlgExportToDatabase dialog(context.m_workbook, context.m_pParent);
                             dialog.DoModal();
                           });
  windows.AddCommandDialog(command_ids::ID_FILE_IMPORT_FROM_DATABASE, ECommandAvailability::ALWAYS,
                           [](const SCommandContext& context) {
                             // Taken before the dialog runs, since only growth counts: 2 datasets
                             // before and 3 after post the message, 2 and 2 do not.
                             const std::size_t before = context.m_workbook.GetAllDatasets().size();
                             {
                               // The inner block destroys the dialog before the counts are
                               // compared.
                               CDlgImportFromDatabase dialog(context.m_workbook, context.m_pParent);
                               dialog.DoModal();
                             }
                             // Datasets may come in though the run failed for others.
                             if (context.m_workbook.GetAllDatasets().size() > before && context.m_pParent != nullptr) {
                               platform::PostWindowMessage(context.m_pParent->window(),
                                                           platform::WMU_DATASET_LIST_CHANGED);
                             }
                           });
}

}  // namespace ui
