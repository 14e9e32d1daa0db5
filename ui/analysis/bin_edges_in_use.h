#pragma once
// What a bin panel shows for bins the user did not fix: the width and the
// start of the bins in use.

#include <vector>

namespace ui {

// The second bin's width (the first may be half), else the only bin's; -1
// without bins.
inline float GetBinWidthInUse(const std::vector<float>& edges) {
  if (edges.size() >= 3) {
    return edges[2] - edges[1];
  }
  return edges.size() == 2 ? edges[1] - edges[0] : -1.0f;
}

// The first edge; -1 without bins.
inline float GetBinStartInUse(const std::vector<float>& edges) { return edges.size() >= 2 ? edges[0] : -1.0f; }

}  // namespace ui
