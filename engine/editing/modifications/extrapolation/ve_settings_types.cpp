/*
 * Fills the shear, veer and temperature-gradient values that vertical-extrapolation sources ask
 * for, and checks the user's choices for those quantities. A request brings a constant or table to
 * fill, a data frame and a source index; the type turns its source list and limits into analysis
 * settings, then either runs a profile itself or lets the table compute from them. Mean speed and
 * speed standard deviation share the shear code and differ in how they build the settings.
 * Direction and temperature work from a single source and ignore the index. The Validate methods
 * return true when something is wrong, with the reason in the message.
 */
#include "engine/editing/modifications/extrapolation/ve_settings_types.h"

#include "engine/analysis/statistics/profiles/temperature_profile.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"

namespace aeolyx_engine_lib {
namespace {

// Wraps the one ID in a list because MakeTriKeys works on lists. front() needs that call to return
// at least one key; the callers first check that the column is in the frame.
TriKey KeyOfFrameColumn(const CDataFrame& frame, const std::string& columnID) {
  return MakeTriKeys({columnID}, frame.GetDatasetID()).front();
}

// The shear parameters of the sector profiles: exponents with the power
// law, roughness lengths otherwise.
std::vector<float> SectorParameters(const CVizadivaWindShearProfileBySector& profile, bool powerLaw,
                                    float defaultValue) {
  // The callers read an empty list as "nothing computed" and then leave their table alone.
  return powerLaw ? GetPowerLawExponentsOr(profile.m_aSectorProfiles, defaultValue)
                  : GetRoughnessLengthsOr(profile.m_aSectorProfiles, defaultValue);
}

}  // namespace

// ---- The two speed quantities ----

void CVESettingsTypeShear::ApplySourceColumns(const CDataFrame& frame, const CShearParameterSource& source,
                                              CVizadivaSettingsWindShear& settings) const {
  // The source stores plain column IDs, so they are paired with this frame's dataset ID before the
  // analysis can use them.
  settings.m_akColumnsFromWhichToCalculate = MakeTriKeys(source.columns_from_which_to_calculate, frame.GetDatasetID());
  // The direction column and the sector count go in together or not at all. If the chosen column
  // is not in this frame, the settings keep whatever they were constructed with for both.
  if (IsColumnOfFrame(frame, WD_column)) {
    settings.m_kWDColumn = KeyOfFrameColumn(frame, WD_column);
    settings.m_iSectors = sectors;
  }
}

void CVESettingsTypeShear::ApplyLimitsAndSpan(CVizadivaSettingsWindShear& settings) const {
  settings.m_ofMaxVeer = max_veer;
  settings.m_ofEverySensorMinSpeed = min_speed;
  ApplyOwnerDateRange(settings.m_FilterCriteria);
  // A type can stand without an owner; the displacement height override in the settings is then
  // left as it was.
  if (m_pOwner != nullptr) {
    settings.m_ofDisplacementHeightOverride = m_pOwner->displacement_height_override;
  }
}

// Four fallbacks, by law and subtype: an exponent of 0.14 for means and 0 for any other subtype,
// or a roughness length of 0.01 and 0.0001. With 0.14, going from 50 m to 100 m multiplies the
// speed by 2^0.14, about 1.10; with 0 the value does not change with height. The log law divides
// by the roughness length inside a logarithm, so its fallback has to stay above zero.
float CVESettingsTypeShear::DefaultParameter() const {
  const bool mean = GetTypeSubtype().m_iSubtype == ToCode(EMeasurementSubtype::MEAN);
  return IsPowerLaw() ? (mean ? 0.14f : 0.0f) : (mean ? 0.01f : 0.0001f);
}

// MakeAnalysisSettings comes from the concrete quantity, so this one body serves both means and
// standard deviations. Unlike the tables, the constant is written on every call, with
// DefaultParameter() passed along as the fallback.
void CVESettingsTypeShear::ComputeShearParameterConstant(float& constant, const CDataFrame& frame, std::size_t index) {
  const CVizadivaSettingsWindShear settings = MakeAnalysisSettings(frame, index);
  const CVizadivaWindShearProfile profile =
      MakeShearProfile(frame, settings.GetColumnsWithSelection(frame), settings, GetReceiver());
  constant = IsPowerLaw() ? GetPowerLawExponentOr(profile, DefaultParameter())
                          : GetRoughnessLengthOr(profile, DefaultParameter());
}

void CVESettingsTypeShear::ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table,
                                                         const CDataFrame& frame, std::size_t index) {
  // The table runs the analysis itself; this type only supplies the settings, the law and the
  // callback receiver. The by-hour and by-month-and-hour requests work the same way.
  table.ComputeShearParameters(frame, MakeAnalysisSettings(frame, index), IsPowerLaw(), GetReceiver());
}

