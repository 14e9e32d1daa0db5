/*
 * Merges raw height and value readings into one list ordered highest first, then fits the two
 * shear laws to it as straight lines over the logarithm of height. The combined list has to be
 * filled first, by combining or by the start, add and end calls for heights apart, because the
 * fits take their points from it. Displacement height and subtype still come from the raw
 * observations, so they must be set there. Scratch vectors are thread_local, so each thread fits
 * in buffers of its own.
 */
#include "engine/analysis/statistics/profiles/vertical_profile.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kSmallestRoughness = 1e-20f;
// Heights above the displacement height whose logarithms a thread keeps;
// a mast has a few, a varying displacement height more.
constexpr std::size_t kRememberedLogHeights = 16;

}  // namespace

CObservationAtHeight::~CObservationAtHeight() = default;

CObservationsByHeight::CObservationsByHeight(const std::vector<float>& heights, const std::vector<float>& values,
                                             float displacementHeight)
    : m_fDisplacementHeight(displacementHeight) {
  if (heights.size() != values.size()) {
    return;
  }
  for (std::size_t i = 0; i < heights.size(); ++i) {
    m_aObservations.emplace_back(heights[i], values[i]);
  }
}

CObservationsByHeight::~CObservationsByHeight() = default;

CShearParametersSpeed::~CShearParametersSpeed() = default;

CVerticalProfile::~CVerticalProfile() = default;

// The least-squares line of a fixed slope passes through the mean point, so the intercept is the
// mean value minus the rate times the mean height. Values 10 and 9.6 at 40 and 80 m with a rate of
// -1 per 100 m give 9.8 + 0.6 = 10.4.
void CVerticalProfile::GetInterceptForFixedRate(float ratePer100m, float& intercept) const {
  double heights = 0.0;
  double values = 0.0;
  std::size_t count = 0;
  float last = 0.0f;
  for (const CObservationAtHeight& observation : m_CombinedObservations.m_aObservations) {
    // Only a missing value stays out: a frost temperature or a wind from
    // north is a value like any other.
    if (observation.m_fHeight > 0.0f && observation.m_fValue != MissingValue) {
      heights += observation.m_fHeight;
      values += observation.m_fValue;
      last = observation.m_fValue;
      ++count;
    }
  }
  if (count < 2) {
    intercept = last;
    return;
  }
  const double n = static_cast<double>(count);
  intercept = static_cast<float>(values / n - heights / n * ratePer100m / 100.0);
}

void CVerticalProfile::CombineObservationsAtEqualHeights() {
  // The mean height is kept beside the sums: each observation compares
  // against every group found so far.
  struct SGroup {
    double m_dHeightSum = 0.0;
    double m_dValueSum = 0.0;
    std::size_t m_nCount = 0;
    float m_fMeanHeight = 0.0f;
  };
  // Profiles are combined at every time step of long series: the groups
  // and the combined list keep their storage from one call to the next.
  thread_local std::vector<SGroup> groups;
  groups.clear();
  for (const CObservationAtHeight& observation : m_Observations.m_aObservations) {
    SGroup* group = nullptr;
    for (SGroup& candidate : groups) {
      // The first group whose running mean lies within tolerance takes the reading, so supply
      // order can change the grouping. With tolerance 0.2, heights 60, 60.15 and 60.25 form one
      // group: the mean 60.075 after two lies 0.175 from the third, though the first lies 0.25
      // from it.
      if (CompareWithTolerance(candidate.m_fMeanHeight, observation.m_fHeight, m_fHeightTolerance) == 0) {
        group = &candidate;
        break;
      }
    }
    if (group == nullptr) {
      group = &groups.emplace_back();
    }
    group->m_dHeightSum += observation.m_fHeight;
    group->m_dValueSum += observation.m_fValue;
    ++group->m_nCount;
    group->m_fMeanHeight = static_cast<float>(group->m_dHeightSum / static_cast<double>(group->m_nCount));
  }
  m_CombinedObservations.m_iSubtype = m_Observations.m_iSubtype;
  m_CombinedObservations.m_fDisplacementHeight = m_Observations.m_fDisplacementHeight;
  m_CombinedObservations.m_iMeasurementType = m_Observations.m_iMeasurementType;
  std::vector<CObservationAtHeight>& combined = m_CombinedObservations.m_aObservations;
  // Slots from k on may hold entries of an earlier call; the loop below reads only slots before k,
  // which this call has already written. Group means 40, 80, 60 grow as 40, then 80, 40, then 80,
  // 60, 40.
  combined.resize(groups.size());
  for (std::size_t k = 0; k < groups.size(); ++k) {
    // Highest first; a later group of equal height stays after the earlier
    // (an insertion sort in place, stable and free of buffers).
    const float height = groups[k].m_fMeanHeight;
    const float value = static_cast<float>(groups[k].m_dValueSum / static_cast<double>(groups[k].m_nCount));
    std::size_t position = k;
    while (position > 0 && combined[position - 1].m_fHeight < height) {
      combined[position] = combined[position - 1];
      --position;
    }
    combined[position].m_fHeight = height;
    combined[position].m_fValue = value;
  }
}

