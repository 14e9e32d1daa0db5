/*
 * Collects the values of several columns at the steps of a segment chain where none of them is
 * missing. The output lists therefore have equal lengths, and the same index in each means the
 * same time step. Columns are read in place through one reader each.
 */
#include "engine/model/column/concurrent_column_values.h"

#include "engine/model/column/column_values_on_grid.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {

bool ReadConcurrentValues(const std::vector<const CDataColumn*>& columns, const CSegmentChain& chain,
                          std::vector<std::vector<float>>& values) {
  values.assign(columns.size(), {});
  if (!chain.HasTimeGrid()) {
    return false;
  }
  std::vector<CColumnValuesOnGrid> readers;
  readers.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    if (column == nullptr || (column->GetDataFrame() != nullptr &&
                              !date_time_functions::AreTimeContextsCompatible(*column->GetDataFrame(), chain))) {
      // A null or incompatible column fails the whole read, leaving one empty list per column.
      values.assign(columns.size(), {});
      return false;
    }
    readers.emplace_back(*column, chain);
  }
  const auto steps = static_cast<std::size_t>(chain.GetNumberOfTimeSteps());
  for (std::vector<float>& list : values) {
    list.reserve(steps);
  }
  std::vector<float> row(columns.size());
  for (const CSegment& segment : chain.GetSegments()) {
    // Both ends count: a segment from 3 to 5 gives three steps.
    for (std::int64_t step = segment.m_iFirst; step <= segment.m_iLast; ++step) {
      bool complete = true;
      // Reading stops at the first missing value; later row entries are then stale, but an
      // incomplete row is not copied.
      for (std::size_t c = 0; c < readers.size() && complete; ++c) {
        row[c] = readers[c].At(step);
        complete = row[c] != MissingValue;
      }
      if (complete) {
        for (std::size_t c = 0; c < row.size(); ++c) {
          values[c].push_back(row[c]);
        }
      }
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
