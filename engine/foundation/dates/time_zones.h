#pragma once
// Time zones as the engine knows them: fixed UTC offsets in minutes. The
// table of offsets a user can choose for a dataset, the two texts of an
// offset (the ISO 8601 suffix and the "UTC+01" name) and their parsers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace date_time_functions {

struct STimeZone {
  std::optional<std::int32_t> m_oiOffsetMinutes;  // absent: unspecified, taken as UTC
  std::string_view m_sDescription;                // "UTC+01:00 Central European Time, ..."
  std::string_view m_sAbbreviation;               // "CET"
  std::string_view m_sIdentifier;                 // "UTC+01"
};

inline constexpr std::size_t kTimeZoneCount = 37;

// In index order: the unspecified zone first, then the offsets ascending.
const std::array<STimeZone, kTimeZoneCount>& GetTimeZoneTable();
// The first entry with the offset (both absent, or both present and equal);
// nullptr when the table has none.
const STimeZone* FindTimeZone(std::optional<std::int32_t> offsetMinutes);
// The entry's identifier, "<unknown>" when no entry has the offset.
std::string_view GetTimeZoneIdentifier(std::optional<std::int32_t> offsetMinutes);

// "UTC", "UTC+01", "UTC-03:30"; an absent offset reads "UTC".
std::string GetTimeZoneText(std::optional<std::int32_t> offsetMinutes, bool parenthesised);
// The suffix of ISO date-times: empty when absent, "Z" for 0, else "+01:00".
std::string GetISO8601OffsetText(std::optional<std::int32_t> offsetMinutes);

// Reads an ISO suffix: "Z" or "z", or a sign, two hour digits 00..14 and
// optional minutes 00..59 written "+HH:MM" or "+HHMM". Anything else is
// absent.
std::optional<std::int32_t> ParseISO8601Offset(std::string_view text);
// Reads an offset from free text (file headers, settings, text archives):
// "+05:30", "UTC+1", "5:30", "+5.5", "+05", "8", "UTC". Unreadable text is
// absent; nothing throws.
std::optional<std::int32_t> ParseTimeZoneText(std::string_view text);
// The offset a time stamp names after its time of day: "...06:10:00Z",
// "...06:10+01:00", "06:10 -0500", "06:10 UTC". A sign counts only after a
// time of day written with a colon, so that no part of a date ("2021-03-04")
// is taken for an offset. Absent when the stamp names none.
std::optional<std::int32_t> FindTimeStampOffset(std::string_view stamp);

}  // namespace date_time_functions
