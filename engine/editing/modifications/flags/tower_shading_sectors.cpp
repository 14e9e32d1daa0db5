/*
 * Works out where a mast's wake falls, from a boom's orientation or from speed-ratio medians by
 * sector. The boom route turns the orientation by 180 degrees, then shares the step that spreads a
 * width around a centre. The ratio route scans the bins once and gives -1 for both sensors unless
 * two sectors stand apart. No state is kept between calls.
 */
#include "engine/editing/modifications/flags/tower_shading_sectors.h"

#include <cmath>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/curves_and_directions.h"

namespace aeolyx_engine_lib {
namespace {

// Orientations this close, relatively, are one.
constexpr float kSameOrientation = 1e-4f;
// A sector needs more ratios than this to show shading.
constexpr std::uint64_t kFewestRatios = 20;
constexpr std::size_t kFewestSectors = 4;

}  // namespace

SShadedSector GetShadedSectorAround(float centre, float width) {
  SShadedSector sector;
  // Start and end are both wrapped: centre 0 and width 30 give -15, so 345, then 375, so 15.
  sector.m_fStart = utilities::NormalizeDirection(centre - width * 0.5f);
  sector.m_fEnd = utilities::NormalizeDirection(sector.m_fStart + width);
  return sector;
}

bool IsShadedSectorCentre(float centre) { return std::isfinite(centre) && centre >= 0.0f; }

SShadedSector GetShadedSectorBehindBoom(float boomOrientation, float width) {
  return GetShadedSectorAround(utilities::NormalizeDirection(boomOrientation + 180.0f), width);
}

bool AreBoomOrientationsEqual(float orientation, float previous) {
  // The relative test divides by the orientation, so a zero on either side goes to the absolute
  // test below. For 90 and 90.005 the ratio is about 0.000056, equal; for 90.02 it is about
  // 0.00022, not equal.
  if (orientation != 0.0f && previous != 0.0f) {
    return std::fabs((orientation - previous) / orientation) <= kSameOrientation;
  }
  return std::fabs(orientation) <= kSameOrientation && std::fabs(previous) <= kSameOrientation;
}

SShadedCentres FindShadedSectorCentres(const CVizadivaRatioBySector& ratios) {
  SShadedCentres centres;
  const std::size_t sectors = ratios.m_aBins.size();
  if (sectors < kFewestSectors) {
    return centres;
  }
  // With 72 sectors the width is 5 degrees, so sector 20 is centred on 100 and sector 0 on north.
  const float width = 360.0f / static_cast<float>(sectors);
  std::size_t counted = 0;
  bool found = false;
  float lowest = 0.0f;
  float highest = 0.0f;
  for (std::size_t k = 0; k < sectors; ++k) {
    const CVizadivaRatioBySectorBin& bin = ratios.m_aBins[k];
    if (bin.m_nCount <= kFewestRatios) {
      continue;
    }
    const float median = bin.m_fMedian;
    // The first counted sector seeds both extremes; after that the strict comparisons keep the
    // earlier sector on a tie.
    if (!found || median < lowest) {
      lowest = median;
      centres.m_fSensorA = static_cast<float>(k) * width;
    }
    if (!found || median > highest) {
      highest = median;
      centres.m_fSensorB = static_cast<float>(k) * width;
    }
    found = true;
    ++counted;
  }
  // One sector cannot show where each of the two is shaded: it would name
  // the same sector for both (on a short record, the one sector with
  // enough ratios). Nor can sectors that all read alike.
  if (counted < 2 || !(lowest < highest)) {
    // Drops the centres set in the loop, as a fresh value holds -1 for both.
    return {};
  }
  return centres;
}

std::vector<std::uint32_t> GetSensorPairColors(std::size_t pairs) {
  using utilities::MakeColor;
  switch (pairs) {
    case 0:
      return {};
    case 1:
      return {MakeColor(204, 51, 51)};
    case 2:
      return {MakeColor(204, 51, 51), MakeColor(51, 128, 204)};
    case 3:
      return {MakeColor(115, 192, 60), MakeColor(240, 86, 32), MakeColor(60, 54, 142)};
    case 4:
      return {MakeColor(214, 39, 40), MakeColor(44, 160, 44), MakeColor(255, 127, 14), MakeColor(31, 119, 180)};
    default:
      return utilities::GetColourGradient(MakeColor(240, 86, 32), MakeColor(60, 54, 142), pairs);
  }
}

}  // namespace aeolyx_engine_lib
