#include "widgets/combos/time_choices.h"

#include <algorithm>

#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/time/date_range.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::kMicrosecondsPerDay;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kNanosecondsPerMicrosecond;
using aeolyx_engine_lib::kNanosecondsPerMinute;

namespace {

// The long form of the preferences' duration text, as everywhere in the
// program: "60 minutes", "3 days".
std::string DurationText(std::int64_t nanoseconds) {
  return aeolyx_engine_lib::GetUserPreferences().FormatDuration(nanoseconds, ' ', true);
}

}  // namespace

CComboBoxOfTimeSteps::CComboBoxOfTimeSteps(QWidget* pParent)
    : CComboBoxOfIntegers(pParent),
      m_aiTimeSteps{kMicrosecondsPerMinute,     10 * kMicrosecondsPerMinute, 30 * kMicrosecondsPerMinute,
                    kMicrosecondsPerHour,       90 * kMicrosecondsPerMinute, 3 * kMicrosecondsPerHour,
                    4 * kMicrosecondsPerHour,   6 * kMicrosecondsPerHour,    8 * kMicrosecondsPerHour,
                    12 * kMicrosecondsPerHour,  kMicrosecondsPerDay,         2 * kMicrosecondsPerDay,
                    3 * kMicrosecondsPerDay,    4 * kMicrosecondsPerDay,     5 * kMicrosecondsPerDay,
                    7 * kMicrosecondsPerDay,    10 * kMicrosecondsPerDay,    30 * kMicrosecondsPerDay} {}

void CComboBoxOfTimeSteps::Fill(bool bAddOriginal, bool bAddCustom) {
  clear();
  if (bAddOriginal) {
    AddItem("<original>", kOriginalItemData);
  }
  if (bAddCustom) {
    AddItem("<custom>", kCustomItemData);
  }
  for (std::size_t n = 0; n < m_aiTimeSteps.size(); ++n) {
    AddItem(DurationText(m_aiTimeSteps[n] * kNanosecondsPerMicrosecond), static_cast<std::int64_t>(n));
  }
  setCurrentIndex(count() > 0 ? 0 : -1);
}

bool CComboBoxOfTimeSteps::IsOriginalSelected() const {
  std::int64_t data = 0;
  return GetSelectedItemData(data) && data == kOriginalItemData;
}

bool CComboBoxOfTimeSteps::IsCustomSelected() const {
  std::int64_t data = 0;
  return GetSelectedItemData(data) && data == kCustomItemData;
}

bool CComboBoxOfTimeSteps::HasTimeStepSelected() const {
  std::int64_t data = 0;
  return GetSelectedItemData(data) && data >= 0 && data < static_cast<std::int64_t>(m_aiTimeSteps.size());
}

std::int64_t CComboBoxOfTimeSteps::GetSelectedTimeStep() const {
  std::int64_t data = 0;
  if (!HasTimeStepSelected() || !GetSelectedItemData(data)) {
    return 0;
  }
  return m_aiTimeSteps[static_cast<std::size_t>(data)];
}

bool CComboBoxOfTimeSteps::SelectTimeStep(std::int64_t microseconds) {
  const auto it = std::find(m_aiTimeSteps.begin(), m_aiTimeSteps.end(), microseconds);
  if (it == m_aiTimeSteps.end()) {
    return false;
  }
  return SelectItemData(it - m_aiTimeSteps.begin());
}

void CComboBoxOfYearMonths::FillFromDateRange(const aeolyx_engine_lib::CDateRange& range) {
  aeolyx_engine_lib::CYearMonthArray yearMonths;
  if (range.IsValid()) {
    const auto first = date_time_functions::BreakDownDateTime(range.GetStart());
    const auto last = date_time_functions::BreakDownDateTime(date_time_functions::AddTicks(range.GetEnd(), -1));
    for (std::int64_t month = (first.tm_year + 1900) * 12 + first.tm_mon;
         month <= (last.tm_year + 1900) * 12 + last.tm_mon; ++month) {
      yearMonths.m_aMonths.emplace_back(month / 12, month % 12 + 1);
    }
  }
  FillFromYearMonths(yearMonths);
}

void CComboBoxOfYearMonths::FillFromYearMonths(const aeolyx_engine_lib::CYearMonthArray& yearMonths) {
  const aeolyx_engine_lib::CYearMonth selected = GetSelectedYearMonth();
  setUpdatesEnabled(false);
  clear();
  m_aYearMonths = yearMonths.m_aMonths;
  for (std::size_t n = 0; n < m_aYearMonths.size(); ++n) {
    const auto& yearMonth = m_aYearMonths[n];
    AddItem(date_time_functions::GetYearAndMonthText(static_cast<std::int32_t>(yearMonth.m_iYear),
                                                     yearMonth.m_iMonthOneIndexed - 1),
            static_cast<std::int64_t>(n));
  }
  const auto it = std::find(m_aYearMonths.begin(), m_aYearMonths.end(), selected);
  setCurrentIndex(it != m_aYearMonths.end() ? static_cast<int>(it - m_aYearMonths.begin())
                                            : (m_aYearMonths.empty() ? -1 : 0));
  setUpdatesEnabled(true);
  update();
}

aeolyx_engine_lib::CYearMonth CComboBoxOfYearMonths::GetSelectedYearMonth() const {
  std::int64_t data = 0;
  if (!GetSelectedItemData(data) || data < 0 || data >= static_cast<std::int64_t>(m_aYearMonths.size())) {
    return {-1, -1};
  }
  return m_aYearMonths[static_cast<std::size_t>(data)];
}

bool CTimeIntervalOptionSet::AddInterval(int minutes) {
  return AddOption(minutes,
                   utilities::ToCString(DurationText(static_cast<std::int64_t>(minutes) * kNanosecondsPerMinute)));
}

bool CTimeIntervalOptionSet::AddOption(int minutes, const QString& text) {
  const auto it = std::find_if(m_aOptions.begin(), m_aOptions.end(),
                               [minutes](const CTimeIntervalOption& option) { return option.m_nMinutes >= minutes; });
  if (it != m_aOptions.end() && it->m_nMinutes == minutes) {
    return false;
  }
  m_aOptions.insert(it, {minutes, text});
  return true;
}

}  // namespace ui
