#include "engine/model/filters/filter_description.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

bool IsMonth(std::int64_t month) { return month >= 1 && month <= 12; }

std::string_view MonthName(std::int64_t month) { return date_time_functions::GetMonthShortName(month - 1); }

// "HH:MM", minutes counted from midnight (24:00 is the end of the day).
std::string ClockText(std::int64_t minutes) {
  char text[32];
  std::snprintf(text, sizeof(text), "%02lld:%02lld", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return text;
}

void WriteYearAndMonth(std::ostream& buffer, const CYearMonthArray& yearMonths) {
  if (yearMonths.m_aMonths.size() != 1) {
    return;
  }
  const CYearMonth& entry = yearMonths.m_aMonths.front();
  const bool hasYear = entry.m_iYear != -1;
  if (IsMonth(entry.m_iMonthOneIndexed)) {
    buffer << MonthName(entry.m_iMonthOneIndexed);
    if (hasYear) {
      buffer << ' ' << entry.m_iYear;
    }
  } else if (hasYear) {
    buffer << entry.m_iYear;
  }
}

void WriteMonthSpan(std::ostream& buffer, const CFilterCriterionTime& time) {
  const std::int64_t first = time.m_iFirstMonth;
  const std::int64_t last = time.m_iLastMonth == -1 ? first : time.m_iLastMonth;
  if (!IsMonth(first) || !IsMonth(last) || (first == 1 && last == 12)) {
    return;
  }
  WriteDescriptionSeparator(buffer);
  buffer << MonthName(first);
  if (last != first) {
    buffer << '-' << MonthName(last);
  }
}

void WriteTimeOfDay(std::ostream& buffer, const CFilterCriterionTime& time) {
  const std::int64_t start = time.m_iTimeOfDayStart / kMicrosecondsPerMinute;
  const std::int64_t end = time.m_iTimeOfDayEnd == -1 ? (start + 60) % kMinutesPerDay
                                                      : time.m_iTimeOfDayEnd / kMicrosecondsPerMinute;
  if (start == 0 && end >= kMinutesPerDay) {
    return;  // the whole day
  }
  if (buffer.tellp() > 0) {
    buffer << ' ';
  }
  buffer << ClockText(start) << '-' << ClockText(end);
}

std::string GetPeriodText(const CFilterCriterionTime::CDateRangeFilter& dates) {
  switch (dates.m_iDateMode) {
    case CFilterCriterionTime::CDateRangeFilter::OVERLAP_PERIOD:
      return "overlap period";
    case CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE:
    case CFilterCriterionTime::CDateRangeFilter::SECOND_RANGE: {
      // A range narrowed to no time (a period outside the record) holds no
      // step: named as such, not as a period at its start.
      const CDateRange& range = dates.GetActiveRange();
      if (range.GetStart().IsValid() && !range.IsValid()) {
        return "empty period";
      }
      return date_time_functions::GetTimeSpanText(range, true, false, false);
    }
    default:
      return {};
  }
}

// A group of days by its name, one day by its name in the plural; a value
// beyond Sunday or an unknown group is "Unknown".
std::string WeekdayText(std::int64_t weekday) {
  if (weekday == CFilterCriterionTime::kWeekdaysGroup) {
    return "Weekdays";
  }
  if (weekday == CFilterCriterionTime::kWeekendsGroup) {
    return "Weekends";
  }
  if (weekday < 0 || weekday > 6) {
    return "Unknown";
  }
  return GetUserPreferences().GetWeekdayName(static_cast<std::int32_t>(weekday)) + "s";
}

void WriteFlagIDs(std::ostream& os, const std::set<std::string>& flagIDs) {
  const char* separator = "";
  for (const std::string& id : flagIDs) {
    os << separator << id;
    separator = "\t";
  }
}

void WriteDataCriteria(const CFilterCriteria& filter, const CWorkbook& workbook, bool withDatasetName,
                       std::ostream& os) {
  for (const CFilterCriterionData& criterion : filter.m_aDataCriteria) {
    criterion.Describe(workbook, withDatasetName, os);
  }
}

}  // namespace

void WriteDescriptionSeparator(std::ostream& os) {
  if (os.tellp() > 0) {
    os << ", ";
  }
}

