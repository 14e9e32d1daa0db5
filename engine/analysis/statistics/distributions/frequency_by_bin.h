#pragma once
// The frequency distribution of one column: its filtered values counted per
// bin and, for a mean horizontal wind speed, the Weibull fit of the data
// frame's method. Behind the speed-distribution and histogram windows, the
// density and cumulative plots, the frequency tables and their exports. It
// can also weight each calendar month by its length, and map values of one
// distribution onto the quantiles of another.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {

class CBinSettings;
class CDataColumn;
class CDataFrame;
class CFilterCriteria;

class CVizadivaFrequencyByBin : public CVizadiva {
 public:
  // The bounds of the automatic bin count of a new unit.
  static constexpr std::uint64_t kFewestBins = 40;
  static constexpr std::uint64_t kMostBins = 80;

  CVizadivaFrequencyByBin() = default;
  CVizadivaFrequencyByBin(const CVizadivaFrequencyByBin&) = default;
  CVizadivaFrequencyByBin& operator=(const CVizadivaFrequencyByBin&) = default;
  ~CVizadivaFrequencyByBin() override;

  // The column's values at the steps the filter passes for it, binned by
  // the bin settings (automatic bins within the unit's bounds) and, for a
  // mean horizontal wind speed, fitted by the frame's method. False, with
  // the edges cleared, when the column is missing or no edges can be made.
  bool Calculate(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                 const CBinSettings& bins);
  // On the given edges, every value times the scale: without month
  // weighting as CalculateScaledWithEdges with the frame's method, with it
  // each calendar month weighted by its length and coverage (the Weibull
  // fit then stays as it was). False below two edges or without the column.
  bool CalculateWithEdges(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                          float scale, const std::vector<float>& edges, bool monthWeighted);
  // The Weibull method given (0: the frame's method for a mean horizontal
  // wind speed, none otherwise).
  bool CalculateScaledWithEdges(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                                float scale, const std::vector<float>& edges, std::int32_t weibullMethod);
  // The keyed column, taken from its dataset on the filter's grid when the
  // filter has one (which may add the resampled column to the workbook);
  // null when the key finds no column or it has no frame.
  static const CDataColumn* FindColumnForKey(const CWorkbook& workbook, const TriKey& key,
                                             const CFilterCriteria& filter);
  // FindColumnForKey's column; scale 1. False when the key finds no column.
  bool CalculateForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                       const std::vector<float>& edges, bool monthWeighted);

  // Bins the values (edges from the settings and the unit's bounds) and
  // fits them by the method code (1 to 4; any other code no fit), on all
  // values, those outside the bins included. False when no edges can be
  // made.
  bool BinAndFit(const std::vector<float>& values, std::int32_t units, const std::string& unitsText,
                 const CBinSettings& bins, std::int32_t weibullMethod);
  // The same on the given edges; false below two edges.
  bool BinWithEdges(const std::vector<float>& values, std::int32_t units, const std::string& unitsText,
                    const std::vector<float>& edges, std::int32_t weibullMethod);
  // Automatic bins, no fit.
  bool BinValues(const std::vector<float>& values, std::int32_t units, const std::string& unitsText);

  std::size_t GetNumberOfBins() const { return m_afEdges.size() < 2 ? 0 : m_afEdges.size() - 1; }
  // The bin's share of the values inside the bins, in percent; 0 when none
  // is inside or the bin is not one of the unit's.
  float GetFrequency(std::size_t bin) const;
  // Every bin's; empty below two edges.
  std::vector<float> GetFrequencies() const;
  std::vector<float> GetCounts() const;
  // 100, or 0 when no value lies in a bin.
  float GetTotalFrequency() const;
  // The mean from the bin centres; false with -1 when no value lies in a
  // bin or the edges and frequencies do not fit together.
  bool GetMeanFromBins(float& mean) const;
  // Both have bins, their first edges agree within a relative 1e-4 and
  // their widths are equal; units without bins compare their widths only.
  bool HasSameBins(const CVizadivaFrequencyByBin& other) const;

  std::string m_sLabel;  // with the dataset's name when the workbook has other active datasets
  std::vector<float> m_afEdges;
  std::vector<std::uint64_t> m_anCounts;
  std::uint64_t m_nOutside = 0;  // values of the last binning outside every bin
  std::int32_t m_iUnits = 0;
  std::string m_sUnits;
  CWeibullDistribution m_Weibull;
  std::uint64_t m_nMinBins = kFewestBins;
  std::uint64_t m_nMaxBins = kMostBins;

 private:
  // Edge 2 - edge 1 with two or more bins, edge 1 - edge 0 with one, -1
  // without.
  float GetBinWidth() const;
  bool CalculateMonthWeighted(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                              float scale, const std::vector<float>& edges);
  // The counts of the binned values and the fit.
  void CountAndFit(const std::vector<float>& values, std::int32_t weibullMethod);
};

// Each value's cumulative percentage in the values' own distribution
// (automatic bins), taken to the value with that percentage in the
// reference's; one output per input, in order.
std::vector<float> MapQuantiles(const std::vector<float>& values, const CVizadivaFrequencyByBin& reference);

}  // namespace aeolyx_engine_lib
