/*
 * Builds the cell table from which BinOf starts and decides the values beyond the edges. The table
 * entries need only be close, since BinOf then steps along the edges in both directions.
 */
#include "engine/foundation/numbers/bin_locator.h"

#include <cmath>
#include <limits>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace utilities {

CBinLocator::CBinLocator(const std::vector<float>& edges)
    : m_edges(edges), m_iBins(edges.size() - 1), m_fFirst(edges.front()), m_fLast(edges.back()) {
  // Keeps the table between 256 and 65536 cells: 10 bins give 640, a single bin gives 256.
  const std::size_t cells = std::clamp<std::size_t>(64 * m_iBins, 256, 1 << 16);
  m_fScale = static_cast<float>(static_cast<double>(cells) / (static_cast<double>(m_fLast) - m_fFirst));
  m_aCellBins.resize(cells);
  std::size_t bin = 0;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const float start = m_fFirst + static_cast<float>(cell) / m_fScale;
    // Cell starts ascend, so bin only moves forward and one pass along the edges fills the table;
    // repeated edges are stepped over together.
    while (bin + 1 < m_iBins && m_edges[bin + 1] <= start) {
      ++bin;
    }
    m_aCellBins[cell] = static_cast<std::uint32_t>(bin);
  }
}

bool CBinLocator::CanLocate(const std::vector<float>& edges) {
  return edges.size() >= 2 && std::isfinite(edges.front()) && std::isfinite(edges.back()) &&
         edges.front() < edges.back() && edges.size() - 1 < std::numeric_limits<std::uint32_t>::max() &&
         std::is_sorted(edges.begin(), edges.end());
}

std::size_t CBinLocator::BinOutside(float x) const {
  if (x < m_fFirst) {
    // A value just below the first edge still counts as bin 0; m_iBins, one past the last bin,
    // means outside.
    return AreAlmostEqual(x, m_fFirst, 1e-4) ? 0 : m_iBins;
  }
  if (x > m_fLast) {
    return AreAlmostEqual(x, m_fLast, 1e-4) ? m_iBins - 1 : m_iBins;
  }
  return m_iBins;  // NaN
}

}  // namespace utilities
