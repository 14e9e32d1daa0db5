/*
 * Holds the fixed table of offsets and converts between an offset in minutes and its spellings.
 * Absent and 0 are different values here: a parser answers absent when no zone is named or the
 * text is unreadable, yet GetTimeZoneText writes both as "UTC". The strict ISO reader is the base
 * of the other two parsers. ParseTimeZoneText tries it first and then a ladder of looser patterns,
 * while FindTimeStampOffset cuts the suffix off a time stamp, brings it to two hour digits and
 * hands it over. Apart from the table, built on its first use, no state is kept.
 */
#include "engine/foundation/dates/time_zones.h"

#include <cstdlib>

#include "engine/foundation/texts/ascii_digit.h"
#include "engine/foundation/texts/string_utilities.h"

namespace date_time_functions {
namespace {

// The minutes carry the same sign as the hours: Offset(-9, -30) is -570, whereas (-9, 30) would
// give -510.
constexpr std::int32_t Offset(std::int32_t hours, std::int32_t minutes) { return hours * 60 + minutes; }

// Takes a value of 0 or more; a negative one would yield characters below '0', so callers pass
// absolute values. 5 becomes "05".
std::string TwoZoneDigits(std::int32_t value) {
  const char text[] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10), '\0'};
  return text;
}

using utilities::IsDigit;

// An optional regex group that took no part in the match arrives empty and counts as 0, as the
// minutes of "UTC+1" do.
std::int32_t ToInt(const std::string& digits) { return digits.empty() ? 0 : std::atoi(digits.c_str()); }

// Applies a sign to hours and minutes, minutes first added to the hours.
std::int32_t Signed(bool negative, std::int32_t hours, std::int32_t minutes) {
  // The sign goes on last, so "-3:30" is -(180 + 30) = -210 and not -180 + 30.
  const std::int32_t magnitude = hours * 60 + minutes;
  return negative ? -magnitude : magnitude;
}

}  // namespace

// The table is a function-local static, so pointers to its entries, such as those FindTimeZone
// returns, stay valid after the call. Entries must stay in ascending order with the unspecified
// zone first, and their number must match kTimeZoneCount.
const std::array<STimeZone, kTimeZoneCount>& GetTimeZoneTable() {
  static const std::array<STimeZone, kTimeZoneCount> kZones = {{
      {std::nullopt, "<unspecified - assumed to be UTC>", "UTC*", "UTC*"},
      {Offset(-12, 0), "UTC-12:00 Baker Island, Howland Island", "IDLW", "UTC-12"},
      {Offset(-11, 0), "UTC-11:00 Samoa Standard Time", "SST", "UTC-11"},
      {Offset(-10, 0), "UTC-10:00 Hawaii Standard Time, Tahiti Time", "HST", "UTC-10"},
      {Offset(-9, -30), "UTC-09:30 Marquesas Time", "MART", "UTC-09:30"},
      {Offset(-9, 0), "UTC-09:00 Alaska Standard Time", "AKST", "UTC-09"},
      {Offset(-8, 0), "UTC-08:00 Pacific Standard Time", "PST", "UTC-08"},
      {Offset(-7, 0), "UTC-07:00 Mountain Standard Time", "MST", "UTC-07"},
      {Offset(-6, 0), "UTC-06:00 Central Standard Time, Central America", "CST", "UTC-06"},
      {Offset(-5, 0), "UTC-05:00 Eastern Standard Time, Colombia Time", "EST", "UTC-05"},
      {Offset(-4, 0), "UTC-04:00 Atlantic Standard Time, Amazon Time", "AST", "UTC-04"},
      {Offset(-3, -30), "UTC-03:30 Newfoundland Standard Time", "NST", "UTC-03:30"},
      {Offset(-3, 0), "UTC-03:00 Argentina Time, Brasilia Time, Uruguay Time", "BRT", "UTC-03"},
      {Offset(-2, 0), "UTC-02:00 South Georgia Time", "GST", "UTC-02"},
      {Offset(-1, 0), "UTC-01:00 Azores Time, Cape Verde Time", "AZOT", "UTC-01"},
      {Offset(0, 0), "UTC+00:00 Greenwich Mean Time, Western European Time", "UTC", "UTC"},
      {Offset(1, 0), "UTC+01:00 Central European Time, West Africa Time", "CET", "UTC+01"},
      {Offset(2, 0), "UTC+02:00 Eastern European Time, Central African Time", "EET", "UTC+02"},
      {Offset(3, 0), "UTC+03:00 Arabia Standard Time, Eastern Africa Time", "EAT", "UTC+03"},
      {Offset(3, 30), "UTC+03:30 Iran Standard Time", "IRST", "UTC+03:30"},
      {Offset(4, 0), "UTC+04:00 Gulf Standard Time", "GST", "UTC+04"},
      {Offset(4, 30), "UTC+04:30 Afghanistan Time", "AFT", "UTC+04:30"},
      {Offset(5, 0), "UTC+05:00 Pakistan Standard Time", "PKT", "UTC+05"},
      {Offset(5, 30), "UTC+05:30 India Standard Time", "IST", "UTC+05:30"},
      {Offset(6, 0), "UTC+06:00 Bangladesh Standard Time", "BST", "UTC+06"},
      {Offset(6, 30), "UTC+06:30 Myanmar Time", "MMT", "UTC+06:30"},
      {Offset(7, 0), "UTC+07:00 Indochina Time, Western Indonesian Time", "ICT", "UTC+07"},
      {Offset(8, 0), "UTC+08:00 China Standard Time, Central Indonesia Time", "WITA", "UTC+08"},
      {Offset(9, 0), "UTC+09:00 Japan Standard Time, Eastern Indonesia Time", "JST", "UTC+09"},
      {Offset(9, 30), "UTC+09:30 Australian Central Time", "ACST", "UTC+09:30"},
      {Offset(10, 0), "UTC+10:00 Australian Eastern Time, Vladivostok Time", "AEST", "UTC+10"},
      {Offset(10, 30), "UTC+10:30 Lord Howe Island", "LHST", "UTC+10:30"},
      {Offset(11, 0), "UTC+11:00 Solomon Islands Time, Vanuatu Time", "SBT", "UTC+11"},
      {Offset(12, 0), "UTC+12:00 Fiji Time, New Zealand Standard Time", "FJT", "UTC+12"},
      {Offset(12, 45), "UTC+12:45 Chatham Island Standard Time", "CHAST", "UTC+12:45"},
      {Offset(13, 0), "UTC+13:00 Tonga Time", "TOT", "UTC+13"},
      {Offset(14, 0), "UTC+14:00 West Samoa Time", "LINT", "UTC+14"},
  }};
  return kZones;
}

