/*
 * Adds five percentiles to the basic figures and stores them right behind the basic record. Saving
 * and loading list them in the same order, which has to stay so for records to be readable.
 */
#include "engine/vocabulary/statistics/stats_with_percentiles.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/numbers/float_statistics.h"

namespace aeolyx_engine_lib {

CStatsWithPercentiles::~CStatsWithPercentiles() = default;

void CStatsWithPercentiles::Calculate(const std::vector<float>& values, bool bDirectional) {
  CStatsBasic::Calculate(values, bDirectional);
  // The positions here match those in found below. With 4 values the indices are 0, 1, 2, 3 and 3,
  // so small sets repeat a rank.
  const float percents[] = {10.0f, 25.0f, 50.0f, 75.0f, 90.0f};
  // The zeros remain when there are no values and replace the initial missing values.
  float found[std::size(percents)] = {};
  if (!values.empty()) {
    std::size_t ranks[std::size(percents)];
    for (std::size_t i = 0; i < std::size(percents); ++i) {
      ranks[i] = utilities::GetPercentileIndex(values.size(), percents[i]);
    }
    utilities::SelectRanks(values, ranks, found);
  }
  m_fPercentile10 = found[0];
  m_fPercentile25 = found[1];
  m_fMedian = found[2];
  m_fPercentile75 = found[3];
  m_fPercentile90 = found[4];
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
