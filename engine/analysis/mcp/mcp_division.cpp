/*
 * Places a step in the grid of divisions, either one at a time through the settings or, for walks
 * over many steps, through a small cache. The cache holds a table of 24 hour divisions, filled
 * once, and the start and year division of the last day seen. FindDay refills the day part when a
 * time leaves that day, so steps in time order search for the month once per day.
 */
#include "engine/analysis/mcp/mcp_division.h"

#include <algorithm>
#include <limits>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_of_day_bins.h"

namespace aeolyx_engine_lib {
namespace {

// Counts above the largest 32-bit value become that value, so the narrowing cannot turn a huge
// setting negative.
std::int32_t ToBinCount(std::uint64_t divisions) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(divisions, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CMCPDivision::~CMCPDivision() = default;

CMCPDivisionData::~CMCPDivisionData() = default;

void CMCPDivisionData::Clear() {
  m_afReference.clear();
  m_afTarget.clear();
}

CMCPDivision CMCPAlgorithmSettings::GetDivision(float reference, float target, float direction,
                                                const SDateTime& time) const {
  return GetDivisionOfBins(reference, target, direction,
                           date_time_functions::GetMonthBinIndex(time.m_tp, ToBinCount(m_nYearDivisions)),
                           date_time_functions::GetHourBinIndex(time.m_tp, ToBinCount(m_nTimeOfDayDivisions)));
}

CMCPTimeBins::CMCPTimeBins(std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions)
    : m_iYearDivisions(ToBinCount(yearDivisions)) {
  // Each hour is looked up at its first tick, and operator() then gives that division to the whole
  // hour.
  for (std::int32_t hour = 0; hour < 24; ++hour) {
    m_aiHourDivisions[static_cast<std::size_t>(hour)] = date_time_functions::GetHourBinIndex(
        STimePoint{true, hour * kTicksPerHour}, ToBinCount(timeOfDayDivisions));
  }
}

void CMCPTimeBins::FindDay(const STimePoint& time) {
  std::int64_t day = time.m_iTicks / kTicksPerDay;
  // Division truncates toward zero, so a time before tick 0 needs one day less: tick -1 gives day
  // 0, corrected to -1. The distance from the day start then stays within 0 to 23 hours, as the
  // table index needs.
  if (time.m_iTicks % kTicksPerDay < 0) {
    --day;
  }
  m_iDayStart = day * kTicksPerDay;
  m_iYearDivision = date_time_functions::GetMonthBinIndex(time, m_iYearDivisions);
  m_bHasDay = true;
}

}  // namespace aeolyx_engine_lib
