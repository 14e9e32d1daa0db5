// The runner of the shear-model update (kind 100020): the dataset's frame
// takes the settings' shear model when it differs from the one it has.
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/mod_results_dull.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

std::shared_ptr<IModResults> CDatasetChanger::UpdateShearModel(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsDull>();
  const auto* update = dynamic_cast<const CModSettingsShearModel*>(&settings);
  if (update == nullptr || update->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  // Made for the frame on first use, so that a frame without a model is
  // compared with the model it would get.
  if (frame.GetShearModel() == update->m_shearModel) {
    return results;
  }
  ReportStatus("Updating shear model...");
  // The model changes no values: nothing is recalculated or cleared.
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  changer.SetCallbackReceiver(GetReceiver());
  frame.GetShearModelForWriting(changer.WriteKey()) = std::make_unique<CShearModel>(update->m_shearModel);
  results->m_bChanged = true;
  return results;
}

}  // namespace aeolyx_engine_lib
