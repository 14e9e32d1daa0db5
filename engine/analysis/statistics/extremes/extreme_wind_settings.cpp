/*
 * Compares extreme-wind settings, picks the preconditioning exponent and fills the results table.
 * Each level compares its own fields and hands the rest down: the whole-settings operator calls
 * those of the method blocks, and the two maxima-based blocks call their shared Gumbel base. Float
 * settings all go through one tolerance helper, while codes, counts and flags must match exactly.
 */
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"

#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr double kTolerance = 1e-4;

}  // namespace

bool AreExtremeWindSettingsValuesEqual(float a, float b) { return utilities::AreAlmostEqual(a, b, kTolerance); }

CVizadivaModeBase::~CVizadivaModeBase() = default;

CVizadivaSettingsExtremeWindGumbel::~CVizadivaSettingsExtremeWindGumbel() = default;

float CVizadivaSettingsExtremeWindGumbel::GetExponent(float weibullK) const {
  float exponent = 1.0f;
  switch (m_ePreconditioning) {
    case SQUARE:
      exponent = 2.0f;
      break;
    case WEIBULL_K:
      exponent = weibullK;
      break;
    case CUSTOM:
      exponent = m_fCustomExponent;
      break;
    default:
      break;
  }
  // Snapping gives exactly 1.0f, so a custom 1.00005 yields the same power as no preconditioning.
  return AreExtremeWindSettingsValuesEqual(exponent, 1.0f) ? 1.0f : exponent;
}

// The custom exponent counts even when the code is not CUSTOM.
bool CVizadivaSettingsExtremeWindGumbel::operator==(const CVizadivaSettingsExtremeWindGumbel& other) const {
  return m_ePreconditioning == other.m_ePreconditioning &&
         AreExtremeWindSettingsValuesEqual(m_fCustomExponent, other.m_fCustomExponent);
}

CVizadivaSettingsExtremeWindPM::~CVizadivaSettingsExtremeWindPM() = default;

bool CVizadivaSettingsExtremeWindPM::operator==(const CVizadivaSettingsExtremeWindPM& other) const {
  // The base operator is named explicitly; comparing *this with other would call this operator
  // again without end.
  return CVizadivaSettingsExtremeWindGumbel::operator==(other) && m_nMonthsPerPeriod == other.m_nMonthsPerPeriod;
}

CVizadivaSettingsExtremeWindMIS::~CVizadivaSettingsExtremeWindMIS() = default;

bool CVizadivaSettingsExtremeWindMIS::operator==(const CVizadivaSettingsExtremeWindMIS& other) const {
  return CVizadivaSettingsExtremeWindGumbel::operator==(other) &&
         AreExtremeWindSettingsValuesEqual(m_fStormThreshold, other.m_fStormThreshold) &&
         AreExtremeWindSettingsValuesEqual(m_fMergeSeparationHours, other.m_fMergeSeparationHours) &&
         m_eGumbelFitMethod == other.m_eGumbelFitMethod;
}

CVizadivaSettingsExtremeWindEWTS::~CVizadivaSettingsExtremeWindEWTS() = default;

CVizadivaSettingsExtremeWind::CVizadivaSettingsExtremeWind(const CWorkbook& workbook) : m_filterCriteria(workbook) {}

CVizadivaSettingsExtremeWind::~CVizadivaSettingsExtremeWind() = default;

// All method blocks count in either mode. A field added here or to the PM, MIS or Gumbel settings
// must be added to its operator by hand; the EWTS one is defaulted.
bool CVizadivaSettingsExtremeWind::operator==(const CVizadivaSettingsExtremeWind& other) const {
  return m_eMode == other.m_eMode && m_kSpeedColumn == other.m_kSpeedColumn &&
         m_filterCriteria == other.m_filterCriteria && m_settingsPM == other.m_settingsPM &&
         m_settingsMIS == other.m_settingsMIS && m_settingsEWTS == other.m_settingsEWTS;
}

CVizadivaExtremeWindResults::~CVizadivaExtremeWindResults() = default;

// Label kind and decimals fall back to their initial values too, so set them after clearing, not
// before.
void CVizadivaExtremeWindResults::Clear() {
  m_eLabelKind = REFERENCE_SPEED;
  m_aResults.clear();
  m_nDecimals = 0;
}

// Names are not checked for duplicates; a repeated name adds a second row.
void CVizadivaExtremeWindResults::AddResult(const std::string& name, float value) {
  m_aResults.push_back({name, value});
}

}  // namespace aeolyx_engine_lib
