/*
 * Builds a table of mean speed and data coverage for each dataset's primary speed column: twelve
 * months, those months together, and the entire record. When concurrency across datasets is
 * required, one shared chain of time steps is computed first and then narrows each dataset's
 * filter and sets the grid on which possible steps are counted. Each coverage is the number of
 * values found divided by the steps possible on that grid. The free functions supply the filter,
 * the months, their joint range and the common time zone.
 */
#include "engine/analysis/statistics/summaries/monthly_mean_speed_and_dcr.h"

#include <optional>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int64_t kMonthsInTable = 12;

// For example, 4320 values out of 4464 possible steps are about 96.8 percent. A period without
// possible steps gives 0 instead of a division by zero.
float GetCoverage(const CStatsDataColumn& stats, std::int64_t possible) {
  return possible > 0 ? static_cast<float>(stats.m_nCount) * 100.0f / static_cast<float>(possible) : 0.0f;
}

// The frame's record on the grid of the shared steps: the frame itself
// unless they lie on another grid.
CSmartSegment GetRecordOnGridOf(const CDataFrame& frame, const CSegmentChain* common) {
  // Values and possible steps must be counted in steps of the same length. If the shared grid is
  // hourly, a full 31-day month has 744 values; set against the 4464 steps of a ten-minute frame
  // it would show as only 16.7 percent.
  if (common != nullptr && common->HasTimeGrid() && !date_time_functions::AreTimeContextsCompatible(*common, frame)) {
    return CSmartSegment(*common, frame.GetDateRange());
  }
  return CSmartSegment(frame);
}

}  // namespace

// Either pointer may be null: without a range the dates are not restricted, and without common
// steps no concurrency applies. The filter starts from the frame alone, so in Generate the
// settings' filter reaches the statistics only through the common chain.
CFilterCriteria MakeMonthlyStatusFilter(const CDataFrame& frame, const CDateRange* range,
                                        const CSegmentChain* common) {
  CFilterCriteria filter(frame);
  if (range != nullptr) {
    filter.GetTimeCriterionForChange().RestrictToDateRange(*range);
  }
  if (common != nullptr) {
    filter.AndSegmentChain(*common);
  }
  return filter;
}

CYearMonthArray GetTwelveMonthsEndingWith(const CYearMonth& month) {
  CYearMonthArray months;
  for (std::int64_t i = 0; i < kMonthsInTable; ++i) {
    // Months are one-indexed, so values below 1 belong to the previous year. For March 2021 the
    // first step gives 3 + 0 - 11 = -8, which becomes month 4 of 2020; the ninth gives 0, which
    // becomes December 2020; the last gives 3, March 2021 itself.
    const std::int64_t m = month.m_iMonthOneIndexed + i - (kMonthsInTable - 1);
    months.m_aMonths.push_back(m < 1 ? CYearMonth(month.m_iYear - 1, m + kMonthsInTable) : CYearMonth(month.m_iYear, m));
  }
  return months;
}

// One zone serves the whole table, so a month begins at the same instant in each row. Without a
// first dataset or its frame, a default SDateTime is returned.
SDateTime GetMonthlyStatusZone(const CWorkbook& workbook) {
  const std::vector<std::string> ids = workbook.GetDatasetIDs(false);
  const CDataset* first = ids.empty() ? nullptr : workbook.GetDataset(ids.front());
  return first != nullptr && first->m_pDataFrame != nullptr ? first->m_pDataFrame->GetReferenceDate() : SDateTime();
}

// Reads only the first and last entries, so the months must be in ascending order and without gaps
// for the range to stand for them all.
CDateRange GetMonthsRange(const CYearMonthArray& months, const SDateTime& zone) {
  if (months.m_aMonths.empty()) {
    return CDateRange();
  }
  const CDateRange first = months.m_aMonths.front().GetDateRange(zone);
  const CDateRange last = months.m_aMonths.back().GetDateRange(zone);
  if (!first.GetStart().IsValid() || !last.GetStart().IsValid()) {
    return CDateRange();
  }
  return CDateRange(first.GetStart(), last.GetEnd());
}

CVizadivaMonthlyMeanSpeedAndDCR::~CVizadivaMonthlyMeanSpeedAndDCR() = default;

