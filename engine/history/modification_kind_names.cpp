/*
 * Turns the numeric kind of a modification into the name shown for it. Older numbers go to the
 * legacy names, a continuous block of current kinds is read from a table, and two further kinds
 * are matched one by one. The name of a modification type comes from a separate lookup.
 */
#include "engine/history/modification_kind_names.h"

#include <array>
#include <string_view>

#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/kinds/legacy_modification_names.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Indexed by kind - 100001 for the kinds 100001 to 100020.
constexpr std::array<std::string_view, 20> kCurrentKindNames{
    "Open text file",
    "Flag rule execution",
    "Flag modification",
    "Flag rule modification",
    "Flag tower shading",
    "Data deletion",
    "Combine anemometers",
    "Combine direction sensors",
    "Apply scale or offset",
    "Special adjustment",
    "Correct tower distortion",
    "Time shift",
    "Apply calibration values",
    "Vertical extrapolation",
    "File append",
    "Appended to database dataset",
    "Reconstruct data",
    "Flag icing events",
    "Flag power curve validity",
    "Shear model",
};

constexpr std::int32_t kOlderKindsEnd = 99999;

}  // namespace

std::string GetModificationKindName(std::int32_t kind) {
  // Has no lower limit, so zero and negative numbers are also answered by the legacy lookup.
  if (kind <= kOlderKindsEnd) {
    return LegacyFileOpen::GetLegacyModificationName(kind);
  }
  // The check keeps the index inside the table: 100001 reads entry 0 and 100020 reads entry 19. A
  // kind added to this block needs its name at the matching position.
  if (kind >= MOD_KIND_TEXT_FILE_READ && kind <= MOD_KIND_SHEAR_MODEL) {
    return std::string(kCurrentKindNames[static_cast<std::size_t>(kind - MOD_KIND_TEXT_FILE_READ)]);
  }
  if (kind == MOD_KIND_CONFIG_CHANGE) {
    return "Configuration change";
  }
  if (kind == MOD_KIND_FLAG_SEGMENTS) {
    return "Manually apply flags";
  }
  // Keeps the number in the text, so that a kind without a name can still be identified.
  return "Unknown modification (type " + utilities::IntToString(kind) + ")";
}

std::string GetModificationTypeName(std::int32_t type) {
  return std::string(GetRevisionCategoryName(type));
}

}  // namespace aeolyx_engine_lib::modification_texts
