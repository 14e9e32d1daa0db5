// Archive forms of the date-time value.
#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"

namespace aeolyx_engine_lib {
namespace {

// Older readers expect a text after the ticks; it is always the ISO text of
// tick 0 and is discarded on reading.
constexpr const char* kTickZeroText = "1970-01-01T00:00";

}  // namespace

void save(cereal::BinaryOutputArchive& ar, const STimePoint& value) {
  ar(value.m_bValid, value.m_iTicks, std::string(kTickZeroText));
}

void load(cereal::BinaryInputArchive& ar, STimePoint& value) {
  // Flags are read as bytes: a damaged file must not yield an invalid bool.
  std::uint8_t valid = 0;
  std::string discarded;
  ar(valid, value.m_iTicks, discarded);
  value.m_bValid = valid != 0;
}

void save(cereal::BinaryOutputArchive& ar, const SDateTime& value) {
  const bool hasOffset = value.HasOffset();
  const std::int32_t offset = value.GetOffsetOrZero();
  ar(hasOffset, offset);
  save(ar, value.m_tp);
}

void load(cereal::BinaryInputArchive& ar, SDateTime& value) {
  std::uint8_t hasOffset = 0;
  std::int32_t offset = 0;
  ar(hasOffset, offset);
  value.m_oiUTCOffsetMinutes = hasOffset != 0 ? std::optional<std::int32_t>(offset) : std::nullopt;
  load(ar, value.m_tp);
}

void save(cereal::XMLOutputArchive& ar, const SDateTime& value) {
  ar.appendAttribute("valid", value.IsValid() ? "true" : "false");
  ar.saveValue(date_time_functions::FormatISO8601DateTime(value));
}

void load(cereal::XMLInputArchive& ar, SDateTime& value) {
  value = SDateTime();
  try {
    const std::optional<std::string> valid = utilities::GetXmlAttribute(ar, "valid");
    if (valid && !utilities::StringToBool(*valid)) {
      return;
    }
    std::string text;
    ar.loadValue(text);
    value = date_time_functions::ParseISO8601DateTime(text);
  } catch (const std::exception&) {
    value = SDateTime();
  }
}

std::string save_minimal(const cereal::JSONOutputArchive&, const SDateTime& value) {
  return date_time_functions::FormatISO8601DateTime(value);
}

void load_minimal(const cereal::JSONInputArchive&, SDateTime& value, const std::string& text) {
  value = date_time_functions::ParseISO8601DateTime(text);
}

}  // namespace aeolyx_engine_lib
