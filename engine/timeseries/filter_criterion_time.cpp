/*
 * Holds the time conditions of a filter: a date range with its mode, chosen months, and limits on
 * day of year, weekday, time of day and month. In the limits, -1 means not set. Equality compares
 * the stored fields, while the hash works on their effect, so filters that differ only in an
 * unused range or a spelled-out default can share a hash. The hour limit is stored in records but
 * takes no part in equality or hash.
 */
#include "engine/timeseries/filter_criterion_time.h"

#include <cereal/archives/binary.hpp>

#include "engine/flags/hash_accumulator.h"
#include "engine/foundation/archive_schema.h"
#include "engine/timeseries/time_series.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kSchema = 1;
constexpr std::int64_t kMicrosecondsPerHour = 3'600'000'000;
constexpr std::int64_t kMicrosecondsPerDay = 24 * kMicrosecondsPerHour;

}  // namespace

CFilterCriterionTime::CFilterCriterionTime(const ITimeSeries& series) {
  m_dateRangeFilter.m_customRange = series.GetDateRange();
}

CFilterCriterionTime::CDateRangeFilter::~CDateRangeFilter() = default;

// Any mode other than SECOND_RANGE gives the custom range, ALL_DATA included, so the hash depends
// on that range even when all data is selected.
const CDateRange& CFilterCriterionTime::CDateRangeFilter::GetActiveRange() const {
  return m_iDateMode == SECOND_RANGE ? m_secondRange : m_customRange;
}

CFilterCriterionTime::~CFilterCriterionTime() = default;

// Both date ranges keep their dates; only the mode goes back to all data.
void CFilterCriterionTime::Reset() {
  m_dateRangeFilter.m_iDateMode = CDateRangeFilter::ALL_DATA;
  m_yearMonths.m_aMonths.clear();
  m_iFirstDayOfYear = -1;
  m_iLastDayOfYear = -1;
  m_iWeekday = -1;
  m_iHour = -1;
  m_iTimeOfDayStart = -1;
  m_iTimeOfDayEnd = -1;
  m_iFirstMonth = -1;
  m_iLastMonth = -1;
}

void CFilterCriterionTime::CopyFrom(const CFilterCriterionTime& other) { *this = other; }

bool CFilterCriterionTime::operator==(const CFilterCriterionTime& other) const {
  const CDateRangeFilter& a = m_dateRangeFilter;
  const CDateRangeFilter& b = other.m_dateRangeFilter;
  return a.m_iDateMode == b.m_iDateMode && a.m_customRange == b.m_customRange && a.m_secondRange == b.m_secondRange &&
         m_yearMonths == other.m_yearMonths && m_iFirstDayOfYear == other.m_iFirstDayOfYear &&
         m_iLastDayOfYear == other.m_iLastDayOfYear && m_iWeekday == other.m_iWeekday &&
         m_iTimeOfDayStart == other.m_iTimeOfDayStart && m_iTimeOfDayEnd == other.m_iTimeOfDayEnd &&
         m_iFirstMonth == other.m_iFirstMonth && m_iLastMonth == other.m_iLastMonth;
}

void CFilterCriterionTime::AddToHash(CHashAccumulator& hash) const {
  hash.Add(m_dateRangeFilter.m_iDateMode);
  const CDateRange& range = m_dateRangeFilter.GetActiveRange();
  hash.Add(range.GetStart().GetTicks());
  hash.Add(range.GetEnd().GetTicks());
  for (const CYearMonth& month : m_yearMonths.m_aMonths) {
    hash.Add(month.m_iYear);
    hash.Add(month.m_iMonthOneIndexed);
  }
  hash.Add(m_iFirstDayOfYear);
  hash.Add(m_iLastDayOfYear);
  hash.Add(m_iWeekday);
  hash.Add(m_iTimeOfDayStart);
  // An unset end counts as one hour after the start, wrapped at midnight: 23:30 is 84,600,000,000,
  // plus an hour 88,200,000,000, modulo a day 1,800,000,000, which is 00:30. The second modulo
  // keeps a negative sum within the day.
  const std::int64_t end =
      m_iTimeOfDayEnd >= 0 ? m_iTimeOfDayEnd
                           : ((m_iTimeOfDayStart + kMicrosecondsPerHour) % kMicrosecondsPerDay + kMicrosecondsPerDay) %
                                 kMicrosecondsPerDay;
  hash.Add(end);
  hash.Add(m_iFirstMonth);
  // An unset last month means the first month alone: 3 with -1 hashes like 3 with 3.
  hash.Add(m_iLastMonth >= 0 ? m_iLastMonth : m_iFirstMonth);
}

void CFilterCriterionTime::save(cereal::BinaryOutputArchive& ar) const {
  // The second number belongs to the date range block, and load reads it separately.
  ar(kSchema, kSchema, m_dateRangeFilter.m_iDateMode);
  m_dateRangeFilter.m_customRange.save(ar);
  m_dateRangeFilter.m_secondRange.save(ar);
  m_yearMonths.save(ar);
  ar(m_iFirstDayOfYear, m_iLastDayOfYear, static_cast<std::int32_t>(m_iWeekday), m_iHour, m_iTimeOfDayStart,
     m_iTimeOfDayEnd, m_iFirstMonth, m_iLastMonth);
}

void CFilterCriterionTime::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, "time filter criteria");
  std::uint16_t rangeBlockSchema = 0;
  ar(rangeBlockSchema, m_dateRangeFilter.m_iDateMode);
  m_dateRangeFilter.m_customRange.load(ar);
  m_dateRangeFilter.m_secondRange.load(ar);
  m_yearMonths.load(ar);
  // The weekday is stored as 32 bits whatever the member's type, so it is read through a variable
  // of that width.
  std::int32_t weekday = -1;
  ar(m_iFirstDayOfYear, m_iLastDayOfYear, weekday, m_iHour, m_iTimeOfDayStart, m_iTimeOfDayEnd);
  m_iWeekday = weekday;
  // Schema 0 records end before the month limits, which then stay as they were.
  if (schema >= 1) {
    ar(m_iFirstMonth, m_iLastMonth);
  }
}

}  // namespace aeolyx_engine_lib
