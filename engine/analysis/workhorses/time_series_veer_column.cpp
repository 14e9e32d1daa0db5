/*
 * Computes a veer rate per time step from direction columns of one frame and swaps the series into
 * the output; FitVeerRates does the fitting, the code here the checks and the hand-over.
 */
#include "engine/analysis/workhorses/time_series_veer_column.h"

#include <algorithm>

#include "engine/analysis/calculated/shear/profile_slopes.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

bool CalculateTimeSeriesVeer(const std::vector<CDataColumn*>& directions, const CFilterCriteria& filter, bool absolute,
                             CDataColumn& output) {
  const CDataFrame* frame = directions.empty() ? nullptr : directions.front()->GetDataFrame();
  // True for an empty list as well, which the null frame then catches.
  const bool oneFrame = std::all_of(directions.begin(), directions.end(),
                                    [frame](const CDataColumn* column) { return column->GetDataFrame() == frame; });
  if (frame == nullptr || !oneFrame) {
    return false;
  }
  const auto count = static_cast<std::size_t>(frame->GetNumberOfTimeSteps());
  // A single direction gets a full-length series of missing values, so the output is replaced even
  // though the result is false.
  std::vector<float> values = directions.size() < 2 ? std::vector<float>(count, MissingValue)
                                                     : FitVeerRates(directions, filter, count, absolute);
  CDataColumnChangerForOrphans changer(output);
  output.SwapValues(values);
  return directions.size() >= 2;
}

}  // namespace aeolyx_engine_lib
