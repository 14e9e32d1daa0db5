#pragma once
// What the synthesis at one requested height needs of each time step and
// is the same for every height: the profile or line fitted to the
// calculation columns, the step's displacement height, the lowest reading
// and the table's parameter. A whole extrapolation prepares it once per
// quantity and layer and keeps it for its other heights; a routine called
// alone prepares it for its one height.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

class CDataColumn;

// Preparing, and writing a height's column, look for a cancellation at
// the first step, at every this many steps after it and at the last: the
// request goes through a lock that a test at every step would make cost
// more than the step itself.
constexpr std::size_t kPreparedStepsPerCancelCheck = 4096;

// The time steps a routine visits, as ascending runs of frame indices
// (a list of every index would be a long array read again for each
// height), and what each step offers it, in the same order.
template <class TStep>
struct SPreparedSteps {
  std::vector<CSegment> m_aRuns;
  std::size_t m_nSteps = 0;
  std::vector<TStep> m_aSteps;
  const CDataColumn* m_pAnchor = nullptr;
  float m_fAnchorHeight = -1.0f;
};

// One step of a speed or speed-deviation profile. The switches sit
// together after the figures: there is an entry for every step of a long
// record, and padding after each switch would make it 36 bytes, not 28.
struct SProfileStep {
  // The step's parameter (held to the restriction) and the profile's
  // coefficient for it, where at least two heights fit.
  float m_fParameter = 0.0f;
  float m_fCoefficient = 0.0f;
  float m_fDisplacement = 0.0f;
  // The lowest height measured, for the table's fallback without anchor.
  float m_fLowestValue = 0.0f;
  float m_fLowestHeight = 0.0f;
  // The table's parameter where the step was not fitted.
  float m_fTableParameter = 0.0f;
  bool m_bFitted = false;
  bool m_bHasReading = false;
  bool m_bTable = false;
};

// One step of a direction or temperature line (laid out as above).
struct SLineStep {
  float m_fRate = 0.0f;  // per 100 m, held to the restriction
  float m_fIntercept = 0.0f;
  float m_fLowestValue = 0.0f;
  float m_fLowestHeight = 0.0f;
  float m_fTableRate = 0.0f;
  bool m_bFitted = false;
  bool m_bHasReading = false;
  bool m_bTable = false;
};

// Calls visit(k, i) for the k-th step of the runs, at frame index i, in
// order, and stops at the first call that answers false; false then.
template <class FVisit>
bool VisitSteps(const std::vector<CSegment>& runs, FVisit visit) {
  std::size_t k = 0;
  for (const CSegment& run : runs) {
    for (std::int64_t i = run.m_iFirst; i <= run.m_iLast; ++i, ++k) {
      if (!visit(k, static_cast<std::size_t>(i))) {
        return false;
      }
    }
  }
  return true;
}

using CPreparedProfile = SPreparedSteps<SProfileStep>;
using CPreparedLine = SPreparedSteps<SLineStep>;

// The prepared steps of one run, by quantity and layer. The frame's
// calculation columns must not change while it is kept.
class CStepFitMemo {
 public:
  // The steps kept under the key, else those that prepare() makes (null
  // when it made none), kept for the next call when there is a memo.
  template <class TStep, class FPrepare>
  static std::shared_ptr<const SPreparedSteps<TStep>> FindOrPrepare(CStepFitMemo* memo, const std::string& key,
                                                                    FPrepare prepare) {
    if (memo != nullptr) {
      auto& kept = memo->Kept<TStep>();
      if (const auto it = kept.find(key); it != kept.end()) {
        return it->second;
      }
    }
    std::shared_ptr<const SPreparedSteps<TStep>> prepared = prepare();
    if (memo != nullptr && prepared != nullptr) {
      memo->Kept<TStep>()[key] = prepared;
    }
    return prepared;
  }

 private:
  template <class TStep>
  std::map<std::string, std::shared_ptr<const SPreparedSteps<TStep>>>& Kept();

  std::map<std::string, std::shared_ptr<const CPreparedProfile>> m_profiles;
  std::map<std::string, std::shared_ptr<const CPreparedLine>> m_lines;
};

template <>
inline std::map<std::string, std::shared_ptr<const CPreparedProfile>>& CStepFitMemo::Kept<SProfileStep>() {
  return m_profiles;
}
template <>
inline std::map<std::string, std::shared_ptr<const CPreparedLine>>& CStepFitMemo::Kept<SLineStep>() {
  return m_lines;
}

}  // namespace aeolyx_engine_lib
