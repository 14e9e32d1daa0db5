// The vertical-extrapolation settings in the workbook file and its
// revisions (cereal's binary archive). Records before schema 12 have no
// span and override (the record keeps what it held); records before 11
// store each type without its schema, with a 16-bit value after it that
// nothing reads.
#include <cereal/archives/binary.hpp>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/archives/archive_schema.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kStoredClassName = "CModSettingsVerticalExtrapolation";

// The 64-bit length goes first and the raw bytes follow without a terminator, so empty text takes
// eight bytes.
void SaveRecordText(cereal::BinaryOutputArchive& ar, const std::string& text) {
  ar(static_cast<std::uint64_t>(text.size()));
  ar(cereal::binary_data(text.data(), text.size()));
}

// The type's own 16-bit schema precedes its body. LoadType checks it before any of the body is
// read.
void SaveType(cereal::BinaryOutputArchive& ar, const CVESettingsType& type) {
  ar(type.m_nTypeVersion);
  type.save(ar);
}

void LoadType(cereal::BinaryInputArchive& ar, CVESettingsType& type, const char* className) {
  utilities::LoadArchiveSchema(ar, CVESettingsType::kTypeSchema, className);
  type.load(ar);
}

// In these records the 16-bit value follows the body. It has to be consumed although unused, or
// the next read would start two bytes early.
void LoadOlderType(cereal::BinaryInputArchive& ar, CVESettingsType& type) {
  type.load(ar);
  std::uint16_t unused = 0;
  ar(unused);
}

}  // namespace

void CModSettingsVerticalExtrapolation::save(cereal::BinaryOutputArchive& ar) const {
  ar(m_nVersion);
  SaveCommon(ar);
  ar(static_cast<std::uint8_t>(synthesize_speed_data), static_cast<std::uint8_t>(synthesize_direction_data),
     static_cast<std::uint8_t>(synthesize_temperature_data), static_cast<std::uint8_t>(m_bApplyFlag));
  SaveRecordText(ar, apply_flag);
  utilities::SaveFloatValues(ar, requested_heights);
  date_range.save(ar);
  displacement_height_override.save(ar);
  SaveType(ar, speed_settings);
  // Only the speed type has a shear law. It stands outside the type's body, directly after it, and
  // both branches of load read it there.
  ar(static_cast<std::int32_t>(speed_settings.shear_law));
  SaveType(ar, speedSD_settings);
  SaveType(ar, direction_settings);
  SaveType(ar, temperature_settings);
}

void CModSettingsVerticalExtrapolation::load(cereal::BinaryInputArchive& ar) {
  // The schema read stays in a local and m_nVersion is left alone, so a record read at schema 10
  // is saved again in the current layout.
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, kStoredClassName);
  serialize(ar);
  utilities::LoadBool(ar, synthesize_speed_data);
  utilities::LoadBool(ar, synthesize_direction_data);
  utilities::LoadBool(ar, synthesize_temperature_data);
  utilities::LoadBool(ar, m_bApplyFlag);
  utilities::LoadArchiveText(ar, apply_flag);
  // The heights wait in a local because SetRequestedHeights also hands them to the types and fits
  // each target list to their number. Applied before the types are loaded, that work would be
  // overwritten by the stored targets.
  std::vector<float> heights;
  utilities::LoadFloatValues(ar, heights);
  if (schema >= 12) {
    date_range.load(ar);
    displacement_height_override.load(ar);
  }
  if (schema >= 11) {
    LoadType(ar, speed_settings, "CModSettingsVerticalExtrapolation::CVESettingsTypeSpeed");
    utilities::LoadEnum(ar, speed_settings.shear_law);
    LoadType(ar, speedSD_settings, "CModSettingsVerticalExtrapolation::CVESettingsTypeSpeedSD");
    LoadType(ar, direction_settings, "CModSettingsVerticalExtrapolation::CVESettingsTypeDirection");
    LoadType(ar, temperature_settings, "CModSettingsVerticalExtrapolation::CVESettingsTypeTemperature");
  } else {
    LoadOlderType(ar, speed_settings);
    utilities::LoadEnum(ar, speed_settings.shear_law);
    LoadOlderType(ar, speedSD_settings);
    LoadOlderType(ar, direction_settings);
    LoadOlderType(ar, temperature_settings);
  }
  SetRequestedHeights(heights);
}

}  // namespace aeolyx_engine_lib
