#pragma once

#include <array>

namespace utilities {

struct SUpperLowerPair {
  char16_t capital;
  char16_t small;
};

// Searched by capital; where a capital appears twice the first pair wins.
extern const std::array<SUpperLowerPair, 858> UpperLowerPairs;

}  // namespace utilities
