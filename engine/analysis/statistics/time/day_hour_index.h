#pragma once
// The time steps of a chain, or the values of a column, filed into the
// 8,760 cells of a typical year (365 days by 24 hours), with the order in
// which the cells around a target are searched. Records rarely hold enough
// data for one cell, so analyses by day and hour grow a window of
// neighbouring cells (hour_of_year_window.h) until it holds enough.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/model/filters/filtered_segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;
class CSegmentChain;
class ITimeContext;

inline constexpr std::int32_t kHoursOfYear = 8760;

// The cell of a time step: the day of the year and the hour of the day of
// the step's centre, in the grid's zone; (day - 1) x 24 + hour. 29
// February shares day 59 with 28 February, so a leap year's later days
// move back by one and 31 December is always day 365.
std::int32_t GetDayHourCell(const ITimeContext& grid, std::int64_t index);

// The cells of the steps of one grid, walked in order: the calendar is
// worked out once per day, since consecutive steps mostly share one.
class CDayHourCellFinder {
 public:
  explicit CDayHourCellFinder(const ITimeContext& grid);
  std::int32_t CellOf(std::int64_t index);
  // The day (since 1 January 1970) of the middle of step `index`.
  std::int64_t DayOf(std::int64_t index) const;

 private:
  static std::int32_t FirstCellOfDay(std::int64_t day);

  std::int64_t m_iReferenceTicks;
  std::int64_t m_iStepTicks;
  std::int64_t m_iHalfStepTicks;
  std::int64_t m_iDay = std::numeric_limits<std::int64_t>::min();
  std::int32_t m_iFirstCellOfDay = 0;
};

// The cell of the target plus an offset in hours, wrapping round the year.
std::int32_t GetDayHourCellAtOffset(std::int32_t hour, std::int32_t dayOfYear, std::int32_t offset);

// The search order of the cells around a target, as hour offsets: the same
// hour and its neighbours on the same day and 7 days either side first,
// then day by day to half a year at hours within one, then hours 2 to 8
// over the same days; each offset after the first beside its mirror image
// (6,205 offsets). A list that already holds offsets is left alone.
void BuildSearchOffsets(std::vector<std::int32_t>& offsets);

// The steps of one chain by cell, in chain order.
struct CDayHourIndex {
  explicit CDayHourIndex(const CSegmentChain& chain);

  std::vector<std::vector<std::int64_t>> m_aCells;
  std::int64_t m_iTotal = -1;  // steps in all cells; -1 until a search counts them
  std::vector<std::int32_t> m_aiSearchOffsets;
  // Made with the total: the cells that hold steps, and the search position
  // of each offset by the offset modulo the year (-1 where none searches).
  // Empty positions when two offsets reach one cell.
  std::vector<std::int32_t> m_aiFilledCells;
  std::vector<std::int32_t> m_aiPositionOfOffset;
};

// The values of one column at the steps that pass a filter, by cell, each
// cell and all of them sorted ascending. Missing values are left out.
struct CDayHourValueIndex {
  CDayHourValueIndex(const CDataColumn& column, const CFilterCriteria& filter, const FilterReceiver& receiver = {});

  std::vector<std::vector<float>> m_aCells;
  std::vector<float> m_afAllValues;
  std::vector<std::int32_t> m_aiSearchOffsets;
  // The cells whose hour a value's step overlaps: its own cell for a step
  // of an hour or less, every hour of a longer one.
  std::vector<bool> m_abCovered;
  // The days (since 1 January 1970) of the first and the last value; the
  // last before the first without values.
  std::int64_t m_iFirstValueDay = 0;
  std::int64_t m_iLastValueDay = -1;
};

}  // namespace aeolyx_engine_lib
