#pragma once
// One data-coverage row per dataset instead of per column: the steps at
// which a dataset's primary column of a type (or its primary columns of
// every type) passes the filter, labelled with the dataset's nickname and
// drawn in its colour.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery_stats.h"

namespace aeolyx_engine_lib {

class CVizadivaDataRecoveryStatsAcrossWorkbook : public CVizadivaDataRecoveryStats {
 public:
  CVizadivaDataRecoveryStatsAcrossWorkbook() = default;
  ~CVizadivaDataRecoveryStatsAcrossWorkbook() override;

  // A row per listed dataset with a current frame; type 0 takes the primary
  // columns of every type the frame's settings list. Each row is of its
  // dataset's own steps on its own grid; under concurrency across datasets
  // those at which every listed dataset's primary columns hold data. With
  // `useFilterRange` the rows and the unit span the filter's selection,
  // otherwise each row its dataset's period and the unit their bounding
  // range (none for no dataset). Always true.
  bool Generate(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs, const CFilterCriteria& filter,
                std::int32_t columnType, bool useFilterRange);
  // Every active dataset under the workbook's default filter, type 0, the
  // filter's range.
  bool GenerateForWorkbook(const CWorkbook& workbook);
  // A row not made by a type: the unit no longer stands for one.
  bool AddCoverageInfo(const CDataCoverageInfo& row) override;

  std::int32_t m_eColumnType = 0;  // 0: every type of the primary-column settings
};

}  // namespace aeolyx_engine_lib
