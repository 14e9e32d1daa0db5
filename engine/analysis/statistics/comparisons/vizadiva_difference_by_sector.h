#pragma once
// The twin of the ratio by sector: two columns compared as the difference
// A - B (in B's units) by direction sector of a third column, per sector the
// statistics of the differences with five percentiles. Steps with B = 0
// take part; there are no summary figures.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/comparisons/vizadiva_data_column_comparison.h"
#include "engine/vocabulary/statistics/stats_with_percentiles.h"

namespace aeolyx_engine_lib {

class CDataColumn;

class CVizadivaDifferenceBySectorBin : public CStatsWithPercentiles {
 public:
  CVizadivaDifferenceBySectorBin() = default;
  CVizadivaDifferenceBySectorBin(const CVizadivaDifferenceBySectorBin&) = default;
  CVizadivaDifferenceBySectorBin& operator=(const CVizadivaDifferenceBySectorBin&) = default;
  ~CVizadivaDifferenceBySectorBin() override;

  void CalculateBin(const std::vector<float>& values) override;

  float m_fSectorMidpoint = MissingValue;  // degrees
};

class CVizadivaDifferenceBySector : public CVizadivaDataColumnComparison, public CVizadivaUnitBase {
 public:
  CVizadivaDifferenceBySector() = default;
  // Copies the units, bins, total and direction label; the copy has no
  // labels A and B or settings of its own.
  CVizadivaDifferenceBySector(const CVizadivaDifferenceBySector& other);
  CVizadivaDifferenceBySector& operator=(const CVizadivaDifferenceBySector& other);
  ~CVizadivaDifferenceBySector() override;

  // "'A' and 'B'" and "Median Difference between 'A' and 'B'".
  std::string GetComparisonText() const override;
  std::string GetTitleText() const override;

  // Columns anywhere in the workbook, at the steps of the settings' filter
  // (without its sector criteria) where all three hold a value. False
  // after Reset when a key finds no column or the sector count lies
  // outside 4 to 360; false with the sectors' default bins when a column
  // cannot be read on the filter's grid yet.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsDataColumnComparison& settings);
  // Columns of one frame by the keys' column IDs (their datasets ignored).
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsDataColumnComparison& settings);
  // The computation proper, into one default bin per sector of a count
  // from 4 to 360 (no bins otherwise). A missing A or B, or a direction in
  // no sector (negative, not a number, from 360.001 on), leaves the triple
  // out of the sectors; it still counts in the total. False for lists of
  // different lengths, with default bins and a total of 0.
  bool GenerateFromValues(const std::vector<float>& a, const std::vector<float>& b,
                          const std::vector<float>& directions, std::uint64_t sectors);
  // No bins, a total of 0 and no direction label; the units stay.
  void Reset();

  std::vector<float> GetSectorMidpoints() const;
  // Per bin, the fill value for one with count 0.
  std::vector<float> GetLowerQuartiles(float fill) const;
  std::vector<float> GetMedians(float fill) const;
  std::vector<float> GetUpperQuartiles(float fill) const;
  // The four lists with fill 0, each closed at north by a point at 360
  // that repeats sector 0 when the first midpoint is 0.
  void GetRoseCurves(std::vector<float>& midpoints, std::vector<float>& lowerQuartiles, std::vector<float>& medians,
                     std::vector<float>& upperQuartiles) const;

  std::vector<CVizadivaDifferenceBySectorBin> m_aBins;  // sector 0 (centred on north) first
  std::uint64_t m_iTotalOccurrences = 0;                // triples of the last computation
  std::string m_sWDColumnLabel;                         // without the frame's name

 private:
  std::vector<float> Collect(float CStatsWithPercentiles::*figure, float fill) const;
  // Both forms after the columns are found: units, label, values.
  template <typename TSource>
  bool GenerateFrom(const TSource& source, const CDataColumn& second, const CDataColumn& direction,
                    std::uint64_t sectors);
};

}  // namespace aeolyx_engine_lib
