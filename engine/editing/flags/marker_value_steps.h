#pragma once
// The steps of each column whose value lies near one of the values that a
// run of equality rules looks for (an import's eleven error codes), found
// in one pass of the column for all of them: each rule then tests only
// those steps, not every step of every column once a rule. Kept for one
// run, during which no column's values change; built and read on the
// caller's thread.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;

// Whether the value lies near enough to p that the equality within the
// rules' relative tolerance may hold: a test without division, true for
// every value that passes it (and for some more), false for values that
// are not numbers.
bool MayEqualWithinTolerance(float value, float p);

class CMarkerValueSteps {
 public:
  // The values looked for, as the rules' equalities hold them.
  explicit CMarkerValueSteps(std::vector<float> values);

  // Whether the value is one of those looked for.
  bool LooksFor(float value) const;
  // The column's steps, ascending, whose value may equal one looked for
  // (MayEqualWithinTolerance); built on the column's first request.
  const std::vector<std::int64_t>& GetSteps(const CDataColumn& column);

 private:
  std::vector<float> m_afValues;
  std::unordered_map<const CDataColumn*, std::vector<std::int64_t>> m_mapSteps;
};

}  // namespace aeolyx_engine_lib
