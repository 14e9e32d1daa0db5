/*
 * Chooses which statistics and coverage of a period the tables of means show, and how a
 * measurement type's means are presented. The choice between the scalar and the directional set
 * depends on the unit's type alone, so the periods of one unit all read from the same set.
 */
#include "grids/formatters/period_means_reading.h"

#include <algorithm>
#include <array>

#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/grid_formatter.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// The size must match the number of entries: a larger one would add zero-valued entries, and
// IsNormalizedType would then match type code 0 by accident.
constexpr std::array<EMeasurementType, 14> kNormalizedTypes = {
    EMeasurementType::QUALITY, EMeasurementType::HWS,         EMeasurementType::PRES,  EMeasurementType::RH,
    EMeasurementType::WTO,     EMeasurementType::TI,          EMeasurementType::AIR_DENSITY,
    EMeasurementType::GHI,     EMeasurementType::DHI,         EMeasurementType::DNI,   EMeasurementType::BATTV,
    EMeasurementType::WPD,     EMeasurementType::RAINFALL,    EMeasurementType::EWAD};

bool IsDirection(const aeolyx_engine_lib::CVizadivaPeriodStats& unit) {
  return unit.m_eMeasurementType == ToCode(EMeasurementType::WD);
}

}  // namespace

// The result refers into the given period, so it must not be kept longer than that period.
const aeolyx_engine_lib::CStatsDataColumn& GetShownStats(
    const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
    const aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject& period) {
  return IsDirection(unit) ? period.m_StatsDirectional : period.m_Stats;
}

float GetShownCoverage(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                       const aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject& period) {
  return IsDirection(unit) ? period.m_fDataCoverageDirectional : period.m_fDataCoverage;
}

QString GetShownCoverageText(const aeolyx_engine_lib::CVizadivaPeriodStats& unit,
                             const aeolyx_engine_lib::CVizadivaPeriodStats::CVizadivaStatisticsObject& period,
                             int decimals) {
  // Coverage and possible steps come from the same set; mixing the two could blank a direction's
  // coverage, or show it, on the strength of the other set's steps.
  return GetCountedNumberText(GetShownCoverage(unit, period), GetShownStats(unit, period).m_nPossibleTimeSteps,
                              decimals);
}

bool IsNormalizedType(std::int32_t type) {
  return std::ranges::any_of(kNormalizedTypes, [type](EMeasurementType normalized) { return ToCode(normalized) == type; });
}

int GetMeanDecimals(std::int32_t type) {
  return aeolyx_engine_lib::GetDomainPreferences().GetPreferredDecimals(
      {type, ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)});
}

}  // namespace ui
