/*
 * Turns a date range into the ticks and labels of a time axis. Divide and DivideCompact measure
 * the range once and pick a rung of a ladder by its length; the rung then calls Add methods that
 * append to the coarse or the fine row. For calendar marks, AddBoundaries lists the instants where
 * a new unit begins and WalkPieces visits the stretches between them, so that each can be named at
 * its middle. Clock marks step from the range start instead. Nothing clears the rows, so a second
 * run on one divider repeats its marks.
 */
#include "plotting/date_range_divider.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"

namespace plotting {

namespace {

using aeolyx_engine_lib::kTicksPerDay;
using aeolyx_engine_lib::kTicksPerHour;
using aeolyx_engine_lib::kTicksPerMicrosecond;
using aeolyx_engine_lib::kTicksPerSecond;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::STimePoint;
using Offset = std::optional<std::int32_t>;

constexpr std::int32_t kLongDateStyle = 2;
// A clock axis never needs more major divisions than this.
constexpr int kMaxClockDivisions = 10'000;

// Floor division keeps an instant before day zero on its own day; division towards zero would move
// it to the day after.
date_time_functions::SCivilDate CivilOf(std::int64_t ticks) {
  return date_time_functions::CivilFromDays(static_cast<std::int32_t>(utilities::FloorDivide(ticks, kTicksPerDay)));
}

std::int64_t TicksOfDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  return date_time_functions::DaysAndTimeToTicks(date_time_functions::DaysFromCivil(year, month, day), 0, 0, 0, 0);
}

bool IsMidnight(std::int64_t ticks) { return utilities::FloorModulo(ticks, kTicksPerDay) == 0; }

// Strictly later than its argument, so a midnight gives the next one. The loops below rely on this
// to advance and end.
std::int64_t NextMidnight(std::int64_t ticks) { return utilities::FloorDivide(ticks, kTicksPerDay) * kTicksPerDay + kTicksPerDay; }

// December has its own case so that no month 13 is passed on: an instant in December 2012 gives 1
// January 2013.
std::int64_t NextMonthStart(std::int64_t ticks) {
  const date_time_functions::SCivilDate date = CivilOf(ticks);
  return date.month == 12 ? TicksOfDate(date.year + 1, 1, 1) : TicksOfDate(date.year, date.month + 1, 1);
}

std::int64_t NextYearStart(std::int64_t ticks) { return TicksOfDate(CivilOf(ticks).year + 1, 1, 1); }

// Whole hours, a remainder of half an hour or more counting as one.
std::int64_t RoundedHours(std::int64_t ticks) {
  // A piece of 239 hours 30 minutes counts as 240, one of 239 hours 29 minutes as 239.
  return ticks / kTicksPerHour + (ticks % kTicksPerHour >= kTicksPerHour / 2 ? 1 : 0);
}

std::string YearText(std::int32_t year) { return std::to_string(year); }

std::string LastTwo(const std::string& text) { return text.size() <= 2 ? text : text.substr(text.size() - 2); }

SDateTime At(std::int64_t ticks, const Offset& offset) { return SDateTime(offset, STimePoint{true, ticks}); }

// The pieces from `start` to each next boundary, the last one cut at `end`.
template <typename FNext, typename FPiece>
void WalkPieces(std::int64_t start, std::int64_t end, FNext next, FPiece piece) {
  // The next function must return a later instant than it is given, or the loop would not end. The
  // piece function runs at least once, so an empty range still yields one piece of no length.
  std::int64_t current = start;
  for (;;) {
    const std::int64_t pieceEnd = std::min(next(current), end);
    piece(current, pieceEnd);
    if (pieceEnd >= end) {
      return;
    }
    current = pieceEnd;
  }
}

// The boundaries from the first one (`start` itself when `onBoundary`)
// while they are before `end`.
template <typename FNext>
void AddBoundaries(std::vector<CDateRangeDivider::SLabeledDate>& divisions, std::int64_t start, std::int64_t end,
                   bool onBoundary, FNext next, const Offset& offset) {
  // A boundary exactly at the end is left out: from 1 January to 15 February there are two month
  // starts, from 1 January to 1 February just one.
  for (std::int64_t d = onBoundary ? start : next(start); d < end; d = next(d)) {
    divisions.emplace_back(At(d, offset), "", "");
  }
}

}  // namespace

