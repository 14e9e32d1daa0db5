/*
 * Counts data recovery per hour of the day, per calendar month and per month of a frame's own
 * period. The three Generate methods follow one path: store the settings, resolve the keys to
 * columns of one frame, then hand CountBinsAndOverall a lambda that narrows a filter to bin i. The
 * counting reads the caller's filter, while changes to the time selection of the stored settings
 * never reach it. The hour and month units zero their bins before anything can fail; the third
 * sizes its bins only once it has columns.
 */
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Both constants size the bin vectors and, with one added for the overall bin, the progress: 24 +
// 1 = 25 steps for the hours.
constexpr std::size_t kHoursPerDay = 24;
constexpr std::size_t kMonthsPerYear = 12;

}  // namespace

// The bins exist before the first run, so a reader can index by hour on a unit that was never
// generated or was refused.
CVizadivaDataRecoveryByHour::CVizadivaDataRecoveryByHour() : m_aHourBins(kHoursPerDay) {}

CVizadivaDataRecoveryByHour::~CVizadivaDataRecoveryByHour() = default;

// Assigning keeps the vector at 24 entries, where clearing would break indexing by hour. The
// overall bin is left alone and changes only when a run gets as far as counting.
void CVizadivaDataRecoveryByHour::Reset() { m_aHourBins.assign(kHoursPerDay, CVizadivaDataRecoveryBin()); }

bool CVizadivaDataRecoveryByHour::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  ReportStatus(kDataRecoveryStatus, false);
  // Comes before the frame lookup, so a refused run shows zero hours and not those of the run
  // before.
  Reset();
  StoreSettings(workbook, settings);
  std::vector<CDataColumn*> columns;
  // Fills `columns` as well as returning the frame. Keys that name no column are left out, so
  // later steps must index by `columns` and not by the settings' keys.
  const CDataFrame* frame = FindFrameOfFirstKey(workbook, settings.m_akColumns, columns);
  if (frame == nullptr) {
    return false;
  }
  m_aColumnInfo = MakeDataRecoveryColumnInfo(columns);
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryByHour::Generate", kHoursPerDay + 1,
                                    kDataRecoveryProgressIntervalMs);
  CountBinsAndOverall(*frame, columns, GetColumnIDs(columns), settings.m_aidSelectedFlags, settings.m_FilterCriteria,
                      GetReceiver(), m_aHourBins, m_OverallBin, progress, [](CFilterCriteria& filter, std::size_t h) {
                        filter.GetTimeCriterionForChange().SetHour(static_cast<std::int64_t>(h));
                      });
  return true;
}

CVizadivaDataRecoveryByMonth::CVizadivaDataRecoveryByMonth() : m_aMonthBins(kMonthsPerYear) {}

CVizadivaDataRecoveryByMonth::~CVizadivaDataRecoveryByMonth() = default;

// Unlike the hour unit's reset this zeroes the overall bin too, so after a refused run no old
// total stands beside empty months.
void CVizadivaDataRecoveryByMonth::Reset() {
  m_aMonthBins.assign(kMonthsPerYear, CVizadivaDataRecoveryBin());
  m_OverallBin = CVizadivaDataRecoveryBin();
}

bool CVizadivaDataRecoveryByMonth::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  ReportStatus(kDataRecoveryStatus, true);
  Reset();
  StoreSettings(workbook, settings);
  // Needs the settings stored just before. -1 means any month; only the stored copy changes, and
  // the filter used for counting below keeps its time selection.
  m_pSettings->m_FilterCriteria.GetTimeCriterionForChange().SetMonth(-1);
  std::vector<CDataColumn*> columns;
  const CDataFrame* frame = FindFrameOfFirstKey(workbook, settings.m_akColumns, columns);
  if (frame == nullptr) {
    return false;
  }
  m_sHeightUnits = GetHeightUnitsText(*frame);
  m_aColumnInfo = MakeDataRecoveryColumnInfo(columns);
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryByMonth::Generate", kMonthsPerYear + 1,
                                    kDataRecoveryProgressIntervalMs);
  CountBinsAndOverall(*frame, columns, GetColumnIDs(columns), settings.m_aidSelectedFlags, settings.m_FilterCriteria,
                      GetReceiver(), m_aMonthBins, m_OverallBin, progress, [](CFilterCriteria& filter, std::size_t m) {
                        // Bins count from 0 and the criterion's months from 1, so bin 0 asks for
                        // month 1 and bin 11 for month 12.
                        filter.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
                      });
  return true;
}

