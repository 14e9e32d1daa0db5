// Segment-chain operations beyond set algebra: windows given as smart
// segments, resampling onto another grid, cutting to a span, shifting,
// inverting, masks and durations.

#include <algorithm>

#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The resampling of one chain onto the steps of a window on the target grid.
// Positions are ticks from the window's reference date; the chain's step j
// covers [origin + j x fine, origin + (j + 1) x fine).
class CResampler {
 public:
  // Positions become exact integer ticks: both steps are multiplied by 10, and the origin is
  // negative when the chain's reference date lies before the window's. The chain is held by
  // reference, so it must outlive the resampler and stay unchanged while results are built.
  CResampler(const CSegmentChain& chain, const CSmartSegment& window, float threshold)
      : m_chain(chain),
        m_iOrigin(date_time_functions::GetDifference(chain.GetReferenceDate(), window.GetReferenceDate())),
        m_iChainStep(chain.GetTimeStep() * 10),
        m_iTargetStep(window.GetTimeStep() * 10),
        m_iTargetSteps(window.GetNumberOfTimeSteps()),
        m_dThreshold(threshold) {}

  // To a coarser step: a target step is present when the chain covers more
  // than the threshold of it.
  void ToCoarser(CSegmentChain& result) const {
    // The target step being filled and the ticks covered in it so far; -1 means none has been
    // opened yet, so finish() adds nothing.
    std::int64_t current = -1;
    std::int64_t covered = 0;
    const auto finish = [&]() {
      if (current >= 0 && static_cast<double>(covered) / static_cast<double>(m_iTargetStep) > m_dThreshold) {
        result.AddTimeStep(current);
      }
    };
    // Coverage accumulates across segments, since one target step may take pieces of several. With
    // origin 0, chain step 10 and target step 60, segments {0,3} and {5,7} cover [0,40) and
    // [50,80): step 0 collects 40 + 10 = 50 of 60 and is judged only when step 1 opens with 20.
    for (const CSegment& segment : m_chain.GetSegments()) {
      const std::int64_t begin = m_iOrigin + segment.m_iFirst * m_iChainStep;
      const std::int64_t end = m_iOrigin + (segment.m_iLast + 1) * m_iChainStep;
      // The end is exclusive, hence end - 1: a segment ending at tick 60 with a target step of 60
      // stops in step 0 and does not open step 1.
      const std::int64_t last = std::min(utilities::FloorDivide(end - 1, m_iTargetStep), m_iTargetSteps - 1);
      for (std::int64_t i = std::max<std::int64_t>(utilities::FloorDivide(begin, m_iTargetStep), 0); i <= last; ++i) {
        if (i != current) {
          finish();
          current = i;
          covered = 0;
        }
        covered += std::min(end, (i + 1) * m_iTargetStep) - std::max(begin, i * m_iTargetStep);
      }
    }
    // The loop judges a step only when the next one opens, so the last one is still pending here.
    finish();
  }

  // To a finer grid in which the chain's grid nests: a target step is
  // present when the chain holds the step under its centre.
  void ToNestedFiner(CSegmentChain& result) const {
    // Halved before the factor 10 is put back, so the centre falls on a whole unit of the time
    // step: 30 ticks give 10, not 15.
    const std::int64_t halfStep = (m_iTargetStep / 10 / 2) * 10;
    for (const CSegment& segment : m_chain.GetSegments()) {
      const std::int64_t begin = m_iOrigin + segment.m_iFirst * m_iChainStep;
      const std::int64_t end = m_iOrigin + (segment.m_iLast + 1) * m_iChainStep;
      // Target step i has its centre at (i + 1) x coarse - halfStep.
      const std::int64_t first = std::max<std::int64_t>(utilities::CeilDivide(begin + halfStep, m_iTargetStep) - 1, 0);
      // A centre must satisfy begin <= centre < end, which is why this bound subtracts 2 and the
      // lower one 1. With target step 20 and halfStep 10, a segment over [60,120) gives first =
      // ceil(70 / 20) - 1 = 3 and last = ceil(130 / 20) - 2 = 5, the steps that fill [60,120).
      const std::int64_t last = std::min(utilities::CeilDivide(end + halfStep, m_iTargetStep) - 2, m_iTargetSteps - 1);
      if (first <= last) {
        result.AppendSegment(CSegment(first, last));
      }
    }
  }

