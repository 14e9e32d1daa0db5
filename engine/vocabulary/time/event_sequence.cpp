/*
 * Implements a history of values as a sorted map from tick counts to values, where each value
 * holds until the next key. All keys are on the wall clock of the one zone in m_timeZone, so times
 * and spans from outside are converted before they meet the keys. GetEventAt holds the lookup
 * rule, and AddEvent, ApplyEventOverRange and OverlayEvents build on it in that order. Larger
 * rewrites, such as shifting, trimming and loading, fill a second map and swap it in at the end,
 * so the old events stay readable until then.
 */
#include "engine/vocabulary/time/event_sequence.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cmath>
#include <iterator>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Whether a neighbour repeats a value. Numbers are read from instruments
// and sums, so they repeat within a relative 1e-4 (absolutely next to 0).
template <typename T>
bool IsSameValue(const T& a, const T& b) {
  // Calibration events and texts repeat only when they are exactly equal.
  return a == b;
}

template <>
bool IsSameValue(const float& a, const float& b) {
  constexpr float kTolerance = 1e-4f;
  // The difference below is divided by a, so zeros are handled first. 100 and 100.005 count as the
  // same (5e-5), 100 and 100.02 do not (2e-4). A NaN fails every comparison and so never counts as
  // a repeat.
  if (a == 0.0f) {
    return std::fabs(b) <= kTolerance;
  }
  if (b == 0.0f) {
    return std::fabs(a) <= kTolerance;
  }
  return std::fabs((a - b) / a) <= kTolerance;
}

// These overloads let the templates below write and read a value without knowing its type; the
// compiler picks the one that fits T.
void SaveValue(cereal::BinaryOutputArchive& ar, const CCalibrationEvent& value) { value.save(ar); }
void SaveValue(cereal::BinaryOutputArchive& ar, const std::string& value) { ar(value); }
void SaveValue(cereal::BinaryOutputArchive& ar, float value) { ar(value); }
void LoadValue(cereal::BinaryInputArchive& ar, CCalibrationEvent& value) { value.load(ar); }
void LoadValue(cereal::BinaryInputArchive& ar, std::string& value) { ar(value); }
void LoadValue(cereal::BinaryInputArchive& ar, float& value) { ar(value); }

void SaveXmlValue(cereal::XMLOutputArchive& ar, const CCalibrationEvent& value) { value.save(ar); }
void SaveXmlValue(cereal::XMLOutputArchive& ar, const std::string& value) { ar.saveValue(value); }
// A float is written as text that reads back to the same value.
void SaveXmlValue(cereal::XMLOutputArchive& ar, float value) { ar.saveValue(utilities::FormatRoundTripFloat(value)); }
void LoadXmlValue(cereal::XMLInputArchive& ar, CCalibrationEvent& value) { value.load(ar); }
void LoadXmlValue(cereal::XMLInputArchive& ar, std::string& value) { ar.loadValue(value); }
void LoadXmlValue(cereal::XMLInputArchive& ar, float& value) { ar.loadValue(value); }

// A date-time that carries only the zone, for conversions into it.
SDateTime ZoneOf(const std::optional<std::int32_t>& zone) { return SDateTime(zone, STimePoint{true, 0}); }

// The range on the wall clock of the zone (unchanged when it is there).
CDateRange InZone(const ITimeSpan& span, const std::optional<std::int32_t>& zone) {
  CDateRange range(span);
  // The optionals are compared as such, so an unset offset and an offset of 0 count as different
  // zones.
  if (range.GetStart().m_oiUTCOffsetMinutes != zone) {
    range.ConvertToTimeZoneOf(ZoneOf(zone));
  }
  return range;
}

}  // namespace

template <typename T>
typename CEventSequence<T>::const_iterator CEventSequence<T>::GetEventAt(const SDateTime& time,
                                                                         std::int64_t& ticks) const {
  if (m_events.empty()) {
    throw callbacks::general_exception("NO_EVENTS_IN_EVENT_SEQUENCE");
  }
  ticks = time.m_oiUTCOffsetMinutes == m_timeZone
              ? time.GetTicks()
              : date_time_functions::ConvertTimeZone(time.m_tp, time.m_oiUTCOffsetMinutes, m_timeZone).GetTicks();
  // upper_bound finds the first event after the time, so the one before it is in effect. With
  // events at 10 and 20, time 15 gives 10 and time 20 gives 20; time 5 has no predecessor and
  // gives the first event, 10.
  const auto next = m_events.upper_bound(ticks);
  return next == m_events.begin() ? next : std::prev(next);
}

