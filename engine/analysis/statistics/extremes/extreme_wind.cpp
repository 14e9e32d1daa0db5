/*
 * Runs the extreme-wind analysis of one speed column and reuses the results while the settings,
 * the workbook's data stamp and the dirty flag allow it. Generate finds the column, fills the
 * speed and gust statistics, picks one of the two as the parent and hands it to the three
 * estimation methods, whose speeds FillResults turns into rows in m/s. The helpers read the stored
 * settings, so these are set before any helper runs, while the stamp and the dirty flag come last.
 * The storm-threshold search is a separate step that reads the settings and parent statistics of
 * the last run and changes nothing in the object.
 */
#include "engine/analysis/statistics/extremes/extreme_wind.h"

#include <cmath>
#include <limits>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/extremes/extreme_wind_values.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/numbers/numerical_methods.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Below zero, so that a calm record whose largest value is 0 still yields a peak under the strict
// comparison in FindPeak.
constexpr float kPeakStart = -1.0f;
constexpr int kMostWidenings = 5;
// In m/s, and finer than the one decimal to which the proposed threshold is rounded.
constexpr float kExtremeWindRootTolerance = 0.01f;

// A speed in m/s; unchanged when its units do not convert.
float ToMetresPerSecond(float value, std::int32_t units) {
  const float converted = utilities::ConvertUnitsOfValue(value, units, ToCode(EUnit::METRES_PER_SECOND));
  return std::isnan(converted) ? value : converted;
}

// The key's values at the steps the filter passes for it, read on the
// filtered chain's grid.
SValuesOnChain GetFilteredValues(const CWorkbook& workbook, const CDataColumn& column, const CFilterCriteria& filter,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, CSegmentChain& chain) {
  // The chain goes back to the caller along with the values, because FindPeak needs it to turn a
  // position into a time and to read the direction at the same steps.
  chain = GetFilteredSegmentChainForKeys(workbook, {column.GetTriKey()}, filter, receiver);
  const CDataColumn* onChain = FindColumnOnGrid(column, chain, receiver);
  return onChain != nullptr ? SValuesOnChain(*onChain, chain) : SValuesOnChain();
}

}  // namespace

// No settings are stored yet, so HoldsResultsFor is false and the first Generate makes a full run.
CVizadivaExtremeWind::CVizadivaExtremeWind() {
  m_statsSpeed.Reset();
  m_statsGusts.Reset();
  m_statsParent.Reset();
  m_results.Clear();
}

CVizadivaExtremeWind::~CVizadivaExtremeWind() = default;

bool CVizadivaExtremeWind::HoldsResultsFor(const CWorkbook& workbook,
                                           const CVizadivaSettingsExtremeWind& settings) const {
  // The settings are dereferenced only once they are known to exist.
  return m_pSettings.has_value() && !IsDirty() && *m_pSettings == settings &&
         m_anDataStamp == CWorkbookQuery(&workbook).GetDataStamp();
}

bool CVizadivaExtremeWind::Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings) {
  if (HoldsResultsFor(workbook, settings)) {
    return true;
  }
  // Taken before the run: a change made while it runs is seen by the next.
  std::vector<std::int64_t> stamp = CWorkbookQuery(&workbook).GetDataStamp();
  const CFilterCriteria& filter = settings.m_filterCriteria;
  const CDataColumn* column = FindColumnOfKeyRevision(workbook, settings.m_kSpeedColumn);
  // Two columns are in play: the speed statistics come from the one on the filter's grid, while
  // the units, the peak search and the link to the gusts start from the keyed column.
  const CDataColumn* serving = column != nullptr ? FindColumnOnFilterGrid(*column, filter, GetReceiver()) : nullptr;
  if (serving == nullptr) {
    // This also drops the settings, so the next call looks for the column again and cannot return
    // early with old figures.
    ClearResults();
    return false;
  }
  m_iUnits = column->GetUnits().m_iUnits;
  m_sUnitsLabel = column->GetUnitsText();
  // FindPeak, FitGusts and FillResults dereference these settings, so they must be stored before
  // the calls below.
  m_pSettings = settings;

  // Cleared here because FitGusts returns early without a linked gust column, which would
  // otherwise leave the last run's fit and count in place.
  m_statsGusts.Reset();
  // A copy of the cached statistics, so the conversion to m/s changes this object's figures and
  // not those in the cache.
  m_statsSpeed = *GetCachedStats(serving->GetCache(), filter, true, GetReceiver());
  m_statsSpeed.ConvertToUnits(ToCode(EUnit::METRES_PER_SECOND));
  FindPeak(workbook, *column);
  FitGusts(workbook, *column);
  // In gusts mode the parent carries just the Weibull fit and the count set by FitGusts; its other
  // figures are as Reset left them.
  m_statsParent = settings.m_eMode == CVizadivaModeBase::GUSTS ? m_statsGusts : m_statsSpeed;

  // A method that cannot run shows no row: its last run's fit belongs to
  // other settings.
  if (!m_pm.Generate(workbook, settings, m_statsParent)) {
    m_pm = CVizadivaExtremeWindPM();
  }
  if (!m_mis.Generate(workbook, settings, m_statsParent)) {
    m_mis.Reset();
  }
  // The return value is not used: in gusts mode the call returns false but has set its k and mean
  // to 0, which FillResults then reads.
  m_ewts.Generate(workbook, settings, m_statsParent);
  FillResults(*column);
  m_anDataStamp = std::move(stamp);
  SetDirty(false);
  return true;
}

