#pragma once
// One column's statistics for each calendar year of the analysed range and
// the inter-annual variability of the annual means: the annual statistics
// table, the annual-means plots, the probability-of-exceedance window and
// the comparison of the onsite dataset with other datasets read it, and
// the column cache keeps one per filter.

#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDateRange;
class CFilterCriteria;

class CVizadivaPeriodStatsAnnual : public CVizadivaPeriodStats {
 public:
  CVizadivaPeriodStatsAnnual() : CVizadivaPeriodStats(YEARS) {}
  ~CVizadivaPeriodStatsAnnual() override;

  // The settings' value column, taken on the grid of the settings' filter;
  // false, changing nothing, when there is no such column.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  // One row per year: a month or year filter would cut every row.
  bool UsesDataColumn() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }
  bool AllowsYearFilter() const override { return false; }
  // A column already on the filter's grid, over its record narrowed by the
  // filter's time criterion.
  bool Calculate(const CDataColumn& column, const CFilterCriteria& filter);
  // The keyed column taken on the filter's grid; false, changing nothing,
  // when there is no such column.
  bool GenerateForColumnKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter);
  // One period for each calendar year the range touches (none for a range
  // that is not valid), each with the statistics of the filter limited to
  // that year and its coverage of the whole year; the total is the
  // statistics of the whole filter. Always true: a cancelled run still
  // completes every year.
  bool CalculateForDateRange(const CDataColumn& column, const CFilterCriteria& filter, const CDateRange& range);

  // The standard deviation of the annual means with values and the
  // coverage (directional for a direction column), in percent of the
  // total's mean of monthly means (the variant the user prefers); 0 below
  // two such years or without a positive mean of monthly means.
  float GetInterAnnualVariability(float minCoverage) const;
};

}  // namespace aeolyx_engine_lib
