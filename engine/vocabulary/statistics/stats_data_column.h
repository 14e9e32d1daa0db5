#pragma once
// The descriptive statistics of one data column under one filter: those of
// its values (CStatsBasic) with the possible time steps, means of monthly
// means, median, a Weibull fit and the units they are expressed in. A value
// type; modification results store copies of it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

class CStatsDataColumn : public CStatsBasic {
 public:
  CStatsDataColumn() = default;
  // Default construction and assignment: the version stays 2.
  CStatsDataColumn(const CStatsDataColumn& other);
  CStatsDataColumn& operator=(const CStatsDataColumn& other);
  ~CStatsDataColumn() override;

  // The base, equal possible steps, MoMMs, median, k and A within 1e-4, equal
  // unit codes (and labels where a code is 0), total factor within 1e-4.
  bool operator==(const CStatsDataColumn& other) const;

  // Zero statistics, k 2, units 2 with empty labels, total factor 1.
  void Reset();
  // The full reset, then mean, minimum, maximum and both means of monthly
  // means the value.
  void Reset(float value) override;
  // Also the means of monthly means, the median and the Weibull scale.
  void Scale(float factor) override;
  void Offset(float offset) override;
  // The basic lines, then "PossibleTimeSteps = ", "MoMMWithCFs = ",
  // "MoMMSansCFs = ", "Median = ", "WeibullK = " and "WeibullA = " lines.
  std::string GetText() const override;
  // From the mean to the amount per time step (power to energy).
  float GetTimeStepFactor() const override;

  float GetMoMM(bool withCompletenessFactors) const;
  // Count x 100 / possible time steps; 0 without possible steps.
  float GetDataRecoveryRate() const;
  // The amount over the values (rain, irradiation): count x mean x the
  // factor to the amount per time step.
  float GetSum() const;

  // From the stored units: the basic figures as CStatsBasic does, the means
  // of monthly means, the median and the Weibull scale by the whole
  // conversion; both unit codes become `to`. False, changing nothing, when
  // the units do not convert.
  bool ConvertToUnits(std::int32_t to);

  // Version 2 with all fields; older records fill what they lack from the
  // figures they have.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::uint16_t m_nVersion = 2;
  std::uint64_t m_nPossibleTimeSteps = 0;
  float m_fMoMMWithCFs = 0.0f;
  float m_fMoMMSansCFs = 0.0f;
  float m_fMedian = 0.0f;
  CWeibullDistribution m_Weibull;
  std::int32_t m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  std::string m_sUnits;       // meaningful for code 0 only
  std::int32_t m_iTotalUnits = 2;
  std::string m_sTotalUnits;
  float m_fTotalFactor = 1.0f;
};

// Of a series of statistics (hours of a day, months of a year): each one's
// mean, the missing value where it has no values.
std::vector<float> GetMeansOrMissing(std::span<const CStatsDataColumn> series);
// Their means weighted by their counts, in single precision; 0 without
// values.
float GetCountWeightedMean(std::span<const CStatsDataColumn> series);

}  // namespace aeolyx_engine_lib
