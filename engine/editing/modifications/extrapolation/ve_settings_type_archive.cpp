// A vertical-extrapolation settings type in the workbook file (cereal's
// binary archive). Schemas before 15 kept a single source in the type's own
// fields; they load into a list of one. Every count and text length read
// is held to the bytes left before anything is allocated for it.
#include <cereal/archives/binary.hpp>

#include "engine/editing/modifications/extrapolation/ve_settings_type.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {
namespace {

// The class name that workbook files store for the types.
constexpr const char* kStoredClassName = "CModSettingsVerticalExtrapolation::IVESettingsTypeBase";
// The shortest source record: schema, the text's length, the list's count,
// the user-specified byte, the constant's byte and nine null pointer IDs.
constexpr std::uint64_t kSmallestSourceBytes = 2 + 8 + 8 + 1 + 1 + 9 * 4;

void SaveTypeText(cereal::BinaryOutputArchive& ar, const std::string& text) {
  ar(static_cast<std::uint64_t>(text.size()));
  ar(cereal::binary_data(text.data(), text.size()));
}

// The optional floats before schema 14: a presence byte, then the value.
void LoadOlderOptionalFloat(cereal::BinaryInputArchive& ar, COptionalFloat& value) {
  utilities::LoadBool(ar, value.m_bIsSet);
  ar(value.m_fValue);
}

}  // namespace

void CVESettingsType::save(cereal::BinaryOutputArchive& ar) const {
  ar(m_nVersion);
  ar(static_cast<std::int32_t>(shear_evaluation_method), static_cast<std::int32_t>(lookup_table_type));
  SaveTypeText(ar, WD_column);
  ar(sectors);
  ar(static_cast<std::int32_t>(shear_parameter_restriction_type), restriction_absolute_min, m_fRestrictionAbsoluteMax,
     restriction_relative);
  min_speed.save(ar);
  max_veer.save(ar);
  ar(static_cast<std::int32_t>(scale_to_option));
  utilities::SaveFloatValues(ar, scale_to_targets);
  ar(static_cast<std::uint64_t>(layers.size()));
  for (const CShearParameterSource& source : layers) {
    source.save(ar);
  }
}

void CVESettingsType::load(cereal::BinaryInputArchive& ar) {
  DropStatistics();
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, kStoredClassName);
  utilities::LoadEnum(ar, shear_evaluation_method);
  utilities::LoadEnum(ar, lookup_table_type);
  utilities::LoadArchiveText(ar, WD_column);
  ar(sectors);
  if (schema == 12) {
    // A span and an override the record has held since.
    COptionalDateRange span;
    span.load(ar);
    COptionalFloat override;
    override.load(ar);
  }
  std::string anchor;
  if (schema < 15) {
    utilities::LoadArchiveText(ar, anchor);
  }
  utilities::LoadEnum(ar, shear_parameter_restriction_type);
  ar(restriction_absolute_min, m_fRestrictionAbsoluteMax, restriction_relative);
  if (schema < 15 && utilities::LoadOwnClassPointerStart(ar, "CVESettingsType::load")) {
    // Statistics the types no longer keep.
    CStatsWithDistribution statistics;
    statistics.load(ar);
  }
  if (schema < 14) {
    LoadOlderOptionalFloat(ar, min_speed);
    LoadOlderOptionalFloat(ar, max_veer);
  } else {
    min_speed.load(ar);
    max_veer.load(ar);
  }
  utilities::LoadEnum(ar, scale_to_option);
  utilities::LoadFloatValues(ar, scale_to_targets);
  if (schema < 15) {
    CShearParameterSource source;
    source.column_from_which_to_extrapolate = std::move(anchor);
    source.columns_from_which_to_calculate = utilities::LoadArchiveTextList(ar);
    utilities::LoadBool(ar, source.m_bUserSpecified);
    source.LoadParameterTables(ar);
    layers.assign(1, source);
  } else {
    const std::uint64_t count = utilities::LoadArchiveCount(ar, kSmallestSourceBytes);
    std::vector<CShearParameterSource> read(static_cast<std::size_t>(count));
    for (CShearParameterSource& source : read) {
      source.load(ar);
    }
    layers.swap(read);
  }
  SetBackPointers();
}

}  // namespace aeolyx_engine_lib
