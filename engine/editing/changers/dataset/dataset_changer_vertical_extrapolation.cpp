// The runner of vertical extrapolation (kind 100014).
#include <memory>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

std::shared_ptr<IModResults> CDatasetChanger::ExtrapolateVertically(IModSettings& settings, CDataset& dataset) {
  auto results = std::make_shared<CModResultsNewDataColumns>();
  auto* extrapolation = dynamic_cast<CModSettingsVerticalExtrapolation*>(&settings);
  if (extrapolation == nullptr || extrapolation->m_idDataset != dataset.m_sDatasetID) {
    return results;
  }
  CDataFrame& frame = *dataset.m_pDataFrame;
  CWorkhorseVerticalExtrapolation worker;
  worker.SetCallbackReceiver(GetReceiver());
  worker.VerticalExtrapolationProcess(frame, *extrapolation, *results);
  {
    CDataFrameChangerBasic changer(frame);
    changer.SetCallbackReceiver(GetReceiver());
    changer.PrepareCalculatedColumns();
  }
  // The basic changer's end leaves every calculated column stale.
  RecalculateStaleColumns(frame);
  // The columns a cancelled or failed run made stay, so any column made
  // is a change.
  if (results->HasEffect() && !settings.m_abDatabaseSwitches[DATABASE_SWITCH_NEW_COLUMNS]) {
    results->m_bDatabaseDisconnect = true;
  }
  return results;
}

}  // namespace aeolyx_engine_lib
