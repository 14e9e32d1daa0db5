/*
 * Cuts the analysed range into periods of whole calendar months, takes the largest value of each
 * and fits a Gumbel distribution to those of the periods with enough data. Generate first stores
 * the month count and the analysed grid, from which the period helpers derive each period's months
 * and dates. It then filters, describes and judges one period at a time. The fit and the getters
 * work on the resulting period list.
 */
#include "engine/analysis/statistics/extremes/extreme_wind_pm.h"

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/analysis/statistics/extremes/extreme_wind_values.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The month that lies `months` after the year and month (1..12).
CYearMonth AddMonths(const CYearMonth& start, std::int64_t months) {
  // Counting from month 1 needs the shift by one on both sides of the division, or December would
  // fall into the next year. March plus 11 months gives n = 14, so 13 / 12 adds one year and 13 %
  // 12 + 1 is February. The sum n must be at least 1, as the division truncates towards zero.
  const std::int64_t n = start.m_iMonthOneIndexed + months;
  return CYearMonth(start.m_iYear + (n - 1) / 12, (n - 1) % 12 + 1);
}

// The zone of the periods: that of the first dataset's frame.
SDateTime GetPeriodZone(const CWorkbook& workbook) {
  const CDataset* first = workbook.GetFirstDataset();
  return first != nullptr && first->m_pDataFrame != nullptr ? first->m_pDataFrame->GetReferenceDate() : SDateTime();
}

}  // namespace

CVizadivaExtremeWindPM::CPeriod::~CPeriod() = default;

CVizadivaExtremeWindPM::~CVizadivaExtremeWindPM() = default;

bool CVizadivaExtremeWindPM::Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings,
                                      const CStatsDataColumn& parent) {
  const CVizadivaSettingsExtremeWindPM& own = settings.m_settingsPM;
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  m_fMinDataCoverage = own.m_nMonthsPerPeriod <= 1 ? preferences.GetDownsampleMinDataCoverage1Month()
                                                   : preferences.GetDownsampleMinDataCoverageGreaterThan1Month();

  const CDataColumn* chosen = FindColumnOfKeyRevision(workbook, settings.m_kSpeedColumn);
  if (chosen == nullptr) {
    return false;
  }
  const CDataColumn* analysed = chosen;
  if (settings.m_eMode == CVizadivaModeBase::GUSTS) {
    const CDataColumn* gusts = chosen->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX));
    // Without a linked maximum column the chosen speeds are analysed instead; the storm method
    // returns false in that case.
    analysed = gusts != nullptr ? gusts : chosen;
  }
  const CDataColumn* column = FindColumnOnFilterGrid(*analysed, settings.m_filterCriteria, GetReceiver());
  // A month count of 0 has to be refused here, as the number of periods is found by dividing by
  // it.
  if (own.m_nMonthsPerPeriod == 0 || column == nullptr) {
    return false;
  }
  const CDataFrame* onGrid = column->GetDataFrame();

  CFilterCriteria filter(settings.m_filterCriteria);
  // Read before the loop, which overwrites the date range of this filter copy for each period.
  const CDateRange analysedRange = filter.GetDateRange(*onGrid);
  // The month count and the grid must be set before the loop, because GetPeriodDateRange and
  // GetPeriodMonths read both.
  m_nMonthsPerPeriod = own.m_nMonthsPerPeriod;
  m_timeSeries = CSmartSegment(*onGrid, analysedRange);
  // Only full periods count: 26 months in periods of 12 give 2, and 8 months give none. The clamp
  // keeps a negative month count from turning into a huge unsigned size.
  const auto periods = static_cast<std::size_t>(
      std::max<std::int64_t>(0, date_time_functions::GetNumberOfCalendarMonths(analysedRange)) /
      static_cast<std::int64_t>(m_nMonthsPerPeriod));
  m_aPeriods.assign(periods, CPeriod());

  const SDateTime zone = GetPeriodZone(workbook);
  std::vector<float> maxima;
  for (std::size_t i = 0; i < periods; ++i) {
    CPeriod& period = m_aPeriods[i];
    CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
    // The custom range replaces the date range of the settings, while the other criteria of the
    // filter stay in force.
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    const CDateRange periodRange = GetPeriodDateRange(static_cast<std::int32_t>(i), zone);
    dates.SetDateRange(periodRange);
    const CSegmentChain chain = GetFilteredSegmentChain(*onGrid, {column->GetID()}, filter, GetReceiver());
    const SValuesOnChain run(*column, chain);
    // The chain was built for this period alone, so its slice is the whole run.
    DescribeExtremeValues(run, 0, run.m_afValues.size(), period.m_stats, period.m_dtMaximum);
    period.m_stats.m_iUnits = column->GetUnits().m_iUnits;
    period.m_stats.m_sUnits = column->GetUnitsText();
    // A period the record does not reach could hold none of its steps.
    period.m_stats.m_nPossibleTimeSteps =
        CDateRange::Intersection({periodRange, onGrid->GetDateRange()}).IsValid()
            ? static_cast<std::uint64_t>(GetPeriodMonths(static_cast<std::int32_t>(i)).GetNumberOfTimeSteps(*onGrid))
            : 0;
    // The rate is a percentage of the possible steps: 351 of 365 days are about 96.2, which passes
    // a threshold of 90.
    period.m_bValid = period.m_stats.GetDataRecoveryRate() >= m_fMinDataCoverage;
    if (period.m_bValid) {
      maxima.push_back(period.m_stats.m_fMax);
    }
  }

  // The maxima fitted come from the valid periods alone; the record they
  // are annualized over is every period's months, valid or not.
  CVizadivaSettingsGumbelFit fitSettings;
  // The method is fixed here, whereas the storm method takes its own from the settings.
  fitSettings.m_eMethod = CVizadivaSettingsGumbelFit::HARRIS_1996;
  fitSettings.m_fExponent = own.GetExponent(parent.m_Weibull.m_fK);
  m_fit.Fit(maxima, fitSettings, GetRecordLengthInYears(), chosen->GetUnitsText(), chosen->GetUnits().m_iUnits,
            GetUserPreferences().GetDecimalsHWS());
  return true;
}

