/*
 * Exports a copy of a dataset extended with turbulence intensities predicted by a model fitted per
 * day and hour cell. The dialog handler gathers the settings and calls the builder, which copies
 * the frame, fits one model for each usable speed column and has the writer fill two new columns
 * from it. The result goes into a separate workbook, which the handler then saves under a path the
 * user picks. The open workbook is only read throughout.
 */
#include "ui/analysis/turbulence_predicted_ti_export.h"

#include <QPushButton>
#include <optional>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/save_failure_message.h"

namespace ui {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CVizadivaNormalTurbulenceModelByDayAndHour;

// Walks the filtered steps of the two columns and looks up the model of each step's cell. Entries
// it does not reach keep the value they had on entry, so the caller must pass vectors already
// sized and filled for the frame.
void WritePredictedTI(const CDataFrame& source, const CDataColumn& speed, const CDataColumn& ti,
                      const CVizadivaNormalTurbulenceModelByDayAndHour& model, std::vector<float>& means,
                      std::vector<float>& predictions) {
  // The criteria here are built from the frame alone, not from the filter the model was fitted
  // with. Predictions can therefore cover steps that the fit left out.
  const aeolyx_engine_lib::CSegmentChain chain = aeolyx_engine_lib::GetFilteredSegmentChain(
      source, {speed.GetID(), ti.GetID()}, aeolyx_engine_lib::CFilterCriteria(source));
  // Gives the frame index of the chain's step 0. Without it no step can be placed in the vectors,
  // so both stay as they were.
  const std::optional<std::int64_t> first = date_time_functions::ConvertTimeStepIndex(source, chain, 0);
  if (!first) {
    return;
  }
  // The model is fitted in m/s; without a conversion the speeds count as given.
  aeolyx_engine_lib::SUnitConversion toMPS;
  aeolyx_engine_lib::convert_units(speed.GetUnits().m_iUnits,
                                   aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND), toMPS);
  const std::vector<float>& speeds = speed.GetValues();
  aeolyx_engine_lib::CDayHourCellFinder cells(chain);
  for (const aeolyx_engine_lib::CSegment& segment : chain.GetSegments()) {
    // The last step of a segment is inclusive: one from 4 to 6 covers three steps.
    for (std::int64_t step = segment.m_iFirst; step <= segment.m_iLast; ++step) {
      // Steps count from the chain's start, the vectors from the frame's. With an offset of 10,
      // step 5 is read and written at index 15.
      const std::int64_t index = step + *first;
      // Bounded by the shortest of the three vectors, since the same index reads one and writes
      // the other two. With sizes 100, 80 and 80, index 80 is skipped.
      if (index < 0 || index >= static_cast<std::int64_t>(std::min({speeds.size(), means.size(), predictions.size()}))) {
        continue;
      }
      const auto i = static_cast<std::size_t>(index);
      // The finder was built on the chain, so it takes the chain's step and not the frame index.
      // In the unsigned cast a negative cell would become a huge number, which the size check
      // below also rejects.
      const auto cell = static_cast<std::uint64_t>(cells.CellOf(step));
      // A step the table does not cover has no prediction: it stays
      // missing rather than reading as a measured intensity.
      if (cell >= model.m_aModels.size()) {
        continue;
      }
      const float speedMPS = toMPS.Apply(speeds[i]);
      const aeolyx_engine_lib::CVizadivaNormalTurbulenceModel& cellModel = model.m_aModels[cell];
      // The mean has to be stored first, because the representative value on the next line is
      // computed from it.
      means[i] = cellModel.GetMeanTI(speedMPS);
      predictions[i] = cellModel.GetRepresentativeTI(means[i], speedMPS, model.m_fSpreadFactor);
    }
  }
}

