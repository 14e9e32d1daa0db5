/*
 * Files the steps of a chain, or the filtered values of a column, into 8,760 lists, one per hour
 * of a 365-day year. Both index constructors first lay out the search offsets, then walk the
 * chain's segments in order and ask one cell finder for the cell of each step's centre. The step
 * index leaves its steps uncounted for a later search to total. The value index also notes the
 * hours covered and the days of its first and last value, and sorts its lists in parallel once the
 * walk has filled them.
 */
#include "engine/analysis/statistics/time/day_hour_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/integer_arithmetic.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

// The target day and 182 days on each side make 365, so the day offsets go round the year once
// without meeting.
constexpr std::int32_t kDaysEitherSide = 182;
constexpr std::int32_t kLastHourOffset = 8;
constexpr std::int32_t kLeapDay = 60;
constexpr std::size_t kStepsReservedPerCell = 30;
constexpr std::size_t kValuesReservedPerCell = 100;

}  // namespace

// The step is halved in whole microseconds before it becomes ticks, so the half of an odd step is
// rounded down.
CDayHourCellFinder::CDayHourCellFinder(const ITimeContext& grid)
    : m_iReferenceTicks(grid.GetReferenceDate().GetTicks()),
      m_iStepTicks(grid.GetTimeStep() * kTicksPerMicrosecond),
      m_iHalfStepTicks(grid.GetTimeStep() / 2 * kTicksPerMicrosecond) {}

std::int64_t CDayHourCellFinder::DayOf(std::int64_t index) const {
  return utilities::FloorDivide(m_iReferenceTicks + (index + 1) * m_iStepTicks - m_iHalfStepTicks, kTicksPerDay);
}

// Changes the remembered day, so threads must not share a finder. An hourly step from 23:00 has
// its centre at 23:30 and falls in hour 23. Before 1970 the centre is negative, and floor division
// still leaves an hour from 0 to 23 of the right day.
std::int32_t CDayHourCellFinder::CellOf(std::int64_t index) {
  const std::int64_t centre = m_iReferenceTicks + (index + 1) * m_iStepTicks - m_iHalfStepTicks;
  const std::int64_t day = utilities::FloorDivide(centre, kTicksPerDay);
  if (day != m_iDay) {
    m_iDay = day;
    m_iFirstCellOfDay = FirstCellOfDay(day);
  }
  return m_iFirstCellOfDay + static_cast<std::int32_t>((centre - day * kTicksPerDay) / kTicksPerHour);
}

std::int32_t CDayHourCellFinder::FirstCellOfDay(std::int64_t day) {
  const std::int32_t days = static_cast<std::int32_t>(day);
  const std::int32_t year = date_time_functions::CivilFromDays(days).year;
  std::int32_t dayOfYear = days - date_time_functions::DaysFromCivil(year, 1, 1) + 1;
  // Day 60 of a leap year is 29 February, which becomes 59; 1 March, day 61, becomes 60, and its
  // first cell is 59 x 24 = 1416 as in other years.
  if (dayOfYear >= kLeapDay && date_time_functions::IsLeapYear(year)) {
    --dayOfYear;
  }
  return (dayOfYear - 1) * 24;
}

// Works out the calendar on each call; a loop over many steps should keep one finder instead.
std::int32_t GetDayHourCell(const ITimeContext& grid, std::int64_t index) {
  return CDayHourCellFinder(grid).CellOf(index);
}

// The floor modulo brings negative sums back into the year: hour 0 of day 1 at offset -1 sums to
// -1 and gives cell 8759.
std::int32_t GetDayHourCellAtOffset(std::int32_t hour, std::int32_t dayOfYear, std::int32_t offset) {
  return static_cast<std::int32_t>(utilities::FloorModulo(
      static_cast<std::int64_t>(offset) + hour + 24 * static_cast<std::int64_t>(dayOfYear) - 24, kHoursOfYear));
}

