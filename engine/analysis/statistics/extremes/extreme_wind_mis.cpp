/*
 * Groups the steps of a wind speed column at or above a threshold into storms and fits a Gumbel
 * distribution to the storm peaks. Generate picks the column, filters it, merges nearby runs and
 * stores the storms, the analysed grid and the fit in members. The getters only read those
 * members, so they describe the last Generate that succeeded. The optimizer runs Generate on a
 * temporary unit with a trial threshold and turns the storm count into a yearly rate.
 */
#include "engine/analysis/statistics/extremes/extreme_wind_mis.h"

#include <cmath>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/analysis/statistics/extremes/extreme_wind_values.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kDaysPerYear = 365.24f;
constexpr float kSecondsPerHour = 3600.0f;

// A grid needs a valid reference date and a positive time step before its days can be counted.
bool HasGrid(const ITimeContext& grid) { return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() >= 1; }

}  // namespace

CVizadivaExtremeWindMIS::CStorm::~CStorm() = default;

CVizadivaExtremeWindMIS::~CVizadivaExtremeWindMIS() = default;

bool CVizadivaExtremeWindMIS::Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings,
                                       const CStatsDataColumn& parent) {
  const CDataColumn* chosen = FindColumnOfKeyRevision(workbook, settings.m_kSpeedColumn);
  if (chosen == nullptr) {
    return false;
  }
  const CDataColumn* analysed = chosen;
  if (settings.m_eMode == CVizadivaModeBase::GUSTS) {
    analysed = chosen->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX));
    if (analysed == nullptr) {
      return false;
    }
  }
  const CVizadivaSettingsExtremeWindMIS& own = settings.m_settingsMIS;
  const TriKey key = analysed->GetTriKey();
  CFilterCriteria filter(settings.m_filterCriteria);
  // The criterion goes on a copy of the settings' filter and is keyed to the analysed column, so
  // in gusts mode the gusts are tested, not the mean speeds. A threshold of 20 m/s becomes 72 for
  // a column in km/h.
  filter.AddDataCriterionAtLeast(key, utilities::ConvertUnitsOfValue(own.m_fStormThreshold,
                                                                      ToCode(EUnit::METRES_PER_SECOND),
                                                                      analysed->GetUnits().m_iUnits));
  const CDataColumn* onFilterGrid = FindColumnOnFilterGrid(*analysed, filter, GetReceiver());
  if (onFilterGrid == nullptr) {
    return false;
  }
  const CDataFrame& onGrid = *onFilterGrid->GetDataFrame();
  // This is the first member written; every failing return lies above it, which is what keeps the
  // earlier results intact.
  m_timeSeries = CSmartSegment(onGrid, filter.GetDateRange(onGrid));

  // Each storm's figures are a slice of the values along the one filtered
  // chain: its segments are the runs at or above the threshold.
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {key}, filter, GetReceiver());
  const CDataColumn* column = FindColumnOnGrid(*analysed, chain, GetReceiver());
  const SValuesOnChain run = column != nullptr ? SValuesOnChain(*column, chain) : SValuesOnChain();
  const std::vector<CSegment>& segments = chain.GetSegments();
  const std::int64_t stepSeconds =
      std::llround(static_cast<double>(chain.GetTimeStep()) / static_cast<double>(kMicrosecondsPerSecond));
  // Whole seconds, to compare with the step length: 48 hours give 172800.
  const auto separation = static_cast<std::int64_t>(own.m_fMergeSeparationHours * kSecondsPerHour);
  m_aStorms.clear();
  m_aStorms.reserve(segments.size());
  std::size_t position = 0;
  for (std::size_t i = 0; i < segments.size();) {
    std::size_t last = i;
    // The gap is measured from the end of the latest run taken in, not from the storm's start, so
    // a chain of close runs can grow into one long storm. With ten-minute steps and 48 hours, 287
    // steps between runs are 172200 s and merge; 288 are exactly 172800 s and do not.
    while (last + 1 < segments.size() &&
           stepSeconds * (segments[last + 1].m_iFirst - segments[last].m_iLast - 1) < separation) {
      ++last;
    }
    const std::size_t first = position;
    // The run holds values of the chain's steps alone, so position advances by the lengths of the
    // segments and skips the gaps. Merged runs of 6 and 3 steps take the slice from 0 up to 9, and
    // the next storm starts at 9.
    for (std::size_t k = i; k <= last; ++k) {
      position += static_cast<std::size_t>(segments[k].GetNumberOfTimeSteps());
    }
    CStorm& storm = m_aStorms.emplace_back();
    // The end is the start of the step after the last one: steps 1000 to 1005 end where step 1006
    // begins.
    storm.m_drRange = CDateRange(date_time_functions::GetTimeStamp(chain, segments[i].m_iFirst, 0),
                                 date_time_functions::GetTimeStamp(chain, segments[last].m_iLast + 1, 0));
    DescribeExtremeValues(run, first, position, storm.m_stats, storm.m_dtPeak);
    storm.m_stats.m_iUnits = analysed->GetUnits().m_iUnits;
    storm.m_stats.m_sUnits = analysed->GetUnitsText();
    // A storm without a counted value stays in the list but gives no peak to the fit.
    storm.m_bValid = storm.m_stats.m_nCount > 0;
    i = last + 1;
  }

  std::vector<float> peaks;
  for (const CStorm& storm : m_aStorms) {
    if (storm.m_bValid) {
      peaks.push_back(storm.m_stats.m_fMax);
    }
  }
  CVizadivaSettingsGumbelFit fitSettings;
  fitSettings.m_eMethod = own.m_eGumbelFitMethod;
  fitSettings.m_fExponent = own.GetExponent(parent.m_Weibull.m_fK);
  // The record length is read from m_timeSeries, so that member must be set before the fit.
  m_fit.Fit(peaks, fitSettings, GetRecordLengthInYears(), chosen->GetUnitsText(), chosen->GetUnits().m_iUnits,
            GetUserPreferences().GetDecimalsHWS());
  return true;
}

