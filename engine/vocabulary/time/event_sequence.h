#pragma once
// A history of values that change at instants: each event takes effect at a
// date-time and stays in effect until the next one. The instants are tick
// counts (100 ns, as SDateTime) on the wall clock of one optional UTC offset
// for the whole sequence. The value in effect at a time is that of the last
// event at or before it, and the first event's before all events; every
// query, overlay and trim follows from that rule.
//
// Instances: calibration histories of columns, texts (reviewer events and
// notes of datasets) and numbers (boom orientations derived from a
// calibration history).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {

class CDateRange;
class ITimeSpan;

template <typename T>
class CEventSequence {
 public:
  using EventMap = std::map<std::int64_t, T>;
  using const_iterator = typename EventMap::const_iterator;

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
  std::size_t GetNumberOfEvents() const { return m_events.size(); }
  bool IsEmpty() const { return m_events.empty(); }
  const std::optional<std::int32_t>& GetTimeZone() const { return m_timeZone; }
  // The instant of an event's key in the sequence's zone.
  SDateTime GetInstant(std::int64_t ticks) const { return SDateTime::FromTicks(ticks, m_timeZone); }

  // The event in effect at the time, and the time's tick count in the
  // sequence's zone. An empty sequence throws callbacks::general_exception
  // "NO_EVENTS_IN_EVENT_SEQUENCE".
  const_iterator GetEventAt(const SDateTime& time, std::int64_t& ticks) const;
  const_iterator FindEventAt(const SDateTime& time) const;
  // The latest event's value; throws as GetEventAt.
  const T& GetLastEvent() const;

  // Adds the value as an event at the time unless it is in effect there
  // already; an event at the same instant is replaced. An empty sequence
  // without a zone adopts the time's zone.
  void AddEvent(const T& value, const SDateTime& time);
  // Re-expresses every instant in the zone and adopts it, so that each
  // event keeps denoting the same moment; false when the zones already
  // match (both unset, or both set and equal).
  bool SetTimeZone(std::optional<std::int32_t> zone);
  // Moves every event by the ticks.
  void ShiftEventTimes(std::int64_t ticks);

  // Some event equals the event before it.
  bool HasRedundantEvents() const;
  // Drops every event equal to the event before it; the value in effect at
  // every instant stays.
  void RemoveRedundantEvents();

  // The part of the span in which the event at `position` is in effect (the
  // first event from the span's start, the last one to its end); `range`
  // becomes the span itself for an empty sequence. The map's end stands for
  // the last event. True when the part is not empty.
  bool GetEventDateRange(const ITimeSpan& span, const_iterator position, CDateRange& range) const;
  // Whether an event (redundant ones left out) takes effect inside the range.
  bool HasEventWithin(const CDateRange& range) const;

  // Puts the value in effect over the range; before it nothing changes and
  // after it (inside the outer span) the previous history resumes. Nothing
  // happens for a range whose ends are not both set or are equal.
  void ApplyEventOverRange(const ITimeSpan& outer, const T& value, const ITimeSpan& range);
  // Copies the source's history over the range into this sequence.
  void OverlayEvents(const ITimeSpan& outer, const CEventSequence& source, const CDateRange& range);
  // Removes the events inside the span and keeps the last of them in effect
  // from the span's end; whether any was removed.
  bool RemoveEventsWithin(const ITimeSpan& range);
  // Moves the events inside the range by the ticks, as the range's data
  // moves: events overwritten by the moved block are dropped, and the values
  // in effect at the block's start and just after its new end stay in
  // effect there, so data before, inside and after the block keep their
  // calibration.
  void ShiftEventsInRange(const CDateRange& range, std::int64_t ticks);
  // Keeps only the history that matters inside the span: the event in
  // effect at its start (a default value there when the span starts before
  // every event) and the events before its end. False when nothing changed.
  bool TrimToSpan(const ITimeSpan& span);

  // Binary: u16 schema 0, u8 zone present, i32 offset minutes, u64 count,
  // then per event in time order its i64 instant and the value's record (a
  // text as u64 length and bytes, a number as f32). Reading replaces every
  // event and the zone; nothing of a record with a newer schema is applied.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // One "event" per event, in time order, holding "time_stamp" (the instant
  // as 2015-03-01T10:20 without an offset) and an element of the given name
  // holding the value. The zone is not written.
  void save(cereal::XMLOutputArchive& ar, const char* valueElementName) const;
  // Replaces the events by those of the children, whatever their names,
  // that hold a readable "time_stamp" and an element of the given name. An
  // instant is the time stamp's wall clock (a written offset does not shift
  // it); a later child at the same instant is read over the earlier one.
  void load(cereal::XMLInputArchive& ar, const char* valueElementName);

 protected:
  EventMap m_events;
  std::optional<std::int32_t> m_timeZone;  // UTC offset in minutes
};

class CCalibrationEvent;
extern template class CEventSequence<CCalibrationEvent>;
extern template class CEventSequence<std::string>;
extern template class CEventSequence<float>;

}  // namespace aeolyx_engine_lib
