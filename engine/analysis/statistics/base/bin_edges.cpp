/*
 * Cuts a value range into bin edges a fixed width apart. The two convenience forms end in
 * CalculateBinEdges, which refuses unusable input, settles start and end, then the width that
 * depends on them, and last fills the edges. Each refusal returns false with the list empty, so a
 * caller gets a full set of edges or none.
 */
#include "engine/analysis/statistics/base/bin_edges.h"

#include <cmath>

#include "engine/foundation/display/axis_scaling.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

// The extra tenth lets a width that gives 500 bins pass when the float quotient lands slightly
// higher.
constexpr double kMostUserBins = 500.1;
constexpr double kEndTolerance = 1e-4;

bool IsUsable(const COptionalFloat& value) { return !value.m_bIsSet || std::isfinite(value.m_fValue); }

}  // namespace

bool CalculateBinEdges(float minimum, float maximum, std::uint64_t fewestBins, std::uint64_t mostBins,
                       const CBinSettings& settings, std::vector<float>& edges) {
  edges.clear();
  // A NaN end would otherwise fill edges without end.
  if (!std::isfinite(minimum) || !std::isfinite(maximum) || !IsUsable(settings.m_fBinWidth) ||
      !IsUsable(settings.m_fBinStart) || fewestBins > kMostBinsAllowed || mostBins > kMostBinsAllowed) {
    return false;
  }
  // An unset width becomes -1 and fails the test for a positive width below, just as a user width
  // of 0 does; both then get the automatic width.
  float width = settings.m_fBinWidth.m_bIsSet ? settings.m_fBinWidth.m_fValue : -1.0f;
  float start = 0.0f;
  float end = 0.0f;
  if (settings.m_fBinStart.m_bIsSet) {
    start = settings.m_fBinStart.m_fValue;
    utilities::GetNiceAxisMaximum(start, maximum, end);
  } else {
    utilities::GetNiceAxisRange(minimum, maximum, start, end);
  }
  if (!(start < end)) {
    end = start + 1.0f;
  }
  // Two finite ends can lie further apart than a float can hold, as -3e38 and 3e38 do.
  if (!std::isfinite(end - start)) {
    return false;
  }
  if (!(width > 0.0f && (end - start) / width <= kMostUserBins)) {
    width = (end - start) / static_cast<float>(utilities::GetNiceIntervalCount(
                                start, end, static_cast<unsigned>(fewestBins), static_cast<unsigned>(mostBins)));
  }
  if (!(width > 0.0f) || !std::isfinite(width)) {  // no automatic count within the bounds
    return false;
  }
  edges.push_back(start);
  for (double i = 1.0;; i += 1.0) {
    const double x = settings.m_bFirstBinHalfWidth ? i - 0.5 : i;
    // Computed from the start, not from the edge before, so rounding does not add up over the
    // bins.
    const float edge = start + static_cast<float>(x) * width;
    // Without this the loop might never reach the end: near 10000 floats lie about 0.001 apart, so
    // a step of 0.0002 can give the same edge again.
    if (!(edge > edges.back())) {  // the width is lost in the start's precision
      edges.clear();
      return false;
    }
    edges.push_back(edge);
    if (edge >= end || utilities::AreAlmostEqual(edge, end, kEndTolerance)) {
      return true;
    }
  }
}

bool CalculateBinEdgesForValues(const std::vector<float>& values, std::uint64_t fewestBins,
                                std::uint64_t mostBins, const CBinSettings& settings, std::vector<float>& edges) {
  float minimum = 0.0f;
  float maximum = 0.0f;
  utilities::GetMinMax(values.data(), values.size(), minimum, maximum);
  return CalculateBinEdges(minimum, maximum, fewestBins, mostBins, settings, edges);
}

bool CalculateDefaultBinEdges(float minimum, float maximum, std::uint64_t fewestBins, std::uint64_t mostBins,
                              std::vector<float>& edges) {
  return CalculateBinEdges(minimum, maximum, fewestBins, mostBins, CBinSettings(), edges);
}

}  // namespace aeolyx_engine_lib
