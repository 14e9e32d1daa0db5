/*
 * Builds a value distribution for each hour of the year from a window of neighbouring hours, then
 * turns values into percentiles and back by interpolating on it. Generation indexes the column
 * once, lets parallel runs of days fill separate records, and notes for each record which of its
 * two arrays ascend. Those flags choose the search a lookup uses, so they must be set with the
 * distribution. Date lookups first map the date to a record number. CSeasonalityCurves copies the
 * short curves of a generated profile into one block for repeated lookups and passes the remaining
 * records back to the profile.
 */
#include "engine/analysis/statistics/time/seasonality_profile.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <thread>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/hour_of_year_window.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Counted from 1: 31 days of January plus 28.
constexpr std::int32_t kLastDayOfFebruary = 59;
constexpr std::size_t kDays = CVizadivaSeasonalityProfile::kRecords / 24;
// A fifth of the year at a time, which one core works through in some
// 20 ms: the cancel is seen between batches.
constexpr std::size_t kDaysPerBatch = kDays / 5;
// Each hour's days of a batch in two runs, each moving one window by a day
// at a time.
constexpr std::size_t kRunsPerHour = 2;

// A record's curve has 20 points: its interval is found by counting the
// points not above x, which the processor does without a branch, where a
// binary search mispredicts about every other step. The count is the
// index upper_bound gives on ascending points; the rest is the library's
// interpolation.
constexpr std::size_t kMostPointsCounted = 64;

// Needs ascending xs and at least two points. An x at or beyond either end takes the end's y, so
// nothing is extrapolated.
float InterpolateOnShortAscendingCurve(const float* xs, const float* ys, std::size_t count, float x) {
  if (x <= xs[0]) {
    return ys[0];
  }
  if (x >= xs[count - 1]) {
    return ys[count - 1];
  }
  std::size_t above = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // For xs 0, 10, 20 and x = 12 the count is 2, so the interval is 10 to 20. The end tests above
    // keep the count between 1 and count - 1 for an ordinary x. Where points repeat, the count
    // passes them all, so an x equal to them gets the last one's y.
    above += x < xs[i] ? 0 : 1;
  }
  above = std::min(above, count - 1);  // a NaN passes every test above
  const float dx = xs[above] - xs[above - 1];
  // A nearly vertical step gives the middle of its two ys instead of a division by a tiny width.
  if (std::fabs(dx) < 1e-5f) {
    return (ys[above - 1] + ys[above]) / 2.0f;
  }
  return ys[above - 1] + (x - xs[above - 1]) * (ys[above] - ys[above - 1]) / dx;
}

// The curve's value at x; xs known to ascend go straight to the search.
float Interpolate(bool ascending, const std::vector<float>& xs, const std::vector<float>& ys, float x) {
  // Surplus points of the longer array are ignored.
  const std::size_t n = std::min(xs.size(), ys.size());
  if (!ascending || n < 2) {
    return utilities::InterpolateOnCurve(xs, ys, x);
  }
  return n <= kMostPointsCounted ? InterpolateOnShortAscendingCurve(xs.data(), ys.data(), n, x)
                                 : utilities::InterpolateOnAscendingCurve(xs.data(), ys.data(), n, x);
}

// How many points of a record's curve Interpolate reads by the short
// search; 0 when it goes another way.
std::uint8_t ShortAscendingCount(bool ascending, const std::vector<float>& xs, const std::vector<float>& ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  // The limit of 64 points also makes the count fit the 8-bit result.
  return ascending && n >= 2 && n <= kMostPointsCounted ? static_cast<std::uint8_t>(n) : 0;
}

}  // namespace

CVizadivaSeasonalityProfile::CVizadivaSeasonalityProfile() { NumberRecords(); }

CVizadivaSeasonalityProfile::~CVizadivaSeasonalityProfile() = default;

void CVizadivaSeasonalityProfile::NumberRecords() {
  // Assigning fresh records also wipes earlier statistics, which is how a cancelled run drops its
  // partial results. Record 25 becomes day 2, hour 1; GetRecordIndex relies on this order.
  m_aRecords.assign(kRecords, CFascinatingData());
  for (std::size_t k = 0; k < kRecords; ++k) {
    m_aRecords[k].m_iDayOfYear = static_cast<std::int32_t>(k / 24) + 1;
    m_aRecords[k].m_iHour = static_cast<std::int32_t>(k % 24);
  }
}

// Returns false without touching the present profile when the column isn't found or belongs to no
// frame.
bool CVizadivaSeasonalityProfile::Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                           bool directional) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  return column != nullptr && column->GetDataFrame() != nullptr && GenerateForColumn(*column, filter, directional);
}