template <typename T>
typename CEventSequence<T>::const_iterator CEventSequence<T>::FindEventAt(const SDateTime& time) const {
  std::int64_t ticks = 0;
  return GetEventAt(time, ticks);
}

template <typename T>
const T& CEventSequence<T>::GetLastEvent() const {
  if (m_events.empty()) {
    throw callbacks::general_exception("NO_EVENTS_IN_EVENT_SEQUENCE");
  }
  // The reference points into the map and holds only as long as that event stays there.
  return std::prev(m_events.end())->second;
}

template <typename T>
void CEventSequence<T>::AddEvent(const T& value, const SDateTime& time) {
  if (!m_events.empty()) {
    std::int64_t ticks = 0;
    // This compares exactly, not with the tolerance of IsSameValue. As the first event also counts
    // for earlier times, adding its value before it adds nothing. A different value at an existing
    // instant replaces that event.
    if (!(GetEventAt(time, ticks)->second == value)) {
      m_events.insert_or_assign(ticks, value);
    }
    return;
  }
  // The zone is adopted before the ticks are taken, so the first event needs no conversion. Later
  // events are converted to this zone instead.
  if (!m_timeZone.has_value() && time.HasOffset()) {
    SetTimeZone(time.m_oiUTCOffsetMinutes);
  }
  std::int64_t ticks = time.GetTicks();
  if (time.m_oiUTCOffsetMinutes != m_timeZone) {
    ticks = date_time_functions::ConvertTimeZone(time.m_tp, time.m_oiUTCOffsetMinutes, m_timeZone).GetTicks();
  }
  m_events.emplace(ticks, value);
}

template <typename T>
bool CEventSequence<T>::SetTimeZone(std::optional<std::int32_t> zone) {
  if (zone == m_timeZone) {
    return false;
  }
  // Going from +60 to +120 adds 60 minutes to every key: 10:00+01:00 becomes 11:00+02:00, the same
  // moment. An unset zone counts as 0 here, so going from unset to 0 changes only the zone.
  const std::int64_t shift = (static_cast<std::int64_t>(zone.value_or(0)) - m_timeZone.value_or(0)) * kTicksPerMinute;
  if (shift != 0) {
    ShiftEventTimes(shift);
  }
  m_timeZone = zone;
  return true;
}

template <typename T>
void CEventSequence<T>::ShiftEventTimes(std::int64_t ticks) {
  EventMap shifted;
  for (const auto& [key, value] : m_events) {
    // Map keys cannot be changed in place, so a new map is built. Adding one amount to all keys
    // keeps their order, which makes the end the right hint.
    shifted.emplace_hint(shifted.end(), key + ticks, value);
  }
  m_events.swap(shifted);
}

template <typename T>
bool CEventSequence<T>::HasRedundantEvents() const {
  for (auto it = m_events.begin(); it != m_events.end() && std::next(it) != m_events.end(); ++it) {
    if (IsSameValue(std::next(it)->second, it->second)) {
      return true;
    }
  }
  return false;
}

template <typename T>
void CEventSequence<T>::RemoveRedundantEvents() {
  auto it = m_events.begin();
  while (it != m_events.end()) {
    const auto next = std::next(it);
    // After an erase, `it` stays, so the next event is compared with the one that was kept. Slow
    // drift therefore survives: of 1.0, 1.00008 and 1.00016 the second goes, but the third differs
    // from 1.0 by more than 1e-4 and stays.
    if (next != m_events.end() && IsSameValue(next->second, it->second)) {
      m_events.erase(next);
    } else {
      it = next;
    }
  }
}

