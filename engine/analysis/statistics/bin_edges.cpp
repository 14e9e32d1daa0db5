/*
 * Turns a value range and the user's bin settings into ascending bin edges. A start and end are
 * settled first, then a width, and the edges are laid from the start until one reaches the end.
 */
#include "engine/analysis/statistics/bin_edges.h"

#include <cmath>

#include "engine/foundation/axis_scaling.h"
#include "engine/foundation/numeric_helpers.h"
#include "engine/vocabulary/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

// The fraction above 500 lets a ratio of 500 pass when rounding puts it slightly higher.
constexpr double kMostUserBins = 500.1;
constexpr double kEndTolerance = 1e-4;

}  // namespace

void CalculateBinEdges(float minimum, float maximum, std::uint64_t fewestBins, std::uint64_t mostBins,
                       const CBinSettings& settings, std::vector<float>& edges) {
  edges.clear();
  float width = settings.m_fBinWidth.m_bIsSet ? settings.m_fBinWidth.m_fValue : -1.0f;
  float start = 0.0f;
  float end = 0.0f;
  if (settings.m_fBinStart.m_bIsSet) {
    start = std::isnan(settings.m_fBinStart.m_fValue) ? 0.0f : settings.m_fBinStart.m_fValue;
    utilities::GetNiceAxisMaximum(start, maximum, end);
  } else {
    utilities::GetNiceAxisRange(minimum, maximum, start, end);
  }
  if (!(start < end)) {
    end = start + 1.0f;
  }
  // Written as a negation so that NaN, like the -1 of an unset width, falls through to the
  // automatic width.
  if (!(width > 0.0f && (end - start) / width <= kMostUserBins)) {
    width = (end - start) / static_cast<float>(utilities::GetNiceIntervalCount(
                                start, end, static_cast<unsigned>(fewestBins), static_cast<unsigned>(mostBins)));
  }
  // A bound on the edges, so that a width lost in the start's precision
  // cannot loop for ever.
  const double limit = std::ceil((static_cast<double>(end) - start) / width) + 2.0;
  edges.push_back(start);
  for (double i = 1.0; i <= limit; i += 1.0) {
    const double x = settings.m_bFirstBinHalfWidth ? i - 0.5 : i;
    // Multiplying from the start avoids the rounding drift of repeated addition.
    const float edge = start + static_cast<float>(x) * width;
    edges.push_back(edge);
    if (edge >= end || utilities::AreAlmostEqual(edge, end, kEndTolerance)) {
      break;
    }
  }
}

}  // namespace aeolyx_engine_lib