bool CVizadivaSeasonalityProfile::Generate(const CDataFrame& frame, const std::string& columnID,
                                           const CFilterCriteria& filter, bool directional) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  return column != nullptr && GenerateForColumn(*column, filter, directional);
}

bool CVizadivaSeasonalityProfile::GenerateForColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                                    bool directional) {
  m_sLabel = column.GetLabel(true);
  m_Units = column.GetUnits();
  // Built once and then only read, so all the runs below can share it. Each slider refers to it,
  // so it has to outlive them.
  const CDayHourValueIndex index(column, filter, GetReceiver());
  m_iFirstValueDay = index.m_iFirstValueDay;
  m_iLastValueDay = index.m_iLastValueDay;
  // The user reads which column; the thread that made it is for the log.
  const std::string status = "Generating seasonality profile for '" + m_sLabel + "'";
  ReportStatus(status, false);
  std::ostringstream logged;
  logged << status << "  (thread ID " << std::this_thread::get_id() << ")";
  WriteToLog(logged.str());
  callbacks::CProgressTask progress(GetReceiver(), "SeasonalityProfile", kRecords / 24,
                                    callbacks::kDefaultProgressIntervalMs);
  // Each record's window is its own: the runs of days of each hour run on
  // every core, with the progress and the cancel between batches.
  for (std::size_t firstDay = 0; firstDay < kDays; firstDay += kDaysPerBatch) {
    if (IsCancelled()) {
      NumberRecords();
      return false;
    }
    const std::size_t days = std::min(kDaysPerBatch, kDays - firstDay);
    // Rounded up so that two runs cover an odd number of days: 73 days give runs of 37 and 36.
    const std::size_t daysPerRun = (days + kRunsPerHour - 1) / kRunsPerHour;
    // The piece number holds both hour and run: in a first batch of 73 days, piece 30 is hour 6 of
    // the second run, days 37 to 72 counted from 0. No two pieces write the same record, so the
    // records need no lock.
    utilities::RunPieces(24 * kRunsPerHour, true, [&](std::size_t piece) {
      // A slider remembers its last window, so each piece has its own. Its first day is gathered
      // afresh and later days can slide.
      CSeasonalityWindowSlider slider(index);
      const std::size_t hour = piece % 24;
      const std::size_t runFirst = firstDay + piece / 24 * daysPerRun;
      const std::size_t runEnd = std::min(runFirst + daysPerRun, firstDay + days);
      for (std::size_t day = runFirst; day < runEnd; ++day) {
        CFascinatingData& record = m_aRecords[day * 24 + hour];
        // Refers to the slider's or the index's own values, so it must be used up before the next
        // GetSample call. It is ascending, as CalculateSorted expects.
        const std::vector<float>& sample = slider.GetSample(record.m_iHour, record.m_iDayOfYear);
        record.m_Stats.CalculateSorted(sample, directional);
        record.m_bValuesAscend = std::is_sorted(record.m_Stats.m_afDistributionValues.begin(),
                                                record.m_Stats.m_afDistributionValues.end());
        record.m_bPercentagesAscend = std::is_sorted(record.m_Stats.m_afDistributionPercentages.begin(),
                                                     record.m_Stats.m_afDistributionPercentages.end());
        // The slider hands back all the index's values when no window reaches 50, so equal sizes
        // mean 0. A window that happens to hold every value also gives 0.
        record.m_iUsesWindow = sample.size() != index.m_afAllValues.size() ? 1 : 0;
        record.m_bHoldsData = index.m_abCovered[day * 24 + hour];
      }
    });
    for (std::size_t day = 0; day < days; ++day) {
      progress.Step();
    }
  }
  return true;
}

// An invalid date gives kRecords, one past the last record, which the lookups answer with
// MissingValue. Minutes are ignored.
std::size_t CVizadivaSeasonalityProfile::GetRecordIndex(const SDateTime& at) {
  if (!at.IsValid()) {
    return kRecords;
  }
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(at);
  std::int32_t day = fields.tm_yday + 1;
  // In a leap year 29 February (day 60) shares the record of 28 February, and 1 March (day 61)
  // becomes day 60 as in other years. Without this, 31 December would be day 366 and fall outside
  // a 365-day table.
  if (day > kLastDayOfFebruary && date_time_functions::IsLeapYear(fields.tm_year + 1900)) {
    --day;
  }
  return static_cast<std::size_t>((day - 1) * 24 + fields.tm_hour);
}

