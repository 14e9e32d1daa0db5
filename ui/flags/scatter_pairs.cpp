#include "ui/flags/scatter_pairs.h"

#include <algorithm>
#include <cstddef>

#include "engine/vocabulary/columns/missing_value.h"

namespace ui {
namespace {

using aeolyx_engine_lib::MissingValue;

// Comparisons only (a value that is no number differs from itself), which
// run in lanes.
bool IsGap(float x, float y) { return (x == MissingValue) | (x != x) | (y == MissingValue) | (y != y); }

// Moves the complete pairs of from to end forward to kept and on; returns
// the end of those kept. Every pair is written and a kept one moves the
// end on, without a branch per step, whose outcome gaps in the record make
// unpredictable.
std::size_t CompactPairs(std::vector<float>& x, std::vector<float>& y, std::vector<std::int64_t>& steps,
                         std::size_t from, std::size_t end, std::size_t kept) {
  for (std::size_t i = from; i < end; ++i) {
    const float xi = x[i];
    const float yi = y[i];
    x[kept] = xi;
    y[kept] = yi;
    steps[kept] = steps[i];
    kept += static_cast<std::size_t>(!IsGap(xi, yi));
  }
  return kept;
}

}  // namespace

void KeepCompletePairs(std::vector<float>& x, std::vector<float>& y, std::vector<std::int64_t>& steps) {
  const std::size_t n = std::min({steps.size(), x.size(), y.size()});
  // A block without a gap (most of them) is tested in lanes and moved
  // whole, or left where it is while nothing has been dropped.
  constexpr std::size_t kBlock = 16;
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    std::uint32_t gaps = 0;
    for (std::size_t k = i; k < i + kBlock; ++k) {
      gaps |= static_cast<std::uint32_t>(IsGap(x[k], y[k]));
    }
    if (gaps != 0) {
      kept = CompactPairs(x, y, steps, i, i + kBlock, kept);
      continue;
    }
    for (std::size_t k = 0; kept != i && k < kBlock; ++k) {
      x[kept + k] = x[i + k];
      y[kept + k] = y[i + k];
      steps[kept + k] = steps[i + k];
    }
    kept += kBlock;
  }
  kept = CompactPairs(x, y, steps, i, n, kept);
  x.resize(kept);
  y.resize(kept);
  steps.resize(kept);
}

}  // namespace ui