void BuildSearchOffsets(std::vector<std::int32_t>& offsets) {
  if (!offsets.empty()) {
    return;
  }
  offsets.reserve(kHoursOfYear);
  offsets.insert(offsets.end(), {0, 1, -1});
  for (std::int32_t k = 1; k <= kDaysEitherSide; ++k) {
    offsets.insert(offsets.end(), {24 * k, -24 * k, 24 * k + 1, -24 * k + 1, 24 * k - 1, -24 * k - 1});
  }
  // The outermost offsets are 4376 and -4376, 8752 hours apart and so less than a year: no two
  // offsets reach the same cell.
  for (std::int32_t a = 2; a <= kLastHourOffset; ++a) {
    offsets.insert(offsets.end(), {a, -a});
    for (std::int32_t k = 1; k <= kDaysEitherSide; ++k) {
      offsets.insert(offsets.end(), {24 * k + a, -24 * k + a, 24 * k - a, -24 * k - a});
    }
  }
}

CDayHourIndex::CDayHourIndex(const CSegmentChain& chain) : m_aCells(kHoursOfYear) {
  BuildSearchOffsets(m_aiSearchOffsets);
  for (std::vector<std::int64_t>& cell : m_aCells) {
    cell.reserve(kStepsReservedPerCell);
  }
  CDayHourCellFinder finder(chain);
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      m_aCells[static_cast<std::size_t>(finder.CellOf(i))].push_back(i);
    }
  }
}

CDayHourValueIndex::CDayHourValueIndex(const CDataColumn& column, const CFilterCriteria& filter,
                                       const FilterReceiver& receiver)
    : m_aCells(kHoursOfYear), m_abCovered(kHoursOfYear, false) {
  BuildSearchOffsets(m_aiSearchOffsets);
  for (std::vector<float>& cell : m_aCells) {
    cell.reserve(kValuesReservedPerCell);
  }
  const CSegmentChain chain = GetFilteredSegmentChainForColumn(column, filter, receiver);
  const std::vector<float> values = GetValuesAtSteps(column, chain, true, receiver);
  m_afAllValues.reserve(values.size());
  CDayHourCellFinder finder(chain);
  // The hours a step spans, centred on its own cell.
  const std::int64_t stepHours = std::clamp<std::int64_t>(
      (chain.GetTimeStep() + kMicrosecondsPerHour / 2) / kMicrosecondsPerHour, 1, kHoursOfYear);
  // Moves on for skipped values too; otherwise each later value would be filed under the wrong
  // step.
  std::size_t position = 0;
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast && position < values.size(); ++i) {
      // -0 is kept as 0: equal values are then the same value, which the
      // windows that move by a day rely on to take values out.
      const float value = values[position] == 0.0f ? 0.0f : values[position];
      ++position;
      // A filter that keeps missing steps must not put the marker into the
      // samples, nor a NaN into the sort.
      if (value != MissingValue && !std::isnan(value)) {
        const std::int32_t cell = finder.CellOf(i);
        m_aCells[static_cast<std::size_t>(cell)].push_back(value);
        // Three hours give the offsets -1, 0 and 1; an even count reaches one hour further back,
        // so two hours give -1 and 0.
        for (std::int64_t offset = -(stepHours / 2); offset < stepHours - stepHours / 2; ++offset) {
          m_abCovered[static_cast<std::size_t>(
              GetDayHourCellAtOffset(cell % 24, cell / 24 + 1, static_cast<std::int32_t>(offset)))] = true;
        }
        // Must run before the value is added, since the empty list is what marks the first value.
        if (m_afAllValues.empty()) {
          m_iFirstValueDay = finder.DayOf(i);
        }
        m_iLastValueDay = finder.DayOf(i);
        m_afAllValues.push_back(value);
      }
    }
  }
  // Sorted once here, so that a window merges its cells instead of
  // sorting them: all the values, the longest piece, first, then a day's
  // cells at a time, on every core.
  utilities::RunPieces(kHoursOfYear / 24 + 1, true, [&](std::size_t piece) {
    if (piece == 0) {
      utilities::SortAscending(m_afAllValues);
      return;
    }
    // Piece 2 sorts cells 24 to 47: each piece has a day's lists to itself, so the threads need no
    // lock.
    const std::size_t first = (piece - 1) * 24;
    for (std::size_t cell = first; cell < first + 24; ++cell) {
      std::sort(m_aCells[cell].begin(), m_aCells[cell].end());
    }
  });
}

}  // namespace aeolyx_engine_lib
