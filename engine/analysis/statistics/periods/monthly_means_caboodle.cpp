/*
 * Turns a choice of columns, given as datasets with a type or as explicit keys, into one monthly
 * record per column. Both generating methods drop the earlier results, set the date range and the
 * coverage, group the columns into one record per dataset, restrict these by the filter's
 * concurrency and hand them to ComputeRecords, which fills m_aVizadivas. The month lookups read
 * m_DateRange and the stored periods, so they have a meaning only after a generating call that got
 * past its check for empty input. Cancelling is polled between columns and ends in an empty
 * result.
 */
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"

#include <algorithm>
#include <set>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/periods/period_caboodle_selection.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

CVizadivaMonthlyMeansCaboodle::~CVizadivaMonthlyMeansCaboodle() = default;

bool CVizadivaMonthlyMeansCaboodle::GenerateVizadivasForDatasets(const CWorkbook& workbook,
                                                                 const std::vector<std::string>& datasetIDs,
                                                                 const CFilterCriteria& filter,
                                                                 const std::int32_t* columnType, bool primaryOnly,
                                                                 std::int32_t option, float minCoverage) {
  m_aVizadivas.clear();
  // A null pointer becomes 0, the value that GenerateVizadivas also stores for keys of mixed
  // types.
  m_eColumnType = columnType != nullptr ? *columnType : 0;
  m_fMinDataCoverage = minCoverage;
  if (datasetIDs.empty()) {
    return false;
  }
  m_DateRange = filter.GetDateRangeForWorkbook(workbook, datasetIDs);
  std::vector<SCaboodleDatasetRecord> records =
      SelectColumnsOfDatasets(workbook, datasetIDs, filter, m_eColumnType, primaryOnly);
  // Has to come before ComputeRecords: it sets the chains of the records, and GetRecordContext
  // reads them there to narrow the filter.
  RestrictByConcurrency(workbook, datasetIDs, filter, records, GetReceiver());
  // Counts the IDs asked for, not the records found: two IDs of which one is unknown still give
  // labels and shades for several datasets. GenerateVizadivas counts the records that are left.
  return ComputeRecords(workbook, records, filter, datasetIDs.size() >= 2, option);
}

bool CVizadivaMonthlyMeansCaboodle::GenerateVizadivas(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                                      const CFilterCriteria& filter, std::int32_t option,
                                                      float minCoverage) {
  m_aVizadivas.clear();
  if (keys.empty()) {
    return false;
  }
  // The set drops repeated IDs and sorts the rest: keys of Mast, Lidar, Mast give Lidar, Mast.
  // This order serves the date range and the concurrency restriction, while the records below
  // follow the first appearance of their dataset among the keys.
  const std::set<std::string> distinct = [&] {
    std::set<std::string> ids;
    for (const TriKey& key : keys) {
      ids.insert(key.m_sDatasetID);
    }
    return ids;
  }();
  const std::vector<std::string> datasetIDs(distinct.begin(), distinct.end());
  m_DateRange = filter.GetDateRangeForWorkbook(workbook, datasetIDs);
  m_fMinDataCoverage = minCoverage;
  const CWorkbookQuery query(&workbook);
  const std::vector<std::int32_t> types = query.GetColumnTypesOfKeys(keys);
  // A single type lets ComputeRecords look up the units by it; speed keys together with
  // temperature keys give two types and so 0.
  m_eColumnType = types.size() == 1 ? types.front() : 0;
  const CDataColumn* first = workbook.GetDataColumn(keys.front());
  // Holds until ComputeRecords finishes a column and replaces it with the units of that record's
  // frame, so it stays as the label only when no column gets that far.
  m_sUnits = first != nullptr ? GetUnitsLabel(first->GetUnits()) : std::string();
  std::vector<SCaboodleDatasetRecord> records;
  for (const TriKey& key : keys) {
    if (IsCancelled()) {
      break;
    }
    const CDataColumn* column = workbook.GetDataColumn(key);
    if (column == nullptr) {
      continue;
    }
    // Groups the keys by dataset even when they are interleaved, which also sets the order of the
    // results: keys A of Lidar, B of Mast and C of Lidar come out as A, C, B.
    auto record = std::find_if(records.begin(), records.end(),
                               [&](const SCaboodleDatasetRecord& r) { return r.m_sDatasetID == key.m_sDatasetID; });
    if (record == records.end()) {
      records.push_back({key.m_sDatasetID, column->GetDataFrame(), {}, {}, nullptr});
      record = std::prev(records.end());
    }
    record->m_apSelected.push_back(column);
    AppendExtendedColumn(*record, column);
    if (column->GetType() == ToCode(EMeasurementType::WD)) {
      AppendExtendedColumn(*record, column->GetAssociatedColumn());
    }
    if (const CDataFrame* frame = column->GetDataFrame()) {
      for (const std::int32_t type : filter.m_concurrency.m_aMeasurementTypes) {
        AppendExtendedColumn(*record, CDataFrameQuery(frame).GetPrimaryColumn(type));
      }
    }
  }
  // A key whose column has no frame cannot be restricted or coloured by it.
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](const SCaboodleDatasetRecord& r) { return r.m_pFrame == nullptr; }),
                records.end());
  // Records without a frame must be gone by now, as both the restriction within datasets and
  // GetRecordContext dereference m_pFrame without a check.
  RestrictByConcurrency(workbook, datasetIDs, filter, records, GetReceiver());
  return ComputeRecords(workbook, records, filter, records.size() >= 2, option);
}

