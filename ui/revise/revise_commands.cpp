/*
 * Runs the dialogs of the Revise menu and ties each to its command id. Most runners follow one
 * path: build the dialog on the workbook, show it modally, leave on any answer but IDOK, then copy
 * its settings and hand them to RunDatasetModification with a test of what counts as a change and
 * the message for the windows. Reconstruct Across Datasets and Special Adjustments differ, because
 * their dialogs change the workbook while open and only the outcome is settled here.
 * RegisterReviseCommands connects the runners to the window factory and owns the lists that the
 * shear model commands keep between runs.
 */
#include "ui/revise/revise_commands.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "engine/editing/changers/reconstruction/workbook_changer_reconstruction.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/workbook_wide_run.h"
#include "ui/revise/dlg_revise_apply_scale_and_offset.h"
#include "ui/revise/dlg_revise_apply_time_shift.h"
#include "ui/revise/dlg_revise_calibration.h"
#include "ui/revise/dlg_revise_combine_anemometers.h"
#include "ui/revise/dlg_revise_combine_direction_sensors.h"
#include "ui/revise/dlg_revise_correct_tower_distortion.h"
#include "ui/revise/dlg_revise_dataset_history.h"
#include "ui/revise/dlg_revise_delete_data.h"
#include "ui/revise/dlg_revise_optimal_time_offset.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets.h"
#include "ui/revise/dlg_revise_reconstruct_single_dataset.h"
#include "ui/revise/dlg_revise_special_adjustments.h"
#include "ui/revise/modification_run.h"
#include "ui/revise/dlg_revise_shear_model.h"
#include "ui/revise/shear_model_commands.h"
#include "ui/revise/vertical_extrapolation_commands.h"

namespace ui {

void RunApplyScaleAndOffset(const SCommandContext& context) {
  CDlgReviseApplyScaleAndOffset dialog(&context.m_workbook);
  // The placement section has to be set before DoModal opens the window; the same order holds in
  // every runner below that sets one.
  dialog.m_strPlacementSection = CDlgReviseApplyScaleAndOffset::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsApplyScaleAndOffset settings = dialog.m_settings;
  // No column is added or removed here, so a refresh of the windows is enough; the commands that
  // create columns send WMU_DATASET_LIST_CHANGED instead.
  RunDatasetModification(context.m_workbook, settings, "ApplyScaleAndOffset", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_REFRESH, context.m_pParent);
}

void RunApplyTimeShift(const SCommandContext& context) {
  CDlgReviseApplyTimeShift dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseApplyTimeShift::kPlacementSection;
  // The way is set ahead of DoModal, so the dialog starts from way 0 and the user may then pick
  // another.
  dialog.m_nWay = 0;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  // These settings come from a method and not from a member as in the other dialogs, since they
  // depend on the way chosen.
  aeolyx_engine_lib::CModSettingsTimeShift settings = dialog.GetSettings();
  RunDatasetModification(context.m_workbook, settings, "ApplyTimeShift", EChangeTest::RESULTS_CAME_BACK,
                         platform::WMU_DATASET_LIST_CHANGED, context.m_pParent);
}

void RunCalibration(const SCommandContext& context) {
  CDlgReviseCalibration dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseCalibration::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsCalibration settings = dialog.m_settings;
  RunDatasetModification(context.m_workbook, settings, "Calibration", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_REFRESH, context.m_pParent);
}

void RunCombineAnemometers(const SCommandContext& context) {
  CDlgReviseCombineAnemometers dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseCombineAnemometers::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsCombineAnemometers settings = dialog.m_settings;
  RunDatasetModification(context.m_workbook, settings, "CombineAnemometers", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_DATASET_LIST_CHANGED, context.m_pParent);
}

void RunCombineDirectionSensors(const SCommandContext& context) {
  CDlgReviseCombineDirectionSensors dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseCombineDirectionSensors::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsCombineDirectionSensors settings = dialog.m_settings;
  RunDatasetModification(context.m_workbook, settings, "CombineDirectionSensors", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_DATASET_LIST_CHANGED, context.m_pParent);
}

void RunCorrectTowerDistortion(const SCommandContext& context) {
  CDlgReviseCorrectTowerDistortion dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseCorrectTowerDistortion::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsCorrectTowerDistortion settings = dialog.m_settings;
  RunDatasetModification(context.m_workbook, settings, "CorrectTowerDistortion", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_REFRESH, context.m_pParent);
}

void RunDeleteData(const SCommandContext& context) {
  CDlgReviseDeleteData dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseDeleteData::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CWorkbookSettingsDeleteData settings = dialog.m_settings;
  // The deletion may touch several datasets, so it goes through the workbook-wide run, and the
  // text passed along is what the user reads when some of them could not be changed.
  RunWorkbookWideModification(context.m_workbook, settings, "Aeolyte could not delete data from some of the datasets.",
                              platform::WMU_DATASET_LIST_CHANGED, context.m_pParent);
}

void RunOptimalTimeOffset(const SCommandContext& context) {
  CDlgReviseOptimalTimeOffset dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseOptimalTimeOffset::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  // Becomes true once any shift gives results and then stays so. In the loop the call stands left
  // of the || on purpose: with bAnyResults first, the first success would short-circuit the
  // expression and the remaining datasets would never be shifted.
  bool bAnyResults = false;
  for (const SOptimalOffsetRow& row : dialog.GetRows()) {
    // A row without results has no time step (and offers only "no
    // change"): nothing to shift, and nothing to divide by.
    if (row.m_iChosenOffset == 0 || row.m_iTimeStep <= 0) {
      continue;
    }
    // Fresh settings for each row, so nothing carries over from the dataset before.
    aeolyx_engine_lib::CModSettingsTimeShift settings;
    settings.m_idDataset = row.m_sDatasetID;
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
    settings.m_eTimeShiftType = aeolyx_engine_lib::ETimeShiftType::SHIFT_ENTIRE_DATASET;
    // Offset and time step share a unit, so the quotient counts steps: an offset of 1800 with a
    // step of 600 shifts by 3, and -1800 by -3. The check above has already ruled out a step of 0.
    settings.m_iTimeStepsToShift = row.m_iChosenOffset / row.m_iTimeStep;
    // The dataset list is told once, after the last shift.
    bAnyResults = RunDatasetModification(context.m_workbook, settings, "OptimalTimeOffset",
                                         EChangeTest::RESULTS_CAME_BACK, platform::WMU_DATASET_LIST_CHANGED,
                                         nullptr) ||
                  bAnyResults;
  }
  // The shifts were run with a null parent, so this is where the parent's top-level window hears
  // of them; without a parent or without results nothing is posted.
  if (bAnyResults && context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_DATASET_LIST_CHANGED);
  }
}

