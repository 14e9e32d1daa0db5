/*
 * Starts from all steps of a series and narrows that chain by each part of a time criterion in
 * turn. GetSegmentChainForTimeCriterion drives this: it skips a part that is unset, mostly marked
 * by -1, and stops narrowing once the chain is empty. The helpers change the chain they are given
 * in place. Calendar parts first unite the selected months, years or days in a chain of their own
 * and then intersect it with the chain; the time-of-day window and the weekday test step by step,
 * and so come last, when fewer steps may be left.
 */
#include "engine/model/filters/time_criterion_chain.h"

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/time/time_series.h"

namespace aeolyx_engine_lib {
namespace {

bool IsCriterionMonth(std::int64_t month) { return month >= 1 && month <= 12; }
// Day 366 is refused, as are 0 and -1.
bool IsDayOfYear(std::int64_t day) { return day >= 1 && day <= 365; }

// The series' chain of a month; a month outside 1..12 holds no step (the
// prefabricated chains of a frame know only the twelve).
CSegmentChain MonthChain(const ITimeSeries& series, std::int64_t month) {
  if (!IsCriterionMonth(month)) {
    // The cast passes the series as a mere grid, which gives a chain without steps.
    return CSegmentChain(static_cast<const ITimeContext&>(series));
  }
  return series.GetMonthOfYearSegmentChain(static_cast<std::int32_t>(month), series.GetStart());
}

// Both ends are included. Months outside 1..12 add nothing, and first > last gives an empty chain,
// so a range over New Year has to be put together from two calls.
CSegmentChain MonthsChain(const ITimeSeries& series, std::int64_t first, std::int64_t last) {
  CSegmentChain chain(static_cast<const ITimeContext&>(series));
  for (std::int64_t month = first; month <= last; ++month) {
    chain.Or(MonthChain(series, month));
  }
  return chain;
}

// A series without steps gives the segment 0..-1 and with it an empty chain.
CSegmentChain AllSteps(const ITimeSeries& series) {
  return CSegmentChain(static_cast<const ITimeContext&>(series), CSegment(0, series.GetNumberOfTimeSteps() - 1));
}

// An entry's month outside 1..12 stands for the whole year.
CSegmentChain YearMonthChain(const ITimeSeries& series, std::int64_t year, std::int64_t month) {
  // Year -1 stands for every year: (-1, 2) selects each February of the series, (-1, 13) all of
  // its steps.
  if (year == -1) {
    return IsCriterionMonth(month) ? MonthChain(series, month) : AllSteps(series);
  }
  CSegmentChain chain = series.GetYearSegmentChain(static_cast<std::int32_t>(year), series.GetStart());
  if (IsCriterionMonth(month)) {
    chain.And(MonthChain(series, month));
  }
  return chain;
}

void ApplyYearMonthList(const ITimeSeries& series, const CFilterCriterionTime& criterion, CSegmentChain& chain) {
  const std::vector<CYearMonth>& entries = criterion.m_yearMonths.m_aMonths;
  // A lone entry for any month of any year selects everything, so the chain can stay as it is.
  if (entries.empty() ||
      (entries.size() == 1 && entries[0].m_iYear == -1 && !IsCriterionMonth(entries[0].m_iMonthOneIndexed))) {
    return;
  }
  // The entries are united before they meet the chain. Intersecting the chain with them one by one
  // would leave nothing for January 2020 and March 2021, which share no step.
  CSegmentChain selected(static_cast<const ITimeContext&>(series));
  for (const CYearMonth& entry : entries) {
    selected.Or(YearMonthChain(series, entry.m_iYear, entry.m_iMonthOneIndexed));
  }
  chain.And(selected);
}

// An unset last day selects the first day alone, as an unset last month
// selects the first month.
void ApplyDaysOfYear(const ITimeSeries& series, const CFilterCriterionTime& criterion, CSegmentChain& chain) {
  const std::int64_t first = criterion.m_iFirstDayOfYear;
  const std::int64_t last = criterion.m_iLastDayOfYear == -1 ? first : criterion.m_iLastDayOfYear;
  // A day out of range is not clamped: days 0 to 400 select nothing rather than the whole year.
  if (!IsDayOfYear(first) || !IsDayOfYear(last)) {
    chain.Clear();
    return;
  }
  if (first == last) {
    chain.And(series.GetDayOfYearSegmentChain(static_cast<std::int32_t>(first), series.GetStart()));
    return;
  }
  const SDateTime& start = series.GetStart();
  // tm_year counts from 1900.
  const std::int32_t firstYear = date_time_functions::TicksToCalendarFields(start.GetTicks()).tm_year + 1900;
  const std::int64_t years = date_time_functions::GetNumberOfCalendarYears(series.GetDateRange());
  // A range over New Year starts in the year before: the year before the
  // series' first one brings in the series' first days.
  const std::int64_t fromYear = last < first ? -1 : 0;
  CSegmentChain selected(static_cast<const ITimeContext&>(series));
  // Each k is the year in which a range starts. For days 360 to 5 on a series over 2020 and 2021,
  // k = -1 brings in 1-5 January 2020, k = 0 the eleven days around New Year 2021, and k = 1 the
  // last six days of 2021.
  for (std::int64_t k = fromYear; k < years; ++k) {
    const CDateRange days = CDateRange::DaysOfYear(firstYear + static_cast<std::int32_t>(k),
                                                   static_cast<std::int32_t>(first),
                                                   static_cast<std::int32_t>(last), start);
    if (!days.IsValid()) {
      continue;
    }
    const CSmartSegment window = series.GetSmartSegment(days);
    // A window that does not meet the series adds nothing.
    if (window.IsValid() && window.GetNumberOfTimeSteps() > 0) {
      selected.OrSmartSegment(window);
    }
  }
  chain.And(selected);
}

void ApplyMonthRange(const ITimeSeries& series, const CFilterCriterionTime& criterion, CSegmentChain& chain) {
  const std::int64_t first = criterion.m_iFirstMonth;
  const std::int64_t last = criterion.m_iLastMonth;
  // Three cases: 3 to 5 is a plain range; 11 to 2 runs over New Year and becomes 11..12 together
  // with 1..2; an unset or equal last month means the first month alone.
  if (last != -1 && last > first) {
    chain.And(MonthsChain(series, first, last));
  } else if (last != -1 && last < first) {
    CSegmentChain selected = MonthsChain(series, first, 12);
    selected.Or(MonthsChain(series, 1, last));
    chain.And(selected);
  } else {
    chain.And(MonthChain(series, first));
  }
}

// Whether a record [b, f] (times of day in ticks, f up to one day) lies in
// the window [s, e], which wraps past midnight when e < s.
bool IsInWindow(std::int64_t b, std::int64_t f, std::int64_t s, std::int64_t e) {
  // The whole record has to fit: 09:00-10:00 is outside a window of 08:30-09:30. A record that
  // itself crosses midnight has f < b and never fits a window that does not wrap.
  if (e > s) {
    return f >= b && b >= s && f <= e;
  }
  // A record over midnight, such as 23:55-00:05, must start after the window opens and end before
  // it closes on the next day.
  if (f < b) {
    return b >= s && f <= e;
  }
  // Any other record lies in the evening part or the morning part: for 22:00-02:00, 23:00-24:00
  // passes by the first test and 01:00-02:00 by the second.
  return (b >= s && f <= kTicksPerDay) || (b >= 0 && f <= e);
}

// Collects the kept steps in a new chain and swaps it in at the end, so the segments being walked
// do not change under the loop. The steps are visited in ascending order.
template <typename Keep>
void KeepSteps(CSegmentChain& chain, Keep keep) {
  CSegmentChain kept(static_cast<const ITimeContext&>(chain));
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      if (keep(i)) {
        kept.AddTimeStep(i);
      }
    }
  }
  chain.Swap(kept);
}

