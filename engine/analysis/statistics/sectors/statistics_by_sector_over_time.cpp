/*
 * Repeats the statistics by sector over calendar years, months or two-hour windows by copying the
 * filter, changing its time part and handing it to one sector unit per division. A further unit
 * covers the selection as a whole. The sector units keep their own results and reuse checks; the
 * month class adds a check over the complete set of inputs, which it stores after its loop.
 */
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kWindowMicroseconds = 2 * kMicrosecondsPerHour;
// BreakDownDateTime gives tm_year counted from 1900, so 2019 arrives as 119.
constexpr std::int32_t kFirstCalendarYear = 1900;

}  // namespace

CVizadivaStatisticsBySectorAndYear::~CVizadivaStatisticsBySectorAndYear() = default;

bool CVizadivaStatisticsBySectorAndYear::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  // Set back before the frame is looked up, so a failed call does not leave the first year of an
  // earlier one.
  m_iFirstYear = kNoYear;
  const CDataFrame* frame = FindFrameOfKeyRevision(workbook, settings.m_kValueColumn);
  if (frame == nullptr) {
    return false;
  }
  m_iFirstYear = date_time_functions::BreakDownDateTime(frame->GetStart()).tm_year + kFirstCalendarYear;
  const CDataColumn* column = workbook.GetDataColumn(settings.m_kValueColumn);
  m_sColumnLabel = column != nullptr ? column->GetLabel(false) : std::string();
  m_iColumnUnitsID = column != nullptr ? column->GetUnits().m_iUnits : 0;
  const CDataColumn* direction = workbook.GetDataColumn(settings.m_kWDColumn);
  m_sDirectionColumnLabel = direction != nullptr ? direction->GetLabel(false) : std::string();

  const std::int64_t years = date_time_functions::GetNumberOfCalendarYears(frame->GetDateRange());
  // A negative count would turn into a huge size in the cast, hence the floor of 0. Resizing keeps
  // the units already there, so a repeated call can reuse their results.
  m_aYearUnits.resize(static_cast<std::size_t>(std::max<std::int64_t>(years, 0)));
  for (std::size_t i = 0; i < m_aYearUnits.size(); ++i) {
    CVizadivaSettings ofYear(settings);
    // Replaces a year chosen in the settings but leaves the other time parts alone. With March
    // 2020 chosen and a frame from 2019 to 2021, the units look at March 2019, March 2020 and
    // March 2021, while the all-years unit below keeps to March 2020.
    ofYear.m_FilterCriteria.GetTimeCriterionForChange().SetYear(m_iFirstYear + static_cast<std::int64_t>(i));
    m_aYearUnits[i].SetCallbackReceiver(GetReceiver());
    m_aYearUnits[i].Generate(workbook, ofYear);
  }
  m_AllYearsUnit.SetCallbackReceiver(GetReceiver());
  m_AllYearsUnit.Generate(workbook, settings);
  // True says that the frame was found; the results of the single units are not passed on.
  return true;
}

bool SSectorDivisionInputs::Equal(const CFilterCriteria& criteria, const TriKey& valueKey, const TriKey& directionKey,
                                  std::uint64_t sectors) const {
  // A null filter means that nothing has been stored, or that it was cleared, and equals no
  // request.
  return m_pLastCriteria != nullptr && *m_pLastCriteria == criteria && m_kValueColumn == valueKey &&
         m_kDirectionColumn == directionKey && m_iSectors == sectors;
}

void SSectorDivisionInputs::Store(const CFilterCriteria& criteria, const TriKey& valueKey, const TriKey& directionKey,
                                  std::uint64_t sectors) {
  // Held as a copy, so later changes to the caller's filter do not reach the stored one.
  m_pLastCriteria = std::make_shared<const CFilterCriteria>(criteria);
  m_kValueColumn = valueKey;
  m_kDirectionColumn = directionKey;
  m_iSectors = sectors;
}

void SSectorDivisionInputs::Clear() { *this = SSectorDivisionInputs(); }

