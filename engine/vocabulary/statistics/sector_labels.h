#pragma once
// The names under which direction sectors are shown.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"

namespace aeolyx_engine_lib {

// The traditional name of point `index` of a compass of 4, 8, 16 or 32
// points, clockwise from north ("N", "NbE", "NNE" ...); empty for another
// count or an index outside it.
std::string GetCompassPointName(std::int32_t index, std::int32_t pointCount);

// The label of sector `index` of `sectors` in the naming style: the compass
// point where the options allow it and the count has names, else by style
// 1 the centre ("22.5°"), 2 "Sector " and the centre, 0 the range
// ("345° - 15°").
std::string GetSectorLabel(std::int32_t index, std::int32_t sectors, const SSectorLabelOptions& options);

// The most sectors that are ever labelled, and so the most that settings
// read from a file may name.
inline constexpr std::int32_t kMaximumSectorLabels = 720;

// The labels of sectors 0 to n - 1; empty unless 1 <= n <= 720.
std::vector<std::string> GetSectorLabels(std::int32_t sectors, const SSectorLabelOptions& options);

}  // namespace aeolyx_engine_lib
