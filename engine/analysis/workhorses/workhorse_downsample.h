#pragma once
// The downsampling workhorse's vector-averaged direction: directions are
// never averaged as plain numbers. Each step's direction, with that step's
// wind speed (a unit vector without a speed column), becomes a north and
// an east component; the components are averaged and the direction of the
// mean vector is the average direction. The column statistics of a
// direction mean use it.

#include <cstdint>
#include <string>

#include "engine/foundation/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CSegmentChain;

class CWorkhorseDownsample : public callbacks::CCallbackTransmitter {
 public:
  ~CWorkhorseDownsample() override;

  // The direction of the mean vector over the chain's steps (read on the
  // direction column's grid), in [0, 360); false, with -999999, when the
  // chain has no step or cannot be put on the column's grid, and when a
  // step's speed or direction is missing (its components are missing, and
  // so is their mean).
  bool VectorAverageDirection(const CDataColumn& direction, const CDataColumn* speed, const CSegmentChain& chain,
                              float& averageDirection) const;
  // The frame's direction mean column under the filter, together with its
  // associated speed column; `count` gets the number of steps at which both
  // pass. False with direction 0 (count untouched) for a column that is
  // not a direction mean.
  bool GetVectorAveragedDirection(const CDataFrame& frame, const std::string& directionColumnID,
                                  const CFilterCriteria& filter, float& averageDirection,
                                  std::uint64_t& count) const;
};

}  // namespace aeolyx_engine_lib
