/*
 * Walks the column's steps once and adds up unit vectors, speed-weighted vectors and the weighted
 * vectors of each calendar month. Both chains must share the frame's step numbers, and the vector
 * steps must lie within the column's steps, because one index then serves values, chains and
 * months alike. If that does not hold, the caller gets false and sums still at their defaults.
 */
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

// The chain's step 0 has to convert to the frame's step 0; a chain that starts one step later
// would give 1 and be refused, as its indices would point at the wrong values.
bool IsOnFrameGrid(const CDataFrame& frame, const CSegmentChain& chain) {
  if (!chain.HasTimeGrid()) {
    return false;
  }
  const std::optional<std::int64_t> first = date_time_functions::ConvertTimeStepIndex(frame, chain, 0);
  return first && *first == 0;
}

// One past the month indices 0 to 11, so it can never be a month with sums.
constexpr std::size_t kNoMonth = 12;

// One calendar month's sums carried in locals while its steps run; each
// continues from what the month's earlier steps left, so the sums are
// those of adding every vector to its month in turn.
struct SCurrentMonth {
  void MoveTo(std::size_t next, SMonthlyVectorSums& monthly) {
    if (next == m_nMonth) {
      return;
    }
    if (m_nMonth != kNoMonth) {
      monthly.m_North.m_adSums[m_nMonth] = m_dNorth;
      monthly.m_East.m_adSums[m_nMonth] = m_dEast;
      monthly.m_Length.m_adSums[m_nMonth] = m_dLength;
      // The three parts share one count, which is why reading it back from the north part alone is
      // enough.
      for (SMonthlySums* part : {&monthly.m_North, &monthly.m_East, &monthly.m_Length}) {
        part->m_anCounts[m_nMonth] = m_nCount;
      }
    }
    m_nMonth = next;
    if (m_nMonth != kNoMonth) {
      m_dNorth = monthly.m_North.m_adSums[m_nMonth];
      m_dEast = monthly.m_East.m_adSums[m_nMonth];
      m_dLength = monthly.m_Length.m_adSums[m_nMonth];
      m_nCount = monthly.m_North.m_anCounts[m_nMonth];
    }
  }

  std::size_t m_nMonth = kNoMonth;
  double m_dNorth = 0.0;
  double m_dEast = 0.0;
  double m_dLength = 0.0;
  std::uint64_t m_nCount = 0;
};

}  // namespace

bool SumDirectionVectors(const CDataColumn& direction, const CDataColumn* speed, const CSegmentChain& columnSteps,
                         const CSegmentChain& vectorSteps, SDirectionVectorSums& sums) {
  sums = SDirectionVectorSums();
  const CDataFrame* frame = direction.GetDataFrame();
  if (frame == nullptr || !IsOnFrameGrid(*frame, columnSteps) || !IsOnFrameGrid(*frame, vectorSteps) ||
      (speed != nullptr && speed->GetDataFrame() != frame)) {
    return false;
  }
  // The walk visits the column's steps only, so a vector step outside them would be left out
  // unnoticed.
  CSegmentChain outside = vectorSteps;
  outside.Not(columnSteps);
  if (!outside.IsEmpty()) {
    return false;
  }
  const std::vector<float>& directions = direction.GetValues();
  const std::vector<float>* speeds = speed != nullptr ? &speed->GetValues() : nullptr;
  // An index outside the values reads as missing, which covers a column shorter than its chain.
  const auto valueAt = [](const std::vector<float>& values, std::int64_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                                  : MissingValue;
  };
  sums.m_nVectorSteps = static_cast<std::size_t>(std::max<std::int64_t>(vectorSteps.GetNumberOfTimeSteps(), 0));
  CMonthOfTimeStep monthOfStep(vectorSteps);
  CSegmentCursor vectors(vectorSteps.GetSegments());
  // The running sums in locals, written back at the end: kept in the
  // output they would go through memory at every value.
  double unitNorth = 0.0;
  double unitEast = 0.0;
  std::size_t units = 0;
  double vectorNorth = 0.0;
  double vectorEast = 0.0;
  double length = 0.0;
  bool everyVector = true;
  SCurrentMonth month;
  for (const CSegment& segment : columnSteps.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      const float d = valueAt(directions, i);
      float north = 0.0f;
      float east = 0.0f;
      if (d != MissingValue) {
        utilities::GetSpeedVectorComponents(1.0f, d, north, east);
        unitNorth += north;
        unitEast += east;
        ++units;
      }
      // A step that is only among the column's steps counts for the spread and nothing else.
      if (!vectors.Contains(i)) {
        continue;
      }
      const float s = speeds != nullptr ? valueAt(*speeds, i) : 1.0f;
      // The unit vector may already be counted above: a valid direction without a speed adds to
      // the units but not to the weighted sums.
      if (s == MissingValue || d == MissingValue) {
        everyVector = false;
        continue;
      }
      // The unit vector scaled: the product GetSpeedVectorComponents makes.
      north *= s;
      east *= s;
      vectorNorth += north;
      vectorEast += east;
      // The length takes the magnitude: a speed of -2 turns the vector round but adds 2.
      length += std::fabs(s);
      month.MoveTo(monthOfStep.Get(i), sums.m_Monthly);
      month.m_dNorth += north;
      month.m_dEast += east;
      month.m_dLength += std::fabs(s);
      ++month.m_nCount;
    }
  }
  // Writes back the last month, whose sums are otherwise still only in the locals.
  month.MoveTo(kNoMonth, sums.m_Monthly);
  sums.m_dUnitNorth = unitNorth;
  sums.m_dUnitEast = unitEast;
  sums.m_nUnits = units;
  sums.m_dNorth = vectorNorth;
  sums.m_dEast = vectorEast;
  sums.m_dLength = length;
  sums.m_bEveryVector = everyVector;
  return true;
}

}  // namespace aeolyx_engine_lib
