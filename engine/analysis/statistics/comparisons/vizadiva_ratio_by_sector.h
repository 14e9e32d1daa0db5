#pragma once
// Two columns that measure one quantity at the same steps (two anemometers
// at one height) compared as the ratio A / B by direction sector of a third
// column: per sector the statistics of the ratios with five percentiles,
// and from the sectors four figures of tower distortion. The median ratio
// read back at any direction is the tower-distortion correction's factor;
// the tower-distortion settings store the unit in their binary form.
//
// Also the holder of two statistics by sector and the ratio of their mean
// speeds, which the long-term adjustment fills for its speed rose.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_data_column_comparison.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/stats_with_percentiles.h"

namespace aeolyx_engine_lib {

class CVizadivaRatioBySectorBin : public CStatsWithPercentiles {
 public:
  CVizadivaRatioBySectorBin() = default;
  CVizadivaRatioBySectorBin(const CVizadivaRatioBySectorBin&) = default;
  CVizadivaRatioBySectorBin& operator=(const CVizadivaRatioBySectorBin&) = default;
  ~CVizadivaRatioBySectorBin() override;

  // The figures of the ratios, then the median's distance from 1.
  void CalculateBin(const std::vector<float>& values) override;

  // Two u16 words 0, the CStatsBasic record, the five percentiles, the
  // midpoint and the median deviation; the two words are not checked.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  float m_fSectorMidpoint = MissingValue;  // degrees
  float m_fMedianDeviation = 0.0f;         // |median - 1|
};

class CVizadivaRatioBySector : public CVizadivaDataColumnComparison {
 public:
  CVizadivaRatioBySector() = default;
  // Copies the results; the copy has no labels or settings of its own.
  CVizadivaRatioBySector(const CVizadivaRatioBySector& other);
  CVizadivaRatioBySector& operator=(const CVizadivaRatioBySector& other);
  ~CVizadivaRatioBySector() override;

  // "A to B" and "Median Ratio of A to B".
  std::string GetComparisonText() const override;
  std::string GetTitleText() const override;

  // Columns anywhere in the workbook, at the steps of the settings' filter
  // (without its sector criteria) where B is not 0 and all three columns
  // hold a value. False, with no bins and zero figures, when a key finds no
  // column, a column cannot be read on the filter's grid yet, or the
  // values do not make a comparison (see GenerateFromValues).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsDataColumnComparison& settings);
  // Columns of one frame by the keys' column IDs; false also when a key
  // names another dataset.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsDataColumnComparison& settings);
  // The computation proper (the tower-distortion correction also passes
  // corrected speeds as A and 1.0 as B). False, with no bins, for a sector
  // count outside 4 to 360, lists of different lengths or no values; the
  // figures of an earlier run then stay. A step with B = 0 or a missing
  // A or B, or a direction in no sector (negative, not a number, from
  // 360.001 on) is in no sector but counts in the total.
  bool GenerateFromValues(const std::vector<float>& a, const std::vector<float>& b,
                          const std::vector<float>& directions, std::uint64_t sectors);

  // Bins with count 0 are left out unless `includeEmpty`.
  std::vector<float> GetSectorMidpoints(bool includeEmpty) const;
  std::vector<float> GetMedianDeviations() const;
  // The missing value for a bin with count 0.
  std::vector<float> GetStandardDeviations() const;
  std::vector<float> GetLowerQuartiles() const;
  std::vector<float> GetUpperQuartiles() const;
  // The bins with a count; with `includeEmpty` every bin, the missing
  // value for an empty one.
  std::vector<float> GetMedians(bool includeEmpty) const;
  std::vector<float> GetOccurrences() const;
  // Every bin's midpoint and median (missing for an empty bin), closed at
  // north by a point at 360 that repeats sector 0 when the first midpoint
  // is 0.
  void GetRoseCurve(std::vector<float>& midpoints, std::vector<float>& medians) const;
  // The medians of the sectors with data interpolated linearly at the
  // direction, held at the end values beyond the first and last midpoint
  // (the curve wraps at north only when sector 0 has data); 1.0 without
  // data.
  float GetMedianRatioAtDirection(float direction) const;

  // u16 version 1, the bins (u64 count, each bin's form), the total, the
  // four figures and the direction key. A version-0 record has no bins and
  // leaves the bins as they are.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::vector<CVizadivaRatioBySectorBin> m_aBins;  // sector 0 (centred on north) first
  std::uint64_t m_iTotalOccurrences = 0;           // triples handed to the last computation
  float m_fScatterFactor = 0.0f;                   // "Scatter Factor"
  float m_fTowerDistortionFactor = 0.0f;           // "Tower Distortion Factor"
  float m_fStdevOfMeanRatios = 0.0f;               // "Stdev of Mean Ratios"
  float m_fTowerEffectsUncertainty = 0.0f;         // "Tower Effects Uncertainty"
  TriKey m_kWDColumn;                              // of the last computation

 private:
  void ClearResults();
  // Both forms once the settings are taken and the keys checked.
  template <typename TSource>
  bool GenerateFrom(const TSource& source, bool keysFound);
  std::vector<float> Collect(float CStatsWithPercentiles::*figure) const;
};

class CVizadivaSpeedRatioBySector {
 public:
  CVizadivaSpeedRatioBySector() = default;
  CVizadivaSpeedRatioBySector(const CVizadivaSpeedRatioBySector&) = default;
  CVizadivaSpeedRatioBySector& operator=(const CVizadivaSpeedRatioBySector&) = default;
  virtual ~CVizadivaSpeedRatioBySector();

  // Per sector of the first statistics the ratio of the two means, 0 unless
  // the second has the sector with a mean above 0 and both have values;
  // the overall ratio from the all-sector descriptions likewise.
  void CalculateRatios();
  // Per ratio the sector's mean, 0 where the statistics lack the sector.
  std::vector<float> GetFirstSectorMeans() const;
  std::vector<float> GetSecondSectorMeans() const;

  std::string m_sLabelFirst;
  std::string m_sLabelSecond;
  CVizadivaStatisticsBySector m_SectorStatsFirst;
  CVizadivaStatisticsBySector m_SectorStatsSecond;
  std::vector<float> m_afRatios;  // one per sector
  float m_fOverallRatio = -1.0f;
};

}  // namespace aeolyx_engine_lib