CDateRangeDivider::CDateRangeDivider()
    : m_drRange(SDateTime::FromTicks(TicksOfDate(2012, 1, 1)), SDateTime::FromTicks(TicksOfDate(2013, 1, 1))) {}

bool CDateRangeDivider::GetSpan(std::int64_t& span) const {
  const SDateTime start = m_drRange.GetStart();
  const SDateTime end = m_drRange.GetEnd();
  if (!start.IsValid() || !end.IsValid()) {
    return false;
  }
  // A length of zero passes and gets clock marks; an end before the start is refused.
  span = end.GetTicks() - start.GetTicks();
  return span >= 0;
}

// The rungs run from the longest span down and test with "greater than", so a range of exactly 45
// days falls to the rung below 45. A row's labels need not name the pieces between its own
// divisions.
void CDateRangeDivider::Divide() {
  std::int64_t s = 0;
  if (!GetSpan(s)) {
    return;
  }
  const auto days = [](std::int64_t n) { return n * kTicksPerDay; };
  if (s > days(7300)) {
    AddDecadeDivisions(m_Coarse);
    AddYearDivisions(m_Fine);
    AddYearLabels(m_Fine);
  } else if (s > days(2190)) {
    AddYearDivisions(m_Coarse);
    AddYearLabels(m_Fine);
  } else if (s > days(120)) {
    AddYearDivisions(m_Coarse);
    if (m_bWithYear) {
      AddYearLabels(m_Coarse);
    }
    AddMonthDivisions(m_Fine);
    // The months carry no year here, since the coarse row names it when m_bWithYear is set.
    AddMonthLabels(m_Fine, 10, true, false);
  } else if (s > days(45)) {
    AddYearDivisions(m_Coarse);
    AddMonthDivisions(m_Fine);
    // The shortest piece that gets a name grows with the span: in a range of 100 days a 7-day end
    // of March stays unnamed, in one of 46 days it would be named.
    AddMonthLabels(m_Fine, s > days(90) ? 10 : 5, false, m_bWithYear);
  } else if (s > days(10)) {
    AddMonthDivisions(m_Coarse);
    AddMonthLabels(m_Coarse, 2, false, m_bWithYear);
    AddDayDivisions(m_Fine);
    AddDayLabels(m_Fine, false, false, false);
  } else if (s > days(5)) {
    AddDayDivisions(m_Coarse);
    // At this length only days are marked, and one whole day of a month is enough to name it: 30
    // May to 6 June names both months.
    AddMonthLabels(m_Coarse, 1, false, m_bWithYear);
    AddDayLabels(m_Fine, false, false, false);
  } else if (s > days(1)) {
    AddDayDivisions(m_Coarse);
    AddDayLabels(m_Fine, true, false, m_bWithYear);
  } else if (s > kTicksPerHour) {
    AddTimeDivisions(false);
    AddDayLabels(m_Coarse, true, true, m_bWithYear);
  } else {
    AddFineTimeDivisions();
    AddDateLabels(m_Coarse);
  }
}

// The same kind of ladder with less text: the calendar names go in the fine row alone, so one line
// holds them, while times of day sit on the coarse divisions.
void CDateRangeDivider::DivideCompact() {
  std::int64_t s = 0;
  if (!GetSpan(s)) {
    return;
  }
  const auto days = [](std::int64_t n) { return n * kTicksPerDay; };
  if (s > days(600)) {
    AddYearDivisions(m_Fine);
    AddYearLabels(m_Fine);
  } else if (s > days(120)) {
    AddYearDivisions(m_Coarse);
    AddMonthDivisions(m_Fine);
    AddMonthLabels(m_Fine, 10, true, m_bWithYear);
  } else if (s > days(45)) {
    AddYearDivisions(m_Coarse);
    AddMonthDivisions(m_Fine);
    AddMonthLabels(m_Fine, s > days(90) ? 10 : 5, false, m_bWithYear);
  } else if (s > days(2)) {
    AddMonthDivisions(m_Coarse);
    AddDayDivisions(m_Fine);
    AddDayLabels(m_Fine, true, true, m_bWithYear);
  } else {
    AddTimeDivisions(true);
    AddDayLabels(m_Fine, true, false, m_bWithYear);
  }
}