float CVizadivaExtremeWindPM::GetRecordLengthInYears() const {
  // Five periods of 6 months are 2.5 years; before a first Generate the result is 0.
  return static_cast<float>(m_aPeriods.size() * m_nMonthsPerPeriod) / 12.0f;
}

CYearMonth CVizadivaExtremeWindPM::GetPeriodYearMonth(std::int32_t period) const {
  SDateTime start = m_timeSeries.GetStart();
  if (m_timeSeries.IsValid()) {
    // One tick past the start still lies in the same month when the range begins exactly on a
    // month boundary.
    start = date_time_functions::AddTicks(start, 1);
  }
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(start);
  // The broken-down fields count years from 1900 and months from 0.
  const CYearMonth first(fields.tm_year + 1900, fields.tm_mon + 1);
  // With 12-month periods that begin in March 2021, period 2 lies 24 months on and starts in March
  // 2023.
  return AddMonths(first, static_cast<std::int64_t>(period) * static_cast<std::int64_t>(m_nMonthsPerPeriod));
}

CYearMonthArray CVizadivaExtremeWindPM::GetPeriodMonths(std::int32_t period) const {
  CYearMonthArray months;
  const CYearMonth first = GetPeriodYearMonth(period);
  // Period 1 of 3-month periods that begin in January holds April, May and June.
  for (std::uint64_t m = 0; m < m_nMonthsPerPeriod; ++m) {
    months.m_aMonths.push_back(AddMonths(first, static_cast<std::int64_t>(m)));
  }
  return months;
}

CDateRange CVizadivaExtremeWindPM::GetPeriodDateRange(std::int32_t period, const SDateTime& zone) const {
  const CYearMonth first = GetPeriodYearMonth(period);
  // The offset leads from the first month to the last, 11 for a 12-month period; the guard keeps a
  // count of 0 from giving -1.
  const std::int64_t lastOffset = m_nMonthsPerPeriod > 0 ? static_cast<std::int64_t>(m_nMonthsPerPeriod) - 1 : 0;
  CDateRange range = first.GetDateRange(zone);
  // The range starts out as the first month alone, and its end is then moved to that of the last
  // month.
  range.SetEnd(AddMonths(first, lastOffset).GetDateRange(zone).GetEnd());
  return range;
}

CSegmentChain CVizadivaExtremeWindPM::GetMaximaSegmentChain() const {
  std::vector<SDateTime> times;
  for (const CPeriod& period : m_aPeriods) {
    // An invalid period may have no time of its maximum, so it must not reach the chain.
    if (period.m_bValid) {
      times.push_back(period.m_dtMaximum);
    }
  }
  return GetChainOfTimes(m_timeSeries, times);
}

}  // namespace aeolyx_engine_lib
