#pragma once
// The vocabulary of modifications: every kind a settings object can carry,
// with the results type that answers it, whether its revision keeps the
// frame's values, and the history category under which the dataset history
// lists it. Kinds below 100000 were recorded by older versions: they keep a
// category but cannot be applied.

#include <cstdint>
#include <string_view>

namespace aeolyx_engine_lib {

enum EModificationKind : std::int32_t {
  MOD_KIND_TEXT_FILE_READ = 100001,
  MOD_KIND_EXECUTE_FLAG_RULES = 100002,
  MOD_KIND_ADD_REMOVE_MODIFY_FLAGS = 100003,
  MOD_KIND_ADD_REMOVE_MODIFY_FLAG_RULES = 100004,
  MOD_KIND_FLAG_TOWER_SHADING = 100005,
  MOD_KIND_DELETE_DATA = 100006,
  MOD_KIND_COMBINE_ANEMOMETERS = 100007,
  MOD_KIND_COMBINE_DIRECTION_SENSORS = 100008,
  MOD_KIND_APPLY_SCALE_AND_OFFSET = 100009,
  MOD_KIND_SPECIAL_ADJUSTMENTS = 100010,
  MOD_KIND_CORRECT_TOWER_DISTORTION = 100011,
  MOD_KIND_TIME_SHIFT = 100012,
  MOD_KIND_CALIBRATION = 100013,
  MOD_KIND_VERTICAL_EXTRAPOLATION = 100014,
  MOD_KIND_APPEND = 100015,
  MOD_KIND_APPEND_EXISTING_DATAFRAME = 100016,
  MOD_KIND_RECONSTRUCTION = 100017,
  MOD_KIND_FLAG_ICING_EVENTS = 100018,
  MOD_KIND_FLAG_POWER_CURVE_VALIDITY = 100019,
  MOD_KIND_SHEAR_MODEL = 100020,
  MOD_KIND_CONFIG_CHANGE = 200001,
  MOD_KIND_FLAG_SEGMENTS = 200002,
};

// Results type 3 is not used.
enum EModResultsType : std::int32_t {
  MOD_RESULTS_NONE = 0,
  MOD_RESULTS_FILE_IMPORT = 1,
  MOD_RESULTS_APPEND_FILES = 2,
  MOD_RESULTS_BEFORE_AND_AFTER = 4,
  MOD_RESULTS_NEW_DATA_COLUMNS = 5,
  MOD_RESULTS_RECONSTRUCTION = 6,
  MOD_RESULTS_EXECUTE_FLAG_RULES = 7,
  MOD_RESULTS_ADD_REMOVE_MODIFY_FLAGS = 8,
  MOD_RESULTS_ADD_REMOVE_MODIFY_FLAG_RULES = 9,
  MOD_RESULTS_CONFIG_CHANGE = 10,
  MOD_RESULTS_DULL = 11,
};

// Kinds up to this number are history only.
inline constexpr std::int32_t kOldestApplicableModificationKind = 100001;

struct SModificationKind {
  std::int32_t m_iKind;
  std::string_view m_sSettingsClass;
  std::string_view m_sResultsClass;
  std::int32_t m_iResultsType;
  // The revision keeps the values of the frame as it was before the change.
  bool m_bStoresDataFrameValues;
  // The change rewrites values, so the kept values must survive the trimming
  // right after it.
  bool m_bChangesDataValues;
  std::int32_t m_iCategory;
};

// The row of a current kind (100001 to 100020, 200001, 200002); null for
// any other number.
const SModificationKind* FindModificationKind(std::int32_t kind);

// The history category of a kind, older kinds included; 0 for a kind the
// table lacks.
std::int32_t GetModificationCategory(std::int32_t kind);
// "File import" for 1, ...; "<unknown>" for 0 and any number outside 0..24.
std::string_view GetRevisionCategoryName(std::int32_t category);

}  // namespace aeolyx_engine_lib