void CVESettingsTypeShear::ComputeShearParametersByHour(CVizadivaShearParameterByHour& table, const CDataFrame& frame,
                                                        std::size_t index) {
  table.ComputeShearParameters(frame, MakeAnalysisSettings(frame, index), IsPowerLaw(), GetReceiver());
}

void CVESettingsTypeShear::ComputeShearParametersBySector(CVizadivaShearParameterBySector& table,
                                                          const CDataFrame& frame, std::size_t index) {
  const CVizadivaSettingsWindShear settings = MakeAnalysisSettings(frame, index);
  // For this lookup type the profile is computed here and its values are moved into the table, so
  // the table's state must be set here as well.
  if (lookup_table_type == ELookupTableType::BY_SECTOR_TS) {
    CVizadivaWindShearProfileBySectorValmerosa profile;
    profile.SetCallbackReceiver(GetReceiver());
    profile.Calculate(frame, settings);
    std::vector<float> values = SectorParameters(profile.m_BySector, IsPowerLaw(), DefaultParameter());
    // Values and state change together. With an empty result the table keeps its old state, so it
    // is not taken as filled and can be requested again.
    if (!values.empty()) {
      table.m_afValues = std::move(values);
      table.SetState(0);
    }
    return;
  }
  // The standard deviations' table is computed with the frame's default
  // direction column too; the mean speeds' only with the chosen one.
  if (GetTypeSubtype() == CVESettingsType::kSpeedSDKey || IsColumnOfFrame(frame, WD_column)) {
    table.ComputeShearParameters(frame, settings, IsPowerLaw(), GetReceiver());
  }
}

void CVESettingsTypeShear::ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table,
                                                                const CDataFrame& frame, std::size_t index) {
  table.ComputeShearParameters(frame, MakeAnalysisSettings(frame, index), IsPowerLaw(), GetReceiver());
}

void CVESettingsTypeShear::ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth& table,
                                                                  const CDataFrame& frame, std::size_t index) {
  if (GetTypeSubtype() == CVESettingsType::kSpeedKey || IsColumnOfFrame(frame, WD_column)) {
    table.ComputeShearParameters(frame, MakeAnalysisSettings(frame, index), IsPowerLaw(), GetReceiver());
  }
}

void CVESettingsTypeShear::ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour& table,
                                                                 const CDataFrame& frame, std::size_t index) {
  // Built before the branch because both paths need it: the table's own computation takes it as it
  // is, and the time-series path starts from a copy.
  const CVizadivaSettingsWindShear settings = MakeAnalysisSettings(frame, index);
  if (lookup_table_type != ELookupTableType::BY_HOUR_AND_SECTOR_TS) {
    table.ComputeShearParameters(frame, settings, IsPowerLaw(), GetReceiver());
    return;
  }
  // A law that is neither gives no values.
  const EShearLaw law = GetTableShearLaw();
  if (law != EShearLaw::POWER_LAW && law != EShearLaw::LOG_LAW) {
    return;
  }
  // The aggregation method and the extra filter criteria are forced for the time-series profile
  // only, so they are set on a copy.
  CVizadivaSettingsWindShear timeSeries = settings;
  timeSeries.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  timeSeries.m_bEnforceAdditionalFilterCriteria = true;
  CVizadivaWindShearProfileBySectorAndHourValmerosa profile;
  profile.Generate(frame, timeSeries);
  // A reference into the profile, so the profile has to outlive the loop below.
  const std::vector<CVizadivaWindShearProfileBySector>& hours = profile.m_BySectorAndHour.m_aHours;
  bool filled = false;
  // The shorter of the two lists sets the end. If the profile gave 20 hours and the table held 24,
  // tables 20 to 23 would keep their values and state.
  for (std::size_t hour = 0; hour < hours.size() && hour < table.m_aTables.size(); ++hour) {
    std::vector<float> values = SectorParameters(hours[hour], IsPowerLaw(), DefaultParameter());
    // An hour without values is skipped and its table is not marked, while the other hours are
    // still stored.
    if (!values.empty()) {
      table.m_aTables[hour].m_afValues = std::move(values);
      table.m_aTables[hour].SetState(0);
      filled = true;
    }
  }
  // One filled hour is enough to mark the whole table; with none, its state stays as it was and
  // the request can be repeated.
  if (filled) {
    table.SetState(0);
  }
}

