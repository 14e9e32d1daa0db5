#include "engine/analysis/workhorses/workhorse_downsample.h"

#include <cmath>
#include <vector>

#include "engine/foundation/curves_and_directions.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/filtered_segment_chain.h"
#include "engine/vocabulary/measurement_types.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/segment_chain.h"

namespace aeolyx_engine_lib {

CWorkhorseDownsample::~CWorkhorseDownsample() = default;

bool CWorkhorseDownsample::VectorAverageDirection(const CDataColumn& direction, const CDataColumn* speed,
                                                  const CSegmentChain& chain, float& averageDirection) const {
  averageDirection = MissingValue;
  // The values at the chain's steps on the column's grid (re-anchored when
  // the chain lies on a shifted copy of it); empty when it cannot be.
  const std::vector<float> directions = direction.GetValues(chain, true);
  const std::vector<float> speeds = speed != nullptr ? speed->GetValues(chain, true) : std::vector<float>();
  if (directions.empty() || (speed != nullptr && speeds.size() != directions.size())) {
    return false;
  }
  const auto pi = static_cast<float>(4.0 * std::atan(1.0));
  float north = 0.0f;
  float east = 0.0f;
  bool missing = false;
  for (std::size_t i = 0; i < directions.size(); ++i) {
    const float s = speed != nullptr ? speeds[i] : 1.0f;
    const float d = directions[i];
    if (s == MissingValue || d == MissingValue) {
      missing = true;  // a missing component makes the mean missing
      break;
    }
    // The vector points where the wind blows to.
    const float h = utilities::NormalizeDirection(d + 180.0f) * pi / 180.0f;
    north += std::cos(h) * s;
    east += std::sin(h) * s;
  }
  if (missing) {
    return false;
  }
  const auto k = static_cast<float>(directions.size());
  averageDirection = utilities::GetDirectionOfVectorSum(north / k, east / k);
  return true;
}

bool CWorkhorseDownsample::GetVectorAveragedDirection(const CDataFrame& frame, const std::string& directionColumnID,
                                                      const CFilterCriteria& filter, float& averageDirection,
                                                      std::uint64_t& count) const {
  averageDirection = 0.0f;
  const CDataColumn* direction = frame.FindColumnByID(directionColumnID);
  if (direction == nullptr || direction->GetMeasurementType() != EMeasurementType::WD ||
      direction->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return false;
  }
  const CDataColumn* speed = direction->GetAssociatedColumn();
  std::vector<std::string> ids{directionColumnID};
  if (speed != nullptr) {
    ids.push_back(speed->GetID());
  }
  const CSegmentChain chain = GetFilteredSegmentChain(frame, ids, filter, GetReceiver());
  count = static_cast<std::uint64_t>(chain.GetNumberOfTimeSteps());
  return VectorAverageDirection(*direction, speed, chain, averageDirection);
}

}  // namespace aeolyx_engine_lib
