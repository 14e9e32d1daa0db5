/*
 * Works out scaled figures from the predicted statistics alone, without going back to the data
 * series. MakeScalePredictedResults copies the speed and the temperature figures and puts each
 * through ScaleQuantity, which applies one pair throughout or a pair per month. Temperatures enter
 * in kelvin and are converted back at the end.
 */
#include "engine/editing/modifications/longterm/scale_predicted_results.h"

#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace aeolyx_engine_lib {

namespace {

// The scale comes first: with 1.5 and 0.5 a mean of 6 becomes 9.5, where the other order would
// give 9.75.
void Apply(CStatsDataColumn& stats, const SScaleOffset& pair) {
  stats.Scale(pair.m_fScale);
  stats.Offset(pair.m_fOffset);
}

void ScaleQuantity(CStatsDataColumn& stats, CVizadivaSingleMonthlyProfile& profile,
                   const CColumnTypeScaleSettings& settings) {
  if (!settings.m_bScale) {
    return;
  }
  const CModSettingsApplyScaleAndOffset& factors = settings.m_scaleAndOffset;
  if (factors.m_iVariationMode == CModSettingsApplyScaleAndOffset::CONSTANT) {
    Apply(stats, factors.m_constant);
    for (CStatsDataColumn& month : profile.m_aMonths) {
      Apply(month, factors.m_constant);
    }
  } else if (factors.m_iVariationMode == CModSettingsApplyScaleAndOffset::BY_MONTH &&
             settings.HasTwelveMonthlyPairs()) {
    for (std::size_t m = 0; m < profile.m_aMonths.size(); ++m) {
      Apply(profile.m_aMonths[m], factors.m_aByMonth[m]);
    }
    // Twelve different pairs have no single counterpart for the overall figures, so the means are
    // taken from the months, which must be scaled by now.
    stats.m_fMean = profile.GetMeanOfMonthlyMeans(GetUserPreferences().GetMoMMUseFractionalCompletenessFactors());
    stats.m_fMoMMWithCFs = profile.GetMeanOfMonthlyMeans(true);
    stats.m_fMoMMSansCFs = profile.GetMeanOfMonthlyMeans(false);
  }
}

}  // namespace

CDataFrameScalePredictedResults::~CDataFrameScalePredictedResults() = default;

CDataFrameScalePredictedResults MakeScalePredictedResults(const CDataFrameStats& predicted,
                                                          const CDatasetScaleSettings& settings) {
  CDataFrameScalePredictedResults results;
  results.m_speedStats = predicted.m_speedStats;
  results.m_speedMonthly = predicted.m_speedMonthly;
  ScaleQuantity(results.m_speedStats, results.m_speedMonthly, settings.m_speed);
  // The modification scales temperatures in kelvin.
  results.m_temperatureStats = predicted.m_temperatureStatsKelvin;
  results.m_temperatureMonthly = predicted.m_temperatureMonthlyKelvin;
  // The unit matters to the result: a scale of 1.1 turns 10 degrees Celsius, 283.15 K, into
  // 311.465 K or about 38.3 degrees, not 11.
  ScaleQuantity(results.m_temperatureStats, results.m_temperatureMonthly, settings.m_temperature);
  // Read from the predicted statistics because the copies above are in kelvin.
  const std::int32_t units = predicted.m_temperatureStats.m_iUnits;
  results.m_temperatureStats.ConvertToUnits(units);
  results.m_temperatureMonthly.ConvertUnits(units);
  results.m_temperatureMonthly.m_iUnits = units;
  results.m_temperatureMonthly.m_sUnitsLabel = predicted.m_temperatureStats.m_sUnits;
  return results;
}

}  // namespace aeolyx_engine_lib
