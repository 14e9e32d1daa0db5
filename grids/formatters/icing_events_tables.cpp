/*
 * Formats hours of ice formation and presence as a row per calendar month and a closing total row.
 * The shared base draws row headings, alignment and colour from the month count, year and month
 * that each derived table supplies. The single-detection table converts step counts to hours, the
 * months when it is built and the total when its cell is read; the comparison table reads finished
 * hours at each call. Both refer to their source through a pointer and fix the month count at
 * construction.
 */
#include "grids/formatters/icing_events_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/foundation/dates/months.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr double kMicrosecondsPerMinute = 60.0e6;

// 60 over the step in whole minutes (6 for 10 minutes); 0 without a chain
// or for a step under half a minute.
float GetIcingStepsPerHour(const std::unique_ptr<aeolyx_engine_lib::CSegmentChain>& chain) {
  if (chain == nullptr) {
    return 0.0f;
  }
  // A 10-minute step is 6.0e8 microseconds, so 10 minutes and 6 steps an hour; a 20-second step
  // rounds to 0 minutes and gives 0, which callers test before they divide.
  const double minutes = std::round(static_cast<double>(chain->GetTimeStep()) / kMicrosecondsPerMinute);
  return minutes > 0.0 ? static_cast<float>(60.0 / minutes) : 0.0f;
}

// An invalid range counts as no months, which leaves the table with its total row alone.
int CountMonths(const aeolyx_engine_lib::CDateRange& range) {
  return range.IsValid() ? static_cast<int>(std::max<std::int64_t>(
                               date_time_functions::GetNumberOfCalendarMonths(range), 0))
                         : 0;
}

QString HoursText(float hours) { return GetFixedNumberText(hours, 2); }

}  // namespace

QString CGridFormatterIcingTable::GetRowHeadingText(int row, int headingCol) const {
  const int months = GetMonthCount();
  if (headingCol != 0 || row < 0 || row > months) {
    return {};
  }
  if (row == months) {
    return QStringLiteral("All");
  }
  // The text function takes months from 0, the virtual gives 1 to 12: March is 3 here and is
  // passed as 2.
  return utilities::ToCString(date_time_functions::GetYearAndMonthText(GetYearOfMonth(row), GetMonthOfMonth(row) - 1));
}

int CGridFormatterIcingTable::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

platform::ColorRef CGridFormatterIcingTable::GetBackgroundColor(int /*col*/, int row) const {
  return row == GetMonthCount() ? m_crHighlight : m_crBackground;
}

CGridFormatterIcingEvents::CGridFormatterIcingEvents(const aeolyx_engine_lib::CVizadivaIcingEvents& unit)
    : m_pnsIcingEvents(&unit), m_nMonths(CountMonths(unit.m_drAnalysed)) {
  const float formationPerHour = GetIcingStepsPerHour(unit.m_pFormationChain);
  const float presencePerHour = GetIcingStepsPerHour(unit.m_pPresenceChain);
  // Without a usable step a list stays empty, and GetCellText turns that into blank month cells.
  // With 10-minute steps, 27 steps give 27 / 6 = 4.5 hours.
  for (const aeolyx_engine_lib::SIcingMonthCounts& month : unit.m_aMonthCounts) {
    if (formationPerHour > 0.0f) {
      m_afFormationHours.push_back(static_cast<float>(month.m_nFormationTimeSteps) / formationPerHour);
    }
    if (presencePerHour > 0.0f) {
      m_afPresenceHours.push_back(static_cast<float>(month.m_nPresenceTimeSteps) / presencePerHour);
    }
  }
}

QString CGridFormatterIcingEvents::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 1) {
    if (col == -1) {
      return QStringLiteral("Month");
    }
    return col == 0 || col == 1 ? QStringLiteral("(hrs)") : QString();
  }
  if (headingRow != 0) {
    return {};
  }
  if (col == 0) {
    return QStringLiteral("Ice Formation");
  }
  return col == 1 ? QStringLiteral("Ice Presence") : QString();
}

QString CGridFormatterIcingEvents::GetCellText(int col, int row) const {
  const int months = GetMonthCount();
  if (col < 0 || col > 1 || row < 0 || row > months) {
    return {};
  }
  // The total comes from the unit's own counter and chain, read now, and is not a sum of the
  // stored months. Without a chain it shows 0.00 where the months show nothing.
  if (row == months) {
    const bool formation = col == 0;
    const float perHour =
        GetIcingStepsPerHour(formation ? m_pnsIcingEvents->m_pFormationChain : m_pnsIcingEvents->m_pPresenceChain);
    const std::uint64_t steps =
        formation ? m_pnsIcingEvents->m_nFormationTimeSteps : m_pnsIcingEvents->m_nPresenceTimeSteps;
    return HoursText(perHour > 0.0f ? static_cast<float>(steps) / perHour : 0.0f);
  }
  const std::vector<float>& hours = col == 0 ? m_afFormationHours : m_afPresenceHours;
  const auto month = static_cast<std::size_t>(row);
  // The month count follows the date range and the list follows the unit's month counts, so the
  // index is checked against the list.
  return month < hours.size() ? HoursText(hours[month]) : QString();
}

