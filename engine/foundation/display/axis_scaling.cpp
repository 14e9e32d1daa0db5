/*
 * Picks round steps and ends for plot axes. GetTickSpacing is the base: it scales the range by its
 * power of ten and chooses a step from a short ladder. The linear range functions round the ends
 * to that step and then ask for the step again, since a wider range may call for another one.
 * GetNiceIntervalCount counts such steps and adjusts the count to its limits, while logarithmic
 * axes bypass the steps and use whole decades. Nothing is kept between calls.
 */
#include "engine/foundation/display/axis_scaling.h"

#include <cmath>
#include <limits>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace utilities {
namespace {

float PowerOfTen(int exponent) { return std::pow(10.0f, static_cast<float>(exponent)); }

// A range with equal ends is widened around them so that it can be drawn.
void WidenEqualEnds(float& min, float& max) {
  if (!AreAlmostEqual(min, max, 1e-4)) {
    return;
  }
  if (std::fabs(min) <= 1e-4f) {
    max = 1.0f;
  } else if (min > 0.0f) {
    // max is set first because it is derived from the old min: 3 gives 4.5 and then 1.5.
    max = 1.5f * min;
    min = 0.5f * min;
  } else {
    min = 1.5f * min;
    max = 0.5f * max;
  }
}

float RoundDownToStep(float value, float step) {
  // Keeps an exact multiple where it is; otherwise -4 with step 2 would move on to -6.
  if (IsMultipleOf(value, step)) {
    return value;
  }
  // Truncation moves negative values up, so they need one step more: -2.5 / 2 truncates to -1,
  // less 1 is -2, giving -4.
  return (std::trunc(value / step) - (value < 0.0f ? 1.0f : 0.0f)) * step;
}

float RoundUpToStep(float value, float step) {
  if (IsMultipleOf(value, step)) {
    return value;
  }
  return (std::trunc(value / step) + 1.0f) * step;
}

float MajorStep(float min, float max, int tickCount) {
  float major = 0.0f;
  float minor = 0.0f;
  GetTickSpacing(min, max, major, minor, tickCount);
  return major;
}

// How many steps make up the range, rounded; 4 when that is 0 (or negative).
unsigned StepCount(float range, float step) {
  const double count = RoundToDecimals(range / step, 0);
  // Written as a negated comparison so that a NaN also ends at 4.
  if (!(count > 0.0)) {
    return 4;
  }
  constexpr double kMax = std::numeric_limits<unsigned>::max();
  // Capped first, because converting a double too large for unsigned is undefined.
  return static_cast<unsigned>(count < kMax ? count : kMax);
}

bool IsWithin(unsigned n, unsigned low, unsigned high) { return n >= low && n <= high; }

// Needs n above 0, as doubling 0 would never end; StepCount guarantees that. The second condition
// stops before the doubling could wrap.
unsigned DoubleUntilAtLeast(unsigned n, unsigned minimum) {
  while (n < minimum && n <= std::numeric_limits<unsigned>::max() / 2) {
    n *= 2;
  }
  return n;
}

}  // namespace

void GetTickSpacing(float min, float max, float& majorStep, float& minorStep, int tickCount) {
  if (min == 0.0f && max == 0.0f) {
    max = 1.0f;
  } else if (min == max) {
    max = min + 1.0f;
  }
  const float range = max - min;
  const float decade = PowerOfTen(GetOrderOfMagnitude(range));
  // A count of 0 or less selects the automatic steps below; for 0 to 100 and 4 parts, 0.25 is
  // rounded up to 0.3 and both steps are 30.
  if (tickCount > 0) {
    majorStep = minorStep =
        static_cast<float>(RoundUpToDecimals(range / decade / static_cast<float>(tickCount), 1)) * decade;
    return;
  }
  if (min >= 0.0f && min <= 1.0f && max >= 359.0f && max <= 360.0f) {  // a direction axis
    minorStep = 10.0f;
    majorStep = 30.0f;
    return;
  }
  const float h = 10.0f * range / decade;  // 10 to 100
  const float quarter = h / 4.0f;
  // For 0 to 24, h is 24 and quarter is 6, so the steps are 6 and 1. The ends must be multiples of
  // 4 too.
  if (IsMultipleOf(min, 4.0) && IsMultipleOf(max, 4.0) &&
      (quarter == 3.0f || quarter == 4.0f || quarter == 6.0f || quarter == 8.0f)) {
    // Four intervals, as for 0 to 24 hours.
    minorStep = decade / 10.0f;
    majorStep = quarter * decade / 10.0f;
    return;
  }
  const float g = h / 5.0f;  // 2 to 20
  if (g < 3.0f) {
    majorStep = 2.0f;
    minorStep = 1.0f;
  } else if (g == 3.0f) {
    // Exactly 3, as for 0 to 15, takes 5 because 4 would not divide the range.
    majorStep = 5.0f;
    minorStep = 1.0f;
  } else if (g < 4.0f) {
    majorStep = 4.0f;
    minorStep = 1.0f;
  } else if (g < 7.5f) {
    majorStep = 5.0f;
    minorStep = 1.0f;
  } else if (g < 15.0f) {
    majorStep = 10.0f;
    minorStep = 5.0f;
  } else {
    majorStep = 20.0f;
    minorStep = 5.0f;
  }
  // The ladder is in tenths of the decade: for 0 to 0.3 the decade is 0.1, so 5 becomes 0.05.
  majorStep *= decade / 10.0f;
  minorStep *= decade / 10.0f;
}