// ---- Speed ----

CVESettingsTypeSpeed::CVESettingsTypeSpeed(const CModSettingsVerticalExtrapolation* owner)
    : CVESettingsTypeShear(owner, CVESettingsType::kSpeedKey) {
  // The law must be set before the range, because SetAbsoluteRangeOfLaw reads it.
  // InitializeFromDataFrame can later replace this preference with the frame's own law.
  shear_law = static_cast<EShearLaw>(GetUserPreferences().GetDefaultShearProfileLogLawOrPowerLaw());
  SetAbsoluteRangeOfLaw();
}

// Only the CVESettingsType assignment runs, so a field added to this class or to
// CVESettingsTypeShear has to be copied here too.
CVESettingsTypeSpeed& CVESettingsTypeSpeed::operator=(const CVESettingsTypeSpeed& other) {
  CVESettingsType::operator=(other);
  return *this;
}

CVESettingsTypeSpeed::~CVESettingsTypeSpeed() = default;

// The limits apply to whichever parameter the law uses: roughness lengths from 0 to 3 for the log
// law, exponents from -0.25 to 1.25 for any other value. Call this after each change of shear_law;
// otherwise a switch to the log law would still accept a roughness length of -0.1 and refuse one
// of 2.
void CVESettingsTypeSpeed::SetAbsoluteRangeOfLaw() {
  const bool logLaw = shear_law == EShearLaw::LOG_LAW;
  restriction_absolute_min = logLaw ? 0.0f : -0.25f;
  m_fRestrictionAbsoluteMax = logLaw ? 3.0f : 1.25f;
}

// Touches just the law and the two absolute limits that depend on it.
void CVESettingsTypeSpeed::ResetToDefaults() {
  shear_law = static_cast<EShearLaw>(GetUserPreferences().GetDefaultShearProfileLogLawOrPowerLaw());
  SetAbsoluteRangeOfLaw();
}

void CVESettingsTypeSpeed::InitializeFromDataFrame(CDataFrame& frame) {
  // The base goes first, so that the frame's law and the limits derived from it have the last word
  // over anything it sets.
  CVESettingsType::InitializeFromDataFrame(frame);
  shear_law = static_cast<EShearLaw>(frame.GetMetadata().m_eShearLaw);
  SetAbsoluteRangeOfLaw();
}

const CStatsWithDistribution* CVESettingsTypeSpeed::GetShearParameterStatisticsForDataFrame(const CDataFrame& frame,
                                                                                          std::size_t index) {
  // The same law test picks the column here as in SetAbsoluteRangeOfLaw: 0 for the log law, 1 for
  // anything else. An index past the end still gets a column, built from settings without a
  // source, but the result is then null.
  const CDataColumn& column =
      frame.GetSpy().GetShearColumn(shear_law == EShearLaw::LOG_LAW ? 0 : 1, MakeAnalysisSettings(frame, index));
  return GetShearParameterStatisticsForColumn(column, index);
}

