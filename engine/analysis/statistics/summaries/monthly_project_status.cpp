/*
 * Fills one row per active dataset that has a frame: the listed mean columns go through the
 * statistics cache twice, under a filter for the chosen month and under one for the twelve months,
 * and the counts found are then pooled into the row's two recoveries. Both ranges are read in one
 * zone, so the rows share their month boundaries. Lookups take a row's position, a type code and a
 * column's position within that type. They read what the last Generate left, and a dataset skipped
 * for want of a frame moves the later rows up.
 */
#include "engine/analysis/statistics/summaries/monthly_project_status.h"

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Values over possible steps of all the row's columns, in percent; -1 when
// no step was possible.
float GetOverallRecovery(const CVizadivaMonthlyProjectStatus::SProjectStatusRow& row,
                         CStatsDataColumn CVizadivaMonthlyProjectStatus::SProjectStatusColumn::*stats) {
  // Counts are pooled as integers and divided once at the end, so a column weighs by its possible
  // steps and no percentages are averaged. Two columns with 4000 and 4464 values of 4464 steps
  // give 8464 * 100 / 8928, about 94.80.
  std::uint64_t values = 0;
  std::uint64_t possible = 0;
  for (const auto& type : row.m_aTypes) {
    for (const auto& column : type.m_aColumns) {
      values += (column.*stats).m_nCount;
      possible += (column.*stats).m_nPossibleTimeSteps;
    }
  }
  return possible > 0 ? static_cast<float>(values) * 100.0f / static_cast<float>(possible) : -1.0f;
}

}  // namespace

CVizadivaMonthlyProjectStatus::~CVizadivaMonthlyProjectStatus() = default;

// The pointer leads into m_aRows and is invalid after the next Generate, so it stays private;
// callers get a copy or a yes or no.
const CVizadivaMonthlyProjectStatus::SProjectStatusColumn* CVizadivaMonthlyProjectStatus::FindColumnEntry(
    std::size_t row, std::int32_t type, std::size_t column) const {
  if (row >= m_aRows.size()) {
    return nullptr;
  }
  for (const SProjectStatusType& entry : m_aRows[row].m_aTypes) {
    if (entry.m_iType == type) {
      // A type can be listed without columns, so the position is checked even when the type is
      // found.
      return column < entry.m_aColumns.size() ? &entry.m_aColumns[column] : nullptr;
    }
  }
  return nullptr;
}

CVizadivaMonthlyProjectStatus::SProjectStatusColumn CVizadivaMonthlyProjectStatus::GetColumnEntry(
    std::size_t row, std::int32_t type, std::size_t column) const {
  if (const SProjectStatusColumn* found = FindColumnEntry(row, type, column)) {
    return *found;
  }
  SProjectStatusColumn empty;
  empty.m_MonthStats.Reset();
  empty.m_YearStats.Reset();
  return empty;
}

bool CVizadivaMonthlyProjectStatus::HasColumnEntry(std::size_t row, std::int32_t type, std::size_t column) const {
  return FindColumnEntry(row, type, column) != nullptr;
}

bool CVizadivaMonthlyProjectStatus::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  // Cleared before the check, so a false return leaves no rows of an earlier run, while m_Month
  // keeps its earlier value.
  m_aRows.clear();
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(true);
  if (datasetIDs.empty()) {
    return false;
  }
  m_Month = settings.m_YearMonth;
  ReportStatus("Generating monthly project status table", false);
  callbacks::CProgressTask task(GetReceiver(), "MonthlyProjectStatus", datasetIDs.size(),
                                callbacks::kDefaultProgressIntervalMs);
  const SDateTime zone = GetMonthlyStatusZone(workbook);
  const CDateRange monthRange = m_Month.GetDateRange(zone);
  const CDateRange yearRange = GetMonthsRange(GetTwelveMonthsEndingWith(m_Month), zone);
  for (const std::string& id : datasetIDs) {
    // Stepped before the skip below, so datasets without a frame still count towards the task's
    // total.
    task.Step();
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    ReportStatus("Analyzing monthly status of '" + frame.GetMetadata().m_sNickname + "'", true);
    SProjectStatusRow& row = m_aRows.emplace_back();
    row.m_idDataset = id;
    row.m_sNickname = frame.GetMetadata().m_sNickname;
    if (yearRange.IsValid()) {
      const CFilterCriteria inMonth = MakeMonthlyStatusFilter(frame, &monthRange, nullptr);
      const CFilterCriteria inYear = MakeMonthlyStatusFilter(frame, &yearRange, nullptr);
      const CDataFrameQuery query(&frame);
      for (const std::int32_t type : GetMonthlyStatusColumnTypes()) {
        // Added before its columns are looked up, so a type without columns keeps its place in the
        // row.
        SProjectStatusType& entry = row.m_aTypes.emplace_back();
        entry.m_iType = type;
        for (const CDataColumn* column : query.GetColumnsOfTypeAndSubtype(type, ToCode(EMeasurementSubtype::MEAN),
                                                                          EColumnSortOrder::DISPLAY_ORDER)) {
          SProjectStatusColumn& statusColumn = entry.m_aColumns.emplace_back();
          statusColumn.m_idColumn = column->GetID();
          statusColumn.m_sLabel = column->GetLabel(false);
          statusColumn.m_MonthStats = *GetCachedStatsOfColumn(*column, inMonth, false, GetReceiver());
          statusColumn.m_YearStats = *GetCachedStatsOfColumn(*column, inYear, false, GetReceiver());
        }
      }
    }
    // Outside the range check on purpose of the -1: a row without types sums no possible steps.
    row.m_fMonthRecovery = GetOverallRecovery(row, &SProjectStatusColumn::m_MonthStats);
    row.m_fYearRecovery = GetOverallRecovery(row, &SProjectStatusColumn::m_YearStats);
  }
  ClearProgressMessage();
  return true;
}

}  // namespace aeolyx_engine_lib
