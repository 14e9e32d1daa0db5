#include "ui/revise/vertical_extrapolation_commands.h"

#include <QWidget>

#include <memory>

#include "platform/window_messages.h"
#include "widgets/control_ids.h"
#include "widgets/panes/window_factory.h"
#include "widgets/status/popup_status.h"
#include "ui/revise/dlg_revise_vertical_extrapolation.h"

namespace ui {

void RunVerticalExtrapolation(const SCommandContext& context) {
  // The command's pop-up; the dialog opens its own over itself for each
  // run.
  const std::shared_ptr<CDlgPopUpStatus> pPopUp =
      CDlgPopUpStatus::Create(context.m_pParent, CDlgReviseVerticalExtrapolation::kRunName, false, 50);
  CDlgReviseVerticalExtrapolation dialog(context.m_workbook, context.m_pParent);
  dialog.m_strPlacementSection = CDlgReviseVerticalExtrapolation::kPlacementSection;
  if (dialog.DoModal() == IDOK && context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_DATASET_LIST_CHANGED);
  }
}

}  // namespace ui
