/*
 * Turns the monthly statistics of a speed and a temperature column into rows with check boxes, and
 * turns the ticks back into an array of months. Fill makes a row per speed period and records its
 * month in m_mapRowMonths under the row's index. CheckMonths and GetCheckedMonths go through that
 * map, so they work on the months of the latest Fill. InsertColumns has to run before Fill, which
 * writes to cells 0 to 5.
 */
#include "widgets/lists/list_ctrl_month_selector.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaPeriodStatsMonthly;

namespace {

// Months count from 1. The leap rule gives 29 days for February 2024 and 2000, but 28 for 1900,
// which divides by 100 and not by 400.
int DaysInMonth(std::int32_t year, std::int32_t month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bLeap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && bLeap ? 29 : kDays[(month - 1) % 12];
}

// The months of the column's data in the chain; empty without the column.
CVizadivaPeriodStatsMonthly MonthsOf(const aeolyx_engine_lib::CDataColumn* pColumn,
                                     const aeolyx_engine_lib::CSegmentChain& chain) {
  // For a null speed column this leaves Fill without periods and so without rows; for a null
  // temperature column the rows stay, with no temperature data.
  CVizadivaPeriodStatsMonthly monthly;
  if (pColumn != nullptr) {
    monthly.Calculate(*pColumn, aeolyx_engine_lib::CFilterCriteria(chain), false);
  }
  return monthly;
}

QString Fixed(float value, int nDecimals) {
  return QString::fromStdString(
      utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, nDecimals, true));
}

}  // namespace

// The decimals are read once here, so a later change of the preferences does not reach a list that
// already exists.
CListCtrlMonthSelector::CListCtrlMonthSelector(QWidget* pParent) : CSmartListCtrl(pParent) {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  m_nDecimalsSpeed = preferences.GetDecimalsHWS();
  m_nDecimalsTemperature = preferences.GetDecimalsTemperature();
  m_nDecimalsCoverage = preferences.GetDecimalsDRR();
}

void CListCtrlMonthSelector::InsertColumns() {
  using platform::EColumnAlignment;
  const struct {
    const char* m_szHeading;
    EColumnAlignment m_eAlignment;
    int m_nWidth;
  } columns[] = {
      {"Month", EColumnAlignment::Left, 75},
      {"WS/WD\nTime Steps", EColumnAlignment::Right, 73},
      {"WS/WD\nDCR (%)", EColumnAlignment::Right, 56},
      {"WS\nMean (m/s)", EColumnAlignment::Right, 60},
      {"Tmp\nDCR (%)", EColumnAlignment::Right, 56},
      {"Tmp\nMean (\u00B0C)", EColumnAlignment::Right, 55},
  };
  // Columns from an earlier call go first, so that a repeated call does not double them. The index
  // stays 0 because the remaining columns move down by one.
  while (GetColumnCount() > 0) {
    removeColumn(0);
  }
  int nColumn = 0;
  for (const auto& column : columns) {
    InsertColumn(nColumn++, QString::fromUtf8(column.m_szHeading), column.m_eAlignment, column.m_nWidth);
  }
  SetupHeaderAndStyles(2, true);
}

