#pragma once
// The steps the synthesis routines share: the table parameter of a time
// step, the heights in metres, the power law and the log law's range.

#include <cstddef>
#include <cstdint>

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
