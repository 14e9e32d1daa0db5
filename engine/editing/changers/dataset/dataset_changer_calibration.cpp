// The dataset changer's runner of calibration changes.
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

std::string ColumnText(const char* before, const std::string& columnID, const char* after) {
  return before + columnID + after;
}

}  // namespace

std::shared_ptr<IModResults> CDatasetChanger::ChangeCalibration(IModSettings& settings, CDataFrame& frame) {
  auto results = std::make_shared<CModResultsBeforeAndAfter>();
  const auto* calibration = dynamic_cast<const CModSettingsCalibration*>(&settings);
  if (calibration == nullptr || calibration->m_idDataset != m_pDataset->m_sDatasetID) {
    return results;
  }
  ReportStatus("Changing calibration...");
  // Every column, hidden ones included: a change to a hidden column must
  // still show as an effect, or it would be made without a revision.
  results->RecordBefore(frame, frame.GetColumnIDs());
  const bool apply = calibration->m_eAction == ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA;
  bool changed = false;
  {
    CDataFrameChangerComplete changer(frame);
    callbacks::CProgressTask progress(GetReceiver(), "Recalibrating...", calibration->m_mapNewHistories.size(),
                                      callbacks::kDefaultProgressIntervalMs);
    for (const auto& [columnID, history] : calibration->m_mapNewHistories) {
      const CDataColumn* column = changer.GetColumn(columnID);
      if (column == nullptr) {
        ReportStatus(ColumnText("Did not find the `", columnID, "` column specified in the calibration settings."));
      } else if (column->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
        ReportStatus(apply ? ColumnText("Failed to set calibration of `", columnID,
                                        "` column specified in the calibration settings because it is not a mean "
                                        "column.")
                           : ColumnText("Failed to set calibration of `", columnID,
                                        "` column because it is not a mean column."));
      } else if (history.IsEmpty()) {
        // A measured mean always keeps a calibration: an empty history (a
        // file whose events could not be read) would drop it, and values
        // could never be converted from it again.
        ReportStatus(ColumnText("Failed to set calibration of `", columnID,
                                "` column because the calibration settings hold no calibration event for it."));
      } else if (!apply) {
        changed = changer.SetCalibrationEvents(columnID, history) || changed;
      } else if (column->GetOwnCalibrationEvents() == history) {
        ReportStatus(ColumnText("The calibration settings for the `", columnID, "` column did not represent a change"));
      } else {
        const bool valuesChanged = changer.ApplyCalibration(columnID, history);
        // The column holds the new history even where no value moved (all
        // of them missing): that is a change to record as well.
        changed = valuesChanged || column->GetOwnCalibrationEvents() == history || changed;
      }
      progress.Step();
    }
  }
  if (!changed) {
    results->Clear();
    return results;
  }
  // The calculated columns were made stale by the changer; values computed
  // from recalibrated columns are computed anew.
  CDataFrameChangerDoNothingOnDestruction recalculation(frame);
  recalculation.SetCallbackReceiver(GetReceiver());
  recalculation.RecalculateStaleCalculatedColumns();
  results->RecordAfter(frame);
  if (!settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES]) {
    results->m_bDatabaseDisconnect = true;
  }
  return results;
}

}  // namespace aeolyx_engine_lib
