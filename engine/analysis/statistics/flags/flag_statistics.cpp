/*
 * Fills the flag tables by evaluating the filter per flag and cutting the result into calendar
 * periods. Each Generate finds the column, lists its flags, sizes the table, sets the rows' years
 * and months and the flag IDs, and then calls CountFlags, which reads both to fill totals and
 * cells. That order matters, because sizing wipes periods and IDs. Every count goes through
 * GetStepsCarryingFlag, which intersects the steps the filter passes with those carrying the flag
 * in the column itself.
 */
#include "engine/analysis/statistics/flags/flag_statistics.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The filter's time part with its choice of years and months replaced as
// a row's period replaces it.
CFilterCriterionTime ForPeriod(const CFilterCriterionTime& time, std::int64_t year, std::int64_t month,
                               bool setMonth) {
  // Working on a copy keeps the other time conditions, such as an hour of the day. Without
  // setMonth the filter's own month choice survives, which lets an annual row count one chosen
  // month of its year.
  CFilterCriterionTime period(time);
  period.SetYear(year);
  if (setMonth) {
    period.SetMonth(month);
  }
  return period;
}

// The key's column when it has a frame: its steps are counted on its grid.
const CDataColumn* FindCountableColumn(const CWorkbook& workbook, const TriKey& key) {
  // CountFlags dereferences column and frame unchecked, so both Generate methods must pass this
  // test first.
  const CDataColumn* column = workbook.GetDataColumn(key);
  return column != nullptr && column->GetDataFrame() != nullptr ? column : nullptr;
}

void SetFlagIDs(CVizadivaFlagStatisticsBase& table, const std::vector<CFlag>& flags) {
  for (std::size_t k = 0; k < flags.size(); ++k) {
    table.m_asFlagIDs[k] = flags[k].m_sFlagID;
  }
}

}  // namespace

CVizadivaFlagStatisticsBase::~CVizadivaFlagStatisticsBase() = default;

void CVizadivaFlagStatisticsBase::Initialize(std::uint64_t rows, std::uint64_t flags) {
  m_aiRowYears.assign(rows, -1);
  m_aiRowMonths.assign(rows, -1);
  m_Counts.Resize(rows, flags);
  m_anFlagTotals.assign(flags, 0);
  m_asFlagIDs.assign(flags, std::string());
}

CSegmentChain GetStepsCarryingFlag(const CDataColumn& column, const std::string& flagID, const CFilterCriteria& filter,
                                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return CSegmentChain();
  }
  // The flag tables count each column's own steps.
  CFilterCriteria rest =
      GetFilterOnGrid(frame->GetDataset() != nullptr ? frame->GetDataset()->m_pWorkbook : nullptr, filter, *frame);
  // The flag part is removed before evaluation and the flag intersected afterwards, so that it is
  // looked up in this column and not in those the filter's conditions read.
  rest.ClearFlagCriterion();
  rest.m_flagCriterion.m_bApply = false;
  CSegmentChain steps = GetFilteredSegmentChainForColumn(column, rest, receiver);
  CFilterCriterionFlag only;
  only.m_bApply = true;
  only.m_bAllColumns = true;
  only.IncludeFlag(flagID);
  const std::shared_ptr<const CSegmentChain> flagged = column.GetCache().GetFlagSelectionChain(only);
  // Chains on different grids cannot be intersected step by step; the empty chain on the frame's
  // grid then counts as 0.
  if (!date_time_functions::AreTimeContextsCompatible(steps, *flagged)) {
    return CSegmentChain(*frame);
  }
  steps.And(*flagged);
  return steps;
}