void CDateRangeDivider::AddDecadeDivisions(CDateRangeDivisions& row) const {
  const std::int64_t start = m_drRange.GetStart().GetTicks();
  const date_time_functions::SCivilDate date = CivilOf(start);
  const bool onBoundary = IsMidnight(start) && date.day == 1 && date.month == 1 && date.year % 10 == 0;
  // Goes down to the decade and then one decade on: 2019 gives 2020 and 2020 gives 2030, so the
  // result is later than t. With floor division this holds for negative years too, where -5 gives
  // 0.
  const auto next = [](std::int64_t t) {
    return TicksOfDate(static_cast<std::int32_t>(utilities::FloorDivide(CivilOf(t).year, 10) * 10 + 10), 1, 1);
  };
  AddBoundaries(row.m_aDivisions, start, m_drRange.GetEnd().GetTicks(), onBoundary, next,
                m_drRange.GetStart().m_oiUTCOffsetMinutes);
}

void CDateRangeDivider::AddYearDivisions(CDateRangeDivisions& row) const {
  const std::int64_t start = m_drRange.GetStart().GetTicks();
  const date_time_functions::SCivilDate date = CivilOf(start);
  AddBoundaries(row.m_aDivisions, start, m_drRange.GetEnd().GetTicks(),
                IsMidnight(start) && date.day == 1 && date.month == 1, NextYearStart,
                m_drRange.GetStart().m_oiUTCOffsetMinutes);
}

void CDateRangeDivider::AddMonthDivisions(CDateRangeDivisions& row) const {
  const std::int64_t start = m_drRange.GetStart().GetTicks();
  AddBoundaries(row.m_aDivisions, start, m_drRange.GetEnd().GetTicks(), IsMidnight(start) && CivilOf(start).day == 1,
                NextMonthStart, m_drRange.GetStart().m_oiUTCOffsetMinutes);
}

void CDateRangeDivider::AddDayDivisions(CDateRangeDivisions& row) const {
  const std::int64_t start = m_drRange.GetStart().GetTicks();
  AddBoundaries(row.m_aDivisions, start, m_drRange.GetEnd().GetTicks(), IsMidnight(start), NextMidnight,
                m_drRange.GetStart().m_oiUTCOffsetMinutes);
}

void CDateRangeDivider::AddYearLabels(CDateRangeDivisions& row) const {
  WalkPieces(m_drRange.GetStart().GetTicks(), m_drRange.GetEnd().GetTicks(), NextYearStart,
             [&row](std::int64_t from, std::int64_t to) {
               // 240 hours is ten days: a long range from 25 December 2012 drops the 7 days left
               // of that year and names 2013 first.
               if (RoundedHours(to - from) < 240) {
                 return;
               }
               const std::string year = YearText(CivilOf(from).year);
               // Year and month labels are made without the range's UTC offset, unlike the
               // divisions and the day labels.
               row.m_aLabels.emplace_back(SDateTime::FromTicks(from + (to - from) / 2), year, LastTwo(year));
             });
}

void CDateRangeDivider::AddMonthLabels(CDateRangeDivisions& row, int minimumDays, bool shortNames,
                                       bool withYear) const {
  WalkPieces(m_drRange.GetStart().GetTicks(), m_drRange.GetEnd().GetTicks(), NextMonthStart,
             [&](std::int64_t from, std::int64_t to) {
               // Whole days after rounding to hours, so 9 days 23 hours 30 minutes passes a
               // minimum of 10.
               if (RoundedHours(to - from) / 24 < minimumDays) {
                 return;
               }
               const date_time_functions::SCivilDate date = CivilOf(from);
               const date_time_functions::SMonthNames& names = date_time_functions::GetMonthNames(date.month - 1);
               const std::string shortName(names.m_sShortName);
               const std::string name = shortNames ? shortName : std::string(names.m_sLongName);
               const std::string brief = shortNames ? shortName.substr(0, 1) : shortName;
               std::string label = name;
               std::string shortLabel = brief;
               if (withYear) {
                 const std::string year = YearText(date.year);
                 label += " " + year;
                 shortLabel += '\'';
                 shortLabel += LastTwo(year);
               }
               row.m_aLabels.emplace_back(SDateTime::FromTicks(from + (to - from) / 2), label, shortLabel);
             });
}