void WriteTimeSelectionDescription(std::ostream& os, const CFilterCriterionTime& time) {
  // Built apart, so that the parts are joined by their own separators and
  // the whole is separated from the stream's text once.
  std::ostringstream buffer;
  WriteYearAndMonth(buffer, time.m_yearMonths);
  if (time.m_iFirstDayOfYear != -1) {
    if (buffer.tellp() > 0) {
      buffer << ' ';
    }
    buffer << "Day " << time.m_iFirstDayOfYear << " to " << time.m_iLastDayOfYear;
  }
  if (time.m_iFirstMonth != -1) {
    WriteMonthSpan(buffer, time);
  }
  if (time.m_iTimeOfDayStart != -1) {
    WriteTimeOfDay(buffer, time);
  }
  if (const std::string period = GetPeriodText(time.m_dateRangeFilter); !period.empty()) {
    WriteDescriptionSeparator(buffer);
    buffer << period;
  }
  if (time.m_iWeekday != -1) {
    if (buffer.tellp() > 0) {
      buffer << ' ';
    }
    buffer << WeekdayText(time.m_iWeekday);
  }
  const std::string text = buffer.str();
  if (!text.empty()) {
    WriteDescriptionSeparator(os);
    os << text;
  }
}

void WriteFlagCriterionDescription(std::ostream& os, const CFilterCriterionFlag& flags) {
  const std::set<std::string>& selected = flags.m_setSelectedFlagIDs;
  const std::set<std::string>& excluded = flags.m_setExcludedFlagIDs;
  if (!flags.m_bApply || (selected.empty() && excluded.empty())) {
    return;
  }
  if (excluded.empty() && selected.size() == 1 && *selected.begin() == kUnflaggedDataFlagID) {
    return;  // the plain default: every unflagged step
  }
  WriteDescriptionSeparator(os);
  if (!selected.empty()) {
    os << "Included flags";
    if (selected.size() > 1 && !flags.m_bAllColumns) {
      os << "(using 'Or')";
    }
    os << ": [";
    WriteFlagIDs(os, selected);
    os << ']';
  }
  if (!excluded.empty()) {
    if (!selected.empty()) {
      os << ',';
    }
    os << "Excluded flags: [";
    WriteFlagIDs(os, excluded);
    os << ']';
  }
}

void DescribeConcurrencySettings(const CConcurrencyRequirement& concurrency, std::ostream& os) {
  static constexpr const char* kTexts[] = {"concurrency within datasets", "concurrency across datasets",
                                           "concurrency within layers"};
  if (concurrency.m_iMode >= CConcurrencyRequirement::WITHIN_DATASETS &&
      concurrency.m_iMode <= CConcurrencyRequirement::WITHIN_LAYERS) {
    WriteDescriptionSeparator(os);
    os << kTexts[concurrency.m_iMode - CConcurrencyRequirement::WITHIN_DATASETS];
  }
}

std::string DescribeFilterCriteria(const CFilterCriteria& filter, const CDataFrame& frame, bool withDatasetName) {
  std::ostringstream os;
  WriteTimeSelectionDescription(os, filter.GetTimeCriterion());
  filter.m_sectorCriteria.Describe(os);
  const CWorkbook* workbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
  if (workbook != nullptr) {
    WriteDataCriteria(filter, *workbook, withDatasetName, os);
  } else {
    for (const CFilterCriterionData& criterion : filter.m_aDataCriteria) {
      criterion.Describe(frame, withDatasetName, os);
    }
  }
  DescribeConcurrencySettings(filter.m_concurrency, os);
  return os.str();
}

std::string DescribeFilterCriteriaForWorkbook(const CFilterCriteria& filter, const CWorkbook& workbook,
                                              bool withDatasetName) {
  std::ostringstream os;
  filter.Describe(workbook, withDatasetName, false, os);
  return os.str();
}

void CFilterCriteria::Describe(const CWorkbook& workbook, bool withDatasetName, bool withFlags,
                               std::ostream& os) const {
  if (withFlags) {
    WriteFlagCriterionDescription(os, m_flagCriterion);
  }
  WriteTimeSelectionDescription(os, m_timeCriterion);
  m_sectorCriteria.Describe(os);
  WriteDataCriteria(*this, workbook, withDatasetName, os);
  DescribeConcurrencySettings(m_concurrency, os);
  if (withFlags && m_pSegmentChain != nullptr) {
    if (m_pSegmentChain->IsEmpty()) {
      WriteDescriptionSeparator(os);  // the chain writes "[empty]" without one
    }
    m_pSegmentChain->AppendText(os);
  }
}

}  // namespace aeolyx_engine_lib
