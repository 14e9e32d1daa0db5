#pragma once
// The value conditions of a filter: its data criteria (a column's value
// against limits, or a dataset's veer) and its direction-sector criteria,
// bound to the columns that hold those values and applied step by step to a
// chain of time steps.
//
// The bound columns are kept apart from the filter, so one filter may be
// evaluated on several threads at once.

#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CWorkbook;

// The column of each data criterion and of each sector criterion of one
// filter, by position.
struct SBoundConditions {
  std::vector<const CDataColumn*> m_apDataColumns;
  std::vector<const CDataColumn*> m_apSectorColumns;
};

// Builds the veer column of a frame that holds none, from its vanes at two
// heights or more (null otherwise). Filled by the layer that makes generated
// columns (RegisterVeerColumnBuilder); without one a frame's veer column is
// only a column it holds.
using FBuildVeerColumn = const CDataColumn* (*)(const CDataFrame& frame);
void RegisterVeerColumnBuilder(FBuildVeerColumn builder);

// The frame's veer column: its first column of directional shear (type 21),
// else the one built from its vanes; null when it has neither.
CDataColumn* FindVeerColumn(const CDataFrame& frame);

// The columns the conditions of the filter read, as seen from the frame:
// the frame's own columns for the filter's keys when they all name this
// frame, else the workbook's columns on the frame's grid; then the veer
// column of each dataset (and revision) that a dataset-level data
// criterion names.
std::vector<CDataColumn*> GetConditionColumns(const CDataFrame& frame, const CFilterCriteria& filter);
// The same over the workbook: the columns of the filter's keys on the grid,
// then the veer column of each dataset-level criterion's dataset on the grid.
std::vector<CDataColumn*> GetConditionColumnsFromWorkbook(const CWorkbook& workbook, const CFilterCriteria& filter,
                                                          const ITimeContext& grid);
// Binds each criterion to the first column of the list that fits it: a
// dataset-level data criterion to a veer column of its dataset (null when
// the dataset has none: that limit is not applied), any other criterion to
// the column of its key. False, with `bound` incomplete, as soon as one of
// those finds no column.
bool BindConditionColumns(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter,
                          SBoundConditions& bound);
// The steps of the chain, on its grid and in order, at which every data
// criterion's column (of those bound to one) has a value that passes it and every sector
// criterion's column has a direction in its sector. A missing value, a
// direction outside 0 to 360 (360.001 excluded) and a column on a grid the
// chain's is not compatible with pass no condition.
CSegmentChain ApplyValueConditions(const CSegmentChain& chain, const CFilterCriteria& filter,
                                   const SBoundConditions& bound);

}  // namespace aeolyx_engine_lib
