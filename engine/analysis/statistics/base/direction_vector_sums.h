// A mean direction's wind vectors summed in one walk for its statistics:
// each value's unit vector is taken once for the spread, the
// speed-weighted mean and the monthly means, which separate walks would
// each take again (the trigonometry is most of their cost).
#pragma once

#include <cstddef>

#include "engine/vocabulary/statistics/mean_of_monthly_means.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CSegmentChain;

struct SDirectionVectorSums {
  // Unit vectors of the valid values at the column's steps.
  double m_dUnitNorth = 0.0;
  double m_dUnitEast = 0.0;
  std::size_t m_nUnits = 0;
  // Vectors weighted by the speed (unit vectors without one) at the vector
  // steps, and whether every one of those steps had both components.
  double m_dNorth = 0.0;
  double m_dEast = 0.0;
  double m_dLength = 0.0;
  std::size_t m_nVectorSteps = 0;
  bool m_bEveryVector = true;
  // The same vectors by calendar month, steps lacking a component left out.
  SMonthlyVectorSums m_Monthly;
};

// The sums of the direction over `columnSteps` and `vectorSteps`, added in
// the order and the precision of GetDirectionMeanAndSpread,
// VectorAverageDirection and GetMonthlyVectorSums, so that each figure
// equals theirs. False, with nothing summed, when a chain does not lie on
// the frame's grid as it is or a vector step is not among the column's
// steps: those walks then give the figures.
bool SumDirectionVectors(const CDataColumn& direction, const CDataColumn* speed, const CSegmentChain& columnSteps,
                         const CSegmentChain& vectorSteps, SDirectionVectorSums& sums);

}  // namespace aeolyx_engine_lib
