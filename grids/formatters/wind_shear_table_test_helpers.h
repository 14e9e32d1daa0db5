#pragma once
// For the shear caboodle tests: hand-made profiles with two heights.

#include <cstdint>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"

namespace ui::testing {

// Two heights with these step counts; an exponent and a roughness, each
// valid when not negative.
inline void SetTwoHeightProfile(aeolyx_engine_lib::CVizadivaWindShearProfile& profile,
                                const aeolyx_engine_lib::CVizadivaSettingsWindShear& settings, std::uint64_t upper,
                                std::uint64_t lower, float exponent, float roughness) {
  profile.SetSettings(settings);
  profile.GetMeasurementsForChange().resize(2);
  profile.GetMeasurementsForChange()[0].m_Stats.m_nCount = upper;
  profile.GetMeasurementsForChange()[1].m_Stats.m_nCount = lower;
  aeolyx_engine_lib::CVizadivaWindShearProfile::SShearParameterPair fits;
  fits.m_PowerLaw.m_bValid = exponent >= 0.0f;
  fits.m_PowerLaw.m_fParameter = exponent;
  fits.m_LogLaw.m_bValid = roughness >= 0.0f;
  fits.m_LogLaw.m_fParameter = roughness;
  profile.SetShearParameters(settings.m_eShearAggregationMethod, fits);
}

}  // namespace ui::testing
