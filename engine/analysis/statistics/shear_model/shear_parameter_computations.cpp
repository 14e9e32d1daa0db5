// The shear-parameter tables computed from a data frame's measurements:
// temperature gradients and veer rates from the temperature and veer
// breakdowns, shear exponents or roughness lengths from the shear
// breakdowns. A division whose profile cannot be fitted takes the default;
// a computation is never partial. A by-sector computation that cannot find
// its direction column answers false and leaves the table as it was.
#include <algorithm>

#include "engine/analysis/statistics/profiles/temperature_profile_breakdowns.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Taken from the tables themselves, so the loops and arrays below have the same extent as the
// tables they fill.
constexpr std::size_t kMonths = CVizadivaShearParameterByMonth::kMonths;
constexpr std::size_t kHours = CVizadivaShearParameterByHour::kHours;

using Rows = CVizadivaShearParameterByMonthAndHour::Rows;

// Reads the preferences at each call and caches nothing, so a changed preference applies from the
// next computation on.
float DefaultGradient() { return GetUserPreferences().GetDefaultTemperatureGradient(); }
float DefaultVeerRate() { return GetUserPreferences().GetDefaultVeerGradient(); }

// 0.14 and 0.01 m for mean speeds, 0 and 0.0001 m for their standard
// deviations.
float DefaultShearParameter(const CVizadivaSettingsWindShear& settings, bool powerLaw) {
  // Any subtype other than MEAN takes the defaults for standard deviations.
  const bool mean = settings.m_eColumnSubtype == ToCode(EMeasurementSubtype::MEAN);
  // The roughness defaults stay above zero because the logarithmic law divides the height by this
  // length. An exponent may be zero, which means no change with height. For example, a mean with
  // powerLaw false gives 0.01.
  return powerLaw ? (mean ? 0.14f : 0.0f) : (mean ? 0.01f : 0.0001f);
}

// Keeps the order of the profiles and gives one value for each, so an index into the result is
// still the index of the division.
template <typename Profiles, typename Value>
std::vector<float> ValuesOf(const Profiles& profiles, Value value) {
  std::vector<float> values;
  values.reserve(profiles.size());
  for (const auto& profile : profiles) {
    values.push_back(value(profile));
  }
  return values;
}

// The first n values, the default for those missing.
std::vector<float> FirstValues(const std::vector<float>& values, std::size_t n, float defaultValue) {
  // Filled with the default first, then overwritten from the front. With n = 4 and the values {1,
  // 2} the result is {1, 2, d, d}, where d is the default; surplus values are cut off, and n = 0
  // gives an empty list.
  std::vector<float> first(n, defaultValue);
  std::copy_n(values.begin(), std::min(n, values.size()), first.begin());
  return first;
}

// The same padding and cutting as FirstValues, for tables whose number of entries is fixed at
// compile time.
template <std::size_t N>
std::array<float, N> ToArray(const std::vector<float>& values, float defaultValue) {
  std::array<float, N> array;
  array.fill(defaultValue);
  // The smaller of the two sizes keeps the copy inside both the list and the array.
  std::copy_n(values.begin(), std::min(N, values.size()), array.begin());
  return array;
}

// An empty list changes neither the values nor the state. This is how a computation with zero
// sectors can succeed and still leave the table as it was.
void SetSectorValues(CVizadivaShearParameterBySector& table, std::vector<float> values) {
  if (!values.empty()) {
    table.m_afValues = std::move(values);
    // State 0 goes with computed values; a table that has not been filled yet reports 1. It is set
    // together with the values so that the two stay in step.
    table.SetState(0);
  }
}

// The frame's workbook knows the temperature breakdowns' direction column.
bool HasTemperatureSectorColumn(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings) {
  // A frame that belongs to no dataset has no workbook to ask, and the check then answers false
  // instead of following a null pointer.
  const CWorkbook* workbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
  // The key is looked up through the workbook, so this check does not itself require the column to
  // belong to the frame.
  return workbook != nullptr && workbook->GetDataColumn(settings.m_kWDColumn) != nullptr;
}

// Stricter than the temperature check: the veer and shear computations accept only a direction
// column of the frame itself, so a key that names another dataset is refused.
bool IsSectorColumnOfFrame(const CDataFrame& frame, const TriKey& key) {
  return CDataFrameQuery(&frame).IsKeyOfThisDataFrame(key);
}

}  // namespace

// ---- Temperature gradients ----

