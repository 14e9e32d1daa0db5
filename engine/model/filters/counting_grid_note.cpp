/*
 * Builds the sentence telling a reader whose time steps a table's figures are counted on, or an
 * empty string when no such note is needed. One entry point picks the grid from the filter or,
 * failing that, from the datasets' shared chain, and hands it to the other, which compares it with
 * each counted dataset's frame and words the result. Nothing is stored between calls.
 */
#include "engine/model/filters/counting_grid_note.h"

#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

std::string DescribeStepLength(std::int64_t stepMicroseconds) {
  struct SUnit {
    std::int64_t m_nLength;
    const char* m_szName;
  };
  static constexpr SUnit kUnits[] = {{kMicrosecondsPerDay, "day"},
                                     {kMicrosecondsPerHour, "hour"},
                                     {kMicrosecondsPerMinute, "minute"},
                                     {kMicrosecondsPerSecond, "second"}};
  // Longest unit first, so the first exact divisor gives the smallest number: 90,000,000
  // microseconds is no whole number of minutes and becomes "90-second". The lower bound keeps a
  // zero step, divisible by every unit, from reading "0-day".
  for (const SUnit& unit : kUnits) {
    if (stepMicroseconds >= unit.m_nLength && stepMicroseconds % unit.m_nLength == 0) {
      return std::to_string(stepMicroseconds / unit.m_nLength) + "-" + unit.m_szName;
    }
  }
  return std::to_string(stepMicroseconds) + "-microsecond";
}

std::string DescribeCountingGrid(const CWorkbook& workbook, const CFilterCriteria& filter,
                                 const std::vector<std::string>& datasetIDs) {
  const ITimeContext* grid = GetFilterGrid(filter);
  // Under concurrency across datasets one chain serves the datasets, on
  // the grid of the first of them in the workbook.
  CTimeContext concurrent;
  if (grid == nullptr && filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS) {
    concurrent = CWorkbookQuery(&workbook).GetTimeContextOfDatasets(datasetIDs);
    // Points into the local above, which is declared outside this block so that it lives until the
    // return.
    grid = &concurrent;
  }
  return grid != nullptr ? DescribeCountingGridOf(workbook, *grid, datasetIDs) : std::string();
}

std::string DescribeCountingGridOf(const CWorkbook& workbook, const ITimeContext& grid,
                                   const std::vector<std::string>& datasetIDs) {
  if (!IsUsableGrid(grid)) {
    return {};
  }
  bool elsewhere = false;
  for (const std::string& id : datasetIDs) {
    const CDataset* dataset = workbook.GetDataset(id);
    // An ID the workbook doesn't know is passed over, so unknown IDs alone, or an empty list, give
    // no note.
    elsewhere = elsewhere || (dataset != nullptr &&
                              !date_time_functions::AreTimeContextsCompatible(*dataset->m_pDataFrame, grid));
  }
  if (!elsewhere) {
    return {};
  }
  std::string owner;
  // Searches the whole workbook, so the owner named may be a dataset the table doesn't count.
  for (const auto& dataset : workbook.m_apDatasets) {
    if (date_time_functions::AreTimeContextsCompatible(*dataset->m_pDataFrame, grid)) {
      owner = dataset->m_pDataFrame->GetMetadata().m_sNickname;
      if (owner.empty()) {
        owner = dataset->m_sDatasetID;
      }
      break;
    }
  }
  const std::string steps = DescribeStepLength(grid.GetTimeStep()) + " steps.";
  return "Counted on " + (owner.empty() ? steps : owner + "'s " + steps);
}

}  // namespace aeolyx_engine_lib