const CStatsWithDistribution* CVESettingsTypeSpeed::GetShearParameterStatisticsForColumn(const CDataColumn& column,
                                                                                       std::size_t index) {
  // The pointer refers to what the source's GetStatistics returns, so the caller must not delete
  // it. An index outside the list gives null rather than an out-of-range access.
  return index < layers.size() ? &layers[index].GetStatistics(column) : nullptr;
}

CVizadivaSettingsWindShear CVESettingsTypeSpeed::MakeAnalysisSettings(const CDataFrame& frame,
                                                                      std::size_t index) const {
  CVizadivaSettingsWindShear settings(frame, GetTypeSubtype().m_iSubtype, false);
  // An index outside the list is allowed: the settings then keep the frame's columns, while the
  // limits and date range below still apply.
  if (index < layers.size()) {
    ApplySourceColumns(frame, layers[index], settings);
    // Switches off the separate minimum for sensors at the target height. The minimum speed used
    // is the type's own min_speed, which ApplyLimitsAndSpan sets for every sensor.
    settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  }
  ApplyLimitsAndSpan(settings);
  return settings;
}

bool CVESettingsTypeSpeed::Validate(const CDataFrame& frame, std::string& message) const {
  // Sensor heights and the restriction matter only when shear is worked out in each time step; the
  // scale targets and the sensor pairs further down are checked with either method.
  const bool calculate = shear_evaluation_method == EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
  if (calculate) {
    const float threshold = frame.GetMetadata().m_fColocationThreshold;
    for (const CShearParameterSource& source : layers) {
      // Levels are counted, not columns, so two sensors that count as one level are not enough.
      // The first source that falls short ends the check.
      if (CountLevels(frame, source.columns_from_which_to_calculate) >= 2) {
        continue;
      }
      // The colocation threshold is named only when it is above 5 m and the source has at least
      // two columns. With a threshold of 6 and two columns on one level the user sees "6m"; with a
      // threshold of 5, or a single column, the plain message appears.
      message = threshold > 5.0f && source.columns_from_which_to_calculate.size() >= 2
                    ? "You must choose speed sensors at two or more heights to calculate shear in each time step. "
                      "(Colocation threshold = " +
                          utilities::FormatWithSignificantDigits(threshold, 3) + "m)"
                    : "You must choose wind speed sensors at two or more heights for Aeolyte to calculate shear in "
                      "each time step.";
      return true;
    }
    if (CheckRestriction({"You must enter a valid range for the wind shear parameter.",
                          "You must enter a positive number of standard deviations for the wind shear parameter.",
                          false},
                         message)) {
      return true;
    }
  }
  if (CheckScaleTargets("You must enter positive speed values as scale targets.", message)) {
    return true;
  }
  for (const CShearParameterSource& source : layers) {
    // A source passes if its values were entered by the user or if it has just two columns on two
    // levels. Three columns on three levels fail, because the time-series lookups work from one
    // pair of sensors. For other lookup types this loop has no effect.
    if (source.m_bUserSpecified || (source.columns_from_which_to_calculate.size() <= 2 &&
                                    CountLevels(frame, source.columns_from_which_to_calculate) == 2)) {
      continue;
    }
    if (lookup_table_type == ELookupTableType::BY_SECTOR_TS) {
      // The by-sector lookup can also take pasted parameters, so its message offers that way out;
      // the by-hour-and-sector message asks only for two sensors.
      message = "Please select two sensors at different heights, or go to Analyze > Wind Shear Analysis, copy the "
                "two-height parameters, and paste into this window.";
      return true;
    }
    if (lookup_table_type == ELookupTableType::BY_HOUR_AND_SECTOR_TS) {
      message = "Please select two sensors at different heights.";
      return true;
    }
  }
  return false;
}

// ---- Speed standard deviation ----

CVESettingsTypeSpeedSD::CVESettingsTypeSpeedSD(const CModSettingsVerticalExtrapolation* owner)
    : CVESettingsTypeShear(owner, CVESettingsType::kSpeedSDKey) {
  ResetToDefaults();
}

