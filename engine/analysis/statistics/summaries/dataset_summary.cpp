/*
 * Turns a frame's metadata, period and wind statistics into texts ready for display. Generate
 * looks up the current frame and hands it to Fill, which runs the power class and wind shear
 * calculations under the filter and then formats the location, period, monthly means and shear
 * results. Without a frame the texts are reset, but the choice of fractional completeness factors
 * survives, through the assignment operator. Shear results that are not valid read "n/a".
 */
#include "engine/analysis/statistics/summaries/dataset_summary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/profiles/vizadiva_wind_power_class.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/not_available.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kLongDateStyle = 2;
constexpr std::int32_t kDefaultMoMMDecimals = 3;

// About three significant digits, grouped.
std::string ThreeDigitText(double value) { return utilities::FormatWithDecimalsNeeded(value, 2); }

// A blank between number and units, but none before "%".
std::string WithUnits(const std::string& number, const std::string& units) {
  // Without units the number stands alone, with no trailing blank. "85" with "%" gives "85%", and
  // "0.5" with "m/s" gives "0.5 m/s".
  if (units.empty()) {
    return number;
  }
  return units == "%" ? number + units : number + " " + units;
}

std::string FormatPeriodEnd(const SDateTime& value, const CDataFrame& frame) {
  return date_time_functions::FormatDateTime(value, kLongDateStyle, date_time_functions::GetTimeStampPrecision(frame), ' ', false, false);
}

// The primary column's mean of monthly means in its preferred decimals (3
// without a preference) and units; empty without the column, "n/a" without
// a value in the selection.
std::string GetMoMMText(const CDataFrame& frame, EMeasurementType type, const CFilterCriteria& filter,
                        bool fractional) {
  const CDataColumn* column = CDataFrameQuery(&frame).GetPrimaryColumn(ToCode(type));
  if (column == nullptr) {
    return {};
  }
  const auto stats = GetCachedStatsOfColumn(*column, filter, false);
  if (stats->m_nCount == 0) {
    return utilities::kNotAvailableText;
  }
  const float momm = stats->GetMoMM(fractional);
  const std::int32_t preferred = column->GetPreferredUnits();
  // A preference of 0 is honoured; only a negative one falls back to 3. Unlike GetSummaryDecimals,
  // nothing is derived from the size of the values.
  const std::int32_t decimals = preferred < 0 ? kDefaultMoMMDecimals : preferred;
  return WithUnits(utilities::FloatToString(momm, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true),
                   column->GetUnitsText());
}

}  // namespace

double GetRoughnessClass(double roughnessLength) {
  const double z0 = roughnessLength;
  // Two logarithmic pieces that meet at class 1: for 0.03 m both formulas give 1.00. Above that,
  // 0.1 m gives -2.3026 / 1.2040 + 3.9125 = 2.00. Below it, 0.0002 m gives -8.5172 / 5.0106 +
  // 1.6998 = 0.00. The constants belong together, and changing one would open a step at the joint.
  const double roughnessClass =
      z0 > 0.03 ? std::log(z0) / std::log(3.3333333) + 3.912489289 : std::log(z0) / std::log(150.0) + 1.699823015;
  // Lengths below 0.0002 m would give negative classes and become 0. So does a length of 0, whose
  // logarithm is minus infinity.
  return std::clamp(roughnessClass, 0.0, 100.0);
}

CVizadivaDatasetSummary::CVizadivaDatasetSummary()
    : m_bMoMMUseFractionalCompletenessFactors(GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {}

CVizadivaDatasetSummary& CVizadivaDatasetSummary::operator=(const CVizadivaDatasetSummary& other) {
  // The target's own flag is kept, not the other object's. It is saved here and put back at the
  // end.
  const bool fractional = m_bMoMMUseFractionalCompletenessFactors;
  CVizadivaDiscerning::operator=(other);
  // The members are copied by hand, so a new one has to be added to this list. If it were left
  // out, it would not be copied, and Generate would not reset it when the frame is missing.
  m_sLatitude = other.m_sLatitude;
  m_sLongitude = other.m_sLongitude;
  m_sElevation = other.m_sElevation;
  m_iUTCOffsetMinutes = other.m_iUTCOffsetMinutes;
  m_bHasTimeZone = other.m_bHasTimeZone;
  m_sPORStart = other.m_sPORStart;
  m_sPOREnd = other.m_sPOREnd;
  m_sDuration = other.m_sDuration;
  m_sTimeStep = other.m_sTimeStep;
  m_sCalmThreshold = other.m_sCalmThreshold;
  m_sMoMMTemperature = other.m_sMoMMTemperature;
  m_sMoMMPressure = other.m_sMoMMPressure;
  m_sMoMMAirDensity = other.m_sMoMMAirDensity;
  m_sWindPowerClass = other.m_sWindPowerClass;
  m_sPowerDensityAt50m = other.m_sPowerDensityAt50m;
  m_sPowerLawExponent = other.m_sPowerLawExponent;
  m_sSurfaceRoughness = other.m_sSurfaceRoughness;
  m_sRoughnessClass = other.m_sRoughnessClass;
  m_bMoMMUseFractionalCompletenessFactors = fractional;
  return *this;
}

CVizadivaDatasetSummary::~CVizadivaDatasetSummary() = default;

bool CVizadivaDatasetSummary::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataFrame* frame = GetCurrentFrame(workbook, settings.m_idDataset);
  // Assigning a fresh object clears the texts, and the assignment operator above keeps the flag as
  // the caller set it. A default assignment would put the user's preference back in its place.
  if (frame == nullptr) {
    *this = CVizadivaDatasetSummary();
    return false;
  }
  Fill(*frame, settings.m_FilterCriteria);
  return true;
}

