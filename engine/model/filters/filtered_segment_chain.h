#pragma once
// A filter turned into the time steps that an analysis of some columns
// uses: the filter's period and time selections, its own segment chain, its
// flag criterion and data requirement on the analysed columns, and its
// value and direction-sector conditions.
//
// Four entry points route to each other: a data frame with column IDs, a
// workbook with column keys, one column and a list of columns of one frame.
// A filter that one frame cannot evaluate (another grid, columns of other
// datasets) is evaluated on the dataset's frame on the filter's grid or on
// the workbook. Whatever cannot be evaluated gives an empty chain: a
// filter never passes steps as if some of its conditions were not there.
//
// Only reads the workbook; the column caches and the datasets' lists of
// frames on other grids guard themselves, so several threads may evaluate
// filters at once while the workbook does not change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CFilterCriterionTime;
class CWorkbook;
class TriKey;

using FilterReceiver = std::weak_ptr<callbacks::ICallbackReceiver>;

// Why a filter cannot be evaluated directly on a frame or on columns.
enum class EFilterRoute : std::int32_t {
  NONE = -1,              // it can
  NO_COLUMNS = 0,         // the column list is empty
  SEVERAL_FRAMES = 1,     // a column is null, without frame, or of another frame
  OTHER_GRID = 2,         // the filter's own grid is not the frame's
  OWN_CHAIN_GRID = 3,     // the filter's chain lies on a grid foreign to the frame's
  COLUMNS_ELSEWHERE = 4,  // a column the filter reads is not there, or a dataset's veer is asked for
};

EFilterRoute GetFilterRouteForFrame(const CDataFrame& frame, const CFilterCriteria& filter);
// Whether the filter names a grid the frame does not lie on.
bool IsOnAnotherGrid(const CDataFrame& frame, const CFilterCriteria& filter);
EFilterRoute GetFilterRouteForColumns(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter);

// The period the filter's time criterion covers over the workbook: the
// overall range of its active datasets and of the frame's own dataset,
// widened to whole steps of the frame's grid, narrowed by the criterion.
CDateRange GetCriterionDateRangeInWorkbook(const CWorkbook& workbook, const CFilterCriterionTime& criterion,
                                           const CDataFrame& frame);
// The frame's steps the filter's period touches: its time criterion's date
// range over the frame (for a frame of a workbook's dataset the range over
// the workbook), then its months, days of the year, hour or time-of-day
// window and weekday.
CSegmentChain GetFilterPeriodSegmentChain(const CDataFrame& frame, const CFilterCriteria& filter);

// The steps of the frame that pass the filter for the analysed columns
// (unknown IDs skipped). Evaluated on the dataset's frame on the filter's
// grid, or over the workbook, when the frame cannot evaluate it; an empty
// chain on the frame's grid when neither is possible.
CSegmentChain GetFilteredSegmentChain(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                      const CFilterCriteria& filter, const FilterReceiver& receiver = {});
// The same with the frame's default filter.
CSegmentChain GetFilteredSegmentChainDefault(const CDataFrame& frame, const std::vector<std::string>& columnIDs,
                                             const FilterReceiver& receiver = {});
// Over the workbook, on the filter's grid, else the grid of the keys' first
// dataset. An empty chain without grid when a key (or a column the filter
// reads) finds no column on that grid.
CSegmentChain GetFilteredSegmentChainForKeys(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                             const CFilterCriteria& filter, const FilterReceiver& receiver = {});
// One column: through the columns form, its frame or its workbook; an empty
// chain for an orphan column that its frame cannot serve.
CSegmentChain GetFilteredSegmentChainForColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                               const FilterReceiver& receiver = {});
// The steps that columns' figures under the filter could hold, data or
// not: the frame's steps that pass the filter for no column (its period,
// time selections, own chain, sector and value conditions), whatever the
// analysed columns hold, so that a step of the period without a record is
// a missing step. The flag selection plays no part: it decides the valid
// steps. Every count of possible steps (statistics, recovery) is this one.
CSegmentChain GetPossibleStepsChain(const CDataFrame& frame, const CFilterCriteria& filter,
                                    const FilterReceiver& receiver = {});
// The frame's possible steps (GetPossibleStepsChain) and the column's that
// pass the filter (GetFilteredSegmentChainForColumn) together.
// When both are evaluated on the column's frame and the filter has no value
// conditions, the column's are the frame's narrowed by the column's flags
// and data requirement, so the period is evaluated once.
void GetFilteredSegmentChainsForFrameAndColumn(const CDataColumn& column, const CFilterCriteria& filter,
                                               CSegmentChain& frameSteps, CSegmentChain& columnSteps,
                                               const FilterReceiver& receiver = {});
// Columns of one frame; an empty chain whenever GetFilterRouteForColumns
// gives a route. Only the given columns take part (no further columns), and
// the flag criterion looks at them alone.
CSegmentChain GetFilteredSegmentChainForColumns(const std::vector<CDataColumn*>& columns,
                                                const CFilterCriteria& filter, const FilterReceiver& receiver = {});

// The time criterion over the frames of the columns (the first column of
// each dataset counts), intersected; empty for no column.
CSegmentChain GetTimeCriterionChainForColumns(const std::vector<CDataColumn*>& columns,
                                              const CFilterCriterionTime& criterion, const CDateRange& range);
// The steps that pass the filter's flag criterion in the columns and in the
// columns the filter reads (taken on the grid): in every one with its
// all-columns switch, else in at least one. Empty when the criterion is off
// or there is no column.
CSegmentChain GetFlagCriterionChain(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter,
                                    const ITimeContext& grid);

}  // namespace aeolyx_engine_lib
