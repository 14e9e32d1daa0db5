#pragma once
// The statistics of a value column by bins of a second column and by
// direction sectors: count, share, mean, spread, minimum and maximum of the
// value in every cell, with a row for all bins and a column for all
// directions. Behind the wind-rose window's bin-and-direction tables and
// the wind-turbine-input export, which tabulates on bin edges of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;

class CVizadivaStatisticsByBinAndDirection : public CVizadivaDiscerning {
 public:
  // Rows are the bins then all bins; columns the sectors then all
  // directions.
  using CTable = std::vector<std::vector<float>>;

  CVizadivaStatisticsByBinAndDirection();
  CVizadivaStatisticsByBinAndDirection(const CVizadivaStatisticsByBinAndDirection& other);
  CVizadivaStatisticsByBinAndDirection& operator=(const CVizadivaStatisticsByBinAndDirection& other);
  ~CVizadivaStatisticsByBinAndDirection() override;

  // 0 without edges, -1 with one; the second bin's width (the first may be
  // shortened by a half bin), or the only bin's.
  float GetBinWidth() const override;
  float GetFirstBinEdge() const override;
  // The value, direction and bin columns, sectors and bin settings of the
  // settings.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // Bins of the bin column's filtered values, then the tabulation. False,
  // changing nothing, when a key finds no column; true at once for the
  // inputs of the last run on a clean unit.
  bool Compute(const CWorkbook& workbook, const CFilterCriteria& criteria, const TriKey& valueKey,
               const TriKey& directionKey, std::uint64_t sectors, const TriKey& binKey, const CBinSettings& bins);
  // On the given edges, over the steps at which all three columns hold
  // values; a bin value outside every bin counts in the valid count only.
  // False below two edges (which are kept) or when a key or the value
  // column's current frame is missing. Leaves the unit dirty.
  bool Tabulate(const CWorkbook& workbook, const CFilterCriteria& criteria, const TriKey& valueKey,
                const TriKey& directionKey, std::uint64_t sectors, const TriKey& binKey,
                const std::vector<float>& edges);

  bool UsesDataColumn() const override { return true; }
  bool UsesDirectionSectors() const override { return true; }
  bool AllowsDataFilter() const override { return false; }

  std::vector<float> m_afBinEdges;
  std::uint64_t m_iValidCount = 0;
  std::uint64_t m_iPossibleCount = 0;
  CTable m_aafCount;
  CTable m_aafPercent;  // of the valid count
  CTable m_aafMean;
  CTable m_aafStdDev;
  CTable m_aafMin;
  CTable m_aafMax;
  std::uint64_t m_iSectors = 0;
  std::int64_t m_iValueDecimals = -1;  // preferred; -1 for none
  std::int64_t m_iBinEdgeDecimals = 0;
  std::string m_sValueLabel;  // labels without the dataset's name
  std::string m_sBinLabel;
  std::string m_sDirectionLabel;
  std::int32_t m_iValueUnitsID = 1;
  std::int32_t m_iBinUnitsID = 1;
  std::unique_ptr<CFilterCriteria> m_pLastCriteria;
  TriKey m_kValueColumn;
  TriKey m_kDirectionColumn;
  TriKey m_kBinColumn;
  CBinSettings m_BinSettings;
  std::int64_t m_iMinBinCount = 20;
  std::int64_t m_iMaxBinCount = 40;
};

}  // namespace aeolyx_engine_lib