bool CVizadivaShearParameterBySector::ComputeTemperatureGradients(const CDataFrame& frame,
                                                                  const CVizadivaSettingsTemperatureGradient& settings,
                                                                  const ProgressReceiver& receiver) {
  // Checked before anything is generated or stored, which is what keeps the table unchanged when
  // the answer is false.
  if (!HasTemperatureSectorColumn(frame, settings)) {
    return false;
  }
  CVizadivaTemperatureProfileBySector unit;
  // The receiver is attached before Generate, since that is where the work to be reported takes
  // place. The other computations keep the same order.
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  // Read once and captured by value, so every sector without a usable fit gets the same number.
  const float fallback = DefaultGradient();
  const std::vector<float> gradients = ValuesOf(
      unit.m_aSectorProfiles, [fallback](const CVizadivaTemperatureProfile& p) { return GetGradientOr(p, fallback); });
  // The sector count is signed, so it is raised to zero before the cast; -1 would otherwise become
  // a huge size. The table gets exactly this many entries, however many profiles the breakdown
  // holds.
  SetSectorValues(*this, FirstValues(gradients, static_cast<std::size_t>(std::max<std::int64_t>(settings.m_iSectors, 0)),
                                     fallback));
  // True means that the computation ran, even if zero sectors left nothing to store.
  return true;
}

// Months come from the time stamps, so no direction column is needed and the answer is true
// whenever the function returns.
bool CVizadivaShearParameterByMonth::ComputeTemperatureGradients(const CDataFrame& frame,
                                                                 const CVizadivaSettingsTemperatureGradient& settings,
                                                                 const ProgressReceiver& receiver) {
  CVizadivaTemperatureProfileByMonth unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  const float fallback = DefaultGradient();
  // Replaces the whole list, so nothing from an earlier computation remains. Its length is the
  // number of month profiles.
  m_afValues = ValuesOf(unit.m_aMonthProfiles,
                        [fallback](const CVizadivaTemperatureProfile& p) { return GetGradientOr(p, fallback); });
  SetState(0);
  return true;
}

bool CVizadivaShearParameterByHour::ComputeTemperatureGradients(const CDataFrame& frame,
                                                                const CVizadivaSettingsTemperatureGradient& settings,
                                                                const ProgressReceiver& receiver) {
  CVizadivaTemperatureProfileByHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  const float fallback = DefaultGradient();
  // The hourly table is a fixed array, so the list goes through ToArray, which also covers hours
  // for which the breakdown returned no profile.
  m_afValues = ToArray<kHours>(
      ValuesOf(unit.m_aHourProfiles,
               [fallback](const CVizadivaTemperatureProfile& p) { return GetGradientOr(p, fallback); }),
      fallback);
  SetState(0);
  return true;
}

// Collects a full grid of months by hours before touching the table, then hands it over in one
// call.
bool CVizadivaShearParameterByMonthAndHour::ComputeTemperatureGradients(
    const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings, const ProgressReceiver& receiver) {
  CVizadivaTemperatureProfileByMonthAndHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  const float fallback = DefaultGradient();
  Rows rows;
  for (std::size_t m = 0; m < kMonths; ++m) {
    // Row m holds the hours of month m, in the layout that SetValues takes.
    rows[m] = ToArray<kHours>(
        ValuesOf(unit.m_aMonths[m].m_aHourProfiles,
                 [fallback](const CVizadivaTemperatureProfile& p) { return GetGradientOr(p, fallback); }),
        fallback);
  }
  // The answer is that of SetValues, unlike in the tables by month or by hour, which store their
  // values directly.
  return SetValues(rows);
}

// The breakdown is held by month and then sector, but the lists are built by sector and then
// month, so lists[s][m] is sector s in month m.
bool CVizadivaShearParameterBySectorAndMonth::ComputeTemperatureGradients(
    const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings, const ProgressReceiver& receiver) {
  if (!HasTemperatureSectorColumn(frame, settings)) {
    return false;
  }
  CVizadivaTemperatureProfileBySectorAndMonth unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  std::vector<std::vector<float>> lists;
  // The first month's sector count is used for all months, which relies on each month having been
  // divided into the same sectors.
  const std::size_t sectors = unit.m_aMonths.front().m_aSectorProfiles.size();
  for (std::size_t s = 0; s < sectors; ++s) {
    lists.push_back(unit.GetGradientsByMonth(s, DefaultGradient()));
  }
  // The table itself is arranged the other way round, with one sector table for each month, so the
  // order of the lists must not be swapped here.
  SetValues(lists);
  return true;
}

