#include "platform/vector_registers.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {

bool HasWideVectorLanes() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
#else
  return false;
#endif
}

bool HasWideIntegerLanes() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = [] {
    __builtin_cpu_init();
    return HasWideVectorLanes() && __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
#else
  return false;
#endif
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

__attribute__((target("avx"))) void ZeroUppers() { _mm256_zeroupper(); }

}  // namespace
#endif

void ClearWideVectorUppers() {
#if defined(__x86_64__) || defined(__i386__)
  if (HasWideVectorLanes()) {
    ZeroUppers();
  }
#endif
}

}  // namespace platform
