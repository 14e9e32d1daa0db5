#include "engine/vocabulary/columns/value_range.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/vocabulary/columns/missing_value.h"
#include "platform/vector_registers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kNoBound = std::numeric_limits<float>::infinity();

#if defined(__SSE2__)
// Feeds `take` (a block's four floats and the accumulator to use) four
// accumulators side by side, so that a comparison need not wait for the one
// before it, then single blocks; returns where the tail starts.
template <typename FTake>
const float* TakeLaneBlocks(const float* first, const float* last, const FTake& take) {
  for (; last - first >= 16; first += 16) {
    take(first, 0);
    take(first + 4, 1);
    take(first + 8, 2);
    take(first + 12, 3);
  }
  for (; last - first >= 4; first += 4) {
    take(first, 0);
  }
  return first;
}

// The accumulators' lowest and highest, joined into lo and hi.
void JoinLanes(const __m128 (&lanesLo)[4], const __m128 (&lanesHi)[4], float& lo, float& hi) {
  const __m128 allLo = _mm_min_ps(_mm_min_ps(lanesLo[0], lanesLo[1]), _mm_min_ps(lanesLo[2], lanesLo[3]));
  const __m128 allHi = _mm_max_ps(_mm_max_ps(lanesHi[0], lanesHi[1]), _mm_max_ps(lanesHi[2], lanesHi[3]));
  alignas(16) float los[4];
  alignas(16) float his[4];
  _mm_store_ps(los, allLo);
  _mm_store_ps(his, allHi);
  for (int k = 0; k < 4; ++k) {
    lo = std::min(lo, los[k]);
    hi = std::max(hi, his[k]);
  }
}
#endif

void PlainRangePass(const float* first, const float* last, float& lo, float& hi) {
  for (; first != last; ++first) {
    const bool valid = *first != MissingValue;
    lo = valid ? std::min(lo, *first) : lo;
    hi = valid ? std::max(hi, *first) : hi;
  }
}

#if defined(__SSE2__)
// The four-lane accumulators' work eight lanes at a time, joined into
// their first pair; returns where the four-lane blocks take over.
__attribute__((target("avx"))) const float* TakeWideBlocks(const float* first, const float* last, __m128& lanesLo,
                                                            __m128& lanesHi) {
  const __m256 missing = _mm256_set1_ps(MissingValue);
  __m256 wideLo[4];
  __m256 wideHi[4];
  for (int k = 0; k < 4; ++k) {
    wideLo[k] = _mm256_set1_ps(kNoBound);
    wideHi[k] = _mm256_set1_ps(-kNoBound);
  }
  for (; last - first >= 32; first += 32) {
    for (int k = 0; k < 4; ++k) {
      const __m256 v = _mm256_loadu_ps(first + 8 * k);
      wideLo[k] = _mm256_min_ps(_mm256_or_ps(v, _mm256_cmp_ps(v, missing, _CMP_EQ_OQ)), wideLo[k]);
      wideHi[k] = _mm256_max_ps(v, wideHi[k]);
    }
  }
  const __m256 lo = _mm256_min_ps(_mm256_min_ps(wideLo[0], wideLo[1]), _mm256_min_ps(wideLo[2], wideLo[3]));
  const __m256 hi = _mm256_max_ps(_mm256_max_ps(wideHi[0], wideHi[1]), _mm256_max_ps(wideHi[2], wideHi[3]));
  lanesLo = _mm_min_ps(_mm_min_ps(_mm256_castps256_ps128(lo), _mm256_extractf128_ps(lo, 1)), lanesLo);
  lanesHi = _mm_max_ps(_mm_max_ps(_mm256_castps256_ps128(hi), _mm256_extractf128_ps(hi, 1)), lanesHi);
  return first;
}
#endif