void CDateRangeDivider::AddDayLabels(CDateRangeDivisions& row, bool withMonth, bool shortMonthName,
                                     bool withYear) const {
  // This method is public and can run without GetSpan before it, so it checks both ends itself.
  if (!m_drRange.GetStart().IsValid() || !m_drRange.GetEnd().IsValid()) {
    return;
  }
  const Offset offset = m_drRange.GetStart().m_oiUTCOffsetMinutes;
  WalkPieces(m_drRange.GetStart().GetTicks(), m_drRange.GetEnd().GetTicks(), NextMidnight,
             [&](std::int64_t from, std::int64_t to) {
               // The middle lies inside its day, so it gives the date as well as the position,
               // also for a piece that starts at noon.
               const std::int64_t middle = from + (to - from) / 2;
               const date_time_functions::SCivilDate date = CivilOf(middle);
               std::string text = std::to_string(date.day);
               if (withMonth) {
                 const date_time_functions::SMonthNames& names = date_time_functions::GetMonthNames(date.month - 1);
                 text = std::string(shortMonthName ? names.m_sShortName : names.m_sLongName) + " " + text;
               }
               if (withYear) {
                 text += ", " + YearText(date.year);
               }
               row.m_aLabels.emplace_back(At(middle, offset), text, text);
             });
}

void CDateRangeDivider::AddDateLabels(CDateRangeDivisions& row) const {
  if (!m_drRange.GetStart().IsValid() || !m_drRange.GetEnd().IsValid()) {
    return;
  }
  const Offset offset = m_drRange.GetStart().m_oiUTCOffsetMinutes;
  WalkPieces(m_drRange.GetStart().GetTicks(), m_drRange.GetEnd().GetTicks(), NextMidnight,
             [&](std::int64_t from, std::int64_t to) {
               const std::string text = date_time_functions::FormatDate(At(from, offset), kLongDateStyle);
               row.m_aLabels.emplace_back(At(from + (to - from) / 2, offset), text, text);
             });
}

void CDateRangeDivider::AddFineTimeDivisions() { AddTimeDivisions(false); }

void CDateRangeDivider::AddTimeDivisions(bool sparse) {
  const SDateTime startTime = m_drRange.GetStart();
  if (!startTime.IsValid() || !m_drRange.GetEnd().IsValid()) {
    return;
  }
  const Offset offset = startTime.m_oiUTCOffsetMinutes;
  const std::int64_t start = startTime.GetTicks();
  const std::int64_t end = m_drRange.GetEnd().GetTicks();
  // The steps come from the length alone, and the time format follows the smaller one: 30-second
  // minors write 23:40:00, 2-minute minors write 10:17.
  const date_time_functions::SAxisTimeSteps steps = date_time_functions::GetAxisTimeSteps(end - start);
  const std::int64_t major = steps.m_iMajorMicroseconds * kTicksPerMicrosecond;
  const std::int64_t minor = steps.m_iMinorMicroseconds * kTicksPerMicrosecond;
  const std::int32_t timeStyle =
      date_time_functions::GetTimeStampPrecision(aeolyx_engine_lib::CTimeContext(startTime, steps.m_iMinorMicroseconds));
  int count = 0;
  // Unlike calendar boundaries, a division at the range end is kept, as is one less than half a
  // second past it: 3 hours in steps of 10 minutes give 19 majors. The count bounds the loop
  // however small the step is.
  for (std::int64_t d = start; d - end < kTicksPerSecond / 2 && count < kMaxClockDivisions; d += major, ++count) {
    std::string label = date_time_functions::FormatTime(At(d, offset), timeStyle, false, false);
    if (sparse) {
      const bool atAnEnd = std::llabs(d - start) < kTicksPerSecond || std::llabs(end - d) < kTicksPerSecond;
      // A time in the first hour of the day counts as midnight, so majors that start at 00:30 and
      // lie 4 hours apart keep their text at 00:30 on later days.
      const bool laterMidnight = count > 0 && utilities::FloorModulo(d, kTicksPerDay) / kTicksPerHour == 0;
      if (!atAnEnd && !laterMidnight) {
        label.clear();
      }
    }
    m_Coarse.m_aDivisions.emplace_back(At(d, offset), label, label);
    // The major at the range end gets no minors, so 19 majors of 10 minutes with 2-minute minors
    // give 18 times 4.
    if (d + minor < end) {
      for (std::int64_t m = d + minor; m < d + major; m += minor) {
        m_Fine.AddDivision(At(m, offset));
      }
    }
  }
}

}  // namespace plotting
