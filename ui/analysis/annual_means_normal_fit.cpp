/*
 * Fits a normal curve to the annual means and scales it to match a histogram of bin shares, giving
 * no points where no curve can be drawn.
 */
#include "ui/analysis/annual_means_normal_fit.h"

#include <cmath>

#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace ui {
namespace {

constexpr std::size_t kCurvePoints = 50;

}  // namespace

SNormalFitPoints GetAnnualMeansNormalFit(const std::vector<float>& means, const std::vector<float>& edges) {
  SNormalFitPoints points;
  if (means.size() < 2 || edges.size() < 2) {
    return points;
  }
  const float fSD = std::sqrt(utilities::GetVariance(means));
  // Equal means give zero; written this way, the test also stops a NaN.
  if (!(fSD > 0.0f)) {
    return points;
  }
  // Edges 5, 6, 7 give 1; a density times the bin width approximates that bin's share.
  const float fWidth = edges.size() >= 3 ? edges[2] - edges[1] : edges[1] - edges[0];
  std::vector<float> cumulative;
  utilities::GetNormalCurve(utilities::GetMean(means), fSD, kCurvePoints, points.m_afX, points.m_afY, cumulative);
  for (float& fDensity : points.m_afY) {
    fDensity *= fWidth;
  }
  return points;
}

}  // namespace ui