// Widens lo and hi by the values of [first, last) that count. Eight or four
// lanes at a time where the processor has them: a minimum and maximum
// reduction the compiler does not vectorise itself, as it cannot reorder
// float comparisons.
void WidenByRange(const float* first, const float* last, float& lo, float& hi) {
#if defined(__SSE2__)
  if (last - first >= 8) {
    const float* const begin = first;
    const __m128 missing = _mm_set1_ps(MissingValue);
    const __m128 none = _mm_set1_ps(kNoBound);
    const __m128 noneBelow = _mm_set1_ps(-kNoBound);
    __m128 lanesLo[4] = {none, none, none, none};
    __m128 lanesHi[4] = {noneBelow, noneBelow, noneBelow, noneBelow};
    // The lowest: a missing value is made a NaN (its equality mask is all
    // ones), and min(a, b) answers b where a is a NaN. The highest takes
    // missing values too: they lie below every value but the few under
    // the missing value itself, checked below.
    if (platform::HasWideVectorLanes()) {
      first = TakeWideBlocks(first, last, lanesLo[0], lanesHi[0]);
    }
    first = TakeLaneBlocks(first, last, [&](const float* p, std::size_t k) {
      const __m128 v = _mm_loadu_ps(p);
      lanesLo[k] = _mm_min_ps(_mm_or_ps(v, _mm_cmpeq_ps(v, missing)), lanesLo[k]);
      lanesHi[k] = _mm_max_ps(v, lanesHi[k]);
    });
    float blockLo = kNoBound;
    float blockHi = -kNoBound;
    JoinLanes(lanesLo, lanesHi, blockLo, blockHi);
    if (blockHi <= MissingValue) {
      // No value above the missing value: the highest may be one, so the
      // lanes are read again one by one.
      blockLo = kNoBound;
      blockHi = -kNoBound;
      PlainRangePass(begin, first, blockLo, blockHi);
    }
    lo = std::min(lo, blockLo);
    hi = std::max(hi, blockHi);
  }
#endif
  PlainRangePass(first, last, lo, hi);
}

bool SettleRange(float lo, float hi, float& min, float& max) {
  const bool found = lo <= hi;
  min = found ? lo : 0.0f;
  max = found ? hi : 1.0f;
  return found;
}

}  // namespace

bool FindValueRange(const float* first, const float* last, float& min, float& max) {
  float lo = kNoBound;
  float hi = -kNoBound;
  WidenByRange(first, last, lo, hi);
  return SettleRange(lo, hi, min, max);
}

bool FindRangeIfAllValid(const float* first, const float* last, float& min, float& max) {
  if (first == last) {
    return false;
  }
  float lo = *first;
  float hi = *first;
  bool regular = true;
#if defined(__SSE2__)
  // As FindValueRange; a missing value or a NaN anywhere only marks the run.
  if (last - first >= 16) {
    const __m128 missing = _mm_set1_ps(MissingValue);
    __m128 lanesLo[4];
    __m128 lanesHi[4];
    for (int k = 0; k < 4; ++k) {
      lanesLo[k] = _mm_set1_ps(lo);
      lanesHi[k] = lanesLo[k];
    }
    __m128 irregular = _mm_setzero_ps();
    first = TakeLaneBlocks(first, last, [&](const float* p, std::size_t k) {
      const __m128 v = _mm_loadu_ps(p);
      lanesLo[k] = _mm_min_ps(v, lanesLo[k]);
      lanesHi[k] = _mm_max_ps(v, lanesHi[k]);
      irregular = _mm_or_ps(irregular, _mm_or_ps(_mm_cmpeq_ps(v, missing), _mm_cmpunord_ps(v, v)));
    });
    if (_mm_movemask_ps(irregular) != 0) {
      return false;
    }
    JoinLanes(lanesLo, lanesHi, lo, hi);
  }
#endif
  for (; first != last; ++first) {
    const float value = *first;
    lo = std::min(lo, value);
    hi = std::max(hi, value);
    regular &= value != MissingValue && value == value;
  }
  min = lo;
  max = hi;
  return regular;
}

}  // namespace aeolyx_engine_lib
