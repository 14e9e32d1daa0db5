/*
 * Builds two-dimensional recovery tables by running a one-dimensional unit once per month or per
 * year, each time under settings narrowed to that period. Both Generate methods first store the
 * caller's settings, then widen the stored time criterion and derive the settings of each unit
 * from that stored copy. The units count for themselves; the code here chooses the periods, passes
 * on the receiver and reports progress.
 */
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kTwoWayMonths = 12;

}  // namespace

CVizadivaDataRecoveryByMonthAndHour::~CVizadivaDataRecoveryByMonthAndHour() = default;

bool CVizadivaDataRecoveryByMonthAndHour::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  ReportStatus(kDataRecoveryStatus, false);
  StoreSettings(workbook, settings);
  // The stored settings describe the whole table, so a month chosen by the caller is dropped; the
  // year criterion stays as it was.
  m_pSettings->m_FilterCriteria.GetTimeCriterionForChange().SetMonth(-1);
  // One working copy serves all twelve runs, because each pass overwrites the month and changes
  // nothing else.
  CVizadivaSettings month(*m_pSettings);
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryByMonthAndHour::Generate", kTwoWayMonths,
                                    kDataRecoveryProgressIntervalMs);
  m_aMonthUnits.clear();
  m_aMonthUnits.reserve(kTwoWayMonths);
  for (std::int64_t m = 0; m < kTwoWayMonths; ++m) {
    CVizadivaDataRecoveryByHour& unit = m_aMonthUnits.emplace_back();
    month.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(m + 1);
    // The receiver has to be in place before Generate, which does the unit's work.
    unit.SetCallbackReceiver(GetReceiver());
    unit.Generate(workbook, month);
    progress.Step();
  }
  return true;
}

CVizadivaDataRecoveryByYearAndMonth::~CVizadivaDataRecoveryByYearAndMonth() = default;

bool CVizadivaDataRecoveryByYearAndMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  ReportStatus(kDataRecoveryStatus, false);
  StoreSettings(workbook, settings);
  const CDataFrame* frame = FindFrameOfKey(workbook, settings.m_kValueColumn);
  // This return comes before m_nFirstYear and m_aYearUnits are touched, so the two still match
  // each other after a refused run.
  if (frame == nullptr) {
    return false;
  }
  const CDateRange period = frame->GetDateRange();
  m_nFirstYear = date_time_functions::BreakDownDateTime(period.GetStart()).tm_year + 1900;
  // A reference into the stored settings: the per-year copies below are taken after both calls, so
  // they start with any month, and each month unit can fill all its months.
  CFilterCriterionTime& stored = m_pSettings->m_FilterCriteria.GetTimeCriterionForChange();
  stored.SetMonth(-1);
  stored.SetYear(-1);
  // Calendar years touched, not spans of twelve months: 2014-11-15 to 2015-02-10 gives 2, for 2014
  // and 2015.
  const std::int64_t years = date_time_functions::GetNumberOfCalendarYears(period);
  m_aYearUnits.clear();
  m_aYearUnits.reserve(static_cast<std::size_t>(years));
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryByYearAndMonth::Generate",
                                    static_cast<std::uint64_t>(years), kDataRecoveryProgressIntervalMs);
  for (std::int64_t i = 0; i < years; ++i) {
    CVizadivaDataRecoveryByMonth& unit = m_aYearUnits.emplace_back();
    CVizadivaSettings year(*m_pSettings);
    year.m_FilterCriteria.GetTimeCriterionForChange().SetYear(m_nFirstYear + i);
    unit.SetCallbackReceiver(GetReceiver());
    unit.Generate(workbook, year);
    progress.Step();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