CVizadivaStatisticsBySectorAndMonth::~CVizadivaStatisticsBySectorAndMonth() = default;

void CVizadivaStatisticsBySectorAndMonth::Generate(const CWorkbook& workbook, const CFilterCriteria& criteria,
                                                   const TriKey& valueKey, const TriKey& directionKey,
                                                   std::uint64_t sectors) {
  if (!IsDirty() && m_inputs.Equal(criteria, valueKey, directionKey, sectors)) {
    return;
  }
  // Runs 13 times: index 0 selects month 1 and index 11 month 12, while index 12 passes -1.
  for (std::size_t month = 0; month <= kMonths; ++month) {
    CFilterCriteria ofMonth(criteria);
    // The last unit opens the month part to every month.
    ofMonth.GetTimeCriterionForChange().SetMonth(month < kMonths ? static_cast<std::int64_t>(month + 1) : -1);
    m_aMonthUnits[month].SetCallbackReceiver(GetReceiver());
    m_aMonthUnits[month].GenerateForKeys(workbook, valueKey, directionKey, ofMonth, sectors, true);
  }
  m_inputs.Store(criteria, valueKey, directionKey, sectors);
  SetDirty(false);
}

// The windows exist from construction on, so they can be indexed before the first run.
CVizadivaStatisticsBySectorAndHour::CVizadivaStatisticsBySectorAndHour() : m_aWindowUnits(kWindows) {}

CVizadivaStatisticsBySectorAndHour::~CVizadivaStatisticsBySectorAndHour() = default;

void CVizadivaStatisticsBySectorAndHour::Generate(const CWorkbook& workbook, const CFilterCriteria& criteria,
                                                  const TriKey& valueKey, const TriKey& directionKey,
                                                  std::uint64_t sectors) {
  const CDataColumn* value = workbook.GetDataColumn(valueKey);
  ReportStatus("Analyzing statistics by sector and hour: '" + (value != nullptr ? value->GetLabel(true) : "") + "'",
               false);
  // Twelve windows and the whole selection make 13 steps.
  callbacks::CProgressTask progress(GetReceiver(), "StatsBySectorAndHr", kWindows + 1,
                                    callbacks::kDefaultProgressIntervalMs);
  m_aWindowUnits.resize(kWindows);
  for (std::size_t k = 0; k < kWindows; ++k) {
    CFilterCriteria ofWindow(criteria);
    CFilterCriterionTime& time = ofWindow.GetTimeCriterionForChange();
    // Opens the hour part, so that an hour chosen in the filter does not narrow the window set
    // next.
    time.m_iHour = -1;
    // Window 3 runs from 06:00 to 08:00 and window 11 from 22:00 to 24:00. One window's end is the
    // next one's start, and together the twelve cover the day.
    time.m_iTimeOfDayStart = static_cast<std::int64_t>(k) * kWindowMicroseconds;
    time.m_iTimeOfDayEnd = static_cast<std::int64_t>(k + 1) * kWindowMicroseconds;
    m_aWindowUnits[k].SetCallbackReceiver(GetReceiver());
    m_aWindowUnits[k].GenerateForKeys(workbook, valueKey, directionKey, ofWindow, sectors, true);
    progress.Step();
  }
  m_AllHoursUnit.SetCallbackReceiver(GetReceiver());
  // Takes the filter unchanged, so its own time of day still counts here, unlike in the windows.
  m_AllHoursUnit.GenerateForKeys(workbook, valueKey, directionKey, criteria, sectors, true);
  progress.Step();
  m_inputs.Store(criteria, valueKey, directionKey, sectors);
}

void CVizadivaStatisticsBySectorAndHour::Clear() {
  m_inputs.Clear();
  // Puts twelve fresh units in place of the old ones instead of emptying the list, which keeps the
  // indices valid.
  m_aWindowUnits.assign(kWindows, CVizadivaStatisticsBySector());
}

}  // namespace aeolyx_engine_lib
