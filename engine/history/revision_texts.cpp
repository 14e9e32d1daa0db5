/*
 * Turns one revision into text by trying its sources in turn: an older workbook's record, then the
 * two kinds the revision reads by itself, then the settings restored from their snapshot and a
 * switch on the kind. The kind's name is worked out early and handed down as the fallback, so a
 * step that cannot go on returns it instead of failing. The helper templates cast the restored
 * settings to their class and, where the text needs it, fetch the frame through
 * RestoreFrameBefore. Settings must restore before frame or results are looked at.
 */
#include "engine/history/revision_texts.h"

#include <memory>

#include "engine/editing/modifications/append/mod_results_append_files.h"
#include "engine/editing/modifications/append/mod_settings_append.h"
#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/history/append_flag_texts.h"
#include "engine/history/config_change_texts.h"
#include "engine/history/correction_texts.h"
#include "engine/history/data_edit_texts.h"
#include "engine/history/extrapolation_texts.h"
#include "engine/history/manual_flagging_texts.h"
#include "engine/history/reconstruction_texts.h"
#include "engine/history/restored_frames.h"
#include "engine/history/shear_model_texts.h"
#include "engine/history/modification_kind_names.h"
#include "engine/history/older_modification_texts.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// The settings as their kind's class; null when the registry made another.
template <typename TSettings>
const TSettings* As(const IModSettings& settings) {
  // Casting the pointer gives null on a mismatch; casting the reference would throw std::bad_cast
  // instead, and the callers rely on testing for null.
  return dynamic_cast<const TSettings*>(&settings);
}

// TSettings stands first because callers name it, while the type of the lambda is deduced. The
// describer runs only after the cast has succeeded, so it may use its argument without a check.
template <typename TSettings, typename FDescribe>
std::string DescribeAs(const IModSettings& settings, const std::string& fallback, FDescribe describe) {
  const TSettings* pSettings = As<TSettings>(settings);
  return pSettings != nullptr ? describe(*pSettings) : fallback;
}

// Takes no detail flag: an import reads the same in both forms. Only the last part of the path is
// shown, so "C:\data\mast1.txt" gives "Imported file 'mast1.txt'".
std::string DescribeImport(const CRevision& revision, const std::string& fallback) {
  CTextFileReadSettings settings;
  if (!revision.GetTextFileReadSettings(settings)) {
    return fallback;
  }
  return "Imported file '" + file_functions::GetFileNameFromPath(settings.m_sFilePath) + "'";
}

// Needs two snapshots: the settings name the dataset, the results name the files. Dataset 'Mast'
// with a result for /data/june.csv reads "Appended 'june.csv' to dataset 'Mast'" in the short
// form.
std::string DescribeAppendToExisting(const CRevision& revision, const IModSettings& settings,
                                     const std::string& fallback, bool detailed) {
  const auto* pSettings = As<CModSettingsAppendExistingDataframe>(settings);
  if (pSettings == nullptr) {
    return fallback;
  }
  const auto pResults = std::make_shared<CModResultsAppendFiles>();
  // The empty check has to come first. An empty snapshot is skipped by the restore, not refused,
  // so without the check the text would be built from results that hold no files.
  if (revision.m_abResultsSnapshot.empty() || !revision.LoadSnapshots(nullptr, pResults.get(), nullptr)) {
    return fallback;
  }
  return DescribeAppendToExistingDataset(*pSettings, *pResults, detailed);
}

// Kinds whose text reads the frame as it was before the change.
template <typename TSettings, typename FDescribe>
std::string DescribeWithFrame(const CRevision& revision, const IModSettings& settings, const std::string& fallback,
                              FDescribe describe) {
  // The cast comes before the frame because restoring a frame is the costly step: settings of the
  // wrong class never reach it.
  const TSettings* pSettings = As<TSettings>(settings);
  if (pSettings == nullptr) {
    return fallback;
  }
  // The local pointer shares ownership, so the frame stays alive while describe runs. The
  // describer must return text of its own and keep no reference to the frame.
  const std::shared_ptr<const CDataFrame> pFrame = RestoreFrameBefore(revision);
  return pFrame != nullptr ? describe(*pFrame, *pSettings) : fallback;
}

