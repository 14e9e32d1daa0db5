#pragma once
// A coefficient of determination with the number of value pairs it was
// computed from.

#include <cstdint>

namespace aeolyx_engine_lib {

class CRSquared {
 public:
  CRSquared() = default;
  CRSquared(float rSquared, std::uint64_t count) : m_fRSquared(rSquared), m_iCount(count) {}
  CRSquared(const CRSquared&) = default;
  CRSquared& operator=(const CRSquared&) = default;
  virtual ~CRSquared() = default;

  float m_fRSquared = 0.0f;  // 0 when not computed
  std::uint64_t m_iCount = 0;
};

}  // namespace aeolyx_engine_lib
