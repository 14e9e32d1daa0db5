#pragma once
// The time zone that the time stamps of a file name themselves ("...Z",
// "...+02:00"). Such a stamp is read in its own zone, whatever the header
// says: the first zone met becomes the zone of the file's stamps, and a
// stamp in another zone is moved into it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace aeolyx_engine_lib {

class CStampTimeZone {
 public:
  // The stamp's wall-clock ticks in the zone of the file's stamps; the
  // ticks unchanged for a stamp that names no zone.
  std::int64_t Apply(std::string_view stampText, std::int64_t ticks);
  // The same for the offset the stamp names (in minutes east of UTC), or
  // none.
  std::int64_t ApplyOffset(std::optional<std::int32_t> offset, std::int64_t ticks);
  // Absent while no stamp named a zone.
  const std::optional<std::int32_t>& GetZone() const { return m_oiZone; }
  void Reset() { m_oiZone.reset(); }

 private:
  std::optional<std::int32_t> m_oiZone;
};

}  // namespace aeolyx_engine_lib
