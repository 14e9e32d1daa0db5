#pragma once
// A description of a set of values with five nearest-rank percentiles: the
// base of the per-sector records of the two-column comparisons by
// direction sector, each of which adds what it derives from them.

#include <cstdint>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CStatsWithPercentiles : public CStatsBasic {
 public:
  ~CStatsWithPercentiles() override;

  // The figures of CStatsBasic, then the 10th, 25th, 50th, 75th and 90th
  // percentiles: of n sorted values the one at index n x p / 100 (single
  // precision, truncated, at most n - 1), never interpolated; 0 each for no
  // values. Selected in linear time without copying the values.
  void Calculate(const std::vector<float>& values, bool bDirectional) override;
  // The record's figures of one sector's values, as each record derives
  // them.
  virtual void CalculateBin(const std::vector<float>& values) = 0;

  float m_fPercentile10 = MissingValue;
  float m_fPercentile25 = MissingValue;
  float m_fMedian = MissingValue;
  float m_fPercentile75 = MissingValue;
  float m_fPercentile90 = MissingValue;

 protected:
  CStatsWithPercentiles() = default;
  CStatsWithPercentiles(const CStatsWithPercentiles&) = default;
  CStatsWithPercentiles& operator=(const CStatsWithPercentiles&) = default;

  // The CStatsBasic record, then the five percentiles, as the records of
  // the comparisons store them.
  void SavePercentiles(cereal::BinaryOutputArchive& ar) const;
  void LoadPercentiles(cereal::BinaryInputArchive& ar);
};

}  // namespace aeolyx_engine_lib