// Target receives the dataset only at the very end, so the outcomes other than BUILT leave it
// untouched. Speed keys that cannot be used are skipped without changing the outcome.
EPredictedTIOutcome BuildPredictedTIWorkbook(const aeolyx_engine_lib::CWorkbook& source, const std::string& datasetID,
                                             const std::vector<aeolyx_engine_lib::TriKey>& speedKeys,
                                             const aeolyx_engine_lib::CFilterCriteria& fitFilter,
                                             aeolyx_engine_lib::CWorkbook& target,
                                             const std::weak_ptr<callbacks::ICallbackReceiver>& status) {
  const aeolyx_engine_lib::CDataset* pSource = source.GetDataset(datasetID);
  if (pSource == nullptr || pSource->m_pDataFrame == nullptr) {
    return EPredictedTIOutcome::NO_DATASET;
  }
  const CDataFrame& sourceFrame = *pSource->m_pDataFrame;
  auto pDataset = std::make_unique<aeolyx_engine_lib::CDataset>();
  {
    // The changers live in this inner block so that they are destroyed before the finished dataset
    // is handed to the target workbook.
    aeolyx_engine_lib::CDatasetChanger datasetChanger(*pDataset);
    aeolyx_engine_lib::CDataFrameChangerComplete frameChanger(*pDataset->m_pDataFrame);
    frameChanger.AssignDataFrame(sourceFrame);
    frameChanger.FillEmptyDatasetIDsInColumnLinks();
    aeolyx_engine_lib::CFlagManager flags(pDataset->m_pDataFrame.get());
    // The source flags are copied first and the default special purpose flags assigned after, as
    // the copy would otherwise overwrite them. The frame gets the combined set through its
    // changer.
    flags = sourceFrame.GetFlagManager();
    flags.AssignDefaultSpecialPurposeFlags();
    frameChanger.AssignFlags(flags);
    const auto nSteps = static_cast<std::uint64_t>(sourceFrame.GetNumberOfTimeSteps());
    for (const aeolyx_engine_lib::TriKey& key : speedKeys) {
      const CDataColumn* pSpeed = sourceFrame.FindColumnByID(key.m_sColumnID);
      // The turbulence column is found through the speed column, so a key whose speed is gone or
      // has no such partner is passed over.
      const CDataColumn* pTI = pSpeed != nullptr ? aeolyx_engine_lib::FindTIColumn(*pSpeed) : nullptr;
      if (pTI == nullptr) {
        continue;
      }
      CVizadivaNormalTurbulenceModelByDayAndHour model;
      model.SetCallbackReceiver(status);
      // Fitted on the source frame with the caller's filter. One failed fit abandons the whole
      // export, including columns already written for earlier keys.
      if (!model.GenerateWithFilter(sourceFrame, pSpeed->GetID(), pTI->GetID(), fitFilter)) {
        return EPredictedTIOutcome::MODEL_FAILED;
      }
      const std::int32_t other = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::OTHER);
      // Named after the turbulence column and given its units: "TI_50" leads to "TI_50_PredMeanTI"
      // and "TI_50_PredTI". The type is OTHER, which keeps predictions apart from measured
      // intensities.
      const std::string meanID = frameChanger.AddNewColumnWithID(pTI->GetID() + "_PredMeanTI", pTI->GetUnits(),
                                                                 other, nSteps);
      const std::string predictedID =
          frameChanger.AddNewColumnWithID(pTI->GetID() + "_PredTI", pTI->GetUnits(), other, nSteps);
      // Looked up by the returned IDs, and only after both columns were added, so no column
      // pointer is held across an addition.
      CDataColumn* pMeans = pDataset->m_pDataFrame->FindColumnByID(meanID);
      CDataColumn* pPredictions = pDataset->m_pDataFrame->FindColumnByID(predictedID);
      if (pMeans == nullptr || pPredictions == nullptr) {
        continue;
      }
      aeolyx_engine_lib::CDataColumnChangerForSettingDataPoints meanChanger(*pMeans);
      aeolyx_engine_lib::CDataColumnChangerForSettingDataPoints predictionChanger(*pPredictions);
      WritePredictedTI(sourceFrame, *pSpeed, *pTI, model, meanChanger.GetValues(), predictionChanger.GetValues());
    }
  }
  aeolyx_engine_lib::CWorkbookChanger workbookChanger(target);
  target.AddDataset(pDataset);
  return EPredictedTIOutcome::BUILT;
}

// Runs the export from the dialog: checks the settings, builds, asks for a path, saves. A
// successful save ends silently, as does a cancelled one.
void CDlgAnalyzeTurbulence::OnExportPredictedTI() {
  // Comes before any setting is read, so that the export works with what the controls currently
  // show.
  UpdateData(true);
  const platform::CWaitCursor wait;
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || m_pTurbulenceSettings == nullptr ||
      m_pTurbulenceSettings->m_akSpeedColumns.empty() || pCriteria == nullptr) {
    return;
  }
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // The builder takes only a weak pointer to the status window, so this shared pointer has to stay
  // alive while it runs.
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", true, 50);
  aeolyx_engine_lib::CWorkbook workbook;
  switch (BuildPredictedTIWorkbook(*m_pWorkbook, datasetID, m_pTurbulenceSettings->m_akSpeedColumns, *pCriteria,
                                   workbook, pStatus)) {
    case EPredictedTIOutcome::NO_DATASET:
      return;
    case EPredictedTIOutcome::MODEL_FAILED:
      if (pPrompts != nullptr) {
        pPrompts->ShowMessageBox({this, "Failed to create NTM", {}, platform::EMessageBoxButtons::Ok});
      }
      return;
    case EPredictedTIOutcome::BUILT:
      break;
  }
  // Without a prompt service there is no way to ask for a path, and the built workbook is dropped.
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, {}, "Aeolyx Files (*.aeolyx) | *.aeolyx|All Files (*.*) | *.*||", "aeolyx", datasetID + "_PredictedTI.aeolyx"});
  if (!path.has_value() || path->empty()) {
    return;
  }
  // Collects the errors of the save quietly, so that they can be told below in a single message
  // box.
  const auto pSaveStatus = std::make_shared<callbacks::CQuietReceiver>();
  aeolyx_engine_lib::SWorkbookSaver saver(pSaveStatus);
  if (saver.SaveWorkbook(*path, workbook,
                         aeolyx_engine_lib::MakeWorkbookFileHeader(
                             aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()))) {
    return;
  }
  // As a failed File > Save tells it.
  std::vector<callbacks::general_exception> errors = pSaveStatus->GetExceptions();
  // A save can fail without recording an error. A general one naming the path is added then, so
  // the message is never made from an empty list.
  if (errors.empty()) {
    errors.emplace_back("ERROR_UNABLE_TO_SAVE_WORKBOOK", *path);
  }
  const SSaveFailureMessage message = MakeSaveFailureMessage(errors, &GetExceptionSentence);
  pPrompts->ShowMessageBox({this, message.m_strText, {}, platform::EMessageBoxButtons::Ok,
                            message.m_bWarning ? platform::EMessageBoxIcon::Warning
                                               : platform::EMessageBoxIcon::Information});
}

}  // namespace ui
