#pragma once
// The steps the synthesis routines share: the table parameter of a time
// step, the heights in metres, the power law and the log law's range.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CShearParameterSource;
class CVESettingsType;

// The parameter that the layer's lookup table gives a time step, from the
// month and hour of its centre time and, for sector tables, the direction
// column's reading there.
class CStepTableLookup {
 public:
  // The layer must exist.
  CStepTableLookup(CDataFrame& frame, CVESettingsType& settings, std::size_t layer);

  // False where a sector table has no valid direction at the step, or the
  // table has no value there (its empty-entry marker is no parameter).
  bool Lookup(std::int64_t step, float& parameter);

 private:
  CDataFrame& m_frame;
  CShearParameterSource& m_source;
  std::size_t m_nLayer;
  bool m_bGated;
  ELookupTableType m_eType;
  const CDataColumn* m_pDirection = nullptr;
  CSegmentChain m_directionChain;
};

// The anchor's steps that pass the frame's default filter; every step of
// the frame without an anchor. As runs, with their count.
std::vector<CSegment> StepsToVisit(const CDataFrame& frame, const CDataColumn* anchor, std::size_t& count);

// The calculation columns of a layer, their heights in metres and their
// validity masks, gathered into a profile step by step.
class CProfileColumns {
 public:
  // A column counts at the steps where it passes the frame's default filter
  // and, when given, lies in the restriction chain. The columns' values
  // must not change while it is kept.
  CProfileColumns(const CDataFrame& frame, const std::vector<CDataColumn*>& columns, const CSegmentChain* restriction);

  // The profile's merged observations become the readings valid at the
  // step, merged within its tolerance, highest first; they are returned.
  const std::vector<CObservationAtHeight>& Gather(CVerticalProfile& profile, std::size_t step) const;

 private:
  // A column's values and where they count, read at every step.
  struct SReadings {
    const float* m_pValues;
    std::vector<char> m_acValid;
  };
  std::vector<float> m_afHeights;
  std::vector<SReadings> m_aReadings;
  // Columns no two of which stand together under the frame's colocation
  // threshold never merge: their readings are only put in height order,
  // which is known once.
  float m_fTolerance = 0.0f;
  CHeightsApart m_heightsApart;
};

float ToMetres(const CDataFrame& frame, float height);
// The height in metres of the layer's anchor; 0 without one.
float AnchorHeight(const CDataFrame& frame, const CVESettingsType& settings, std::size_t layer);
// Power law above the displacement height; the value itself where either
// height is not above it.
float PowerLaw(float value, float exponent, float from, float to, float displacement);
// The log law reaches the target only when the roughness length lies below
// both heights above displacement.
bool HasLogLawSolution(float roughness, float from, float to, float displacement);

}  // namespace aeolyx_engine_lib
