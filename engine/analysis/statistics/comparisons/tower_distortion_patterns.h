#pragma once
// Patterns of tower distortion against direction, which the tower-distortion
// correction fits: a scatter of values reduced to at most 100 bin means by
// direction (for a sine wave of direction), and the two shaded wedges of a
// ratio-by-sector unit, where one anemometer lies in the tower's wake and
// the ratio rises, and where the other does and it falls.

#include <cstddef>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CVizadivaRatioBySector;

class CVizadivaSinWaveVersusDirection {
 public:
  // The most bins of a scatter.
  static constexpr std::size_t kMostBins = 100;

  CVizadivaSinWaveVersusDirection() = default;
  CVizadivaSinWaveVersusDirection(const CVizadivaSinWaveVersusDirection&) = default;
  CVizadivaSinWaveVersusDirection& operator=(const CVizadivaSinWaveVersusDirection&) = default;
  virtual ~CVizadivaSinWaveVersusDirection();

  // The pairs sorted by direction into bins of equal counts (within one):
  // one per pair up to 100 pairs, else 100. Each bin gives the direction of
  // its middle pair and the mean of its values. False, with both lists
  // empty, for lists of different lengths or fewer than 2 pairs.
  bool BinByDirection(const std::vector<float>& directions, const std::vector<float>& values);

  std::vector<float> m_afBinMeans;
  std::vector<float> m_afBinDirections;  // degrees, ascending
};

class CVizadivaTowerShadingPatternDetection {
 public:
  // A triangle of the ratio against direction: zero at both edges, its
  // depth at its centre.
  class CShadedWedge {
   public:
    // Narrower wedges are empty.
    static constexpr float kNarrowest = 5.0f;

    CShadedWedge() = default;
    CShadedWedge(float depth, float centre, float width) : m_fDepth(depth), m_fCentre(centre), m_fWidth(width) {}
    CShadedWedge(const CShadedWedge&) = default;
    CShadedWedge& operator=(const CShadedWedge&) = default;
    virtual ~CShadedWedge();

    // The wedge's part of the ratio at the direction, across north too.
    float ValueAt(float direction) const;
    // Depth, centre and width each within a relative 1e-4 (an absolute
    // 1e-4 against 0).
    bool operator==(const CShadedWedge& other) const;

    // u16 version 0 (not checked on reading), depth, centre, width.
    void save(cereal::BinaryOutputArchive& ar) const;
    void load(cereal::BinaryInputArchive& ar);

    float m_fDepth = 0.0f;   // in units of the ratio; 0 for no wedge
    float m_fCentre = 0.0f;  // degrees
    float m_fWidth = 0.0f;   // full width, degrees
  };

  // The fewest sectors, and sectors with data, a detection needs.
  static constexpr std::size_t kFewestSectors = 16;

  CVizadivaTowerShadingPatternDetection() = default;
  CVizadivaTowerShadingPatternDetection(const CVizadivaTowerShadingPatternDetection&) = default;
  CVizadivaTowerShadingPatternDetection& operator=(const CVizadivaTowerShadingPatternDetection&) = default;
  virtual ~CVizadivaTowerShadingPatternDetection();

  // The base ratio and the two wedges that fit the unit's sector medians
  // best: rising wedges centred on the three highest medians, falling ones
  // on the three lowest, each one to a quarter turn wide in whole sectors,
  // around the mean median. False, leaving a flat ratio of 1 and empty
  // wedges, with fewer than 16 sectors or sectors with data.
  bool Detect(const CVizadivaRatioBySector& unit);
  // Of the model (base + rising - falling) against every sector median
  // with data; 0 when the unit's lists do not match its sectors.
  float SquaredError(const CVizadivaRatioBySector& unit) const;

  float m_fBaseRatio = 1.0f;
  CShadedWedge m_RisingWedge;
  CShadedWedge m_FallingWedge;
};

}  // namespace aeolyx_engine_lib