float CVizadivaSeasonalityProfile::GetPercentileOfValue(float value, const SDateTime& at) const {
  return GetPercentileOfValueInRecord(value, GetRecordIndex(at));
}

float CVizadivaSeasonalityProfile::GetValueAtPercentile(float percentile, const SDateTime& at) const {
  return GetValueAtPercentileInRecord(percentile, GetRecordIndex(at));
}

float CVizadivaSeasonalityProfile::GetPercentileOfValueInRecord(float value, std::size_t record) const {
  if (record >= m_aRecords.size()) {
    return MissingValue;
  }
  // The flag must belong to the array passed as xs, here the values; the opposite lookup swaps the
  // arrays and uses the percentages' flag.
  return Interpolate(m_aRecords[record].m_bValuesAscend, m_aRecords[record].m_Stats.m_afDistributionValues,
                     m_aRecords[record].m_Stats.m_afDistributionPercentages, value);
}

float CVizadivaSeasonalityProfile::GetValueAtPercentileInRecord(float percentile, std::size_t record) const {
  if (record >= m_aRecords.size()) {
    return MissingValue;
  }
  return Interpolate(m_aRecords[record].m_bPercentagesAscend, m_aRecords[record].m_Stats.m_afDistributionPercentages,
                     m_aRecords[record].m_Stats.m_afDistributionValues, percentile);
}

// The points are copied, so generating the profile again doesn't update them; build new curves
// afterwards.
CSeasonalityCurves::CSeasonalityCurves(const CVizadivaSeasonalityProfile& profile) : m_rProfile(profile) {
  const std::vector<CVizadivaSeasonalityProfile::CFascinatingData>& records = profile.m_aRecords;
  m_anValuesToPercentiles.resize(records.size());
  m_anPercentilesToValues.resize(records.size());
  for (std::size_t k = 0; k < records.size(); ++k) {
    const CStatsWithDistribution& stats = records[k].m_Stats;
    // A count of 0 marks a direction that has to go through the profile. The two directions are
    // judged separately, since one array may ascend while the other doesn't.
    m_anValuesToPercentiles[k] =
        ShortAscendingCount(records[k].m_bValuesAscend, stats.m_afDistributionValues, stats.m_afDistributionPercentages);
    m_anPercentilesToValues[k] = ShortAscendingCount(records[k].m_bPercentagesAscend,
                                                     stats.m_afDistributionPercentages, stats.m_afDistributionValues);
    m_nStride = std::max<std::size_t>({m_nStride, m_anValuesToPercentiles[k], m_anPercentilesToValues[k]});
  }
  // Each record has two rows of m_nStride floats, values then percentages. With a stride of 20,
  // record 3 has its values from 120 and its percentages from 140. The zeros padding shorter
  // curves are not read, as lookups pass the record's own count.
  m_afPoints.assign(records.size() * 2 * m_nStride, 0.0f);
  for (std::size_t k = 0; k < records.size(); ++k) {
    // Each count is either 0 or the smaller of the same two array sizes, so copying the larger
    // count stays within both arrays.
    const std::size_t n = std::max(m_anValuesToPercentiles[k], m_anPercentilesToValues[k]);
    const CStatsWithDistribution& stats = records[k].m_Stats;
    float* const points = m_afPoints.data() + k * 2 * m_nStride;
    std::copy_n(stats.m_afDistributionValues.begin(), n, points);
    std::copy_n(stats.m_afDistributionPercentages.begin(), n, points + m_nStride);
  }
}

float CSeasonalityCurves::GetPercentileOfValueInRecord(float value, std::size_t record) const {
  // A record number out of range also goes to the profile, which returns MissingValue.
  if (record >= m_anValuesToPercentiles.size() || m_anValuesToPercentiles[record] == 0) {
    return m_rProfile.GetPercentileOfValueInRecord(value, record);
  }
  const float* const points = m_afPoints.data() + record * 2 * m_nStride;
  return InterpolateOnShortAscendingCurve(points, points + m_nStride, m_anValuesToPercentiles[record], value);
}

float CSeasonalityCurves::GetValueAtPercentileInRecord(float percentile, std::size_t record) const {
  if (record >= m_anPercentilesToValues.size() || m_anPercentilesToValues[record] == 0) {
    return m_rProfile.GetValueAtPercentileInRecord(percentile, record);
  }
  const float* const points = m_afPoints.data() + record * 2 * m_nStride;
  // Percentages are the xs here, so the second row comes first.
  return InterpolateOnShortAscendingCurve(points + m_nStride, points, m_anPercentilesToValues[record], percentile);
}

}  // namespace aeolyx_engine_lib