bool CVizadivaShearParameterBySectorAndHour::ComputeTemperatureGradients(
    const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings, const ProgressReceiver& receiver) {
  if (!HasTemperatureSectorColumn(frame, settings)) {
    return false;
  }
  CVizadivaTemperatureProfileBySectorAndHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  std::vector<std::vector<float>> lists;
  // As for months, the first hour supplies the sector count, and each list then runs over the
  // hours of one sector.
  const std::size_t sectors = unit.m_aHours.front().m_aSectorProfiles.size();
  for (std::size_t s = 0; s < sectors; ++s) {
    lists.push_back(unit.GetGradientsByHour(s, DefaultGradient()));
  }
  SetValues(lists);
  return true;
}

// ---- Veer rates ----

bool CVizadivaShearParameterBySector::ComputeVeerRates(const CDataFrame& frame,
                                                       const CVizadivaSettingsWindVeer& settings,
                                                       const ProgressReceiver& receiver) {
  // The direction column must be the frame's own here; the table is not touched before this check
  // has passed.
  if (!IsSectorColumnOfFrame(frame, settings.m_kWDColumn)) {
    return false;
  }
  CVizadivaWindVeerProfileBySector unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  const float fallback = DefaultVeerRate();
  const std::vector<float> rates = ValuesOf(unit.m_aSectorProfiles, [fallback](const CVizadivaWindVeerProfile& p) {
    // The rate is read only from a valid fit; otherwise the sector takes the preferred default.
    return p.IsFitValid() ? p.GetVeerRate() : fallback;
  });
  // Pads or cuts the rates to the number of sectors in the settings, and stores nothing if that
  // number is zero.
  SetSectorValues(*this, FirstValues(rates, static_cast<std::size_t>(settings.m_iSectors), fallback));
  return true;
}

bool CVizadivaShearParameterByMonth::ComputeVeerRates(const CDataFrame& frame,
                                                      const CVizadivaSettingsWindVeer& settings,
                                                      const ProgressReceiver& receiver) {
  CVizadivaWindVeerProfileByMonth unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  // The breakdown itself puts the default in place of months without a valid fit, so no check is
  // needed here.
  m_afValues = unit.GetVeerRatesByMonth(DefaultVeerRate());
  SetState(0);
  return true;
}

bool CVizadivaShearParameterByHour::ComputeVeerRates(const CDataFrame& frame,
                                                     const CVizadivaSettingsWindVeer& settings,
                                                     const ProgressReceiver& receiver) {
  CVizadivaWindVeerProfileByHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  // The default is passed twice for two different gaps: the inner one is for hours whose fit
  // failed, the outer one for hours missing from the list.
  m_afValues = ToArray<kHours>(unit.GetVeerRatesByHour(DefaultVeerRate()), DefaultVeerRate());
  SetState(0);
  return true;
}

bool CVizadivaShearParameterByMonthAndHour::ComputeVeerRates(const CDataFrame& frame,
                                                             const CVizadivaSettingsWindVeer& settings,
                                                             const ProgressReceiver& receiver) {
  CVizadivaWindVeerProfileByMonthAndHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  Rows rows;
  for (std::size_t m = 0; m < kMonths; ++m) {
    // Each month of the breakdown is asked for its own hours, and both kinds of gap are filled as
    // in the hourly table.
    rows[m] = ToArray<kHours>(unit.m_aMonths[m].GetVeerRatesByHour(DefaultVeerRate()), DefaultVeerRate());
  }
  return SetValues(rows);
}

// ---- Shear exponents and roughness lengths ----

bool CVizadivaShearParameterBySector::ComputeShearParameters(const CDataFrame& frame,
                                                             const CVizadivaSettingsWindShear& settings, bool powerLaw,
                                                             const ProgressReceiver& receiver) {
  if (!IsSectorColumnOfFrame(frame, settings.m_kWDColumn)) {
    return false;
  }
  CVizadivaWindShearProfileBySector unit;
  unit.SetCallbackReceiver(receiver);
  unit.GenerateFromSettings(frame, settings);
  const float fallback = DefaultShearParameter(settings, powerLaw);
  // powerLaw decides what the table holds: exponents if true, roughness lengths if false. The
  // fallback was chosen with the same flag, so it is always in the matching unit.
  const std::vector<float> values = powerLaw ? unit.GetPowerLawExponents(fallback) : unit.GetRoughnessLengths(fallback);
  SetSectorValues(*this, FirstValues(values, static_cast<std::size_t>(settings.m_iSectors), fallback));
  return true;
}

