#include "engine/vocabulary/statistics/distribution_functions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/foundation/numbers/float_statistics.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kDistributionSamplePoints = 1000;
// From this many values the median is found by bucketing their bit
// patterns (a few linear passes) rather than by partitioning them: a
// record's whole column takes a fraction of the partition's time, while a
// handful of values (a combined column's step) stays in place.
constexpr std::size_t kMedianBySelectionFrom = 4096;

std::vector<float> SortedCopy(const std::vector<float>& values) {
  std::vector<float> sorted(values);
  utilities::SortAscending(sorted);
  return sorted;
}

}  // namespace

void GetDistributionSample(const std::vector<float>& values, std::vector<float>& outValues,
                           std::vector<float>& outPercentages) {
  if (values.size() == 1) {
    outValues.assign(1, values.front());
    outPercentages.assign(1, 50.0f);
    return;
  }
  utilities::GetQuantileSample(SortedCopy(values), kDistributionSamplePoints, outValues, outPercentages);
}

void GetEmpiricalDistribution(const std::vector<float>& values, std::vector<float>& outValues,
                              std::vector<float>& outPercentages) {
  outValues = SortedCopy(values);
  const auto n = static_cast<float>(outValues.size());
  outPercentages.resize(outValues.size());
  for (std::size_t i = 0; i < outValues.size(); ++i) {
    outPercentages[i] = (static_cast<float>(i) + 0.5f) * 100.0f / n;
  }
}

void GetPercentilesOfValues(const std::vector<float>& values, const std::vector<float>& percentages,
                            std::vector<float>& out) {
  // Negative and NaN percentages lie outside the values: the largest one.
  std::vector<float> outside(percentages);
  for (float& p : outside) {
    if (!(p >= 0.0f)) {
      p = 100.0f;
    }
  }
  utilities::GetPercentileValues(values, outside, out);
}

float GetMedian(std::span<float> values) {
  if (values.empty()) {
    return 0.0f;
  }
  const std::size_t rank = utilities::GetPercentileIndex(values.size(), 50.0f);
  if (values.size() < kMedianBySelectionFrom) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(rank);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
  }
  float median = 0.0f;
  utilities::SelectRanks(values, {&rank, 1}, {&median, 1});
  return median;
}

}  // namespace aeolyx_engine_lib
