/*
 * Turns segment chains into per-step flags, fits a least-squares line, and picks and tests the
 * inputs of a calculation. The functions keep no state, and those that can fail say so by
 * returning false.
 */
#include "engine/analysis/calculated/calculated_column_values.h"

#include <algorithm>
#include <cmath>

#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

// Segments are inclusive and are clipped to the steps asked for. With a count of 5, a segment from
// -2 to 1 marks steps 0 and 1, and one from 3 to 9 marks 3 and 4.
std::vector<bool> GetStepMembership(const CSegmentChain& chain, std::size_t count) {
  std::vector<bool> members(count, false);
  const auto end = static_cast<std::int64_t>(count);
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= segment.m_iLast && i < end; ++i) {
      members[static_cast<std::size_t>(i)] = true;
    }
  }
  return members;
}

// Uses the pairs up to the shorter list. For x = 1, 2, 3 and y = 3, 5, 7 the means are 2 and 5,
// sxx is 2 and sxy is 4, so the slope is 2 and the intercept 1.
bool FitStraightLine(const std::vector<double>& x, const std::vector<double>& y, double& slope, double& intercept) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2) {
    return false;
  }
  double meanX = 0.0;
  double meanY = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    meanX += x[i];
    meanY += y[i];
  }
  meanX /= static_cast<double>(n);
  meanY /= static_cast<double>(n);
  double sxx = 0.0;
  double sxy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sxx += (x[i] - meanX) * (x[i] - meanX);
    sxy += (x[i] - meanX) * (y[i] - meanY);
  }
  // Written as a negation so that a NaN sum is refused as well. Both outputs are still untouched
  // here.
  if (!(sxx > 0.0)) {
    return false;
  }
  slope = sxy / sxx;
  intercept = meanY - slope * meanX;
  // By now the outputs have been written, even when the answer is false.
  return std::isfinite(slope) && std::isfinite(intercept);
}

std::vector<CDataColumn*> GetProfileInputs(const CCalculatedColumnDefinition& definition, bool useAllColumns,
                                           std::int32_t type, std::int32_t subtype, const CDataFrame& frame) {
  if (useAllColumns) {
    return frame.FindColumns(CColumnExpression("", {type, subtype}, EColumnVisibilityFilter::ANY,
                                               EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
  }
  // The qualified name bypasses virtual dispatch, so an override that calls this helper does not
  // end up in itself.
  return definition.CCalculatedColumnDefinition::GetInputColumns(frame);
}

// The list is taken by value because the column is erased from it. If a check needs two inputs, A
// is a dependency in {A, B} but not in {A, B, C}.
bool IsDependency(std::vector<CDataColumn*> inputs, const CDataColumn* column, const FInputCheck& check) {
  std::int32_t status = 0;
  if (column == nullptr || !check(inputs, status)) {
    return false;
  }
  std::erase_if(inputs, [column](const CDataColumn* input) { return input->GetID() == column->GetID(); });
  return !check(inputs, status);
}

}  // namespace aeolyx_engine_lib
