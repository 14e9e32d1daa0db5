#include "engine/editing/changers/flag_settings_undo.h"

#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {

std::string DescribeFlagSettingsSplitByUndo(const CWorkbook& workbook, const CDataset& dataset) {
  const auto& revisions = dataset.m_revisionStack.m_aRevisions;
  if (revisions.empty() || revisions.back().m_iSettingsKind != MOD_KIND_ADD_REMOVE_MODIFY_FLAGS) {
    return {};
  }
  // The flags as the undo gives them back: those of the frame the revision
  // restores.
  CDataFrame restored;
  if (!revisions.back().LoadSnapshots(nullptr, nullptr, &restored)) {
    return {};  // an undo that cannot read the frame changes nothing
  }
  std::string detail;
  for (const CFlag& flag : restored.GetFlagManager().GetFlagList()) {
    for (const CDataset* other : workbook.GetAllDatasets()) {
      if (other == &dataset || other->m_pDataFrame == nullptr) {
        continue;
      }
      const CFlag* held = other->m_pDataFrame->GetFlagManager().FindFlag(flag.m_sFlagID);
      if (held == nullptr || held->m_bIncludeInCalculations == flag.m_bIncludeInCalculations) {
        continue;
      }
      detail += (detail.empty() ? "`" : "; `") + flag.m_sFlagID + "` of `" + dataset.m_sDatasetID + "` would " +
                (flag.m_bIncludeInCalculations ? "count" : "not count") + " in calculations, that of `" +
                other->m_sDatasetID + "` " + (held->m_bIncludeInCalculations ? "counts" : "does not");
      break;  // one other dataset names the clash
    }
  }
  return detail;
}

}  // namespace aeolyx_engine_lib
