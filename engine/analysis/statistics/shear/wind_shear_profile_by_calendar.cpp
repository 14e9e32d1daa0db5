/*
 * Repeats the wind-shear fit for slices of the calendar by changing the month, and where needed
 * the year, in copies of the settings' filter. The first class fits an hourly breakdown for each
 * month of the year and then the margins over any month; cancelling discards the whole result. The
 * second walks the calendar months of the filter's period in order, so the position in its list is
 * the number of months since the period's start. Its range lookups rely on that position to line
 * up another period with the fitted one. The copy operations carry results only and leave the
 * callback base out.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"

#include <algorithm>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kMonths = CVizadivaWindShearProfileByMonthOfYear::kMonths;
// Given to SetFilterMonth in place of 1 to 12 where the settings are to cover the whole year.
constexpr std::int64_t kCalendarAnyMonth = -1;

struct SYearMonth {
  std::int64_t m_iYear = 0;
  std::int64_t m_iMonth = 0;  // 1 to 12
};

// The broken-down fields count years from 1900 and months from 0: March 2021 arrives as 121 and 2
// and leaves as 2021 and 3.
SYearMonth StartOf(const CDateRange& range) {
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(range.GetStart());
  return {fields.tm_year + 1900, fields.tm_mon + 1};
}

}  // namespace

// ---- By month and hour ----

CVizadivaWindShearProfileByMonthAndHour::CVizadivaWindShearProfileByMonthAndHour() : m_aMonths(kMonths) {}

// Copies the results but starts with a default callback base, so the copy does not take over the
// other object's receiver. A new result member has to be added here and in the assignment below.
CVizadivaWindShearProfileByMonthAndHour::CVizadivaWindShearProfileByMonthAndHour(
    const CVizadivaWindShearProfileByMonthAndHour& other)
    : callbacks::CCallbackTransmitter(),
      m_aMonths(other.m_aMonths),
      m_ByMonthOfYear(other.m_ByMonthOfYear),
      m_ByHour(other.m_ByHour),
      m_Profile(other.m_Profile) {}

// Leaves the callback base of the target untouched. Generate depends on this: it resets itself by
// assigning a default object and must still reach its own receiver afterwards.
CVizadivaWindShearProfileByMonthAndHour& CVizadivaWindShearProfileByMonthAndHour::operator=(
    const CVizadivaWindShearProfileByMonthAndHour& other) {
  if (&other != this) {
    m_aMonths = other.m_aMonths;
    m_ByMonthOfYear = other.m_ByMonthOfYear;
    m_ByHour = other.m_ByHour;
    m_Profile = other.m_Profile;
  }
  return *this;
}

CVizadivaWindShearProfileByMonthAndHour::~CVizadivaWindShearProfileByMonthAndHour() = default;

bool CVizadivaWindShearProfileByMonthAndHour::Generate(const CDataFrame& original,
                                                       const CVizadivaSettingsWindShear& settings) {
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, settings, GetReceiver());
  // The reset leaves twelve default months, not an empty list, so lookups by month still find an
  // element.
  if (onGrid.m_pFrame == nullptr) {
    *this = CVizadivaWindShearProfileByMonthAndHour();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  // The month is a dimension here, so a month set in the caller's filter is replaced. The margins
  // use this copy and cover the whole year.
  CVizadivaSettingsWindShear anyMonth(settings);
  SetFilterMonth(anyMonth, kCalendarAnyMonth);
  const std::string status = GetShearStatusText(settings, "monthly");
  ReportStatus(status, true);
  const CShearPrimaryColumnScope primaryColumns;
  // Twelve months and the three margins make 15 steps.
  callbacks::CProgressTask progress(GetReceiver(), status, kMonths + 3, callbacks::kDefaultProgressIntervalMs);
  // The cancel state is tested before each month.
  for (std::size_t m = 0; m < kMonths && !IsCancelled(); ++m) {
    CVizadivaSettingsWindShear month(anyMonth);
    SetFilterMonth(month, static_cast<std::int64_t>(m) + 1);
    // Reports to this unit's receiver: its task nests in this one.
    CVizadivaWindShearProfileByHour hours;
    hours.SetCallbackReceiver(GetReceiver());
    hours.Generate(frame, pairs, month);
    m_aMonths[m] = hours;
    progress.Step();
  }
  // The margins are fitted only if no cancel came during the months.
  if (!IsCancelled()) {
    m_ByMonthOfYear.Generate(frame, pairs, anyMonth);
    progress.Step();
    m_ByHour.SetCallbackReceiver(GetReceiver());
    m_ByHour.Generate(frame, pairs, anyMonth);
    progress.Step();
    m_Profile.Generate(frame, pairs, anyMonth);
    progress.Step();
  }
  // Read once into a local, so that the reset and the returned value agree even if a cancel
  // arrives between them. A cancel during the margins also discards the twelve finished months.
  const bool cancelled = IsCancelled();
  if (cancelled) {
    *this = CVizadivaWindShearProfileByMonthAndHour();
  }
  // Still reaches the receiver after a reset, because the assignment does not touch the callback
  // base.
  ReportStatus("", false);
  return !cancelled;
}

std::vector<float> CVizadivaWindShearProfileByMonthAndHour::GetPowerLawExponentsByHour(std::int64_t month,
                                                                                      float defaultValue) const {
  // Tested before the cast, since month 0 would turn into a huge unsigned index. Month 3 reads
  // element 2.
  if (month < 1 || month > static_cast<std::int64_t>(m_aMonths.size())) {
    return std::vector<float>(CVizadivaWindShearProfileByHour::kHours, defaultValue);
  }
  return m_aMonths[static_cast<std::size_t>(month - 1)].GetPowerLawExponents(defaultValue);
}

std::vector<float> CVizadivaWindShearProfileByMonthAndHour::GetRoughnessLengthsByHour(std::int64_t month,
                                                                                     float defaultValue) const {
  if (month < 1 || month > static_cast<std::int64_t>(m_aMonths.size())) {
    return std::vector<float>(CVizadivaWindShearProfileByHour::kHours, defaultValue);
  }
  return m_aMonths[static_cast<std::size_t>(month - 1)].GetRoughnessLengths(defaultValue);
}

// ---- By month of the dataset ----

CVizadivaWindShearProfileByMonthOfDataset::CVizadivaWindShearProfileByMonthOfDataset(
    const CVizadivaWindShearProfileByMonthOfDataset& other)
    : callbacks::CCallbackTransmitter(),
      m_aMonthProfiles(other.m_aMonthProfiles),
      m_Profile(other.m_Profile),
      m_DateRange(other.m_DateRange) {}

// Like the copy constructor it moves results only; the target keeps its own callback receiver.
CVizadivaWindShearProfileByMonthOfDataset& CVizadivaWindShearProfileByMonthOfDataset::operator=(
    const CVizadivaWindShearProfileByMonthOfDataset& other) {
  if (&other != this) {
    m_aMonthProfiles = other.m_aMonthProfiles;
    m_Profile = other.m_Profile;
    m_DateRange = other.m_DateRange;
  }
  return *this;
}

CVizadivaWindShearProfileByMonthOfDataset::~CVizadivaWindShearProfileByMonthOfDataset() = default;

// Takes the column pairs from the settings and hands over to the overload that does the work.
bool CVizadivaWindShearProfileByMonthOfDataset::Generate(const CDataFrame& frame,
                                                         const CVizadivaSettingsWindShear& settings) {
  return Generate(frame, settings.GetColumnsWithSelection(frame), settings);
}

bool CVizadivaWindShearProfileByMonthOfDataset::Generate(const CDataFrame& original,
                                                         const ShearColumnPairs& originalPairs,
                                                         const CVizadivaSettingsWindShear& settings) {
  // Cleared before the first possible return, so that a failed run leaves no monthly profiles of
  // an earlier one.
  m_aMonthProfiles.clear();
  const SShearFrameOnGrid onGrid = GetShearFrameOnFilterGrid(original, originalPairs, settings, GetReceiver());
  if (onGrid.m_pFrame == nullptr) {
    m_Profile = CVizadivaWindShearProfile();
    return false;
  }
  const CDataFrame& frame = *onGrid.m_pFrame;
  const ShearColumnPairs& pairs = onGrid.m_aPairs;
  m_DateRange = settings.m_FilterCriteria.GetDateRange(frame);
  if (!m_DateRange.IsValid()) {
    return false;
  }
  // Counts calendar months touched, not full months: a period from 20 January to 3 March gives 3.
  const std::int64_t months = date_time_functions::GetNumberOfCalendarMonths(m_DateRange);
  ReportStatus(GetShearStatusText(settings), true);
  const CShearPrimaryColumnScope primaryColumns;
  callbacks::CProgressTask progress(GetReceiver(), "CalculateShearProfileByMonth", static_cast<std::uint64_t>(months),
                                    callbacks::kDefaultProgressIntervalMs);
  m_aMonthProfiles.reserve(static_cast<std::size_t>(months));
  SYearMonth current = StartOf(m_DateRange);
  for (std::int64_t i = 0; i < months; ++i) {
    // Only the year and the month are set in the copy; the rest of the filter still applies.
    CVizadivaSettingsWindShear month(settings);
    SetFilterYear(month, current.m_iYear);
    SetFilterMonth(month, current.m_iMonth);
    // A profile is added for each month, even one whose fit is not valid, because the lookups take
    // the list position as the months since the start.
    m_aMonthProfiles.push_back(MakeShearProfile(frame, pairs, month));
    progress.Step();
    // Rolls over into the next year: four months from November 2020 run 2020-11, 2020-12, 2021-1,
    // 2021-2.
    if (++current.m_iMonth > 12) {
      current.m_iMonth = 1;
      ++current.m_iYear;
    }
  }
  const bool result = m_Profile.Generate(frame, pairs, settings);
  ReportStatus("", false);
  return result;
}

std::int32_t CVizadivaWindShearProfileByMonthOfDataset::GetStartYear() const {
  return static_cast<std::int32_t>(StartOf(m_DateRange).m_iYear);
}

std::int32_t CVizadivaWindShearProfileByMonthOfDataset::GetStartMonth() const {
  return static_cast<std::int32_t>(StartOf(m_DateRange).m_iMonth);
}

// The monthly profiles are made from the same column pairs, so the first one answers for the list;
// front must not be called on an empty list.
std::size_t CVizadivaWindShearProfileByMonthOfDataset::GetMeasurementCount() const {
  return m_aMonthProfiles.empty() ? 0 : m_aMonthProfiles.front().GetMeasurements().size();
}

// With the unit starting in November 2020, a range from February 2021 gives 12 * 1 + (2 - 11) = 3,
// so 3 months after and 0 before. A range from September 2020 gives -2, so 2 before and 0 after.
// Equal months give 0 for all three.
void CVizadivaWindShearProfileByMonthOfDataset::GetMonthOffset(const CDateRange& range, std::int64_t& monthsBefore,
                                                               std::int64_t& monthsAfter, std::int64_t& offset) const {
  const SYearMonth unit = StartOf(m_DateRange);
  const SYearMonth other = StartOf(range);
  offset = 12 * (other.m_iYear - unit.m_iYear) + (other.m_iMonth - unit.m_iMonth);
  monthsBefore = offset <= 0 ? -offset : 0;
  monthsAfter = offset > 0 ? offset : 0;
}

// Starts with the default for each month of the range and overwrites only the months that the unit
// also has.
template <typename Value>
std::vector<float> CVizadivaWindShearProfileByMonthOfDataset::GetValuesForRange(const CDateRange& range,
                                                                                float defaultValue,
                                                                                Value value) const {
  // A range that is not valid counts 0 months. The loop bounds below then cannot enclose an index,
  // so the result is empty.
  const std::int64_t months = range.IsValid() ? date_time_functions::GetNumberOfCalendarMonths(range) : 0;
  std::vector<float> values(static_cast<std::size_t>(months), defaultValue);
  std::int64_t before = 0;
  std::int64_t after = 0;
  std::int64_t offset = 0;
  GetMonthOffset(range, before, after, offset);
  // The loop index counts the unit's months, and subtracting the offset gives the place in the
  // range. With 4 profiles, a range of 2 months and offset 3 it runs over index 3 only: element 0
  // is filled and element 1 keeps the default. With 5 months and offset -2 it runs over 0 to 2 and
  // fills elements 2 to 4.
  const std::int64_t last = std::min(static_cast<std::int64_t>(m_aMonthProfiles.size()), months + offset);
  for (std::int64_t i = std::max<std::int64_t>(0, offset); i < last; ++i) {
    values[static_cast<std::size_t>(i - offset)] = value(m_aMonthProfiles[static_cast<std::size_t>(i)], defaultValue);
  }
  return values;
}

std::vector<float> CVizadivaWindShearProfileByMonthOfDataset::GetPowerLawExponentsForRange(const CDateRange& range,
                                                                                         float defaultValue) const {
  return GetValuesForRange(range, defaultValue, GetPowerLawExponentOr);
}

std::vector<float> CVizadivaWindShearProfileByMonthOfDataset::GetRoughnessLengthsForRange(const CDateRange& range,
                                                                                        float defaultValue) const {
  return GetValuesForRange(range, defaultValue, GetRoughnessLengthOr);
}

}  // namespace aeolyx_engine_lib