// Clears storms, grid and fit together, because the peak times are placed on m_timeSeries and
// belong to that grid.
void CVizadivaExtremeWindMIS::Reset() {
  m_aStorms.clear();
  m_timeSeries = CSmartSegment();
  m_fit.Reset();
}

float CVizadivaExtremeWindMIS::GetRecordLengthInYears() const {
  if (!HasGrid(m_timeSeries)) {
    return 0.0f;
  }
  // For example, 1095 days give about 2.998 years, not 3.
  return static_cast<float>(date_time_functions::GetNumberOfDays(m_timeSeries)) / kDaysPerYear;
}

CSegmentChain CVizadivaExtremeWindMIS::GetStormPeakSegmentChain() const {
  std::vector<SDateTime> times;
  for (const CStorm& storm : m_aStorms) {
    if (storm.m_bValid) {
      times.push_back(storm.m_dtPeak);
    }
  }
  return GetChainOfTimes(m_timeSeries, times);
}

// A merged storm gives one range, which also spans the gaps between its runs.
std::vector<CDateRange> CVizadivaExtremeWindMIS::GetStormDateRanges() const {
  std::vector<CDateRange> ranges;
  for (const CStorm& storm : m_aStorms) {
    if (storm.m_bValid) {
      ranges.push_back(storm.m_drRange);
    }
  }
  return ranges;
}

CStormThresholdOptimizer::~CStormThresholdOptimizer() = default;

float CStormThresholdOptimizer::GetStormsPerYear(float threshold) const {
  CVizadivaExtremeWindMIS unit;
  CVizadivaSettingsExtremeWind settings(m_settings);
  if (!AreExtremeWindSettingsValuesEqual(settings.m_settingsMIS.m_fStormThreshold, threshold)) {
    settings.m_settingsMIS.m_fStormThreshold = threshold;
  }
  unit.Generate(m_workbook, settings, m_parent);
  const float years = unit.GetRecordLengthInYears();
  // A failed Generate leaves the new unit without storms, so the rate is then 0 as well. 120
  // storms in 1095 days give about 40.03 a year.
  return years > 0.0f ? static_cast<float>(unit.m_aStorms.size()) / years : 0.0f;
}

}  // namespace aeolyx_engine_lib
