#pragma once
// Every data column of one dataset by calendar month: the statistics of
// each month and of the whole selection, speeds first, then direction,
// temperature and pressure, then the other columns, for the tables
// window's means, minimums and maximums by month.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaStatisticsByDataColumnAndMonth : public CVizadivaDiscerning {
 public:
  static constexpr std::size_t kMonths = 12;

  class CFascinatingStats {
   public:
    CFascinatingStats() = default;
    CFascinatingStats(const CFascinatingStats&) = default;
    CFascinatingStats& operator=(const CFascinatingStats&) = default;
    virtual ~CFascinatingStats();

    std::string m_sLabel;  // without the dataset's name
    std::int32_t m_iUnitsID = 0;
    std::string m_sUnitsText;
    std::int32_t m_iColor = 0;  // the type's colour for a mean, white else
    std::int64_t m_iDecimals = 0;
    std::array<CStatsDataColumn, kMonths> m_aMonthlyStats;  // January first
    CStatsDataColumn m_OverallStats;
  };

  ~CVizadivaStatisticsByDataColumnAndMonth() override;

  // Every column of the settings' dataset's current frame under their
  // filter; false, changing nothing, without that frame.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool AllowsMonthFilter() const override { return false; }

  std::vector<CFascinatingStats> m_aColumnStats;
};

// The frame's column keys with the mean, standard deviation, maximum and
// minimum speeds first, the same of the directions next, then the mean
// temperatures and pressures, then every other column in frame order.
std::vector<TriKey> GetColumnKeysInMonthlyTableOrder(const CDataFrame& frame);

}  // namespace aeolyx_engine_lib
