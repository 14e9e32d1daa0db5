#pragma once
// One column (usually a wind speed) described separately for each direction
// sector of a direction column: per sector the column's statistics, its
// possible time steps and share, and two overall descriptions. The data of
// mean-speed roses, the statistics-by-sector tables and the long-term
// adjustment.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;

class CVizadivaStatisticsBySector : public CVizadivaDiscerning {
 public:
  CVizadivaStatisticsBySector();
  // Copies the results and the filter, not the keys and sector count of
  // the last computation, so that a copy computes afresh on its next run.
  CVizadivaStatisticsBySector(const CVizadivaStatisticsBySector& other);
  CVizadivaStatisticsBySector& operator=(const CVizadivaStatisticsBySector& other);
  ~CVizadivaStatisticsBySector() override;

  // The settings' value column by their direction column, filter and
  // sectors, with median and Weibull fit.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // False, changing nothing, when a key finds no column or for 0 sectors;
  // false with the sectors emptied when the direction column cannot be
  // split into the sectors, the column is not on their grid (no resampled
  // frame can be made) or the work is cancelled. Equal inputs (the
  // distribution switch included) on a clean unit reuse the results. The
  // sectors run on the thread pool and read the workbook without a lock:
  // it must not change meanwhile.
  bool GenerateForKeys(const CWorkbook& workbook, const TriKey& columnKey, const TriKey& directionKey,
                       const CFilterCriteria& filter, std::uint64_t sectors, bool withDistribution);

  bool UsesDataColumn() const override { return true; }
  bool UsesDirectionSectors() const override { return true; }
  bool AllowsDataFilter() const override { return false; }

  std::vector<std::uint64_t> GetSectorCounts() const;
  // The sector's valid values in percent of those with a direction in
  // 0 to 360; 0 for none or an unknown sector.
  float GetSectorFrequency(std::size_t sector) const;
  std::vector<float> GetSectorFrequencies() const;
  std::vector<float> GetSectorMeans() const;
  std::vector<float> GetSectorMinimums() const;
  std::vector<float> GetSectorMaximums() const;
  std::vector<float> GetSectorSDs() const;

  // The sectors and the all-sectors description into m/s; the unrestricted
  // description keeps its units. False, changing nothing, when the
  // column's units do not convert to m/s.
  bool ConvertToMetresPerSecond();
  void Reset();

  std::vector<CStatsDataColumn> m_aSectors;  // sector 0 (centred on north) first
  CStatsDataColumn m_AllSectors;             // under the filter with a direction in 0 to 360
  CStatsDataColumn m_Unrestricted;           // under the filter alone
  std::int32_t m_iDecimals = -1;
  bool m_bSpeedMean = false;  // a mean horizontal wind speed
  std::string m_idColumn;
  std::int32_t m_iUnits = 0;
  std::string m_sDirectionLabel;  // without the dataset's name
  std::int32_t m_iDirectionColor = 0;
  std::int32_t m_iColor = 0;

 private:
  std::vector<float> Collect(float CStatsBasic::*figure) const;

  // The inputs of the last computation, for reuse.
  std::shared_ptr<const CFilterCriteria> m_pLastFilter;
  TriKey m_kColumn;
  TriKey m_kWDColumn;
  std::uint64_t m_nSectors = 0;
  bool m_bWithDistribution = false;
};

}  // namespace aeolyx_engine_lib