void RunReconstructSingleDataset(const SCommandContext& context) {
  CDlgReviseReconstructSingleDataset dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseReconstructSingleDataset::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  aeolyx_engine_lib::CModSettingsReconstruction settings = dialog.m_settings;
  // The report is created before the run so that the run can write into it. A null pointer means
  // the option was off, and the same pointer decides below whether a file is asked for.
  const auto pReport = dialog.IsExportTextReport() ? std::make_shared<callbacks::CTextReport>() : nullptr;
  RunDatasetModification(context.m_workbook, settings, "ReconstructSingleDataset", EChangeTest::RESULTS_HAVE_EFFECT,
                         platform::WMU_DATASET_LIST_CHANGED, context.m_pParent, pReport);
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // The gap filling is already over at this point, so returning here skips only the export.
  if (pReport == nullptr || pPrompts == nullptr) {
    return;
  }
  // Declared outside the block so that the path outlives the wait cursor, which is gone before a
  // failure message can appear.
  std::optional<std::string> path;
  {
    const platform::CWaitCursor wait;
    path = pPrompts->ChooseFileToSave({context.m_pParent, "Export Text Report",
                                       "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt", "GapFillReport.txt"});
  }
  // No path and an empty path both mean that no file was chosen: nothing is written and no message
  // is shown. Only a write that was tried and failed brings up the warning.
  if (path && !path->empty() && !pReport->WriteToFile(*path)) {
    pPrompts->ShowMessageBox({context.m_pParent, "Failed to export file.", {}, platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Warning});
  }
}

// Settles the runs made under the tag, either keeping or undoing them. It visits all datasets of
// the workbook, not just the one that was filled, and needs each to have a data frame.
void FinishReconstructionRuns(aeolyx_engine_lib::CWorkbook& workbook, const std::string& tag, bool bKeep) {
  aeolyx_engine_lib::CWorkbookChangerReconstruction changer(workbook);
  // Every spy is told to stop before any is waited for.
  for (aeolyx_engine_lib::CDataset* pDataset : workbook.GetAllDatasets()) {
    // Raising the flag does not wait, so all spies wind down at the same time. With three datasets
    // the wait below is then about as long as the slowest one, not the sum of the three.
    pDataset->m_pDataFrame->GetSpy().RaiseBackgroundStopFlag();
  }
  // This loop has to finish before the changer is used, so that no background work is still
  // reading a data frame while the reconstruction is released or undone.
  for (aeolyx_engine_lib::CDataset* pDataset : workbook.GetAllDatasets()) {
    pDataset->m_pDataFrame->GetSpy().StopBackgroundWork();
  }
  if (bKeep) {
    changer.ReleaseReconstruction(tag);
  } else {
    // Undoing goes by the tag, which is why it must be the one under which the dialog applied its
    // runs.
    changer.UndoReconstruction(tag);
  }
}