const STimeZone* FindTimeZone(std::optional<std::int32_t> offsetMinutes) {
  for (const STimeZone& zone : GetTimeZoneTable()) {
    // Two optionals are compared: absent equals absent but not 0, so an unspecified zone and UTC
    // find different entries.
    if (zone.m_oiOffsetMinutes == offsetMinutes) {
      return &zone;
    }
  }
  return nullptr;
}

// The view points at a string literal in either case, so it outlives the call.
std::string_view GetTimeZoneIdentifier(std::optional<std::int32_t> offsetMinutes) {
  const STimeZone* zone = FindTimeZone(offsetMinutes);
  return zone != nullptr ? zone->m_sIdentifier : std::string_view("<unknown>");
}

std::string GetTimeZoneText(std::optional<std::int32_t> offsetMinutes, bool parenthesised) {
  const std::int32_t offset = offsetMinutes.value_or(0);
  // Division truncates towards zero and the remainder keeps the sign: -210 splits into -3 and -30,
  // hence the absolute values below.
  const std::int32_t hours = offset / 60;
  const std::int32_t minutes = offset % 60;
  std::string text = parenthesised ? "(UTC" : "UTC";
  if (hours != 0 || minutes != 0) {
    // The sign comes from the whole offset, because the hours of -30 are 0 and would lose it; the
    // text is "UTC-00:30".
    text += offset >= 0 ? '+' : '-';
    text += TwoZoneDigits(std::abs(hours));
    if (minutes != 0) {
      text += ':';
      text += TwoZoneDigits(std::abs(minutes));
    }
  }
  if (parenthesised) {
    text += ')';
  }
  return text;
}

std::string GetISO8601OffsetText(std::optional<std::int32_t> offsetMinutes) {
  if (!offsetMinutes) {
    return {};
  }
  const std::int32_t offset = *offsetMinutes;
  if (offset == 0) {
    return "Z";
  }
  // As in GetTimeZoneText, the sign is taken before the split, so that -30 reads "-00:30". Minutes
  // are written even when they are 0.
  std::string text(1, offset >= 0 ? '+' : '-');
  text += TwoZoneDigits(std::abs(offset / 60));
  text += ':';
  text += TwoZoneDigits(std::abs(offset % 60));
  return text;
}

