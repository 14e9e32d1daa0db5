#pragma once
// The data of a box plot of one column: one box per group of time steps
// (the twelve months of the year, the calendar months of the selected
// period or the bins of another column) and one over all of them. Each box
// has its quartiles, whiskers at the last values within 1.5 interquartile
// ranges and its outliers, mild (within 3 ranges) and extreme.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;

class CBoxplotData {
 public:
  CBoxplotData() = default;
  CBoxplotData(const CBoxplotData&) = default;
  CBoxplotData& operator=(const CBoxplotData&) = default;
  virtual ~CBoxplotData();

  // The box of the values (no missing values) under the label. The
  // quartiles are read off the sampled cumulative distribution by linear
  // interpolation; a value equal to a fence lies inside it.
  void Compute(const std::string& label, const std::vector<float>& values);

  std::string m_sLabel;
  std::uint64_t m_nCount = 0;
  std::vector<float> m_afExtremeLowOutliers;  // below the lower outer fence, ascending
  std::vector<float> m_afMildLowOutliers;     // from the outer to below the inner fence
  float m_fLowerWhisker = 0.0f;
  float m_fQ1 = 0.0f;
  float m_fMedian = 0.0f;
  float m_fQ3 = 0.0f;
  float m_fUpperWhisker = 0.0f;
  std::vector<float> m_afMildHighOutliers;     // above the inner up to the outer fence
  std::vector<float> m_afExtremeHighOutliers;  // above the upper outer fence
};

class CVizadivaBoxplot : public CVizadiva {
 public:
  CVizadivaBoxplot() = default;
  CVizadivaBoxplot(const CVizadivaBoxplot&) = default;
  CVizadivaBoxplot& operator=(const CVizadivaBoxplot&) = default;
  ~CVizadivaBoxplot() override;

  // One box per month of the year ("Jan" .. "Dec"), or per calendar month
  // of the filter's period over the column's frame ("Jan05"), and "All".
  void GenerateByMonth(const CDataColumn& column, const CFilterCriteria& filter, bool byMonthOfYear);
  // One box per bin of the bin column ("0.5-1.0"), over the steps at which
  // the value column has data, and "All". Nothing below two edges, for a
  // bin column without frame or when its steps do not split into the bins.
  void GenerateByBin(const CDataColumn& valueColumn, const CDataColumn& binColumn, const std::vector<float>& edges,
                     const CFilterCriteria& filter);

  // The groups, and the overall box when it counts.
  std::uint64_t GetNumberOfBoxes() const;
  // Box `index` of GetNumberOfBoxes (the overall box last); an empty box
  // for an index past them.
  const CBoxplotData& GetBox(std::size_t index) const;

  std::string m_sValueLabel;
  std::string m_sValueUnits;
  std::string m_sBinLabel;  // grouping by bins only
  std::string m_sBinUnits;
  std::string m_sFilterDescription;
  bool m_bShowOverall = true;
  bool m_bByBin = false;
  std::vector<CBoxplotData> m_aGroups;
  CBoxplotData m_Overall;  // "All"

 private:
  // The value and filter texts of the column.
  void SetValueTexts(const CDataColumn& column, const CFilterCriteria& filter);
};

}  // namespace aeolyx_engine_lib
