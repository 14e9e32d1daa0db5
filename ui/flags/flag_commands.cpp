#include "ui/flags/flag_commands.h"

#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/common/command_ids.h"
#include "ui/common/control_ids.h"
#include "ui/common/utilities/workbook_wide_run.h"
#include "ui/flags/dlg_define_flags.h"

namespace ui {

const std::vector<SFlagCommand>& GetFlagCommands() {
  using namespace command_ids;
  static const std::vector<SFlagCommand> commands = {
      {ID_FLAG_MANUALLY, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_BY_SCATTER_PLOT, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_WITH_RULES, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_TOWER_SHADING, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_ICING_EVENTS, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_POWER_CURVE_VALIDITY, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_INSPECT_AND_REMOVE, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_DEFINE_FLAGS, ECommandAvailability::WITH_DATASET},
      {ID_FLAG_DEFINE_FAVORITE_FLAGS, ECommandAvailability::ALWAYS},
      {ID_FLAG_VIEW_FAVORITE_FLAG_RULES, ECommandAvailability::WITH_DATASET},
  };
  return commands;
}

void RegisterFlagCommands(CAnalysisWindowFactory& windows) {
  const std::map<int, CAnalysisWindowFactory::FRunDialog> runners = {
      {command_ids::ID_FLAG_DEFINE_FLAGS, RunDefineFlags},
  };
  for (const SFlagCommand& command : GetFlagCommands()) {
    const auto it = runners.find(command.m_nCommandID);
    if (it != runners.end()) {
      windows.AddCommandDialog(command.m_nCommandID, command.m_eAvailability, it->second);
    }
  }
}

void RunDefineFlags(const SCommandContext& context) {
  aeolyx_engine_lib::CFavoriteFlagManager favorites;
  favorites.Load();
  aeolyx_engine_lib::CWorkbook& workbook = context.m_workbook;
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(false);
  const aeolyx_engine_lib::CDataset* pFirst = datasetIDs.empty() ? nullptr : workbook.FindDataset(datasetIDs.front());
  if (pFirst == nullptr || pFirst->m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CFlagManager& flags = pFirst->m_pDataFrame->GetFlagManager();
  const std::vector<aeolyx_engine_lib::CFlag> flagList = flags.GetFlagList();
  const aeolyx_engine_lib::SSpecialPurposeFlagIDs ids = flags.GetSpecialPurposeFlagIDs();
  const std::vector<aeolyx_engine_lib::CFlag> favoriteFlags = favorites.GetFlags();
  CDlgDefineFlags dialog(&workbook, flagList, ids, favoriteFlags);
  dialog.m_strPlacementSection = "WindowPlacement-FlagDefineFlags";
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const std::unique_ptr<aeolyx_engine_lib::CWorkbookSettingsModifyFlags> pSettings = dialog.GetModifySettings();
  if (pSettings->m_aSettings.empty()) {
    return;
  }
  RunWorkbookWideModification(workbook, *pSettings, "Aeolyte could not modify the flags on some of the datasets.",
                              platform::WMU_REFRESH, context.m_pParent);
  for (const aeolyx_engine_lib::CFlag& flag : dialog.GetNewFavoriteFlags()) {
    favorites.AddFlag(flag);
  }
}

}  // namespace ui
