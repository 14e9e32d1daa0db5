#include "engine/analysis/statistics/base/direction_vector_sums.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/segment_cursor.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

bool IsOnFrameGrid(const CDataFrame& frame, const CSegmentChain& chain) {
  if (!chain.HasTimeGrid()) {
    return false;
  }
  const std::optional<std::int64_t> first = date_time_functions::ConvertTimeStepIndex(frame, chain, 0);
  return first && *first == 0;
}

}  // namespace

bool SumDirectionVectors(const CDataColumn& direction, const CDataColumn* speed, const CSegmentChain& columnSteps,
                         const CSegmentChain& vectorSteps, SDirectionVectorSums& sums) {
  sums = SDirectionVectorSums();
  const CDataFrame* frame = direction.GetDataFrame();
  if (frame == nullptr || !IsOnFrameGrid(*frame, columnSteps) || !IsOnFrameGrid(*frame, vectorSteps) ||
      (speed != nullptr && speed->GetDataFrame() != frame)) {
    return false;
  }
  CSegmentChain outside = vectorSteps;
  outside.Not(columnSteps);
  if (!outside.IsEmpty()) {
    return false;
  }
  const std::vector<float>& directions = direction.GetValues();
  const std::vector<float>* speeds = speed != nullptr ? &speed->GetValues() : nullptr;
  const auto valueAt = [](const std::vector<float>& values, std::int64_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                                  : MissingValue;
  };
  sums.m_nVectorSteps = static_cast<std::size_t>(std::max<std::int64_t>(vectorSteps.GetNumberOfTimeSteps(), 0));
  CMonthOfTimeStep monthOfStep(vectorSteps);
  CSegmentCursor vectors(vectorSteps.GetSegments());
  for (const CSegment& segment : columnSteps.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      const float d = valueAt(directions, i);
      float north = 0.0f;
      float east = 0.0f;
      if (d != MissingValue) {
        utilities::GetSpeedVectorComponents(1.0f, d, north, east);
        sums.m_dUnitNorth += north;
        sums.m_dUnitEast += east;
        ++sums.m_nUnits;
      }
      if (!vectors.Contains(i)) {
        continue;
      }
      const float s = speeds != nullptr ? valueAt(*speeds, i) : 1.0f;
      if (s == MissingValue || d == MissingValue) {
        sums.m_bEveryVector = false;
        continue;
      }
      // The unit vector scaled: the product GetSpeedVectorComponents makes.
      north *= s;
      east *= s;
      sums.m_dNorth += north;
      sums.m_dEast += east;
      sums.m_dLength += std::fabs(s);
      const std::size_t month = monthOfStep.Get(i);
      sums.m_Monthly.m_North.m_adSums[month] += north;
      sums.m_Monthly.m_East.m_adSums[month] += east;
      sums.m_Monthly.m_Length.m_adSums[month] += std::fabs(s);
      for (SMonthlySums* part : {&sums.m_Monthly.m_North, &sums.m_Monthly.m_East, &sums.m_Monthly.m_Length}) {
        ++part->m_anCounts[month];
      }
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
