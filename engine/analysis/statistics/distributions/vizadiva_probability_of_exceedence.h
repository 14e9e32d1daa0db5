#pragma once
// The probability-of-exceedance curves of a sample (in practice the annual
// means of a speed column): the empirical curve of the sample, thinned to
// 1000 points for large samples, and the curve of the normal distribution
// with the sample's mean and standard deviation; and the value exceeded
// with a given probability on either curve. Behind the exceedance window's
// plot and table.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CVizadivaProbabilityOfExceedence : public CVizadivaUnitBase {
 public:
  static constexpr std::size_t kMostEmpiricalPoints = 1000;

  CVizadivaProbabilityOfExceedence() = default;
  CVizadivaProbabilityOfExceedence(const CVizadivaProbabilityOfExceedence&) = default;
  CVizadivaProbabilityOfExceedence& operator=(const CVizadivaProbabilityOfExceedence&) = default;
  virtual ~CVizadivaProbabilityOfExceedence();

  // Both curves of the sample, which is in the given units; false, with
  // empty curves and a mean and deviation of 0, for an empty sample.
  bool Generate(const std::vector<float>& sample, std::int32_t units, const std::string& unitsText);

  // One value and one flag per exceedance percentage: the value
  // interpolated on the curve where the percentage lies strictly inside the
  // curve's range, else -1 with the flag off (no extrapolation). On an
  // empty curve every flag is off and the values are left as they were; a
  // normal curve that is not complete (before the first Generate) writes
  // no value.
  void GetEmpiricalValuesAtExceedance(const std::vector<float>& percentages, std::vector<float>& values,
                                      std::vector<bool>& found) const;
  void GetNormalValuesAtExceedance(const std::vector<float>& percentages, std::vector<float>& values,
                                   std::vector<bool>& found) const;

  std::vector<float> m_afSortedValues;  // ascending
  std::vector<float> m_afExceedance;    // percent of the sample above each point
  float m_fMean = 0.0f;
  float m_fStandardDeviation = 0.0f;
  std::vector<float> m_afNormalValues;  // mean - 3 SD to mean + 3 SD
  std::vector<float> m_afNormalExceedance;
  std::int32_t m_iNormalPoints = 100;
};

}  // namespace aeolyx_engine_lib