  // To a finer or equal step that does not nest: a target step lies in one
  // or two chain steps; with both present it is present, with one, when that
  // one covers more than the threshold of it.
  void ToUnnestedFiner(CSegmentChain& result) const {
    std::int64_t evaluated = -1;
    for (const CSegment& segment : m_chain.GetSegments()) {
      const std::int64_t begin = m_iOrigin + segment.m_iFirst * m_iChainStep;
      const std::int64_t end = m_iOrigin + (segment.m_iLast + 1) * m_iChainStep;
      const std::int64_t last = std::min(utilities::FloorDivide(end - 1, m_iTargetStep), m_iTargetSteps - 1);
      // Starting after the last evaluated step keeps i at 0 or above and never tests a target step
      // twice.
      for (std::int64_t i = std::max(utilities::FloorDivide(begin, m_iTargetStep), evaluated + 1); i <= last; ++i) {
        evaluated = i;
        if (IsPresent(i)) {
          result.AddTimeStep(i);
        }
      }
    }
  }

 private:
  // Looks only at the chain steps under the first and last tick of the target step, which is
  // enough only while the target step is no longer than the chain step. With origin 0, chain step
  // 50 and target step 40, target 1 spans [40,80) and touches chain steps 0 and 1; if only 1 is
  // held, the overlap is 80 - 50 = 30, a share of 0.75.
  bool IsPresent(std::int64_t target) const {
    const std::int64_t begin = target * m_iTargetStep;
    const std::int64_t end = begin + m_iTargetStep;
    const std::int64_t head = utilities::FloorDivide(begin - m_iOrigin, m_iChainStep);
    const std::int64_t tail = utilities::FloorDivide(end - 1 - m_iOrigin, m_iChainStep);
    const bool hasHead = m_chain.ContainsTimeStep(head);
    const bool hasTail = m_chain.ContainsTimeStep(tail);
    // Also settles a target step that lies inside a single chain step, where head and tail are the
    // same index.
    if (hasHead == hasTail) {
      return hasHead;
    }
    const std::int64_t fine = hasHead ? head : tail;
    const std::int64_t fineBegin = m_iOrigin + fine * m_iChainStep;
    const std::int64_t overlap = std::min(end, fineBegin + m_iChainStep) - std::max(begin, fineBegin);
    return static_cast<double>(overlap) / static_cast<double>(m_iTargetStep) > m_dThreshold;
  }

  const CSegmentChain& m_chain;
  std::int64_t m_iOrigin;
  std::int64_t m_iChainStep;
  std::int64_t m_iTargetStep;
  std::int64_t m_iTargetSteps;
  double m_dThreshold;
};

}  // namespace

// The cast selects the constructor that takes only a grid; without it this constructor would
// delegate to itself.
CSegmentChain::CSegmentChain(const CSmartSegment& window) : CSegmentChain(static_cast<const ITimeContext&>(window)) {
  // A window of no step gives {0, -1}, which AppendSegment refuses, leaving a chain with the grid
  // alone.
  AppendSegment(CSegment(0, window.GetNumberOfTimeSteps() - 1));
}

bool CSegmentChain::OrSmartSegment(const CSmartSegment& window) { return Or(CSegmentChain(window)); }

CSmartSegment CSegmentChain::GetSmartSegment() const {
  return CSmartSegment(CDateRange(GetStart(), GetEnd()), GetTimeStep());
}

// With chain steps {2,3} and a window over indices 0 to 5, the result is {0,1} and {4,5}. An
// invalid window changes nothing, and a chain without a grid becomes the whole window.
void CSegmentChain::InvertWithinWindow(const CSmartSegment& window) {
  if (!window.IsValid()) {
    return;
  }
  if (!HasTimeGrid()) {
    *this = CSegmentChain(window);
    return;
  }
  // Window indices mean nothing on a grid that is not compatible.
  if (!date_time_functions::AreTimeContextsCompatible(*this, window)) {
    return;
  }
  // The window is one run, so its front segment is its full extent, now in this chain's indices.
  // front() needs a window with at least one step.
  const CSegment extent = CSegmentChain(window).ReanchoredOnto(GetReferenceDate()).Segments().front();
  if (IsEmpty()) {
    AppendSegment(extent);
    return;
  }
  // The complement is built in a separate chain because it is computed from this chain's segments,
  // which must stay intact until the swap.
  CSegmentChain complement;
  GetComplementInSegment(extent, complement);
  Swap(complement);
}

