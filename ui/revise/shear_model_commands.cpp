/*
 * Runs the two modal commands that edit the shear models of a workbook's datasets. Each one cleans
 * the remembered IDs, hands them to the dialog's editor and waits for the dialog to close. After
 * OK the editor's working list goes through ApplyShearModels as a single workbook change. The
 * remembered lists are then taken back from the editor, whichever way the dialog was closed.
 */
#include "ui/revise/shear_model_commands.h"

#include <QWidget>

#include <algorithm>
#include <memory>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "platform/window_messages.h"
#include "widgets/control_ids.h"
#include "widgets/panes/window_factory.h"
#include "widgets/status/popup_status.h"
#include "ui/revise/dlg_revise_configure_workbook.h"
#include "ui/revise/dlg_revise_shear_model.h"

namespace ui {
namespace {

// The IDs of datasets the workbook still holds.
void DropRemovedDatasets(const aeolyx_engine_lib::CWorkbook& workbook, std::vector<std::string>& datasetIDs) {
  // The lists outlive a single command, so a dataset may have been removed since they were stored.
  // The remaining IDs keep their order.
  std::erase_if(datasetIDs, [&workbook](const std::string& id) { return workbook.FindDataset(id) == nullptr; });
}

// Every dataset's model through one workbook change; the windows refresh
// when any dataset's model changed.
void ApplyShearModels(const SCommandContext& context, const std::vector<SDatasetShearModel>& models,
                      const std::string& logName) {
  aeolyx_engine_lib::CWorkbookSettingsShearModel settings;
  for (const SDatasetShearModel& entry : models) {
    settings.AddDatasetShearModel(entry.m_sDatasetID, entry.m_model);
  }
  // The block below ends before the refresh is posted, so the changer, its status window and the
  // wait cursor are gone by then.
  bool bChanged = false;
  {
    const platform::CWaitCursor wait;
    std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(context.m_pParent, logName, false, 50);
    aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction changer(context.m_workbook, pPopUp);
    for (const std::shared_ptr<aeolyx_engine_lib::IModResults>& pResults : changer.ModifyDatasets(settings)) {
      // One result with an effect is enough and later ones cannot reset it; a null result counts
      // as no effect.
      bChanged = bChanged || (pResults != nullptr && pResults->HasEffect());
    }
  }
  // Without a parent the models are still applied, but there is no window to tell.
  if (bChanged && context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
  }
}

}  // namespace

void RunShearModel(const SCommandContext& context, SShearModelLists& lists) {
  DropRemovedDatasets(context.m_workbook, lists.m_aCheckedIDs);
  DropRemovedDatasets(context.m_workbook, lists.m_aSelectedIDs);
  CDlgReviseShearModel dialog(context.m_workbook, context.m_pParent);
  // Set before DoModal, because the editor uses the incoming lists once, when it is initialised,
  // and then clears them.
  dialog.GetEditor().m_aIncomingCheckedIDs = lists.m_aCheckedIDs;
  dialog.GetEditor().m_aIncomingSelectedIDs = lists.m_aSelectedIDs;
  dialog.m_strPlacementSection = CDlgReviseShearModel::kPlacementSection;
  if (dialog.DoModal() == IDOK) {
    ApplyShearModels(context, dialog.GetEditor().GetWorkingList(), "ShearModel");
  }
  // Stands outside the OK branch on purpose: a cancelled dialog leaves the models alone but still
  // remembers what was checked and selected.
  lists.m_aCheckedIDs = dialog.GetEditor().m_aOutgoingCheckedIDs;
  lists.m_aSelectedIDs = dialog.GetEditor().m_aOutgoingSelectedIDs;
}

void RunConfigureWorkbook(const SCommandContext& context, SShearModelLists& lists) {
  // The checked IDs in lists are neither read nor changed by this command.
  DropRemovedDatasets(context.m_workbook, lists.m_aSelectedIDs);
  CDlgReviseConfigureWorkbook dialog(context.m_workbook, context.m_pParent);
  dialog.GetEditor().m_aIncomingSelectedIDs = lists.m_aSelectedIDs;
  dialog.m_strPlacementSection = CDlgReviseConfigureWorkbook::kPlacementSection;
  if (dialog.DoModal() == IDOK) {
    ApplyShearModels(context, dialog.GetEditor().GetWorkingList(), "ConfigureWorkbook");
  }
  lists.m_aSelectedIDs = dialog.GetEditor().m_aOutgoingSelectedIDs;
}

}  // namespace ui