void GetNiceAxisRange(float min, float max, float& lower, float& upper, int tickCount) {
  WidenEqualEnds(min, max);
  const float step = MajorStep(min, max, tickCount);
  const float low = RoundDownToStep(min, step);
  const float high = RoundUpToStep(max, step);
  // -2.5 to 7.5 first widens by step 2 to -4 to 8; that range has step 3, which moves the ends to
  // -6 and 9.
  const float secondStep = MajorStep(low, high, tickCount);
  lower = RoundDownToStep(low, secondStep);
  upper = RoundUpToStep(high, secondStep);
}

void GetNiceAxisMaximum(float min, float max, float& upper) {
  // The lower end stays where it is, so the end lies whole steps above it.
  float high = max;
  if (AreAlmostEqual(min, max, 1e-4) || min > max) {
    high = std::fabs(min) <= 1e-4f ? 1.0f : 1.1f * min;
  }
  for (int round = 0; round < 2 && high > min; ++round) {
    const float step = MajorStep(min, high, -1);
    if (!IsMultipleOf(high - min, step)) {
      // Steps are counted from min, not from 0: 2 to 7.3 with step 1 needs 6 steps and ends at 8.
      high = (std::trunc((high - min) / step) + 1.0f) * step + min;
    }
  }
  upper = high;
}

// The logarithmic branch ignores tickCount. Its lower exponent defaults to -4 when min is not
// positive, since such a value has no logarithm.
void GetAxisRange(float min, float max, float& lower, float& upper, bool logarithmic, int tickCount) {
  if (!logarithmic) {
    GetNiceAxisRange(min, max, lower, upper, tickCount);
    return;
  }
  int low = -4;
  if (min > 1.0f) {
    low = static_cast<int>(std::trunc(std::log10(min)));
  } else if (min > 0.0f) {
    // Below 1 the logarithm is negative and truncates upwards, hence the extra decade: 0.05 gives
    // -1.3, then -1, then -2, so the axis starts at 0.01.
    low = static_cast<int>(std::trunc(std::log10(min))) - 1;
  }
  int high = low;  // no positive maximum: one decade above the lower end
  if (max > 1.0f) {
    high = static_cast<int>(std::trunc(std::log10(max)));
    // An exact power such as 100 stays the end; 450 goes up to 1000.
    if (!AreAlmostEqual(PowerOfTen(high), max, 1e-4)) {
      ++high;
    }
  } else if (max > 0.0f) {
    high = static_cast<int>(std::trunc(std::log10(max)));
  }
  lower = PowerOfTen(low);
  upper = high > low ? PowerOfTen(high) : PowerOfTen(low + 1);
}

// Tries the minor steps first and the major steps second, and falls back to minCount. For 0 to 7
// with limits 8 and 10, 14 minor steps halve to 7, 7 major steps double to 14, and the answer is
// 8.
unsigned GetNiceIntervalCount(float min, float max, unsigned minCount, unsigned maxCount) {
  if (maxCount < minCount) {
    maxCount = minCount + 10;
  }
  float majorStep = 0.0f;
  float minorStep = 0.0f;
  GetTickSpacing(min, max, majorStep, minorStep, -1);

  unsigned n = StepCount(max - min, minorStep);
  if (n < minCount) {
    n = DoubleUntilAtLeast(n, minCount);
  } else {
    while (n > maxCount) {
      // Dividing by an exact factor keeps the ticks on old positions, so 15 becomes 5; with no
      // factor of 2, 3 or 5 the halving truncates.
      if (n % 2 == 0) {
        n /= 2;
      } else if (n % 3 == 0) {
        n /= 3;
      } else if (n % 5 == 0) {
        n /= 5;
      } else {
        n /= 2;
      }
    }
  }
  if (IsWithin(n, minCount, maxCount)) {
    return n;
  }
  unsigned m = StepCount(max - min, majorStep);
  if (m < minCount) {
    m = DoubleUntilAtLeast(m, minCount);
  } else {
    while (m > maxCount) {
      m /= 2;
    }
  }
  return IsWithin(m, minCount, maxCount) ? m : minCount;
}

}  // namespace utilities
