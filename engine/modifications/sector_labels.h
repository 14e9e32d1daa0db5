#pragma once
// The names under which direction sectors are shown.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

// The traditional name of point `index` of a compass of 4, 8, 16 or 32
// points, clockwise from north ("N", "NbE", "NNE" ...); empty for another
// count or an index outside it.
std::string GetCompassPointName(std::int32_t index, std::int32_t pointCount);

}  // namespace aeolyx_engine_lib
