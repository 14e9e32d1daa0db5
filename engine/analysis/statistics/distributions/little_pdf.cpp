/*
 * Builds a percentage histogram of a list of values. The overload without edges derives edges
 * symmetric about 0 and hands them to the other overload, which does the counting for both.
 */
#include "engine/analysis/statistics/distributions/little_pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {

void CLittlePDF::SetFromValues(const std::vector<float>& values) {
  m_afFrequencies.clear();
  m_afBinEdges.clear();
  float minimum = 0.0f;
  float maximum = 0.0f;
  utilities::GetMinMax(values.data(), values.size(), minimum, maximum);
  const float magnitude = std::max(std::fabs(minimum), std::fabs(maximum));
  CalculateBinEdges(-magnitude, magnitude, 10, 100, CBinSettings(), m_afBinEdges);
  // The edges go in as a copy, so the parameter does not refer to the member the other overload
  // assigns.
  SetFromValues(values, std::vector<float>(m_afBinEdges));
}

void CLittlePDF::SetFromValues(const std::vector<float>& values, const std::vector<float>& edges) {
  m_afBinEdges = edges;
  std::vector<std::uint64_t> counts;
  std::uint64_t outside = 0;
  utilities::CalculateHistogram(values, m_afBinEdges, m_afFrequencies, counts, outside);
}

}  // namespace aeolyx_engine_lib