void CVizadivaFlagStatisticsBase::CountFlags(const CWorkbook& workbook, const TriKey& key,
                                             const CFilterCriteria& filter) {
  const CDataColumn& column = *workbook.GetDataColumn(key);
  const CDataFrame& onGrid = *column.GetDataFrame();
  const CFilterCriterionTime& time = filter.GetTimeCriterion();
  const bool hasChoice = !time.m_yearMonths.m_aMonths.empty();
  // The rows' calendar steps, from the period's choice of years and months
  // alone, on the grid the filter is evaluated on.
  std::vector<CSegmentChain> periods;
  // Only the years and months are taken over into the period. Hours, date ranges and value
  // conditions are already in the flag's chain, which is cut with these periods below.
  for (std::size_t i = 0; i < m_aiRowYears.size(); ++i) {
    CFilterCriterionTime only;
    only.m_yearMonths = ForPeriod(time, m_aiRowYears[i], m_aiRowMonths[i], m_aiRowMonths[i] != -1).m_yearMonths;
    periods.push_back(GetSegmentChainForTimeCriterion(onGrid, only, CDateRange()));
  }
  for (std::size_t k = 0; k < m_asFlagIDs.size(); ++k) {
    // The total keeps the filter's own choice of years and months, so it need not equal the sum of
    // the rows.
    const CSegmentChain total = GetStepsCarryingFlag(column, m_asFlagIDs[k], filter, GetReceiver());
    m_anFlagTotals[k] = static_cast<std::uint64_t>(total.GetNumberOfTimeSteps());
    CSegmentChain anyPeriod = total;
    // A row's period replaces the filter's choice instead of narrowing it. With December 2019
    // chosen, the row of January 2020 still counts January, so the choice must be lifted before
    // cutting; otherwise that row would be 0. Without a choice the total's chain serves as it is,
    // saving a second evaluation.
    if (hasChoice) {
      CFilterCriteria unchosen(filter);
      unchosen.GetTimeCriterionForChange().m_yearMonths.m_aMonths.clear();
      anyPeriod = GetStepsCarryingFlag(column, m_asFlagIDs[k], unchosen, GetReceiver());
    }
    const bool cuttable = !anyPeriod.HasTimeGrid() || date_time_functions::AreTimeContextsCompatible(anyPeriod, onGrid);
    for (std::size_t i = 0; i < periods.size(); ++i) {
      // The cells are already 0 from Initialize.
      if (anyPeriod.IsEmpty()) {
        continue;
      }
      if (cuttable) {
        // And changes its chain in place, so each row cuts a copy and the flag's chain stays whole
        // for the next row.
        CSegmentChain inPeriod = anyPeriod;
        inPeriod.And(periods[i]);
        m_Counts(i, k) = static_cast<std::int32_t>(inPeriod.GetNumberOfTimeSteps());
      } else {
        // Steps on a grid the calendar steps cannot cut: the period's own
        // evaluation.
        CFilterCriteria period(filter);
        period.GetTimeCriterionForChange() =
            ForPeriod(time, m_aiRowYears[i], m_aiRowMonths[i], m_aiRowMonths[i] != -1);
        m_Counts(i, k) = static_cast<std::int32_t>(
            GetStepsCarryingFlag(column, m_asFlagIDs[k], period, GetReceiver()).GetNumberOfTimeSteps());
      }
    }
  }
}

bool CVizadivaMonthlyFlagStatistics::Generate(const CWorkbook& workbook, const TriKey& key,
                                              const CFilterCriteria& filter, bool monthsOfYear) {
  const CDataColumn* column = FindCountableColumn(workbook, key);
  // Returning before anything is written keeps the earlier table and its dirty state.
  if (column == nullptr) {
    return false;
  }
  const CDataFrame& frame = *column->GetDataFrame();
  const std::vector<CFlag> flags = frame.GetFlagManager().GetFlags(true, true);
  m_bMonthsOfYear = monthsOfYear;
  if (monthsOfYear) {
    Initialize(12, flags.size());
    // The years stay at -1 from Initialize, so row 0 stands for January of every year.
    for (std::int64_t m = 0; m < 12; ++m) {
      m_aiRowMonths[m] = m + 1;
    }
  } else {
    const CDateRange record = frame.GetDateRange();
    const std::int64_t months = date_time_functions::GetNumberOfCalendarMonths(record);
    Initialize(static_cast<std::uint64_t>(months), flags.size());
    for (std::int64_t i = 0; i < months; ++i) {
      std::int32_t year = 0;
      std::int32_t month = 0;
      // For a record from 20 November 2019 to 5 February 2020 there are four rows: index 0 gives
      // 2019 and 11, index 3 gives 2020 and 2.
      date_time_functions::GetYearAndMonthOfMonthIndex(record, i, year, month);
      m_aiRowYears[i] = year;
      m_aiRowMonths[i] = month;
    }
  }
  SetFlagIDs(*this, flags);
  CountFlags(workbook, key, filter);
  SetDirty(false);
  return true;
}

bool CVizadivaAnnualFlagStatistics::Generate(const CWorkbook& workbook, const TriKey& key,
                                             const CFilterCriteria& filter) {
  const CDataColumn* column = FindCountableColumn(workbook, key);
  if (column == nullptr) {
    return false;
  }
  const CDataFrame& frame = *column->GetDataFrame();
  // Unlike the monthly table, flags carried only by other columns get no entry here.
  const std::vector<CFlag> flags = frame.GetFlagManager().GetFlagsInColumns({column}, true);
  m_bMonthsOfYear = false;
  const CDateRange record = frame.GetDateRange();
  const std::int64_t years = date_time_functions::GetNumberOfCalendarYears(record);
  Initialize(static_cast<std::uint64_t>(years), flags.size());
  // Without rows the record's start is not broken down, as it need not be a usable time.
  if (years > 0) {
    // tm_year counts from 1900: 119 stands for 2019. The months stay at -1, which marks the rows
    // as whole years.
    const std::int64_t first = date_time_functions::BreakDownDateTime(record.GetStart()).tm_year + 1900;
    for (std::int64_t j = 0; j < years; ++j) {
      m_aiRowYears[j] = first + j;
    }
  }
  SetFlagIDs(*this, flags);
  CountFlags(workbook, key, filter);
  SetDirty(false);
  return true;
}

}  // namespace aeolyx_engine_lib
