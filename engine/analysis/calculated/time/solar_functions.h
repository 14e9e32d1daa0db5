#pragma once
// Solar geometry and clear-sky radiation for the solar calculated columns:
// textbook formulas in single precision. n is the day of the year; angles
// are in radians (latitude north positive, hour angle 0 at solar noon and
// afternoon positive, surface slope and azimuth); irradiances in W/m².

namespace solar_functions {

// Cooper's declination: 23.45° · sin(2π (284 + n) / 365).
float GetDeclination(float dayOfYear);
// 1367 · (1 + 0.033 · cos(2π n / 365)).
float GetExtraterrestrialNormalIrradiance(float dayOfYear);
// 0 when the sun does not rise, π when it does not set, else acos(−tan φ tan δ).
float GetSunsetHourAngle(float dayOfYear, float latitude);
// Spencer's equation of time, in hours.
float GetEquationOfTime(float dayOfYear);
// The cosine of the angle of incidence on a surface of the slope and
// azimuth; with both 0 the cosine of the solar zenith angle.
float GetCosIncidenceAngle(float latitude, float declination, float hourAngle, float slope, float surfaceAzimuth);
// Zero due south, west positive, in [−π, π]. The sun at the zenith
// answers 0.
float GetSolarAzimuthAngle(float declination, float hourAngle, float latitude);
// The mean extraterrestrial irradiance on a horizontal surface over the
// period (hours) centred on the solar time (hours); never negative.
float GetExtraterrestrialHorizontalIrradiance(float dayOfYear, float solarTime, float period, float latitude);
// Hottel's clear-sky beam transmittance at the altitude (m); 0 above
// 2500 m and while the sun is down.
float GetClearSkyBeamTransmittance(float dayOfYear, float latitude, float hourAngle, float altitude);
// The clear-sky global horizontal irradiance: the beam part and the
// Liu-Jordan diffuse part of one hour.
float GetClearSkyIrradiance(float dayOfYear, float solarTime, float latitude, float altitude);

}  // namespace solar_functions
