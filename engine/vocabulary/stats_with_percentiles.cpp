#include "engine/vocabulary/stats_with_percentiles.h"

#include <algorithm>
#include <cmath>

#include <cereal/archives/binary.hpp>

#include "engine/foundation/float_statistics.h"

namespace aeolyx_engine_lib {

CStatsWithPercentiles::~CStatsWithPercentiles() = default;

void CStatsWithPercentiles::Calculate(const std::vector<float>& values, bool bDirectional) {
  std::vector<float> sorted(values);
  CalculateInPlace(sorted, bDirectional);
}

void CStatsWithPercentiles::CalculateInPlace(std::vector<float>& values, bool bDirectional) {
  CStatsBasic::Calculate(values, bDirectional);
  float* const percentiles[] = {&m_fPercentile10, &m_fPercentile25, &m_fMedian, &m_fPercentile75,
                                &m_fPercentile90};
  const float percents[] = {10.0f, 25.0f, 50.0f, 75.0f, 90.0f};
  if (values.empty()) {
    for (float* percentile : percentiles) {
      *percentile = 0.0f;
    }
    return;
  }
  // Selected from the top down, each within the part below the one found
  // before: the same values as a sort gives, in place and in linear time.
  // A NaN orders above every number, so that the order stays strict.
  const auto less = [](float a, float b) { return std::isnan(b) ? !std::isnan(a) : a < b; };
  auto end = values.end();
  for (std::size_t i = std::size(percents); i-- > 0;) {
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(
                                          utilities::GetPercentileIndex(values.size(), percents[i]));
    if (nth < end) {
      std::nth_element(values.begin(), nth, end, less);
      end = nth;
    }
    *percentiles[i] = *nth;
  }
}

void CStatsWithPercentiles::SavePercentiles(cereal::BinaryOutputArchive& ar) const {
  CStatsBasic::save(ar);
  ar(m_fPercentile10, m_fPercentile25, m_fMedian, m_fPercentile75, m_fPercentile90);
}

void CStatsWithPercentiles::LoadPercentiles(cereal::BinaryInputArchive& ar) {
  CStatsBasic::load(ar);
  ar(m_fPercentile10, m_fPercentile25, m_fMedian, m_fPercentile75, m_fPercentile90);
}

}  // namespace aeolyx_engine_lib