std::vector<bool> CSegmentChain::GetTimeStepMask(const CSmartSegment& window) const {
  const std::int64_t count = window.GetNumberOfTimeSteps();
  // A chain of no step holds none of the window's, whatever its grid.
  if (IsEmpty()) {
    // A negative count would turn into a huge size when cast to unsigned, so it is raised to 0
    // first.
    return std::vector<bool>(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), false);
  }
  if (!date_time_functions::AreTimeContextsCompatible(*this, window)) {
    return {};
  }
  // Flag 0 must be the window's first step, so the chain is re-anchored there and the call
  // repeated on that copy. A chain segment {-2,1} then sets flags 0 and 1 of a window of 4.
  if (!date_time_functions::AreEqual(GetReferenceDate(), window.GetStart())) {
    return ReanchoredOnto(window.GetStart()).GetTimeStepMask(window);
  }
  std::vector<bool> mask(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), false);
  for (const CSegment& segment : Segments()) {
    const std::int64_t last = std::min(segment.m_iLast, count - 1);
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= last; ++i) {
      mask[static_cast<std::size_t>(i)] = true;
    }
  }
  return mask;
}

// With a window over indices 0 to 5, chain steps 1, 2 and 7, and a shift of 2, the moved part
// becomes {3,4}, the window is cleared, the destination 2 to 7 is cleared (step 7 is lost), and
// {3,4} remains.
void CSegmentChain::ShiftTimeSteps(const CSmartSegment& window, std::int64_t steps) {
  if (window.GetReferenceDate().m_oiUTCOffsetMinutes != GetReferenceDate().m_oiUTCOffsetMinutes) {
    CSmartSegment converted(window);
    converted.ConvertToTimeZoneOf(GetReferenceDate());
    ShiftTimeSteps(converted, steps);
    return;
  }
  // Window indices mean nothing on a grid that is not compatible.
  if (!date_time_functions::AreTimeContextsCompatible(*this, window)) {
    return;
  }
  // The steps to move are taken out before either Not below, which would otherwise erase them. The
  // copy lives on the window's grid.
  CSegmentChain moved(window);
  moved.And(*this);
  if (steps != 0) {
    moved.ShiftIndices(steps);
  }
  Not(CSegmentChain(window));
  const std::int64_t count = window.GetNumberOfTimeSteps();
  const SDateTime destination =
      date_time_functions::AddTicks(window.GetReferenceDate(), steps * window.GetTimeStep() * 10);
  // The destination has the window's length and may overlap it; clearing it must come before the
  // Or, or the moved steps would go too.
  Not(CSegmentChain(CSmartSegment(CTimeContext(destination, window.GetTimeStep()), count)));
  Or(moved);
}

