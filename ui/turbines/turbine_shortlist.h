#pragma once
// The turbine output window's shortlist: how an entry is made from a
// library model at a hub height, the limit of twenty entries without
// duplicates, the colours handed out, and the text in which the profile
// keeps the shortlist (model names and hub heights only).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"

namespace ui {

inline constexpr std::size_t kMostShortlistedTurbines = 20;

// The shortlist list's and sensor list's height text (80, 80.5, 9.25).
std::string GetShortHeightText(float height);
// Heights within a relative 1e-4 (a zero height within 1e-4 of zero).
bool AreHubHeightsMatching(float a, float b);

// The entry of the model at the height: a listed hub height when one
// matches, else a custom one; both scenarios named, both flags set.
aeolyx_engine_lib::STurbineOutputEntry MakeShortlistEntry(const aeolyx_engine_lib::CTurbineProperties& model,
                                                          float hubHeight, std::uint32_t colour);
// The entry from the shortlist dialog's choices.
aeolyx_engine_lib::STurbineOutputEntry MakeShortlistEntry(const aeolyx_engine_lib::CTurbineProperties& model,
                                                          std::int32_t hubHeightIndex, float customHubHeight,
                                                          std::uint32_t colour);
// False, adding nothing, for a 21st entry or one whose power column an
// entry already names (same model and height text).
bool CanAppendShortlistEntry(const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries,
                             const aeolyx_engine_lib::STurbineOutputEntry& entry);

// The nine colours new entries take first (red, blue, green, purple,
// orange, yellow, brown, pink, grey).
std::vector<std::uint32_t> GetDefaultShortlistPalette();
// The first palette colour no entry uses; when all are used, a new colour
// far from them, appended to the palette.
std::uint32_t GetUnusedColour(std::vector<std::uint32_t>& palette,
                              const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries);

// "name|height|" per entry, the height with six decimals.
std::string FormatShortlistText(const std::vector<aeolyx_engine_lib::STurbineOutputEntry>& entries);
// The complete (name, height) pairs of the text; unnamed pairs dropped, a
// last pair without its height and closing "|" ignored.
std::vector<std::pair<std::string, float>> ParseShortlistText(const std::string& text);

}  // namespace ui
