/*
 * Derives a span's validity, the instants just inside its bounds and its equality from what
 * GetStart and GetEnd return. An empty span, with start equal to end, is invalid.
 */
#include "engine/timeseries/time_span.h"

namespace aeolyx_engine_lib {
namespace {

std::int64_t LengthInTicks(const ITimeSpan& span) {
  const SDateTime& start = span.GetStart();
  return start.IsValid() ? date_time_functions::GetDifference(span.GetEnd(), start) : 0;
}

SDateTime Shifted(const SDateTime& value, std::int64_t ticks) {
  return SDateTime(value.m_oiUTCOffsetMinutes, STimePoint{value.IsValid(), value.GetTicks() + ticks});
}

}  // namespace

bool ITimeSpan::IsValid() const {
  const SDateTime& start = GetStart();
  const SDateTime end = GetEnd();
  return start.IsValid() && end.IsValid() && date_time_functions::IsBefore(start, end);
}

// Both bounds are left out: a span from tick 100 to 200 gives 101 here and 199 from
// GetLastInstant. An invalid span returns its bound unshifted.
SDateTime ITimeSpan::GetFirstInstant() const { return IsValid() ? Shifted(GetStart(), 1) : GetStart(); }

SDateTime ITimeSpan::GetLastInstant() const { return IsValid() ? Shifted(GetEnd(), -1) : GetEnd(); }

bool operator==(const ITimeSpan& a, const ITimeSpan& b) {
  const SDateTime& startA = a.GetStart();
  const SDateTime& startB = b.GetStart();
  // The ends are compared through the lengths; an invalid start makes the length 0 without reading
  // the end.
  return startA.m_oiUTCOffsetMinutes == startB.m_oiUTCOffsetMinutes &&
         date_time_functions::AreEqual(startA, startB) && LengthInTicks(a) == LengthInTicks(b);
}

}  // namespace aeolyx_engine_lib
