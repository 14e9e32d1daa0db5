/*
 * Turns a sector index into the text shown for it, as a compass point, a centre or a range.
 * GetSectorLabels checks the count and calls GetSectorLabel for each index, which either hands
 * over to GetCompassPointName or formats degrees. Sector 0 is centred on north, so ranges start
 * half a sector before it.
 */
#include "engine/vocabulary/statistics/sector_labels.h"

#include <array>
#include <string_view>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"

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
  // The step through the 32 names is 32 / pointCount: point 3 of 16 reads entry 6, "ENE".
  return std::string(kCompassPoints[static_cast<std::size_t>(index * (32 / pointCount))]);
}

std::string GetSectorLabel(std::int32_t index, std::int32_t sectors, const SSectorLabelOptions& options) {
  // Other counts, such as 12, fall through to degrees even with compass points switched on.
  if (options.m_bUseCompassPoints && (sectors == 4 || sectors == 8 || sectors == 16 || sectors == 32)) {
    return GetCompassPointName(index, sectors);
  }
  constexpr int kOrder = 5;
  const auto degrees = [](float value) { return utilities::FormatWithDecimalsNeeded(value, kOrder) + "\u00B0"; };
  if (options.m_nLabelType == 1 || options.m_nLabelType == 2) {
    const float centre = static_cast<float>(index) * (360.0f / static_cast<float>(sectors));
    return (options.m_nLabelType == 2 ? "Sector " : "") + degrees(centre);
  }
  return degrees(utilities::GetSectorStart(index, sectors)) + " - " + degrees(utilities::GetSectorEnd(index, sectors));
}

std::vector<std::string> GetSectorLabels(std::int32_t sectors, const SSectorLabelOptions& options) {
  std::vector<std::string> labels;
  // Checked before the loop because GetSectorLabel divides by the count without a check of its
  // own.
  if (sectors < 1 || sectors > kMaximumSectorLabels) {
    return labels;
  }
  labels.reserve(static_cast<std::size_t>(sectors));
  for (std::int32_t i = 0; i < sectors; ++i) {
    labels.push_back(GetSectorLabel(i, sectors, options));
  }
  return labels;
}

}  // namespace aeolyx_engine_lib