bool CSegmentChain::ConvertToTimeContext(const ITimeContext& target) {
  // A compatible chain is left as it is and keeps its own reference date.
  if (date_time_functions::AreTimeContextsCompatible(*this, target)) {
    return true;
  }
  // Despite the names, the target step in `coarse` may be the smaller or equal one; the branches
  // below sort that out.
  const std::int64_t fine = GetTimeStep();
  const std::int64_t coarse = target.GetTimeStep();
  if (!HasTimeGrid() || !target.GetReferenceDate().IsValid() || coarse <= 0) {
    return false;
  }
  if (IsEmpty()) {
    *this = CSegmentChain(target);
    return true;
  }
  // The factor 0.9999 lets a share equal to the preference pass the strict comparison: 50 percent
  // becomes 0.49995, so an exact half counts. At 100 percent, a fully covered step could not pass
  // without it.
  const float threshold = GetUserPreferences().GetMinDataCoverageForTimeStep(coarse * 1'000) / 100.0f * 0.9999f;
  const CSmartSegment window(target, CDateRange(GetStart(), GetEnd()));
  CSegmentChain result(static_cast<const ITimeContext&>(window));
  const CResampler resampler(*this, window, threshold);
  if (fine < coarse) {
    resampler.ToCoarser(result);
  } else if (fine % coarse == 0 && date_time_functions::IsOnTimeGrid(target, GetReferenceDate())) {
    resampler.ToNestedFiner(result);
  } else {
    resampler.ToUnnestedFiner(result);
  }
  // The resampler reads this chain by reference, so the result may replace it only now.
  Swap(result);
  return date_time_functions::AreTimeContextsCompatible(target, *this);
}

CSegmentChain CSegmentChain::GetStepsWithinTimeSpan(const ITimeSpan& span) const {
  const SDateTime& spanStart = span.GetStart();
  if (!spanStart.IsValid()) {
    return CSegmentChain(static_cast<const ITimeContext&>(*this));
  }
  if (spanStart.m_oiUTCOffsetMinutes != GetReferenceDate().m_oiUTCOffsetMinutes) {
    CDateRange converted(span);
    converted.ConvertToTimeZoneOf(GetReferenceDate());
    return GetStepsWithinTimeSpan(converted);
  }
  CSmartSegment window(*this, span);
  std::int64_t count = window.GetNumberOfTimeSteps();
  if (count <= 0) {
    return CSegmentChain(static_cast<const ITimeContext&>(*this));
  }
  const std::int64_t step = GetTimeStep();
  SDateTime first = window.GetStart();
  // A step that begins before the span is dropped here and one that ends after it below. For
  // hourly steps from 00:00 to 04:00 and a span from 00:30 to 03:30, first moves to 01:00 and
  // count falls from 4 to 3, then to 2, leaving 01:00 to 03:00.
  if (date_time_functions::IsBefore(first, spanStart)) {
    first = date_time_functions::AddTicks(first, step * 10);
    --count;
  }
  if (count > 0 &&
      date_time_functions::IsBefore(span.GetEnd(), date_time_functions::AddTicks(first, count * step * 10))) {
    --count;
  }
  CSegmentChain result(*this);
  // The count may have reached 0; the intersection then leaves no steps but keeps this chain's
  // grid.
  result.And(CSegmentChain(CSmartSegment(CTimeContext(first, step), count)));
  return result;
}

bool CSegmentChain::Overlaps(const CSegmentChain& other) const {
  if (IsEmpty() || other.IsEmpty() || !date_time_functions::AreTimeContextsCompatible(*this, other)) {
    return false;
  }
  // Only the outer limits are compared: {0,1},{8,9} and {4,5} on one grid overlap here without
  // sharing a step.
  return date_time_functions::DoTimeSpansOverlap(CDateRange(GetStart(), GetEnd()),
                                                 CDateRange(other.GetStart(), other.GetEnd()));
}

float CSegmentChain::GetNumberOfHours() const {
  return date_time_functions::GetNumberOfHours(*this, GetNumberOfTimeSteps());
}

// Walks both ascending lists in parallel, comparing real dates rather than indices. If either
// chain is empty, the result is 0.
float GetOverlapInHours(const CSegmentChain& a, const CSegmentChain& b) {
  float hours = 0.0f;
  const std::vector<CSegment>& left = a.GetSegments();
  const std::vector<CSegment>& right = b.GetSegments();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < left.size() && j < right.size()) {
    const CDateRange rangeA = a.GetDateRangeOfSegment(left[i]);
    const CDateRange rangeB = b.GetDateRangeOfSegment(right[j]);
    if (date_time_functions::DoTimeSpansOverlap(rangeA, rangeB)) {
      CDateRange overlap(rangeA);
      overlap.Intersect(rangeB, true);
      const std::int64_t ticks = date_time_functions::GetDifference(overlap.GetEnd(), overlap.GetStart());
      // Adding half a second before the division rounds each overlap to the nearest whole second.
      const std::int64_t seconds = (ticks + kTicksPerSecond / 2) / kTicksPerSecond;
      hours += static_cast<float>(seconds) / 3'600.0f;
    }
    // The range that ends first cannot meet anything later in the other list, so it is the one to
    // leave behind. On equal ends the left one advances, and the right one follows on a later
    // pass.
    if (date_time_functions::IsBefore(rangeB.GetEnd(), rangeA.GetEnd())) {
      ++j;
    } else {
      ++i;
    }
  }
  return hours;
}

}  // namespace aeolyx_engine_lib
