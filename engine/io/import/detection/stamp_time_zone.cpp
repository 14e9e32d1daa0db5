/*
 * Brings stamps with differing offsets into the first offset met, so the order of calls decides
 * the zone.
 */
#include "engine/io/import/detection/stamp_time_zone.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_zones.h"

namespace aeolyx_engine_lib {

std::int64_t CStampTimeZone::Apply(std::string_view stampText, std::int64_t ticks) {
  return ApplyOffset(date_time_functions::FindTimeStampOffset(stampText), ticks);
}

std::int64_t CStampTimeZone::ApplyOffset(std::optional<std::int32_t> zone, std::int64_t ticks) {
  if (!zone) {
    return ticks;
  }
  if (!m_oiZone) {
    m_oiZone = zone;
  }
  // First zone 120, this stamp 60: 60 minutes are added and 10:00 becomes 11:00.
  return ticks + std::int64_t{*m_oiZone - *zone} * kTicksPerMinute;
}

}  // namespace aeolyx_engine_lib
