#include "engine/vocabulary/kinds/modification_kinds.h"

#include <algorithm>
#include <array>

namespace aeolyx_engine_lib {
namespace {

// Appending an existing frame overwrites and extends values like appending
// files does, so its revision keeps them: an undo without them would leave
// the appended values in place.
constexpr std::array<SModificationKind, 22> kModificationKinds{{
    {MOD_KIND_TEXT_FILE_READ, "CDatasetChanger::CModSettingsTextFileRead", "CModResultsFileImport",
     MOD_RESULTS_FILE_IMPORT, true, true, 1},
    {MOD_KIND_EXECUTE_FLAG_RULES, "CModSettingsExecuteFlagRules", "CModResultsExecuteFlagRules",
     MOD_RESULTS_EXECUTE_FLAG_RULES, true, true, 18},
    {MOD_KIND_ADD_REMOVE_MODIFY_FLAGS, "CModSettingsAddRemoveModifyFlags", "CModResultsAddRemoveModifyFlags",
     MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS, false, false, 16},
    {MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES, "CModSettingsAddRemoveModifyFlagRules",
     "CModResultsAddRemoveModifyFlagRules", MOD_RESULTS_ADD_REMOVE_MODIFY_FLAG_RULES, false, false, 17},
    {MOD_KIND_FLAG_TOWER_SHADING, "CModSettingsFlagTowerShading", "CModResultsExecuteFlagRules",
     MOD_RESULTS_EXECUTE_FLAG_RULES, true, true, 19},
    {MOD_KIND_DELETE_DATA, "CModSettingsDeleteData", "CModResultsBeforeAndAfter", MOD_RESULTS_BEFORE_AND_AFTER, true,
     true, 9},
    {MOD_KIND_COMBINE_ANEMOMETERS, "CModSettingsCombineAnemometers", "CModResultsNewDataColumns",
     MOD_RESULTS_NEW_DATA_COLUMNS, true, true, 23},
    {MOD_KIND_COMBINE_DIRECTION_SENSORS, "CModSettingsCombineDirectionSensors", "CModResultsNewDataColumns",
     MOD_RESULTS_NEW_DATA_COLUMNS, true, true, 24},
    {MOD_KIND_APPLY_SCALE_AND_OFFSET, "CModSettingsApplyScaleAndOffset", "CModResultsBeforeAndAfter",
     MOD_RESULTS_BEFORE_AND_AFTER, true, true, 8},
    {MOD_KIND_SPECIAL_ADJUSTMENTS, "CModSettingsSpecialAdjustments", "CModResultsBeforeAndAfter",
     MOD_RESULTS_BEFORE_AND_AFTER, true, true, 14},
    {MOD_KIND_CORRECT_TOWER_DISTORTION, "CModSettingsCorrectTowerDistortion", "CModResultsBeforeAndAfter",
     MOD_RESULTS_BEFORE_AND_AFTER, true, true, 22},
    {MOD_KIND_TIME_SHIFT, "CModSettingsTimeShift", "CModResultsBeforeAndAfter", MOD_RESULTS_BEFORE_AND_AFTER, true,
     true, 10},
    {MOD_KIND_CALIBRATION, "CModSettingsCalibration", "CModResultsBeforeAndAfter", MOD_RESULTS_BEFORE_AND_AFTER,
     true, true, 4},
    {MOD_KIND_VERTICAL_EXTRAPOLATION, "CModSettingsVerticalExtrapolation", "CModResultsNewDataColumns",
     MOD_RESULTS_NEW_DATA_COLUMNS, true, true, 6},
    {MOD_KIND_APPEND, "CModSettingsAppend", "CModResultsAppendFiles", MOD_RESULTS_APPEND_FILES, true, true, 2},
    {MOD_KIND_APPEND_EXISTING_DATAFRAME, "CModSettingsAppendExistingDataframe", "CModResultsAppendFiles",
     MOD_RESULTS_APPEND_FILES, true, true, 2},
    {MOD_KIND_RECONSTRUCTION, "CModSettingsReconstruction", "CModResultsReconstruction", MOD_RESULTS_RECONSTRUCTION,
     true, true, 5},
    {MOD_KIND_FLAG_ICING_EVENTS, "CModSettingsFlagIcingEvents", "CModResultsExecuteFlagRules",
     MOD_RESULTS_EXECUTE_FLAG_RULES, true, true, 20},
    {MOD_KIND_FLAG_POWER_CURVE_VALIDITY, "CModSettingsFlagPowerCurveValidity", "CModResultsBeforeAndAfter",
     MOD_RESULTS_BEFORE_AND_AFTER, true, true, 21},
    {MOD_KIND_SHEAR_MODEL, "CModSettingsShearModel", "CModResultsDull", MOD_RESULTS_DULL, false, false, 3},
    {MOD_KIND_CONFIG_CHANGE, "CModSettingsConfigChange", "CModResultsConfigChange", MOD_RESULTS_CONFIG_CHANGE, true,
     true, 3},
    {MOD_KIND_FLAG_SEGMENTS, "CModSettingsFlagSegments", "CModResultsBeforeAndAfter", MOD_RESULTS_BEFORE_AND_AFTER,
     true, true, 15},
}};

// Kinds of older versions: inclusive ranges and their category.
struct SOlderKindRange {
  std::int32_t m_iFirst;
  std::int32_t m_iLast;
  std::int32_t m_iCategory;
};

constexpr SOlderKindRange kOlderKinds[] = {
    {100, 100, 1},   {101, 101, 3},   {102, 102, 5},   {103, 103, 6},   {104, 104, 7},   {105, 105, 8},
    {106, 107, 9},   {108, 108, 10},  {109, 109, 9},   {110, 110, 12},  {111, 111, 9},   {112, 112, 11},
    {113, 114, 10},  {115, 116, 4},   {117, 117, 2},   {118, 118, 3},   {119, 119, 12},  {120, 122, 13},
    {123, 123, 4},   {124, 124, 14},  {130, 136, 3},   {140, 153, 3},   {155, 158, 3},   {200, 203, 15},
    {300, 301, 16},  {302, 303, 17},  {304, 304, 18},  {305, 305, 15},  {306, 306, 16},  {307, 307, 17},
    {308, 315, 15},  {316, 316, 20},  {1100, 1100, 1}, {1102, 1102, 5}, {1103, 1103, 6}, {1105, 1105, 8},
    {1117, 1117, 2}, {1124, 1124, 14}, {2000, 2000, 22},
};

constexpr std::array<std::string_view, 25> kCategoryTexts{
    "<unknown>",
    "File import",
    "File append",
    "Configuration change",
    "Calibration change",
    "Reconstruction",
    "Vertical extrapolation",
    "Add wind turbine output column",
    "Apply scale and offset",
    "Delete data",
    "Time shift",
    "Fix quantization",
    "MCP",
    "Review periods",
    "Special adjustments",
    "Manual flagging",
    "Flag modification",
    "Flag rule modification",
    "Flag rule execution",
    "Flag tower shading",
    "Flag icing events",
    "Flag power curve validity",
    "Correct tower distortion",
    "Combine anemometers",
    "Combine direction sensors",
};

}  // namespace

const SModificationKind* FindModificationKind(std::int32_t kind) {
  const auto* found =
      std::find_if(kModificationKinds.begin(), kModificationKinds.end(), [kind](const SModificationKind& row) { return row.m_iKind == kind; });
  return found == kModificationKinds.end() ? nullptr : found;
}

std::int32_t GetModificationCategory(std::int32_t kind) {
  if (const SModificationKind* row = FindModificationKind(kind)) {
    return row->m_iCategory;
  }
  for (const SOlderKindRange& range : kOlderKinds) {
    if (kind >= range.m_iFirst && kind <= range.m_iLast) {
      return range.m_iCategory;
    }
  }
  return 0;
}

std::string_view GetRevisionCategoryName(std::int32_t category) {
  if (category < 0 || category >= static_cast<std::int32_t>(kCategoryTexts.size())) {
    return kCategoryTexts[0];
  }
  return kCategoryTexts[static_cast<std::size_t>(category)];
}

}  // namespace aeolyx_engine_lib
