/*
 * Derives the sun's position and the clear-sky irradiance from the day of the year, the solar time
 * and the place, in functions that share no state but the constant π. The declination feeds the
 * sunset angle, which bounds the hour integrated for the extraterrestrial irradiance.
 * GetClearSkyIrradiance joins that integral with the beam transmittance. Solar times enter in
 * hours and become hour angles at 15° an hour, so 12 gives 0 and 18 gives π/2.
 */
#include "engine/analysis/calculated/time/solar_functions.h"

#include <algorithm>
#include <cmath>

namespace solar_functions {
namespace {

const float kPi = static_cast<float>(4.0 * std::atan(1.0));

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// The hour angle of a solar time in hours.
float HourAngle(float solarTime) { return Radians(solarTime * 15.0f - 180.0f); }

}  // namespace

float GetDeclination(float dayOfYear) {
  // Day 81 completes a full turn, (284 + 81) / 365 = 1, and so gives a declination of about 0.
  return Radians(23.45f) * std::sin(2.0f * kPi * (284.0f + dayOfYear) / 365.0f);
}

float GetExtraterrestrialNormalIrradiance(float dayOfYear) {
  return 1367.0f * (1.0f + 0.033f * std::cos(2.0f * kPi * dayOfYear / 365.0f));
}

float GetSunsetHourAngle(float dayOfYear, float latitude) {
  const float x = -std::tan(latitude) * std::tan(GetDeclination(dayOfYear));
  // At 70° N on day 355, x is about 1.19, for which acos would give NaN. On day 172 it is about
  // −1.19 and the answer is kPi itself, which callers can compare exactly.
  if (x > 1.0f) {
    return 0.0f;
  }
  if (x <= -1.0f) {
    return kPi;
  }
  return std::acos(x);
}

float GetEquationOfTime(float dayOfYear) {
  const float b = (2.0f * kPi / 365.0f) * (dayOfYear - 1.0f);
  const double b2 = 2.0 * static_cast<double>(b);
  const float minutes = (0.000075f + 0.001868f * std::cos(b) - 0.032077f * std::sin(b) -
                         0.014615f * static_cast<float>(std::cos(b2)) - 0.04089f * static_cast<float>(std::sin(b2))) *
                        229.2f;
  return minutes / 60.0f;
}

float GetCosIncidenceAngle(float latitude, float declination, float hourAngle, float slope, float surfaceAzimuth) {
  const float sinD = std::sin(declination);
  const float cosD = std::cos(declination);
  const float sinP = std::sin(latitude);
  const float cosP = std::cos(latitude);
  const float sinB = std::sin(slope);
  const float cosB = std::cos(slope);
  const float cosG = std::cos(surfaceAzimuth);
  const float cosW = std::cos(hourAngle);
  return sinD * sinP * cosB - sinD * cosP * sinB * cosG + cosD * cosP * cosB * cosW +
         cosD * sinP * sinB * cosG * cosW + cosD * sinB * std::sin(surfaceAzimuth) * std::sin(hourAngle);
}

float GetSolarAzimuthAngle(float declination, float hourAngle, float latitude) {
  // Rounding can push the cosine slightly past 1, and acos would then give NaN.
  const float cosZenith = std::clamp(GetCosIncidenceAngle(latitude, declination, hourAngle, 0.0f, 0.0f), -1.0f, 1.0f);
  const float cosAltitude = std::cos(kPi / 2.0f - std::acos(cosZenith));
  const float sinHour = std::sin(hourAngle);
  // The sun at the zenith has no azimuth: 0, so that no NaN enters a column.
  if (cosAltitude == 0.0f && sinHour == 0.0f) {
    return 0.0f;
  }
  const float s = sinHour * std::cos(declination) / cosAltitude;
  // Rounding near due east or west can carry s past ±1, outside the domain of asin.
  if (s >= 1.0f) {
    return kPi / 2.0f;
  }
  if (s <= -1.0f) {
    return -kPi / 2.0f;
  }
  const float a = std::asin(s);
  // Positive while the sun stands on the southern side. asin alone covers only ±π/2, so a negative
  // value mirrors the angle into the northern half: at noon, 5° N and day 172, a is 0 and the
  // result −π.
  const float north = (std::cos(hourAngle) * std::cos(declination) * std::sin(latitude) -
                       std::sin(declination) * std::cos(latitude)) /
                      cosAltitude;
  if (north < 0.0f) {
    return s > 0.0f ? kPi - a : -kPi - a;
  }
  return a;
}

float GetExtraterrestrialHorizontalIrradiance(float dayOfYear, float solarTime, float period, float latitude) {
  float w1 = HourAngle(solarTime - period / 2.0f);
  float w2 = HourAngle(solarTime + period / 2.0f);
  const float sunset = GetSunsetHourAngle(dayOfYear, latitude);
  // Clamping collapses a period wholly in the night to zero width. When the sun never sets it must
  // not happen: the hour around midnight runs from −187.5° to −172.5°, and a clamp at −180° would
  // cut off half of it.
  if (sunset != kPi) {
    w1 = std::clamp(w1, -sunset, sunset);
    w2 = std::clamp(w2, -sunset, sunset);
  }
  const float declination = GetDeclination(dayOfYear);
  // 12 / π turns radians of hour angle into hours; dividing by the period makes the integral a
  // mean.
  const float irradiance = (12.0f / kPi) * GetExtraterrestrialNormalIrradiance(dayOfYear) *
                           (std::cos(latitude) * std::cos(declination) * (std::sin(w2) - std::sin(w1)) +
                            (w2 - w1) * std::sin(latitude) * std::sin(declination)) /
                           period;
  return irradiance > 0.0f ? irradiance : 0.0f;
}

float GetClearSkyBeamTransmittance(float dayOfYear, float latitude, float hourAngle, float altitude) {
  // Beyond 2500 m the squared term of k would grow again with altitude.
  if (altitude > 2500.0f) {
    return 0.0f;
  }
  const float declination = GetDeclination(dayOfYear);
  const float cosZenith = GetCosIncidenceAngle(latitude, declination, hourAngle, 0.0f, 0.0f);
  // The negated test also catches NaN, and it keeps the division by cosZenith below away from
  // zero.
  if (!(cosZenith > 0.0f)) {
    return 0.0f;
  }
  const auto square = [](float x) { return x * x; };
  const float a0 = 0.4237f - 0.00821f * square((6000.0f - altitude) / 1000.0f);
  const float a1 = 0.5055f + 0.00595f * square((6500.0f - altitude) / 1000.0f);
  const float k = 0.2711f + 0.01858f * square((2500.0f - altitude) / 1000.0f);
  float r0 = 1.03f;
  float r1 = 1.01f;
  float rk = 1.00f;
  // The initial factors remain for middle latitudes in the winter half-year. The product of
  // declination and latitude is positive in the summer of either hemisphere.
  if (std::fabs(latitude) < Radians(23.5f)) {
    r0 = 0.95f, r1 = 0.98f, rk = 1.02f;  // tropical
  } else if (std::fabs(latitude) >= Radians(60.0f)) {
    r0 = 0.99f, r1 = 0.99f, rk = 1.01f;  // subarctic summer
  } else if (declination * latitude > 0.0f) {
    r0 = 0.97f, r1 = 0.99f, rk = 1.02f;  // mid-latitude summer
  }
  return r0 * a0 + r1 * a1 * std::exp(-rk * k / cosZenith);
}

float GetClearSkyIrradiance(float dayOfYear, float solarTime, float latitude, float altitude) {
  const float hourAngle = HourAngle(solarTime);
  const float beam = GetClearSkyBeamTransmittance(dayOfYear, latitude, hourAngle, altitude);
  const float cosZenith = GetCosIncidenceAngle(latitude, GetDeclination(dayOfYear), hourAngle, 0.0f, 0.0f);
  // A beam of 0 cannot stand for night, because high sites have it by day too and still receive
  // the diffuse part.
  if (!(cosZenith > 0.0f)) {
    return 0.0f;
  }
  const float diffuse =
      GetExtraterrestrialHorizontalIrradiance(dayOfYear, solarTime, 1.0f, latitude) * (0.271f - 0.294f * beam);
  return diffuse + GetExtraterrestrialNormalIrradiance(dayOfYear) * beam * cosZenith;
}

}  // namespace solar_functions
