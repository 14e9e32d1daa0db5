#pragma once
// One column's statistics for each calendar quarter of the selected range:
// the tables window's "Quarterly Statistics" and the periods of the MCP
// discontinuity test.

#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;

class CVizadivaPeriodStatsQuarterly : public CVizadivaPeriodStats {
 public:
  CVizadivaPeriodStatsQuarterly() : CVizadivaPeriodStats(QUARTERS) {}
  ~CVizadivaPeriodStatsQuarterly() override;

  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // One period per calendar quarter the selected range touches, each
  // limited to the selection, with coverages against the whole quarter.
  // False, keeping the earlier periods, when the key finds no column on
  // the filter's grid.
  bool Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter);
  bool UsesDataColumn() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }
};

}  // namespace aeolyx_engine_lib
