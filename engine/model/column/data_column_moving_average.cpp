#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/column/moving_average.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_cursor.h"

namespace aeolyx_engine_lib {
namespace {

// The validity of ascending indices by runs: whether the index lies in a
// segment, and the last index of the run of equal validity it is in.
class CValidRuns {
 public:
  explicit CValidRuns(const std::vector<CSegment>& segments) : m_segments(segments) {}

  bool IsValid(std::int64_t index, std::int64_t& runLast) {
    while (m_iSegment < m_segments.size() && m_segments[m_iSegment].m_iLast < index) {
      ++m_iSegment;
    }
    if (m_iSegment == m_segments.size()) {
      runLast = std::numeric_limits<std::int64_t>::max();
      return false;
    }
    const CSegment& segment = m_segments[m_iSegment];
    runLast = segment.m_iFirst <= index ? segment.m_iLast : segment.m_iFirst - 1;
    return segment.m_iFirst <= index;
  }

 private:
  const std::vector<CSegment>& m_segments;
  std::size_t m_iSegment = 0;
};

}  // namespace

bool CDataColumn::CalculateMovingAverage(const CFilterCriterionFlag& flagCriterion,
                                         const SMovingAverageSettings& settings, std::vector<float>& averages) const {
  const bool centred = settings.m_iAlignment == 1;
  std::int64_t window = settings.m_iWindowLength;
  if (centred && window % 2 == 0) {
    ++window;
  }
  if (window <= 0 || m_pDataFrame == nullptr) {
    return false;
  }
  const CSegmentChain valid = GetFilteredSegmentChain(*m_pDataFrame, {m_idColumn}, CFilterCriteria(flagCriterion));
  const std::vector<float>& values = *m_pValues;
  averages.assign(values.size(), MissingValue);
  const auto count = static_cast<std::int64_t>(values.size());
  const std::int64_t before = centred ? (window - 1) / 2 : window - 1;
  const std::int64_t after = centred ? (window - 1) / 2 : 0;
  // The fewest valid steps that give the window its coverage, the share
  // taken as a float percentage of the whole window, once for all steps.
  std::int64_t fewestValid = 1;
  while (fewestValid <= window &&
         !(static_cast<float>(fewestValid) * 100.0f / static_cast<float>(window) >= settings.m_fMinimumCoverage)) {
    ++fewestValid;
  }
  // The window's count and sum of valid values follow it as it slides:
  // each step enters once and leaves once, whatever the window's length.
  CSegmentCursor entering(valid.GetSegments());
  CSegmentCursor leaving(valid.GetSegments());
  std::int64_t nextEntering = 0;
  std::int64_t nextLeaving = 0;
  std::int64_t inWindow = 0;
  double sum = 0.0;
  const auto write = [&](std::int64_t i) {
    if (inWindow >= fewestValid) {
      averages[static_cast<std::size_t>(i)] = static_cast<float>(sum / static_cast<double>(inWindow));
    }
  };
  // Away from both ends one step enters and one leaves at each step: there
  // the walk goes by runs over which neither changes validity, each run
  // with the one update its pair of validities asks for and no look-up per
  // step. The same additions in the same order as step by step.
  const std::int64_t steadyLast = count - 1 - after;
  CValidRuns enteringRuns(valid.GetSegments());
  CValidRuns leavingRuns(valid.GetSegments());
  for (std::int64_t i = 0; i < count;) {
    if (i > before && i <= steadyLast) {
      std::int64_t enteringLast = 0;
      std::int64_t leavingLast = 0;
      const bool enters = enteringRuns.IsValid(i + after, enteringLast);
      const bool leaves = leavingRuns.IsValid(i - before - 1, leavingLast);
      // A leaving run that lasts to the record's end is cut at the steady
      // part's end rather than shifted past the largest index.
      const std::int64_t last = std::min(
          {steadyLast, enteringLast - after, leavingLast >= steadyLast ? steadyLast : leavingLast + before + 1});
      const float* all = values.data();
      if (enters && leaves) {
        for (; i <= last; ++i) {
          sum += all[i + after];
          sum -= all[i - before - 1];
          write(i);
        }
      } else if (enters) {
        for (; i <= last; ++i) {
          sum += all[i + after];
          ++inWindow;
          write(i);
        }
      } else if (leaves) {
        for (; i <= last; ++i) {
          sum -= all[i - before - 1];
          if (--inWindow == 0) {
            sum = 0.0;
          }
          write(i);
        }
      } else {
        for (; i <= last; ++i) {
          write(i);
        }
      }
      nextEntering = i + after;
      nextLeaving = i - before - 1;
      continue;
    }
    for (const std::int64_t last = std::min(i + after, count - 1); nextEntering <= last; ++nextEntering) {
      if (entering.Contains(nextEntering)) {
        sum += values[static_cast<std::size_t>(nextEntering)];
        ++inWindow;
      }
    }
    for (const std::int64_t first = i - before; nextLeaving < first; ++nextLeaving) {
      if (leaving.Contains(nextLeaving)) {
        sum -= values[static_cast<std::size_t>(nextLeaving)];
        // An empty window starts its sum afresh, free of rounding left over.
        if (--inWindow == 0) {
          sum = 0.0;
        }
      }
    }
    // A window reaching before the first step gives nothing; the coverage
    // counts against the whole window, also where the end cuts it.
    if (i >= before) {
      write(i);
    }
    ++i;
  }
  return true;
}

bool CDataColumn::SmoothByMovingAverage(const CFilterCriterionFlag& flagCriterion, float hours) {
  if (m_pDataFrame == nullptr || m_pDataFrame->GetTimeStep() <= 0) {
    return false;
  }
  // Steps per hour from the step itself: a step of under a minute has many.
  const double stepsPerHour =
      static_cast<double>(kMicrosecondsPerHour) / static_cast<double>(m_pDataFrame->GetTimeStep());
  const double steps = static_cast<double>(hours) * stepsPerHour;
  if (steps < 2.999) {
    return false;
  }
  const SMovingAverageSettings settings{1, static_cast<std::int32_t>(std::lround(steps)), 0.01f};
  std::vector<float> averages;
  if (!CalculateMovingAverage(flagCriterion, settings, averages) || averages.size() != m_pValues->size()) {
    return false;
  }
  CDataColumnChangerForSettingDataPoints changer(*this);
  changer.GetValues().swap(averages);
  return true;
}

}  // namespace aeolyx_engine_lib
