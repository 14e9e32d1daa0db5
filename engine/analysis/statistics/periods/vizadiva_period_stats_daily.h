#pragma once
// One column's statistics for each calendar day of the selected range, or,
// with the years combined, for each day of the year over all years (365
// periods): the tables window's "Daily Statistics".

#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;

class CVizadivaPeriodStatsDaily : public CVizadivaPeriodStats {
 public:
  CVizadivaPeriodStatsDaily() : CVizadivaPeriodStats(DAYS) {}
  ~CVizadivaPeriodStatsDaily() override;

  // The settings' value column, filter and "Combine years together" choice
  // (their months-of-year switch).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // False, keeping the earlier periods, when the key finds no column on
  // the filter's grid. The choice is kept in the base's months-of-year
  // switch.
  bool Generate(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter, bool yearsCombined);
  bool UsesDataColumn() const override { return true; }
  bool CanCombineYears() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }

 private:
  void CalculateDaysOfYear(const CDataColumn& column, const CFilterCriteria& filter);
  // One period per calendar day the selected range touches (a partial last
  // day included), each limited to the selection.
  void CalculateCalendarDays(const CDataColumn& column, const CFilterCriteria& filter);
};

}  // namespace aeolyx_engine_lib
