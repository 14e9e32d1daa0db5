#pragma once
// The quantile-quantile comparison of two columns: the same list of
// quantiles of the X and the Y values (at most 1000 levels from 0 to 100
// percent), paired by level, and the deciles of each for the table. The
// values come from the filtered steps both columns share, or each column's
// own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;

class CVizadivaQQ : public CVizadiva {
 public:
  static constexpr std::size_t kFewestValues = 50;
  static constexpr std::size_t kMostLevels = 1000;

  // One of the two columns.
  struct SSeries {
    TriKey m_key;
    std::int64_t m_nValues = 0;
    std::string m_sLabel;  // with the dataset's name when the columns come from two datasets
    std::string m_sUnits;
    std::int32_t m_iType = 0;
    std::int32_t m_iSubtype = 0;
    std::int32_t m_iColor = 0;  // 255 for a missing column
  };

  CVizadivaQQ();
  CVizadivaQQ(const CVizadivaQQ&) = default;
  CVizadivaQQ& operator=(const CVizadivaQQ&) = default;
  ~CVizadivaQQ() override;

  // The series of both keys and their quantiles. With `concurrent` the
  // values are those at the steps where both columns pass the filter;
  // otherwise each column's own, and a filter over the datasets' common
  // period takes the period the two columns' datasets share. True when
  // both lists hold at least 50 values.
  bool Generate(const CWorkbook& workbook, const CFilterCriteria& filter, const TriKey& x, const TriKey& y,
                bool concurrent, const std::string& description);
  // The deciles of both lists and their counts whatever the outcome; the
  // quantiles and their line only when both lists hold at least 50 values.
  // Each list is sorted once.
  bool ComputeQuantiles(const std::vector<float>& x, const std::vector<float>& y);

  std::vector<float> m_afXQuantiles;
  std::vector<float> m_afYQuantiles;
  // The least-squares line of the Y quantiles on the X quantiles: two
  // points, at the smallest and the largest X quantile; none without
  // quantiles or when the X quantiles do not spread.
  std::vector<float> m_afLineX;
  std::vector<float> m_afLineY;
  std::vector<float> m_afDecileLevels;  // 10, 20, ... 90 percent
  std::vector<float> m_afXDeciles;
  std::vector<float> m_afYDeciles;
  SSeries m_seriesX;
  SSeries m_seriesY;
  std::string m_sDescription;

 private:
  // ComputeQuantiles on lists the unit may sort where they are.
  bool ComputeQuantilesSortingInPlace(std::vector<float>& x, std::vector<float>& y);
};

}  // namespace aeolyx_engine_lib
