// The runner of icing-event flagging (kind 100018).
#include <memory>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/flags/icing_flags.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

// Returns results without effect, and leaves the frame alone, when the settings are of another
// type or name another dataset. The caller always gets an object, never null.
std::shared_ptr<IModResults> CDatasetChanger::FlagIcingEvents(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsExecuteFlagRules>();
  const auto* icing = dynamic_cast<const CModSettingsFlagIcingEvents*>(&settings);
  if (icing == nullptr || icing->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  ApplyIcingFlags(*icing, frame, *results, GetReceiver());
  // Both conditions are needed: a run that flagged nothing leaves the database link alone even
  // with the switch off.
  if (results->HasEffect() && !settings.m_abDatabaseSwitches[DATABASE_SWITCH_FLAGGED_SEGMENTS]) {
    results->m_bDatabaseDisconnect = true;
  }
  return results;
}

}  // namespace aeolyx_engine_lib
