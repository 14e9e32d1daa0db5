#pragma once
// The marks of a date axis: a date range cut into calendar or clock
// divisions, with labels centred on the pieces between them, in two rows
// (a coarse one over a fine one). What each row shows depends only on the
// range's length, by a fixed ladder of spans; the compact ladder is the
// one for axes with little room. All calendar arithmetic is on the range's
// own wall clock.
//
// An owner makes a divider per layout, sets the range and the switches,
// runs Divide (or DivideCompact) and copies out the four arrays.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/time/date_range.h"

namespace plotting {

class CDateRangeDivider {
 public:
  struct SLabeledDate {
    SLabeledDate() = default;
    SLabeledDate(const aeolyx_engine_lib::SDateTime& date, const std::string& label, const std::string& shortLabel)
        : m_dtDate(date), m_sLabel(label), m_sShortLabel(shortLabel) {}
    virtual ~SLabeledDate() = default;

    aeolyx_engine_lib::SDateTime m_dtDate;
    std::string m_sLabel;
    // Drawn where the label does not fit.
    std::string m_sShortLabel;
  };

  class CDateRangeDivisions {
   public:
    virtual ~CDateRangeDivisions() = default;
    // A division without labels.
    void AddDivision(const aeolyx_engine_lib::SDateTime& instant) { m_aDivisions.emplace_back(instant, "", ""); }

    // Increasing instants; only clock divisions carry labels (their time
    // of day).
    std::vector<SLabeledDate> m_aDivisions;
    // Each at the middle of the piece it names.
    std::vector<SLabeledDate> m_aLabels;
  };

  CDateRangeDivider();
  virtual ~CDateRangeDivider() = default;

  // Fill the rows; nothing for a range without a start or ending before
  // it.
  void Divide();
  void DivideCompact();

  // Calendar boundaries from the range start (itself when it lies on one)
  // while they are before the range end.
  void AddDecadeDivisions(CDateRangeDivisions& row) const;
  void AddYearDivisions(CDateRangeDivisions& row) const;
  void AddMonthDivisions(CDateRangeDivisions& row) const;
  void AddDayDivisions(CDateRangeDivisions& row) const;

  // A year label for each year piece of 240 hours or more.
  void AddYearLabels(CDateRangeDivisions& row) const;
  // A month label for each month piece of at least `minimumDays` whole
  // days: "January 2012" / "Jan'12", "Jan 2012" / "J'12", or without the
  // year "January" / "Jan", "Jan" / "J".
  void AddMonthLabels(CDateRangeDivisions& row, int minimumDays, bool shortNames, bool withYear) const;
  // A label for every day piece however short: "5", "Jan 5",
  // "January 5, 2012".
  void AddDayLabels(CDateRangeDivisions& row, bool withMonth, bool shortMonthName, bool withYear) const;
  // As the day labels, in the user's long date form.
  void AddDateLabels(CDateRangeDivisions& row) const;

  // Labelled clock divisions from the range start into the coarse row and
  // the minor ones into the fine row. Sparse: only the divisions at the
  // range ends and at later midnights keep their labels. The steps follow
  // the range's length; at most 10,000 major divisions.
  void AddTimeDivisions(bool sparse);
  void AddFineTimeDivisions();

  static void ClearLabeledDates(std::vector<SLabeledDate>& dates) { dates.clear(); }

  // Start inclusive, end exclusive.
  aeolyx_engine_lib::CDateRange m_drRange;
  // Month and day labels carry the year.
  bool m_bWithYear = true;
  // The owner runs DivideCompact instead of Divide.
  bool m_bCompact = false;
  CDateRangeDivisions m_Coarse;
  CDateRangeDivisions m_Fine;

 private:
  // The range's length in ticks, or nothing when it cannot be divided.
  bool GetSpan(std::int64_t& span) const;
};

}  // namespace plotting
