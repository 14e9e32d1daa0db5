#pragma once
// For tests of code that clears the wide vector registers' upper halves:
// marks them in use as a 256-bit instruction that returns without clearing
// them does, and reads the processor's mark back.

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform::testing {

// Whether the processor can tell which register states are in use (and
// has wide registers at all).
inline bool CanReadVectorStateInUse() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned int a = 0;
  unsigned int b = 0;
  unsigned int c = 0;
  unsigned int d = 0;
  if (__get_cpuid_count(0x0D, 1, &a, &b, &c, &d) == 0) {
    return false;
  }
  // Leaf 0xD.1, EAX bit 2: XGETBV with ECX = 1 reads the in-use marks.
  const bool canRead = (a & 0x4U) != 0;
  __get_cpuid(1, &a, &b, &c, &d);
  const bool hasAvx = (c & bit_AVX) != 0 && (c & bit_OSXSAVE) != 0;
  return canRead && hasAvx;
#else
  return false;
#endif
}

// Whether the upper halves of the wide registers are marked in use. Only
// where CanReadVectorStateInUse.
inline bool AreWideVectorUppersInUse() {
#if defined(__x86_64__) || defined(__i386__)
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  return (low & 0x4U) != 0;
#else
  return false;
#endif
}

// Fills one wide register whole, upper half included, and leaves it so.
// Only where CanReadVectorStateInUse.
inline void DirtyWideVectorUppers() {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("vpcmpeqd %%ymm7, %%ymm7, %%ymm7" ::: "xmm7");
#endif
}

}  // namespace platform::testing
