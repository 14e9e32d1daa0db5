#pragma once
// Observations of one quantity at several heights (speeds, directions or
// temperatures of a mast) and the two wind-shear laws fitted to a speed
// profile:
//   power law  v(z) = A (z - d)^alpha
//   log law    v(z) = B ln((z - d) / z0)
// with z the height and d the displacement height in metres. Value types
// computed in memory; nothing here is saved.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

class CObservationAtHeight {
 public:
  CObservationAtHeight() = default;
  CObservationAtHeight(float height, float value) : m_fHeight(height), m_fValue(value) {}
  CObservationAtHeight(const CObservationAtHeight&) = default;
  CObservationAtHeight& operator=(const CObservationAtHeight&) = default;
  virtual ~CObservationAtHeight();

  float m_fHeight = 0.0f;  // metres above ground
  float m_fValue = 0.0f;
};

class CObservationsByHeight {
 public:
  // Mean horizontal speeds, no observations, no displacement height.
  CObservationsByHeight() = default;
  CObservationsByHeight(std::int32_t subtype, float displacementHeight)
      : m_iSubtype(subtype), m_fDisplacementHeight(displacementHeight) {}
  explicit CObservationsByHeight(std::int32_t measurementType) : m_iMeasurementType(measurementType) {}
  // Mean speeds paired element by element; empty when the lengths differ.
  CObservationsByHeight(const std::vector<float>& heights, const std::vector<float>& values,
                        float displacementHeight);
  CObservationsByHeight(const CObservationsByHeight&) = default;
  CObservationsByHeight& operator=(const CObservationsByHeight&) = default;
  virtual ~CObservationsByHeight();

  std::int32_t m_iMeasurementType = ToCode(EMeasurementType::HWS);
  std::int32_t m_iSubtype = ToCode(EMeasurementSubtype::MEAN);  // mean or standard deviation
  std::vector<CObservationAtHeight> m_aObservations;
  float m_fDisplacementHeight = 0.0f;
};

// The result of fitting one law; evaluated only when valid. An invalid
// result may still hold the fit's first guess.
class CShearParametersSpeed {
 public:
  CShearParametersSpeed() = default;
  CShearParametersSpeed(const CShearParametersSpeed&) = default;
  CShearParametersSpeed& operator=(const CShearParametersSpeed&) = default;
  virtual ~CShearParametersSpeed();

  float m_fParameter = -999999.0f;    // power law: alpha; log law: z0 in metres
  float m_fCoefficient = -999999.0f;  // power law: A; log law: B
  bool m_bValid = false;
  float m_fDisplacementHeight = 0.0f;
  std::uint64_t m_iTimeSteps = 0;  // behind a time-series parameter; 0 for a profile fit
};

class CVerticalProfile {
 public:
  CVerticalProfile() = default;
  explicit CVerticalProfile(float heightTolerance) : m_fHeightTolerance(heightTolerance) {}
  CVerticalProfile(const CVerticalProfile&) = default;
  CVerticalProfile& operator=(const CVerticalProfile&) = default;
  virtual ~CVerticalProfile();

  // One observation per group of heights equal within the tolerance (mean
  // height, mean value), highest first, with the displacement height of
  // the observations. The fits read only this list.
  void CombineObservationsAtEqualHeights();

  // Starts the combined list as CombineObservationsAtEqualHeights leaves it
  // for readings of heights apart (CHeightsApart): the caller then adds
  // each valid reading, highest first, by AddApartReading, and ends with
  // EndApartReadings. The raw list is emptied: only the combined one is
  // read afterwards. The list's entries are written over in place, step
  // after step.
  void StartApartReadings();
  void AddApartReading(float height, float value) {
    std::vector<CObservationAtHeight>& list = m_CombinedObservations.m_aObservations;
    if (m_nApartReadings < list.size()) {
      list[m_nApartReadings].m_fHeight = height;
      list[m_nApartReadings].m_fValue = value;
    } else {
      list.emplace_back(height, value);
    }
    ++m_nApartReadings;
  }
  void EndApartReadings() { m_CombinedObservations.m_aObservations.resize(m_nApartReadings); }

  // The value at height 0 of the line of the given rate per 100 m through
  // the mean point of the combined observations above height 0 that hold a
  // value (temperatures at or below 0 and north take part); with fewer than
  // two of them the value of the last one, 0 without any. The vertical
  // extrapolation recomputes an intercept so after clamping a fitted rate.
  void GetInterceptForFixedRate(float ratePer100m, float& intercept) const;

  // Least squares of ln v on ln(z - d) over the combined observations above
  // d with v > 0. Invalid, holding the first guess (alpha 0.14 for means,
  // else 0, through the highest observation), below two usable heights.
  CShearParametersSpeed FitPowerLaw() const;
  // FitPowerLaw's exponent alone, where FitPowerLaw is valid (without the
  // coefficient's exponential, which a series of exponents never reads).
  bool FitPowerLawExponent(float& exponent) const;
  // Least squares of v on ln(z - d) above d; valid only for a rising line.
  // A roughness length below 1e-20 m is stored as 1e-20 m, with the
  // coefficient fitted through the origin for the computed one.
  CShearParametersSpeed FitLogLaw() const;
  // A through the observations above d with v > 0 for a given exponent:
  // exp(mean ln v - alpha mean ln(z - d)), which for a single one is
  // v / (z - d)^alpha; 0 for none.
  float GetPowerLawCoefficient(float exponent) const;
  // B of the least-squares line through the origin of v on ln((z - d) / z0);
  // 0 when z0 <= 0 or nothing lies above d.
  float GetLogLawCoefficient(float roughnessLength) const;

  CObservationsByHeight m_Observations;          // in the order supplied
  CObservationsByHeight m_CombinedObservations;  // equal heights combined, highest first
  float m_fHeightTolerance = 0.0f;               // metres

 private:
  // The least-squares line of ln v on ln(z - d) behind FitPowerLaw.
  bool FitLogLogLine(double& slope, double& intercept) const;

  std::size_t m_nApartReadings = 0;  // added since StartApartReadings
};

// The kinds only tell what the observations are; speeds are the only kind
// that is fitted.
class CVerticalProfileSpeed : public CVerticalProfile {
 public:
  using CVerticalProfile::CVerticalProfile;
};
class CVerticalProfileDirection : public CVerticalProfile {
 public:
  using CVerticalProfile::CVerticalProfile;
};
class CVerticalProfileTemperature : public CVerticalProfile {
 public:
  using CVerticalProfile::CVerticalProfile;
};

// Fixed heights, one per column of readings, and whether no two of them
// are equal within the tolerance. Then each reading of a step combines
// alone, and the combined list is the valid readings highest first (equal
// heights keep their column order): an order known once, where combining
// compares the heights again at every step.
class CHeightsApart {
 public:
  CHeightsApart(const std::vector<float>& heights, float tolerance);

  bool AreApart() const { return m_bApart; }
  // Column indices, highest first.
  const std::vector<std::size_t>& GetHighestFirst() const { return m_anHighestFirst; }

 private:
  bool m_bApart = true;
  std::vector<std::size_t> m_anHighestFirst;
};

// vRef ln(z' / z0) / ln(zRef' / z0) with heights above d; vRef for z0 <= 0,
// 0 when either height is not above d or z0 reaches the target.
float ExtrapolateSpeedByLogLaw(float roughnessLength, float referenceSpeed, float referenceHeight, float targetHeight,
                               float displacementHeight);

}  // namespace aeolyx_engine_lib