CVESettingsTypeSpeedSD& CVESettingsTypeSpeedSD::operator=(const CVESettingsTypeSpeedSD& other) {
  CVESettingsType::operator=(other);
  return *this;
}

CVESettingsTypeSpeedSD::~CVESettingsTypeSpeedSD() = default;

void CVESettingsTypeSpeedSD::ResetToDefaults() {
  // The range suits standard deviations, whose exponents may be clearly negative, and it does not
  // depend on the law as the one for mean speeds does.
  restriction_absolute_min = -0.5f;
  m_fRestrictionAbsoluteMax = 0.3f;
}

CVizadivaSettingsWindShear CVESettingsTypeSpeedSD::MakeAnalysisSettings(const CDataFrame& frame,
                                                                        std::size_t) const {
  CVizadivaSettingsWindShear settings(frame, GetTypeSubtype().m_iSubtype, false);
  // The index is not used: only a list of exactly one source counts. With none or several, the
  // frame's settings are returned without the columns, limits or date range, whereas the mean
  // speeds still get their limits in that case.
  if (layers.size() == 1) {
    ApplySourceColumns(frame, layers.front(), settings);
    ApplyLimitsAndSpan(settings);
  }
  return settings;
}

bool CVESettingsTypeSpeedSD::Validate(const CDataFrame& frame, std::string& message) const {
  if (shear_evaluation_method == EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP) {
    // Looks at the first source alone, in line with the single source that MakeAnalysisSettings
    // accepts.
    if (CountHeightsOfFirstSource(frame) < 2) {
      message = "You must choose speed sensors at two or more heights for Aeolyte to calculate SD shear in each "
                "time step.";
      return true;
    }
    if (CheckRestriction({"You must enter a valid range for the speed SD shear parameter.",
                          "You must enter a positive number of standard deviations for the speed SD shear parameter.",
                          true},
                         message)) {
      return true;
    }
  }
  // Reached with either evaluation method, so scale targets are checked even when shear is not
  // calculated in each time step.
  return CheckScaleTargets("You must enter positive speed SD values as scale targets.", message);
}

// ---- Direction and temperature ----

namespace {

// The veer and gradient settings of the single source, in the record's span.

CVizadivaSettingsWindVeer MakeVeerSettings(const CVESettingsType& type, const CDataFrame& frame) {
  CVizadivaSettingsWindVeer settings(frame);
  // With no source or several, the direction columns stay as constructed from the frame, but the
  // owner's date range still applies. The reference direction column and sector count are replaced
  // only when the chosen column exists in the frame.
  if (type.layers.size() == 1) {
    settings.m_akDirectionColumns = MakeTriKeys(type.layers.front().columns_from_which_to_calculate, frame.GetDatasetID());
    if (frame.FindColumnByID(type.WD_column) != nullptr) {
      settings.m_kWDColumn = KeyOfFrameColumn(frame, type.WD_column);
      settings.m_iSectors = type.sectors;
    }
  }
  type.ApplyOwnerDateRange(settings.m_FilterCriteria);
  return settings;
}

CVizadivaSettingsTemperatureGradient MakeGradientSettings(const CVESettingsType& type, const CDataFrame& frame) {
  CVizadivaSettingsTemperatureGradient settings(frame);
  if (type.layers.size() == 1) {
    // Temperature columns are handed over as plain IDs, while the direction column just below
    // still needs a key with the dataset ID.
    settings.m_asTemperatureColumnIDs = type.layers.front().columns_from_which_to_calculate;
    if (frame.FindColumnByID(type.WD_column) != nullptr) {
      settings.m_kWDColumn = KeyOfFrameColumn(frame, type.WD_column);
      settings.m_iSectors = static_cast<std::int64_t>(type.sectors);
    }
  }
  type.ApplyOwnerDateRange(settings.m_FilterCriteria);
  return settings;
}

}  // namespace

CVESettingsTypeDirection::CVESettingsTypeDirection(const CModSettingsVerticalExtrapolation* owner)
    : CVESettingsType(owner, CVESettingsType::kDirectionKey) {
  ResetToDefaults();
}

