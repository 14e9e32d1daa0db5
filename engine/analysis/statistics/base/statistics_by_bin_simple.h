#pragma once
// One list of values binned by a second list (turbulence intensity by wind
// speed): per bin the count, mean, extremes and standard deviation. Bins
// without values are removed, so every bin that remains holds data; the
// normal turbulence model reads its edges, centres and figures.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class CBinSettings;

class CVizadivaStatisticsByBinSimple {
 public:
  // The bounds of the automatic bin count.
  static constexpr std::uint64_t kFewestBins = 4;
  static constexpr std::uint64_t kMostBins = 50;

  CVizadivaStatisticsByBinSimple() = default;
  CVizadivaStatisticsByBinSimple(const CVizadivaStatisticsByBinSimple&) = default;
  CVizadivaStatisticsByBinSimple& operator=(const CVizadivaStatisticsByBinSimple&) = default;
  virtual ~CVizadivaStatisticsByBinSimple();

  // Element i of y belongs to element i of x (only indices both lists
  // have take part). Bin k holds the y whose x lies in [edge k, edge k+1),
  // the last bin's upper edge excluded too. An empty bin is removed with
  // its lower edge, so that the bin below it reaches up to the next bin
  // with data. False when no bin can be made; the edges and range are then
  // this call's and the per-bin lists keep their earlier contents.
  bool Calculate(const std::vector<float>& y, const std::vector<float>& x, const CBinSettings& bins);
  // The centres from the edges: none for a single edge.
  void CalculateBinCentres();

  std::vector<float> m_afBinEdges;
  std::vector<float> m_afBinCentres;
  std::vector<std::int64_t> m_aiCount;
  std::vector<float> m_afMean;
  std::vector<float> m_afMin;
  std::vector<float> m_afMax;
  std::vector<float> m_afStdDev;
  float m_fMinX = 0.0f;  // of the last calculation's binning values
  float m_fMaxX = 0.0f;
};

}  // namespace aeolyx_engine_lib
