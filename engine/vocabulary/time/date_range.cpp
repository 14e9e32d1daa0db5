/*
 * Builds, combines and archives calendar ranges held as a start with a UTC offset and an end that
 * is a bare time point on the start's wall clock. The constructors and set operations pass through
 * SetEnd or SetEndLocal, which measure the end against the start, so the start has to be in place
 * first. Intersect and Union bring the other span into this range's offset before comparing, and
 * the static functions over lists fold their ranges through these two. The calendar functions work
 * with local midnights and exclusive ends. Loading from text replaces both ends together or
 * neither.
 */
#include "engine/vocabulary/time/date_range.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <optional>
#include <string>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kDateRangeSchema = 0;

// 00:00 of the first of the month (0-based, rolling over into the next
// year) on the offset's wall clock; not valid for a month that does not
// exist.
STimePoint FirstOfMonth(std::int32_t year, std::int32_t monthIndex) {
  SDateTimeFields fields;
  // The calendar fields count years from 1900, so 2024 is stored as 124.
  fields.tm_year = year - 1900;
  fields.tm_mon = monthIndex;
  fields.tm_mday = 1;
  return date_time_functions::CalendarFieldsToTicks(fields);
}

// Only the UTC offset of the first argument is used, not its time. Both points are taken as
// already local to that offset, so nothing is converted.
CDateRange CalendarRange(const SDateTime& offset, const STimePoint& start, const STimePoint& end) {
  return CDateRange(SDateTime(offset.m_oiUTCOffsetMinutes, start), end);
}

std::string EndText(const STimePoint& end) {
  // The end is written without an offset because it shares the one in the start's text.
  return date_time_functions::FormatISO8601DateTime(SDateTime(std::nullopt, end));
}

// Takes the parsed start whole and the parsed end's time point, only when
// both are valid; otherwise the range keeps what it held.
void TakeParsedEnds(const std::optional<std::string>& startText, const std::optional<std::string>& endText,
                    SDateTime& start, STimePoint& end) {
  if (!startText || !endText) {
    return;
  }
  const SDateTime parsedStart = date_time_functions::ParseISO8601DateTime(*startText);
  if (!parsedStart.IsValid()) {
    return;
  }
  const SDateTime parsedEnd = date_time_functions::ParseISO8601DateTime(*endText);
  if (!parsedEnd.IsValid()) {
    return;
  }
  start = parsedStart;
  // An offset in the end's text is dropped: the end is read as a time on the start's wall clock.
  end = parsedEnd.m_tp;
}

std::optional<std::string> ReadXmlText(cereal::XMLInputArchive& ar, const char* name) {
  if (!utilities::HasXmlChild(ar, name)) {
    return std::nullopt;
  }
  std::string text;
  ar(cereal::make_nvp(name, text));
  return text;
}

// The JSON reader has no presence test: a missing member throws and leaves
// the reader where it was.
std::optional<std::string> ReadJsonText(cereal::JSONInputArchive& ar, const char* name) {
  try {
    std::string text;
    ar(cereal::make_nvp(name, text));
    return text;
  } catch (const cereal::Exception&) {
    return std::nullopt;
  }
}

}  // namespace

// The start is initialised first because SetEnd needs its offset and its validity; with a start
// that is not valid, the end stays unset.
CDateRange::CDateRange(const SDateTime& start, const SDateTime& end) : m_dtStart(start) { SetEnd(end); }

CDateRange::CDateRange(const SDateTime& start, const STimePoint& endLocal) : m_dtStart(start) { SetEndLocal(endLocal); }

CDateRange::CDateRange(const ITimeSpan& span) : m_dtStart(span.GetStart()) { SetEndLocal(span.GetEnd().m_tp); }

CDateRange::~CDateRange() = default;

CDateRange CDateRange::WholeDays(const ITimeSpan& span) {
  if (!span.GetStart().IsValid() || !span.GetEnd().IsValid()) {
    return CDateRange();
  }
  const SDateTime start = date_time_functions::FloorToTimeStep(span.GetFirstInstant(), kMicrosecondsPerDay);
  // Flooring the last instant rather than the end keeps an end at midnight from adding a day: a
  // span from 3 March 06:00 to 5 March 00:00 has its last instant on 4 March and ends at 5 March
  // 00:00. The step of the floor and the added day use different units, so their constants cannot
  // be swapped.
  const SDateTime end = date_time_functions::AddTicks(
      date_time_functions::FloorToTimeStep(span.GetLastInstant(), kMicrosecondsPerDay), kTicksPerDay);
  return CDateRange(start, end);
}