void CVizadivaExtremeWind::ClearResults() {
  m_pSettings.reset();
  m_iUnits = 0;
  m_sUnitsLabel.clear();
  m_statsSpeed.Reset();
  m_statsGusts.Reset();
  m_statsParent.Reset();
  m_fPeakSpeed = kPeakStart;
  m_fPeakDirection = 0.0f;
  m_drPeakInterval = CDateRange();
  m_pm = CVizadivaExtremeWindPM();
  m_mis.Reset();
  m_ewts.Reset();
  m_results.Clear();
  m_anDataStamp.clear();
}

// Scans the filtered values in the column's own units and converts the largest one at the end. The
// position found serves twice: through m_aiSteps it gives the time step, and directly it indexes
// the direction values read on the same chain.
void CVizadivaExtremeWind::FindPeak(const CWorkbook& workbook, const CDataColumn& column) {
  CSegmentChain chain;
  const SValuesOnChain run = GetFilteredValues(workbook, column, m_pSettings->m_filterCriteria, GetReceiver(), chain);
  float maximum = kPeakStart;
  std::size_t position = 0;
  bool found = false;
  for (std::size_t i = 0; i < run.m_afValues.size(); ++i) {
    // The strict comparison keeps the first of equal peaks: for 12, 15, 15 the position is 1.
    if (run.m_afValues[i] != MissingValue && run.m_afValues[i] > maximum) {
      maximum = run.m_afValues[i];
      position = i;
      found = true;
    }
  }
  m_fPeakSpeed = -1.0f;
  m_fPeakDirection = 0.0f;
  if (!found) {
    return;
  }
  const std::int64_t step = run.m_aiSteps[position];
  // The peak spans one step of the chain's grid, from its own time stamp to that of the next step.
  m_drPeakInterval = CDateRange(date_time_functions::GetTimeStamp(chain, step, 0),
                                date_time_functions::GetTimeStamp(chain, step + 1, 0));
  m_fPeakSpeed = ToMetresPerSecond(maximum, column.GetUnits().m_iUnits);
  // Stays the missing marker when the frame has no direction column or its values end before the
  // position.
  m_fPeakDirection = MissingValue;
  const CDataColumn* onChain = FindColumnOnGrid(column, chain, GetReceiver());
  const CDataFrame* frame = onChain != nullptr ? onChain->GetDataFrame() : nullptr;
  const CDataColumn* direction =
      frame != nullptr ? CDataFrameQuery(frame).GetPrimaryColumn(ToCode(EMeasurementType::WD)) : nullptr;
  if (direction != nullptr) {
    // The same chain, so entry by entry the same steps as the speeds.
    const std::vector<float> directions = direction->GetValues(chain, true);
    if (position < directions.size()) {
      m_fPeakDirection = directions[position];
    }
  }
}

void CVizadivaExtremeWind::FitGusts(const CWorkbook& workbook, const CDataColumn& column) {
  const CDataColumn* gusts = column.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX));
  if (gusts == nullptr || column.GetDataFrame() == nullptr) {
    return;
  }
  CSegmentChain chain;
  const SValuesOnChain run = GetFilteredValues(workbook, *gusts, m_pSettings->m_filterCriteria, GetReceiver(), chain);
  std::vector<float> values;
  values.reserve(run.m_afValues.size());
  for (const float value : run.m_afValues) {
    if (value != MissingValue) {
      values.push_back(value);
    }
  }
  CWeibullDistribution fit =
      CWeibullDistribution::Fit(values, column.GetDataFrame()->GetMetadata().m_eWeibullFitAlgorithm);
  // The fit is in the gust column's own units. Changing a speed unit only scales the values, so
  // converting A is enough and k stays: an A of 20 knots becomes about 10.29 m/s.
  fit.m_fA = ToMetresPerSecond(fit.m_fA, gusts->GetUnits().m_iUnits);
  m_statsGusts.m_Weibull = fit;
  // Readers tell a fitted gust column from none by its count.
  m_statsGusts.m_nCount = values.size();
}