template <typename T>
bool CEventSequence<T>::GetEventDateRange(const ITimeSpan& span, const_iterator position, CDateRange& range) const {
  range.Assign(span);
  if (m_events.empty()) {
    return false;
  }
  if (position == m_events.end()) {
    position = std::prev(m_events.end());
  }
  const SDateTime& spanStart = span.GetStart();
  const SDateTime spanEnd = span.GetEnd();
  // An event's instant on the wall clock of the span's start.
  const auto instantOf = [&](std::int64_t ticks) {
    return date_time_functions::ConvertTimeZone(STimePoint{true, ticks}, m_timeZone, spanStart.m_oiUTCOffsetMinutes);
  };
  const SDateTime eventStart = instantOf(position->first);
  SDateTime start = spanStart;
  // Only a later event can move the start, because the first event also counts before its own
  // instant. For the span 10 to 20 and events at 5, 12 and 25, the parts are 10 to 12, 12 to 20,
  // and an empty one at 20.
  if (position != m_events.begin() && !date_time_functions::IsBefore(eventStart, spanStart)) {
    start = date_time_functions::IsBefore(spanEnd, eventStart) ? spanEnd : eventStart;
  }
  SDateTime end = spanEnd;
  const auto next = std::next(position);
  if (next != m_events.end()) {
    const SDateTime nextStart = instantOf(next->first);
    // The next event took over before the span began, so nothing is left of this one.
    if (date_time_functions::IsBefore(nextStart, start)) {
      end = start;
    } else if (!date_time_functions::IsBefore(spanEnd, nextStart)) {
      end = nextStart;
    }
  }
  range = CDateRange(start, end);
  return date_time_functions::IsBefore(start, end);
}

template <typename T>
bool CEventSequence<T>::HasEventWithin(const CDateRange& range) const {
  if (range.GetStart().m_oiUTCOffsetMinutes != m_timeZone) {
    // The second call finds matching zones, so this recursion goes one level deep.
    return HasEventWithin(InZone(range, m_timeZone));
  }
  if (HasRedundantEvents()) {
    // The method is const, so repeated events are dropped from a copy. The copy has none left,
    // which ends the recursion.
    CEventSequence reduced(*this);
    reduced.RemoveRedundantEvents();
    return reduced.HasEventWithin(range);
  }
  for (const auto& [ticks, value] : m_events) {
    if (date_time_functions::IsInTimeSpan(range, GetInstant(ticks))) {
      return true;
    }
  }
  return false;
}

template <typename T>
void CEventSequence<T>::ApplyEventOverRange(const ITimeSpan& outer, const T& value, const ITimeSpan& range) {
  const SDateTime& start = range.GetStart();
  const SDateTime end = range.GetEnd();
  if (!start.IsValid() || !end.IsValid() || date_time_functions::AreEqual(start, end)) {
    return;
  }
  // Without a history there is no value to resume, so the new value is the only event and holds
  // outside the range too.
  if (m_events.empty()) {
    AddEvent(value, start);
    return;
  }
  // This must be a copy taken before any change: the steps below may replace or erase the event it
  // comes from.
  const T resumed = FindEventAt(end)->second;
  AddEvent(value, start);
  const auto first = FindEventAt(start);
  const auto last = FindEventAt(end);
  // Erases the events after the start up to and including the end. Putting X over 3 to 7 on 0:A,
  // 5:B, 10:C adds 3:X, erases 5:B and resumes B at 7, giving 0:A, 3:X, 7:B, 10:C.
  if (first->first < last->first) {
    m_events.erase(std::next(first), std::next(last));
  }
  // When the range reaches the outer span's end, no data is left for the old value to resume on.
  if (date_time_functions::IsBefore(end, outer.GetEnd())) {
    AddEvent(resumed, end);
  }
}

template <typename T>
void CEventSequence<T>::OverlayEvents(const ITimeSpan& outer, const CEventSequence& source, const CDateRange& range) {
  if (source.m_events.empty() || !range.IsValid()) {
    return;
  }
  const CDateRange local = InZone(range, m_timeZone);
  CEventSequence converted;
  const CEventSequence* from = &source;
  // A source in another zone is converted first. A sequence laid over itself is copied too,
  // because the loop below changes the map it would be reading.
  if (source.m_timeZone != m_timeZone || &source == this) {
    converted = source;
    converted.SetTimeZone(m_timeZone);
    from = &converted;
  }
  // One past the event in effect at the range's end. The source is not empty, so neither lookup
  // can throw. An event exactly at the end gets an empty part and is skipped.
  const auto last = std::next(from->FindEventAt(local.GetEnd()));
  for (auto it = from->FindEventAt(local.GetStart()); it != last; ++it) {
    CDateRange part;
    if (from->GetEventDateRange(local, it, part)) {
      ApplyEventOverRange(outer, it->second, part);
    }
  }
  // Where the copied pieces meet the existing history, neighbours may hold the same value.
  RemoveRedundantEvents();
}

