/*
 * Computes a moving average of a column over the values that pass a flag criterion. The filtered
 * segments become a per-index validity mask, the mask becomes running counts and sums, and an
 * output is then the difference of two running totals. The result vector has the column's length,
 * with MissingValue wherever no average is given.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/filtered_segment_chain.h"
#include "engine/model/moving_average.h"
#include "engine/vocabulary/missing_value.h"

namespace aeolyx_engine_lib {

bool CDataColumn::CalculateMovingAverage(const CFilterCriterionFlag& flagCriterion,
                                         const SMovingAverageSettings& settings, std::vector<float>& averages) const {
  const bool centred = settings.m_iAlignment == 1;
  std::int64_t window = settings.m_iWindowLength;
  // A centred window needs as many values before as after, so an even length grows by one: 4
  // becomes 5, two on either side.
  if (centred && window % 2 == 0) {
    ++window;
  }
  if (window <= 0 || m_pDataFrame == nullptr) {
    return false;
  }
  const auto count = static_cast<std::int64_t>(m_afValues.size());
  // Prefix counts and sums of the valid values: each window is then two
  // look-ups, whatever its length.
  std::vector<std::uint8_t> valid(m_afValues.size(), 0);
  const CSegmentChain chain = GetFilteredSegmentChain(*m_pDataFrame, {m_idColumn}, CFilterCriteria(flagCriterion));
  for (const CSegment& segment : chain.GetSegments()) {
    // Segment ends are inclusive; both bounds are clamped so that the mask is not indexed outside
    // the column.
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= segment.m_iLast && i < count; ++i) {
      valid[static_cast<std::size_t>(i)] = 1;
    }
  }
  std::vector<std::int64_t> validBefore(m_afValues.size() + 1, 0);
  std::vector<double> sumBefore(m_afValues.size() + 1, 0.0);
  for (std::size_t i = 0; i < m_afValues.size(); ++i) {
    validBefore[i + 1] = validBefore[i] + valid[i];
    sumBefore[i + 1] = sumBefore[i] + (valid[i] != 0 ? static_cast<double>(m_afValues[i]) : 0.0);
  }
  averages.assign(m_afValues.size(), MissingValue);
  const std::int64_t before = centred ? (window - 1) / 2 : window - 1;
  const std::int64_t after = centred ? (window - 1) / 2 : 0;
  for (std::int64_t i = before; i < count; ++i) {
    const std::int64_t first = i - before;
    // The exclusive end is clipped to the data: with 10 values and a centred window of 5, i = 9
    // gives first 7 and end 10, so at most 3 of 5 values, a coverage of 60.
    const std::int64_t end = std::min(i + after, count - 1) + 1;
    const std::int64_t inWindow = validBefore[end] - validBefore[first];
    // The coverage counts against the whole window, also where the end cuts it.
    if (inWindow > 0 && static_cast<float>(inWindow) * 100.0f / static_cast<float>(window) >=
                            settings.m_fMinimumCoverage) {
      averages[static_cast<std::size_t>(i)] =
          static_cast<float>((sumBefore[end] - sumBefore[first]) / static_cast<double>(inWindow));
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
