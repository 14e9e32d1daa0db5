/*
 * Splits the filtered time steps of one column by the column's own value, into direction sectors
 * or value bins. Each function finds the column, has the filter evaluated for that column alone
 * and passes both to a splitter, which needs values and chain on one grid. The frame forms look in
 * the given frame, the workbook forms ask the workbook for the column on a suitable grid. A column
 * that is not found ends the call with an empty list before anything is split.
 */
#include "engine/model/filters/filtered_segment_chain_groups.h"

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/segment_chain_split.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kMostSectors = 360;

// A filter whose grid lacks a valid reference date or a positive step counts as naming no grid.
bool HasUsableGrid(const ITimeContext& grid) { return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0; }

}  // namespace

std::vector<CSegmentChain> GetSegmentChainsBySector(const CDataFrame& frame, const std::string& directionColumnID,
                                                    const CFilterCriteria& filter, std::uint64_t sectors,
                                                    const FilterReceiver& receiver) {
  const CDataColumn* column = frame.FindColumnByID(directionColumnID);
  if (sectors == 0 || sectors > kMostSectors || column == nullptr) {
    return {};
  }
  return SplitSegmentChainBySectors(*column, GetFilteredSegmentChain(frame, {directionColumnID}, filter, receiver),
                                    sectors);
}

std::vector<CSegmentChain> GetSegmentChainsBySectorForKey(const CWorkbook& workbook, const TriKey& directionColumn,
                                                          const CFilterCriteria& filter, std::uint64_t sectors,
                                                          const FilterReceiver& receiver) {
  if (sectors == 0 || sectors > kMostSectors) {
    return {};
  }
  // The chain comes first here because its grid decides on which grid the column is fetched; the
  // two then share step numbers.
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, {directionColumn}, filter, receiver);
  const CDataColumn* column = workbook.GetResampledDataColumn(directionColumn, chain);
  if (column == nullptr) {
    return {};
  }
  return SplitSegmentChainBySectors(*column, chain, sectors);
}

std::vector<CSegmentChain> GetSegmentChainsByBins(const CDataFrame& frame, const std::string& columnID,
                                                  const CFilterCriteria& filter, const std::vector<float>& edges,
                                                  const FilterReceiver& receiver) {
  const CTimeContext& grid = filter.GetTimeContext();
  // Refused before any evaluation: with a frame starting at 00:00 and a filter grid at 00:05, both
  // of ten minutes, no step of one matches a step of the other.
  if (HasUsableGrid(grid) && !date_time_functions::AreTimeContextsCompatible(grid, frame)) {
    return {};
  }
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return {};
  }
  return SplitSegmentChainByBins(*column, GetFilteredSegmentChain(frame, {columnID}, filter, receiver), edges);
}

std::vector<CSegmentChain> GetSegmentChainsByBinsForKey(const CWorkbook& workbook, const TriKey& column,
                                                        const CFilterCriteria& filter, const std::vector<float>& edges,
                                                        const FilterReceiver& receiver) {
  const CTimeContext& grid = filter.GetTimeContext();
  // Without a usable filter grid the plain lookup serves, as there is no grid to resample to.
  const CDataColumn* found =
      HasUsableGrid(grid) ? workbook.GetResampledDataColumn(column, grid) : workbook.GetDataColumn(column);
  if (found == nullptr) {
    return {};
  }
  return SplitSegmentChainByBins(*found, GetFilteredSegmentChainForKeys(workbook, {column}, filter, receiver), edges);
}

}  // namespace aeolyx_engine_lib