bool CVizadivaMonthlyMeansCaboodle::ComputeRecords(const CWorkbook& workbook,
                                                   std::vector<SCaboodleDatasetRecord>& records,
                                                   const CFilterCriteria& filter, bool severalDatasets,
                                                   std::int32_t option) {
  const std::uint64_t steps = CountExtendedColumns(records);
  m_aVizadivas.reserve(records.size());
  // A run cancelled while the keys were being collected has an incomplete list of records; it
  // skips the work and goes on to the clean-up at the end.
  if (!IsCancelled()) {
    callbacks::CProgressTask progress(GetReceiver(), "CVizadivaMonthlyMeansCaboodle::GenerateVizadivas", steps,
                                      callbacks::kDefaultProgressIntervalMs);
    for (const SCaboodleDatasetRecord& record : records) {
      // Built once per dataset and kept for the whole inner loop, because the restricted filter
      // and the units below are references into it.
      const SCaboodleRecordContext context = GetRecordContext(record, filter, m_eColumnType);
      const CFilterCriteria& restricted = context.m_Filter;
      const SUnits& units = context.m_Units;
      for (std::size_t k = 0; k < record.m_apSelected.size() && !IsCancelled(); ++k) {
        const CDataColumn& column = *record.m_apSelected[k];
        const std::string label = column.GetLabel(severalDatasets);
        ReportStatus("Calculating monthly means '" + label + "'", true);
        SMonthlyMeansVizadiva monthly;
        monthly.m_Unit.SetCallbackReceiver(GetReceiver());
        monthly.m_Unit.SetColumnProperties(column);
        // A column that yields no figure is not calculated but still appended with its label and
        // colours, so the results keep one entry per selected column in the same order.
        if (const CDataColumn* onGrid = FindColumnOfFigure(workbook, column.GetTriKey(), restricted, GetReceiver())) {
          monthly.m_Unit.Calculate(*onGrid, restricted, option != 0);
        }
        // The target is the unit shared by the record, not the column's own, so that the series of
        // a dataset can stand under one units label.
        monthly.m_Unit.ConvertUnits(units.m_iUnits);
        monthly.m_sLabel = label;
        monthly.m_sDatasetName = GetDatasetName(workbook, record.m_sDatasetID);
        monthly.m_iColor = GetSeriesColor(column, severalDatasets, context.m_aShades, k);
        monthly.m_iTypeColor = GetMeanTypeColor(column);
        m_aVizadivas.push_back(monthly);
        m_sUnits = GetUnitsLabel(units);
        progress.Step();
      }
      if (IsCancelled()) {
        break;
      }
    }
  }
  // Asked again after the loops, so a cancel that arrives during the last column also discards the
  // finished ones; false then goes with an empty list.
  if (IsCancelled()) {
    m_aVizadivas.clear();
    return false;
  }
  return true;
}

// With a range starting in November 2019, index 0 is 2019 * 12 + 10 = 24238; index 2 is 24240, and
// 24240 / 12 gives 2020.
std::int32_t CVizadivaMonthlyMeansCaboodle::GetYear(std::int32_t month) const {
  return GetCalendarMonth(month) / 12;
}

// The remainder counts from 0 for January, hence the + 1. Indices before the start work too: from
// November 2019, index -11 gives 24227, whose remainder 11 becomes 12, December.
std::int32_t CVizadivaMonthlyMeansCaboodle::GetMonth(std::int32_t month) const {
  return GetCalendarMonth(month) % 12 + 1;
}

// tm_year counts from 1900 and tm_mon from 0. The day of the start is ignored, so index 0 is the
// calendar month holding the start, even when the range begins in the middle of it.
std::int32_t CVizadivaMonthlyMeansCaboodle::GetCalendarMonth(std::int32_t month) const {
  const SDateTimeFields start = date_time_functions::BreakDownDateTime(m_DateRange.GetStart());
  return (start.tm_year + 1900) * 12 + start.tm_mon + month;
}

std::int32_t CVizadivaMonthlyMeansCaboodle::GetPeriodIndex(std::uint64_t record, std::int32_t month) const {
  if (record >= m_aVizadivas.size()) {
    return -1;
  }
  const auto& periods = m_aVizadivas[record].m_Unit.m_Periods;
  if (periods.empty()) {
    return -1;
  }
  const std::int32_t calendar = GetCalendarMonth(month);
  const std::int32_t year = calendar / 12;
  const std::int32_t calendarMonth = calendar % 12 + 1;
  // At the upper end the year alone is compared; a month after the last period but in its year
  // passes here and gets its -1 from the failed search at the end.
  if (year < periods.front().m_nYear || year > periods.back().m_nYear ||
      (year == periods.front().m_nYear && calendarMonth < periods.front().m_nMonth)) {
    return -1;
  }
  const auto matches = [&](std::size_t i) {
    return periods[i].m_nMonth == calendarMonth && periods[i].m_nYear == year;
  };
  // Records follow the calendar month by month: the month's place holds it
  // unless some month before it has no record.
  const std::int64_t place =
      static_cast<std::int64_t>(calendar) - (periods.front().m_nYear * 12 + periods.front().m_nMonth - 1);
  // The range is tested first because matches indexes without a check. The match itself is needed
  // when a month is absent: with February 2020 gone from periods that start in November 2019,
  // January 2021 has place 14, but that slot holds February 2021, and the search below finds it at
  // 13.
  if (place >= 0 && place < static_cast<std::int64_t>(periods.size()) && matches(static_cast<std::size_t>(place))) {
    return static_cast<std::int32_t>(place);
  }
  for (std::size_t i = 0; i < periods.size(); ++i) {
    if (matches(i)) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

}  // namespace aeolyx_engine_lib
