// The runner of the tower-distortion correction (kind 100011).
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

// Settings of another type or for another dataset give back empty results before any status is
// reported. Otherwise ApplyToDataFrame works on the frame and fills the results.
std::shared_ptr<IModResults> CDatasetChanger::CorrectTowerDistortion(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  const auto* correction = dynamic_cast<const CModSettingsCorrectTowerDistortion*>(&settings);
  if (correction == nullptr || correction->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  ReportStatus("Correcting tower distortion...");
  // The order matters: ApplyToDataFrame has to run whatever the switch says. With the switch
  // tested first, setting it would skip the correction.
  if (correction->ApplyToDataFrame(frame, *results) && !settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES]) {
    results->m_bDatabaseDisconnect = true;
  }
  return results;
}

}  // namespace aeolyx_engine_lib