void CListCtrlMonthSelector::Fill(const aeolyx_engine_lib::CDataColumn* pSpeed,
                                  const aeolyx_engine_lib::CSegmentChain& speedChain,
                                  const aeolyx_engine_lib::CDataColumn* pTemperature,
                                  const aeolyx_engine_lib::CSegmentChain& temperatureChain) {
  // The map is emptied together with the rows: an entry left from a longer list would name a row
  // that no longer exists.
  m_mapRowMonths.clear();
  DeleteAllItems();
  const CVizadivaPeriodStatsMonthly speed = MonthsOf(pSpeed, speedChain);
  const CVizadivaPeriodStatsMonthly temperature = MonthsOf(pTemperature, temperatureChain);
  // Returns a reference, so the statistics are not copied at each use; it points into speed or
  // temperature, which live to the end of Fill.
  const auto statsOf = [](const CVizadivaPeriodStatsMonthly& unit, std::size_t i) -> const auto& {
    return unit.m_Periods[i].m_Stats;
  };
  for (std::size_t i = 0; i < speed.m_Periods.size(); ++i) {
    const auto& period = speed.m_Periods[i];
    const int nRow = AddRow(QString());
    m_mapRowMonths[nRow] = aeolyx_engine_lib::CYearMonth(period.m_nYear, period.m_nMonth);
    // The month's steps counted in the period's own ticks, rounded rather
    // than cut, so that a step that does not divide a day (7 minutes) still
    // makes a complete month 100 %.
    const std::int64_t monthTicks =
        aeolyx_engine_lib::kTicksPerDay * DaysInMonth(period.m_nYear, period.m_nMonth);
    // With 10-minute steps a 31-day month expects 4464. With 7-minute steps a 29-day February
    // gives 5965.7, which becomes 5966, where cutting would give 5965. A step of 0 or less gives
    // 0.
    const std::int64_t expected = period.m_nTimeStepTicks > 0
                                      ? std::llround(static_cast<double>(monthTicks) /
                                                     static_cast<double>(period.m_nTimeStepTicks))
                                      : 0;
    const std::uint64_t speedCount = statsOf(speed, i).m_nCount;
    // A month the temperature lacks counts as no data.
    const bool bTemperature = i < temperature.m_Periods.size() && temperature.m_Periods[i].m_nYear == period.m_nYear &&
                              temperature.m_Periods[i].m_nMonth == period.m_nMonth;
    const std::uint64_t temperatureCount = bTemperature ? statsOf(temperature, i).m_nCount : 0;
    // 2232 steps of an expected 4464 give 50. The test for 0 avoids a division by zero when the
    // period has no usable step.
    const auto coverage = [expected](std::uint64_t count) {
      return expected > 0 ? 100.0f * static_cast<float>(count) / static_cast<float>(expected) : 0.0f;
    };
    // m_nMonth counts from 1, but the text function is given the month counted from 0: January
    // goes in as 0.
    SetCellText(nRow, 0,
                QString::fromStdString(date_time_functions::GetYearAndMonthText(period.m_nYear, period.m_nMonth - 1)));
    SetCellText(nRow, 1, QString::fromStdString(utilities::UInt64ToString(speedCount, true)));
    SetCellText(nRow, 2, Fixed(coverage(speedCount), m_nDecimalsCoverage));
    // Without steps there is no mean to show, so the cell stays empty, while the coverage beside
    // it reads as zero.
    SetCellText(nRow, 3, speedCount > 0 ? Fixed(statsOf(speed, i).m_fMean, m_nDecimalsSpeed) : QString());
    SetCellText(nRow, 4, Fixed(coverage(temperatureCount), m_nDecimalsCoverage));
    SetCellText(nRow, 5,
                temperatureCount > 0 ? Fixed(statsOf(temperature, i).m_fMean, m_nDecimalsTemperature) : QString());
  }
  // Room for a heading's line or a cell (the month beside its check box).
  WidenColumnsToContents();
}

// Rows whose month is not in the array are unticked, so an empty array clears the boxes; a month
// without a row is passed over.
void CListCtrlMonthSelector::CheckMonths(const aeolyx_engine_lib::CYearMonthArray& months) {
  for (const auto& [nRow, month] : m_mapRowMonths) {
    bool bChecked = false;
    for (const aeolyx_engine_lib::CYearMonth& selected : months.m_aMonths) {
      bChecked = bChecked || selected == month;
    }
    SetCheck(nRow, bChecked);
  }
}

// The map runs through its keys in ascending order, which is what puts the months in row order.
aeolyx_engine_lib::CYearMonthArray CListCtrlMonthSelector::GetCheckedMonths() const {
  aeolyx_engine_lib::CYearMonthArray months;
  for (const auto& [nRow, month] : m_mapRowMonths) {
    if (GetCheck(nRow)) {
      months.m_aMonths.push_back(month);
    }
  }
  return months;
}

bool CListCtrlMonthSelector::AreAllChecked() const { return GetCheckedCount() == GetItemCount(); }

int CListCtrlMonthSelector::GetCheckedCount() const {
  int nChecked = 0;
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    nChecked += GetCheck(nRow) ? 1 : 0;
  }
  return nChecked;
}

}  // namespace ui
