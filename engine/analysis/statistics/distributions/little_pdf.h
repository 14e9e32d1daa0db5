#pragma once
// A distribution of values over bins: the percentage of the values in each
// bin and the bins' edges; symmetric about 0 for differences between
// predicted and measured values, on given edges for the values themselves.

#include <vector>

namespace aeolyx_engine_lib {

class CLittlePDF {
 public:
  virtual ~CLittlePDF() = default;

  // Bins from -m to +m, m the largest magnitude among the values (0 for
  // none), between 10 and 100 of them at an automatic width; each bin's
  // share of all the values in percent.
  void SetFromValues(const std::vector<float>& values);
  // The edges given; values outside them count in the whole only.
  void SetFromValues(const std::vector<float>& values, const std::vector<float>& edges);

  std::vector<float> m_afFrequencies;  // percent, one per bin
  std::vector<float> m_afBinEdges;     // ascending, one more than the bins
};

}  // namespace aeolyx_engine_lib
