#pragma once
// Finds the bin of a value among ascending, finite edges in constant time: a
// table of equal cells over [first, last] gives a starting bin, which a step
// or two along the edges corrects. The bin is the one FindBracketingIndices
// gives: the last edge at or below the value, at most the last bin. Hot
// loops (histograms, splits of a chain by bins) call it once per value.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace utilities {

class CBinLocator {
 public:
  // The edges must outlive the locator and pass CanLocate.
  explicit CBinLocator(const std::vector<float>& edges);

  // Eligible edges: at least two, ascending, finite, not all equal.
  static bool CanLocate(const std::vector<float>& edges);

  // The bin of a value in [first, last].
  std::size_t BinOf(float x) const {
    // x lies in [first, last], so the cell is at most the cell count.
    const auto cell = std::min(static_cast<std::size_t>(static_cast<std::int32_t>((x - m_fFirst) * m_fScale)),
                               m_aCellBins.size() - 1);
    std::size_t bin = m_aCellBins[cell];
    while (bin > 0 && x < m_edges[bin]) {
      --bin;
    }
    while (bin + 1 < m_iBins && x >= m_edges[bin + 1]) {
      ++bin;
    }
    return bin;
  }

  // The bin of any value, or GetBins() when it lies outside the edges (with
  // FindBracketingIndices' tolerance at both ends) or is NaN.
  std::size_t BinOrOutside(float x) const {
    if (x >= m_fFirst && x <= m_fLast) {
      return BinOf(x);
    }
    return BinOutside(x);
  }

  std::size_t GetBins() const { return m_iBins; }

 private:
  std::size_t BinOutside(float x) const;

  const std::vector<float>& m_edges;
  std::size_t m_iBins;
  float m_fFirst;
  float m_fLast;
  float m_fScale = 0.0f;
  std::vector<std::uint32_t> m_aCellBins;
};

}  // namespace utilities
