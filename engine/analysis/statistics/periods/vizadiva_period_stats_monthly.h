#pragma once
// One column's statistics by month: either each calendar month of the
// analysed range in turn, with 12-month rolling means, or the twelve months
// of the year over all years, computed in parallel. Behind the monthly
// statistics table, the monthly-means caboodle and plots, the report's
// monthly tables; the column cache keeps one per filter.
//
// The months of the year run on the thread pool and read the workbook
// without a lock: the caller keeps the workbook unchanged meanwhile (the
// analysis windows compute on their own thread while they wait, and every
// change goes through a changer on the user-interface thread).

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/periods/vizadiva_period_stats.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CFilterCriteria;

class CVizadivaPeriodStatsMonthly : public CVizadivaPeriodStats {
 public:
  CVizadivaPeriodStatsMonthly() : CVizadivaPeriodStats(MONTHS) {}
  CVizadivaPeriodStatsMonthly(const CVizadivaPeriodStatsMonthly&) = default;
  CVizadivaPeriodStatsMonthly& operator=(const CVizadivaPeriodStatsMonthly&) = default;
  ~CVizadivaPeriodStatsMonthly() override;

  // The settings' value column on the grid of their filter, by their
  // months-of-year switch. False, changing nothing, when there is no such
  // column; false when cancelled.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool UsesDataColumn() const override { return true; }
  bool CanCombineYears() const override { return true; }
  bool AllowsMonthFilter() const override { return false; }

  // A column already on the filter's grid. Each month of the record: one
  // period per calendar month the selected range touches, with coverages
  // against the whole months; months of the year: twelve periods over all
  // years, with coverages against the steps that the filter's parts of a
  // day select in each calendar month it reaches. A cancelled run leaves
  // the unit empty and answers false.
  bool Calculate(const CDataColumn& column, const CFilterCriteria& filter, bool monthsOfYear);

  // One value per period: the rolling mean (ratio to the selection's mean),
  // the missing value where there is none.
  std::vector<float> GetRollingMeans() const;
  std::vector<float> GetRollingMeanRatios() const;

  std::vector<bool> m_vbRollingMeanValid;    // one per period of the record
  std::vector<float> m_afRollingMeans;       // 12-month, coverage-weighted
  std::vector<float> m_afRollingMeanRatios;  // rolling mean / the selection's mean

 private:
  void CalculateMonthsOfYear(const CDataColumn& column, const CFilterCriteria& filter);
  void CalculateMonthsOfRecord(const CDataColumn& column, const CFilterCriteria& filter);
  void CalculateRollingMeans();
  // No periods, a reset total, no rolling means.
  void Empty();
  // The list when it has one entry per period, else missing values.
  std::vector<float> GetPerPeriod(const std::vector<float>& values) const;
};

}  // namespace aeolyx_engine_lib
