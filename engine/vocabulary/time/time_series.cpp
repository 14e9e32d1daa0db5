#include "engine/vocabulary/time/time_series.h"

#include <stdexcept>
#include <string_view>

namespace aeolyx_engine_lib {

SDateTime ITimeSeries::GetEnd() const {
  const SDateTime& start = GetStart();
  const std::int64_t ticks = start.GetTicks() + GetNumberOfTimeSteps() * GetTimeStep() * 10;
  return SDateTime(start.m_oiUTCOffsetMinutes, STimePoint{start.IsValid(), ticks});
}

CDateRange ITimeSeries::GetDateRange() const { return CDateRange(GetStart(), GetEnd()); }

}  // namespace aeolyx_engine_lib

namespace date_time_functions {

bool AreTimeSeriesEqual(const aeolyx_engine_lib::ITimeSeries& a, const aeolyx_engine_lib::ITimeSeries& b) {
  try {
    return AreEqual(a.GetStart(), b.GetStart()) && a.GetNumberOfTimeSteps() == b.GetNumberOfTimeSteps() &&
           a.GetTimeStep() == b.GetTimeStep();
  } catch (const std::runtime_error& e) {
    const std::string_view key = e.what();
    if (key == "ERROR_ORPHAN_DATACOLUMN_HAS_NO_START" || key == "ERROR_ORPHAN_DATACOLUMN_HAS_NO_TIMESTEP") {
      return false;
    }
    throw;
  }
}

bool AreTimeSeriesIdentical(const aeolyx_engine_lib::ITimeSeries& a, const aeolyx_engine_lib::ITimeSeries& b) {
  // The orphan check of AreTimeSeriesEqual runs first: an orphan column
  // throws from GetStart.
  return AreTimeSeriesEqual(a, b) && a.GetStart().m_oiUTCOffsetMinutes == b.GetStart().m_oiUTCOffsetMinutes;
}

}  // namespace date_time_functions