template <typename T>
bool CEventSequence<T>::RemoveEventsWithin(const ITimeSpan& range) {
  bool removed = false;
  T last{};
  for (auto it = m_events.begin(); it != m_events.end();) {
    if (date_time_functions::IsInTimeSpan(range, GetInstant(it->first))) {
      // The map runs in time order, so this ends up as the latest removed value.
      last = it->second;
      it = m_events.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) {
    // Without this event, the time after the span would fall back to the value from before it.
    // Removing over 4 to 8 from 0:A, 5:B, 7:C leaves 0:A and 8:C.
    AddEvent(last, range.GetEnd());
  }
  return removed;
}

template <typename T>
void CEventSequence<T>::ShiftEventsInRange(const CDateRange& range, std::int64_t ticks) {
  if (!range.IsValid() || ticks == 0 || m_events.empty()) {
    return;
  }
  const CDateRange local = InZone(range, m_timeZone);
  const std::int64_t a = local.GetStart().GetTicks();
  const std::int64_t b = local.GetEnd().GetTicks();
  // The rule of GetEventAt for a key already in the zone. It reads the old events, so it must run
  // before the swap below.
  const auto valueAt = [this](std::int64_t key) {
    const auto next = m_events.upper_bound(key);
    return (next == m_events.begin() ? next : std::prev(next))->second;
  };
  EventMap shifted;
  if (ticks < 0) {
    // The block moves back over [a + s, min(b + s, a)), whose events go.
    const std::int64_t overwrittenEnd = std::min(b + ticks, a);
    // With a = 10, b = 20 and ticks = -5, the block lands on 5 to 15 and overwrites 5 to 10. From
    // 0:A, 7:B, 12:C, 20:D, event B is dropped and C moves to 7. B was in effect at 10, so it is
    // put back at 5, the block's new start.
    for (const auto& [key, value] : m_events) {
      if (key < a + ticks || key > b) {
        shifted.emplace(key, value);
      } else if (key < overwrittenEnd) {
        continue;
      } else if (key >= a && key < b) {
        shifted.emplace(key + ticks, value);
      } else {
        shifted.emplace(key, value);
      }
    }
  } else {
    // The block moves forward over [max(a + s, b), b + s), whose events go.
    const std::int64_t overwrittenStart = std::max(a + ticks, b);
    // With a = 10, b = 20 and ticks = 5, the block lands on 15 to 25 and overwrites 20 to 25. From
    // 0:A, 12:B, 22:C, 30:D, event B moves to 17 and C is dropped, then set again at 25 for the
    // data that follows.
    for (const auto& [key, value] : m_events) {
      if (key < a || key > b + ticks) {
        shifted.emplace(key, value);
      } else if (key < b) {
        shifted.emplace(key + ticks, value);
      } else if (key >= overwrittenStart && key < b + ticks) {
        continue;
      } else {
        shifted.emplace(key, value);
      }
    }
    // The data after the block keeps the event that was in effect there,
    // even when that event took effect inside the overwritten part.
    shifted.try_emplace(b + ticks, valueAt(b + ticks));
  }
  // The block's data keeps the event that was in effect at its start.
  shifted.insert_or_assign(a + ticks, valueAt(a));
  m_events.swap(shifted);
  // The event set at the block's new start may repeat the one before it; in the forward example A
  // at 15 follows A at 0 and is removed.
  RemoveRedundantEvents();
}

template <typename T>
bool CEventSequence<T>::TrimToSpan(const ITimeSpan& span) {
  if (m_events.empty()) {
    return false;
  }
  const CDateRange local = InZone(span, m_timeZone);
  const std::int64_t start = local.GetStart().GetTicks();
  const std::int64_t end = local.GetEnd().GetTicks();
  if (start == m_events.begin()->first && end >= std::prev(m_events.end())->first) {
    return false;
  }
  EventMap trimmed;
  auto it = m_events.upper_bound(start);
  if (it != m_events.begin()) {
    --it;
  }
  // Before the first event the trimmed history gets a default value, although a lookup there would
  // have given the first event's value.
  if (start < it->first) {
    trimmed.emplace(start, T{});
  } else {
    // The event in effect is moved up to the start. Trimming 5:A, 12:B, 25:C to 10 to 20 gives
    // 10:A, 12:B.
    trimmed.emplace(start, it->second);
    ++it;
  }
  for (; it != m_events.end() && it->first < end; ++it) {
    trimmed.emplace_hint(trimmed.end(), it->first, it->second);
  }
  m_events.swap(trimmed);
  return true;
}

template <typename T>
void CEventSequence<T>::save(cereal::BinaryOutputArchive& ar) const {
  // The casts fix the width of each field in the record. The offset is written even when no zone
  // is set, so the layout does not depend on the flag.
  ar(std::uint16_t{0}, static_cast<std::uint8_t>(m_timeZone.has_value()), m_timeZone.value_or(0),
     static_cast<std::uint64_t>(m_events.size()));
  for (const auto& [ticks, value] : m_events) {
    ar(ticks);
    SaveValue(ar, value);
  }
}

template <typename T>
void CEventSequence<T>::load(cereal::BinaryInputArchive& ar) {
  // The schema is checked before anything else is read. Events collect in a local map, so an
  // exception while reading leaves the sequence as it was.
  utilities::LoadArchiveSchema(ar, 0, "CEventSequence");
  std::uint8_t zonePresent = 0;
  std::int32_t offset = 0;
  std::uint64_t count = 0;
  ar(zonePresent, offset, count);
  EventMap events;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::int64_t ticks = 0;
    T value{};
    ar(ticks);
    LoadValue(ar, value);
    events.emplace(ticks, std::move(value));  // a repeated instant keeps the first event
  }
  m_events.swap(events);
  m_timeZone = zonePresent != 0 ? std::optional<std::int32_t>(offset) : std::nullopt;
}

