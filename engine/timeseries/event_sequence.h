#pragma once
// A history of values that change at instants: each event takes effect at a
// date-time and stays in effect until the next one. The instants are tick
// counts (100 ns, as SDateTime) on the wall clock of one optional UTC offset
// for the whole sequence.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/foundation/archive_fwd.h"

namespace aeolyx_engine_lib {

class CDateRange;
class ITimeSpan;

template <typename T>
class CEventSequence {
 public:
  using EventMap = std::map<std::int64_t, T>;

  CEventSequence() = default;
  CEventSequence(const CEventSequence&) = default;
  CEventSequence& operator=(const CEventSequence&) = default;
  virtual ~CEventSequence() = default;

  // The same zone (both unset, or both set and equal) and, position by
  // position, the same instants and equal events.
  bool operator==(const CEventSequence& other) const {
    return m_timeZone == other.m_timeZone && m_events == other.m_events;
  }

  const EventMap& GetEvents() const { return m_events; }
  // The values may be changed in place; the instants stay.
  EventMap& GetEvents() { return m_events; }
  const std::optional<std::int32_t>& GetTimeZone() const { return m_timeZone; }
  // Re-expresses every instant in the zone and adopts it, so that each
  // event keeps denoting the same moment; false when the zones already
  // match (both unset, or both set and equal).
  bool SetTimeZone(std::optional<std::int32_t> zone);
  // The part of the span in which the event at `position` is in effect (the
  // first event from the span's start, the last one to its end); `range`
  // becomes the span itself for an empty sequence. The map's end stands for
  // the last event. True when the part is not empty.
  bool GetEventDateRange(const ITimeSpan& span, typename EventMap::const_iterator position, CDateRange& range) const;

  // Binary: u16 schema 0, u8 zone present, i32 offset minutes, u64 count,
  // then per event in time order its i64 instant and the value's record.
  // Reading replaces every event and the zone; nothing of a record with a
  // newer schema is applied.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // One "event" per event, in time order, holding "time_stamp" (the instant
  // as 2015-03-01T10:20 without an offset) and an element of the given name
  // holding the value. The zone is not written.
  void save(cereal::XMLOutputArchive& ar, const char* valueElementName) const;

 protected:
  EventMap m_events;
  std::optional<std::int32_t> m_timeZone;  // UTC offset in minutes
};

class CCalibrationEvent;
extern template class CEventSequence<CCalibrationEvent>;

}  // namespace aeolyx_engine_lib
