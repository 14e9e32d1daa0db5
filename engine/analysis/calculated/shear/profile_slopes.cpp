/*
 * Fits a straight line over height at each time step and scales its slope to 100 m. Veer rates use
 * the same fit, with a callback that unwraps the directions first, so the fit itself knows nothing
 * of angles.
 */
#include "engine/analysis/calculated/shear/profile_slopes.h"

#include <cmath>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

std::vector<float> FitProfileSlopes(const std::vector<CDataColumn*>& inputs, const CFilterCriteria& filter,
                                    std::size_t count, const std::function<void(std::vector<double>&)>& prepare) {
  std::vector<std::vector<bool>> valid;
  valid.reserve(inputs.size());
  for (const CDataColumn* input : inputs) {
    // Worked out once per input; valid[k] stays parallel to inputs[k].
    valid.push_back(GetStepMembership(GetFilteredSegmentChainForColumn(*input, filter), count));
  }
  std::vector<float> slopes(count, MissingValue);
  std::vector<double> heights;
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) {
    heights.clear();
    values.clear();
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const float value = ValueAtStep(inputs[k]->GetValues(), i);
      if (valid[k][i] && value != MissingValue) {
        heights.push_back(inputs[k]->GetHeightInMetres());
        values.push_back(value);
      }
    }
    if (values.size() < 2) {
      continue;
    }
    // The callback gets at least two values and must keep their number and order, since heights
    // are paired with them by index.
    prepare(values);
    double slope = 0.0;
    double intercept = 0.0;
    if (FitStraightLine(heights, values, slope, intercept)) {
      slopes[i] = static_cast<float>(slope * 100.0);
    }
  }
  return slopes;
}

std::vector<float> FitVeerRates(const std::vector<CDataColumn*>& directions, const CFilterCriteria& filter,
                                std::size_t count, bool absolute) {
  std::vector<float> rates = FitProfileSlopes(directions, filter, count, [](std::vector<double>& values) {
    // Copied before the loop, which turns the first value itself into 0.
    const double first = values.front();
    for (double& d : values) {
      // For 350 and 10: 10 - 350 + 180 = -160, normalized to 200, less 180 gives +20.
      d = utilities::NormalizeDirection(static_cast<float>(d - first + 180.0)) - 180.0;
    }
  });
  if (absolute) {
    for (float& rate : rates) {
      // Skipped so that fabs cannot alter the missing marker.
      if (rate != MissingValue) {
        rate = std::fabs(rate);
      }
    }
  }
  return rates;
}

}  // namespace aeolyx_engine_lib