CDateRange CDateRange::RoundedForDisplay(const ITimeSpan& span) {
  const SDateTime first = span.GetFirstInstant();
  const SDateTime last = span.GetLastInstant();
  const SDateTimeFields f = date_time_functions::TicksToCalendarFields(first.GetTicks());
  const SDateTimeFields l = date_time_functions::TicksToCalendarFields(last.GetTicks());
  const std::int32_t firstYear = f.tm_year + 1900;
  const std::int32_t lastYear = l.tm_year + 1900;
  const CDateRange years = CalendarRange(first, FirstOfMonth(firstYear, 0), FirstOfMonth(lastYear + 1, 0));
  const CDateRange months =
      CalendarRange(first, FirstOfMonth(firstYear, f.tm_mon),
                    l.tm_mon == 11 ? FirstOfMonth(lastYear + 1, 0) : FirstOfMonth(lastYear, l.tm_mon + 1));
  const double length = static_cast<double>(span.GetLengthInTicks());
  const auto fraction = [length](const CDateRange& candidate) {
    const std::int64_t candidateLength = candidate.GetLengthInTicks();
    // A candidate without length counts as not covered, which avoids a division by zero and leaves
    // the choice to WholeDays.
    return candidateLength > 0 ? length / static_cast<double>(candidateLength) : 0.0;
  };
  // Years are tried before months, so the wider rounding wins. 20 January to 20 December 2023 is
  // 334 of 365 days, about 0.92, and becomes the year; 3 to 30 March is 27 of 31 days, about 0.87,
  // and becomes March.
  if (fraction(years) > 0.85) {
    return years;
  }
  if (fraction(months) > 0.85) {
    return months;
  }
  return WholeDays(span);
}

CDateRange CDateRange::WholeDaysWithin(const SDateTime& from, const SDateTime& to, const ITimeSpan& bounds) {
  using date_time_functions::AreOnSameDay;
  using date_time_functions::FloorToTimeStep;
  using date_time_functions::IsBefore;
  const SDateTime& boundsStart = bounds.GetStart();
  const SDateTime boundsEnd = bounds.GetEnd();
  SDateTime start;
  // With bounds that start on 3 March at 06:00, a `from` of 3 March 15:00 gives 06:00, not the
  // midnight that lies outside the bounds.
  if (AreOnSameDay(from.GetTicks(), boundsStart.GetTicks()) || IsBefore(from, boundsStart)) {
    start = boundsStart;
  } else if (IsBefore(boundsEnd, from)) {
    // A `from` past the bounds collapses to their end, which leaves an empty range there.
    start = boundsEnd;
  } else {
    start = FloorToTimeStep(from, kMicrosecondsPerDay);
  }
  SDateTime end;
  // The day is compared with the last instant because the end is exclusive: bounds that end on 10
  // March 00:00 have 9 March as their last day.
  if (AreOnSameDay(to.GetTicks(), bounds.GetLastInstant().GetTicks()) || IsBefore(boundsEnd, to)) {
    end = boundsEnd;
  } else if (IsBefore(to, boundsStart)) {
    end = boundsStart;
  } else {
    // The day of `to` is included whole: 5 March 10:00 gives an end of 6 March 00:00.
    end = date_time_functions::AddTicks(FloorToTimeStep(to, kMicrosecondsPerDay), kTicksPerDay);
  }
  return CDateRange(start, end);
}

CDateRange CDateRange::Intersection(const std::vector<CDateRange>& ranges) {
  if (ranges.empty()) {
    return CDateRange();
  }
  CDateRange result = ranges.front();
  // Stops at the first empty overlap, since Intersect has then cleared the start and later ranges
  // have nothing to meet.
  for (std::size_t i = 1; i < ranges.size() && result.IsValid(); ++i) {
    result.Intersect(ranges[i], true);
  }
  if (result.IsValid()) {
    result.ConvertToTimeZoneOf(ranges.front().GetStart());
  } else {
    // Needed when the first range is itself empty: the loop then never runs and no Intersect has
    // cleared the start.
    result.m_dtStart = SDateTime();
  }
  return result;
}

CDateRange CDateRange::Bounding(const std::vector<CDateRange>& ranges) {
  if (ranges.empty()) {
    return CDateRange();
  }
  CDateRange result = ranges.front();
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    // Tests the ends, not IsValid, so a range of zero length still takes part while one unset
    // range voids the whole result.
    if (!ranges[i].GetStart().IsValid() || !ranges[i].GetEnd().IsValid()) {
      return CDateRange();
    }
    result.Union(ranges[i]);
  }
  if (!result.GetStart().IsValid() || !result.GetEnd().IsValid()) {
    return CDateRange();
  }
  result.ConvertToTimeZoneOf(ranges.front().GetStart());
  return result;
}

CDateRange CDateRange::Year(std::int32_t year, const SDateTime& offset) {
  return CalendarRange(offset, FirstOfMonth(year, 0), FirstOfMonth(year + 1, 0));
}

