#include "engine/timeseries/event_sequence.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>

#include "engine/foundation/archive_schema.h"
#include "engine/foundation/date_time.h"
#include "engine/foundation/date_time_text.h"
#include "engine/timeseries/calibration_event.h"

namespace aeolyx_engine_lib {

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

template class CEventSequence<CCalibrationEvent>;

}  // namespace aeolyx_engine_lib