void ApplyTimeOfDay(const ITimeSeries& series, const CFilterCriterionTime& criterion, CSegmentChain& chain) {
  // A set hour takes the place of the window, whose start and end are then not read.
  if (criterion.m_iHour != -1) {
    if (criterion.m_iHour < 0 || criterion.m_iHour > 23) {
      chain.Clear();
    } else {
      chain.And(series.GetHourOfDaySegmentChain(static_cast<std::int32_t>(criterion.m_iHour), series.GetStart()));
    }
    return;
  }
  const std::int64_t start = criterion.m_iTimeOfDayStart;
  // An unset end means one hour. The modulo turns 23:00 plus one hour into 0, which IsInWindow
  // reads as a window wrapping past midnight that keeps 23:00-24:00.
  const std::int64_t end = criterion.m_iTimeOfDayEnd == -1 ? (start + kMicrosecondsPerHour) % kMicrosecondsPerDay
                                                           : criterion.m_iTimeOfDayEnd;
  // More than a shortcut: a record that crosses midnight would fail the test against a window from
  // 0 to one day.
  if (start == 0 && end == kMicrosecondsPerDay) {
    return;
  }
  // Needed because IsInWindow takes equal ends for a wrapping window: with 05:00 for both, a
  // record of 06:00-07:00 would pass.
  if (end == start) {
    chain.Clear();
    return;
  }
  // The criterion counts microseconds, the records' times are in ticks, ten to the microsecond.
  const std::int64_t s = start * 10;
  const std::int64_t e = end * 10;
  KeepSteps(chain, [&](std::int64_t i) {
    std::int64_t b = 0;
    std::int64_t f = 0;
    date_time_functions::GetTimeOfDayOfTimeStep(series, i, b, f);
    return IsInWindow(b, f, s, e);
  });
}

