#pragma once
// A coefficient of determination with the number of value pairs it was
// computed from.

#include <cstdint>

namespace aeolyx_engine_lib {

class CRSquared {
 public:
  CRSquared() = default;
  CRSquared(float rSquared, std::int64_t count) : m_fRSquared(rSquared), m_nCount(count) {}
  virtual ~CRSquared() = default;

  float m_fRSquared = 0.0f;
  std::int64_t m_nCount = 0;
};

}  // namespace aeolyx_engine_lib