bool CVizadivaMonthlyMeanSpeedAndDCR::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  // Cleared first, so a run that finds no datasets returns false with an empty table.
  m_aRows.clear();
  const std::vector<std::string> datasetIDs = workbook.GetDatasetIDs(true);
  if (datasetIDs.empty()) {
    return false;
  }
  m_Months = GetTwelveMonthsEndingWith(settings.m_YearMonth);
  ReportStatus("Generating monthly mean speed & DCR table", false);
  callbacks::CProgressTask task(GetReceiver(), "MonthlySpeedAndDCR", datasetIDs.size(),
                                callbacks::kDefaultProgressIntervalMs);
  const SDateTime zone = GetMonthlyStatusZone(workbook);
  const std::int32_t speedType = ToCode(EMeasurementType::HWS);
  const bool concurrent = settings.m_FilterCriteria.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS;
  // The keys are gathered only for concurrency, one set across all the datasets, so that the
  // shared chain is computed once and not per row.
  const std::vector<TriKey> speedKeys =
      concurrent ? GetTriKeys(CWorkbookQuery(&workbook).GetPrimaryColumns(datasetIDs, speedType)) : std::vector<TriKey>();
  const CDateRange yearRange = GetMonthsRange(m_Months, zone);
  // One chain of the steps every dataset's speed shares, on one grid for
  // all datasets; each dataset's possible steps are counted on that grid.
  const std::optional<CSegmentChain> shared =
      concurrent ? std::optional(GetFilteredSegmentChainForKeys(workbook, speedKeys, settings.m_FilterCriteria,
                                                                GetReceiver()))
                 : std::nullopt;
  // Points into the local optional, which has to outlive the loop. Null tells the helpers that no
  // concurrency applies.
  const CSegmentChain* common = shared ? &*shared : nullptr;
  for (const std::string& id : datasetIDs) {
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    ReportStatus("Analyzing monthly stats of '" + frame.GetMetadata().m_sNickname + "'", true);
    const CDataFrameQuery query(&frame);
    const CDataColumn* speed = frame.FindColumnByID(query.GetPrimaryColumnIDOfType(speedType));
    // A dataset without a primary speed column gets no row, but its progress step is still taken.
    if (speed == nullptr) {
      task.Step();
      continue;
    }
    SMonthlySpeedRow row;
    row.m_idDataset = id;
    row.m_sDatasetName = query.GetDatasetName();
    row.m_idColumn = speed->GetID();
    row.m_sColumnLabel = speed->GetLabel(false);
    const CSmartSegment grid = GetRecordOnGridOf(frame, common);
    for (const CYearMonth& month : m_Months.m_aMonths) {
      const CDateRange range = month.GetDateRange(zone);
      // One entry is added per month even if it has no data, so the entries run parallel to
      // m_Months.
      SMonthStats& entry = row.m_aMonths.emplace_back();
      entry.m_Stats = *GetCachedStatsOfColumn(*speed, MakeMonthlyStatusFilter(frame, &range, common), false, GetReceiver());
      entry.m_fCoverage = GetCoverage(entry.m_Stats, month.GetNumberOfTimeSteps(grid));
    }
    // The twelve months are evaluated as one range, not averaged from the monthly means, which
    // would give a sparse month the same weight as a full one. If the range is invalid, the year's
    // fields keep their initial values.
    if (yearRange.IsValid()) {
      row.m_YearStats = *GetCachedStatsOfColumn(*speed, MakeMonthlyStatusFilter(frame, &yearRange, common), false,
                                                GetReceiver());
      row.m_fYearCoverage = GetCoverage(row.m_YearStats, m_Months.GetNumberOfTimeSteps(grid));
    }
    // The null range lifts the date restriction, so this covers the whole record; the common steps
    // still apply.
    row.m_EntireStats = *GetCachedStatsOfColumn(*speed, MakeMonthlyStatusFilter(frame, nullptr, common), false,
                                                GetReceiver());
    row.m_fEntireCoverage = GetCoverage(row.m_EntireStats, grid.GetNumberOfTimeSteps());
    m_aRows.push_back(std::move(row));
    task.Step();
  }
  ClearProgressMessage();
  return true;
}

}  // namespace aeolyx_engine_lib