CVESettingsTypeDirection& CVESettingsTypeDirection::operator=(const CVESettingsTypeDirection& other) {
  CVESettingsType::operator=(other);
  return *this;
}

CVESettingsTypeDirection::~CVESettingsTypeDirection() = default;

void CVESettingsTypeDirection::ResetToDefaults() {
  // The common defaults come first so that the limits set below are the ones that remain.
  ResetCommonDefaults();
  restriction_absolute_min = -200.0f;
  m_fRestrictionAbsoluteMax = 200.0f;
}

bool CVESettingsTypeDirection::Validate(const CDataFrame& frame, std::string& message) const {
  // A constant or a lookup table needs no sensors at two heights here, so there is nothing to
  // check unless veer is calculated in each time step.
  if (shear_evaluation_method != EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP) {
    return false;
  }
  if (CountHeightsOfFirstSource(frame) < 2) {
    message = "You must choose direction sensors at two or more heights for Aeolyte to calculate veer rate in each "
              "time step.";
    return true;
  }
  return CheckRestriction({"You must enter a valid range for the wind veer parameter.",
                           "You must enter a positive number of standard deviations for the wind veer parameter.",
                           true},
                          message);
}

void CVESettingsTypeDirection::ComputeShearParameterConstant(float& constant, const CDataFrame& frame, std::size_t) {
  const CVizadivaSettingsWindVeer settings = MakeVeerSettings(*this, frame);
  CVizadivaWindVeerProfile profile;
  profile.SetCallbackReceiver(GetReceiver());
  profile.Generate(frame, settings);
  // A failed fit does not leave the constant unset: the user's default veer gradient takes its
  // place.
  constant = profile.IsFitValid() ? profile.GetVeerRate() : GetUserPreferences().GetDefaultVeerGradient();
}

void CVESettingsTypeDirection::ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table,
                                                             const CDataFrame& frame, std::size_t) {
  const CVizadivaSettingsWindVeer settings = MakeVeerSettings(*this, frame);
  table.ComputeVeerRates(frame, settings, GetReceiver());
}

void CVESettingsTypeDirection::ComputeShearParametersByHour(CVizadivaShearParameterByHour& table,
                                                            const CDataFrame& frame, std::size_t) {
  const CVizadivaSettingsWindVeer settings = MakeVeerSettings(*this, frame);
  table.ComputeVeerRates(frame, settings, GetReceiver());
}

void CVESettingsTypeDirection::ComputeShearParametersBySector(CVizadivaShearParameterBySector& table,
                                                              const CDataFrame& frame, std::size_t) {
  // Sectors need a direction column to sort by. Without one in the frame the table is not touched
  // and keeps its state; the tables by month and hour have no such condition.
  if (IsColumnOfFrame(frame, WD_column)) {
    const CVizadivaSettingsWindVeer settings = MakeVeerSettings(*this, frame);
    table.ComputeVeerRates(frame, settings, GetReceiver());
  }
}

void CVESettingsTypeDirection::ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table,
                                                                    const CDataFrame& frame, std::size_t) {
  const CVizadivaSettingsWindVeer settings = MakeVeerSettings(*this, frame);
  table.ComputeVeerRates(frame, settings, GetReceiver());
}

// Does nothing, as does the by-sector-and-hour method below: for direction, both tables keep the
// values and state they came with.
void CVESettingsTypeDirection::ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth&,
                                                                      const CDataFrame&, std::size_t) {}

void CVESettingsTypeDirection::ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour&,
                                                                     const CDataFrame&, std::size_t) {}

// ---- Temperature ----

CVESettingsTypeTemperature::CVESettingsTypeTemperature(const CModSettingsVerticalExtrapolation* owner)
    : CVESettingsType(owner, CVESettingsType::kTemperatureKey) {
  // The same two limits appear in ResetToDefaults, which also resets the common fields; change
  // them in both places.
  restriction_absolute_min = -5.0f;
  m_fRestrictionAbsoluteMax = 5.0f;
}

