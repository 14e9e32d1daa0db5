// The runner of the scale-and-offset modification (kind 100009).
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

std::shared_ptr<IModResults> CDatasetChanger::ApplyScaleAndOffset(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  const auto* scaling = dynamic_cast<const CModSettingsApplyScaleAndOffset*>(&settings);
  if (scaling == nullptr || scaling->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  ReportStatus("Applying scale/offset changes...");
  if (!scaling->ApplyToDataFrame(frame, *results, GetReceiver())) {
    results->Clear();
    return results;
  }
  // The rescaling's changer left every calculated column stale: those of
  // the rescaled columns (an air density of a temperature) take the new
  // values before anything reads them.
  RecalculateStaleColumns(frame);
  results->RecordAfter(frame);
  if (!settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES]) {
    results->m_bDatabaseDisconnect = true;
  }
  return results;
}

}  // namespace aeolyx_engine_lib
