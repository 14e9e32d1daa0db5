/*
 * Holds the built-in flags in one list that is created on first use and lives until the program
 * ends. The lookup by ID searches that list, while the three special-purpose getters pick their
 * flag by position and keep a copy of their own. The file-name helpers build on the shared stem.
 */
#include "engine/vocabulary/flags/default_flags.h"

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {
namespace {

// Positions in the default flag set.
constexpr std::size_t kTowerShading = 1;
// These positions must follow the order of the list below: inserting or moving an entry there
// without changing them makes the getters return another flag.
constexpr std::size_t kInvalid = 2;
constexpr std::size_t kSynthesized = 3;

}  // namespace

const std::vector<CFlag>& GetDefaultFlagSet() {
  // Colours have red in the lowest byte: Icing is orange (255, 159, 17).
  static const std::vector<CFlag> flags{
      CFlag("Icing", 0x119FFF, true, false,
            "Use this flag to identify data elements adversely affected by sensor icing."),
      CFlag("Tower shading", 0x6F0FFF, true, false,
            "Use this flag to identify data elements adversely affected by the distortion of airflow around the "
            "meteorological tower."),
      CFlag("Invalid", 0xC5DAE0, false, false,
            "Use this flag to identify data elements that appear in the original raw data file as error codes or "
            "missing data codes."),
      CFlag("Synthesized", 0xA3DCBA, true, true,
            "Aeolyte uses this flag to identify data elements that it creates itself in the vertical extrapolation "
            "process or the gap filling process."),
      CFlag("Low quality", 0x82E5FD, true, false,
            "Use this flag to identify data elements whose associated quality indicator falls outside the acceptable "
            "range."),
  };
  return flags;
}

// The result points into the static list, so it stays valid and must not be deleted. For example,
// "ICING" finds "Icing".
const CFlag* FindDefaultFlag(std::string_view id) {
  for (const CFlag& flag : GetDefaultFlagSet()) {
    if (utilities::AreEqualIgnoringCase(flag.m_sFlagID, id)) {
      return &flag;
    }
  }
  return nullptr;
}

// Returns a separate copy, so its address differs from that of the entry FindDefaultFlag finds.
// Compare such flags by value, not by pointer.
const CFlag& GetDefaultTowerShadingFlag() {
  static const CFlag flag(GetDefaultFlagSet()[kTowerShading]);
  return flag;
}

const CFlag& GetDefaultInvalidDataFlag() {
  static const CFlag flag(GetDefaultFlagSet()[kInvalid]);
  return flag;
}

const CFlag& GetDefaultSynthesizedDataFlag() {
  static const CFlag flag(GetDefaultFlagSet()[kSynthesized]);
  return flag;
}

std::string GetSpecialPurposeFlagFileName() { return std::string(SpecialPurposeFlagFileStem) + ".xml"; }

// The star may also stand for nothing, so the pattern matches the plain file name as well as
// longer names with the same stem.
std::string GetSpecialPurposeFlagFilePattern() { return std::string(SpecialPurposeFlagFileStem) + "*.xml"; }

}  // namespace aeolyx_engine_lib
