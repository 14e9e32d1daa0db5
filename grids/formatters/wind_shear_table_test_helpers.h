#pragma once
// For tests: the preferences the shear and veer tables read, profiles made
// by hand with the measurements and fits a case needs, and a check of cell
// texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/formatters/table_formatter_test_helper.h"

namespace ui::testing {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;

// The decimals and sector labels the shear tables read.
class CShearTablePreferences final : public CInstalledTablePreferences {
 public:
  std::int32_t GetDecimalsHWS() const override { return m_iSpeed; }
  std::int32_t GetDecimalsPowerLawExponent() const override { return m_iExponent; }
  std::int32_t GetDecimalsRoughnessLength() const override { return m_iRoughness; }
  aeolyx_engine_lib::SSectorLabelOptions GetSectorLabelSettings() const override { return m_sectorLabels; }
  bool GetMoMMUseFractionalCompletenessFactors() const override { return m_bMoMMFractional; }

  std::int32_t m_iSpeed = 3;
  std::int32_t m_iExponent = 3;
  std::int32_t m_iRoughness = 6;
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabels;
  bool m_bMoMMFractional = true;
};

// A measurement with a count and its mean (also as the means of monthly
// means, plus the offset).
inline CVizadivaWindShearProfile::CMeasurement Measurement(const std::string& label, std::uint64_t count, float mean,
                                                           float moMMOffset = 0.0f) {
  CVizadivaWindShearProfile::CMeasurement measurement;
  measurement.m_sLabel = label;
  measurement.m_Stats.m_nCount = count;
  measurement.m_Stats.m_fMean = mean;
  measurement.m_Stats.m_fMoMMWithCFs = mean + moMMOffset;
  measurement.m_Stats.m_fMoMMSansCFs = mean + moMMOffset;
  return measurement;
}

// A profile with the settings' method, the measurements and the fits that
// are given as valid.
inline void Fill(CVizadivaWindShearProfile& profile, const CVizadivaSettingsWindShear& settings,
                 std::vector<CVizadivaWindShearProfile::CMeasurement> measurements, bool exponentValid, float exponent,
                 bool roughnessValid, float roughness) {
  profile.SetSettings(settings);
  profile.GetMeasurementsForChange() = std::move(measurements);
  CVizadivaWindShearProfile::SShearParameterPair fits;
  fits.m_PowerLaw.m_bValid = exponentValid;
  fits.m_PowerLaw.m_fParameter = exponent;
  fits.m_LogLaw.m_bValid = roughnessValid;
  fits.m_LogLaw.m_fParameter = roughness;
  profile.SetShearParameters(settings.m_eShearAggregationMethod, fits);
}

// Two heights with these step counts; an exponent and a roughness, each
// valid when not negative.
inline void SetTwoHeightProfile(CVizadivaWindShearProfile& profile, const CVizadivaSettingsWindShear& settings,
                                std::uint64_t upper, std::uint64_t lower, float exponent, float roughness) {
  std::vector<CVizadivaWindShearProfile::CMeasurement> measurements(2);
  measurements[0].m_Stats.m_nCount = upper;
  measurements[1].m_Stats.m_nCount = lower;
  Fill(profile, settings, std::move(measurements), exponent >= 0.0f, exponent, roughness >= 0.0f, roughness);
}

// The cell texts the table itself answers.
inline void ExpectCells(const CGridFormatter& table, const std::vector<SCellCase>& cases) {
  for (const SCellCase& c : cases) {
    EXPECT_EQ(table.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
}

}  // namespace ui::testing