void CVizadivaDatasetSummary::Fill(const CDataFrame& frame, const CFilterCriteria& filter) {
  CVizadivaWindPowerClass powerClass;
  powerClass.Calculate(frame, filter);
  m_sWindPowerClass = powerClass.GetClassText();
  m_sPowerDensityAt50m = powerClass.GetDensityText();

  CVizadivaSettingsWindShear shearSettings(frame, ToCode(EMeasurementSubtype::MEAN), false);
  // The same filter as for the power class, so both results describe the same data.
  shearSettings.m_FilterCriteria = filter;
  const CDataFrameQuery query(&frame);
  // The list is emptied first so that only the visible mean speeds added below, tallest first,
  // enter the shear calculation.
  shearSettings.m_akColumnsFromWhichToCalculate.clear();
  for (const std::string& id :
       query.GetVisibleMeanColumnIDsOfType(ToCode(EMeasurementType::HWS), EColumnSortOrder::HEIGHT_DESCENDING)) {
    shearSettings.m_akColumnsFromWhichToCalculate.push_back(query.GetColumnKey(id));
  }
  CVizadivaWindShearProfile shear;
  // Whether the result can be shown is asked near the end, through the profile's two validity
  // tests.
  shear.GenerateFromSettings(frame, shearSettings);

  const SDataFrameMetadata& metadata = frame.GetMetadata();
  const CLocation& location = metadata.m_location;
  m_sLatitude = location.FormatLatitude(location.m_eCoordinateSystem);
  m_sLongitude = location.FormatLongitude(location.m_eCoordinateSystem);
  m_sElevation = location.FormatElevation();

  const SDateTime& start = frame.GetReferenceDate();
  m_iUTCOffsetMinutes = start.GetOffsetOrZero();
  // Kept beside the offset because an offset of 0 minutes can mean either UTC or no time zone at
  // all.
  m_bHasTimeZone = start.HasOffset();
  const SDateTime end = frame.GetDateRange().GetEnd();
  m_sPORStart = FormatPeriodEnd(start, frame);
  m_sPOREnd = FormatPeriodEnd(end, frame);
  // An invalid start gives a duration of 0 instead of a difference from a meaningless date. Ticks
  // are converted because FormatDuration is given nanoseconds.
  const std::int64_t span = start.IsValid() ? date_time_functions::GetDifference(end, start) * kNanosecondsPerTick : 0;
  m_sDuration = GetUserPreferences().FormatDuration(span, ' ', true);
  // The step is converted from microseconds: ten minutes is 600,000,000 of them, or
  // 600,000,000,000 nanoseconds.
  m_sTimeStep = GetUserPreferences().FormatDuration(frame.GetTimeStep() * kNanosecondsPerMicrosecond, '\0', false);
  m_sCalmThreshold = WithUnits(ThreeDigitText(metadata.m_fCalmThreshold), "m/s");

  const bool fractional = m_bMoMMUseFractionalCompletenessFactors;
  m_sMoMMTemperature = GetMoMMText(frame, EMeasurementType::TMP, filter, fractional);
  m_sMoMMPressure = GetMoMMText(frame, EMeasurementType::PRES, filter, fractional);
  m_sMoMMAirDensity = GetMoMMText(frame, EMeasurementType::AIR_DENSITY, filter, fractional);

  // The exponent comes from the power law, the roughness from the log law.
  m_sPowerLawExponent =
      shear.HasValidShearParameters() ? ThreeDigitText(shear.GetPowerLawExponent()) : utilities::kNotAvailableText;
  // A separate test from the one for the exponent, so one result can be shown while the other
  // reads "n/a".
  if (shear.AreShearParametersValid()) {
    const float roughness = shear.GetRoughnessLength();
    m_sSurfaceRoughness = ThreeDigitText(roughness) + " m";
    // The class is worked out from the roughness itself and not from its rounded text; a roughness
    // of 0.1 m gives "2.00".
    m_sRoughnessClass = utilities::FormatFixed(GetRoughnessClass(roughness), 2);
    utilities::InsertDigitGrouping(m_sRoughnessClass);
  } else {
    m_sSurfaceRoughness = utilities::kNotAvailableText;
    m_sRoughnessClass = utilities::kNotAvailableText;
  }
}

}  // namespace aeolyx_engine_lib