CVESettingsTypeTemperature& CVESettingsTypeTemperature::operator=(const CVESettingsTypeTemperature& other) {
  CVESettingsType::operator=(other);
  return *this;
}

CVESettingsTypeTemperature::~CVESettingsTypeTemperature() = default;

void CVESettingsTypeTemperature::ResetToDefaults() {
  ResetCommonDefaults();
  restriction_absolute_min = -5.0f;
  m_fRestrictionAbsoluteMax = 5.0f;
}

bool CVESettingsTypeTemperature::Validate(const CDataFrame& frame, std::string& message) const {
  // As with direction, sensors and limits are checked only for calculation in each time step.
  if (shear_evaluation_method != EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP) {
    return false;
  }
  if (CountHeightsOfFirstSource(frame) < 2) {
    message = "You must choose temperature sensors at two or more heights for Aeolyte to calculate the temperature "
              "gradient in each time step.";
    return true;
  }
  return CheckRestriction(
      {"You must enter a valid range for the temperature gradient parameter.",
       "You must enter a positive number of standard deviations for the temperature gradient parameter.", true},
      message);
}

void CVESettingsTypeTemperature::ComputeShearParameterConstant(float& constant, const CDataFrame& frame,
                                                               std::size_t) {
  const CVizadivaSettingsTemperatureGradient settings = MakeGradientSettings(*this, frame);
  CVizadivaTemperatureProfile profile;
  profile.SetCallbackReceiver(GetReceiver());
  profile.Generate(frame, settings);
  // As with veer, an invalid fit falls back to the user's default, here the temperature gradient,
  // so the caller gets a value either way.
  constant = profile.m_bFitValid ? profile.m_fGradient : GetUserPreferences().GetDefaultTemperatureGradient();
}

void CVESettingsTypeTemperature::ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table,
                                                               const CDataFrame& frame, std::size_t) {
  const CVizadivaSettingsTemperatureGradient settings = MakeGradientSettings(*this, frame);
  table.ComputeTemperatureGradients(frame, settings, GetReceiver());
}

void CVESettingsTypeTemperature::ComputeShearParametersByHour(CVizadivaShearParameterByHour& table,
                                                              const CDataFrame& frame, std::size_t) {
  const CVizadivaSettingsTemperatureGradient settings = MakeGradientSettings(*this, frame);
  table.ComputeTemperatureGradients(frame, settings, GetReceiver());
}

void CVESettingsTypeTemperature::ComputeShearParametersBySector(CVizadivaShearParameterBySector& table,
                                                                const CDataFrame& frame, std::size_t) {
  // The three tables that involve sectors share this condition: without the chosen direction
  // column in the frame they are left as they are. Month, hour and their combination are computed
  // regardless.
  if (IsColumnOfFrame(frame, WD_column)) {
    const CVizadivaSettingsTemperatureGradient settings = MakeGradientSettings(*this, frame);
    table.ComputeTemperatureGradients(frame, settings, GetReceiver());
  }
}

void CVESettingsTypeTemperature::ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table,
                                                                      const CDataFrame& frame, std::size_t) {
  const CVizadivaSettingsTemperatureGradient settings = MakeGradientSettings(*this, frame);
  table.ComputeTemperatureGradients(frame, settings, GetReceiver());
}

void CVESettingsTypeTemperature::ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth& table,
                                                                        const CDataFrame& frame, std::size_t) {
  // Unlike direction, temperature does fill the combined sector tables, by month here and by hour
  // below.
  if (IsColumnOfFrame(frame, WD_column)) {
    const CVizadivaSettingsTemperatureGradient settings = MakeGradientSettings(*this, frame);
    table.ComputeTemperatureGradients(frame, settings, GetReceiver());
  }
}

void CVESettingsTypeTemperature::ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour& table,
                                                                       const CDataFrame& frame, std::size_t) {
  if (IsColumnOfFrame(frame, WD_column)) {
    const CVizadivaSettingsTemperatureGradient settings = MakeGradientSettings(*this, frame);
    table.ComputeTemperatureGradients(frame, settings, GetReceiver());
  }
}

}  // namespace aeolyx_engine_lib