// The frame and the new columns' results, restored in one call.
std::string DescribeExtrapolation(const CRevision& revision, const IModSettings& settings,
                                  const std::string& fallback, bool detailed) {
  const auto* pSettings = As<CModSettingsVerticalExtrapolation>(settings);
  // The cheap tests are made together before any bytes are restored. This text needs both the
  // frame and the results, so one empty snapshot is enough to fall back to the kind's name.
  if (pSettings == nullptr || revision.m_frameSnapshot.IsEmpty() || revision.m_abResultsSnapshot.empty()) {
    return fallback;
  }
  CModResultsNewDataColumns results;
  // Only the results are loaded here. The frame is fetched separately through RestoreFrameBefore,
  // which can hand back one it already keeps for an identical snapshot.
  if (!revision.LoadSnapshots(nullptr, &results, nullptr)) {
    return fallback;
  }
  const std::shared_ptr<const CDataFrame> pFrame = RestoreFrameBefore(revision);
  return pFrame != nullptr ? DescribeVerticalExtrapolation(*pFrame, *pSettings, &results, detailed) : fallback;
}

}  // namespace

// The order of the steps matters: the older record goes first, since a revision that holds one
// does not restore from its snapshots. Some kinds (import, time shift, icing events, flag rule
// modification) give the same text whether detailed or not.
std::string DescribeRevision(const CRevision& revision, bool detailed) {
  if (revision.m_pOlderRecord && !revision.m_pOlderRecord->empty()) {
    // A record that does not read back as the revision's kind is damaged:
    // the revision's own kind names it.
    const auto record = LegacyModificationFromRevision(revision, {});
    // A mismatch falls through instead of returning. For a kind that gets as far as LoadSnapshots,
    // the restore is then refused because of the older record, and the result is the fallback.
    if (record.m_nType == revision.m_iSettingsKind) {
      return DescribeLegacyModification(record, detailed);
    }
  }
  const std::int32_t kind = revision.m_iSettingsKind;
  // Also covers numbers that are no known kind: 100021 gives "Unknown modification (type 100021)".
  const std::string fallback = GetModificationKindName(kind);
  // Import and configuration change are settled before CreateModSettings, because their content is
  // read through the revision's own functions and not through a settings object restored below.
  if (kind == MOD_KIND_TEXT_FILE_READ) {
    return DescribeImport(revision, fallback);
  }
  if (kind == MOD_KIND_CONFIG_CHANGE) {
    CDiscrepancyList changes;
    // The condition is evaluated before either branch, so the list is already filled when
    // DescribeConfigurationChange reads it, and it is not read when the call returns false.
    return CRevision::DescribeConfigChange(revision, changes) ? DescribeConfigurationChange(changes, detailed)
                                                               : fallback;
  }
  const std::unique_ptr<IModSettings> pSettings = CreateModSettings(kind);
  // The restore skips an empty snapshot, which would leave default settings
  // to describe.
  if (pSettings == nullptr || revision.m_abSettingsSnapshot.empty() ||
      !revision.LoadSnapshots(pSettings.get(), nullptr, nullptr)) {
    return fallback;
  }
  // Valid to the end of the function, because pSettings owns the object and is not reset.
  const IModSettings& settings = *pSettings;
  switch (kind) {
    case MOD_KIND_EXECUTE_FLAG_RULES:
      return DescribeAs<CModSettingsExecuteFlagRules>(
          settings, fallback, [&](const auto& s) { return DescribeFlagRuleExecution(s, detailed); });
    case MOD_KIND_ADD_REMOVE_MODIFY_FLAGS:
      return DescribeAs<CModSettingsAddRemoveModifyFlags>(
          settings, fallback, [&](const auto& s) { return DescribeFlagModification(s, detailed); });
    // A fixed text that reads nothing from the settings, yet it is reached only when they
    // restored: a damaged snapshot has already returned the kind's name.
    case MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES:
      return "Flag rule modification";
    case MOD_KIND_FLAG_TOWER_SHADING:
      return DescribeAs<CModSettingsFlagTowerShading>(
          settings, fallback, [&](const auto& s) { return DescribeTowerShadingFlagging(s, detailed); });
    case MOD_KIND_DELETE_DATA:
      return DescribeAs<CModSettingsDeleteData>(settings, fallback,
                                                [&](const auto& s) { return DescribeDataDeletion(s, detailed); });
    case MOD_KIND_COMBINE_ANEMOMETERS:
      return DescribeAs<CModSettingsCombineAnemometers>(
          settings, fallback, [&](const auto& s) { return DescribeAnemometerCombination(s, detailed); });
    case MOD_KIND_COMBINE_DIRECTION_SENSORS:
      return DescribeAs<CModSettingsCombineDirectionSensors>(
          settings, fallback, [&](const auto& s) { return DescribeDirectionSensorCombination(s, detailed); });
    case MOD_KIND_APPLY_SCALE_AND_OFFSET:
      return DescribeAs<CModSettingsApplyScaleAndOffset>(
          settings, fallback, [&](const auto& s) { return DescribeScaleAndOffset(s, detailed); });
    case MOD_KIND_SPECIAL_ADJUSTMENTS:
      return DescribeWithFrame<CModSettingsSpecialAdjustments>(
          revision, settings, fallback,
          [&](const CDataFrame& frame, const auto& s) { return DescribeSpecialAdjustments(frame, s, detailed); });
    case MOD_KIND_CORRECT_TOWER_DISTORTION:
      return DescribeWithFrame<CModSettingsCorrectTowerDistortion>(
          revision, settings, fallback, [&](const CDataFrame& frame, const auto& s) {
            return DescribeTowerDistortionCorrection(frame, s, detailed);
          });
    case MOD_KIND_CALIBRATION:
      return DescribeWithFrame<CModSettingsCalibration>(
          revision, settings, fallback,
          [&](const CDataFrame& frame, const auto& s) { return DescribeCalibrationChange(frame, s, detailed); });
    // Has a helper of its own because the text reads the new columns' results besides the frame.
    case MOD_KIND_VERTICAL_EXTRAPOLATION:
      return DescribeExtrapolation(revision, settings, fallback, detailed);
    case MOD_KIND_RECONSTRUCTION:
      return DescribeWithFrame<CModSettingsReconstruction>(
          revision, settings, fallback,
          [&](const CDataFrame& frame, const auto& s) { return DescribeReconstruction(frame, s, detailed); });
    // The describer takes a pointer and accepts null; here it gets the address of settings already
    // cast, so its null branch is not taken.
    case MOD_KIND_SHEAR_MODEL:
      return DescribeWithFrame<CModSettingsShearModel>(
          revision, settings, fallback,
          [&](const CDataFrame& frame, const auto& s) { return DescribeShearModel(frame, &s, detailed); });
    case MOD_KIND_TIME_SHIFT:
      return DescribeAs<CModSettingsTimeShift>(settings, fallback, [](const auto& s) { return DescribeTimeShift(s); });
    case MOD_KIND_APPEND:
      return DescribeAs<CModSettingsAppend>(settings, fallback,
                                            [&](const auto& s) { return DescribeFileAppend(s, detailed); });
    case MOD_KIND_APPEND_EXISTING_DATAFRAME:
      return DescribeAppendToExisting(revision, settings, fallback, detailed);
    // Anything but OBSERVED reads as reference, so a stored number outside the enumeration still
    // yields a text.
    case MOD_KIND_FLAG_ICING_EVENTS:
      return DescribeAs<CModSettingsFlagIcingEvents>(settings, fallback, [](const auto& s) {
        return std::string("Flagged icing events as the ") +
               (s.m_eDataSource == CModSettingsFlagIcingEvents::OBSERVED ? "observed" : "reference") + " dataset";
      });
    case MOD_KIND_FLAG_POWER_CURVE_VALIDITY:
      return DescribeAs<CModSettingsFlagPowerCurveValidity>(
          settings, fallback, [&](const auto& s) { return DescribePowerCurveValidityFlagging(s, detailed); });
    case MOD_KIND_FLAG_SEGMENTS:
      return DescribeAs<CModSettingsFlagSegments>(settings, fallback,
                                                  [&](const auto& s) { return DescribeManualFlagging(s, detailed); });
    // Reached by kinds whose settings restore but that have no case above. A new kind reads as its
    // name until it gets one.
    default:
      return fallback;
  }
}

}  // namespace aeolyx_engine_lib::modification_texts
