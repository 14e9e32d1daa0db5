#pragma once
// Where a mast shades its anemometers: the sector behind a boom, the
// sectors where the speed ratio of two co-located anemometers shows each
// of them in the mast's wake, the colours the pairs are drawn in, and when
// two calibration entries keep the boom where it was.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CVizadivaRatioBySector;

// Degrees, from start to end clockwise; the end may lie below the start
// across north.
struct SShadedSector {
  float m_fStart = 0.0f;
  float m_fEnd = 0.0f;
};

// The sector of the width centred on the direction opposite the boom.
SShadedSector GetShadedSectorBehindBoom(float boomOrientation, float width);
// The sector of the width centred on the direction.
SShadedSector GetShadedSectorAround(float centre, float width);
// Whether a pair's centre names a sector: -1 (none found) and a centre
// left empty (not a number) do not.
bool IsShadedSectorCentre(float centre);

// Orientations within a relative 1e-4, or within 1e-4 of an orientation
// of 0.
bool AreBoomOrientationsEqual(float orientation, float previous);

// A sensor pair's shaded centres from its ratio A / B by sector: the
// lowest median of the sectors with more than 20 ratios is A's, the
// highest B's, the first sector winning ties, each centre the sector's
// index times its width. -1 for both without two such sectors whose
// medians differ, or with fewer than 4 sectors.
struct SShadedCentres {
  float m_fSensorA = -1.0f;
  float m_fSensorB = -1.0f;
};
SShadedCentres FindShadedSectorCentres(const CVizadivaRatioBySector& ratios);

// The colours of so many sensor pairs, in pair order.
std::vector<std::uint32_t> GetSensorPairColors(std::size_t pairs);

}  // namespace aeolyx_engine_lib