CDateRange CDateRange::Month(std::int32_t year, std::int32_t month, const SDateTime& offset) {
  // Months count from 1 but FirstOfMonth from 0, so `month` is already the index of the following
  // month: for February, 1 is the start and 2, March, the end.
  const STimePoint end = month == 12 ? FirstOfMonth(year + 1, 0) : FirstOfMonth(year, month);
  return CalendarRange(offset, FirstOfMonth(year, month - 1), end);
}

CDateRange CDateRange::Quarter(std::int32_t year, std::int32_t quarter, const SDateTime& offset) {
  // Quarter 2 runs from index 3, 1 April, to index 6, 1 July.
  const STimePoint end = quarter == 4 ? FirstOfMonth(year + 1, 0) : FirstOfMonth(year, 3 * quarter);
  return CalendarRange(offset, FirstOfMonth(year, 3 * quarter - 3), end);
}

CDateRange CDateRange::DaysOfYear(std::int32_t year, std::int32_t firstDay, std::int32_t lastDay,
                                  const SDateTime& offset) {
  const auto isDay = [](std::int32_t day) { return day >= 1 && day <= 365; };
  if (!isDay(firstDay) || !isDay(lastDay)) {
    return CalendarRange(offset, STimePoint{}, STimePoint{});
  }
  // Days 335 to 59 of 2023 start on 1 December 2023 and end in 2024. Day 59 is 28 February; the
  // day added for the exclusive end gives 29 February 00:00, and the leap day moves it to 1 March
  // 00:00.
  const std::int32_t endYear = lastDay < firstDay ? year + 1 : year;
  STimePoint end = date_time_functions::NonLeapDayOfYearToTicks(endYear, lastDay);
  end.m_iTicks += kTicksPerDay;
  // A range that ends on 28 February takes 29 February along.
  if (lastDay == 59 && date_time_functions::IsLeapYear(endYear)) {
    end.m_iTicks += kTicksPerDay;
  }
  return CalendarRange(offset, date_time_functions::NonLeapDayOfYearToTicks(year, firstDay), end);
}

CDateRange& CDateRange::Assign(const ITimeSpan& span) {
  // The start goes in before the end because SetEndLocal checks the end against it.
  if (!(m_dtStart == span.GetStart())) {
    m_dtStart = span.GetStart();
  }
  SetEndLocal(span.GetEnd().m_tp);
  return *this;
}

bool CDateRange::SetEndLocal(const STimePoint& end) {
  if (!m_dtStart.IsValid() || !end.m_bValid) {
    return false;
  }
  // With a start of 10:00, an end of 09:00 is stored as 10:00 and the answer is false, although
  // the end has been set.
  m_tpEnd = end.m_iTicks < m_dtStart.GetTicks() ? m_dtStart.m_tp : end;
  return m_tpEnd.m_iTicks - m_dtStart.GetTicks() > 0;
}

bool CDateRange::SetEnd(const SDateTime& end) {
  if (end.m_oiUTCOffsetMinutes == m_dtStart.m_oiUTCOffsetMinutes) {
    return SetEndLocal(end.m_tp);
  }
  // For a start at offset +60 minutes, an end of 12:00 at offset 0 is stored as 13:00.
  return SetEndLocal(
      date_time_functions::ConvertTimeZone(end.m_tp, end.m_oiUTCOffsetMinutes, m_dtStart.m_oiUTCOffsetMinutes).m_tp);
}

bool CDateRange::ConvertToTimeZoneOf(const SDateTime& other) {
  // The length is taken before the start moves, because the end is a wall-clock time that does not
  // move with it. 10:00 to 12:00 at offset 0 becomes 11:00 to 13:00 at +60; with the old end the
  // range would shrink to one hour.
  const std::int64_t length = GetLengthInTicks();
  if (!date_time_functions::ConvertToTimeZoneOf(m_dtStart, other)) {
    return false;
  }
  // A range without an end keeps none.
  if (m_tpEnd.m_bValid) {
    SetEndLocal(STimePoint{m_dtStart.IsValid(), m_dtStart.GetTicks() + length});
  }
  return true;
}

// An odd number of ticks rounds down, and an empty range gives its start.
SDateTime CDateRange::GetMidpoint() const { return date_time_functions::AddTicks(m_dtStart, GetLengthInTicks() / 2); }

