#include "engine/vocabulary/time/time_span.h"

namespace aeolyx_engine_lib {
bool ITimeSpan::IsValid() const {
  const SDateTime& start = GetStart();
  const SDateTime end = GetEnd();
  return start.IsValid() && end.IsValid() && date_time_functions::IsBefore(start, end);
}

SDateTime ITimeSpan::GetFirstInstant() const {
  return IsValid() ? date_time_functions::AddTicks(GetStart(), 1) : GetStart();
}

SDateTime ITimeSpan::GetLastInstant() const {
  return IsValid() ? date_time_functions::AddTicks(GetEnd(), -1) : GetEnd();
}

std::int64_t ITimeSpan::GetLengthInTicks() const {
  const SDateTime& start = GetStart();
  return start.IsValid() ? date_time_functions::GetDifference(GetEnd(), start) : 0;
}

bool operator==(const ITimeSpan& a, const ITimeSpan& b) {
  const SDateTime& startA = a.GetStart();
  const SDateTime& startB = b.GetStart();
  return startA.m_oiUTCOffsetMinutes == startB.m_oiUTCOffsetMinutes && date_time_functions::AreEqual(startA, startB) &&
         a.GetLengthInTicks() == b.GetLengthInTicks();
}

}  // namespace aeolyx_engine_lib
