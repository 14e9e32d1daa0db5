#include "ui/revise/vertical_extrapolation_commands.h"

#include <QWidget>

#include "platform/window_messages.h"
#include "widgets/control_ids.h"
#include "widgets/panes/window_factory.h"
#include "ui/revise/dlg_revise_vertical_extrapolation.h"

namespace ui {

void RunVerticalExtrapolation(const SCommandContext& context) {
  // Each run of the dialog shows its own status pop-up over the dialog.
  CDlgReviseVerticalExtrapolation dialog(context.m_workbook, context.m_pParent);
  dialog.m_strPlacementSection = CDlgReviseVerticalExtrapolation::kPlacementSection;
  if (dialog.DoModal() == IDOK && context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_DATASET_LIST_CHANGED);
  }
}

}  // namespace ui