void CDateRange::Intersect(const ITimeSpan& other, bool clearWhenEmpty) {
  const SDateTime& otherStart = other.GetStart();
  // A span without a valid start leaves this range unchanged instead of emptying it.
  if (!otherStart.IsValid()) {
    return;
  }
  if (otherStart.m_oiUTCOffsetMinutes != m_dtStart.m_oiUTCOffsetMinutes) {
    CDateRange converted(other);
    converted.ConvertToTimeZoneOf(m_dtStart);
    Intersect(converted, clearWhenEmpty);
    return;
  }
  // Both ends are read before the start is replaced, since GetEnd takes its offset from the start.
  const SDateTime thisEnd = GetEnd();
  const SDateTime otherEnd = other.GetEnd();
  const SDateTime newStart = date_time_functions::IsBefore(m_dtStart, otherStart) ? otherStart : m_dtStart;
  const SDateTime newEnd = date_time_functions::IsBefore(otherEnd, thisEnd) ? otherEnd : thisEnd;
  if (!(newStart == m_dtStart)) {
    m_dtStart = newStart;
  }
  // For 1 to 5 March against 8 to 10 March the new start is 8 March and the new end 5 March;
  // SetEnd raises that end to the start, which leaves an empty range at 8 March.
  SetEnd(newEnd);
  if (clearWhenEmpty && !IsValid()) {
    m_dtStart = SDateTime();
  }
}

void CDateRange::Union(const ITimeSpan& other) {
  const SDateTime& otherStart = other.GetStart();
  // An unset offset counts as 0 here, so spans with an unset and a zero offset are compared
  // without conversion.
  if (otherStart.GetOffsetOrZero() != m_dtStart.GetOffsetOrZero()) {
    CDateRange converted(other);
    converted.ConvertToTimeZoneOf(m_dtStart);
    Union(converted);
    return;
  }
  const SDateTime thisEnd = GetEnd();
  const SDateTime otherEnd = other.GetEnd();
  const SDateTime newStart = date_time_functions::IsBefore(otherStart, m_dtStart) ? otherStart : m_dtStart;
  const SDateTime newEnd = date_time_functions::IsBefore(thisEnd, otherEnd) ? otherEnd : thisEnd;
  if (!(newStart == m_dtStart)) {
    m_dtStart = newStart;
  }
  // A gap between the two is covered as well: 1 to 5 March with 8 to 10 March gives 1 to 10 March.
  SetEnd(newEnd);
}

void CDateRange::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("start", date_time_functions::FormatISO8601DateTime(m_dtStart)),
     cereal::make_nvp("end", EndText(m_tpEnd)));
}

void CDateRange::load(cereal::XMLInputArchive& ar) {
  const std::optional<std::string> start = ReadXmlText(ar, "start");
  // The end is looked up only when the start was found, since a single end is of no use to
  // TakeParsedEnds.
  const std::optional<std::string> end = start ? ReadXmlText(ar, "end") : std::nullopt;
  TakeParsedEnds(start, end, m_dtStart, m_tpEnd);
}

void CDateRange::save(cereal::JSONOutputArchive& ar) const {
  ar(cereal::make_nvp("start", date_time_functions::FormatISO8601DateTime(m_dtStart)),
     cereal::make_nvp("end", EndText(m_tpEnd)));
}

void CDateRange::load(cereal::JSONInputArchive& ar) {
  const std::optional<std::string> start = ReadJsonText(ar, "start");
  const std::optional<std::string> end = start ? ReadJsonText(ar, "end") : std::nullopt;
  TakeParsedEnds(start, end, m_dtStart, m_tpEnd);
}

void CDateRange::save(cereal::BinaryOutputArchive& ar) const { ar(kDateRangeSchema, m_dtStart, m_tpEnd); }

void CDateRange::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  ar(schema);
  // The schema is checked before the ends are read, so that a record of a newer layout is not
  // taken for this one.
  utilities::ThrowIfArchiveSchemaTooRecent(schema, kDateRangeSchema, "CDateRange");
  ar(m_dtStart, m_tpEnd);
}

CDateRange GetTimeStepDateRange(const ITimeContext& grid, std::int64_t index) {
  const SDateTime& reference = grid.GetReferenceDate();
  const std::int64_t stepTicks = grid.GetTimeStep() * 10;
  // The step is scaled to ticks first. Index 2 covers the time from two to three steps after the
  // reference, so each range ends where the next starts; a negative index lies before the
  // reference. The end is valid only if the reference is.
  return CDateRange(date_time_functions::AddTicks(reference, index * stepTicks),
                    STimePoint{reference.IsValid(), reference.GetTicks() + (index + 1) * stepTicks});
}

COptionalDateRange::~COptionalDateRange() = default;

CDateRange COptionalDateRange::GetValueOr(const CDateRange& defaultRange) const {
  return m_bIsSet ? m_dateRange : defaultRange;
}

void COptionalDateRange::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0});
  // The range is written even when the switch is off, so a range kept for later survives saving.
  // It brings its own schema number, nested after the one written here, and load follows the same
  // order.
  m_dateRange.save(ar);
  ar(m_bIsSet);
}

void COptionalDateRange::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "COptionalDateRange");
  m_dateRange.load(ar);
  utilities::LoadBool(ar, m_bIsSet);
}

}  // namespace aeolyx_engine_lib