// Checks the text from left to right and accepts nothing left over: "+01:00x" fails because three
// characters remain where two minute digits belong. Absent therefore means malformed as well as
// empty, while 0 is a real answer.
std::optional<std::int32_t> ParseISO8601Offset(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  if (text.front() == 'Z' || text.front() == 'z') {
    return text.size() == 1 ? std::optional<std::int32_t>(0) : std::nullopt;
  }
  // Sign and two hour digits 00..14, then nothing, "MM" or ":MM" with
  // minutes 00..59: every offset the system writes reads back.
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-') || !IsDigit(text[1]) || !IsDigit(text[2])) {
    return std::nullopt;
  }
  const std::int32_t hours = (text[1] - '0') * 10 + (text[2] - '0');
  // The length check above guarantees three characters, so the rest may be empty but the cut
  // cannot run past the end.
  std::string_view rest = text.substr(3);
  if (!rest.empty() && rest.front() == ':') {
    rest.remove_prefix(1);
    // A colon promises minutes, so "+01:" is refused although "+01" is accepted.
    if (rest.empty()) {
      return std::nullopt;
    }
  }
  std::int32_t minutes = 0;
  if (!rest.empty()) {
    // Looking at the first minute digit is enough to keep the range: '6' or more would mean at
    // least 60.
    if (rest.size() != 2 || !IsDigit(rest[0]) || !IsDigit(rest[1]) || rest[0] > '5') {
      return std::nullopt;
    }
    minutes = (rest[0] - '0') * 10 + (rest[1] - '0');
  }
  // The limit applies to the hours alone; "+14:30" still passes and gives 870.
  if (hours > 14) {
    return std::nullopt;
  }
  return Signed(text[0] == '-', hours, minutes);
}

// Tries the strict ISO form and then patterns that grow looser. The order matters because later
// patterns end in ".*" and would accept the start of a text that an earlier rule reads in full:
// "5:30" and "5.5" would both become 5 hours under the plain-hour rule.
std::optional<std::int32_t> ParseTimeZoneText(std::string_view input) {
  const std::string text = utilities::Trim(input);
  // ISO suffixes with minutes ("+05:30", "+0530"); "Z" alone names no zone
  // here, and "+05" or "-00" are left to the rules below.
  if (const auto iso = ParseISO8601Offset(text); iso && (text.find(':') != std::string::npos || text.size() == 5)) {
    return iso;
  }
  // Hours one digit or 00..14, minutes 00..59; the rules run in this order
  // and the first that matches the whole text gives the offset.
  utilities::StringList g;
  // One-digit hours with a sign, such as "+5:45", which the ISO reader refuses for lack of a
  // second hour digit.
  if (utilities::RegexMatchGroups(text, "([+-])([0-9]|1[0-4]):([0-5][0-9])", true, g) > 0) {
    return Signed(g[1] == "-", ToInt(g[2]), ToInt(g[3]));
  }
  // The two-digit alternatives stand before the single digit; the other way round, "UTC+12" would
  // match as hour 1 with the "2" swallowed by ".*". The tail lets "UTC+01 (CET)" through.
  if (utilities::RegexMatchGroups(text, "UTC[ ]?([+-])(0[0-9]|1[0-4]|[0-9])(?:[:]([0-5][0-9])|).*", true, g) > 0) {
    return Signed(g[1] == "-", ToInt(g[2]), ToInt(g[3]));
  }
  // No sign is part of this pattern, so the offset counts as east of UTC: "12:45" gives 765.
  if (utilities::RegexMatchGroups(text, "\\b(0[0-9]|1[0-4]|[0-9])[:]([0-5][0-9])\\b.*", true, g) > 0) {
    return Signed(false, ToInt(g[1]), ToInt(g[2]));
  }
  // Decimal hours, whole or half: "-3.50" gives -(3 * 60 + 30) = -210.
  if (utilities::RegexMatchGroups(text, "([+-]?)\\b(0[0-9]|1[0-4]|[0-9])[.](0|00|5|50)\\b.*", true, g) > 0) {
    return Signed(g[1] == "-", ToInt(g[2]), g[3].front() == '5' ? 30 : 0);
  }
  if (utilities::RegexMatchGroups(text, "[+-](0[0-9]|1[0-4]|[0-9])", true, g) > 0) {
    const std::int32_t hours = ToInt(g[1]);
    // "-0" and "-00" name no zone; they fall through to the next rule.
    if (hours != 0 || text.front() == '+') {
      return Signed(text.front() == '-', hours, 0);
    }
  }
  // A bare hour counts as positive, "8" giving 480. The match has to start at the digit, so "-0"
  // coming from the rule above fails here too and ends as absent.
  if (utilities::RegexMatchGroups(text, "\\b(0[0-9]|1[0-4]|[0-9])\\b.*", true, g) > 0) {
    return Signed(false, ToInt(g[1]), 0);
  }
  // Compared exactly, so "UTC*" stays absent while the name that GetTimeZoneText writes for 0
  // reads back.
  if (text == "UTC") {
    return 0;
  }
  return std::nullopt;
}

