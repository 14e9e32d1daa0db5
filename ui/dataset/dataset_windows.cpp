/*
 * Opens the dataset configuration dialog modally through one function, and registers a menu
 * command that calls this function with an empty dataset ID and position 0, then posts a refresh
 * message to the parent's top-level window.
 */
#include "ui/dataset/dataset_windows.h"

#include <QWidget>

#include "platform/window_messages.h"
#include "widgets/command_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {

int RunConfigureDatasetDialog(aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID,
                              std::int32_t nTimeStampPosition, QWidget* pParent) {
  CDlgConfigureDataset dialog(workbook, datasetID, nTimeStampPosition, pParent);
  // The placement section has to be set before DoModal, which returns only once the dialog has
  // closed.
  dialog.m_strPlacementSection = CDlgConfigureDataset::kPlacementSection;
  return dialog.DoModal();
}

void RegisterDatasetWindows(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_REVISE_CONFIGURE_DATASET, ECommandAvailability::WITH_DATASET,
                           [](const SCommandContext& context) {
                             RunConfigureDatasetDialog(context.m_workbook, std::string(), 0, context.m_pParent);
                             if (context.m_pParent != nullptr) {
                               platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
                             }
                           });
}

}  // namespace ui