void CVizadivaExtremeWind::FillResults(const CDataColumn& column) {
  m_results.Clear();
  if (m_pSettings->m_eMode == CVizadivaModeBase::GUSTS) {
    m_results.m_eLabelKind = CVizadivaExtremeWindResults::EXTREME_GUST;
  }
  // Every row in m/s: the fits work on the column's own values.
  const std::int32_t units = column.GetUnits().m_iUnits;
  if (m_pm.m_fit.IsFitted()) {
    m_results.AddResult("Periodic Maxima",
                        ToMetresPerSecond(m_pm.m_fit.GetSpeedForReturnPeriod(kReturnPeriodYears), units));
  }
  if (m_mis.m_fit.IsFitted()) {
    m_results.AddResult("Method of Independent Storms",
                        ToMetresPerSecond(m_mis.m_fit.GetSpeedForReturnPeriod(kReturnPeriodYears), units));
  }
  // Unlike the two fitted methods, the three EWTS rows are added on every run. In gusts mode k is
  // 0, where the ratios are not a number, and so are the speeds.
  const float k = m_ewts.m_fWeibullK;
  // Of no speed no mean to scale: no speed found, where 0 would read as one.
  const float mean = m_statsParent.m_nCount > 0 ? m_ewts.m_fMeanSpeed : std::numeric_limits<float>::quiet_NaN();
  m_results.AddResult("EWTS II (Exact)", static_cast<float>(CVizadivaExtremeWindEWTS::RatioExact(k)) * mean);
  m_results.AddResult("EWTS II (Gumbel)", static_cast<float>(CVizadivaExtremeWindEWTS::RatioGumbel(k)) * mean);
  m_results.AddResult("EWTS II (Davenport)", static_cast<float>(CVizadivaExtremeWindEWTS::RatioDavenport(k)) * mean);

  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  m_nDecimalsSpeed = preferences.GetDecimalsHWS();
  m_nDecimalsDirection = preferences.GetDecimalsWindDirection();
  m_results.m_nDecimals = m_nDecimalsSpeed;
}

// Brackets the wanted rate between a lower threshold with more than twenty storms a year and an
// upper one with fewer, then closes in by Brent's method. Before any successful run the proposal
// comes back as NO_SETTINGS with a threshold of -1.
SStormThresholdProposal CVizadivaExtremeWind::FindRecommendedStormThreshold(const CWorkbook& workbook) const {
  SStormThresholdProposal proposal;
  if (!m_pSettings.has_value()) {
    return proposal;
  }
  // The search owns its optimizer: the root finder reaches it through the
  // closure, so searches on other threads never share one.
  const CStormThresholdOptimizer optimizer(workbook, *m_pSettings, m_statsParent);
  const float mean = m_statsParent.m_fMean;
  const float largest = m_statsParent.m_fMax;
  // With a mean of 7 and a largest speed of 27 m/s the search starts between 12 and 20 m/s.
  float lower = mean + 0.25f * (largest - mean);
  float upper = mean + 0.65f * (largest - mean);
  float lowerRate = optimizer.GetStormsPerYear(lower);
  float upperRate = optimizer.GetStormsPerYear(upper);

  // Raise the upper end towards the largest speed until it gives fewer
  // storms, as long as each raise lowers the rate.
  bool lowered = true;
  // A rate of exactly twenty also moves the end on, here and in the loop below, so that neither
  // end of the bracket sits on the root.
  for (int raises = 0; upperRate >= kStormsPerYear; ++raises) {
    if (!lowered || raises == kMostWidenings) {
      proposal.m_eStatus = SStormThresholdProposal::TOO_MANY_STORMS;
      return proposal;
    }
    // Halves the distance left, so the end approaches the largest speed without passing it: with a
    // largest speed of 27 it goes from 20 to 23.5, 25.25 and 26.125.
    upper += (largest - upper) * 0.5f;
    const float previous = upperRate;
    upperRate = optimizer.GetStormsPerYear(upper);
    lowered = upperRate < previous;
  }
  // Lower the lower end until it gives more storms: a lower threshold
  // takes in more of the record.
  bool raised = true;
  for (int moves = 0; lowerRate <= kStormsPerYear; ++moves) {
    if (!raised || moves == kMostWidenings) {
      proposal.m_eStatus = SStormThresholdProposal::TOO_FEW_STORMS;
      return proposal;
    }
    // Five moves take a lower end of 12 to about 7.09; if the rate is still not above twenty
    // there, the search gives up.
    lower *= 0.9f;
    const float previous = lowerRate;
    lowerRate = optimizer.GetStormsPerYear(lower);
    raised = lowerRate > previous;
  }

  // After both loops the function is positive at the lower end and negative at the upper one, the
  // change of sign that Brent's method needs.
  const float root = utilities::FindRootBrent(
      [&optimizer](float threshold) { return optimizer.GetStormsPerYear(threshold) - kStormsPerYear; }, lower, upper,
      kExtremeWindRootTolerance);
  proposal.m_eStatus = SStormThresholdProposal::FOUND;
  // The rate at the rounded threshold can differ a little from twenty: a root of 12.34 is proposed
  // as 12.3.
  proposal.m_fThreshold = static_cast<float>(utilities::RoundToDecimals(root, 1));
  return proposal;
}

}  // namespace aeolyx_engine_lib
