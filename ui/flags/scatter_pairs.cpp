#include "ui/flags/scatter_pairs.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/vocabulary/columns/missing_value.h"

namespace ui {
namespace {

using aeolyx_engine_lib::MissingValue;

// A value that is no number differs from itself.
bool IsGap(float x, float y) { return (x == MissingValue) | (x != x) | (y == MissingValue) | (y != y); }

constexpr std::size_t kBlock = 16;

// Whether a block of kBlock pairs has a gap: four lanes at a time where
// the processor has them (the compiler leaves this loop unrolled but
// scalar).
bool BlockHasGap(const float* x, const float* y) {
#if defined(__SSE2__)
  const __m128 missing = _mm_set1_ps(MissingValue);
  __m128 gaps = _mm_setzero_ps();
  for (std::size_t k = 0; k < kBlock; k += 4) {
    const __m128 a = _mm_loadu_ps(x + k);
    const __m128 b = _mm_loadu_ps(y + k);
    gaps = _mm_or_ps(gaps, _mm_or_ps(_mm_or_ps(_mm_cmpeq_ps(a, missing), _mm_cmpunord_ps(a, a)),
                                     _mm_or_ps(_mm_cmpeq_ps(b, missing), _mm_cmpunord_ps(b, b))));
  }
  return _mm_movemask_ps(gaps) != 0;
#else
  bool bGap = false;
  for (std::size_t k = 0; k < kBlock; ++k) {
    bGap = bGap || IsGap(x[k], y[k]);
  }
  return bGap;
#endif
}

// Moves the complete pairs of from to end forward to kept and on; returns
// the end of those kept. Every pair is written and a kept one moves the
// end on, without a branch per step, whose outcome gaps in the record make
// unpredictable.
std::size_t CompactPairs(std::vector<float>& x, std::vector<float>& y, std::vector<std::int64_t>& steps,
                         std::size_t from, std::size_t end, std::size_t kept) {
  for (std::size_t i = from; i < end; ++i) {
    const float xi = x[i];
    const float yi = y[i];
    x[kept] = xi;
    y[kept] = yi;
    steps[kept] = steps[i];
    kept += static_cast<std::size_t>(!IsGap(xi, yi));
  }
  return kept;
}

}  // namespace

void KeepCompletePairs(std::vector<float>& x, std::vector<float>& y, std::vector<std::int64_t>& steps) {
  const std::size_t n = std::min({steps.size(), x.size(), y.size()});
  // A block without a gap (most of them) is tested in lanes and moved
  // whole, or left where it is while nothing has been dropped.
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    if (BlockHasGap(x.data() + i, y.data() + i)) {
      kept = CompactPairs(x, y, steps, i, i + kBlock, kept);
      continue;
    }
    for (std::size_t k = 0; kept != i && k < kBlock; ++k) {
      x[kept + k] = x[i + k];
      y[kept + k] = y[i + k];
      steps[kept + k] = steps[i + k];
    }
    kept += kBlock;
  }
  kept = CompactPairs(x, y, steps, i, n, kept);
  x.resize(kept);
  y.resize(kept);
  steps.resize(kept);
}

void PickPairs(const std::vector<float>& x, const std::vector<float>& y, const std::vector<std::int64_t>& steps,
               const std::vector<aeolyx_engine_lib::CSegment>& segments, std::vector<float>& pickedX,
               std::vector<float>& pickedY, std::vector<std::int64_t>& pickedSteps) {
  pickedX.clear();
  pickedY.clear();
  pickedSteps.clear();
  std::int64_t count = 0;
  for (const aeolyx_engine_lib::CSegment& segment : segments) {
    count += segment.GetNumberOfTimeSteps();
  }
  const auto most = std::min(static_cast<std::size_t>(count), steps.size());
  pickedX.reserve(most);
  pickedY.reserve(most);
  pickedSteps.reserve(most);
  // Each segment's pairs are one run of the list: copied whole.
  auto from = steps.begin();
  for (const aeolyx_engine_lib::CSegment& segment : segments) {
    from = std::lower_bound(from, steps.end(), segment.m_iFirst);
    const auto to = std::upper_bound(from, steps.end(), segment.m_iLast);
    const auto first = static_cast<std::ptrdiff_t>(from - steps.begin());
    const auto last = static_cast<std::ptrdiff_t>(to - steps.begin());
    pickedX.insert(pickedX.end(), x.begin() + first, x.begin() + last);
    pickedY.insert(pickedY.end(), y.begin() + first, y.begin() + last);
    pickedSteps.insert(pickedSteps.end(), from, to);
    from = to;
  }
}

}  // namespace ui