template <typename T>
void CEventSequence<T>::save(cereal::XMLOutputArchive& ar, const char* valueElementName) const {
  for (const auto& [ticks, value] : m_events) {
    ar.setNextName("event");
    ar.startNode();
    ar(cereal::make_nvp("time_stamp",
                        date_time_functions::FormatDateTime(GetInstant(ticks), date_time_functions::kDateStyleISO,
                                                            date_time_functions::kTimeStyleISO, 'T', false, false)));
    ar.setNextName(valueElementName);
    ar.startNode();
    SaveXmlValue(ar, value);
    ar.finishNode();
    ar.finishNode();
  }
}

template <typename T>
void CEventSequence<T>::load(cereal::XMLInputArchive& ar, const char* valueElementName) {
  EventMap events;
  // Each child is opened and closed even when it is skipped, because closing it moves the archive
  // on to the next one.
  while (utilities::GetNextXmlChildName(ar)) {
    ar.startNode();
    if (utilities::HasXmlChild(ar, "time_stamp") && utilities::HasXmlChild(ar, valueElementName)) {
      const SDateTime instant = date_time_functions::ParseISO8601DateTime(utilities::LoadXmlText(ar, "time_stamp"));
      if (instant.IsValid()) {
        ar.setNextName(valueElementName);
        ar.startNode();
        // The index creates a default value for a new instant and returns the existing one for a
        // repeated instant, which is then read over.
        LoadXmlValue(ar, events[instant.GetTicks()]);
        ar.finishNode();
      }
    }
    ar.finishNode();
  }
  // The zone stays as it is, since the XML carries none; the ticks just read are taken to be in
  // it.
  m_events.swap(events);
}

// The member definitions are in this source file, so a further value type needs its own line here
// and a matching extern declaration in the header.
template class CEventSequence<CCalibrationEvent>;
template class CEventSequence<std::string>;
template class CEventSequence<float>;

}  // namespace aeolyx_engine_lib
