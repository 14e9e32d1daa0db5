#include "engine/modifications/sector_labels.h"

#include <array>
#include <string_view>

namespace aeolyx_engine_lib {
namespace {

// The 32 points; every second one makes the 16-point compass, every fourth
// the 8-point one, every eighth the 4-point one.
constexpr std::array<std::string_view, 32> kCompassPoints = {
    "N", "NbE", "NNE", "NEbN", "NE", "NEbE", "ENE", "EbN", "E", "EbS", "ESE", "SEbE", "SE", "SEbS", "SSE", "SbE",
    "S", "SbW", "SSW", "SWbS", "SW", "SWbW", "WSW", "WbS", "W", "WbN", "WNW", "NWbW", "NW", "NWbN", "NNW", "NbW"};

}  // namespace

std::string GetCompassPointName(std::int32_t index, std::int32_t pointCount) {
  if ((pointCount != 4 && pointCount != 8 && pointCount != 16 && pointCount != 32) || index < 0 ||
      index >= pointCount) {
    return {};
  }
  return std::string(kCompassPoints[static_cast<std::size_t>(index * (32 / pointCount))]);
}

}  // namespace aeolyx_engine_lib
