#pragma once
// The time part of a filter: a date mode with two stored ranges, a choice of
// years and months, and limits by day of the year, month, time of day and
// weekday. Also used on its own wherever a period is chosen.

#include <cstdint>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CHashAccumulator;
class CWorkbook;
class ITimeSeries;
class ITimeSpan;

class CFilterCriterionTime {
 public:
  class CDateRangeFilter {
   public:
    // 0 all data, 1 the overlap period of the workbook's active datasets,
    // 2 the custom range, 3 the second range.
    enum EDateMode : std::int32_t { ALL_DATA = 0, OVERLAP_PERIOD = 1, CUSTOM_RANGE = 2, SECOND_RANGE = 3 };

    virtual ~CDateRangeFilter();
    // The range becomes the custom range; false, changing nothing, when it
    // is that already (same start, same length).
    bool SetDateRange(const CDateRange& range);
    // The custom range in date mode 2, the second range in date mode 3.
    const CDateRange& GetActiveRange() const;

    std::int32_t m_iDateMode = ALL_DATA;
    CDateRange m_customRange;
    CDateRange m_secondRange;
  };

  // Weekday choices that select a group of days rather than one day.
  static constexpr std::int64_t kWeekdaysGroup = -3;  // Monday to Friday
  static constexpr std::int64_t kWeekendsGroup = -2;  // Saturday and Sunday

  // Date mode 0, both ranges unset, no years or months, every limit unset.
  CFilterCriterionTime() = default;
  // The custom range set to the series' date range; date mode 0.
  explicit CFilterCriterionTime(const ITimeSeries& series);
  CFilterCriterionTime(const CFilterCriterionTime&) = default;
  CFilterCriterionTime& operator=(const CFilterCriterionTime&) = default;
  virtual ~CFilterCriterionTime();

  // Date mode 0, no years or months, every limit unset; the stored ranges
  // stay.
  void Reset();
  void CopyFrom(const CFilterCriterionTime& other);
  // Date mode 2 the custom range, 3 the second range, otherwise the span.
  CDateRange GetEffectiveDateRange(const ITimeSpan& span) const;
  // The range narrowed by the date mode (1 the overlap period of the
  // workbook's active datasets, when there is a workbook) and by a choice
  // of months of given years that makes one period; an empty overlap is
  // unset.
  CDateRange NarrowDateRange(const CWorkbook* workbook, const CDateRange& range) const;
  // Whether the year/month list restricts anything: two or more entries,
  // or one with a year or a month 1..12.
  bool HasYearMonthSelection() const;
  // Whether the weekday keeps fewer than every day: one day or a group.
  bool HasWeekdaySelection() const;
  // With one entry only its year (month) is replaced; otherwise the list
  // becomes that year (month) alone.
  void SetYear(std::int64_t year);
  void SetMonth(std::int64_t month);
  // Without a window, the hour h (0..23) and its window [h:00, h+1:00);
  // with one, no hour and the part of the window inside that hour (an empty
  // window at the later start when there is none). A window over midnight
  // that the hour cuts in two keeps the piece after its start.
  void SetHour(std::int64_t hour);
  // Custom range mode with the range (intersected with the custom range
  // unless the mode was 0); nothing for a range without a start.
  void RestrictToDateRange(const CDateRange& range);

  // Everything but the hour limit (the time-of-day window carries it).
  bool operator==(const CFilterCriterionTime& other) const;

  // Date mode, the active range's start and end, each year and month, the
  // day, weekday, time-of-day and month limits (an unset window end counts
  // as the start plus one hour, an unset last month as the first month).
  void AddToHash(CHashAccumulator& hash) const;
  // "time filter criteria": u16 schema 1, u16 date-range block schema 1,
  // date mode (i32), both ranges, the year/month list, first and last day
  // (i64), weekday (i32), hour, window start and end (i64), and from schema
  // 1 on the first and last month (i64).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  CDateRangeFilter m_dateRangeFilter;
  CYearMonthArray m_yearMonths;
  std::int64_t m_iFirstDayOfYear = -1;  // 1..365 in a year of 365 days; 59 is 28 February
  std::int64_t m_iLastDayOfYear = -1;   // before the first day: over New Year
  std::int64_t m_iWeekday = -1;         // 0 Monday .. 6 Sunday, a group below -1; -1: every day
  std::int64_t m_iHour = -1;            // 0..23, only while a window start is set
  std::int64_t m_iTimeOfDayStart = -1;  // microseconds after midnight
  std::int64_t m_iTimeOfDayEnd = -1;    // 86,400,000,000 is the end of the day
  std::int64_t m_iFirstMonth = -1;      // 1..12
  std::int64_t m_iLastMonth = -1;       // unset: the first month
};

}  // namespace aeolyx_engine_lib
