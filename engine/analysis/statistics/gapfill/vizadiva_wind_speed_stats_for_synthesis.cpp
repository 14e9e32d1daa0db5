/*
 * Computes the monthly and hour-of-day figures of one mean horizontal wind speed column. Generate
 * clears the earlier figures, checks the column, then narrows the settings' filter to each month
 * and, within it, to each hour. Each narrowing gathers its values anew through GetFilteredValues,
 * and the results stay in the members until the next call.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"

#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/recovery/data_recovery.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numerical_methods.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {


// The key's values at its steps that pass the filter, on their grid.
std::vector<float> GetFilteredValues(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {key}, filter, receiver);
  // Resampling onto the chain makes the values match the steps that passed the filter; a null
  // column gives an empty vector, which Generate treats like a month without values.
  const CDataColumn* column = workbook.GetResampledDataColumn(key, chain, receiver);
  return column != nullptr ? column->GetValues(chain, false) : std::vector<float>();
}

}  // namespace

CVizadivaWindSpeedStatsForSynthesis::~CVizadivaWindSpeedStatsForSynthesis() = default;

// The division truncates: ten-minute steps give 6, and 630-second steps give 3600 / 630 = 5. A
// result of 0 tells Generate to compute no autocorrelation.
std::size_t CVizadivaWindSpeedStatsForSynthesis::GetHourLag(std::int64_t stepMicroseconds) {
  return stepMicroseconds > 0 && stepMicroseconds < kMicrosecondsPerHour
             ? static_cast<std::size_t>(kMicrosecondsPerHour / stepMicroseconds)
             : 0;
}

bool CVizadivaWindSpeedStatsForSynthesis::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  // Clearing comes before the checks, so a refused column does not leave the figures of the
  // previous one behind.
  for (auto& month : m_aaHourlyStats) {
    month.fill(CStatsBasic());
  }
  m_afWeibullK.fill(0.0f);
  m_afAutocorrelation.fill(0.0f);
  m_aiValueCount.fill(0);
  m_sLabel.clear();

  const TriKey& key = settings.m_kValueColumn;
  const CDataColumn* column = workbook.GetDataColumn(key);
  if (column == nullptr || column->GetMeasurementType() != EMeasurementType::HWS ||
      column->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return false;
  }
  m_sLabel = column->GetLabel(false);
  m_iUnitsID = column->GetUnits().m_iUnits;
  m_sUnitsText = column->GetUnits().m_sUnits;

  const CDataFrame* frame = FindFrameOfKey(workbook, key);
  if (frame == nullptr) {
    return false;
  }
  const std::int32_t method = frame->GetMetadata().m_eWeibullFitAlgorithm;
  const std::size_t lag = GetHourLag(frame->GetTimeStep());
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();

  for (std::size_t m = 0; m < kMonths; ++m) {
    // Each month starts from a fresh copy of the settings' filter. The criterion counts months
    // from 1, the arrays from 0, so m = 0 selects January.
    CFilterCriteria month(settings.m_FilterCriteria);
    month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    const std::vector<float> values = GetFilteredValues(workbook, key, month, receiver);
    m_afWeibullK[m] = CWeibullDistribution::Fit(values, method).m_fK;
    if (values.empty()) {
      m_afAutocorrelation[m] = MissingValue;
    } else {
      // The lag counts positions in the gathered values, not elapsed time. A constant speed gives
      // 1 on ten-minute steps and 0 on hourly ones, where the lag is 0.
      m_afAutocorrelation[m] = lag > 0 ? utilities::GetAutocorrelation(values, lag) : 0.0f;
    }
    m_aiValueCount[m] = values.size();
    for (std::size_t h = 0; h < kHours; ++h) {
      // Copying the month's filter keeps both conditions in force, and hours need no shift as they
      // run from 0 to 23. Two full January days of ten-minute steps give 2 x 6 = 12 values per
      // hour.
      CFilterCriteria hour(month);
      hour.GetTimeCriterionForChange().SetHour(static_cast<std::int64_t>(h));
      m_aaHourlyStats[m][h].Calculate(GetFilteredValues(workbook, key, hour, receiver), false);
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