CVizadivaDataRecoveryByMonthOfDataSet::~CVizadivaDataRecoveryByMonthOfDataSet() = default;

bool CVizadivaDataRecoveryByMonthOfDataSet::Generate(const CDataFrame& frame, const CVizadivaSettings& settings) {
  // A copy, so that clearing the time selection leaves the caller's filter intact for the counting
  // below.
  CVizadivaSettings stored(settings);
  stored.m_FilterCriteria.GetTimeCriterionForChange().Reset();
  // Storing settings needs a workbook. A frame without one is still counted, and the settings kept
  // in the unit are then whatever they were before.
  if (frame.GetDataset() != nullptr && frame.GetDataset()->m_pWorkbook != nullptr) {
    StoreSettings(*frame.GetDataset()->m_pWorkbook, stored);
  }
  if (stored.m_akColumns.empty()) {
    return false;
  }
  ReportStatus(kDataRecoveryStatus, true);
  const std::vector<CDataColumn*> columns = CDataFrameQuery(&frame).GetColumnsByKeys(stored.m_akColumns);
  // Labels and heights are emptied before the check for columns, so keys that match nothing leave
  // both lists empty, while the month bins still hold the previous run.
  m_asColumnLabels.clear();
  m_afColumnHeights.clear();
  for (const CDataColumn* column : columns) {
    m_asColumnLabels.push_back(column->GetLabel(false));
    m_afColumnHeights.push_back(column->GetHeight(0.0f));
  }
  if (columns.empty()) {
    return false;
  }
  m_sHeightUnits = GetHeightUnitsText(frame);

  const CDateRange period = frame.GetDateRange();
  std::int32_t year = 0;
  std::int32_t month = 0;
  // Index 0 is the month the period starts in, whose year and month label bin 0.
  date_time_functions::GetYearAndMonthOfMonthIndex(period, 0, year, month);
  m_nFirstYear = static_cast<std::uint64_t>(year);
  // The month arrives counted from 1 and is kept from 0, so November (11) becomes 10. The guard
  // stops a month of 0 from wrapping to a huge unsigned number.
  m_nFirstMonth = month > 0 ? static_cast<std::uint64_t>(month - 1) : 0;
  // Months the period only touches count as well: a record from November 2014 into February 2015
  // gives 4 bins.
  const auto months = static_cast<std::size_t>(date_time_functions::GetNumberOfCalendarMonths(period));
  m_aMonthBins.assign(months, CVizadivaDataRecoveryBin());
  m_OverallBin = CVizadivaDataRecoveryBin();

  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDataRecoveryByMonthOfDataSet::Generate", months + 1,
                                    kDataRecoveryProgressIntervalMs);
  // The caller's filter, not the stored one: its dates, hours and other
  // time limits still apply within each month.
  CountBinsAndOverall(frame, columns, GetColumnIDs(columns), settings.m_aidSelectedFlags, settings.m_FilterCriteria,
                      GetReceiver(), m_aMonthBins, m_OverallBin, progress,
                      [&period](CFilterCriteria& filter, std::size_t i) {
                        std::int32_t y = 0;
                        std::int32_t m = 0;
                        // For a record starting in November 2014, i = 2 gives year 2015 and month
                        // 1.
                        date_time_functions::GetYearAndMonthOfMonthIndex(period, static_cast<std::int64_t>(i), y, m);
                        // Year and month are both needed, since in a record longer than a year the
                        // month alone would put two Januaries into one bin.
                        filter.GetTimeCriterionForChange().SetYear(y);
                        filter.GetTimeCriterionForChange().SetMonth(m);
                      });
  return true;
}

}  // namespace aeolyx_engine_lib