// The weekday (0 Monday .. 6 Sunday) of each record's centre on the series'
// wall clock, from the day number alone: day 0, 1 January 1970, was a
// Thursday. The groups the filter panel offers keep Monday to Friday or
// Saturday and Sunday; any other negative day keeps every day.
void ApplyWeekday(const ITimeSeries& series, const CFilterCriterionTime& criterion, CSegmentChain& chain) {
  std::int64_t firstDay = criterion.m_iWeekday;
  std::int64_t lastDay = criterion.m_iWeekday;
  // The two groups are compared before the general test for negative values, which would otherwise
  // take in any group with a negative constant. A day above 6 matches no weekday and keeps
  // nothing.
  if (criterion.m_iWeekday == CFilterCriterionTime::kWeekdaysGroup) {
    firstDay = 0;
    lastDay = 4;
  } else if (criterion.m_iWeekday == CFilterCriterionTime::kWeekendsGroup) {
    firstDay = 5;
    lastDay = 6;
  } else if (criterion.m_iWeekday < 0) {
    firstDay = 0;
    lastDay = 6;
  }
  const CTimeContext grid(series.GetStart(), series.GetTimeStep());
  KeepSteps(chain, [&](std::int64_t i) {
    // Rounding down matters before 1970: one tick before the epoch is day -1, not day 0. Adding 3
    // makes day 0 a Thursday (3); day -4 gives -1, which the floor modulo turns into 6, a Sunday.
    const std::int64_t days = utilities::FloorDivide(grid.GetRecordCentreTime(i).GetTicks(), kTicksPerDay);
    const std::int64_t weekday = utilities::FloorModulo(days + 3, 7);
    return weekday >= firstDay && weekday <= lastDay;
  });
}

}  // namespace

CSegmentChain GetSegmentChainForTimeCriterion(const ITimeSeries& series, const CFilterCriterionTime& criterion,
                                              const CDateRange& range) {
  CSegmentChain chain = AllSteps(series);
  if (!chain.IsEmpty() && criterion.m_dateRangeFilter.m_iDateMode != CFilterCriterionTime::CDateRangeFilter::ALL_DATA) {
    // An invalid range leaves a default segment, which the next test turns into an empty result.
    const CSmartSegment window = range.IsValid() ? series.GetSmartSegment(range) : CSmartSegment();
    if (!window.IsValid() || window.GetTimeStep() <= 0) {
      chain.Clear();
    } else {
      chain.And(CSegmentChain(window));
    }
  }
  if (!chain.IsEmpty()) {
    ApplyYearMonthList(series, criterion, chain);
  }
  if (!chain.IsEmpty() && criterion.m_iFirstDayOfYear != -1) {
    ApplyDaysOfYear(series, criterion, chain);
  }
  if (!chain.IsEmpty() && criterion.m_iFirstMonth != -1) {
    ApplyMonthRange(series, criterion, chain);
  }
  // Only the window's start decides whether this part runs, for a set hour too.
  if (!chain.IsEmpty() && criterion.m_iTimeOfDayStart != -1) {
    ApplyTimeOfDay(series, criterion, chain);
  }
  if (!chain.IsEmpty() && criterion.m_iWeekday != -1) {
    ApplyWeekday(series, criterion, chain);
  }
  return chain;
}

}  // namespace aeolyx_engine_lib