void RunReconstructAcrossDatasets(const SCommandContext& context) {
  CDlgReviseReconstructAcrossDatasets dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseReconstructAcrossDatasets::kPlacementSection;
  // Every answer but IDOK counts as a refusal, closing the window included, and leads to the undo.
  const bool bKeep = dialog.DoModal() == IDOK;
  {
    const platform::CWaitCursor wait;
    // Called in both cases, since the dialog's runs are already in the workbook. The tag is read
    // from the dialog, which therefore has to live until here.
    FinishReconstructionRuns(context.m_workbook, dialog.GetTag(), bKeep);
  }
  // After an undo no message goes out; the list is announced as changed only when the run stays.
  if (bKeep && context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_DATASET_LIST_CHANGED);
  }
}

void RunSpecialAdjustments(const SCommandContext& context) {
  // The dialog changes the dataset itself: OK leaves the change in place.
  CDlgReviseSpecialAdjustments dialog(&context.m_workbook);
  dialog.m_strPlacementSection = CDlgReviseSpecialAdjustments::kPlacementSection;
  // There are no settings to apply after the dialog, so the only thing left is to tell the
  // parent's window.
  if (dialog.DoModal() == IDOK && context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_REFRESH);
  }
}

// The runners above do not check that a dataset exists; the availability given with each command
// is what keeps them from being started without one.
void RegisterReviseCommands(CAnalysisWindowFactory& windows) {
  windows.AddCommandDialog(command_ids::ID_REVISE_APPLY_SCALE_AND_OFFSET, ECommandAvailability::WITH_DATASET,
                           RunApplyScaleAndOffset);
  windows.AddCommandDialog(command_ids::ID_REVISE_APPLY_TIME_SHIFT, ECommandAvailability::WITH_DATASET,
                           RunApplyTimeShift);
  windows.AddCommandDialog(command_ids::ID_REVISE_CALIBRATION, ECommandAvailability::WITH_DATASET, RunCalibration);
  windows.AddCommandDialog(command_ids::ID_REVISE_COMBINE_ANEMOMETERS, ECommandAvailability::WITH_DATASET,
                           RunCombineAnemometers);
  windows.AddCommandDialog(command_ids::ID_REVISE_COMBINE_DIRECTION_SENSORS, ECommandAvailability::WITH_DATASET,
                           RunCombineDirectionSensors);
  windows.AddCommandDialog(command_ids::ID_REVISE_CORRECT_TOWER_DISTORTION, ECommandAvailability::WITH_DATASET,
                           RunCorrectTowerDistortion);
  windows.AddCommandDialog(command_ids::ID_REVISE_SPECIAL_ADJUSTMENTS, ECommandAvailability::WITH_DATASET,
                           RunSpecialAdjustments);
  windows.AddCommandDialog(command_ids::ID_REVISE_OPTIMAL_TIME_OFFSET, ECommandAvailability::WITH_TWO_ACTIVE_DATASETS,
                           RunOptimalTimeOffset);
  windows.AddCommandDialog(command_ids::ID_REVISE_DELETE_DATA, ECommandAvailability::WITH_DATASET, RunDeleteData);
  windows.AddCommandDialog(command_ids::ID_REVISE_RECONSTRUCT_ACROSS_DATASETS, ECommandAvailability::WITH_DATASET,
                           RunReconstructAcrossDatasets);
  windows.AddCommandDialog(command_ids::ID_REVISE_RECONSTRUCT_SINGLE_DATASET, ECommandAvailability::WITH_DATASET,
                           RunReconstructSingleDataset);
  // The lambda only adapts the call: RunDatasetHistory takes the workbook and the parent
  // separately, not the command context.
  windows.AddCommandDialog(command_ids::ID_VIEW_DATASET_HISTORY, ECommandAvailability::WITH_DATASET,
                           [](const SCommandContext& context) { RunDatasetHistory(context.m_workbook, context.m_pParent); });
  // The datasets each shear-model command remembers, for the program's run.
  const auto pShearModelLists = std::make_shared<SShearModelLists>();
  // The lambda holds the shared pointer by value, so the lists live on after this function
  // returns, for as long as the command stays registered. Each run gets the same object by
  // reference, and what one run stores the next one finds.
  windows.AddCommandDialog(command_ids::ID_REVISE_SHEAR_MODEL, ECommandAvailability::WITH_DATASET,
                           [pShearModelLists](const SCommandContext& context) { RunShearModel(context, *pShearModelLists); },
                           IDD_REVISE_SHEAR_MODEL);
  // A second object of the same type, so that what Configure Workbook remembers does not overwrite
  // the memory of the shear model command.
  const auto pConfigureWorkbookLists = std::make_shared<SShearModelLists>();
  windows.AddCommandDialog(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, ECommandAvailability::WITH_DATASET_IN_MASTER_MODE,
                           [pConfigureWorkbookLists](const SCommandContext& context) {
                             RunConfigureWorkbook(context, *pConfigureWorkbookLists);
                           });
  windows.AddCommandDialog(command_ids::ID_REVISE_VERTICAL_EXTRAPOLATION, ECommandAvailability::WITH_DATASET,
                           RunVerticalExtrapolation);
}

}  // namespace ui
