#include "engine/analysis/calculated/time/solar_functions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace solar_functions;

constexpr double kPi = 3.14159265358979323846;
float Rad(double degrees) { return static_cast<float>(degrees * kPi / 180.0); }

// Worked by hand (in double precision) from the textbook formulas.
TEST(SolarFunctions, SunsetHourAngleAndPolarDayAndNight) {
  for (float day : {1.0f, 80.0f, 172.0f, 355.0f}) {
    EXPECT_NEAR(GetSunsetHourAngle(day, 0.0f), kPi / 2.0, 1e-6) << day;
  }
  // 45° N at midsummer: δ = 0.409276 rad, ω_s = acos(−tan 45° · tan δ).
  EXPECT_NEAR(GetDeclination(172.0f), 0.4092759, 1e-5);
  EXPECT_NEAR(GetSunsetHourAngle(172.0f, Rad(45.0)), 2.0194697, 1e-5);
  // 70° N: the sun never sets at midsummer and never rises at midwinter.
  EXPECT_FLOAT_EQ(GetSunsetHourAngle(172.0f, Rad(70.0)), static_cast<float>(kPi));
  EXPECT_EQ(GetSunsetHourAngle(355.0f, Rad(70.0)), 0.0f);
  EXPECT_EQ(GetExtraterrestrialHorizontalIrradiance(355.0f, 12.0f, 1.0f, Rad(70.0)), 0.0f);
  // Midnight of the polar day is not clamped away: the sun still shines.
  EXPECT_GT(GetExtraterrestrialHorizontalIrradiance(172.0f, 0.0f, 1.0f, Rad(80.0)), 0.0f);
  // An hour wholly before sunrise at 45° N in midwinter.
  EXPECT_EQ(GetExtraterrestrialHorizontalIrradiance(355.0f, 5.0f, 1.0f, Rad(45.0)), 0.0f);
}

TEST(SolarFunctions, EquationOfTime) {
  EXPECT_NEAR(GetEquationOfTime(1.0f), (0.000075 + 0.001868 - 0.014615) * 229.2 / 60.0, 1e-6);
  // Day 45: B = 2π · 44 / 365.
  const double b = 2.0 * kPi * 44.0 / 365.0;
  const double expected = (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) - 0.014615 * std::cos(2 * b) -
                           0.04089 * std::sin(2 * b)) *
                          229.2 / 60.0;
  EXPECT_NEAR(GetEquationOfTime(45.0f), expected, 1e-5);
  EXPECT_LT(GetEquationOfTime(45.0f), -0.2f);  // mid February: the sun is about 14 minutes late
}

TEST(SolarFunctions, AzimuthAtNoonAndAtTheZenith) {
  const float declination = GetDeclination(172.0f);
  EXPECT_EQ(GetSolarAzimuthAngle(declination, 0.0f, Rad(50.0)), 0.0f);  // north of the sun: due south
  EXPECT_FLOAT_EQ(GetSolarAzimuthAngle(declination, 0.0f, Rad(5.0)), static_cast<float>(-kPi));
  const float zenith = GetSolarAzimuthAngle(declination, 0.0f, declination);
  EXPECT_FALSE(std::isnan(zenith));
  EXPECT_EQ(zenith, 0.0f);
  // Afternoon is west, positive; morning east, negative.
  EXPECT_GT(GetSolarAzimuthAngle(declination, Rad(30.0), Rad(50.0)), 0.0f);
  EXPECT_LT(GetSolarAzimuthAngle(declination, Rad(-30.0), Rad(50.0)), 0.0f);
  // The general incidence formula reduces to the zenith angle on a flat surface.
  EXPECT_NEAR(GetCosIncidenceAngle(Rad(50.0), declination, 0.0f, 0.0f, 0.0f), std::cos(Rad(50.0) - declination),
              1e-6);
}

TEST(SolarFunctions, ClearSkyIrradiance) {
  const float day = 172.0f;
  const float latitude = Rad(45.0);
  // Above 2500 m there is no beam: the diffuse part with τ_b = 0 alone.
  EXPECT_EQ(GetClearSkyBeamTransmittance(day, latitude, 0.0f, 3000.0f), 0.0f);
  EXPECT_FLOAT_EQ(GetClearSkyIrradiance(day, 12.0f, latitude, 3000.0f),
                  0.271f * GetExtraterrestrialHorizontalIrradiance(day, 12.0f, 1.0f, latitude));
  // Hottel at sea level, mid-latitude summer, sun at noon.
  const double cosZ = std::cos(45.0 * kPi / 180.0 - 0.4092759);
  const double a0 = 0.4237 - 0.00821 * 36.0;
  const double a1 = 0.5055 + 0.00595 * 6.5 * 6.5;
  const double k = 0.2711 + 0.01858 * 2.5 * 2.5;
  const double tau = 0.97 * a0 + 0.99 * a1 * std::exp(-1.02 * k / cosZ);
  EXPECT_NEAR(GetClearSkyBeamTransmittance(day, latitude, 0.0f, 0.0f), tau, 1e-5);
  EXPECT_EQ(GetClearSkyIrradiance(day, 0.0f, latitude, 0.0f), 0.0f);  // midnight
  // The hourly extraterrestrial integral at noon is a little below G_on · cos θz.
  const double gon = 1367.0 * (1.0 + 0.033 * std::cos(2.0 * kPi * 172.0 / 365.0));
  const float hour = GetExtraterrestrialHorizontalIrradiance(day, 12.0f, 1.0f, latitude);
  EXPECT_LT(hour, gon * cosZ);
  EXPECT_GT(hour, 0.99 * gon * cosZ);
}

}  // namespace