int CGridFormatterIcingEvents::GetMonthCount() const { return m_nMonths; }

int CGridFormatterIcingEvents::GetYearOfMonth(int month) const {
  return m_pnsIcingEvents->GetYearOfMonth(static_cast<std::size_t>(month));
}

int CGridFormatterIcingEvents::GetMonthOfMonth(int month) const {
  return m_pnsIcingEvents->GetMonthOfMonth(static_cast<std::size_t>(month));
}

CGridFormatterIcingEventsComparison::CGridFormatterIcingEventsComparison(
    const aeolyx_engine_lib::CVizadivaIcingComparison& comparison, bool concurrentOnly, int display)
    : m_pnsComparison(&comparison),
      m_nMonths(CountMonths(comparison.GetCombinedRange())),
      m_bConcurrentOnly(concurrentOnly),
      m_iDisplay(display) {}

QString CGridFormatterIcingEventsComparison::GetColumnHeadingText(int col, int headingRow) const {
  static const char* const kSources[] = {"Observed", "Reference", "Concurrent"};
  if (headingRow == 1) {
    if (col == -1) {
      return QStringLiteral("Month");
    }
    // The six columns are two blocks of three: column 4 gives 4 % 3 = 1, Reference.
    return col >= 0 && col < 6 ? QString::fromLatin1(kSources[col % 3]) : QString();
  }
  if (headingRow != 0) {
    return {};
  }
  if (col == 0) {
    return QStringLiteral("Ice Formation (hrs)");
  }
  return col == 3 ? QStringLiteral("Ice Presence (hrs)") : QString();
}

int CGridFormatterIcingEventsComparison::GetColumnWidth(int col) const {
  if (col < 0) {
    return 59;
  }
  if (col >= 6) {
    return 60;
  }
  const bool presenceColumn = col >= 3;
  // Shown when both sides agree: with display 0, column 2 gives false == false and is 60 wide,
  // column 3 gives true == false and is 0. A display other than 1 counts as formation.
  return presenceColumn == (m_iDisplay == 1) ? 60 : 0;
}

QString CGridFormatterIcingEventsComparison::GetCellText(int col, int row) const {
  const int months = GetMonthCount();
  if (col < 0 || col >= 6 || row < 0 || row > months) {
    return {};
  }
  const auto& records = m_pnsComparison->m_aMonths;
  const auto index = static_cast<std::size_t>(row);
  // The total row is known by lying past the records, so the records must match the counted months
  // one for one.
  const bool total = index >= records.size();
  const aeolyx_engine_lib::SIcingComparisonMonth& month = total ? m_pnsComparison->m_total : records[index];
  const aeolyx_engine_lib::SIcingComparison& values = col < 3 ? month.m_formation : month.m_presence;
  switch (col % 3) {
    case 0:
      // The total is shown whatever its flags say; they blank month cells only.
      if (!total && !values.m_bObservedHasData) {
        return {};
      }
      return HoursText(m_bConcurrentOnly ? values.m_fObservedHoursWithReferenceData : values.m_fObservedHours);
    case 1:
      if (!total && !values.m_bReferenceHasData) {
        return {};
      }
      return HoursText(m_bConcurrentOnly ? values.m_fReferenceHoursWithObservedData : values.m_fReferenceHours);
    default:
      // Hours found in both need no flag and are the same with and without the concurrent choice.
      return HoursText(values.m_fBothHours);
  }
}

void CGridFormatterIcingEventsComparison::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{0, -2, 2, -2}, {3, -2, 5, -2}};
}

int CGridFormatterIcingEventsComparison::GetMonthCount() const { return m_nMonths; }

int CGridFormatterIcingEventsComparison::GetYearOfMonth(int month) const {
  return m_pnsComparison->GetYearOfMonth(static_cast<std::size_t>(month));
}

int CGridFormatterIcingEventsComparison::GetMonthOfMonth(int month) const {
  return m_pnsComparison->GetMonthOfMonth(static_cast<std::size_t>(month));
}

}  // namespace ui
