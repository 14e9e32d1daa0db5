#pragma once
// A stretch of calendar time whose start and end share one UTC offset: the
// period of a dataset, of a filter, of a calendar year or month, of one time
// step. The setters keep the end in the start's offset, never before the
// start, and stored only while the start is valid. A range is valid when
// the start is strictly before the end.

#include <cstdint>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/time/time_span.h"

namespace aeolyx_engine_lib {

class ITimeContext;

class CDateRange : public virtual ITimeSpan {
 public:
  // The unset range: unset start, unset end.
  CDateRange() = default;
  CDateRange(const SDateTime& start, const SDateTime& end);
  // The end on the start's wall clock.
  CDateRange(const SDateTime& start, const STimePoint& endLocal);
  explicit CDateRange(const ITimeSpan& span);
  CDateRange(const CDateRange&) = default;
  CDateRange& operator=(const CDateRange&) = default;
  virtual ~CDateRange();

  // The smallest run of whole days (on the start's wall clock) that holds
  // the open interval of the span; unset for a span whose ends are not both
  // valid.
  static CDateRange WholeDays(const ITimeSpan& span);
  // The span widened for display: to whole years when it covers more than
  // 85 % of them, else to whole months likewise, else to whole days.
  static CDateRange RoundedForDisplay(const ITimeSpan& span);
  // Whole days from `from` to `to`, kept inside `bounds`; a day that holds
  // an end of the bounds takes that end.
  static CDateRange WholeDaysWithin(const SDateTime& from, const SDateTime& to, const ITimeSpan& bounds);
  // The overlap of all ranges, in the first one's offset; unset when empty.
  static CDateRange Intersection(const std::vector<CDateRange>& ranges);
  // The range that spans them all, in the first one's offset; unset when a
  // range is not set.
  static CDateRange Bounding(const std::vector<CDateRange>& ranges);

  // Calendar periods on the wall clock of the offset of `offset`; a month,
  // quarter or day outside its range gives a range that is not valid.
  static CDateRange Year(std::int32_t year, const SDateTime& offset);
  // Month 1..12.
  static CDateRange Month(std::int32_t year, std::int32_t month, const SDateTime& offset);
  // Quarter 1..4.
  static CDateRange Quarter(std::int32_t year, std::int32_t quarter, const SDateTime& offset);
  // Whole days firstDay..lastDay (1..365, numbered as in a year of 365
  // days), over New Year when lastDay < firstDay; 29 February joins day 59.
  static CDateRange DaysOfYear(std::int32_t year, std::int32_t firstDay, std::int32_t lastDay, const SDateTime& offset);

  const SDateTime& GetStart() const override { return m_dtStart; }
  SDateTime GetEnd() const override { return SDateTime(m_dtStart.m_oiUTCOffsetMinutes, m_tpEnd); }

  CDateRange& Assign(const ITimeSpan& span);
  // Stores nothing and answers false when the start or the end is not
  // valid; an end before the start becomes the start. True when the range
  // is not empty.
  bool SetEndLocal(const STimePoint& end);
  // The end converted into the start's offset first.
  bool SetEnd(const SDateTime& end);
  // Keeps instant and length, moves the wall clock to the other's offset;
  // false when the offset is already that one.
  bool ConvertToTimeZoneOf(const SDateTime& other);
  SDateTime GetMidpoint() const;
  // The overlap with the other span (converted into this offset first); an
  // empty overlap is an empty range at the later start, or the unset start
  // when `clearWhenEmpty` is set.
  void Intersect(const ITimeSpan& other, bool clearWhenEmpty);
  // The bounding range of both.
  void Union(const ITimeSpan& other);

  // "start" and "end" as ISO texts; the end without an offset. Loading
  // takes both only when both are there and valid.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);
  // u16 version 0, the start, the end time point.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  SDateTime m_dtStart;
  STimePoint m_tpEnd;
};

// [R + i x step, R + (i + 1) x step) of the grid.
CDateRange GetTimeStepDateRange(const ITimeContext& grid, std::int64_t index);

// A date range that may be unset.
class COptionalDateRange : public virtual ITimeSpan {
 public:
  COptionalDateRange() = default;
  explicit COptionalDateRange(const CDateRange& range) : m_dateRange(range), m_bIsSet(true) {}
  // A range that is kept while the setting is off.
  COptionalDateRange(const CDateRange& range, bool isSet) : m_dateRange(range), m_bIsSet(isSet) {}
  COptionalDateRange(const COptionalDateRange&) = default;
  COptionalDateRange& operator=(const COptionalDateRange&) = default;
  virtual ~COptionalDateRange();

  const SDateTime& GetStart() const override { return m_dateRange.GetStart(); }
  SDateTime GetEnd() const override { return m_dateRange.GetEnd(); }
  bool IsSet() const { return m_bIsSet; }
  const CDateRange& GetRange() const { return m_dateRange; }
  // The range when it is set, otherwise the default.
  CDateRange GetValueOr(const CDateRange& defaultRange) const;

  // Binary: u16 schema 0 ("COptionalDateRange"), the range, the set switch.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  CDateRange m_dateRange;
  bool m_bIsSet = false;
};

}  // namespace aeolyx_engine_lib