bool CVizadivaShearParameterByMonth::ComputeShearParameters(const CDataFrame& frame,
                                                            const CVizadivaSettingsWindShear& settings, bool powerLaw,
                                                            const ProgressReceiver& receiver) {
  CVizadivaWindShearProfileByMonthOfYear unit;
  unit.SetCallbackReceiver(receiver);
  unit.GenerateFromSettings(frame, settings);
  const float fallback = DefaultShearParameter(settings, powerLaw);
  // Either list replaces the previous values completely, so exponents and roughness lengths cannot
  // be mixed in one table.
  m_afValues = powerLaw ? unit.GetPowerLawExponents(fallback) : unit.GetRoughnessLengths(fallback);
  SetState(0);
  return true;
}

bool CVizadivaShearParameterByHour::ComputeShearParameters(const CDataFrame& frame,
                                                           const CVizadivaSettingsWindShear& settings, bool powerLaw,
                                                           const ProgressReceiver& receiver) {
  CVizadivaWindShearProfileByHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.GenerateFromSettings(frame, settings);
  const float fallback = DefaultShearParameter(settings, powerLaw);
  // The fallback serves both the divisions without a fit and any hours beyond the end of the list.
  m_afValues = ToArray<kHours>(powerLaw ? unit.GetPowerLawExponents(fallback) : unit.GetRoughnessLengths(fallback),
                               fallback);
  SetState(0);
  return true;
}

bool CVizadivaShearParameterByMonthAndHour::ComputeShearParameters(const CDataFrame& frame,
                                                                   const CVizadivaSettingsWindShear& settings,
                                                                   bool powerLaw, const ProgressReceiver& receiver) {
  CVizadivaWindShearProfileByMonthAndHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  const float fallback = DefaultShearParameter(settings, powerLaw);
  Rows rows;
  for (std::size_t m = 0; m < kMonths; ++m) {
    // This breakdown numbers its months from 1 while the rows start at 0, so row 0 asks for month
    // 1 and row 11 for month 12. Without the shift each row would get the wrong month.
    const auto month = static_cast<std::int64_t>(m) + 1;
    rows[m] = ToArray<kHours>(powerLaw ? unit.GetPowerLawExponentsByHour(month, fallback)
                                       : unit.GetRoughnessLengthsByHour(month, fallback),
                              fallback);
  }
  return SetValues(rows);
}

bool CVizadivaShearParameterBySectorAndMonth::ComputeShearParameters(const CDataFrame& frame,
                                                                     const CVizadivaSettingsWindShear& settings,
                                                                     bool powerLaw, const ProgressReceiver& receiver) {
  // A foreign direction column ends the computation before any list is built, so the monthly
  // sector tables keep what they had.
  if (!IsSectorColumnOfFrame(frame, settings.m_kWDColumn)) {
    return false;
  }
  CVizadivaWindShearProfileBySectorAndMonth unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  const float fallback = DefaultShearParameter(settings, powerLaw);
  std::vector<std::vector<float>> lists;
  // The sector count comes from the breakdown's division by sector alone, and each sector is then
  // asked for its months.
  for (std::size_t s = 0; s < unit.m_BySector.m_aSectorProfiles.size(); ++s) {
    lists.push_back(powerLaw ? unit.GetPowerLawExponentsByMonth(s, fallback)
                             : unit.GetRoughnessLengthsByMonth(s, fallback));
  }
  // Called once with all sectors, after the loop, so the table never holds a mixture of old and
  // new sectors.
  SetValues(lists);
  return true;
}

bool CVizadivaShearParameterBySectorAndHour::ComputeShearParameters(const CDataFrame& frame,
                                                                    const CVizadivaSettingsWindShear& settings,
                                                                    bool powerLaw, const ProgressReceiver& receiver) {
  if (!IsSectorColumnOfFrame(frame, settings.m_kWDColumn)) {
    return false;
  }
  CVizadivaWindShearProfileBySectorAndHour unit;
  unit.SetCallbackReceiver(receiver);
  unit.Generate(frame, settings);
  const float fallback = DefaultShearParameter(settings, powerLaw);
  std::vector<std::vector<float>> lists;
  // Here the sector profiles belong directly to the breakdown. Each one adds a list of hourly
  // values, with the sector as the outer index.
  for (std::size_t s = 0; s < unit.m_aSectorProfiles.size(); ++s) {
    lists.push_back(powerLaw ? unit.GetPowerLawExponentsByHour(s, fallback)
                             : unit.GetRoughnessLengthsByHour(s, fallback));
  }
  SetValues(lists);
  return true;
}

}  // namespace aeolyx_engine_lib
