/*
 * Registers the editing layer's modification settings and results classes, pairing a kind constant
 * and a class name with the address of a factory template made for that class. The work sits in
 * one function whose body runs to completion a single time per process, in a fixed order: the
 * analysis layer, the dataset hooks, the settings classes, the results classes, and last the
 * changer runners and the long-term adjustment maker. No state is kept here but the once flag; the
 * effect lies in the functions it calls. Adding a class takes its header, its constant and one
 * more call in the matching group.
 */
#include "engine/editing/editing_kinds.h"

#include <mutex>

#include "engine/analysis/analysis_kinds.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workhorse_downsample_frame.h"
#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/editing/modifications/flags/mod_results_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_maker.h"
#include "engine/editing/modifications/mod_results_dull.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/model/modifications/mod_results_flag_rules.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {

void RegisterEditingKinds() {
  // The flag is constant-initialised, so it is ready even when the first call comes from the
  // static initialisation of another source file.
  static std::once_flag once;
  // A caller that arrives while another thread is still inside the block waits until the block is
  // finished, so no caller returns to half-made registrations. If a registration throws, the flag
  // stays unset and the exception reaches the caller; the next call then starts again from the top
  // and repeats the entries that had already been made.
  std::call_once(once, [] {
    // Being inside the once block, this spares callers of the editing registration a separate call
    // for the analysis layer.
    RegisterAnalysisKinds();
    RegisterDatasetResampling();
    RegisterBuiltVeerColumns();

    // Each settings entry states its class three times: as a constant, as a string and as a
    // template argument. The compiler cannot check the three against each other, so a copied entry
    // with one part left unchanged still builds and ties a kind to the factory of another class.
    RegisterModSettingsClass(MOD_KIND_EXECUTE_FLAG_RULES, "CModSettingsExecuteFlagRules",
                             &MakeModSettings<CModSettingsExecuteFlagRules>);
    RegisterModSettingsClass(MOD_KIND_ADD_REMOVE_MODIFY_FLAGS, "CModSettingsAddRemoveModifyFlags",
                             &MakeModSettings<CModSettingsAddRemoveModifyFlags>);
    // Changing flags and changing flag rules are separate kinds whose names differ in the last
    // word alone, here and again among the results below, so take care which of the two an edit
    // touches.
    RegisterModSettingsClass(MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES, "CModSettingsAddRemoveModifyFlagRules",
                             &MakeModSettings<CModSettingsAddRemoveModifyFlagRules>);
    // A class need not come from the editing folders to be entered here: the headers for
    // reconstruction, power curve validity and icing settings are included from the model's
    // modifications.
    RegisterModSettingsClass(MOD_KIND_RECONSTRUCTION, "CModSettingsReconstruction",
                             &MakeModSettings<CModSettingsReconstruction>);
    RegisterModSettingsClass(MOD_KIND_FLAG_POWER_CURVE_VALIDITY, "CModSettingsFlagPowerCurveValidity",
                             &MakeModSettings<CModSettingsFlagPowerCurveValidity>);
    RegisterModSettingsClass(MOD_KIND_FLAG_ICING_EVENTS, "CModSettingsFlagIcingEvents",
                             &MakeModSettings<CModSettingsFlagIcingEvents>);
    RegisterModSettingsClass(MOD_KIND_FLAG_TOWER_SHADING, "CModSettingsFlagTowerShading",
                             &MakeModSettings<CModSettingsFlagTowerShading>);
    RegisterModSettingsClass(MOD_KIND_CORRECT_TOWER_DISTORTION, "CModSettingsCorrectTowerDistortion",
                             &MakeModSettings<CModSettingsCorrectTowerDistortion>);
    RegisterModSettingsClass(MOD_KIND_COMBINE_ANEMOMETERS, "CModSettingsCombineAnemometers",
                             &MakeModSettings<CModSettingsCombineAnemometers>);
    RegisterModSettingsClass(MOD_KIND_COMBINE_DIRECTION_SENSORS, "CModSettingsCombineDirectionSensors",
                             &MakeModSettings<CModSettingsCombineDirectionSensors>);
    RegisterModSettingsClass(MOD_KIND_DELETE_DATA, "CModSettingsDeleteData", &MakeModSettings<CModSettingsDeleteData>);
    RegisterModSettingsClass(MOD_KIND_SPECIAL_ADJUSTMENTS, "CModSettingsSpecialAdjustments",
                             &MakeModSettings<CModSettingsSpecialAdjustments>);
    RegisterModSettingsClass(MOD_KIND_CALIBRATION, "CModSettingsCalibration",
                             &MakeModSettings<CModSettingsCalibration>);
    RegisterModSettingsClass(MOD_KIND_APPLY_SCALE_AND_OFFSET, "CModSettingsApplyScaleAndOffset",
                             &MakeModSettings<CModSettingsApplyScaleAndOffset>);
    RegisterModSettingsClass(MOD_KIND_TIME_SHIFT, "CModSettingsTimeShift", &MakeModSettings<CModSettingsTimeShift>);
    RegisterModSettingsClass(MOD_KIND_VERTICAL_EXTRAPOLATION, "CModSettingsVerticalExtrapolation",
                             &MakeModSettings<CModSettingsVerticalExtrapolation>);
    RegisterModSettingsClass(MOD_KIND_SHEAR_MODEL, "CModSettingsShearModel", &MakeModSettings<CModSettingsShearModel>);
    // The two append kinds have a settings class each, while the results below hold a single
    // append entry, MOD_RESULTS_APPEND_FILES.
    RegisterModSettingsClass(MOD_KIND_APPEND, "CModSettingsAppend", &MakeModSettings<CModSettingsAppend>);
    RegisterModSettingsClass(MOD_KIND_APPEND_EXISTING_DATAFRAME, "CModSettingsAppendExistingDataframe",
                             &MakeModSettings<CModSettingsAppendExistingDataframe>);
    RegisterModSettingsClass(MOD_KIND_CONFIG_CHANGE, "CModSettingsConfigChange",
                             &MakeModSettings<CModSettingsConfigChange>);
    RegisterModSettingsClass(MOD_KIND_FLAG_SEGMENTS, "CModSettingsFlagSegments",
                             &MakeModSettings<CModSettingsFlagSegments>);

    // Results have constants of their own and fewer classes than the settings, 9 against 21. Kinds
    // such as the time shift or the calibration have no results class named after them, so a
    // results constant cannot be derived from a settings constant.
    RegisterModResultsClass(MOD_RESULTS_APPEND_FILES, "CModResultsAppendFiles",
                            &MakeModResults<CModResultsAppendFiles>);
    RegisterModResultsClass(MOD_RESULTS_BEFORE_AND_AFTER, "CModResultsBeforeAndAfter",
                            &MakeModResults<CModResultsBeforeAndAfter>);
    RegisterModResultsClass(MOD_RESULTS_NEW_DATA_COLUMNS, "CModResultsNewDataColumns",
                            &MakeModResults<CModResultsNewDataColumns>);
    RegisterModResultsClass(MOD_RESULTS_EXECUTE_FLAG_RULES, "CModResultsExecuteFlagRules",
                            &MakeModResults<CModResultsExecuteFlagRules>);
    RegisterModResultsClass(MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS, "CModResultsAddRemoveModifyFlags",
                            &MakeModResults<CModResultsAddRemoveModifyFlags>);
    RegisterModResultsClass(MOD_RESULTS_ADD_REMOVE_MODIFY_FLAG_RULES, "CModResultsAddRemoveModifyFlagRules",
                            &MakeModResults<CModResultsAddRemoveModifyFlagRules>);
    RegisterModResultsClass(MOD_RESULTS_DULL, "CModResultsDull", &MakeModResults<CModResultsDull>);
    RegisterModResultsClass(MOD_RESULTS_RECONSTRUCTION, "CModResultsReconstruction",
                            &MakeModResults<CModResultsReconstruction>);
    RegisterModResultsClass(MOD_RESULTS_CONFIG_CHANGE, "CModResultsConfigChange",
                            &MakeModResults<CModResultsConfigChange>);

    // These come after the class entries, so the settings and results classes are already
    // registered when the runners and the maker are installed.
    RegisterDatasetChangerRunners();
    RegisterLongTermAdjustmentMaker();
  });
}

}  // namespace aeolyx_engine_lib
