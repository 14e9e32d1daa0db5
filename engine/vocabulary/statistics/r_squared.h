#pragma once
// A coefficient of determination with the number of value pairs it was
// computed from.

#include <cstdint>

#include "engine/vocabulary/statistics/figure_outcome.h"

namespace aeolyx_engine_lib {

class CRSquared {
 public:
  CRSquared() = default;
  CRSquared(float rSquared, std::uint64_t count) : m_fRSquared(rSquared), m_iCount(count) {}
  virtual ~CRSquared() = default;

  // Made from two pairs on.
  CFigureOutcome GetOutcome() const { return CFigureOutcome::OfPairs(m_iCount); }

  float m_fRSquared = 0.0f;    // 0 when none was computed
  std::uint64_t m_iCount = 0;  // concurrent steps it rests on
};

}  // namespace aeolyx_engine_lib
