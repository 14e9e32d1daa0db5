/*
 * Binds one command ID to RunLongTermAdjustments, which is handed over here and not called, with
 * its availability and the dialog's template ID.
 */
#include "ui/longterm/long_term_commands.h"

#include "widgets/command_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"

namespace ui {

void RegisterLongTermCommands(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_REVISE_LONG_TERM_ADJUSTMENTS, ECommandAvailability::WITH_DATASET,
                           RunLongTermAdjustments, CDlgReviseLongTermAdjustments::kTemplateID);
}

}  // namespace ui
