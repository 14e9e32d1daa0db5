#include "engine/editing/flags/marker_value_steps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"

namespace aeolyx_engine_lib {
namespace {

// Twice the rules' relative tolerance of an equality: room for the
// rounding of the exact test's division.
constexpr float kNear = 2.0e-4f;

}  // namespace

bool MayEqualWithinTolerance(float value, float p) {
  // A value that passes lies within 1.0001e-4 |p| of p, or within the
  // tolerance of 0 where p or the value is 0.
  const float distance = std::fabs(value - p);
  return static_cast<bool>(static_cast<int>(distance <= kNear * std::fabs(value)) |
                           static_cast<int>(distance <= kNear));
}

CMarkerValueSteps::CMarkerValueSteps(std::vector<float> values) : m_afValues(std::move(values)) {}

bool CMarkerValueSteps::LooksFor(float value) const {
  // Compared as stored: a value that is not a number is never among them.
  return std::find(m_afValues.begin(), m_afValues.end(), value) != m_afValues.end();
}

const std::vector<std::int64_t>& CMarkerValueSteps::GetSteps(const CDataColumn& column) {
  const auto built = m_mapSteps.find(&column);
  if (built != m_mapSteps.end()) {
    return built->second;
  }
  const std::vector<float>& values = column.GetValues();
  const float* const data = values.data();
  const auto steps = static_cast<std::int64_t>(values.size());
  // Every value that may equal one looked for lies in the span of their
  // bands: the values outside it are passed over by one compare each.
  float least = std::numeric_limits<float>::infinity();
  float greatest = -std::numeric_limits<float>::infinity();
  for (const float p : m_afValues) {
    const float band = kNear * std::fabs(p) + kNear;
    least = std::min(least, p - band);
    greatest = std::max(greatest, p + band);
  }
  // A long column's pass is bound by the memory's speed: its pieces are
  // read on several cores at once, each into its own list.
  constexpr std::int64_t kPieceSteps = 1 << 17;
  const auto pieces = static_cast<std::size_t>((steps + kPieceSteps - 1) / kPieceSteps);
  std::vector<std::vector<std::int64_t>> found(pieces);
  utilities::RunPieces(pieces, pieces > 2, [&](std::size_t piece) {
    const std::int64_t begin = static_cast<std::int64_t>(piece) * kPieceSteps;
    const std::int64_t end = std::min(steps, begin + kPieceSteps);
    for (std::int64_t i = begin; i < end; ++i) {
      const float value = data[i];
      if (!(value >= least && value <= greatest)) {
        continue;
      }
      if (std::any_of(m_afValues.begin(), m_afValues.end(),
                      [value](float p) { return MayEqualWithinTolerance(value, p); })) {
        found[piece].push_back(i);
      }
    }
  });
  std::vector<std::int64_t>& list = m_mapSteps[&column];
  for (const std::vector<std::int64_t>& part : found) {
    list.insert(list.end(), part.begin(), part.end());
  }
  return list;
}

}  // namespace aeolyx_engine_lib
