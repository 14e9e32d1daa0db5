#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "plotting/plot.h"

namespace plotting {
namespace {

constexpr float kMissing = -999999.0f;

// Appends the values start + k x step below the limit that are not below
// min; those on a major step are majors, the others on the step minors.
// False, with nothing appended, when the step would make too many values.
bool StepThrough(float min, float max, float majorStep, float step, bool bMinors, std::vector<float>& majors,
                 std::vector<float>& minors) {
  if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(min) || !std::isfinite(max) ||
      (max - min) / step > static_cast<float>(MPlot::kMostTicks)) {
    return false;
  }
  float start = min;
  if (!utilities::IsMultipleOf(min, step)) {
    const float t = std::trunc(min / step);
    start = (min >= 0.0f ? t + 1.0f : t - 1.0f) * step;
  }
  const float limit = max + 0.01f * step;
  for (int k = 0; start + static_cast<float>(k) * step < limit; ++k) {
    const float v = start + static_cast<float>(k) * step;
    if (v < min) {
      continue;
    }
    if (utilities::IsMultipleOf(v, majorStep)) {
      majors.push_back(v);
    } else if (bMinors && utilities::IsMultipleOf(v, step)) {
      minors.push_back(v);
    }
  }
  return true;
}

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

}  // namespace

std::string MPlot::FitTextToWidth(platform::CDrawContext& dc, const std::string& text, int maxWidth) {
  std::string fitted = text;
  while (!fitted.empty() && dc.GetTextExtent(fitted).cx >= maxWidth) {
    // Drops one character, not one byte, of the UTF-8 text.
    std::size_t end = fitted.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(fitted[end]) & 0xC0) == 0x80) {
      --end;
    }
    fitted.resize(end);
  }
  return fitted;
}

void MPlot::ComputeTickValues(float min, float max, std::vector<float>& majors, std::vector<float>& minors,
                              bool logarithmic, bool fixedSteps, float majorStep, float minorStep) {
  majors.clear();
  minors.clear();
  if (logarithmic) {
    const int e0 = utilities::GetOrderOfMagnitude(min);
    const int e1 = utilities::GetOrderOfMagnitude(max);
    if (e1 - e0 <= 1) {
      for (int k = 1; k <= 10; ++k) {
        majors.push_back(static_cast<float>(k) * min);
      }
      return;
    }
    for (int e = e0; e <= e1; ++e) {
      const float decade = std::pow(10.0f, static_cast<float>(e));
      majors.push_back(decade);
      for (int k = 1; e < e1 && k <= 9; ++k) {
        const float v = static_cast<float>(k) * decade;
        if (v >= min && v <= max) {
          minors.push_back(v);
        }
      }
    }
    return;
  }
  if (!fixedSteps) {
    utilities::GetTickSpacing(min, max, majorStep, minorStep, -1);
  }
  // A minor step that cannot be stepped through gives no minor ticks; the
  // major ticks then come from their own step.
  if (!StepThrough(min, max, majorStep, minorStep, true, majors, minors)) {
    majors.clear();
    minors.clear();
    if (!StepThrough(min, max, majorStep, majorStep, false, majors, minors)) {
      majors.clear();
    }
  }
}

void MPlot::DrawMarker(platform::CDrawContext& dc, const platform::SDrawPoint& p, int type, int size) {
  const int x = p.x;
  const int y = p.y;
  const int a = size;
  switch (type) {
    case 0:
    case 4:
      dc.Polygon({{x - a, y}, {x, y + a}, {x + a, y}, {x, y - a}});
      break;
    case 1:
    case 5:
      dc.Ellipse({x - a, y - a, x + a, y + a});
      break;
    case 2:
    case 6:
      dc.Polygon({{x + a, y - a}, {x + a, y + a}, {x - a, y + a}, {x - a, y - a}});
      break;
    case 3:
    case 7: {
      const int h1 = static_cast<int>(std::lround(2.0 * a * 0.577));
      const int h2 = static_cast<int>(std::lround(2.0 * a * 0.289));
      dc.Polygon({{x, y - h1}, {x + a, y + h2}, {x - a, y + h2}});
      break;
    }
    default:
      if (type > 7) {
        dc.MoveTo(x - a + 1, y - a + 1);
        dc.LineTo(x + a, y + a);
        dc.MoveTo(x - a + 1, y + a - 1);
        dc.LineTo(x + a, y - a);
      }
      break;
  }
}

bool MPlot::GetValueRange(const std::vector<float>& values, float& min, float& max) {
  return GetValueRange(values.data(), values.data() + values.size(), min, max);
}

bool MPlot::GetValueRange(const float* first, const float* last, float& min, float& max) {
  // Missing values count as none; a NaN is passed over as its comparisons
  // pass it over. Four lanes at a time where the processor has them: a
  // minimum and maximum reduction the compiler does not vectorise itself,
  // as it cannot reorder float comparisons.
  constexpr float kNone = std::numeric_limits<float>::infinity();
  float lo = kNone;
  float hi = -kNone;
  const auto plainPass = [&lo, &hi](const float* from, const float* to) {
    for (; from != to; ++from) {
      const bool valid = *from != kMissing;
      lo = valid ? std::min(lo, *from) : lo;
      hi = valid ? std::max(hi, *from) : hi;
    }
  };
#if defined(__SSE2__)
  if (last - first >= 8) {
    const float* const begin = first;
    const __m128 missing = _mm_set1_ps(kMissing);
    const __m128 none = _mm_set1_ps(kNone);
    const __m128 noneBelow = _mm_set1_ps(-kNone);
    __m128 lanesLo[4] = {none, none, none, none};
    __m128 lanesHi[4] = {noneBelow, noneBelow, noneBelow, noneBelow};
    // The lowest: a missing value is made a NaN (its equality mask is all
    // ones), and min(a, b) answers b where a is a NaN. The highest takes
    // missing values too: they lie below every value but the few under
    // the missing value itself, checked below.
    first = TakeLaneBlocks(first, last, [&](const float* p, std::size_t k) {
      const __m128 v = _mm_loadu_ps(p);
      lanesLo[k] = _mm_min_ps(_mm_or_ps(v, _mm_cmpeq_ps(v, missing)), lanesLo[k]);
      lanesHi[k] = _mm_max_ps(v, lanesHi[k]);
    });
    JoinLanes(lanesLo, lanesHi, lo, hi);
    if (hi <= kMissing) {
      // No value above the missing value: the highest may be one, so the
      // lanes are read again one by one.
      lo = kNone;
      hi = -kNone;
      plainPass(begin, first);
    }
  }
#endif
  plainPass(first, last);
  const bool found = lo <= hi;
  min = found ? lo : 0.0f;
  max = found ? hi : 1.0f;
  return found;
}

bool MPlot::GetRangeIfAllValid(const float* first, const float* last, float& min, float& max) {
  if (first == last) {
    return false;
  }
  float lo = *first;
  float hi = *first;
  bool regular = true;
#if defined(__SSE2__)
  // As GetValueRange; a missing value or a NaN anywhere only marks the run.
  if (last - first >= 16) {
    const __m128 missing = _mm_set1_ps(kMissing);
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
    regular &= value != kMissing && value == value;
  }
  min = lo;
  max = hi;
  return regular;
}

}  // namespace plotting
