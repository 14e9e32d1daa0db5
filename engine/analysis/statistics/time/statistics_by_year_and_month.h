#pragma once
// The basic statistics of one column for every month of every calendar
// year of the analysed range, for each year as a whole, for each calendar
// month over all years and for the whole selection: the year-by-month
// statistics table and the report's monthly tables. Only the basic figures,
// no coverage.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CVizadivaStatisticsByYearAndMonth : public CVizadivaDiscerning, public CVizadivaUnitBase {
 public:
  class CYearlyStats {
   public:
    CYearlyStats() = default;
    CYearlyStats(const CYearlyStats&) = default;
    CYearlyStats& operator=(const CYearlyStats&) = default;
    virtual ~CYearlyStats();

    std::int64_t m_nYear = -1;              // -1 for all years
    std::array<CStatsBasic, 12> m_aMonths;  // January first
    CStatsBasic m_Total;                    // the year, or the whole selection
  };

  ~CVizadivaStatisticsByYearAndMonth() override;

  // The settings' value column under their filter. False when the key finds
  // no column, or its dataset, revision or frame is missing (the label and
  // units may be updated already, the statistics are not).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool UsesDataColumn() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }
  bool AllowsYearFilter() const override { return false; }

  // "2020" for an entry of m_Years; empty for an index outside them.
  std::string GetYearText(std::int32_t index) const;

  std::vector<CYearlyStats> m_Years;  // ascending
  CYearlyStats m_AllYears;            // each month over all years, and the selection
  std::string m_sLabel;               // with the frame's name
  std::int32_t m_nDecimals = 0;
};

}  // namespace aeolyx_engine_lib
