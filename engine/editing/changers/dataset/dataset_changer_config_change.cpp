// The runner of the configuration change (kind 200001).
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {

std::shared_ptr<IModResults> CDatasetChanger::ChangeConfiguration(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsConfigChange>();
  const auto* change = dynamic_cast<const CModSettingsConfigChange*>(&settings);
  // Settings of another class yield results without effect, never a null pointer, so callers can
  // read the results type either way.
  if (change == nullptr) {
    return results;
  }
  {
    // The scope ends the changer, with its repair already run, before the frame may be copied
    // below.
    CDataFrameChangerComplete changer(frame);
    changer.SetCallbackReceiver(GetReceiver());
    changer.ApplyConfigChange(*change, *results);
    changer.RepairDataFrame();
  }
  // Only a closing step copies the frame; other steps leave the frame in the results empty.
  if (change->m_iSessionStep == kSessionStepClose) {
    results->StoreDataFrame(frame);
  }
  return results;
}

}  // namespace aeolyx_engine_lib