void CVerticalProfile::StartApartReadings() {
  m_CombinedObservations.m_iSubtype = m_Observations.m_iSubtype;
  m_CombinedObservations.m_fDisplacementHeight = m_Observations.m_fDisplacementHeight;
  m_CombinedObservations.m_iMeasurementType = m_Observations.m_iMeasurementType;
  // Only the count is reset here. The combined list still holds the last step's entries until
  // EndApartReadings cuts it to the count, so no fit may run in between.
  m_nApartReadings = 0;
  m_Observations.m_aObservations.clear();
}

CHeightsApart::CHeightsApart(const std::vector<float>& heights, float tolerance) {
  for (std::size_t a = 0; a < heights.size(); ++a) {
    for (std::size_t b = a + 1; b < heights.size(); ++b) {
      m_bApart = m_bApart && CompareWithTolerance(heights[a], heights[b], tolerance) != 0;
    }
    m_anHighestFirst.push_back(a);
  }
  // Indices enter in column order, which the stable sort keeps for equal heights.
  std::stable_sort(m_anHighestFirst.begin(), m_anHighestFirst.end(),
                   [&heights](std::size_t a, std::size_t b) { return heights[a] > heights[b]; });
}

bool CVerticalProfile::FitLogLogLine(double& slope, double& intercept) const {
  // Fitted at every time step of long series: the points keep their
  // storage from one call to the next, and the logarithms of the few
  // heights of a mast are taken once.
  thread_local std::vector<double> x;
  thread_local std::vector<double> y;
  thread_local std::vector<std::pair<float, double>> logHeights;
  // The key is the height above d, matched exactly as a float. The logarithm comes back by value,
  // so clearing the list later does not affect points already stored.
  const auto logOfHeight = [](float above) {
    for (const auto& [height, logarithm] : logHeights) {
      if (height == above) {
        return logarithm;
      }
    }
    if (logHeights.size() >= kRememberedLogHeights) {
      logHeights.clear();
    }
    return logHeights.emplace_back(above, std::log(static_cast<double>(above))).second;
  };
  const float d = m_Observations.m_fDisplacementHeight;
  x.clear();
  y.clear();
  for (const CObservationAtHeight& o : m_CombinedObservations.m_aObservations) {
    if (o.m_fHeight - d > 0.0f && o.m_fValue > 0.0f) {
      x.push_back(logOfHeight(o.m_fHeight - d));
      y.push_back(std::log(static_cast<double>(o.m_fValue)));
    }
  }
  return FitStraightLine(x, y, slope, intercept);
}

CShearParametersSpeed CVerticalProfile::FitPowerLaw() const {
  const float d = m_Observations.m_fDisplacementHeight;
  const std::vector<CObservationAtHeight>& observations = m_CombinedObservations.m_aObservations;
  CShearParametersSpeed result;
  double slope = 0.0;
  double intercept = 0.0;
  // In logarithms the law reads ln v = ln A + alpha ln(z - d), hence the slope is alpha and
  // exp(intercept) is A.
  if (FitLogLogLine(slope, intercept)) {
    result.m_fParameter = static_cast<float>(slope);
    result.m_fCoefficient = static_cast<float>(std::exp(intercept));
    result.m_bValid = true;
    result.m_fDisplacementHeight = d;
  } else if (!observations.empty() && observations.front().m_fHeight > d) {
    // The list is highest first, so if its front is not above d nothing is, and the result keeps
    // its defaults. A mean of 8 at 80 m with d = 0 gives A = 8 / 80^0.14, about 4.33; an exponent
    // of 0 makes A the value itself.
    result.m_fParameter = m_Observations.m_iSubtype == ToCode(EMeasurementSubtype::MEAN) ? 0.14f : 0.0f;
    result.m_fCoefficient = observations.front().m_fValue / std::pow(observations.front().m_fHeight - d,
                                                                      result.m_fParameter);
  }
  return result;
}

bool CVerticalProfile::FitPowerLawExponent(float& exponent) const {
  double slope = 0.0;
  double intercept = 0.0;
  if (!FitLogLogLine(slope, intercept)) {
    return false;
  }
  exponent = static_cast<float>(slope);
  return true;
}

