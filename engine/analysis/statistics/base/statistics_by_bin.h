#pragma once
// One column (the statistic column, say turbulence intensity) described
// within the bins of another (the bin column, say wind speed): per bin the
// count, mean, median, two percentiles, extremes, standard deviation and
// standard error. The statistics-by-bin table and plot of the tables window.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CVizadivaStatisticsByBin : public CVizadivaDiscerning {
 public:
  // The bounds of the automatic bin count.
  static constexpr std::uint64_t kFewestBins = 20;
  static constexpr std::uint64_t kMostBins = 50;

  // The figures of the statistic column's values in one bin.
  struct SBinStatistics {
    float m_fCentre = 0.0f;
    std::uint64_t m_nCount = 0;
    float m_fMean = 0.0f;
    float m_fMedian = 0.0f;
    float m_fUpperPercentile = 0.0f;  // at 100 - m_fPercentile percent
    float m_fLowerPercentile = 0.0f;  // at m_fPercentile percent
    float m_fMin = 0.0f;
    float m_fMax = 0.0f;
    float m_fSD = 0.0f;
    float m_fStandardError = 0.0f;  // SD / sqrt(count); 0 without values
  };

  ~CVizadivaStatisticsByBin() override;

  // The settings' value column within the bins (m_BinSettings, automatic
  // between 20 and 50 bins over the bin column's range) of their bin
  // column, under their filter. False, changing nothing, when a key finds
  // no column; false when no edges can be made or the two columns' steps
  // lie on grids that do not meet (or cannot be read yet on the filter's).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  // Edge 2 - edge 1 with two or more bins (of the edges there are), edge 1
  // - edge 0 with one; -1 without bins.
  float GetBinWidth() const override;
  // Edge 0; -1 without bins.
  float GetFirstBinEdge() const override;
  std::vector<float> GetBinMeans() const;

  bool UsesDataColumn() const override { return true; }
  bool UsesBinColumn() const override { return true; }
  bool UsesBinSettings() const override { return true; }

  std::vector<float> m_afEdges;
  std::vector<SBinStatistics> m_aBins;
  SBinStatistics m_All;           // steps with both columns (centre 0)
  SBinStatistics m_Unrestricted;  // steps with the statistic column (centre 0)
  std::string m_sBinUnits;
  std::string m_sUnits;
  std::int32_t m_iDecimals = 0;      // means and percentiles
  std::int32_t m_iSDDecimals = 0;    // standard deviations
  std::int32_t m_iEdgeDecimals = 0;  // bin edges
  float m_fPercentile = 25.0f;       // X of the percentiles X and 100 - X
};

}  // namespace aeolyx_engine_lib
