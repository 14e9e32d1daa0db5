/*
 * Sorts one list into bins by the values of a second, works out figures per bin, then removes the
 * bins that stayed empty. The per-bin lists run in parallel and the edges hold one element more,
 * so a removal must take the same index out of each of them. The centres depend on the edges that
 * remain and are computed last.
 */
#include "engine/analysis/statistics/base/statistics_by_bin_simple.h"

#include <algorithm>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {

CVizadivaStatisticsByBinSimple::~CVizadivaStatisticsByBinSimple() = default;

bool CVizadivaStatisticsByBinSimple::Calculate(const std::vector<float>& y, const std::vector<float>& x,
                                               const CBinSettings& bins) {
  utilities::GetMinMax(x.data(), x.size(), m_fMinX, m_fMaxX);
  CalculateBinEdges(m_fMinX, m_fMaxX, kFewestBins, kMostBins, bins, m_afBinEdges);
  if (m_afBinEdges.size() < 2) {
    return false;
  }
  const std::size_t count = m_afBinEdges.size() - 1;
  // Each value into the bin whose half-open range holds its binning value
  // (none outside the edges, nor for NaN). The edges are all but even: the
  // bin is guessed from the first and last and then set right against the
  // edges themselves, without a search.
  std::vector<std::vector<float>> binned(count);
  const std::size_t n = std::min(x.size(), y.size());
  const float first = m_afBinEdges.front();
  const float last = m_afBinEdges.back();
  const float binsPerUnit = static_cast<float>(count) / (last - first);
  const auto lastBin = static_cast<float>(count - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const float value = x[i];
    // Written as a negation so that NaN, for which both comparisons are false, is skipped too.
    if (!(value >= first && value < last)) {
      continue;
    }
    // Ten even bins from 0 to 10 give one bin per unit, so 4.5 starts in bin 4. The cap keeps a
    // product rounded up to the bin count inside the list.
    auto bin = static_cast<std::size_t>(std::min((value - first) * binsPerUnit, lastBin));
    while (bin + 1 < count && m_afBinEdges[bin + 1] <= value) {
      ++bin;
    }
    while (bin > 0 && m_afBinEdges[bin] > value) {
      --bin;
    }
    binned[bin].push_back(y[i]);
  }
  m_aiCount.assign(count, 0);
  m_afMean.assign(count, 0.0f);
  m_afMin.assign(count, 0.0f);
  m_afMax.assign(count, 0.0f);
  m_afStdDev.assign(count, 0.0f);
  for (std::size_t k = 0; k < count; ++k) {
    const std::vector<float>& values = binned[k];
    m_aiCount[k] = static_cast<std::int64_t>(values.size());
    if (!values.empty()) {
      utilities::GetMeanMinMax(values, m_afMean[k], m_afMin[k], m_afMax[k]);
      m_afStdDev[k] = utilities::CalculateStandardDeviation(values, false);
    }
  }
  // Going from the top down keeps the lower indices valid after an erase. Edges 0 to 10 in steps
  // of 1 with data in bins 0, 4 and 9 become 0, 4, 9, 10. The last edge is never erased, so with
  // all bins empty it alone remains and the result is still true.
  for (std::size_t k = count; k-- > 0;) {
    if (m_aiCount[k] == 0) {
      const auto at = static_cast<std::ptrdiff_t>(k);
      m_afBinEdges.erase(m_afBinEdges.begin() + at);
      m_aiCount.erase(m_aiCount.begin() + at);
      m_afMean.erase(m_afMean.begin() + at);
      m_afMin.erase(m_afMin.begin() + at);
      m_afMax.erase(m_afMax.begin() + at);
      m_afStdDev.erase(m_afStdDev.begin() + at);
    }
  }
  CalculateBinCentres();
  return true;
}

void CVizadivaStatisticsByBinSimple::CalculateBinCentres() {
  m_afBinCentres.clear();
  for (std::size_t k = 0; k + 1 < m_afBinEdges.size(); ++k) {
    m_afBinCentres.push_back((m_afBinEdges[k] + m_afBinEdges[k + 1]) * 0.5f);
  }
}

}  // namespace aeolyx_engine_lib