CShearParametersSpeed CVerticalProfile::FitLogLaw() const {
  CShearParametersSpeed result;
  const float d = m_Observations.m_fDisplacementHeight;
  const std::vector<CObservationAtHeight>& observations = m_CombinedObservations.m_aObservations;
  if (!observations.empty() && observations.front().m_fHeight > d) {
    result.m_fParameter = m_Observations.m_iSubtype == ToCode(EMeasurementSubtype::MEAN) ? 0.01f : 0.0001f;
    result.m_fCoefficient =
        observations.front().m_fValue / std::log((observations.front().m_fHeight - d) / result.m_fParameter);
  }
  // Fitted at every time step of long series: the points keep their
  // storage from one call to the next.
  thread_local std::vector<double> x;
  thread_local std::vector<double> y;
  x.clear();
  y.clear();
  for (const CObservationAtHeight& o : observations) {
    // Speed enters without a logarithm here, so a reading of 0 counts, unlike in the power-law
    // fit.
    if (o.m_fHeight - d > 0.0f) {
      x.push_back(std::log(static_cast<double>(o.m_fHeight - d)));
      y.push_back(o.m_fValue);
    }
  }
  double slope = 0.0;
  double intercept = 0.0;
  // Written as a negated comparison, the test also turns away a NaN slope; a zero slope would
  // divide by zero in the next step.
  if (!FitStraightLine(x, y, slope, intercept) || !(slope > 0.0)) {
    return result;
  }
  // The law expands to v = B ln(z - d) - B ln z0, so the slope is B and the intercept is -B ln z0.
  // Slope 1.2 and intercept 3.595 give exp(-2.996), about 0.05 m.
  const float roughness = static_cast<float>(std::exp(-intercept / slope));
  if (roughness >= kSmallestRoughness) {
    result.m_fParameter = roughness;
    result.m_fCoefficient = static_cast<float>(slope);
  } else {
    // Far below any real surface: kept at the floor, with the coefficient
    // that the computed length gives.
    result.m_fCoefficient = GetLogLawCoefficient(roughness);
    result.m_fParameter = kSmallestRoughness;
  }
  result.m_fDisplacementHeight = d;
  result.m_bValid = true;
  return result;
}

// With the slope held at the exponent, the least-squares intercept in logarithms is a difference
// of means. Heights 10 and 40 above d with speeds 4 and 8 and exponent 0.5 give 5.657 / sqrt(20),
// about 1.265.
float CVerticalProfile::GetPowerLawCoefficient(float exponent) const {
  const float d = m_Observations.m_fDisplacementHeight;
  double sumLogHeight = 0.0;
  double sumLogValue = 0.0;
  std::size_t count = 0;
  for (const CObservationAtHeight& o : m_CombinedObservations.m_aObservations) {
    if (o.m_fHeight - d > 0.0f && o.m_fValue > 0.0f) {
      sumLogHeight += std::log(static_cast<double>(o.m_fHeight - d));
      sumLogValue += std::log(static_cast<double>(o.m_fValue));
      ++count;
    }
  }
  if (count == 0) {
    return 0.0f;  // nothing lies above d
  }
  // One observation gives the same law through its point: v / (z - d)^alpha.
  const double n = static_cast<double>(count);
  return static_cast<float>(std::exp(sumLogValue / n - exponent * (sumLogHeight / n)));
}

// Minimising the squared error of v = B s, with s = ln((z - d) / z0), gives B = sum(s v) /
// sum(s^2). For s of 2 and 4 with v of 3 and 5 that is 26 / 20 = 1.3.
float CVerticalProfile::GetLogLawCoefficient(float roughnessLength) const {
  if (roughnessLength <= 0.0f) {
    return 0.0f;
  }
  const float d = m_Observations.m_fDisplacementHeight;
  double sumProducts = 0.0;
  double sumSquares = 0.0;
  for (const CObservationAtHeight& o : m_CombinedObservations.m_aObservations) {
    if (o.m_fHeight - d > 0.0f) {
      const double s = std::log(static_cast<double>(o.m_fHeight - d) / roughnessLength);
      sumProducts += s * o.m_fValue;
      sumSquares += s * s;
    }
  }
  return sumSquares > 0.0 ? static_cast<float>(sumProducts / sumSquares) : 0.0f;
}

// B cancels in the ratio of the law at two heights, so no coefficient is needed. 7 m/s at 50 m
// with z0 = 0.1 m and d = 0 becomes 7 * 6.908 / 6.215, about 7.78 m/s, at 100 m.
float ExtrapolateSpeedByLogLaw(float roughnessLength, float referenceSpeed, float referenceHeight, float targetHeight,
                               float displacementHeight) {
  const float reference = referenceHeight - displacementHeight;
  if (reference <= 0.0f) {
    return 0.0f;
  }
  const float target = targetHeight - displacementHeight;
  if (target <= 0.0f || roughnessLength >= target) {
    return 0.0f;
  }
  // Comes after the height checks, so a target at or below d gives 0 even without a roughness
  // length.
  if (roughnessLength <= 0.0f) {
    return referenceSpeed;
  }
  return referenceSpeed * std::log(target / roughnessLength) / std::log(reference / roughnessLength);
}

}  // namespace aeolyx_engine_lib
