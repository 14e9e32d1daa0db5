#pragma once
// The commands of the Revise menu whose dialogs exist: each opens its
// dialog on the workbook and applies the settings it leaves after OK as
// one revision of the dataset (the others stay disabled until their
// dialogs join).

#include <string>

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CAnalysisWindowFactory;
struct SCommandContext;

// View > Dataset History registers here too: its window undoes revisions.
void RegisterReviseCommands(CAnalysisWindowFactory& windows);

// Apply Scale and Offset: the dialog's settings; the windows refresh when
// a value changed.
void RunApplyScaleAndOffset(const SCommandContext& context);

// Calibration: the edited histories stored (and applied, as chosen); the
// windows refresh when anything changed.
void RunCalibration(const SCommandContext& context);

// Combine Anemometers: the chosen pairs combined into new columns; the
// dataset list changes, since the columns did.
void RunCombineAnemometers(const SCommandContext& context);

// Combine Direction Sensors: the ranked vanes combined into one column;
// the dataset list changes.
void RunCombineDirectionSensors(const SCommandContext& context);

// Correct Tower Distortion: the chosen method's correction of the dataset's
// speeds; the windows refresh when a value changed.
void RunCorrectTowerDistortion(const SCommandContext& context);

// Delete Data: one revision per dataset the deletion changes; the user
// hears of datasets it could not change.
void RunDeleteData(const SCommandContext& context);

// Optimal Time Offset: one time shift per dataset whose chosen offset is
// not 0; the dataset list changes once when any shift came back.
void RunOptimalTimeOffset(const SCommandContext& context);

// Reconstruct Single Dataset: one gap filling of the dataset; with the
// dialog's report option the account of the run is saved where the user
// says.
void RunReconstructSingleDataset(const SCommandContext& context);

// Reconstruct Across Datasets: the dialog applies each run itself under
// its tag; after OK the last run is kept for good (no longer tagged),
// otherwise it is undone, with the datasets' background work stopped first.
void RunReconstructAcrossDatasets(const SCommandContext& context);
void FinishReconstructionRuns(aeolyx_engine_lib::CWorkbook& workbook, const std::string& tag, bool bKeep);

// Special Adjustments: the dialog keeps or withdraws its own change; the
// windows refresh after OK.
void RunSpecialAdjustments(const SCommandContext& context);

// Apply Time Shift: the settings of the chosen way; the dataset list
// changes whenever results came back (its start may have moved).
void RunApplyTimeShift(const SCommandContext& context);

}  // namespace ui
