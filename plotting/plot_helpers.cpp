/*
 * Shared helpers for plots: shortening text to a width, choosing tick values, drawing point
 * markers and finding value ranges. ComputeTickValues picks the kind of axis and the steps, and on
 * a linear axis StepThrough lists the values, refusing steps that are unusable or too fine.
 */
#include <algorithm>
#include <cmath>

#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/value_range.h"
#include "plotting/plot.h"

namespace plotting {
namespace {

// Appends the values start + k x step below the limit that are not below
// min; those on a major step are majors, the others on the step minors.
// False, with nothing appended, when the step would make too many values.
bool StepThrough(float min, float max, float majorStep, float step, bool bMinors, std::vector<float>& majors,
                 std::vector<float>& minors) {
  // Written as a negated comparison so that a NaN step is refused too. The count is tested before
  // the loop, which could otherwise fill the lists with a huge number of ticks.
  if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(min) || !std::isfinite(max) ||
      (max - min) / step > static_cast<float>(MPlot::kMostTicks)) {
    return false;
  }
  float start = min;
  if (!utilities::IsMultipleOf(min, step)) {
    const float t = std::trunc(min / step);
    // Moves away from zero to a multiple of the step. With step 1, min 2.5 starts at 3; min -2.5
    // starts at -3, which lies below min and is skipped in the loop.
    start = (min >= 0.0f ? t + 1.0f : t - 1.0f) * step;
  }
  // A hundredth of a step of slack lets the tick at max in despite rounding: max 10 with step 1
  // gives a limit of 10.01.
  const float limit = max + 0.01f * step;
  for (int k = 0; start + static_cast<float>(k) * step < limit; ++k) {
    // Multiplied out from the start each time, so rounding errors do not add up along the axis.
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


}  // namespace

// The result is strictly narrower than maxWidth, so text of exactly that width is cut as well. It
// may end up empty.
std::string MPlot::FitTextToWidth(platform::CDrawContext& dc, const std::string& text, int maxWidth) {
  std::string fitted = text;
  while (!fitted.empty() && dc.GetTextExtent(fitted).cx >= maxWidth) {
    // Drops one character, not one byte, of the UTF-8 text.
    std::size_t end = fitted.size() - 1;
    // Continuation bytes have the form 10xxxxxx. For a final "é", the bytes C3 A9, the loop steps
    // back from A9 to C3 and both are dropped.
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
    // A range within neighbouring orders of magnitude has too few decades for ticks, so the
    // multiples of min from 1 to 10 serve as majors, without minors.
    if (e1 - e0 <= 1) {
      for (int k = 1; k <= 10; ++k) {
        majors.push_back(static_cast<float>(k) * min);
      }
      return;
    }
    for (int e = e0; e <= e1; ++e) {
      const float decade = std::pow(10.0f, static_cast<float>(e));
      majors.push_back(decade);
      // For 1 to 1000 the majors are 1, 10, 100 and 1000, and the minors 1 to 9, 10 to 90 and 100
      // to 900. The last decade gets no minors.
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
    // Overwrites this function's own copies of the steps; the caller's values do not change.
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

// Types 0 to 3 have the same outlines as 4 to 7, so any difference in fill or line comes from the
// pen and brush the caller selected. Types above 7 draw a cross and negative ones nothing.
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
      // An equilateral triangle of side 2a, centred on the point by its centroid: size 5 puts the
      // tip 6 pixels above and the base 3 below.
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
  return aeolyx_engine_lib::FindValueRange(first, last, min, max);
}

bool MPlot::GetRangeIfAllValid(const float* first, const float* last, float& min, float& max) {
  return aeolyx_engine_lib::FindRangeIfAllValid(first, last, min, max);
}

}  // namespace plotting