std::optional<std::int32_t> FindTimeStampOffset(std::string_view stamp) {
  // The cast to unsigned keeps bytes above 127, which are negative where char is signed, from
  // being trimmed as blanks.
  while (!stamp.empty() && static_cast<unsigned char>(stamp.back()) <= ' ') {
    stamp.remove_suffix(1);
  }
  const auto endsWithWord = [](std::string_view text, std::string_view word) {
    return text.size() >= word.size() &&
           utilities::AreEqualIgnoringCase(text.substr(text.size() - word.size()), word);
  };
  // The text before a zone must end with a time of day: digits, with a
  // colon inside its last word.
  const auto followsTimeOfDay = [](std::string_view before) {
    while (!before.empty() && before.back() == ' ') {
      before.remove_suffix(1);
    }
    if (before.empty() || !IsDigit(before.back())) {
      return false;
    }
    // The last word starts at the final blank or "T". In "06:10 2021-03" that word holds no colon,
    // so a sign after it belongs to a date.
    const std::size_t word = before.find_last_of(" T");
    return before.find(':', word == std::string_view::npos ? 0 : word) != std::string_view::npos;
  };
  // A digit before the "Z" suffices and no colon is asked for, so the compact "20220317T061000Z"
  // counts as UTC.
  if (stamp.size() >= 2 && (stamp.back() == 'Z' || stamp.back() == 'z') && IsDigit(stamp[stamp.size() - 2])) {
    return 0;
  }
  // A stamp that ends in a digit names no zone word; a sign names a zone
  // only after a time of day, whose colon comes before the sign. So the
  // usual stamp ("2010-01-01 00:10") is answered without the rules below.
  if (!stamp.empty() && IsDigit(stamp.back())) {
    // Here sign is one past the position of the last sign, which leaves 0 free to mean that there
    // is none.
    std::size_t sign = stamp.size();
    while (sign > 0 && stamp[sign - 1] != '+' && stamp[sign - 1] != '-') {
      --sign;
    }
    if (sign == 0 || stamp.substr(0, sign - 1).find(':') == std::string_view::npos) {
      return std::nullopt;
    }
  }
  for (const std::string_view word : {std::string_view("UTC"), std::string_view("GMT")}) {
    if (endsWithWord(stamp, word) && followsTimeOfDay(stamp.substr(0, stamp.size() - word.size()))) {
      return 0;
    }
  }
  // From here on sign is the position itself, unlike in the block above.
  const std::size_t sign = stamp.find_last_of("+-");
  if (sign == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view before = stamp.substr(0, sign);
  while (!before.empty() && before.back() == ' ') {
    before.remove_suffix(1);
  }
  // Drops the zone word between time and sign, so that "06:10 UTC+2" leaves "06:10 " for the
  // time-of-day test.
  for (const std::string_view word : {std::string_view("UTC"), std::string_view("GMT")}) {
    if (endsWithWord(before, word)) {
      before.remove_suffix(word.size());
      break;
    }
  }
  if (!followsTimeOfDay(before)) {
    return std::nullopt;
  }
  std::string offset(stamp.substr(sign));
  // One hour digit ("+5", "-5:30") is read as two.
  if (offset.size() == 2 || (offset.size() > 2 && offset[2] == ':')) {
    offset.insert(1, 1, '0');
  }
  return ParseISO8601Offset(offset);
}

}  // namespace date_time_functions
