#pragma once
// Windows of neighbouring hours of the year around one day and hour, grown
// in the search order of the day-and-hour indexes until they hold enough
// data. A window is tested only after a complete pair of mirrored offsets
// beyond the first week, so it never leans to one side.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CSegmentChain;
struct CDayHourIndex;
struct CDayHourValueIndex;

// The window's steps, ascending, in `chain` (cleared first; it keeps its
// grid): 1 when the window reached `minimum` steps, 0 when the index holds
// fewer in all and the chain got every indexed step. Counts the index's
// steps on first use.
std::int32_t GetHourOfYearWindowChain(std::int32_t hour, std::int32_t dayOfYear, std::int32_t minimum,
                                      CDayHourIndex& index, CSegmentChain& chain);

// The values of the window around the day and hour once it holds 50,
// ascending (the index's sorted cells merged); every value of the index,
// ascending, when it never does.
std::vector<float> GetSeasonalityWindowSample(std::int32_t hour, std::int32_t dayOfYear,
                                              const CDayHourValueIndex& index);

// The same samples for the days of one hour taken in turn: a day after the
// last one asked, whose window ends at the same search position, moves the
// last window by a day (the cells it leaves behind taken out, the new ones
// merged in), one pass over its values instead of merging all its cells.
class CSeasonalityWindowSlider {
 public:
  explicit CSeasonalityWindowSlider(const CDayHourValueIndex& index);

  // Valid until the next call.
  const std::vector<float>& GetSample(std::int32_t hour, std::int32_t dayOfYear);

 private:
  void Gather(std::int32_t hour, std::int32_t dayOfYear, std::size_t end);
  void Slide(std::int32_t hour, std::int32_t dayOfYear, std::size_t end);
  void FindDayChanges(std::size_t end);

  const CDayHourValueIndex& m_Index;
  std::vector<float> m_afSample;
  std::vector<float> m_afSpare;
  std::vector<float> m_afLeaving;
  std::vector<float> m_afEntering;
  std::int32_t m_iHour = -1;
  std::int32_t m_iDayOfYear = -1;
  std::size_t m_nEnd = 0;
  // The offsets, from the new day's target, of the cells a window ending
  // at m_nChangesEnd leaves and takes on when it moves on by a day.
  std::size_t m_nChangesEnd = 0;
  std::vector<std::int32_t> m_aiLeavingOffsets;
  std::vector<std::int32_t> m_aiEnteringOffsets;
};

}  // namespace aeolyx_engine_lib
