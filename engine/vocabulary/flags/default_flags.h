#pragma once
// The flags the system offers before the user defines any, and the three
// special-purpose flags (tower shading, invalid data, synthesized data, in
// that order) that the favourite-flag library starts from.

#include <string>
#include <string_view>
#include <vector>

#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {

// "Icing", "Tower shading", "Invalid", "Synthesized", "Low quality".
const std::vector<CFlag>& GetDefaultFlagSet();
// The default flag of that ID, compared without regard to letter case;
// nullptr when there is none.
const CFlag* FindDefaultFlag(std::string_view id);

const CFlag& GetDefaultTowerShadingFlag();
const CFlag& GetDefaultInvalidDataFlag();
const CFlag& GetDefaultSynthesizedDataFlag();

// The favourite-flag library records its special-purpose flags in the file
// stem + ".xml" of its folder and looks for it with stem + "*.xml".
inline constexpr std::string_view SpecialPurposeFlagFileStem = "SpecialPurposeFlagsV5";
std::string GetSpecialPurposeFlagFileName();
std::string GetSpecialPurposeFlagFilePattern();

}  // namespace aeolyx_engine_lib
