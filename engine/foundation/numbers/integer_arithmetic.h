#pragma once
// Integer division that rounds towards minus infinity, as time-step indices
// and times of day before the reference date need (the built-in division
// truncates towards zero). The denominator must not be 0.

#include <cstdint>

namespace utilities {

inline std::int64_t FloorDivide(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t q = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? q - 1 : q;
}

inline std::int64_t CeilDivide(std::int64_t numerator, std::int64_t denominator) {
  return -FloorDivide(-numerator, denominator);
}

// The remainder with the sign of the (positive) modulus: 0 .. modulus - 1.
inline std::int64_t FloorModulo(std::int64_t value, std::int64_t modulus) {
  const std::int64_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

}  // namespace utilities
