/*
 * Shifts, slices and stores a time-ordered map of values. The keys are ticks on the wall clock of
 * the sequence's one zone, so a key denotes a moment only together with that zone, and the two
 * must change together. An unset zone counts as offset 0 in the shift arithmetic but stays
 * distinct from a set 0.
 */
#include "engine/timeseries/event_sequence.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <iterator>

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/date_time.h"
#include "engine/foundation/date_time_text.h"
#include "engine/timeseries/calibration_event.h"
#include "engine/timeseries/date_range.h"

namespace aeolyx_engine_lib {

template <typename T>
bool CEventSequence<T>::SetTimeZone(std::optional<std::int32_t> zone) {
  if (zone == m_timeZone) {
    return false;
  }
  // One minute is 600,000,000 ticks. Going from offset 60 to 120 adds 60 x 600,000,000 =
  // 36,000,000,000 ticks, so 10:00 becomes 11:00; such products need the 64-bit cast. Going from
  // unset to 0 shifts nothing, yet the zone still changes and the result is true.
  const std::int64_t shift = (static_cast<std::int64_t>(zone.value_or(0)) - m_timeZone.value_or(0)) * 600'000'000;
  if (shift != 0) {
    EventMap shifted;
    for (auto& [ticks, value] : m_events) {
      // The same shift for every key keeps their order, so the end is the right hint.
      shifted.emplace_hint(shifted.end(), ticks + shift, std::move(value));
    }
    m_events.swap(shifted);
  }
  m_timeZone = zone;
  return true;
}

template <typename T>
bool CEventSequence<T>::GetEventDateRange(const ITimeSpan& span, typename EventMap::const_iterator position,
                                          CDateRange& range) const {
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
  // The first event also covers the time before it; later ones are clamped into the span. For a
  // span of 00:00 to 24:00 and events at 06:00 and 10:00, the first gets 00:00 to 10:00 and the
  // second 10:00 to 24:00.
  if (position != m_events.begin() && !date_time_functions::IsBefore(eventStart, spanStart)) {
    start = date_time_functions::IsBefore(spanEnd, eventStart) ? spanEnd : eventStart;
  }
  SDateTime end = spanEnd;
  const auto next = std::next(position);
  if (next != m_events.end()) {
    const SDateTime nextStart = instantOf(next->first);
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
void CEventSequence<T>::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::uint8_t>(m_timeZone.has_value()), m_timeZone.value_or(0),
     static_cast<std::uint64_t>(m_events.size()));
  for (const auto& [ticks, value] : m_events) {
    ar(ticks);
    value.save(ar);
  }
}

template <typename T>
void CEventSequence<T>::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CEventSequence");
  std::uint8_t zonePresent = 0;
  std::int32_t offset = 0;
  std::uint64_t count = 0;
  ar(zonePresent, offset, count);
  EventMap events;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::int64_t ticks = 0;
    T value;
    ar(ticks);
    value.load(ar);
    events.emplace(ticks, std::move(value));  // a repeated instant keeps the first event
  }
  // Swapped in only after the whole record is read, so an exception on the way leaves the events
  // and the zone as they were.
  m_events.swap(events);
  m_timeZone = zonePresent != 0 ? std::optional<std::int32_t>(offset) : std::nullopt;
}

template <typename T>
void CEventSequence<T>::save(cereal::XMLOutputArchive& ar, const char* valueElementName) const {
  for (const auto& [ticks, value] : m_events) {
    const SDateTime instant = SDateTime::FromTicks(ticks, m_timeZone);
    ar.setNextName("event");
    ar.startNode();
    ar(cereal::make_nvp("time_stamp",
                        date_time_functions::FormatDateTime(instant, date_time_functions::kDateStyleISO,
                                                            date_time_functions::kTimeStyleISO, 'T', false, false)));
    ar.setNextName(valueElementName);
    ar.startNode();
    value.save(ar);
    ar.finishNode();
    ar.finishNode();
  }
}

// The members are defined here and not in the header, so another value type needs its own
// instantiation.
template class CEventSequence<CCalibrationEvent>;

}  // namespace aeolyx_engine_lib
